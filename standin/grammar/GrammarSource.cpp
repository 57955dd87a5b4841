/*
 * Parses grammar source text into a Grammar. The whole source must be UTF-8 before tokenizing
 * starts. `next` keeps one lookahead token in `token_` and `value_`, with its line and column.
 * `run` reads rules of the form `[public] <name> = expansion ;`. `expansion`, `sequence` and
 * `element` append nodes bottom-up, so a child's index is always below its parent's. A rule gets
 * its index at its first use or its definition, whichever comes first. After the last rule, every
 * used name must be defined, a default root is picked if none is public, and self-reference is
 * rejected. The first error stops parsing and fills `error_`.
 */
#include "GrammarSource.h"

#include <cstring>
#include <map>
#include <set>

namespace grammar {
namespace {

enum class Token {
  End, Word, Quoted, RuleName, Public, Equals, Bar, Semicolon, OpenParen, CloseParen,
  OpenBracket, CloseBracket, OpenBrace, CloseBrace
};

// Only these ASCII bytes separate tokens; any other byte that is not special becomes part of a
// bare word.
bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Bytes that end a bare word.
bool isSpecial(unsigned char c) { return c && std::strchr("<>=|;()[]{}\"#", c) != nullptr; }

// Length of the UTF-8 sequence starting with `lead`, or 0 when it cannot start one.
int utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // Lead bytes 0xc0 and 0xc1 could only begin overlong forms, and bytes above 0xf4 would go past
  // U+10FFFF, so they get 0.
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

class Parser {
public:
  Parser(const std::string& source, Grammar& out, SourceError& error)
      : src_(source), out_(out), error_(error) {}

  bool run() {
    if (!checkEncoding()) return false;
    if (!next()) return false;
    bool anyPublic = false;
    while (token_ != Token::End) {
      bool isPublic = false;
      if (token_ == Token::Public) {
        isPublic = true;
        if (!next()) return false;
      }
      if (token_ != Token::RuleName) return fail("expected a rule name such as <name>");
      std::string name = value_;
      int line = tokenLine_, column = tokenColumn_;
      // A duplicate is found through `defined_` and reported at the second definition's name.
      if (defined_.count(name)) return failAt(line, column, "rule <" + name + "> is defined twice");
      if (!next()) return false;
      if (token_ != Token::Equals) return fail("expected '=' after <" + name + ">");
      if (!next()) return false;
      uint32_t body = 0;
      if (!expansion(body)) return false;
      if (token_ != Token::Semicolon) return fail("expected ';' at the end of rule <" + name + ">");
      if (!next()) return false;
      // The index is taken only after the body is parsed. A rule already referenced earlier keeps
      // the index it got then, and its placeholder body 0 is replaced here.
      uint32_t index = ruleIndex(name, line, column);
      out_.rules[index].body = body;
      // `firstDefined_` is the first rule in source order, not necessarily index 0. For example,
      // `<a> = <b>; <b> = x;` gives `<b>` index 0 while parsing a's body, then `<a>` index 1, so
      // `firstDefined_` is 1.
      if (defined_.empty()) firstDefined_ = index;
      defined_.insert(name);
      if (isPublic) {
        out_.roots.push_back(index);
        anyPublic = true;
      }
    }
    if (defined_.empty()) return failAt(1, 1, "the grammar defines no rule");
    // `firstUse_` is a std::map, so when several names are undefined, the one reported is the
    // first in byte order of the names, not in the source.
    for (const auto& ref : firstUse_) {
      if (!defined_.count(ref.first)) {
        return failAt(ref.second.first, ref.second.second,
                      "rule <" + ref.first + "> is used but never defined");
      }
    }
    if (!anyPublic) out_.roots.push_back(firstDefined_);
    return checkRecursion();
  }

private:
  bool checkEncoding() {
    size_t i = 0;
    while (i < src_.size()) {
      auto lead = static_cast<unsigned char>(src_[i]);
      int n = utf8Length(lead);
      // A lead byte whose sequence would run past the end also fails.
      bool ok = n > 0 && i + static_cast<size_t>(n) <= src_.size();
      for (int k = 1; ok && k < n; ++k) {
        ok = (static_cast<unsigned char>(src_[i + static_cast<size_t>(k)]) & 0xc0) == 0x80;
      }
      if (!ok) {
        locate(i);
        return failAt(line_, column_, "the source is not valid UTF-8");
      }
      i += static_cast<size_t>(n);
    }
    return true;
  }

  // Line and column of byte offset `at` (columns count characters).
  void locate(size_t at) {
    line_ = 1;
    column_ = 1;
    // A column advances once per byte that is not a UTF-8 continuation byte, so a three-byte
    // character or a tab each count as one column.
    for (size_t i = 0; i < at && i < src_.size(); ++i) {
      auto c = static_cast<unsigned char>(src_[i]);
      if (c == '\n') {
        ++line_;
        column_ = 1;
      } else if ((c & 0xc0) != 0x80) {
        ++column_;
      }
    }
  }

