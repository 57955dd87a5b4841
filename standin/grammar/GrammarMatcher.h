// Matching an utterance against a grammar: every parse of the whole utterance from one of the
// grammar's start rules, in the grammar's order, with the words and annotations met on the way.
// The grammar's texts and the utterance must be in the same code page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Grammar.h"

namespace grammar {

struct ParseItem {
  NodeKind kind;      // Word, Number or Text
  std::string text;   // the word's spelling, or the text annotation
  int32_t number = 0;
};
using Parse = std::vector<ParseItem>;

// Distinct parses, at most `maxParses`; an ambiguous grammar gives several. The search gives up
// after a bounded amount of work, so a pathological grammar cannot stall the engine.
std::vector<Parse> matchUtterance(const Grammar& grammar, const std::string& utterance,
                                  uint32_t codePage, size_t maxParses = 16);

}  // namespace grammar
