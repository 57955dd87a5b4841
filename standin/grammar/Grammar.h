// A grammar: named rules built from words, sequences, alternatives, optional parts, rule
// references and annotations, and the start rules whose phrases it accepts. Portable C++ (the
// compiler also runs on the build machine); texts are bytes (UTF-8 in sources and compiled files,
// the engine's code page once loaded).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grammar {

enum class NodeKind : uint32_t {
  Word = 1,        // text: the word's spelling
  Number = 2,      // number: a numeric annotation
  Text = 3,        // text: a text annotation
  RuleRef = 4,     // rule: the rule it refers to
  Sequence = 5,    // children in order
  Alternative = 6, // one of the children
  Optional = 7     // children[0] or nothing
};

struct Node {
  NodeKind kind = NodeKind::Sequence;
  std::string text;
  int32_t number = 0;
  uint32_t rule = 0;
  std::vector<uint32_t> children;  // always indexes of nodes defined before this one
};

struct Rule {
  std::string name;
  uint32_t body = 0;
};

struct Grammar {
  std::vector<Node> nodes;
  std::vector<Rule> rules;
  std::vector<uint32_t> roots;  // rules whose phrases the grammar accepts

  // Every word spelling the grammar uses, once each, in first-use order.
  std::vector<std::string> words() const;

  // Finds a rule that refers to itself, directly or through others (then the grammar's phrases
  // are not a finite set): answers true with the rule at which the loop closes. Rule references
  // and child indexes must be valid.
  bool findSelfReference(uint32_t& rule) const;
};

}  // namespace grammar
