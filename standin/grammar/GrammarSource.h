// The grammar source format (see standin/README.md, "Grammar source format"):
//
//   # colours the demonstration understands
//   <colour> = 赤 {1} {"red"} | 青 {2} {"blue"} ;
//   public <request> = [この] <colour> [を] (見せて | 表示して) ;
//
// Parsing reports the first error with its line and column (both from 1; columns count
// characters, not bytes).
#pragma once

#include <string>

#include "Grammar.h"

namespace grammar {

struct SourceError {
  int line = 0;
  int column = 0;
  std::string message;

  std::string toString() const;  // "line:column: message"
};

// Answers true and fills `out`, or false and fills `error`.
bool parseSource(const std::string& source, Grammar& out, SourceError& error);

}  // namespace grammar
