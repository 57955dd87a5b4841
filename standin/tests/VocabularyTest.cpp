// Vocabularies and the pool: words missing from the pool (81), adding and removing words, the
// personal pool that survives the engine's restart, users, alternates, corrections, the calls
// without a session handle, the toolkit clients and faults on demand.
#include <algorithm>
#include <cstring>

#include "EngineFixture.h"

namespace standin::test {
namespace {

// Each entry's length field must equal the byte length of its spelling as the engine holds it,
// before utf8 converts the spelling for comparison; the result keeps the reply's order.
std::vector<std::string> vocWords(const Smapi& api, SmMessage reply) {
  uint32_t count = 0;
  EngineWord* words = nullptr;
  std::vector<std::string> out;
  EXPECT_EQ(0, api.SmGetVocWords(reply, &count, &words));
  for (uint32_t i = 0; i < count; ++i) {
    out.push_back(utf8(words[i].spelling));
    EXPECT_EQ(std::strlen(words[i].spelling), words[i].length);
  }
  return out;
}

TEST_F(EngineTest, WordsMissingFromThePoolAreRefusedAndListed) {
  SmSession session = connectJapanese();
  std::string known = ansi("赤"), unknown1 = ansi("ふにゃら"), unknown2 = ansi("もげ");
  EngineWord a{0, 2, known.c_str()}, b{0, 3, unknown1.c_str()}, c{0, 3, unknown2.c_str()};
  EngineWord* words[] = {&a, &b, &c};
  SmMessage reply = nullptr;
  // The define call answers the not-in-pool code even when only some words are unknown, and the
  // reply lists only the refused words, in the order they were passed.
  ASSERT_EQ(SM_RC_WORDS_NOT_IN_POOL, api.SmSesDefineVocab(session, "W", 3, words, &reply));
  EXPECT_EQ((std::vector<std::string>{"ふにゃら", "もげ"}), vocWords(api, reply));
  // The known word is defined and recognised; the refused ones are not.
  ASSERT_EQ(0, api.SmSesEnableVocab(session, "W", &reply));
  EXPECT_EQ(std::vector<std::string>{"赤"}, spellings(recognise(session, "赤")));
  // An utterance made only of a refused word is not matched to anything and comes back in the
  // rejected phrase state.
  SmMessage m = recognise(session, "もげ");
  uint32_t state = 0;
  ASSERT_EQ(0, api.SmGetPhraseState(m, &state));
  EXPECT_EQ(uint32_t{SM_PHRASE_REJECTED}, state);

  // Adding to an existing vocabulary reports refused words the same way; &words[2] passes just the
  // last pointer, so only もげ is offered.
  ASSERT_EQ(SM_RC_WORDS_NOT_IN_POOL, api.SmSesAddToVocab(session, "W", 1, &words[2], &reply));
  EXPECT_EQ(std::vector<std::string>{"もげ"}, vocWords(api, reply));
}

TEST_F(EngineTest, GrammarWithWordsMissingFromThePoolAnswersEightyOne) {
  SmSession session = connectJapanese();
  SmMessage reply = nullptr;
  // A grammar file with an unknown word is refused with the same code and the same word list in
  // the reply, yet its known words stay usable once it is enabled.
  ASSERT_EQ(SM_RC_WORDS_NOT_IN_POOL,
            api.SmSesDefineGrammar(session, "G", dataFile("unknown.fsg").c_str(), 0, &reply));
  EXPECT_EQ(std::vector<std::string>{"ふにゃら"}, vocWords(api, reply));
  ASSERT_EQ(0, api.SmSesEnableVocab(session, "G", &reply));
  EXPECT_EQ(std::vector<std::string>{"赤"}, spellings(recognise(session, "赤")));
  EXPECT_TRUE(spellings(recognise(session, "ふにゃら")).empty());
}

TEST_F(EngineTest, VocabulariesAreListedAddedToRemovedFromAndUndefined) {
  SmSession session = connectJapanese();
  ASSERT_EQ(0, defineWords(session, "W", {"赤", "青"}));
  // Defining a name that already exists fails instead of replacing the first definition.
  EXPECT_EQ(SM_RC_VOCAB_EXISTS, defineWords(session, "W", {"赤"}));
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmSesQueryVocabs(session, &reply));
  // The built-in "text" vocabulary is listed ahead of W.
  EXPECT_EQ((std::vector<std::string>{"text", "W"}), namesOf(api.SmGetVocabList, reply));

  ASSERT_EQ(0, api.SmSesEnableVocab(session, "W", &reply));
  std::string green = ansi("緑"), red = ansi("赤");
  EngineWord g{0, 2, green.c_str()}, r{0, 2, red.c_str()};
  EngineWord* add[] = {&g};
  EngineWord* remove[] = {&r};
  // Words are added to and removed from a vocabulary that is already enabled, and the next
  // recognitions follow the change without enabling it again.
  ASSERT_EQ(0, api.SmSesAddToVocab(session, "W", 1, add, &reply));
  ASSERT_EQ(0, api.SmSesRemoveFromVocab(session, "W", 1, remove, &reply));
  EXPECT_EQ(std::vector<std::string>{"緑"}, spellings(recognise(session, "緑")));
  EXPECT_TRUE(spellings(recognise(session, "赤")).empty());

