// The engine's test interface: forced results, the call log's format, raw messages with their
// alternatives, and the lifetime of messages.
#include "EngineFixture.h"

namespace standin::test {
namespace {

TEST_F(EngineTest, ForcedResultsQueueUpAndThenTheEngineAnswersAgain) {
  SmSession session = connect();
  // Forced results queue per call name in the order given, and each is used as many times as its
  // count. Here SM_RC_MIC_BUSY, seen as 11, comes twice, then 7 once, then the engine's own 0.
  client->forceResult("SmSesMicOn", SM_RC_MIC_BUSY, 2);
  client->forceResult("SmSesMicOn", 7, 1);
  SmMessage reply = nullptr;
  std::vector<int32_t> answers;
  for (int i = 0; i < 4; ++i) answers.push_back(api.SmSesMicOn(session, &reply));
  EXPECT_EQ((std::vector<int32_t>{11, 11, 7, 0}), answers);
  // Forced calls are still logged, so all four calls appear.
  EXPECT_EQ(4u, client->calls("SmSesMicOn").size());
}

TEST_F(EngineTest, ForcedResultsReachTheOtherLibrariesToo) {
  // A count of -1 keeps the result until clearForcedResults: both DmOpen calls return 3, and the
  // call after clearing returns 0.
  client->forceResult("DmOpen", 3, -1);
  client->forceResult("VVRtkClients_IsClientRunning", 5, 1);
  uint32_t handle = 0;
  EXPECT_EQ(3, api.DmOpen(0, "u", "t", "ja_jp", &handle));
  EXPECT_EQ(3, api.DmOpen(0, "u", "t", "ja_jp", &handle));
  EXPECT_EQ(5, api.VVRtkClients_IsClientRunning(2));
  client->clearForcedResults();
  EXPECT_EQ(0, api.DmOpen(0, "u", "t", "ja_jp", &handle));
  // The log holds every call, forced or not, with string arguments quoted.
  EXPECT_EQ((std::vector<std::string>{"0, \"u\", \"t\", \"ja_jp\"", "0, \"u\", \"t\", \"ja_jp\"",
                                      "0, \"u\", \"t\", \"ja_jp\""}),
            argumentsOf("DmOpen"));
  EXPECT_EQ(std::vector<std::string>{"2"}, argumentsOf("VVRtkClients_IsClientRunning"));
}

TEST_F(EngineTest, CallLogFormatsEveryKindOfArgument) {
  SmSession session = connect("Log");
  const std::string id = std::to_string(session);
  // Clearing the log first leaves only the calls below in it.
  client->clearCalls();
  SmMessage reply = nullptr;
  EngineWord a{0, 2, "a"};
  EngineWord kanji{0, 3, "\x8a\xbf\x8e\x9a"};  // 漢字 in code page 932
  EngineWord* words[] = {&a, &kanji};
  api.SmSesAddToVocab(session, "V", 2, words, &reply);
  const int32_t tags[] = {1, 2, 3};
  api.SmSesPlayWords(session, 3, tags, 8, &reply);
  api.SmSesSetBinary(session, 1, 5, "C:\\a", &reply);
  const char* spellings[] = {"x", nullptr};
  api.SmWordCorrection(1, tags, 2, spellings, nullptr, 0, &reply);
  api.SmSesSetDirectory(session, 0, nullptr, &reply);
  VVRtkLaunchRequest launch{3, "x"};
  api.VVRtkClients_Launch(&launch, nullptr, nullptr);

  // Word arrays log as ["spelling"/length], with the spelling bytes copied unconverted.
  EXPECT_EQ(std::vector<std::string>{id + ", \"V\", 2, [\"a\"/2, \"\x8a\xbf\x8e\x9a\"/3]"},
            argumentsOf("SmSesAddToVocab"));
  // Integer arrays log in brackets, and the count argument decides how many elements are shown.
  EXPECT_EQ(std::vector<std::string>{id + ", 3, [1, 2, 3], 8"}, argumentsOf("SmSesPlayWords"));
  // Binary data logs as the hex of its bytes in angle brackets: five bytes, the four characters of
  // C:\a plus the terminator.
  EXPECT_EQ(std::vector<std::string>{id + ", 1, 5, <433a5c6100>"}, argumentsOf("SmSesSetBinary"));
  // With count 1 only the first tag is shown. A null array element and a null pointer argument
  // both log as null.
  EXPECT_EQ(std::vector<std::string>{"1, [1], 2, [\"x\", null], null, 0"},
            argumentsOf("SmWordCorrection"));
  EXPECT_EQ(std::vector<std::string>{id + ", 0, null"}, argumentsOf("SmSesSetDirectory"));
  // Structures log as {field=value}.
  EXPECT_EQ(std::vector<std::string>{"{clientId=3, options=\"x\"}, null, null"},
            argumentsOf("VVRtkClients_Launch"));
}

TEST_F(EngineTest, OpenIsLoggedWithItsAttributes) {
  client->clearCalls();
  SmSession session = connect("App");
  char window_[32];
  // The window handle is logged in 0x hex, so the expected text is built the same way.
  std::snprintf(window_, sizeof window_, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window->handle())));
  // The log shows that connect() opens with three attributes and connects with six, with unset
  // strings logged as "".
  EXPECT_EQ(std::vector<std::string>{"3, {applicationName=\"App\", windowHandle=" +
                                     std::string(window_) + ", connectionId=64251}"},
            argumentsOf("SmSesOpen"));
  EXPECT_EQ(std::vector<std::string>{std::to_string(session) +
                                     ", 6, {userId=\"\", enrollId=\"\", task=\"\", recognize=1, "
                                     "navigator=0, audioHost=\"\"}"},
            argumentsOf("SmSesConnect"));
}