  bool next() {
    // Skip blanks and comments.
    for (;;) {
      while (pos_ < src_.size() && isSpace(static_cast<unsigned char>(src_[pos_]))) ++pos_;
      // A comment runs from '#' to the end of the line. '#' is special, so it also ends a bare
      // word written right before it.
      if (pos_ < src_.size() && src_[pos_] == '#') {
        while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
        continue;
      }
      break;
    }
    // The position is taken after blanks and comments, so errors point at the start of the token.
    locate(pos_);
    tokenLine_ = line_;
    tokenColumn_ = column_;
    value_.clear();
    // At the end, every further call gives End again.
    if (pos_ >= src_.size()) {
      token_ = Token::End;
      return true;
    }
    char c = src_[pos_];
    switch (c) {
      case '=': token_ = Token::Equals; ++pos_; return true;
      case '|': token_ = Token::Bar; ++pos_; return true;
      case ';': token_ = Token::Semicolon; ++pos_; return true;
      case '(': token_ = Token::OpenParen; ++pos_; return true;
      case ')': token_ = Token::CloseParen; ++pos_; return true;
      case '[': token_ = Token::OpenBracket; ++pos_; return true;
      case ']': token_ = Token::CloseBracket; ++pos_; return true;
      case '{': token_ = Token::OpenBrace; ++pos_; return true;
      case '}': token_ = Token::CloseBrace; ++pos_; return true;
      case '>': return fail("unexpected '>'");
      case '<': {
        size_t end = src_.find('>', pos_ + 1);
        size_t newline = src_.find('\n', pos_ + 1);
        // A rule name must close before the next newline; otherwise the error is raised at the
        // '<'.
        if (end == std::string::npos || (newline != std::string::npos && newline < end)) {
          return fail("rule name not closed with '>'");
        }
        // The brackets are dropped: "<colour>" gives the value "colour".
        value_ = src_.substr(pos_ + 1, end - pos_ - 1);
        if (value_.empty()) return fail("empty rule name");
        for (char n : value_) {
          auto b = static_cast<unsigned char>(n);
          if (isSpace(b) || isSpecial(b)) return fail("rule names cannot contain '" +
                                                      std::string(1, n) + "' or blanks");
        }
        token_ = Token::RuleName;
        pos_ = end + 1;
        return true;
      }
      case '"': {
        std::string text;
        size_t i = pos_ + 1;
        for (;;) {
          if (i >= src_.size() || src_[i] == '\n') return fail("quoted text not closed with '\"'");
          if (src_[i] == '"') break;
          // A backslash escapes only a quote or another backslash. `"a\"b"` gives a"b, while in
          // `"a\nb"` the backslash and the n are both kept.
          if (src_[i] == '\\' && i + 1 < src_.size() && (src_[i + 1] == '"' || src_[i + 1] == '\\')) {
            ++i;
          }
          text += src_[i++];
        }
        value_ = text;
        token_ = Token::Quoted;
        pos_ = i + 1;
        return true;
      }
      // A bare word runs up to a blank or a special byte. Only "public" is a keyword, so a word
      // can never have that spelling.
      default: {
        size_t i = pos_;
        while (i < src_.size() && !isSpace(static_cast<unsigned char>(src_[i])) &&
               !isSpecial(static_cast<unsigned char>(src_[i]))) {
          ++i;
        }
        value_ = src_.substr(pos_, i - pos_);
        pos_ = i;
        token_ = value_ == "public" ? Token::Public : Token::Word;
        return true;
      }
    }
  }

  uint32_t addNode(Node node) {
    out_.nodes.push_back(std::move(node));
    return static_cast<uint32_t>(out_.nodes.size() - 1);
  }

  // A node of `kind` over the children, or the child itself when there is only one.
  uint32_t combine(NodeKind kind, std::vector<uint32_t> children) {
    // With one child, no node is made. So `<a> = x;` has the Word node itself as its body, and `(
    // x )` adds nothing.
    if (children.size() == 1) return children[0];
    Node n;
    n.kind = kind;
    n.children = std::move(children);
    return addNode(std::move(n));
  }

  // The first call for a name adds a Rule with body 0 and records where the name was met. Later
  // calls only look up the index, and emplace leaves that first position unchanged.
  uint32_t ruleIndex(const std::string& name, int line, int column) {
    auto it = ruleIndexes_.find(name);
    if (it != ruleIndexes_.end()) return it->second;
    auto index = static_cast<uint32_t>(out_.rules.size());
    out_.rules.push_back(Rule{name, 0});
    ruleIndexes_[name] = index;
    firstUse_.emplace(name, std::make_pair(line, column));
    return index;
  }

  // '|' separates sequences, so a sequence binds tighter: `a b | c` is (a b) or c.
  bool expansion(uint32_t& node) {
    std::vector<uint32_t> alternatives;
    for (;;) {
      uint32_t seq = 0;
      if (!sequence(seq)) return false;
      alternatives.push_back(seq);
      if (token_ != Token::Bar) break;
      if (!next()) return false;
    }
    node = combine(NodeKind::Alternative, std::move(alternatives));
    return true;
  }

