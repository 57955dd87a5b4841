// The recognition session against the stand-in engine: connecting, the gate, microphone,
// focus and recognition, threshold and audio saving, terminating, and the error text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlFixture.h"
#include "EngineSession.h"

namespace vox::test {
namespace {

using Args = std::vector<std::string>;

// ---- connecting -------------------------------------------------------------------------------

TEST_F(ControlTest, InitializeOpensAndConnectsWithAttributesInOrder) {
  // Clearing the recorded calls first means the argument checks below see only the calls made by
  // this initialize, not those made during fixture setup.
  client->clearCalls();
  ASSERT_EQ(0, control->initialize(nullptr));
  // findSession looks up the session the client opened under the application name; zero would mean
  // no session exists, and the argument checks that follow would then be meaningless.
  session = client->findSession("TalvikVoxlet3");
  ASSERT_NE(0u, session);

  // The window handle is built from messageWindow() in hex rather than written as a fixed text,
  // because the handle differs from run to run.
  EXPECT_EQ(Args{"3, {applicationName=\"TalvikVoxlet3\", windowHandle=" +
                 hexHandle(control->messageWindow()) + ", connectionId=64251}"},
            argumentsOf("SmSesOpen"));
  // With no user, enrollment or audio host given, every text attribute is sent empty while
  // recognize stays 1 and navigator 0.
  EXPECT_EQ(Args{prefix() + "6, {userId=\"\", enrollId=\"\", task=\"\", recognize=1, navigator=0, "
                            "audioHost=\"\"}"},
            argumentsOf("SmSesConnect"));
  EXPECT_TRUE(control->engine()->connected());
}

// With audio saving switched on before initialize, connecting sets item 1 to 1 only after the
// three notification items 12, 14 and 15, and the expected list checks that order.
TEST_F(ControlTest, ConnectSetsNotificationItemsThenAudioSaving) {
  control->setAudioSave(true);
  client->clearCalls();
  ASSERT_EQ(0, control->initialize(nullptr));
  session = client->findSession(nullptr);
  EXPECT_EQ((Args{prefix() + "12, 1", prefix() + "14, 1", prefix() + "15, 1", prefix() + "1, 1"}),
            argumentsOf("SmSesSet"));
}

// This is the counterpart of the test above: without audio saving there is no item-1 set at all,
// only the three notification items.
TEST_F(ControlTest, ConnectWithoutAudioSavingSetsOnlyNotificationItems) {
  client->clearCalls();
  ASSERT_EQ(0, control->initialize(nullptr));
  session = client->findSession(nullptr);
  EXPECT_EQ((Args{prefix() + "12, 1", prefix() + "14, 1", prefix() + "15, 1"}),
            argumentsOf("SmSesSet"));
}

// The audio host is given as a wide string, yet it reaches the connect attributes and the engine's
// record as the narrow text "host:7"; user and enrollment pass through unchanged.
TEST_F(ControlTest, InitializeExPassesUserEnrollmentAndAudioHost) {
  control->setAudioHost(L"host:7");
  client->clearCalls();
  ASSERT_EQ(0, control->initializeEx("usr1", "enr1"));
  session = client->findSession(nullptr);
  EXPECT_EQ(Args{prefix() + "6, {userId=\"usr1\", enrollId=\"enr1\", task=\"\", recognize=1, "
                            "navigator=0, audioHost=\"host:7\"}"},
            argumentsOf("SmSesConnect"));
  EXPECT_EQ("usr1", control->engine()->userId());
  EXPECT_EQ("host:7", control->engine()->audioHost());
}

// An empty user and a null enrollment both produce empty attribute fields, yet the engine still
// ends up with a non-empty user id, so a default fills it in after connecting.
TEST_F(ControlTest, InitializeExWithEmptyTextsConnectsLikeInitialize) {
  client->clearCalls();
  ASSERT_EQ(0, control->initializeEx("", nullptr));
  session = client->findSession(nullptr);
  EXPECT_EQ(Args{prefix() + "6, {userId=\"\", enrollId=\"\", task=\"\", recognize=1, navigator=0, "
                            "audioHost=\"\"}"},
            argumentsOf("SmSesConnect"));
  EXPECT_FALSE(control->engine()->userId().empty());  // the engine's default user
}

// The defaults are asked for with SmSesQueryDefault items 0 and 2, in that order, and the answers
// then flow into DmOpen as user and task, followed by the chosen language.
TEST_F(ControlTest, DefaultUserAndTaskComeFromTheEngine) {
  standin::setEngineSetting("DefaultUser", "kumiko");
  standin::setEngineSetting("DefaultTask", "dictate");
  client->clearCalls();
  ASSERT_EQ(0, control->initialize(nullptr));
  session = client->findSession(nullptr);
  EXPECT_EQ("kumiko", control->engine()->userId());
  EXPECT_EQ("dictate", control->engine()->task());
  EXPECT_EQ((Args{prefix() + "0", prefix() + "2"}), argumentsOf("SmSesQueryDefault"));
  const Args dmOpen = argumentsOf("DmOpen");
  ASSERT_EQ(1u, dmOpen.size());
  EXPECT_EQ("0, \"kumiko\", \"dictate\", \"" + control->engine()->language() + "\"", dmOpen[0]);
}

// Each text is truncated to its field: the user id to 8 characters ("averyverylonguserid" keeps
// "averyver"), the task to 10, the language to 8 and the 400-character audio host to 258.
TEST_F(ControlTest, OverlongTextsAreCutToTheirFields) {
  standin::setEngineSetting("DefaultTask", "averyverylongtaskname");
  standin::setEngineSetting("Languages", "language_of_many_letters");
  control->setAudioHost(std::wstring(400, L'h'));
  ASSERT_EQ(0, control->initializeEx("averyverylonguserid", nullptr));
  EXPECT_EQ("averyver", control->engine()->userId());
  EXPECT_EQ("averyveryl", control->engine()->task());
  EXPECT_EQ("language", control->engine()->language());
  EXPECT_EQ(std::string(258, 'h'), control->engine()->audioHost());
}

// Each case gives the engine's code page, its semicolon-separated language list, and the language
// the session must end up with.
struct LanguageCase {
  const char* label;
  DWORD codePage;
  const char* languages;
  const char* expected;
};

class LanguageChoiceTest : public ControlTest, public ::testing::WithParamInterface<LanguageCase> {};

// The cases define the rule: a single listed language always wins; otherwise code page 932 yields
// ja_jp even when it is not listed, 1252 yields en_us, and any other code page takes the first
// entry.
TEST_P(LanguageChoiceTest, ChoosesTheSessionLanguage) {
  standin::setEngineSetting("CodePage", GetParam().codePage);
  standin::setEngineSetting("Languages", GetParam().languages);
  ASSERT_EQ(0, control->initialize(nullptr));
  EXPECT_EQ(GetParam().codePage, control->engine()->codePage());
  EXPECT_EQ(GetParam().expected, control->engine()->language());
}

INSTANTIATE_TEST_SUITE_P(
    Connect, LanguageChoiceTest,
    ::testing::Values(LanguageCase{"OnlyLanguageWins", 932, "de_de", "de_de"},
                      LanguageCase{"JapaneseCodePage", 932, "en_us;ja_jp", "ja_jp"},
                      LanguageCase{"WesternCodePage", 1252, "ja_jp;en_us", "en_us"},
                      LanguageCase{"OtherCodePageTakesFirst", 437, "fr_fr;de_de", "fr_fr"},
                      LanguageCase{"JapaneseEvenWhenNotListed", 932, "fr_fr;de_de", "ja_jp"}),
    cases::ByLabel());

// The 6 from SmSesOpen is returned unchanged with the generic text; because nothing was opened,
// neither connect nor close is attempted.
TEST_F(ControlTest, OpenRefusedEndsInitializeWithoutClosing) {
  client->forceResult("SmSesOpen", 6, 1);
  EXPECT_EQ(6, control->initialize(nullptr));
  EXPECT_STREQ("Engine Error Detected.", control->lastError());
  EXPECT_TRUE(client->calls("SmSesConnect").empty());
  EXPECT_TRUE(client->calls("SmSesClose").empty());
  EXPECT_FALSE(control->engine()->opened());
}

// A refused connect comes after a successful open, so the session is closed but not disconnected,
// since it never connected, and the macros are never opened.
TEST_F(ControlTest, ConnectRefusedClosesTheOpenedSession) {
  client->forceResult("SmSesConnect", 95, 1);
  EXPECT_EQ(95, control->initialize(nullptr));
  EXPECT_STREQ("Engine Error Detected.", control->lastError());
  EXPECT_EQ(1u, client->calls("SmSesClose").size());
  EXPECT_TRUE(client->calls("SmSesDisconnect").empty());
  EXPECT_FALSE(control->engine()->opened());
  EXPECT_TRUE(client->calls("DmOpen").empty());
}

// A threshold failure after connecting is reported in lastError with a specific text, yet
// initialize still returns 0 and the session stays connected.
TEST_F(ControlTest, ThresholdFailureAfterConnectKeepsTheSession) {
  control->setThreshold(7);
  client->forceResult("SmSesSet", 0, 3);  // the three notification items
  client->forceResult("SmSesSet", 41, 1);
  // Forced results queue per entry point: the fourth SmSesSet (the threshold) answers 41.
  EXPECT_EQ(0, control->initialize(nullptr));
  EXPECT_TRUE(control->engine()->connected());
  EXPECT_STRNE("", control->lastError());
  EXPECT_STRNE("Engine Error Detected.", control->lastError());
}

// A DmOpen failure makes initialize return 3 while the session stays connected and the macro
// context still reads as open.
TEST_F(ControlTest, MacroFailureShowsOnlyInInitialize) {
  client->forceResult("DmOpen", 3, 1);
  EXPECT_EQ(3, control->initialize(nullptr));
  EXPECT_TRUE(control->engine()->connected());
  EXPECT_TRUE(control->engine()->macrosOpen());
  const std::string initializeText = control->lastError();
  EXPECT_NE("", initializeText);

  // Terminating and clearing the text first ensures that the text compared below can only come
  // from initializeEx, which sets it but returns 0.
  ASSERT_EQ(0, control->terminate());
  control->setLastError("");
  client->forceResult("DmOpen", 3, 1);
  EXPECT_EQ(0, control->initializeEx(nullptr, nullptr));
  EXPECT_EQ(initializeText, control->lastError());
}

// Initializing again over a live session first closes the macros, then disconnects (arguments 0
// and null) and closes the old session, before a new one appears under the same name.
TEST_F(ControlTest, SecondInitializeReplacesTheFirstSession) {
  initialize();
  const SmSession first = session;
  ASSERT_EQ(0, control->initialize(nullptr));
  EXPECT_EQ(Args{decimal(first) + ", 0, null"}, argumentsOf("SmSesDisconnect"));
  EXPECT_EQ(Args{decimal(first)}, argumentsOf("SmSesClose"));
  EXPECT_EQ(1u, client->calls("DmClose").size());
  EXPECT_NE(0u, client->findSession("TalvikVoxlet3"));
}

// terminate leaves the terminating flag set; the next initialize clears it and performs exactly
// one open, one connect and one macro open.
TEST_F(ControlTest, InitializeAfterTerminateWorksAgain) {
  initialize();
  ASSERT_EQ(0, control->terminate());
  EXPECT_TRUE(control->terminating());
  client->clearCalls();
  ASSERT_EQ(0, control->initialize(nullptr));
  EXPECT_FALSE(control->terminating());
  EXPECT_EQ(1u, client->calls("SmSesOpen").size());
  EXPECT_EQ(1u, client->calls("SmSesConnect").size());
  EXPECT_EQ(1u, client->calls("DmOpen").size());
  EXPECT_TRUE(control->engine()->connected());
}

// Any nonzero dictation mode, here 5, reads as true, and initialize turns it off again.
TEST_F(ControlTest, InitializeResetsDictationMode) {
  control->setDictMode(5);
  EXPECT_TRUE(control->dictMode());
  ASSERT_EQ(0, control->initialize(nullptr));
  EXPECT_FALSE(control->dictMode());
}

// ---- the gate ---------------------------------------------------------------------------------

struct Operation {
  // label names the test case, entryPoint is the engine call the operation must reach, and run
  // performs the operation on the control.
  const char* label;
  const char* entryPoint;
  int32_t (*run)(RecognitionSession&);
};

// StartReco and ContReco both reach SmSesRecognizeNextWord, so the entry point alone cannot tell
// them apart.
const Operation kEngineOperations[] = {
    {"MicOn", "SmSesMicOn", [](RecognitionSession& c) { return c.micOn(true); }},
    {"MicOff", "SmSesMicOff", [](RecognitionSession& c) { return c.micOn(false); }},
    {"FocusOn", "SmSesRequestFocus", [](RecognitionSession& c) { return c.focusOn(true); }},
    {"FocusOff", "SmSesReleaseFocus", [](RecognitionSession& c) { return c.focusOn(false); }},
    {"StartReco", "SmSesRecognizeNextWord", [](RecognitionSession& c) { return c.startReco(); }},
    {"ContReco", "SmSesRecognizeNextWord", [](RecognitionSession& c) { return c.contReco(); }},
    {"EndReco", "SmSesHaltRecognizer", [](RecognitionSession& c) { return c.endReco(); }},
};

class OperationTest : public ControlTest, public ::testing::WithParamInterface<Operation> {};

// Before initialize there is no session, so each operation returns 0 without reaching the engine.
TEST_P(OperationTest, DoesNothingBeforeInitialize) {
  client->clearCalls();
  EXPECT_EQ(0, GetParam().run(*control));
  EXPECT_TRUE(client->calls(GetParam().entryPoint).empty());
}

// After terminate the whole call log must stay empty, which is stricter than the test above: no
// entry point at all may be reached.
TEST_P(OperationTest, DoesNothingAfterTerminate) {
  initialize();
  ASSERT_EQ(0, control->terminate());
  client->clearCalls();
  EXPECT_EQ(0, GetParam().run(*control));
  EXPECT_TRUE(client->calls().empty());
}

// Each operation passes only the session handle, written in decimal.
TEST_P(OperationTest, CallsTheEngineOnTheSession) {
  initialize();
  EXPECT_EQ(0, GetParam().run(*control));
  EXPECT_EQ(Args{decimal(session)}, argumentsOf(GetParam().entryPoint));
}

// The engine's code comes back unchanged, and the text is describeResult for that same code rather
// than the generic text.
TEST_P(OperationTest, FailureReportsTheEngineCodeAndText) {
  initialize();
  client->forceResult(GetParam().entryPoint, 9, -1);
  EXPECT_EQ(9, GetParam().run(*control));
  EXPECT_STREQ(control->engine()->describeResult(9), control->lastError());
  EXPECT_STRNE("Engine Error Detected.", control->lastError());
}

INSTANTIATE_TEST_SUITE_P(
    Session, OperationTest, ::testing::ValuesIn(kEngineOperations),
    cases::ByLabel());

// micStatus follows the requested state even without a session, where micOn makes no engine call
// at all.
TEST_F(ControlTest, MicStatusFollowsMicOnAlsoWithoutSession) {
  EXPECT_FALSE(control->micStatus());
  EXPECT_EQ(0, control->micOn(true));
  EXPECT_TRUE(control->micStatus());
  EXPECT_EQ(0, control->micOn(false));
  EXPECT_FALSE(control->micStatus());
}

// The same code 11 gets the generic text before initialize and after terminate, and an
// engine-specific, non-empty text only while connected.
TEST_F(ControlTest, DescribeResultUsesTheEngineOnlyWhileConnected) {
  EXPECT_STREQ("Engine Error Detected.", control->engine()->describeResult(11));
  initialize();
  const std::string connectedText = control->engine()->describeResult(11);
  EXPECT_NE("Engine Error Detected.", connectedText);
  EXPECT_NE("", connectedText);
  ASSERT_EQ(0, control->terminate());
  EXPECT_STREQ("Engine Error Detected.", control->engine()->describeResult(11));
}

// ---- microphone retries -----------------------------------------------------------------------

struct MicCase {
  const char* label;
  int busyAnswers;     // how many calls answer 11 before the engine's own answer
  int32_t finalForced; // forced answer after the busy ones (0: the engine's real answer)
  // The code micOn must return.
  int32_t expected;
  // How many SmSesMicOn calls are expected in total, including the busy ones.
  size_t expectedCalls;
  // The micStatus expected afterwards.
  bool micOnAfter;
};

class MicOnRetryTest : public ControlTest, public ::testing::WithParamInterface<MicCase> {};

// The older text shows which outcomes keep lastError: success and the give-up code 11 leave it
// alone, while any other failure replaces it with the engine's text.
TEST_P(MicOnRetryTest, RetriesWhileBusy) {
  initialize();
  control->setLastError("older failure");
  if (GetParam().busyAnswers > 0) client->forceResult("SmSesMicOn", 11, GetParam().busyAnswers);
  if (GetParam().finalForced != 0) client->forceResult("SmSesMicOn", GetParam().finalForced, 1);
  EXPECT_EQ(GetParam().expected, control->micOn(true));
  EXPECT_EQ(GetParam().expectedCalls, client->calls("SmSesMicOn").size());
  EXPECT_EQ(GetParam().micOnAfter, control->micStatus());
  if (GetParam().expected == 0 || GetParam().expected == 11) {
    EXPECT_STREQ("older failure", control->lastError());
  } else {
    EXPECT_STREQ(control->engine()->describeResult(GetParam().expected), control->lastError());
  }
}

// Nine busy answers plus the real answer take 10 calls and succeed, while ten busy answers use up
// all 10 tries and return 11 with the mic left off; a different failure such as 7 ends the retries
// but still marks the mic on.
INSTANTIATE_TEST_SUITE_P(
    Microphone, MicOnRetryTest,
    ::testing::Values(MicCase{"FreeAtOnce", 0, 0, 0, 1, true},
                      MicCase{"BusyFourTimes", 4, 0, 0, 5, true},
                      MicCase{"BusyNineTimes", 9, 0, 0, 10, true},
                      MicCase{"BusyTenTimesGivesUp", 10, 0, 11, 10, false},
                      MicCase{"OtherFailureStillSwitchesOn", 2, 7, 7, 3, true}),
    cases::ByLabel());

// Switching the mic off marks it off even when the engine refuses, and the refusal code 7 is still
// returned.
TEST_F(ControlTest, MicOffSwitchesOffWhateverTheEngineSays) {
  initialize();
  ASSERT_EQ(0, control->micOn(true));
  client->forceResult("SmSesMicOff", 7, 1);
  EXPECT_EQ(7, control->micOn(false));
  EXPECT_FALSE(control->micStatus());
}

// ---- settings ---------------------------------------------------------------------------------

TEST_F(ControlTest, ThresholdReadBeforeInitializeIsFiveAndIsAppliedAtInitialize) {
  // Reading the threshold before initialize yields 5 and, unlike never touching it (next test),
  // makes initialize send item 11 with 5 as its last set.
  EXPECT_EQ(5, control->threshold());
  client->clearCalls();
  ASSERT_EQ(0, control->initialize(nullptr));
  session = client->findSession(nullptr);
  const Args sets = argumentsOf("SmSesSet");
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(prefix() + "11, 5", sets.back());
}

TEST_F(ControlTest, ThresholdNeverSetIsNotApplied) {
  client->clearCalls();
  ASSERT_EQ(0, control->initialize(nullptr));
  for (const auto& args : argumentsOf("SmSesSet")) {
    // Searching for ", 11, " catches an item-11 set anywhere in an argument list, whatever comes
    // before it.
    EXPECT_EQ(std::string::npos, args.find(", 11, ")) << args;
  }
}

// While connected, the value is read back from the engine with SmSesQuery item 11.
TEST_F(ControlTest, ThresholdReadsTheEngineValueWhileConnected) {
  initialize();
  control->setThreshold(8);
  EXPECT_EQ(8, control->threshold());
  EXPECT_EQ(Args{prefix() + "11"}, argumentsOf("SmSesQuery"));
}

// value is what setThreshold receives; sent is the text expected after item 11 in the SmSesSet
// arguments.
struct ThresholdCase {
  int32_t value;
  const char* sent;
};

class ThresholdPutTest : public ControlTest, public ::testing::WithParamInterface<ThresholdCase> {};

// Only the low 16 bits are sent, read as signed: 0x10005 gives 5, 0xFFFF gives -1, and 40000 gives
// 40000 - 65536 = -25536.
TEST_P(ThresholdPutTest, SendsTheLowSixteenBitsAsSigned) {
  initialize();
  control->setThreshold(GetParam().value);
  EXPECT_EQ(Args{prefix() + "11, " + GetParam().sent}, argumentsOf("SmSesSet"));
}

INSTANTIATE_TEST_SUITE_P(Settings, ThresholdPutTest,
                         ::testing::Values(ThresholdCase{7, "7"}, ThresholdCase{-1, "-1"},
                                           ThresholdCase{0x10005, "5"},
                                           ThresholdCase{0xFFFF, "-1"},
                                           ThresholdCase{40000, "-25536"}));

// setThreshold returns no code here, so a failed set shows up only in lastError.
TEST_F(ControlTest, ThresholdPutFailureSetsTheErrorText) {
  initialize();
  client->forceResult("SmSesSet", 2, 1);
  control->setThreshold(3);
  EXPECT_STREQ(control->engine()->describeResult(2), control->lastError());
}

// Before initialize, setAudioSave only records the choice without any engine call; while
// connected, each change sets item 1 at once, here to 0 and then to 1.
TEST_F(ControlTest, AudioSaveSetsItemOneOnlyWhileConnected) {
  control->setAudioSave(true);
  EXPECT_TRUE(client->calls("SmSesSet").empty());
  initialize();
  control->setAudioSave(false);
  control->setAudioSave(true);
  EXPECT_EQ((Args{prefix() + "1, 0", prefix() + "1, 1"}), argumentsOf("SmSesSet"));
  EXPECT_TRUE(control->engine()->audioSave());
}

// argument is passed to setUseAlternatives; expected is the gathering state read back afterwards.
struct AlternativesCase {
  int16_t argument;
  bool expected;
};

class UseAlternativesTest : public ControlTest,
                            public ::testing::WithParamInterface<AlternativesCase> {};

// Starting with gathering on, only -1, the variant-true value, keeps it on; 1 and 2 turn it off as
// well, so this is not a nonzero test.
TEST_P(UseAlternativesTest, OnlyVariantTrueTurnsGatheringOn) {
  control->setUseAlternatives(-1);
  EXPECT_EQ(0, control->setUseAlternatives(GetParam().argument));
  EXPECT_EQ(GetParam().expected, control->useAlternatives());
}

INSTANTIATE_TEST_SUITE_P(Settings, UseAlternativesTest,
                         ::testing::Values(AlternativesCase{-1, true}, AlternativesCase{1, false},
                                           AlternativesCase{0, false},
                                           AlternativesCase{2, false}));

TEST_F(ControlTest, DelayReportsSuccess) {
  // delay returns 0 for any wait length.
  EXPECT_EQ(0, control->delay(1));
  EXPECT_EQ(0, control->delay(-5));  // a negative wait returns at once instead of never
}

// ---- terminating ------------------------------------------------------------------------------

TEST_F(ControlTest, TerminateClosesMacrosThenSession) {
  // The order is fixed: macros close first, then the session disconnects with 0 and null and
  // closes.
  initialize();
  EXPECT_EQ(0, control->terminate());
  const auto calls = client->calls();
  std::vector<std::string> names;
  for (const auto& call : calls) names.push_back(call.name);
  EXPECT_EQ((std::vector<std::string>{"DmClose", "SmSesDisconnect", "SmSesClose"}), names);
  EXPECT_EQ(Args{prefix() + "0, null"}, argumentsOf("SmSesDisconnect"));
  EXPECT_FALSE(control->engine()->opened());
  EXPECT_FALSE(control->engine()->macrosOpen());
}

// terminateImmediately sends item 42 = 0 as its very first call, still closes the session, and
// leaves the control terminating just like terminate.
TEST_F(ControlTest, TerminateImmediatelySetsItemFortyTwoFirst) {
  initialize();
  EXPECT_EQ(0, control->terminateImmediately());
  const auto calls = client->calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ("SmSesSet", calls.front().name);
  EXPECT_EQ(prefix() + "42, 0", calls.front().arguments);
  EXPECT_EQ(1u, client->calls("SmSesClose").size());
  EXPECT_TRUE(control->terminating());
}

struct DisconnectCase {
  const char* label;
  // failing is the entry point refused with 7; closeCalls is how many SmSesClose calls are
  // expected.
  const char* failing;
  size_t closeCalls;
};

class DisconnectFailureTest : public ControlTest,
                              public ::testing::WithParamInterface<DisconnectCase> {};

// Either refusal returns 7 with the fixed "disconnect error" text, and the session counts as gone,
// so a later micOn skips the engine; a refused disconnect never reaches close, while a refused
// close was still attempted once.
TEST_P(DisconnectFailureTest, ReportsDisconnectErrorAndCountsAsClosed) {
  initialize();
  client->forceResult(GetParam().failing, 7, 1);
  EXPECT_EQ(7, control->terminate());
  EXPECT_STREQ("disconnect error", control->lastError());
  EXPECT_EQ(GetParam().closeCalls, client->calls("SmSesClose").size());
  EXPECT_FALSE(control->engine()->opened());
  EXPECT_FALSE(control->engine()->connected());
  client->clearCalls();
  EXPECT_EQ(0, control->micOn(true));
  EXPECT_TRUE(client->calls("SmSesMicOn").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Terminate, DisconnectFailureTest,
    ::testing::Values(DisconnectCase{"DisconnectRefused", "SmSesDisconnect", 0},
                      DisconnectCase{"CloseRefused", "SmSesClose", 1}),
    cases::ByLabel());

TEST_F(ControlTest, MacroCloseFailureIsRecordedButTerminateGoesOn) {
  initialize();
  // The engine's text is fetched while still connected, because after terminate describeResult
  // gives only the generic text.
  const std::string engineText = control->engine()->describeResult(4);
  client->forceResult("DmClose", 4, 1);
  // The DmClose failure is recorded, but the session is still closed and terminate returns 0.
  EXPECT_EQ(0, control->terminate());
  EXPECT_EQ(engineText, control->lastError());
  EXPECT_EQ(1u, client->calls("SmSesClose").size());
}

// Without a session, terminate does nothing, returns 0 and leaves the text empty.
TEST_F(ControlTest, TerminateWithoutSessionReportsSuccess) {
  EXPECT_EQ(0, control->terminate());
  EXPECT_STREQ("", control->lastError());
}

// ---- error text -------------------------------------------------------------------------------

TEST_F(ControlTest, SuccessKeepsTheLastFailureText) {
  // lastError is sticky: later successes of focus, recognition and the microphone never clear it.
  initialize();
  client->forceResult("SmSesRequestFocus", 9, 1);
  EXPECT_EQ(9, control->focusOn(true));
  const std::string failure = control->lastError();
  ASSERT_NE("", failure);
  EXPECT_EQ(0, control->focusOn(true));
  EXPECT_EQ(0, control->startReco());
  EXPECT_EQ(0, control->micOn(true));
  EXPECT_EQ(failure, control->lastError());
}

TEST_F(ControlTest, ErrorTextIsCutToItsBuffer) {
  const std::string longText(700, 'e');
  control->setLastError(longText.c_str());
  // 700 characters are cut to 511; the excess is dropped silently rather than reported.
  EXPECT_EQ(std::string(511, 'e'), control->lastError());
}

// Destroying the message window tears down macros and session like terminate, and also drops the
// engine object, so engine() becomes null.
TEST_F(ControlTest, WindowDestructionClosesTheSession) {
  initialize();
  control->destroyWindow();
  EXPECT_EQ(1u, client->calls("SmSesDisconnect").size());
  EXPECT_EQ(1u, client->calls("SmSesClose").size());
  EXPECT_EQ(1u, client->calls("DmClose").size());
  EXPECT_EQ(0u, client->findSession("TalvikVoxlet3"));
  EXPECT_EQ(nullptr, control->engine());
}

}  // namespace
}  // namespace vox::test
