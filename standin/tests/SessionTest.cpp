// The session calls at the engine's C interface: connecting, settings and defaults, microphone
// and focus notifications, session states, the calls without a session handle.
#include <cstring>

#include "EngineFixture.h"

namespace standin::test {
namespace {

TEST_F(EngineTest, ConnectReportsCodePageUserAndTaskFromTheEngineSettings) {
  // These engine settings must show up in the connect reply. CodePage is written as a DWORD, the
  // others as strings.
  setEngineSetting("CodePage", DWORD{1252});
  setEngineSetting("DefaultUser", "kumiko");
  setEngineSetting("DefaultTask", "dictate");
  SmSession session = 0;
  // Attribute values travel as intptr_t, so the name string and the window handle are cast to it.
  SmAttribute open[] = {{"applicationName", reinterpret_cast<intptr_t>("Kept")},
                        {"windowHandle", reinterpret_cast<intptr_t>(window->handle())}};
  ASSERT_EQ(0, api.SmSesOpen(&session, 2, open));
  // The session is opened directly rather than through connect(), so it is added to opened by
  // hand.
  opened.push_back(session);
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmSesConnect(session, 0, nullptr, &reply));
  uint32_t codePage = 0;
  const char* user = nullptr;
  const char* task = nullptr;
  ASSERT_EQ(0, api.SmGetCodepage(reply, &codePage));
  ASSERT_EQ(0, api.SmGetUserId(reply, &user));
  ASSERT_EQ(0, api.SmGetTask(reply, &task));
  EXPECT_EQ(1252u, codePage);
  EXPECT_EQ("kumiko", s(user));
  EXPECT_EQ("dictate", s(task));

  SmMessage sessions = nullptr;
  ASSERT_EQ(0, api.SmSesQuerySessions(session, &sessions));
  // The application name given at open is what QuerySessions lists and what findSession looks up.
  EXPECT_EQ(std::vector<std::string>{"Kept"}, namesOf(api.SmGetApplications, sessions));
  EXPECT_EQ(session, client->findSession("Kept"));
}

struct DefaultCase {
  uint32_t selector;
  int32_t rc;
  // A null expected marks a selector that the engine refuses; the test then stops after checking
  // the return code.
  const char* expected;  // user or task; null when the call fails
};

class QueryDefaultTest : public EngineTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(QueryDefaultTest, AnswersTheEngineDefault) {
  setEngineSetting("DefaultUser", "taro");
  setEngineSetting("DefaultTask", "memo");
  SmSession session = connect();
  SmMessage reply = nullptr;
  ASSERT_EQ(GetParam().rc, api.SmSesQueryDefault(session, GetParam().selector, &reply));
  if (!GetParam().expected) return;
  const char* value = nullptr;
  // A reply holds only the default that was asked for; reading the other field gives NO_DATA.
  if (GetParam().selector == SM_DEFAULT_USER) {
    ASSERT_EQ(0, api.SmGetUserId(reply, &value));
    EXPECT_EQ(SM_RC_NO_DATA, api.SmGetTask(reply, &value));
  } else {
    ASSERT_EQ(0, api.SmGetTask(reply, &value));
    EXPECT_EQ(SM_RC_NO_DATA, api.SmGetUserId(reply, &value));
  }
  EXPECT_EQ(GetParam().expected, s(value));
}

INSTANTIATE_TEST_SUITE_P(Selectors, QueryDefaultTest,
                         ::testing::Values(DefaultCase{SM_DEFAULT_USER, 0, "taro"},
                                           DefaultCase{SM_DEFAULT_TASK, 0, "memo"},
                                           DefaultCase{1, SM_RC_INVALID_ARGUMENT, nullptr}));

TEST_F(EngineTest, ItemsKeepWhatWasSetAndUnknownItemsAreRefused) {
  SmSession session = connect();
  SmMessage reply = nullptr;
  uint32_t item = 0;
  int32_t value = 0;
  ASSERT_EQ(0, api.SmSesQuery(session, SM_ITEM_THRESHOLD, &reply));
  ASSERT_EQ(0, api.SmGetItemValue(reply, &item, &value));
  EXPECT_EQ(5, value);  // the engine's default threshold

  // A negative threshold is stored as given and queried back unchanged.
  ASSERT_EQ(0, api.SmSesSet(session, SM_ITEM_THRESHOLD, -3, &reply));
  ASSERT_EQ(0, api.SmSesQuery(session, SM_ITEM_THRESHOLD, &reply));
  ASSERT_EQ(0, api.SmGetItemValue(reply, &item, &value));
  EXPECT_EQ(SM_ITEM_THRESHOLD, item);
  EXPECT_EQ(-3, value);

  // Item 77 is unknown, so the query fails with NO_SUCH_ITEM instead of answering.
  EXPECT_EQ(SM_RC_NO_SUCH_ITEM, api.SmSesQuery(session, 77, &reply));
}

TEST_F(EngineTest, LanguagesComeFromTheEngineSettings) {
  // The setting is a semicolon-separated list, and the reply keeps its order.
  setEngineSetting("Languages", "en_us;ja_jp");
  SmSession session = connect();
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmSesQueryLanguages(session, &reply));
  EXPECT_EQ((std::vector<std::string>{"en_us", "ja_jp"}), namesOf(api.SmGetLanguages, reply));
}