  ASSERT_EQ(0, api.SmSesUndefineVocab(session, "W", &reply));
  // Once undefined, every call naming W fails with the no-such-vocabulary code, a second undefine
  // included.
  EXPECT_EQ(SM_RC_NO_SUCH_VOCAB, api.SmSesUndefineVocab(session, "W", &reply));
  EXPECT_EQ(SM_RC_NO_SUCH_VOCAB, api.SmSesEnableVocab(session, "W", &reply));
  EXPECT_EQ(SM_RC_NO_SUCH_VOCAB, api.SmSesAddToVocab(session, "W", 1, add, &reply));
}

// A word added with its pronunciation is in the user's personal pool, also for the next
// session (the engine restarted).
TEST_F(EngineTest, PersonalPoolSurvivesARestart) {
  // The personal pool file is deleted at the start and at the end, so the test starts with an
  // empty personal pool and leaves none behind for other tests.
  std::string pool = "C:\\ViaVoice\\Users\\vvuser\\cstpool.pol";
  DeleteFileA(pool.c_str());
  SmSession session = connectJapanese();
  // Before the pronunciation is added, 漢字 is not in the pool and is refused.
  EXPECT_EQ(SM_RC_WORDS_NOT_IN_POOL, defineWords(session, "BEFORE", {"漢字"}));
  // The reading sits between the tildes; it is the only part the second session checks for.
  std::string word = ansi("漢字"), pronunciation = ansi("~かんじ~k a _n j i");
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmSesAddPronunciation(session, word.c_str(), pronunciation.c_str(), 0, 1, 11,
                                         &reply));
  EXPECT_EQ(0, defineWords(session, "AFTER", {"漢字"}));
  // The first session is closed here rather than by the fixture, so opened is emptied before
  // connecting again.
  api.SmSesDisconnect(session, 0, nullptr);
  api.SmSesClose(session);
  opened.clear();

  // A new session under another application name must still know 漢字, which can only come from the
  // personal pool kept on disk.
  SmSession again = connectJapanese("Again");
  EXPECT_EQ(0, defineWords(again, "W", {"漢字"}));
  ASSERT_EQ(0, api.SmSesEnableVocab(again, "text", &reply));
  SmMessage m = recognise(again, "漢字");
  uint32_t count = 0;
  const char* const* readings = nullptr;
  ASSERT_EQ(0, api.SmGetPronunciations(m, &count, &readings));
  ASSERT_EQ(1u, count);
  EXPECT_EQ("かんじ", utf8(readings[0]));
  DeleteFileA(pool.c_str());
}

// Names and ids come back as two parallel lists matched by index; they are joined as id=name so
// that each pair can be looked up as one string.
TEST_F(EngineTest, UsersAreTheFoldersUnderUsersWithTheirNames) {
  SmSession session = connect();
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmSesQueryUsers(session, &reply));
  std::vector<std::string> names = namesOf(api.SmGetUsers, reply);
  std::vector<std::string> ids = namesOf(api.SmGetUserIds, reply);
  ASSERT_EQ(names.size(), ids.size());
  std::vector<std::string> pairs;
  for (size_t i = 0; i < names.size(); ++i) pairs.push_back(ids[i] + "=" + names[i]);
  EXPECT_NE(pairs.end(), std::find(pairs.begin(), pairs.end(), "vvuser=ViaVoice User"));
  EXPECT_NE(pairs.end(), std::find(pairs.begin(), pairs.end(), "guest=Guest"));
}

TEST_F(EngineTest, AlternatesAreWordsWithTheSameReading) {
  SmSession session = connectJapanese();
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmSesEnableVocab(session, "text", &reply));
  // 橋 must come back as exactly one word, so its single tag identifies it for the alternates
  // query.
  std::vector<int32_t> tags = tagsOf(recognise(session, "橋"));
  ASSERT_EQ(1u, tags.size());
  ASSERT_EQ(0, api.SmSesQueryAlternates(session, 1, tags.data(), &reply));
  uint32_t count = 0;
  SmPhraseWord* alternates = nullptr;
  ASSERT_EQ(0, api.SmGetAlternates(reply, &count, &alternates));
  std::vector<std::string> found;
  for (uint32_t i = 0; i < count; ++i) found.push_back(utf8(alternates[i].spelling));
  // Both lists are sorted because only the set of alternates is checked, not their order.
  std::sort(found.begin(), found.end());
  std::vector<std::string> expected{"端", "箸"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, found);
}

