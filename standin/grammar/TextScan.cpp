/*
 * Scans utterance text character by character in code page 932, in 65001, or in any other code
 * page, which is treated as one byte per character. `charLength` decides each character's width
 * from its lead byte. `skipBlanks` and `matchWord` rely on it, so double-byte characters are
 * compared whole, and a trailing byte that looks like ASCII is never read as a letter.
 */
#include "TextScan.h"

namespace grammar {
namespace {

bool isAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

unsigned char lower(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

size_t TextScan::charLength(const std::string& text, size_t pos) const {
  if (pos >= text.size()) return 0;
  auto c = static_cast<unsigned char>(text[pos]);
  size_t n = 1;
  if (codePage_ == 932) {
    // In code page 932, lead bytes 0x81–0x9f and 0xe0–0xfc start two-byte characters.
    if ((c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc)) n = 2;
  } else if (codePage_ == 65001) {
    if (c >= 0xf0) n = 4;
    else if (c >= 0xe0) n = 3;
    else if (c >= 0xc0) n = 2;
  }
  // A character cut off by the end of the text is shortened to the bytes that remain.
  return pos + n <= text.size() ? n : text.size() - pos;
}

size_t TextScan::skipBlanks(const std::string& text, size_t pos) const {
  while (pos < text.size()) {
    char c = text[pos];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++pos;
    } else if (codePage_ == 932 && text.compare(pos, 2, "\x81\x40") == 0) {
      pos += 2;
    } else if (codePage_ == 65001 && text.compare(pos, 3, "\xe3\x80\x80") == 0) {
      pos += 3;
    } else {
      break;
    }
  }
  return pos;
}

size_t TextScan::matchWord(const std::string& text, size_t pos, const std::string& word) const {
  if (word.empty()) return std::string::npos;
  size_t w = 0, t = pos;
  while (w < word.size()) {
    size_t n = charLength(word, w);
    if (t + n > text.size()) return std::string::npos;
    // Single-byte characters compare as ASCII without regard to case. Longer ones must match byte
    // for byte, and the text's character must be the same length, so a character of the word
    // cannot match the start of a longer one.
    if (n == 1) {
      if (lower(static_cast<unsigned char>(word[w])) != lower(static_cast<unsigned char>(text[t])))
        return std::string::npos;
    } else if (text.compare(t, n, word, w, n) != 0 || charLength(text, t) != n) {
      return std::string::npos;
    }
    w += n;
    t += n;
  }
  // A word ending in an ASCII letter or digit fails when another one follows it, so "red" does not
  // match "redo". Words ending in other characters get no such check.
  auto last = static_cast<unsigned char>(word.back());
  if (t < text.size() && isAsciiAlnum(last) && charLength(text, t) == 1 &&
      isAsciiAlnum(static_cast<unsigned char>(text[t]))) {
    return std::string::npos;
  }
  return t;
}

}  // namespace grammar
