// Registration scripts: parsing (nesting, kinds, quoting, variables, syntax errors with their
// lines) and applying them to a registry branch of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "CaseLabels.h"
#include "framework/Registrar.h"

namespace {

using com::RegistrationScript;
using com::RegistryEntry;
using Kind = RegistryEntry::Kind;

// Parses with the given variables and expects success; on failure, the reported line is added to
// the failure message.
RegistrationScript parsed(const std::wstring& text,
                          const std::map<std::wstring, std::wstring>& variables = {}) {
  RegistrationScript script;
  size_t line = 0;
  EXPECT_EQ(S_OK, com::parseRegistrationScript(text, variables, script, &line)) << line;
  return script;
}

TEST(RegistrarParseTest, NestingKindsDefaultsAndValues) {
  // Two spaces per level nest a key under the one above. The blank line and the # line are skipped
  // without breaking the nesting, so Child still lands under Plain.
  const RegistrationScript script = parsed(
      L"# a comment\n"
      L"HKCR\n"
      L"  Plain = 'text'\n"
      L"\n"
      L"    Child\n"
      L"      @Named = 'value'\n"
      L"  keep Kept\n"
      L"    replace Rebuilt = ''\n"
      L"HKCU\n"
      L"  Other\n");
  ASSERT_EQ(2u, script.roots.size());
  EXPECT_EQ(HKEY_CLASSES_ROOT, script.roots[0].key);
  EXPECT_EQ(HKEY_CURRENT_USER, script.roots[1].key);
  const auto& top = script.roots[0].entries;
  ASSERT_EQ(2u, top.size());
  EXPECT_EQ(L"Plain", top[0].name);
  EXPECT_EQ(Kind::Plain, top[0].kind);
  EXPECT_TRUE(top[0].hasDefault);
  EXPECT_EQ(L"text", top[0].defaultValue);
  ASSERT_EQ(1u, top[0].children.size());
  const RegistryEntry& child = top[0].children[0];
  // Child has no "=", so it has no default, and its @Named line becomes a value of Child, not a
  // key.
  EXPECT_FALSE(child.hasDefault);
  ASSERT_EQ(1u, child.values.size());
  EXPECT_EQ(L"Named", child.values[0].first);
  EXPECT_EQ(L"value", child.values[0].second);
  EXPECT_EQ(Kind::Keep, top[1].kind);
  ASSERT_EQ(1u, top[1].children.size());
  EXPECT_EQ(Kind::Replace, top[1].children[0].kind);
  // An empty quoted default still sets hasDefault, with an empty text; this is distinct from
  // having no default.
  EXPECT_TRUE(top[1].children[0].hasDefault);
  EXPECT_EQ(L"", top[1].children[0].defaultValue);
}

TEST(RegistrarParseTest, QuotesAndVariables) {
  // Inside quotes, a doubled quote stands for one quote and %% for one percent sign. The quote
  // that the MODULE value brings in stays as text and doesn't end the string. Quotes also allow
  // spaces in a key name.
  const RegistrationScript script = parsed(L"HKCR\n  'key with spaces' = 'it''s %MODULE%, 100%%'\n",
                                           {{L"MODULE", L"C:\\it's\\a.dll"}});
  const RegistryEntry& entry = script.roots[0].entries[0];
  EXPECT_EQ(L"key with spaces", entry.name);
  EXPECT_EQ(L"it's C:\\it's\\a.dll, 100%", entry.defaultValue);
}

// A script that must fail to parse, with the 1-based line the parser must report.
struct BadScript {
  const char* label;
  const wchar_t* text;
  size_t line;
};

class RegistrarSyntaxTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(RegistrarSyntaxTest, NamesTheLineOfTheError) {
  RegistrationScript script;
  size_t line = 0;
  EXPECT_EQ(E_INVALIDARG, com::parseRegistrationScript(GetParam().text, {}, script, &line));
  EXPECT_EQ(GetParam().line, line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrarSyntaxTest,
    ::testing::Values(BadScript{"OddIndentation", L"HKCR\n   Key\n", 2},
                      BadScript{"Tab", L"HKCR\n\tKey\n", 2},
                      BadScript{"SkippedLevel", L"HKCR\n  A\n      B\n", 3},
                      BadScript{"UnknownRoot", L"# c\nHKXX\n", 2},
                      BadScript{"KindOnARoot", L"keep HKCR\n", 1},
                      BadScript{"ValueUnderARoot", L"HKCR\n  @Name = 'x'\n", 2},
                      BadScript{"UnclosedQuote", L"HKCR\n  Key = 'open\n", 2},
                      BadScript{"TextAfterTheValue", L"HKCR\n  Key = 'a' 'b'\n", 2},
                      BadScript{"UnquotedDefault", L"HKCR\n  Key = bare\n", 2},
                      BadScript{"UnknownVariable", L"HKCR\n  Key\n  Other = '%NOPE%'\n", 3}),
    cases::ByLabel());

class RegistrarApplyTest : public ::testing::Test {
protected:
  // Every test works only below this branch of HKEY_CURRENT_USER. TearDown removes the whole
  // branch, so each test starts without it.
  static constexpr const wchar_t* kBranch = L"Software\\VoxRegistrarTest";

  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kBranch); }

