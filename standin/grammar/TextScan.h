// Walking utterance text in the engine's code page: character boundaries (code page 932 has
// double-byte characters whose second byte can look like ASCII), blanks between words, and
// matching a word at a position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace grammar {

class TextScan {
public:
  explicit TextScan(uint32_t codePage) : codePage_(codePage) {}

  // Bytes of the character starting at `pos`.
  size_t charLength(const std::string& text, size_t pos) const;
  // Skips blanks (ASCII space and tab, the ideographic space) from `pos`.
  size_t skipBlanks(const std::string& text, size_t pos) const;
  // When `word` stands at `pos` (ASCII letters without regard to case, and a word ending in a
  // letter or digit not running on into another), answers the position after it; else npos.
  size_t matchWord(const std::string& text, size_t pos, const std::string& word) const;

private:
  uint32_t codePage_;
};

}  // namespace grammar
