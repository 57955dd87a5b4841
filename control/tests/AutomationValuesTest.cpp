// The conversions at the control's automation boundary: BSTR arguments to ANSI text, array
// arguments read from their data, and array results.
#include <gtest/gtest.h>

#include "AutomationValues.h"
#include "framework/Bstr.h"

namespace {

using com::Bstr;
using control::AnsiArgument;

// A null BSTR yields a null pointer and counts as absent, though text() still gives an empty
// string. An empty BSTR yields a non-null empty string.
TEST(AnsiArgumentTest, NullIsAnAbsentTextAndEmptyIsNot) {
  const AnsiArgument absent(nullptr);
  EXPECT_EQ(nullptr, absent.get());
  EXPECT_TRUE(absent.absent());
  EXPECT_EQ("", absent.text());

  const Bstr empty(L"");
  const AnsiArgument present(empty.get());
  ASSERT_NE(nullptr, present.get());
  EXPECT_STREQ("", present.get());
}

TEST(AnsiArgumentTest, TheTextEndsAtItsFirstNul) {
  // The BSTR is seven characters long with a NUL at index 3. The conversion stops there and yields
  // "abc".
  const Bstr embedded(std::wstring(L"abc\0def", 7));
  EXPECT_STREQ("abc", AnsiArgument(embedded.get()).get());
}

TEST(AnsiArgumentTest, ConvertsWithTheSystemCodePage) {
  const Bstr text(L"\x97F3\x58F0 \xE9");  // 音声 é
  const AnsiArgument converted(text.get());
  // The expected bytes depend on the system code page. Outside 932, the characters that code page
  // lacks become question marks.
  if (GetACP() == 932) {
    EXPECT_EQ(std::string("\x89\xB9\x90\xBA e"), converted.text());  // no flags: best fit
  } else {
    EXPECT_EQ(std::string("?? \xE9"), converted.text());
  }
}

// Builds a one-dimensional array variant with the given lower bound. Element i goes to index
// lowerBound + i, so a bound of 5 with {10, 20, 30} fills indices 5, 6 and 7. Values are always
// written as LONG, and the caller must VariantClear the result.
VARIANT arrayVariant(VARTYPE type, LONG lowerBound, const std::vector<LONG>& values) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | type;
  v.parray = SafeArrayCreateVector(type, lowerBound, static_cast<ULONG>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) {
    LONG index = lowerBound + static_cast<LONG>(i);
    LONG value = values[i];
    SafeArrayPutElement(v.parray, &index, &value);
  }
  return v;
}

TEST(ArrayArgumentTest, TheVariantTypeMustMatchExactly) {
  VARIANT longs = arrayVariant(VT_I4, 0, {1});
  EXPECT_TRUE(control::holdsArrayOf(longs, VT_I4));
  EXPECT_FALSE(control::holdsArrayOf(longs, VT_BSTR));
  // The reference only borrows the array of longs, so only longs is cleared.
  VARIANT reference;
  reference.vt = VT_BYREF | VT_ARRAY | VT_I4;
  reference.pparray = &longs.parray;
  // A by-reference array is refused even though it points to a matching array of VT_I4.
  EXPECT_FALSE(control::holdsArrayOf(reference, VT_I4));
  VariantClear(&longs);
}

TEST(ArrayArgumentTest, ElementsAreReadFromTheStartWhateverTheLowerBound) {
  VARIANT shifted = arrayVariant(VT_I4, 5, {10, 20, 30});
  // longElements reads the data from its start, so the bound of 5 makes no difference.
  EXPECT_EQ((std::vector<int32_t>{10, 20, 30}), control::longElements(shifted.parray));
  // The index reader asks for 0 to n - 1: an index below the bound reads as 0.
  VARIANT fromOne = arrayVariant(VT_I4, 1, {10, 20});
  // With a bound of 1 and {10, 20}, index 0 reads as 0 and index 1 reads 10. The 20 is never
  // reached.
  EXPECT_EQ((std::vector<int32_t>{0, 10}), control::longElementsByIndex(fromOne.parray));
  // A null array gives an empty vector.
  EXPECT_TRUE(control::longElements(nullptr).empty());
  VariantClear(&shifted);
  VariantClear(&fromOne);
}

TEST(ArrayResultTest, OneDimensionFromZeroWithEveryItem) {
  VARIANT strings;
  // The result is zero-based with its upper bound at count - 1, and empty strings keep their
  // place.
  ASSERT_EQ(S_OK, control::setStringArray(&strings, {L"a", L"", L"c"}));
  ASSERT_EQ(VT_ARRAY | VT_BSTR, strings.vt);
  EXPECT_EQ(1u, SafeArrayGetDim(strings.parray));
  LONG lower = -1, upper = -1;
  SafeArrayGetLBound(strings.parray, 1, &lower);
  SafeArrayGetUBound(strings.parray, 1, &upper);
  EXPECT_EQ(0, lower);
  EXPECT_EQ(2, upper);
  EXPECT_EQ((std::vector<std::wstring>{L"a", L"", L"c"}), control::stringElements(strings.parray));
  VariantClear(&strings);

  VARIANT none;
  ASSERT_EQ(S_OK, control::setLongArray(&none, {}));
  ASSERT_EQ(VT_ARRAY | VT_I4, none.vt);
  SafeArrayGetUBound(none.parray, 1, &upper);
  // An empty result is still a zero-based array; its upper bound of -1 means no elements.
  EXPECT_EQ(-1, upper);
  VariantClear(&none);
}

}  // namespace