TEST_F(EngineTest, ReadersRefuseUnknownMessagesAndMissingItems) {
  SmSession session = connect();
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmSesQueryLanguages(session, &reply));
  int32_t value = 0;
  uint32_t count = 0;
  SmPhraseWord* words = nullptr;
  // A languages reply has neither an item value nor words. The item out-pointer may be null here.
  EXPECT_EQ(SM_RC_NO_DATA, api.SmGetItemValue(reply, nullptr, &value));
  EXPECT_EQ(SM_RC_NO_DATA, api.SmGetFirmWords(reply, &count, &words));
  int local = 0;
  // A pointer the engine never handed out, such as a local's address, is refused as NO_MESSAGE,
  // and so is null.
  EXPECT_EQ(SM_RC_NO_MESSAGE, api.SmGetRc(reinterpret_cast<SmMessage>(&local), &value));
  EXPECT_EQ(SM_RC_NO_MESSAGE, api.SmGetRc(nullptr, &value));
}

TEST_F(EngineTest, MicrophoneIsReportedOnlyWhileItemFourteenIsOn) {
  SmSession session = connect();
  SmMessage reply = nullptr;
  // With the mic notification item still off, turning the mic on posts nothing.
  ASSERT_EQ(0, api.SmSesMicOn(session, &reply));
  EXPECT_TRUE(receive(session).empty());

  ASSERT_EQ(0, api.SmSesSet(session, SM_ITEM_NOTIFY_MIC, 1, &reply));
  ASSERT_EQ(0, api.SmSesMicOn(session, &reply));
  ASSERT_EQ(0, api.SmSesMicOff(session, &reply));
  std::vector<SmMessage> messages = receive(session);
  // Each change posts one message, in the order of the calls.
  ASSERT_EQ(2u, messages.size());
  int32_t states[2] = {-1, -1};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(uint32_t{SM_MSG_MIC_STATE}, typeOf(messages[i]));
    ASSERT_EQ(0, api.SmGetMicState(messages[i], &states[i]));
  }
  EXPECT_EQ(SM_MIC_ON, states[0]);
  EXPECT_EQ(SM_MIC_OFF, states[1]);
}

TEST_F(EngineTest, FocusMovesBetweenSessionsWithTheirApplicationNames) {
  SmSession first = connect("First");
  SmSession second = connect("Second");
  SmMessage reply = nullptr;
  for (SmSession session : {first, second}) {
    // Both sessions turn focus notification on; the expected grants and release come only from
    // sessions with it on.
    ASSERT_EQ(0, api.SmSesSet(session, SM_ITEM_NOTIFY_FOCUS, 1, &reply));
  }
  ASSERT_EQ(0, api.SmSesRequestFocus(first, &reply));
  ASSERT_EQ(0, api.SmSesRequestFocus(second, &reply));
  // Both sessions post to the fixture's window: first's grant, then its release, then second's.
  std::vector<SmNotifyId> ids = window->take();
  ASSERT_EQ(3u, ids.size());
  SmSession owners[] = {first, first, second};
  const char* applications[] = {"First", "First", "Second"};
  int32_t reasons[] = {SM_FOCUS_GRANTED, SM_FOCUS_RELEASED, SM_FOCUS_GRANTED};
  for (size_t i = 0; i < 3; ++i) {
    SmMessage message = nullptr;
    // A notification id is received through the session it belongs to, owners[i].
    ASSERT_EQ(0, api.SmSesReceiveMsg(owners[i], ids[i], &message)) << i;
    int32_t reason = 0;
    const char* application = nullptr;
    ASSERT_EQ(0, api.SmGetFocusState(message, &reason));
    ASSERT_EQ(0, api.SmGetApplication(message, &application));
    EXPECT_EQ(reasons[i], reason) << i;
    EXPECT_EQ(applications[i], s(application)) << i;
  }
}

