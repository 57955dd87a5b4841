// The grammar source format, the compiled file and the engine's refusal of broken files.
#include "CaseLabels.h"
#include "EngineFixture.h"
#include "GrammarFile.h"
#include "GrammarMatcher.h"
#include "GrammarSource.h"

namespace standin::test {
namespace {

// One grammar source that must be refused, with the line, the column and a piece of the message
// the parser must report.
struct BadSource {
  const char* label;
  const char* source;
  int line;
  int column;
  const char* message;  // part of the message
};

class BadSourceTest : public ::testing::TestWithParam<BadSource> {};

TEST_P(BadSourceTest, ReportsLineColumnAndReason) {
  grammar::Grammar g;
  grammar::SourceError error;
  // Each source must be refused, and the message need only contain the expected piece.
  ASSERT_FALSE(grammar::parseSource(GetParam().source, g, error));
  EXPECT_EQ(GetParam().line, error.line) << error.toString();
  EXPECT_EQ(GetParam().column, error.column) << error.toString();
  EXPECT_NE(std::string::npos, error.message.find(GetParam().message)) << error.toString();
}

// Columns count from 1 within each line. In "<a> = x | ;" the ';' is character 11. In "<a> = ( x |
// y ;" the error is at the ';' in character 15, where the group is still open.
INSTANTIATE_TEST_SUITE_P(
    Sources, BadSourceTest,
    ::testing::Values(
        BadSource{"MissingSemicolon", "<a> = x\n<b> = y;", 2, 5, "expected ';'"},
        BadSource{"EmptyAlternative", "<a> = x | ;", 1, 11, "expected a word"},
        BadSource{"UndefinedRule", "<a> = x\n  <nope> ;", 2, 3, "<nope> is used but never defined"},
        BadSource{"DefinedTwice", "<a> = x;\n<a> = y;", 2, 1, "defined twice"},
        BadSource{"Recursion", "<a> = x <b>;\n<b> = y <a>;", 1, 9, "refers to itself"},
        BadSource{"UnclosedQuote", "<a> = \"new york ;", 1, 7, "not closed"},
        BadSource{"UnclosedGroup", "<a> = ( x | y ;", 1, 15, "expected ')'"},
        BadSource{"BadAnnotation", "<a> = x {1.5} ;", 1, 10, "number or a"},
        BadSource{"AnnotationOutOfRange", "<a> = x {2147483648} ;", 1, 10, "out of range"},
        // Columns count characters: the ']' after two kanji stands in column 10, not 12.
        BadSource{"ColumnInCharacters", "<a> = 赤青 ] ;", 1, 10, "expected ';'"},
        BadSource{"NotUtf8", "<a> = \x90\xd4 ;", 1, 7, "not valid UTF-8"},
        BadSource{"NoRule", "# nothing but a comment\n", 1, 1, "defines no rule"}),
    cases::ByLabel());

// The check does not stop the test, so a failed parse still answers whatever the grammar holds.
grammar::Grammar compile(const std::string& source) {
  grammar::Grammar g;
  grammar::SourceError error;
  EXPECT_TRUE(grammar::parseSource(source, g, error)) << error.toString();
  return g;
}

// Renders each parse as its items joined by spaces, with numbers as {n} and text annotations as
// {text}. Against the grammar below, "赤" reads "赤 {1}".
std::vector<std::string> parseTexts(const grammar::Grammar& g, const std::string& utterance) {
  std::vector<std::string> out;
  for (const grammar::Parse& p : grammar::matchUtterance(g, utterance, 65001)) {
    std::string text;
    for (const grammar::ParseItem& item : p) {
      if (!text.empty()) text += ' ';
      if (item.kind == grammar::NodeKind::Number) text += "{" + std::to_string(item.number) + "}";
      else if (item.kind == grammar::NodeKind::Text) text += "{" + item.text + "}";
      else text += item.text;
    }
    out.push_back(text);
  }
  return out;
}

struct MatchCase {
  const char* utterance;
  std::vector<std::string> parses;
};

class MatchTest : public ::testing::TestWithParam<MatchCase> {};

// Sequences, alternatives, optional parts, rule references, both kinds of annotation, words
// run together (Japanese) or apart (English), and ambiguity.
TEST_P(MatchTest, FindsEveryParseOfTheWholeUtterance) {
  // Compiled once and shared by every case.
  static const grammar::Grammar g = compile(
      "<colour> = 赤 {1} | 青 {2} {\"blue\"} ;\n"
      "<thing> = red {\"r\"} | \"red car\" {\"rc\"} ;\n"
      "public <ja> = [色 は] <colour> [です] ;\n"
      "public <en> = show [me] (<thing> | red car {\"split\"}) ;\n");
  EXPECT_EQ(GetParam().parses, parseTexts(g, GetParam().utterance));
}

// Matching covers the whole utterance. "SHOW red" matches the lowercase "show", and Japanese words
// match with or without spaces between them. Every parse is answered: "show me red car" has two,
// one through <thing> and one through the literal split. A trailing character the grammar lacks, a
// longer word or an empty utterance gives none.
INSTANTIATE_TEST_SUITE_P(
    Utterances, MatchTest,
    ::testing::Values(MatchCase{"赤", {"赤 {1}"}},
                      MatchCase{"色は青です", {"色 は 青 {2} {blue} です"}},
                      MatchCase{"色は 赤", {"色 は 赤 {1}"}},
                      MatchCase{"赤です。", {}},
                      MatchCase{"SHOW red", {"show red {r}"}},
                      MatchCase{"show me red car", {"show me red car {rc}", "show me red car {split}"}},
                      MatchCase{"show reddish", {}},
                      MatchCase{"", {}}));

TEST(GrammarFileTest, CompiledFileReadsBackTheSameGrammar) {
  // Covers a negative number, a text annotation, an optional part, a rule reference, and one
  // private rule beside two public ones.
  grammar::Grammar g = compile("<a> = x {-7} [y {\"t\"}] | <b>; public <b> = z; public <c> = <a>;");
  grammar::Grammar back;
  std::string reason;
  // Writing and then reading must give node-for-node equal contents.
  ASSERT_TRUE(grammar::readCompiled(grammar::writeCompiled(g), back, reason)) << reason;
  ASSERT_EQ(g.nodes.size(), back.nodes.size());
  for (size_t i = 0; i < g.nodes.size(); ++i) {
    EXPECT_EQ(g.nodes[i].kind, back.nodes[i].kind) << i;
    EXPECT_EQ(g.nodes[i].text, back.nodes[i].text) << i;
    EXPECT_EQ(g.nodes[i].number, back.nodes[i].number) << i;
    EXPECT_EQ(g.nodes[i].children, back.nodes[i].children) << i;
  }
  std::vector<std::string> roots;
  for (uint32_t r : back.roots) roots.push_back(back.rules[r].name);
  // Only the public rules are roots, in the order they were defined.
  EXPECT_EQ((std::vector<std::string>{"b", "c"}), roots);
  EXPECT_EQ(parseTexts(g, "x y"), parseTexts(back, "x y"));
}

// Every truncation and every single-byte change of a compiled file is refused.
TEST(GrammarFileTest, DamagedFilesAreRefused) {
  const std::string bytes = grammar::writeCompiled(compile("<a> = 赤 {1} | 青 [x] ; public <b> = <a> y;"));
  grammar::Grammar g;
  std::string reason;
  // Every prefix shorter than the whole file must be refused, the empty one included.
  for (size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(grammar::readCompiled(bytes.substr(0, length), g, reason)) << length;
  }
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::string damaged = bytes;
    // Changes one byte at a time, each on a fresh copy of the good file.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
    EXPECT_FALSE(grammar::readCompiled(damaged, g, reason)) << at;
  }
}

// A file whose checksum is right but whose contents point outside themselves is refused too.
TEST(GrammarFileTest, ConsistentChecksumDoesNotHideBadIndexes) {
  grammar::Grammar g = compile("public <a> = x y;");
  // The new child index equals the node count, one past the last node. writeCompiled computes a
  // matching checksum, so only an index check can refuse this file.
  g.nodes.back().children.push_back(static_cast<uint32_t>(g.nodes.size()));  // a forward child
  grammar::Grammar back;
  std::string reason;
  EXPECT_FALSE(grammar::readCompiled(grammar::writeCompiled(g), back, reason));
  grammar::Grammar cyclic = compile("public <a> = x; <b> = y;");
  cyclic.nodes.push_back(grammar::Node{grammar::NodeKind::RuleRef, "", 0, 0, {}});
  // The appended reference node becomes <a>'s body, and the reader must give exactly that reason.
  cyclic.rules[0].body = static_cast<uint32_t>(cyclic.nodes.size() - 1);  // <a> = <a>
  EXPECT_FALSE(grammar::readCompiled(grammar::writeCompiled(cyclic), back, reason));
  EXPECT_EQ("a rule refers to itself", reason);
}

TEST_F(EngineTest, BrokenOrMissingGrammarFilesGiveCannotLoad) {
  SmSession session = connectJapanese();
  std::string good = readBytes(dataFile("colours.fsg"));
  ASSERT_GT(good.size(), 40u);
  // Half of a good file, 300 identical bytes, an empty file and a file that does not exist.
  const std::string files[] = {writeDataFile("truncated.fsg", good.substr(0, good.size() / 2)),
                               writeDataFile("garbage.fsg", std::string(300, '\x7f')),
                               writeDataFile("empty.fsg", ""), dataFile("missing.fsg")};
  int n = 0;
  for (const std::string& file : files) {
    // Each attempt defines a new name (V0, V1, ...), so no attempt meets a name already in use.
    std::string name = "V" + std::to_string(n++);
    EXPECT_EQ(SM_RC_CANNOT_LOAD, defineGrammar(session, name.c_str(), file)) << file;
  }
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmSesQueryVocabs(session, &reply));
  // Only the built-in "text".
  EXPECT_EQ(std::vector<std::string>{"text"}, namesOf(api.SmGetVocabList, reply));
  // The good file still loads afterwards, so the failed attempts left the session usable.
  EXPECT_EQ(0, defineGrammar(session, "COLOR", dataFile("colours.fsg")));
}

}  // namespace
}  // namespace standin::test