// A raw annotated phrase: words as given (malformed ones too), pronunciations, annotations,
// then one reply per alternative and a last one flagged "no more".
TEST_F(EngineTest, RawPhraseIsDeliveredAsGivenWithItsAlternatives) {
  SmSession session = connect();
  // A length of -1 is replaced by the string's length: red gives 3, COLOR gives 5. Given lengths
  // such as 90 and 0 pass through unchanged, and a null spelling stays null.
  StandinWordSpec words[] = {
      {"red", -1, "COLOR", -1, 11, 0, "reddo"},
      {nullptr, 0, nullptr, 0, 12, SM_WORD_ATTR_NUMBER, nullptr},
      {"x", 90, "V", 0, 13, 0, "ekusu"},
  };
  StandinAnnotationSpec annotations[] = {{SM_ANNOTATION_NUMBER, 42, nullptr},
                                         {SM_ANNOTATION_TEXT, 0, "rouge"}};
  StandinWordSpec alt1[] = {{"read", -1, "COLOR", -1, 21, 0, nullptr}};
  StandinWordSpec alt2[] = {{"bed", -1, "COLOR", -1, 22, 0, nullptr},
                            {"ted", -1, "COLOR", -1, 23, 0, nullptr}};
  StandinPhraseSpec alternatives[] = {{1, alt1}, {2, alt2}};
  StandinMessageSpec description{};
  description.type = SM_MSG_ANNOTATED_PHRASE;
  // rc and the phrase state come back exactly as set, whatever the words say.
  description.rc = 4;
  description.phraseState = SM_PHRASE_REJECTED;
  description.wordCount = 3;
  description.words = words;
  description.annotationCount = 2;
  description.annotations = annotations;
  description.alternativeCount = 2;
  description.alternatives = alternatives;
  ASSERT_EQ(0, client->postMessage(session, description));

  std::vector<SmMessage> messages = receive(session);
  ASSERT_EQ(1u, messages.size());
  SmMessage m = messages[0];
  int32_t rc = 0;
  uint32_t state = 0, count = 0;
  SmPhraseWord* w = nullptr;
  ASSERT_EQ(0, api.SmGetRc(m, &rc));
  ASSERT_EQ(0, api.SmGetPhraseState(m, &state));
  ASSERT_EQ(0, api.SmGetFirmWords(m, &count, &w));
  EXPECT_EQ(4, rc);
  EXPECT_EQ(uint32_t{SM_PHRASE_REJECTED}, state);
  ASSERT_EQ(3u, count);
  EXPECT_EQ("red", s(w[0].spelling));
  EXPECT_EQ(3, w[0].spellingLength);
  EXPECT_EQ("COLOR", s(w[0].vocab));
  EXPECT_EQ(5, w[0].vocabLength);
  EXPECT_EQ(nullptr, w[1].spelling);
  EXPECT_EQ(uint32_t{SM_WORD_ATTR_NUMBER}, w[1].attribute);
  EXPECT_EQ(90, w[2].spellingLength);
  EXPECT_EQ(0, w[2].vocabLength);
  EXPECT_EQ(13, w[2].tag);

  const char* const* pronunciations = nullptr;
  ASSERT_EQ(0, api.SmGetPronunciations(m, &count, &pronunciations));
  ASSERT_EQ(3u, count);
  EXPECT_EQ("reddo", s(pronunciations[0]));
  // A null pronunciation reads back as an empty string.
  EXPECT_EQ("", s(pronunciations[1]));

  SmAnnotation* a = nullptr;
  ASSERT_EQ(0, api.SmGetAnnotations(m, &count, &a));
  ASSERT_EQ(2u, count);
  EXPECT_EQ(42, a[0].value.number);
  EXPECT_EQ("rouge", s(a[1].value.text));

  // Each alternative comes in its own reply, in order, and the empty entry stands for the reply
  // flagged no more. Five rounds are allowed, so an extra reply would show up.
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"read"}, {"bed", "ted"}, {}}),
            servedAlternatives(session, 5));
}

