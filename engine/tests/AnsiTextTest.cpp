// Bounded copies into the fixed text fields must never split a double-byte character.
#include <gtest/gtest.h>

#include <windows.h>

#include "AnsiText.h"
#include "ControlFixture.h"

namespace vox::test {
namespace {

struct CopyCase {
  const char* label;
  const char* text;   // ANSI bytes
  size_t fieldSize;
  const char* expected;
  bool needsJapanese;
};

class BoundedCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(BoundedCopyTest, FitsTheFieldAtACharacterBoundary) {
  if (GetParam().needsJapanese && GetACP() != 932) GTEST_SKIP() << "needs code page 932";
  EXPECT_EQ(GetParam().expected, boundedCopy(GetParam().text, GetParam().fieldSize));
}

INSTANTIATE_TEST_SUITE_P(
    AnsiText, BoundedCopyTest,
    ::testing::Values(
        CopyCase{"FitsWhole", "abc", 9, "abc", false},
        CopyCase{"CutToField", "abcdefghij", 9, "abcdefgh", false},
        CopyCase{"NullIsEmpty", nullptr, 9, "", false},
        CopyCase{"ZeroFieldIsEmpty", "abc", 0, "", false},
        // 漢字 is 8A BF 8E 9A: a field of 4 bytes holds one character, not one and a half.
        CopyCase{"DoubleByteNotSplit", "\x8a\xbf\x8e\x9a", 4, "\x8a\xbf", true},
        CopyCase{"DoubleByteExactFit", "\x8a\xbf\x8e\x9a", 5, "\x8a\xbf\x8e\x9a", true},
        // Half-width katakana are single bytes in code page 932.
        CopyCase{"HalfWidthKanaAreSingle", "\xb1\xb2\xb3", 3, "\xb1\xb2", true}),
    cases::ByLabel());

TEST(AnsiTextTest, WideTextEndsAtItsFirstNul) {
  const wchar_t text[] = {L'a', L'b', L'\0', L'c'};
  EXPECT_EQ("ab", toAnsi(text, 4));
}

TEST(AnsiTextTest, JapaneseRoundTripsThroughTheCodePage) {
  if (GetACP() != 932) GTEST_SKIP() << "needs code page 932";
  const std::wstring wide = standin::widen("音声認識");
  const std::string ansi = toAnsi(wide);
  EXPECT_EQ(8u, ansi.size());
  EXPECT_EQ(wide, fromAnsi(ansi.c_str()));
}

}  // namespace
}  // namespace vox::test