TEST_F(EngineTest, CorrectionsAreHonouredByLaterRecognitions) {
  SmSession session = connectJapanese();
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmSesEnableVocab(session, "text", &reply));
  std::vector<int32_t> tags = tagsOf(recognise(session, "橋"));
  ASSERT_FALSE(tags.empty());
  std::string meant = ansi("箸"), reading = ansi("はし");
  const char* spellingsOut[] = {meant.c_str()};
  const char* readingsOut[] = {reading.c_str()};
  // The correction takes tags, spellings and readings without a session handle; after it, 橋 is
  // recognised as 箸, alone and inside a longer utterance.
  ASSERT_EQ(0, api.SmWordCorrection(1, tags.data(), 1, spellingsOut, readingsOut, 0, &reply));
  EXPECT_EQ(std::vector<std::string>{"箸"}, spellings(recognise(session, "橋")));
  EXPECT_EQ((std::vector<std::string>{"箸", "は"}), spellings(recognise(session, "橋は")));
  // A tag the engine never handed out gives the no-data code.
  int32_t unknownTag = 999999;
  EXPECT_EQ(SM_RC_NO_DATA,
            api.SmWordCorrection(1, &unknownTag, 1, spellingsOut, readingsOut, 0, &reply));
}

// Here every call uses the variants without a session handle, after SmOpen and SmConnect; the
// utterance is spoken to the session the client finds by the application name Movie.
TEST_F(EngineTest, CallsWithoutSessionHandleDefineAndRecognise) {
  useLanguage("ja_jp", 932);
  SmAttribute open[] = {{"applicationName", reinterpret_cast<intptr_t>("Movie")},
                        {"windowHandle", reinterpret_cast<intptr_t>(window->handle())}};
  ASSERT_EQ(0, api.SmOpen(2, open));
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmConnect(0, nullptr, &reply));
  ASSERT_EQ(0, api.SmDefineGrammar("COLOR", dataFile("colours.fsg").c_str(), 0, &reply));
  ASSERT_EQ(0, api.SmEnableVocab("COLOR", &reply));
  ASSERT_EQ(0, api.SmQueryVocabs(&reply));
  EXPECT_EQ((std::vector<std::string>{"text", "COLOR"}), namesOf(api.SmGetVocabList, reply));
  ASSERT_EQ(0, client->speak(client->findSession("Movie"), ansi("緑")));
  // The recognised words do not come back in reply: they arrive as one notification posted to the
  // window, whose id is then read with SmReceiveMsg.
  ASSERT_EQ(0, api.SmRecognizeNextWord(&reply));
  std::vector<SmNotifyId> ids = window->take();
  ASSERT_EQ(1u, ids.size());
  SmMessage m = nullptr;
  ASSERT_EQ(0, api.SmReceiveMsg(ids[0], &m));
  EXPECT_EQ(std::vector<std::string>{"緑"}, spellings(m));
  ASSERT_EQ(0, api.SmUndefineVocab("COLOR", &reply));
  ASSERT_EQ(0, api.SmDisconnect(0, nullptr));
  ASSERT_EQ(0, api.SmClose());
}

// Faults on demand: a lost connection answers -4 everywhere; a forced result replaces any call.
TEST_F(EngineTest, DroppedConnectionAndForcedResultsReachVocabularyCalls) {
  SmSession session = connectJapanese();
  client->forceResult("SmSesDefineGrammar", SM_RC_CANNOT_LOAD, 1);
  EXPECT_EQ(SM_RC_CANNOT_LOAD, defineGrammar(session, "COLOR", dataFile("colours.fsg")));
  EXPECT_EQ(0, defineGrammar(session, "COLOR", dataFile("colours.fsg")));
  client->dropConnection(session);
  SmMessage reply = nullptr;
  EXPECT_EQ(SM_RC_CONNECTION_LOST, api.SmSesEnableVocab(session, "COLOR", &reply));
  EXPECT_EQ(SM_RC_CONNECTION_LOST, defineWords(session, "W", {"赤"}));
  EXPECT_EQ(SM_RC_CONNECTION_LOST, client->speak(session, ansi("赤")));
}

TEST_F(EngineTest, ToolkitOffersTheEngineConsoleOnly) {
  EXPECT_EQ(1, api.VVRtkClients_IsClientAvailable(1));
  EXPECT_EQ(0, api.VVRtkClients_IsClientAvailable(7));
  EXPECT_EQ(0, api.VVRtkClients_IsClientRunning(1));
  VVRtkLaunchRequest request{7, nullptr};
  // Launching client 7, which is not available, and launching with no request both give the
  // invalid-argument code.
  EXPECT_EQ(SM_RC_INVALID_ARGUMENT, api.VVRtkClients_Launch(&request, nullptr, nullptr));
  EXPECT_EQ(SM_RC_INVALID_ARGUMENT, api.VVRtkClients_Launch(nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace standin::test
