// Finding and loading the engine: the registry values, the three libraries, "not installed",
// several controls in one process, and values too long for the fields that keep them.
#include <gtest/gtest.h>

#include <string>

#include "ControlFixture.h"
#include "EngineSession.h"

namespace vox::test {
namespace {

// The Directories key holds the Bin and Base values the tests rewrite, and the Version key holds
// Release.
const char kDirectoriesKey[] = "SOFTWARE\\IBM\\VoiceType\\Engine\\Directories";
const char kVersionKey[] = "SOFTWARE\\IBM\\VoiceType\\Install\\Version";

bool isLoaded(const char* module) { return GetModuleHandleA(module) != nullptr; }

// Creates the key if it is missing and stores a REG_SZ whose size counts the terminating NUL, so 3
// characters are written as 4 bytes. A failed ASSERT here only returns from this helper, not from
// the calling test.
void writeValue(const char* keyName, const char* name, const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyName, 0, nullptr, 0,
                                           KEY_SET_VALUE, nullptr, &key, nullptr));
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

// One way of breaking the installation; remove runs before the control is made.
struct MissingPiece {
  const char* label;
  void (*remove)();
};

class NotInstalledTest : public ::testing::TestWithParam<MissingPiece> {
protected:
  // installEngine runs before and after each case so that the piece removed by one case does not
  // carry over into the next.
  void SetUp() override { standin::installEngine(); }
  void TearDown() override { standin::installEngine(); }
};

// With any piece missing, the engine object still exists but reports not loaded, and none of the
// three libraries stays mapped in the process.
TEST_P(NotInstalledTest, NothingStaysLoadedAndInitializeReportsNotInstalled) {
  GetParam().remove();
  auto control = makeControl();
  ASSERT_NE(nullptr, control->engine());
  EXPECT_FALSE(control->engine()->loaded());
  EXPECT_FALSE(isLoaded("smapi.dll"));
  EXPECT_FALSE(isLoaded("dmapi.dll"));
  EXPECT_FALSE(isLoaded("vtbnfc31.dll"));

  // Every other operation quietly does nothing.
  EXPECT_EQ(0, control->micOn(true));
  EXPECT_EQ(0, control->startReco());
  EXPECT_EQ(0, control->focusOn(true));
  EXPECT_STREQ("", control->lastError());

  // Only the two initialize calls report -30000; initialize also sets the message text shown to
  // callers.
  EXPECT_EQ(-30000, control->initialize(nullptr));
  EXPECT_STREQ("ViaVoice is not installed yet.", control->lastError());
  EXPECT_EQ(-30000, control->initializeEx("user", nullptr));
  // describeResult still answers without a loaded engine, giving the generic text for result 11.
  EXPECT_STREQ("Engine Error Detected.", control->engine()->describeResult(11));
}

// The two overlong Bin values are 253 and 403 characters; the labels name the limit each one is
// meant to exceed.
INSTANTIATE_TEST_SUITE_P(
    Engine, NotInstalledTest,
    ::testing::Values(
        MissingPiece{"NoDirectoriesKey", [] { standin::removeDirectoriesValue(nullptr); }},
        MissingPiece{"NoBinValue", [] { standin::removeDirectoriesValue("Bin"); }},
        MissingPiece{"NoGrammarLibrary", [] { standin::hideLibrary("vtbnfc31.dll"); }},
        MissingPiece{"NoDictationLibrary", [] { standin::hideLibrary("dmapi.dll"); }},
        MissingPiece{"BinTooLongForLibraryPaths",
                     [] { writeValue(kDirectoriesKey, "Bin", "C:\\" + std::string(250, 'b')); }},
        MissingPiece{"BinTooLongForItsBuffer",
                     [] { writeValue(kDirectoriesKey, "Bin", "C:\\" + std::string(400, 'b')); }}),
    cases::ByLabel());

class EngineLoadingTest : public ::testing::Test {
protected:
  void SetUp() override { standin::installEngine(); }
  void TearDown() override { standin::installEngine(); }
};

TEST_F(EngineLoadingTest, ReadsBaseAndReleaseAndLoadsToolkit) {
  auto control = makeControl();
  ASSERT_TRUE(control->engine()->loaded());
  EXPECT_EQ("C:\\ViaVoice", control->engine()->baseDir());
  EXPECT_FALSE(control->vvVersion().empty());
  EXPECT_TRUE(control->engine()->toolkitLoaded());
  // Even result 0 maps to the generic engine-error text.
  EXPECT_STREQ("Engine Error Detected.", control->engine()->describeResult(0));
}

// Base and Release are optional: without them loading still succeeds and both fields stay empty.
TEST_F(EngineLoadingTest, MissingOptionalValuesLeaveTheirFieldsEmpty) {
  standin::removeDirectoriesValue("Base");
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, kVersionKey, 0, KEY_SET_VALUE, &key));
  RegDeleteValueA(key, "Release");
  RegCloseKey(key);

  auto control = makeControl();
  EXPECT_TRUE(control->engine()->loaded());
  EXPECT_EQ("", control->engine()->baseDir());
  EXPECT_EQ("", control->vvVersion());
}

// An overlong value is dropped rather than cut: a 303-character Base and a 64-character Release
// both leave empty fields, while 63 characters in the next test are kept whole.
TEST_F(EngineLoadingTest, OverlongBaseAndReleaseAreNotTaken) {
  writeValue(kDirectoriesKey, "Base", "C:\\" + std::string(300, 'x'));
  writeValue(kVersionKey, "Release", std::string(64, 'r'));
  auto control = makeControl();
  EXPECT_TRUE(control->engine()->loaded());
  EXPECT_EQ("", control->engine()->baseDir());
  EXPECT_EQ("", control->vvVersion());
}

TEST_F(EngineLoadingTest, ReleaseOfMaximalLengthIsKept) {
  writeValue(kVersionKey, "Release", std::string(63, 'r'));
  auto control = makeControl();
  EXPECT_EQ(std::string(63, 'r'), control->vvVersion());
}

// Two controls share the loaded libraries; destroying the first must leave them mapped and the
// second's session working.
TEST_F(EngineLoadingTest, DestroyingOneControlLeavesTheOtherWorking) {
  standin::Client client;
  client.reset();
  auto first = makeControl();
  auto second = makeControl();
  ASSERT_EQ(0, first->initialize(nullptr));
  second->appName().set(L"SecondControl");
  ASSERT_EQ(0, second->initialize(nullptr));

  first.reset();
  EXPECT_TRUE(isLoaded("smapi.dll"));
  EXPECT_TRUE(isLoaded("dmapi.dll"));

  client.clearCalls();
  // SmSesMicOn fails once with 11; micOn is still expected to return 0, after two calls to
  // SmSesMicOn.
  client.forceResult("SmSesMicOn", 11, 1);
  EXPECT_EQ(0, second->micOn(true));
  EXPECT_EQ(2u, client.calls("SmSesMicOn").size());
  EXPECT_EQ(0, second->startReco());
  EXPECT_EQ(1u, client.calls("SmSesRecognizeNextWord").size());
  EXPECT_EQ(0, second->terminate());
}

// Once the last control is gone, all three libraries are unloaded.
TEST_F(EngineLoadingTest, DestroyingTheLastControlUnloadsTheEngine) {
  {
    auto control = makeControl();
    ASSERT_TRUE(isLoaded("smapi.dll"));
  }
  EXPECT_FALSE(isLoaded("smapi.dll"));
  EXPECT_FALSE(isLoaded("dmapi.dll"));
  EXPECT_FALSE(isLoaded("vtbnfc31.dll"));
}

}  // namespace
}  // namespace vox::test
