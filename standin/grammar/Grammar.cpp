#include "Grammar.h"

#include <set>

namespace grammar {

std::vector<std::string> Grammar::words() const {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const Node& n : nodes) {
    if (n.kind == NodeKind::Word && seen.insert(n.text).second) out.push_back(n.text);
  }
  return out;
}

}  // namespace grammar