  bool sequence(uint32_t& node) {
    std::vector<uint32_t> items;
    for (;;) {
      uint32_t item = 0;
      bool found = false;
      if (!element(item, found)) return false;
      // A token that cannot start an element, such as ';', '|' or ')', ends the sequence without
      // being consumed; the caller checks it.
      if (!found) break;
      items.push_back(item);
    }
    // Catches `<a> = ;`, `x | | y` and `( )`.
    if (items.empty()) return fail("expected a word, a rule, a group or an annotation here");
    node = combine(NodeKind::Sequence, std::move(items));
    return true;
  }

  bool element(uint32_t& node, bool& found) {
    found = true;
    switch (token_) {
      case Token::Word:
      case Token::Quoted: {
        if (value_.empty()) return fail("empty word");
        Node word;
        word.kind = NodeKind::Word;
        word.text = value_;
        node = addNode(word);
        return next();
      }
      case Token::RuleName: {
        Node ref;
        ref.kind = NodeKind::RuleRef;
        ref.rule = ruleIndex(value_, tokenLine_, tokenColumn_);
        node = addNode(ref);
        return next();
      }
      case Token::OpenParen:
      case Token::OpenBracket: {
        // Parentheses only group and make no node; brackets wrap the inner expansion in an
        // Optional.
        bool optional = token_ == Token::OpenBracket;
        Token close = optional ? Token::CloseBracket : Token::CloseParen;
        if (!next()) return false;
        uint32_t inner = 0;
        if (!expansion(inner)) return false;
        if (token_ != close) return fail(optional ? "expected ']'" : "expected ')'");
        if (optional) {
          Node opt;
          opt.kind = NodeKind::Optional;
          opt.children.push_back(inner);
          node = addNode(opt);
        } else {
          node = inner;
        }
        return next();
      }
      case Token::OpenBrace:
        return annotation(node);
      default:
        found = false;
        return true;
    }
  }

  bool annotation(uint32_t& node) {
    if (!next()) return false;
    Node a;
    if (token_ == Token::Quoted) {
      a.kind = NodeKind::Text;
      a.text = value_;
    } else if (token_ == Token::Word) {
      const std::string& v = value_;
      // An optional sign comes first; a sign alone is rejected.
      size_t i = (v[0] == '-' || v[0] == '+') ? 1 : 0;
      if (i == v.size()) return fail("an annotation is a number or a \"quoted text\"");
      long long number = 0;
      for (; i < v.size(); ++i) {
        if (v[i] < '0' || v[i] > '9') return fail("an annotation is a number or a \"quoted text\"");
        number = number * 10 + (v[i] - '0');
        // The magnitude is capped at 2147483648 while digits are read, so the long long cannot
        // overflow, and {-2147483648} still fits. The check after negation then rejects
        // {2147483648} and {+2147483648}.
        if (number > 2147483648LL) return fail("annotation number out of range");
      }
      if (v[0] == '-') number = -number;
      if (number > 2147483647LL) return fail("annotation number out of range");
      a.kind = NodeKind::Number;
      a.number = static_cast<int32_t>(number);
    } else {
      return fail("an annotation is a number or a \"quoted text\"");
    }
    if (!next()) return false;
    if (token_ != Token::CloseBrace) return fail("expected '}'");
    node = addNode(a);
    return next();
  }

  // Rules may not refer to themselves, directly or through others: the phrases of a grammar
  // are a finite set. The error points at the first use of the rule that closes the loop.
  bool checkRecursion() {
    uint32_t rule = 0;
    // `firstUse_` holds the first place the name appeared, either a reference or the definition,
    // and that place is where the error points.
    if (!out_.findSelfReference(rule)) return true;
    const std::string& name = out_.rules[rule].name;
    const auto& where = firstUse_[name];
    return failAt(where.first, where.second, "rule <" + name + "> refers to itself");
  }

  // Reports at the current token's line and column.
  bool fail(const std::string& message) { return failAt(tokenLine_, tokenColumn_, message); }
  bool failAt(int line, int column, const std::string& message) {
    error_.line = line;
    error_.column = column;
    error_.message = message;
    return false;
  }

  const std::string& src_;
  Grammar& out_;
  SourceError& error_;
  size_t pos_ = 0;
  int line_ = 1, column_ = 1;
  Token token_ = Token::End;
  std::string value_;
  int tokenLine_ = 1, tokenColumn_ = 1;
  // Name to rule index, for every name met so far, whether defined or only referenced.
  std::map<std::string, uint32_t> ruleIndexes_;
  std::set<std::string> defined_;
  // Line and column where each name first appeared.
  std::map<std::string, std::pair<int, int>> firstUse_;
  uint32_t firstDefined_ = 0;
};

}  // namespace

std::string SourceError::toString() const {
  return std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

bool parseSource(const std::string& source, Grammar& out, SourceError& error) {
  // `out` is emptied first. After a failure it keeps the nodes and rules built up to the error.
  out = Grammar();
  Parser parser(source, out, error);
  return parser.run();
}

}  // namespace grammar
