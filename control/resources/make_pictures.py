#!/usr/bin/env python3
"""Draws the control's pictures: a microphone on a stand.

Writes SpeechCtrl.ico (32 x 32 and 16 x 16, 16 colours, transparent around the picture) and
SpeechCtrl.bmp (16 x 16, 16 colours, the toolbox picture on the face colour) into the folder
given as the only argument.
"""
import struct
import sys

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, SILVER, GREY, BLUE, WHITE = 0, 4, 7, 8, 12, 15
TRANSPARENT = None


def microphone(size):
    """Rows of palette indexes (None: transparent), top row first."""
    s = size / 32.0
    pixels = [[TRANSPARENT] * size for _ in range(size)]

    def put(x, y, colour):
        if 0 <= x < size and 0 <= y < size:
            pixels[y][x] = colour

    def inside_capsule(x, y, grow=0.0):
        cx, half, top, bottom = 15.5 * s, 5.0 * s + grow, 7.5 * s, 15.5 * s
        if top <= y <= bottom:
            return abs(x - cx) <= half
        ey = top if y < top else bottom
        return (x - cx) ** 2 + (y - ey) ** 2 <= half ** 2

    for y in range(size):
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            if inside_capsule(px, py):
                grille = int(py / s) % 3 == 0 and 2.5 * s < py < 20.5 * s
                put(x, y, SILVER if grille else BLUE)
            elif inside_capsule(px, py, 1.2 * s):
                put(x, y, BLACK)
            # The stand: a U around the lower half of the capsule.
            r = ((px - 15.5 * s) ** 2 + (py - 15.5 * s) ** 2) ** 0.5
            if py >= 15.5 * s and 8.0 * s <= r <= 9.6 * s:
                put(x, y, GREY)
            if 24.5 * s <= py <= 28.0 * s and abs(px - 15.5 * s) <= 1.0 * s + 0.5:
                put(x, y, GREY)
            if 28.0 * s <= py <= 30.0 * s and abs(px - 15.5 * s) <= 7.0 * s:
                put(x, y, BLACK)
    # A highlight on the capsule.
    for y in range(int(6 * s), int(14 * s)):
        put(int(12.5 * s), y, WHITE)
    return pixels


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)


def row_padded(data):
    return data + b"\0" * (-len(data) % 4)


def xor_rows(pixels, background):
    out = b""
    for row in reversed(pixels):  # bottom-up
        nibbles = [background if p is None else p for p in row]
        packed = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, len(nibbles), 2))
        out += row_padded(packed)
    return out


def and_rows(pixels):
    out = b""
    for row in reversed(pixels):
        bits = 0
        packed = bytearray()
        for i, p in enumerate(row):
            bits = (bits << 1) | (1 if p is None else 0)
            if i % 8 == 7:
                packed.append(bits)
                bits = 0
        out += row_padded(bytes(packed))
    return out


def info_header(width, height, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_size, 0, 0, 16, 0)


def icon_image(size):
    pixels = microphone(size)
    xor, mask = xor_rows(pixels, BLACK), and_rows(pixels)
    return info_header(size, size * 2, len(xor) + len(mask)) + palette_bytes() + xor + mask


def write_icon(path):
    images = [icon_image(32), icon_image(16)]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, image in zip((32, 16), images):
        directory += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(directory + b"".join(images))


def write_bitmap(path):
    pixels = xor_rows(microphone(16), SILVER)
    header = info_header(16, 16, len(pixels)) + palette_bytes()
    offset = 14 + len(header)
    with open(path, "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset))
        f.write(header + pixels)


if __name__ == "__main__":
    folder = sys.argv[1]
    write_icon(folder + "/SpeechCtrl.ico")
    write_bitmap(folder + "/SpeechCtrl.bmp")
