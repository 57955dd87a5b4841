// The application name and its reservation in the global atom table.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "ApplicationName.h"

namespace vox::test {
namespace {

// Atom-table names differ per test so that tests do not see each other's reservations.
class ApplicationNameTest : public ::testing::Test {
protected:
  // Builds a distinct atom name from the stem, the process id, an x and a per-fixture counter, so
  // that concurrent test processes and repeated calls within one test never collide in the atom
  // table, which other processes share.
  std::wstring unique(const wchar_t* stem) {
    return std::wstring(stem) + std::to_wstring(GetCurrentProcessId()) + L"x" +
           std::to_wstring(++counter_);
  }
  int counter_ = 0;
};

// A fresh object holds only the default name and reserves nothing, so its atom is 0.
TEST_F(ApplicationNameTest, DefaultNameHoldsNoAtom) {
  ApplicationName name;
  EXPECT_EQ(L"TalvikVoxlet3", name.value());
  EXPECT_EQ(0, name.atom());
}

// Setting the name already held must keep the same atom rather than treat its own reservation as
// taken and add a suffix.
TEST_F(ApplicationNameTest, SameNameTwiceStaysUnchanged) {
  const std::wstring base = unique(L"Twice");
  ApplicationName name;
  name.set(base);
  const ATOM atom = name.atom();
  ASSERT_NE(0, atom);
  name.set(base);
  EXPECT_EQ(base, name.value());
  EXPECT_EQ(atom, name.atom());
}

// Each later holder of a taken name gets the next two-digit suffix; once the first holder
// releases, a new holder gets the bare name again.
TEST_F(ApplicationNameTest, LaterControlsGetNumberedNames) {
  const std::wstring base = unique(L"Shared");
  ApplicationName first, second, third;
  first.set(base);
  second.set(base);
  third.set(base);
  EXPECT_EQ(base, first.value());
  EXPECT_EQ(base + L"01", second.value());
  EXPECT_EQ(base + L"02", third.value());

  first.release();
  ApplicationName fourth;
  fourth.set(base);
  EXPECT_EQ(base, fourth.value());
}

// The destructor releases the reservation, so after the scope GlobalFindAtomW no longer finds the
// name.
TEST_F(ApplicationNameTest, ReleasedNameIsFreeAcrossTheAtomTable) {
  const std::wstring base = unique(L"Freed");
  {
    ApplicationName name;
    name.set(base);
    EXPECT_NE(0, GlobalFindAtomW(base.c_str()));
  }
  EXPECT_EQ(0, GlobalFindAtomW(base.c_str()));
}

TEST_F(ApplicationNameTest, RenamingReleasesThePreviousReservation) {
  const std::wstring a = unique(L"First");
  const std::wstring b = unique(L"Second");
  ApplicationName name;
  name.set(a);
  name.set(b);
  EXPECT_EQ(0, GlobalFindAtomW(a.c_str()));
  EXPECT_NE(0, GlobalFindAtomW(b.c_str()));
}

// Suffixes are not capped at two digits: the holder at index 100 gets 100.
TEST_F(ApplicationNameTest, SuffixesGoPastNinetyNine) {
  const std::wstring base = unique(L"Many");
  std::vector<std::unique_ptr<ApplicationName>> names;
  for (int i = 0; i < 101; ++i) {
    names.push_back(std::make_unique<ApplicationName>());
    names.back()->set(base);
  }
  EXPECT_EQ(base + L"99", names[99]->value());
  EXPECT_EQ(base + L"100", names[100]->value());
}

// A 300-character name is cut to 255, the longest name the atom table takes.
TEST_F(ApplicationNameTest, OverlongNameIsCutToItsRoom) {
  ApplicationName name;
  name.set(std::wstring(300, L'n'));
  EXPECT_EQ(std::wstring(255, L'n'), name.value());
}

}  // namespace
}  // namespace vox::test
