#!/usr/bin/env python3
"""Puts the library's own GUID back into a type library that widl wrote.

widl (7.0 and 8.0) overwrites the last byte of the library GUID with 0x0d when the library holds
a dispinterface followed by a dual interface, so that the library would register under a GUID
nobody asked for. This rewrites the library's entry of the GUID table with the GUID given, and
refuses to touch anything when more than that last byte differs.

usage: repair_library_guid.py <file.tlb> <library GUID>
"""
import struct
import sys
import uuid

HEADER_SIZE = 0x54
HELP_DLL_FLAG = 0x100
GUID_SEGMENT = 5


def main(path, text):
    wanted = uuid.UUID(text).bytes_le
    with open(path, "rb") as f:
        data = bytearray(f.read())
    if data[:4] != b"MSFT":
        sys.exit(f"{path}: not a type library")
    position_in_table = struct.unpack_from("<i", data, 8)[0]
    flags = struct.unpack_from("<I", data, 20)[0]
    type_info_count = struct.unpack_from("<i", data, 32)[0]
    directory = HEADER_SIZE + (4 if flags & HELP_DLL_FLAG else 0) + 4 * type_info_count
    table = struct.unpack_from("<i", data, directory + 16 * GUID_SEGMENT)[0]
    at = table + position_in_table
    found = bytes(data[at:at + 16])
    if found == wanted:
        return
    if found[:15] != wanted[:15]:
        sys.exit(f"{path}: library GUID {uuid.UUID(bytes_le=found)} is not {text}")
    data[at:at + 16] = wanted
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
