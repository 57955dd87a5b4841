/*
 * Walks a grammar's nodes and rules. words collects each distinct word spelling. findSelfReference
 * runs a depth-first search over rules, marking a rule OnPath while its body is searched and Done
 * afterwards, so reaching an OnPath rule again reveals a loop.
 */
#include "Grammar.h"

#include <set>

namespace grammar {
namespace {

enum class Visit { New, OnPath, Done };

bool closesLoop(const Grammar& g, uint32_t rule, std::vector<Visit>& state, uint32_t& found);

bool nodeClosesLoop(const Grammar& g, uint32_t node, std::vector<Visit>& state,
                    uint32_t& found) {
  const Node& n = g.nodes[node];
  // Only rule references can close a loop; descending through children alone always ends, because
  // children have lower indexes.
  if (n.kind == NodeKind::RuleRef) return closesLoop(g, n.rule, state, found);
  for (uint32_t child : n.children) {
    if (nodeClosesLoop(g, child, state, found)) return true;
  }
  return false;
}

bool closesLoop(const Grammar& g, uint32_t rule, std::vector<Visit>& state, uint32_t& found) {
  if (state[rule] == Visit::Done) return false;
  // This rule is still on the current search path, so the loop closes here; its index is reported
  // through found.
  if (state[rule] == Visit::OnPath) {
    found = rule;
    return true;
  }
  state[rule] = Visit::OnPath;
  if (nodeClosesLoop(g, g.rules[rule].body, state, found)) return true;
  state[rule] = Visit::Done;
  return false;
}

}  // namespace

std::vector<std::string> Grammar::words() const {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const Node& n : nodes) {
    if (n.kind == NodeKind::Word && seen.insert(n.text).second) out.push_back(n.text);
  }
  return out;
}

bool Grammar::findSelfReference(uint32_t& rule) const {
  // state is shared across starting rules, so a rule already found Done is not searched again.
  std::vector<Visit> state(rules.size(), Visit::New);
  for (uint32_t r = 0; r < rules.size(); ++r) {
    if (closesLoop(*this, r, state, rule)) return true;
  }
  return false;
}

}  // namespace grammar
