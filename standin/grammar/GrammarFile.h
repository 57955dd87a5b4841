// The compiled grammar file (".fsg"): a checked binary form of a Grammar. Layout, all numbers
// 32-bit little-endian:
//
//   "VXGRAM01"                       8 bytes
//   file length                      the whole file, this field and the checksum included
//   string count, then per string:   byte length, bytes (UTF-8)
//   node count, then per node:       kind; Word/Text: string index; Number: value;
//                                    RuleRef: rule index; Sequence/Alternative: child count and
//                                    child node indexes; Optional: child node index
//   rule count, then per rule:       name string index, body node index
//   root count, then per root:       rule index
//   checksum                         FNV-1a of every byte before it
//
// Reading checks every length, index and the checksum; a child always precedes its parent and
// rules never refer to themselves, so a file that reads is safe to match against.
#pragma once

#include <string>

#include "Grammar.h"

namespace grammar {

std::string writeCompiled(const Grammar& grammar);

// Answers false with a reason when the bytes are not a valid compiled grammar.
bool readCompiled(const std::string& bytes, Grammar& out, std::string& reason);

}  // namespace grammar