TEST_F(EngineTest, EndlessAlternativesNeverSayNoMore) {
  SmSession session = connect();
  StandinMessageSpec description{};
  description.type = SM_MSG_ANNOTATED_PHRASE;
  // With endlessAlternatives set and no alternatives given, every one of the 50 queries still gets
  // a reply without the no-more flag.
  description.endlessAlternatives = 1;
  ASSERT_EQ(0, client->postMessage(session, description));
  ASSERT_EQ(1u, receive(session).size());
  for (int round = 0; round < 50; ++round) {
    SmMessage reply = nullptr;
    ASSERT_EQ(0, api.SmSesQueryPhraseAlternatives(session, 0, &reply));
    uint32_t flags = 0;
    ASSERT_EQ(0, api.SmGetFlags(reply, &flags));
    ASSERT_EQ(0u, flags & SM_FLAG_NO_MORE) << round;
  }
}

TEST_F(EngineTest, RawMessagesOfEveryNotificationTypeCarryTheirItems) {
  SmSession session = connect();
  const uint32_t types[] = {SM_MSG_DICTATED_PHRASE, SM_MSG_PHRASE, SM_MSG_AUDIO_LEVEL,
                            SM_MSG_MIC_STATE,       SM_MSG_FOCUS_STATE, SM_MSG_REQUEST_MIC_ON,
                            SM_MSG_REQUEST_MIC_OFF, SM_MSG_ANNOTATED_PHRASE};
  // Every type gets the same filled spec. Audio level is read back from message 2, mic state from
  // 3, and focus state and application from 4, following the order of types.
  for (uint32_t type : types) {
    StandinMessageSpec description{};
    description.type = type;
    description.audioLevel = -7;
    description.micState = SM_MIC_OFF;
    description.focusState = 3;
    description.application = "Other";
    ASSERT_EQ(0, client->postMessage(session, description));
  }
  std::vector<SmMessage> messages = receive(session);
  // Messages arrive in the order they were posted.
  ASSERT_EQ(std::size(types), messages.size());
  for (size_t i = 0; i < messages.size(); ++i) EXPECT_EQ(types[i], typeOf(messages[i]));
  int16_t level = 0;
  int32_t mic = 0, focus = 0;
  const char* application = nullptr;
  ASSERT_EQ(0, api.SmGetAudioLevel(messages[2], &level));
  ASSERT_EQ(0, api.SmGetMicState(messages[3], &mic));
  ASSERT_EQ(0, api.SmGetFocusState(messages[4], &focus));
  ASSERT_EQ(0, api.SmGetApplication(messages[4], &application));
  EXPECT_EQ(-7, level);
  EXPECT_EQ(SM_MIC_OFF, mic);
  EXPECT_EQ(3, focus);
  EXPECT_EQ("Other", s(application));
}

TEST_F(EngineTest, MessagesStayValidForTheNextTwoHundredFiftySixOnly) {
  SmSession session = connect();
  SmMessage first = nullptr;
  ASSERT_EQ(0, api.SmSesQueryLanguages(session, &first));
  SmMessage reply = nullptr;
  // 256 further replies follow, and the first message is still readable after all of them.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(0, api.SmSesSet(session, 12, 1, &reply));
  uint32_t type = 0;
  EXPECT_EQ(0, api.SmGetMsgType(first, &type));
  // The 257th reply pushes the first message out, so it now reads NO_MESSAGE while the newest
  // reply stays valid.
  ASSERT_EQ(0, api.SmSesSet(session, 12, 1, &reply));
  EXPECT_EQ(SM_RC_NO_MESSAGE, api.SmGetMsgType(first, &type));
  EXPECT_EQ(0, api.SmGetMsgType(reply, &type));
}

TEST_F(EngineTest, PostingNeedsAKnownSession) {
  StandinMessageSpec description{};
  description.type = SM_MSG_PHRASE;
  // 424242 was never opened, so posting to it is refused.
  EXPECT_EQ(SM_RC_BAD_SESSION, client->postMessage(424242, description));
}

}  // namespace
}  // namespace standin::test
