/*
 * Serialises a Grammar to a binary form and reads it back with full checking. The layout is eight
 * magic bytes, the file length, a table of distinct strings, the nodes, the rules, the roots, and
 * an FNV-1a checksum of everything before it; every number is four little-endian bytes.
 * writeCompiled interns texts so nodes and rules refer to them by index. readCompiled checks
 * magic, length and checksum first, then bounds every count and index through Reader, and rejects
 * self-referring rules last.
 */
#include "GrammarFile.h"

#include <cstring>
#include <map>

namespace grammar {
namespace {

constexpr char kMagic[8] = {'V', 'X', 'G', 'R', 'A', 'M', '0', '1'};
// Upper bound on every count read, so that a corrupt count cannot make resize claim a huge amount
// of memory.
constexpr uint32_t kMaxCount = 1u << 20;

uint32_t fnv1a(const std::string& bytes, size_t length) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < length; ++i) {
    hash ^= static_cast<unsigned char>(bytes[i]);
    hash *= 16777619u;
  }
  return hash;
}

// Little-endian: 0x01020304 is written as bytes 04 03 02 01.
void put(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// The number stored at `at` (four bytes must be there).
uint32_t get(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) {
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

// Cursor over the bytes up to end_, which excludes the checksum. It starts after the magic and
// length fields, at the string count.
class Reader {
public:
  Reader(const std::string& bytes, size_t end) : bytes_(bytes), end_(end) {}
  bool u32(uint32_t& value) {
    // Written as end_ - pos_ < 4 rather than pos_ + 4 > end_, so the test cannot overflow.
    if (pos_ > end_ || end_ - pos_ < 4) return false;
    value = get(bytes_, pos_);
    pos_ += 4;
    return true;
  }
  bool text(uint32_t length, std::string& value) {
    if (pos_ > end_ || length > end_ - pos_) return false;
    value.assign(bytes_, pos_, length);
    pos_ += length;
    return true;
  }
  bool atEnd() const { return pos_ == end_; }

private:
  const std::string& bytes_;
  size_t end_;
  size_t pos_ = sizeof kMagic + 4;
};

}  // namespace

std::string writeCompiled(const Grammar& grammar) {
  std::vector<std::string> strings;
  std::map<std::string, uint32_t> index;
  // A repeated text gets its existing index, so a word used in several places, or a rule named
  // like a word, shares one table entry.
  auto intern = [&](const std::string& s) {
    auto it = index.find(s);
    if (it != index.end()) return it->second;
    auto i = static_cast<uint32_t>(strings.size());
    strings.push_back(s);
    index[s] = i;
    return i;
  };
  for (const Node& n : grammar.nodes) {
    if (n.kind == NodeKind::Word || n.kind == NodeKind::Text) intern(n.text);
  }
  for (const Rule& r : grammar.rules) intern(r.name);

  std::string out(kMagic, sizeof kMagic);
  // The total length is known only once everything is written; it is then patched in at offset 8.
  put(out, 0);  // length, filled in below
  put(out, static_cast<uint32_t>(strings.size()));
  for (const std::string& s : strings) {
    put(out, static_cast<uint32_t>(s.size()));
    out += s;
  }
  put(out, static_cast<uint32_t>(grammar.nodes.size()));
  for (const Node& n : grammar.nodes) {
    put(out, static_cast<uint32_t>(n.kind));
    switch (n.kind) {
      case NodeKind::Word:
      // Word and Text nodes store a string index, Number its bits as unsigned, RuleRef a rule
      // index, Sequence and Alternative a child count and then the children, and Optional one
      // child.
      case NodeKind::Text: put(out, index[n.text]); break;
      case NodeKind::Number: put(out, static_cast<uint32_t>(n.number)); break;
      case NodeKind::RuleRef: put(out, n.rule); break;
      case NodeKind::Sequence:
      case NodeKind::Alternative:
        put(out, static_cast<uint32_t>(n.children.size()));
        for (uint32_t c : n.children) put(out, c);
        break;
      case NodeKind::Optional: put(out, n.children.empty() ? 0 : n.children[0]); break;
    }
  }
  put(out, static_cast<uint32_t>(grammar.rules.size()));
  for (const Rule& r : grammar.rules) {
    put(out, index[r.name]);
    put(out, r.body);
  }
  put(out, static_cast<uint32_t>(grammar.roots.size()));
  for (uint32_t root : grammar.roots) put(out, root);
  std::string length;
  // The length includes the four checksum bytes still to be appended, so it equals the final file
  // size.
  put(length, static_cast<uint32_t>(out.size() + 4));
  out.replace(sizeof kMagic, 4, length);
  put(out, fnv1a(out, out.size()));
  return out;
}

bool readCompiled(const std::string& bytes, Grammar& out, std::string& reason) {
  out = Grammar();
  // Magic, length and checksum (16 bytes) must be present before any get call reads them.
  if (bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    reason = "not a compiled grammar";
    return false;
  }
  // The stored length must equal the actual size, which catches truncation or extra bytes before
  // the checksum is computed.
  if (get(bytes, sizeof kMagic) != bytes.size()) {
    reason = "the file is truncated or has extra bytes";
    return false;
  }
  size_t body = bytes.size() - 4;
  if (get(bytes, body) != fnv1a(bytes, body)) {
    reason = "checksum mismatch";
    return false;
  }
  // Every later failure except the loop check reports this reason.
  reason = "malformed contents";
  Reader r(bytes, body);
  uint32_t count = 0;
  if (!r.u32(count) || count > kMaxCount) return false;
  std::vector<std::string> strings(count);
  for (std::string& s : strings) {
    uint32_t n = 0;
    if (!r.u32(n) || !r.text(n, s)) return false;
  }
  if (!r.u32(count) || count > kMaxCount) return false;
  out.nodes.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    Node& n = out.nodes[i];
    uint32_t kind = 0, value = 0;
    if (!r.u32(kind) || !r.u32(value)) return false;
    n.kind = static_cast<NodeKind>(kind);
    switch (n.kind) {
      case NodeKind::Word:
      case NodeKind::Text:
        if (value >= strings.size()) return false;
        n.text = strings[value];
        break;
      case NodeKind::Number: n.number = static_cast<int32_t>(value); break;
      case NodeKind::RuleRef: n.rule = value; break;
      case NodeKind::Optional:
        // A child must index a node already read: node 5 may refer to nodes 0 to 4 but not to 5 or
        // 7. This rules out cycles among nodes.
        if (value >= i) return false;
        n.children.push_back(value);
        break;
      case NodeKind::Sequence:
      case NodeKind::Alternative:
        // A Sequence or Alternative needs at least one child, and capping its child count at the
        // node count limits how far a corrupt count can read.
        if (value == 0 || value > count) return false;
        for (uint32_t k = 0; k < value; ++k) {
          uint32_t child = 0;
          if (!r.u32(child) || child >= i) return false;
          n.children.push_back(child);
        }
        break;
      default: return false;
    }
  }
  // A grammar needs at least one rule and one root, and the number of roots may not exceed the
  // number of rules.
  if (!r.u32(count) || count > kMaxCount || count == 0) return false;
  out.rules.resize(count);
  for (Rule& rule : out.rules) {
    uint32_t name = 0;
    if (!r.u32(name) || !r.u32(rule.body) || name >= strings.size() ||
        rule.body >= out.nodes.size()) {
      return false;
    }
    rule.name = strings[name];
  }
  // RuleRef targets are checked only once the rule table is known, since a reference may point at
  // any rule.
  for (const Node& n : out.nodes) {
    if (n.kind == NodeKind::RuleRef && n.rule >= out.rules.size()) return false;
  }
  if (!r.u32(count) || count > out.rules.size() || count == 0) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t root = 0;
    if (!r.u32(root) || root >= out.rules.size()) return false;
    out.roots.push_back(root);
  }
  // Any bytes left between the roots and the checksum make the file malformed.
  if (!r.atEnd()) return false;
  uint32_t loop = 0;
  // Loops are checked last, because findSelfReference needs every index to be valid.
  if (out.findSelfReference(loop)) {
    reason = "a rule refers to itself";
    return false;
  }
  // An empty reason marks success.
  reason.clear();
  return true;
}

}  // namespace grammar