  // True when the key below the branch can be opened for reading.
  static bool exists(const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, (std::wstring(kBranch) + path).c_str(), 0, KEY_READ,
                      &key) != ERROR_SUCCESS) {
      return false;
    }
    RegCloseKey(key);
    return true;
  }

  // Returns the REG_SZ value under the branch, or "<missing>" when it can't be read; a null name
  // reads the default value.
  static std::wstring value(const std::wstring& path, const wchar_t* name) {
    wchar_t data[256];
    DWORD size = sizeof data;
    if (RegGetValueW(HKEY_CURRENT_USER, (std::wstring(kBranch) + path).c_str(), name, RRF_RT_REG_SZ,
                     nullptr, data, &size) != ERROR_SUCCESS) {
      return L"<missing>";
    }
    return data;
  }

  // Results are not checked; the helper only plants keys before a test acts.
  static void createKey(const std::wstring& path) {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, (std::wstring(kBranch) + path).c_str(), 0, nullptr, 0,
                    KEY_WRITE, nullptr, &key, nullptr);
    RegCloseKey(key);
  }

  // Software and the branch are marked keep, so unregistration removes nothing above the test's
  // own keys. @Named sits one level under Plain and becomes Plain's value.
  const RegistrationScript script = parsed(
      L"HKCU\n"
      L"  keep Software\n"
      L"    keep VoxRegistrarTest\n"
      L"      Plain = 'one'\n"
      L"        @Named = 'two'\n"
      L"      keep Kept\n"
      L"        replace Rebuilt\n"
      L"          Inner = 'three'\n");
};

TEST_F(RegistrarApplyTest, RegistrationWritesKeysAndValues) {
  // Passing true registers; the default and the named value land on the keys the script nests them
  // under.
  ASSERT_EQ(S_OK, com::applyRegistrationScript(script, true));
  EXPECT_EQ(L"one", value(L"\\Plain", nullptr));
  EXPECT_EQ(L"two", value(L"\\Plain", L"Named"));
  EXPECT_EQ(L"three", value(L"\\Kept\\Rebuilt\\Inner", nullptr));
}

TEST_F(RegistrarApplyTest, ReplaceRemovesWhatWasThereBefore) {
  // Stale sits under a replace key and Stays under a plain one, so the two show how each kind
  // treats what is already there.
  createKey(L"\\Kept\\Rebuilt\\Stale");
  createKey(L"\\Plain\\Stays");
  ASSERT_EQ(S_OK, com::applyRegistrationScript(script, true));
  EXPECT_FALSE(exists(L"\\Kept\\Rebuilt\\Stale"));
  EXPECT_TRUE(exists(L"\\Plain\\Stays"));  // a plain key is only opened
}

TEST_F(RegistrarApplyTest, UnregistrationDeletesAllButKeptKeys) {
  ASSERT_EQ(S_OK, com::applyRegistrationScript(script, true));
  createKey(L"\\Kept\\Neighbour");
  createKey(L"\\Plain\\Below");
  // Passing false unregisters. Plain goes together with the Below key the script never declared,
  // and Rebuilt goes too; Kept and its undeclared Neighbour stay.
  ASSERT_EQ(S_OK, com::applyRegistrationScript(script, false));
  EXPECT_FALSE(exists(L"\\Plain"));
  EXPECT_FALSE(exists(L"\\Kept\\Rebuilt"));
  EXPECT_TRUE(exists(L"\\Kept"));
  EXPECT_TRUE(exists(L"\\Kept\\Neighbour"));
  // Unregistering what is already gone is no error.
  EXPECT_EQ(S_OK, com::applyRegistrationScript(script, false));
}

}  // namespace