TEST_F(EngineTest, SessionStatesDecideWhatCallsAnswer) {
  SmMessage reply = nullptr;
  // 12345 was never opened, and an unknown handle gives BAD_SESSION.
  EXPECT_EQ(SM_RC_BAD_SESSION, api.SmSesMicOn(12345, &reply));

  SmSession session = 0;
  ASSERT_EQ(0, api.SmSesOpen(&session, 0, nullptr));
  // A session that is open but not connected answers NOT_CONNECTED. The same holds after a
  // disconnect, and the session can then connect again.
  EXPECT_EQ(SM_RC_NOT_CONNECTED, api.SmSesMicOn(session, &reply));
  ASSERT_EQ(0, api.SmSesConnect(session, 0, nullptr, &reply));
  EXPECT_EQ(0, api.SmSesMicOn(session, &reply));
  ASSERT_EQ(0, api.SmSesDisconnect(session, 0, nullptr));
  EXPECT_EQ(SM_RC_NOT_CONNECTED, api.SmSesRecognizeNextWord(session, &reply));
  ASSERT_EQ(0, api.SmSesConnect(session, 0, nullptr, &reply));

  // After a dropped connection every call shown reports CONNECTION_LOST, close included. That
  // close still removes the session, so a second close gives BAD_SESSION.
  client->dropConnection(session);
  EXPECT_EQ(SM_RC_CONNECTION_LOST, api.SmSesRecognizeNextWord(session, &reply));
  EXPECT_EQ(SM_RC_CONNECTION_LOST, api.SmSesDisconnect(session, 0, nullptr));
  EXPECT_EQ(SM_RC_CONNECTION_LOST, api.SmSesClose(session));
  EXPECT_EQ(SM_RC_BAD_SESSION, api.SmSesClose(session));
  EXPECT_EQ(0u, client->findSession(nullptr));
}

TEST_F(EngineTest, CallsWithoutSessionHandleUseTheThreadsLatestSession) {
  // Before any SmOpen the thread has no session, so the handle-less call answers NOT_CONNECTED.
  EXPECT_EQ(SM_RC_NOT_CONNECTED, api.SmMicOn(nullptr));
  EXPECT_EQ(0, api.SmApiVersionCheck("5.2"));
  EXPECT_EQ(SM_RC_VERSION_MISMATCH, api.SmApiVersionCheck("4.0"));
  SmAttribute open[] = {{"applicationName", reinterpret_cast<intptr_t>("Lingo")},
                        {"windowHandle", reinterpret_cast<intptr_t>(window->handle())},
                        {"connectionId", 64251}};
  ASSERT_EQ(0, api.SmOpen(3, open));
  // SmOpen hands back no handle, so the session is found by its application name.
  SmSession session = client->findSession("Lingo");
  ASSERT_NE(0u, session);
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmConnect(0, nullptr, &reply));
  ASSERT_EQ(0, api.SmSet(SM_ITEM_NOTIFY_MIC, 1, &reply));
  ASSERT_EQ(0, api.SmMicOn(&reply));
  std::vector<SmNotifyId> ids = window->take();
  ASSERT_EQ(1u, ids.size());
  SmMessage message = nullptr;
  ASSERT_EQ(0, api.SmReceiveMsg(ids[0], &message));
  EXPECT_EQ(uint32_t{SM_MSG_MIC_STATE}, typeOf(message));
  // The session calls see the same session.
  ASSERT_EQ(0, api.SmSesQuery(session, SM_ITEM_NOTIFY_MIC, &reply));
  int32_t value = 0;
  ASSERT_EQ(0, api.SmGetItemValue(reply, nullptr, &value));
  EXPECT_EQ(1, value);
  ASSERT_EQ(0, api.SmDisconnect(0, nullptr));
  ASSERT_EQ(0, api.SmClose());
  // SmClose removes the session, so its name is no longer found.
  EXPECT_EQ(0u, client->findSession("Lingo"));
}

TEST_F(EngineTest, EveryResultCodeHasItsOwnDescription) {
  const int32_t codes[] = {SM_RC_CONNECTION_LOST, SM_RC_MIC_BUSY, SM_RC_WORDS_NOT_IN_POOL,
                           SM_RC_CANNOT_LOAD, SM_RC_NOT_CONNECTED, 123456};
  std::vector<std::string> texts;
  for (int32_t code : codes) {
    const char* text = nullptr;
    ASSERT_EQ(0, api.SmReturnRcDescription(code, &text));
    ASSERT_NE(nullptr, text);
    // Each text is compared with every earlier one, so two codes sharing a text fail. 123456, not
    // a known code, must still get a text of its own.
    for (const std::string& earlier : texts) EXPECT_NE(earlier, text) << code;
    texts.push_back(text);
  }
}

}  // namespace
}  // namespace standin::test
