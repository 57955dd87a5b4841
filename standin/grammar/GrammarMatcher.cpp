/*
 * Finds every parse of a whole utterance by a depth-first, backtracking search over the grammar,
 * one start rule after another. Each node match hands the position it reached to a continuation
 * `next`. A Sequence chains its children by nesting these continuations, so an earlier choice is
 * retried whenever a later part fails. `path_` holds the items of the current branch. The root
 * continuation records a copy of it only when nothing but blanks remains and the parse is new. One
 * step counter, shared by all roots, bounds the whole search.
 */
#include "GrammarMatcher.h"

#include <functional>

#include "TextScan.h"

namespace grammar {
namespace {

// Counts node visits across all roots together. Once the count is passed, node answers true, which
// ends the search as though enough parses had been found, and run returns whatever was collected
// so far.
constexpr size_t kMaxSteps = 200000;

// Parses compare item by item on kind, text and number, so two different routes through the
// grammar that meet the same words and annotations count as one parse.
bool sameParse(const Parse& a, const Parse& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].text != b[i].text || a[i].number != b[i].number) {
      return false;
    }
  }
  return true;
}

class Matcher {
public:
  using Next = std::function<bool(size_t)>;  // answers true to stop the search

  Matcher(const Grammar& g, const std::string& text, uint32_t codePage, size_t maxParses)
      : g_(g), text_(text), scan_(codePage), maxParses_(maxParses) {}

  std::vector<Parse> run() {
    for (uint32_t root : g_.roots) {
      // Answering true here ends the loop over roots as well, so at most maxParses parses are
      // returned.
      bool stop = node(g_.rules[root].body, 0, [this](size_t pos) {
        if (scan_.skipBlanks(text_, pos) != text_.size()) return false;
        for (const Parse& p : parses_) {
          if (sameParse(p, path_)) return false;
        }
        parses_.push_back(path_);
        return parses_.size() >= maxParses_;
      });
      if (stop) break;
    }
    return parses_;
  }

private:
  bool node(uint32_t index, size_t pos, const Next& next) {
    if (++steps_ > kMaxSteps) return true;
    const Node& n = g_.nodes[index];
    switch (n.kind) {
      case NodeKind::Word: {
        size_t end = scan_.matchWord(text_, scan_.skipBlanks(text_, pos), n.text);
        if (end == std::string::npos) return false;
        return with(ParseItem{NodeKind::Word, n.text, 0}, end, next);
      }
      // Annotations consume no text: they only add an item at the current position.
      case NodeKind::Number: return with(ParseItem{NodeKind::Number, "", n.number}, pos, next);
      case NodeKind::Text: return with(ParseItem{NodeKind::Text, n.text, 0}, pos, next);
      case NodeKind::RuleRef: return node(g_.rules[n.rule].body, pos, next);
      case NodeKind::Sequence: return sequence(n, 0, pos, next);
      case NodeKind::Alternative:
        for (uint32_t child : n.children) {
          if (node(child, pos, next)) return true;
        }
        return false;
      case NodeKind::Optional:
        // The child is tried before skipping it, so parses that include the optional part come
        // first.
        if (node(n.children[0], pos, next)) return true;
        return next(pos);
    }
    return false;
  }

  bool sequence(const Node& n, size_t i, size_t pos, const Next& next) {
    if (i == n.children.size()) return next(pos);
    return node(n.children[i], pos,
                [this, &n, i, &next](size_t p) { return sequence(n, i + 1, p, next); });
  }

  // Pushing before the continuation and popping after it keeps `path_` equal to the current branch
  // whenever the root continuation looks at it.
  bool with(ParseItem item, size_t pos, const Next& next) {
    path_.push_back(std::move(item));
    bool stop = next(pos);
    path_.pop_back();
    return stop;
  }

  const Grammar& g_;
  const std::string& text_;
  TextScan scan_;
  size_t maxParses_;
  size_t steps_ = 0;
  Parse path_;
  std::vector<Parse> parses_;
};

}  // namespace

std::vector<Parse> matchUtterance(const Grammar& grammar, const std::string& utterance,
                                  uint32_t codePage, size_t maxParses) {
  if (grammar.roots.empty() || maxParses == 0) return {};
  Matcher matcher(grammar, utterance, codePage, maxParses);
  return matcher.run();
}

}  // namespace grammar
