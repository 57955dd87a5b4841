// Engine notifications posted to the control's hidden window as raw engine messages: phrases of
// the three kinds with their rejection rules, annotations, alternatives, dictation macros, the
// microphone, focus and audio-level messages, and messages the handler must drop.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "EngineSession.h"

namespace vox::test {
namespace {

using Words = std::vector<std::wstring>;
using Tags = std::vector<int32_t>;

// Builds raw engine messages from UTF-8 texts; keeps the converted texts alive.
class MessageBuilder {
public:
  // One word of a message. The lengths default to -1; cases below set 0 or 81 to make a field
  // empty or longer than eighty bytes.
  struct Word {
    const char* spelling;
    const char* vocab;
    int32_t tag;
    const char* pronunciation = nullptr;
    uint32_t attribute = 0;
    int32_t spellingLength = -1;
    int32_t vocabLength = -1;
  };

  // Each text goes through text(), so the spec's pointers stay valid for as long as the builder
  // lives.
  StandinWordSpec word(const Word& w) {
    return StandinWordSpec{text(w.spelling), w.spellingLength, text(w.vocab), w.vocabLength,
                           w.tag, w.attribute, text(w.pronunciation)};
  }

  // Each list is its own deque element; deque leaves earlier elements in place when new ones are
  // added, so every returned data() pointer stays valid.
  const StandinWordSpec* words(std::initializer_list<Word> list) {
    auto& out = wordLists_.emplace_back();
    for (const Word& w : list) out.push_back(word(w));
    return out.data();
  }

  // nullptr passes through so an absent pronunciation stays absent; other texts are converted to
  // ANSI and kept in a deque, whose strings are not moved by later additions, so c_str stays
  // valid.
  const char* text(const char* utf8) {
    if (utf8 == nullptr) return nullptr;
    return texts_.emplace_back(standin::toAnsi(utf8)).c_str();
  }

private:
  std::deque<std::string> texts_;
  std::deque<std::vector<StandinWordSpec>> wordLists_;
};

// Every notification test starts from an initialized control whose session is known and whose call
// log is empty.
class NotificationTest : public ControlTest {
protected:
  void SetUp() override {
    ControlTest::SetUp();
    initialize();
  }

  // Posting only queues the message; pumping makes the hidden window handle it before the test
  // looks at the results.
  void post(const StandinMessageSpec& message) {
    ASSERT_EQ(0, client->postMessage(session, message));
    standin::pumpMessages();
  }

  // Only the type, word count and words are set; every other field stays zero from the
  // value-initialization.
  StandinMessageSpec phrase(uint32_t type, std::initializer_list<MessageBuilder::Word> words) {
    StandinMessageSpec message{};
    message.type = type;
    message.wordCount = static_cast<uint32_t>(words.size());
    message.words = build.words(words);
    return message;
  }

  // Only phrase events, in order, so microphone, focus or audio events do not disturb the
  // comparisons.
  std::vector<std::wstring> phrasesSeen() const {
    std::vector<std::wstring> out;
    for (const auto& e : recorder.events) {
      if (e.name == "OnPhraseRecognized") out.push_back(e.text);
    }
    return out;
  }

  std::wstring w(const char* utf8) { return standin::widen(utf8); }

  // The control's stored result of the last handled phrase.
  const PhraseResult& store() const { return control->phrase(); }

  MessageBuilder build;
};

// ---- plain phrases (106) ------------------------------------------------------------------------

TEST_F(NotificationTest, PlainPhraseFillsTheStoreAndFires) {
  VOX_REQUIRE_JAPANESE();
  // The fired text joins the spellings with no separator, while the store keeps each word with its
  // own tag; both words carry the COLOR vocabulary.
  post(phrase(SM_MSG_PHRASE, {{"赤", "COLOR", 10}, {"い", "COLOR", 11}}));
  EXPECT_EQ(std::vector<std::wstring>{w("赤い")}, phrasesSeen());
  EXPECT_EQ((Words{w("赤"), w("い")}), store().words);
  EXPECT_EQ((Tags{10, 11}), store().tags);
  EXPECT_EQ(L"COLOR", store().vocabName);
}

TEST_F(NotificationTest, PlainPhraseWordWithoutSpellingKeepsItsTag) {
  // A word with spelling length 0 still gets its own slot, an empty word with tag 2, so words and
  // tags stay aligned, and the fired text is go followed by on.
  post(phrase(SM_MSG_PHRASE, {{"go", "CMD", 1}, {"", "CMD", 2, nullptr, 0, 0}, {"on", "CMD", 3}}));
  EXPECT_EQ((Words{L"go", L"", L"on"}), store().words);
  EXPECT_EQ((Tags{1, 2, 3}), store().tags);
  EXPECT_EQ(std::vector<std::wstring>{L"goon"}, phrasesSeen());
}

struct UnusableCase {
  const char* label;
  MessageBuilder::Word first;
};

class UnusablePlainPhraseTest : public NotificationTest,
                                public ::testing::WithParamInterface<UnusableCase> {};

// An old phrase is stored first, so the test shows that an unusable first word empties the store
// instead of keeping it, and that an empty phrase is still fired.
TEST_P(UnusablePlainPhraseTest, FiresAnEmptyPhraseWithAnEmptyStore) {
  post(phrase(SM_MSG_PHRASE, {{"old", "OLD", 1}}));
  recorder.events.clear();
  post(phrase(SM_MSG_PHRASE, {GetParam().first, {"next", "V", 2}}));
  EXPECT_EQ(std::vector<std::wstring>{L""}, phrasesSeen());
  EXPECT_TRUE(store().words.empty());
  EXPECT_TRUE(store().tags.empty());
  EXPECT_EQ(L"", store().vocabName);
}

// A length of 81 in either field makes the phrase unusable, as does a word whose spelling and
// vocabulary lengths are both 0.
INSTANTIATE_TEST_SUITE_P(
    Phrase, UnusablePlainPhraseTest,
    ::testing::Values(
        UnusableCase{"NoSpellingNoVocabulary", {"", "", 5, nullptr, 0, 0, 0}},
        UnusableCase{"SpellingOverEighty", {"x", "V", 5, nullptr, 0, 81, -1}},
        UnusableCase{"VocabularyOverEighty", {"x", "V", 5, nullptr, 0, -1, 81}}),
    cases::ByLabel());

// A phrase message with no words still fires once, with empty text.
TEST_F(NotificationTest, PlainPhraseWithoutWordsFiresEmpty) {
  StandinMessageSpec message{};
  message.type = SM_MSG_PHRASE;
  post(message);
  EXPECT_EQ(std::vector<std::wstring>{L""}, phrasesSeen());
  EXPECT_TRUE(store().words.empty());
}

// 30 words of 50 bytes would make 1500 characters, but the phrase text stops at 1023, while all 30
// words are still stored.
TEST_F(NotificationTest, PhraseTextNeverRunsPastItsBuffer) {
  const std::string longWord(50, 'a');
  std::vector<StandinWordSpec> words;
  for (int i = 0; i < 30; ++i) {
    words.push_back(StandinWordSpec{longWord.c_str(), -1, "V", -1, i, 0, nullptr});
  }
  StandinMessageSpec message{};
  message.type = SM_MSG_PHRASE;
  message.wordCount = static_cast<uint32_t>(words.size());
  message.words = words.data();
  post(message);
  EXPECT_EQ(1023u, store().phraseText.size());
  EXPECT_EQ(30u, store().words.size());
  ASSERT_EQ(1u, phrasesSeen().size());
  EXPECT_EQ(1023u, phrasesSeen()[0].size());
}

// A nonzero rc in the message does not stop the phrase from being handled.
TEST_F(NotificationTest, MessageResultCodeDoesNotMatter) {
  StandinMessageSpec message = phrase(SM_MSG_PHRASE, {{"go", "CMD", 1}});
  message.rc = 5;
  post(message);
  EXPECT_EQ(std::vector<std::wstring>{L"go"}, phrasesSeen());
}

// ---- annotated phrases (175) --------------------------------------------------------------------

TEST_F(NotificationTest, AnnotatedPhraseSortsAnnotationsByType) {
  VOX_REQUIRE_JAPANESE();
  // The annotations arrive mixed: numbers keep their order of arrival, 42 then -3, the text goes
  // to the strings, and the marker lands in neither list.
  StandinMessageSpec message = phrase(SM_MSG_ANNOTATED_PHRASE, {{"赤", "COLOR", 7}});
  const StandinAnnotationSpec annotations[] = {
      {SM_ANNOTATION_MARKER, 99, nullptr},
      {SM_ANNOTATION_NUMBER, 42, nullptr},
      {SM_ANNOTATION_TEXT, 0, build.text("あか")},
      {SM_ANNOTATION_NUMBER, -3, nullptr},
  };
  message.annotationCount = 4;
  message.annotations = annotations;
  post(message);
  EXPECT_EQ((std::vector<int32_t>{42, -3}), store().annotationValues);
  EXPECT_EQ(Words{w("あか")}, store().annotationStrings);
  EXPECT_EQ(std::vector<std::wstring>{w("赤")}, phrasesSeen());
}

TEST_F(NotificationTest, AlternativesFormOneFlatListAndSurvivePlainPhrases) {
  StandinMessageSpec message = phrase(SM_MSG_ANNOTATED_PHRASE, {{"red", "COLOR", 7}});
  // The empty second word of the first alternative adds nothing, so two alternatives of two words
  // give three entries, not four.
  const StandinPhraseSpec alternatives[] = {
      {2, build.words({{"bed", "COLOR", 8}, {"", "COLOR", 9, nullptr, 0, 0}})},
      {2, build.words({{"led", "COLOR", 10}, {"zed", "COLOR", 11}})},
  };
  message.alternativeCount = 2;
  message.alternatives = alternatives;
  post(message);
  EXPECT_EQ((Words{L"bed", L"led", L"zed"}), store().alternatives);
  // SmSesQueryPhraseAlternatives is expected three times for two alternatives, one more call than
  // there are alternatives.
  EXPECT_EQ(3u, client->calls("SmSesQueryPhraseAlternatives").size());

  // A plain phrase clears the annotation values but leaves the alternatives from the annotated
  // phrase.
  post(phrase(SM_MSG_PHRASE, {{"stop", "CMD", 1}}));
  EXPECT_TRUE(store().annotationValues.empty());
  EXPECT_EQ((Words{L"bed", L"led", L"zed"}), store().alternatives);
}

TEST_F(NotificationTest, AlternativesAreKeptWhenGatheringIsOff) {
  StandinMessageSpec first = phrase(SM_MSG_ANNOTATED_PHRASE, {{"red", "COLOR", 7}});
  const StandinPhraseSpec alternatives[] = {{1, build.words({{"bed", "COLOR", 8}})}};
  first.alternativeCount = 1;
  first.alternatives = alternatives;
  post(first);
  // With gathering off, the next annotated phrase makes no query and the earlier alternatives
  // remain.
  control->setUseAlternatives(0);
  client->clearCalls();
  post(phrase(SM_MSG_ANNOTATED_PHRASE, {{"blue", "COLOR", 9}}));
  EXPECT_EQ(Words{L"bed"}, store().alternatives);
  EXPECT_TRUE(client->calls("SmSesQueryPhraseAlternatives").empty());
}

// The engine keeps reporting alternatives here; the handler must stop somewhere between 1 and 100
// and still fire the phrase.
TEST_F(NotificationTest, EndlessAlternativesAreBounded) {
  StandinMessageSpec message = phrase(SM_MSG_ANNOTATED_PHRASE, {{"red", "COLOR", 7}});
  const StandinPhraseSpec alternatives[] = {{1, build.words({{"bed", "COLOR", 8}})}};
  message.alternativeCount = 1;
  message.alternatives = alternatives;
  message.endlessAlternatives = 1;
  post(message);
  EXPECT_EQ(std::vector<std::wstring>{L"red"}, phrasesSeen());
  EXPECT_LE(store().alternatives.size(), 100u);
  EXPECT_GE(store().alternatives.size(), 1u);
}

// A rejected annotated phrase fires nothing, marks the store rejected but keeps the old words, and
// calls SmSesRecognizeNextWord once so recognition continues.
TEST_F(NotificationTest, RejectedAnnotatedPhraseIsDroppedAndRecognitionReArmed) {
  post(phrase(SM_MSG_PHRASE, {{"old", "OLD", 1}}));
  recorder.events.clear();
  client->clearCalls();
  StandinMessageSpec message = phrase(SM_MSG_ANNOTATED_PHRASE, {{"red", "COLOR", 7}});
  message.phraseState = SM_PHRASE_REJECTED;
  post(message);
  EXPECT_TRUE(phrasesSeen().empty());
  EXPECT_EQ(1u, client->calls("SmSesRecognizeNextWord").size());
  EXPECT_TRUE(store().isRejected());
  EXPECT_EQ(Words{L"old"}, store().words);
}

// With rejection off the same phrase is fired and still marked rejected, and no
// SmSesRecognizeNextWord call is made.
TEST_F(NotificationTest, RejectedAnnotatedPhraseIsDeliveredWhenRejectionIsOff) {
  control->setRejection(false);
  StandinMessageSpec message = phrase(SM_MSG_ANNOTATED_PHRASE, {{"red", "COLOR", 7}});
  message.phraseState = SM_PHRASE_REJECTED;
  client->clearCalls();
  post(message);
  EXPECT_EQ(std::vector<std::wstring>{L"red"}, phrasesSeen());
  EXPECT_TRUE(store().isRejected());
  EXPECT_TRUE(client->calls("SmSesRecognizeNextWord").empty());
}

// An unusable word means neither annotations nor alternatives are queried; only an empty phrase is
// fired.
TEST_F(NotificationTest, UnusableAnnotatedPhraseReadsNoAnnotations) {
  StandinMessageSpec message = phrase(SM_MSG_ANNOTATED_PHRASE, {{"", "", 7, nullptr, 0, 0, 0}});
  const StandinAnnotationSpec annotations[] = {{SM_ANNOTATION_NUMBER, 42, nullptr}};
  message.annotationCount = 1;
  message.annotations = annotations;
  client->clearCalls();
  post(message);
  EXPECT_EQ(std::vector<std::wstring>{L""}, phrasesSeen());
  EXPECT_TRUE(store().annotationValues.empty());
  EXPECT_TRUE(client->calls("SmGetAnnotations").empty());
  EXPECT_TRUE(client->calls("SmSesQueryPhraseAlternatives").empty());
}

// ---- dictated phrases (105) ---------------------------------------------------------------------

TEST_F(NotificationTest, RejectedDictatedPhraseIsDroppedWithoutReArming) {
  // Unlike the annotated case, a rejected dictated phrase makes no SmSesRecognizeNextWord call.
  VOX_REQUIRE_JAPANESE();
  post(phrase(SM_MSG_PHRASE, {{"old", "OLD", 1}}));
  recorder.events.clear();
  client->clearCalls();
  StandinMessageSpec message = phrase(SM_MSG_DICTATED_PHRASE, {{"今日", "text", 3, "きょう"}});
  message.phraseState = SM_PHRASE_REJECTED;
  post(message);
  EXPECT_TRUE(phrasesSeen().empty());
  EXPECT_TRUE(client->calls("SmSesRecognizeNextWord").empty());
  EXPECT_TRUE(store().isRejected());
  EXPECT_EQ(Words{L"old"}, store().words);
}

// A dictated phrase with no words fires nothing and keeps the old store, whereas a plain phrase
// with no words fires empty text.
TEST_F(NotificationTest, DictatedPhraseWithoutWordsKeepsThePreviousPhrase) {
  post(phrase(SM_MSG_PHRASE, {{"old", "OLD", 1}}));
  recorder.events.clear();
  StandinMessageSpec message{};
  message.type = SM_MSG_DICTATED_PHRASE;
  post(message);
  EXPECT_TRUE(phrasesSeen().empty());
  EXPECT_EQ(Words{L"old"}, store().words);
}

// A dictated phrase that follows an annotated one drops the annotation values but keeps its
// alternatives, and the vocabulary becomes text.
TEST_F(NotificationTest, DictatedPhraseKeepsAlternativesButDropsAnnotations) {
  VOX_REQUIRE_JAPANESE();
  StandinMessageSpec annotated = phrase(SM_MSG_ANNOTATED_PHRASE, {{"red", "COLOR", 7}});
  const StandinAnnotationSpec annotations[] = {{SM_ANNOTATION_NUMBER, 42, nullptr}};
  const StandinPhraseSpec alternatives[] = {{1, build.words({{"bed", "COLOR", 8}})}};
  annotated.annotationCount = 1;
  annotated.annotations = annotations;
  annotated.alternativeCount = 1;
  annotated.alternatives = alternatives;
  post(annotated);
  post(phrase(SM_MSG_DICTATED_PHRASE, {{"今日", "text", 3, "きょう"}}));
  EXPECT_TRUE(store().annotationValues.empty());
  EXPECT_EQ(Words{L"bed"}, store().alternatives);
  EXPECT_EQ(L"text", store().vocabName);
}

// Number words: 二 十 三 spoken between ordinary words.
std::initializer_list<MessageBuilder::Word> numberPhrase() {
  // Static, so that the array behind the initializer_list outlives the call; a local list returned
  // by value would leave it dangling.
  static const std::initializer_list<MessageBuilder::Word> words = {
      {"りんご", "text", 1, "りんご"},
      {"二", "text", 2, "に", SM_WORD_ATTR_NUMBER},
      {"十", "text", 3, "じゅう", SM_WORD_ATTR_NUMBER},
      {"三", "text", 4, "さん", SM_WORD_ATTR_NUMBER},
      {"個", "text", 5, "こ"},
  };
  return words;
}

// The three number-attributed words become the single word 23 at the place where they were spoken,
// carrying the tag of the first, 2; tags 3 and 4 are not kept.
TEST_F(NotificationTest, DictatedNumberIsFlushedWhereItWasSpoken) {
  VOX_REQUIRE_JAPANESE();
  post(phrase(SM_MSG_DICTATED_PHRASE, numberPhrase()));
  EXPECT_EQ((Words{w("りんご"), L"23", w("個")}), store().words);
  EXPECT_EQ((Tags{1, 2, 5}), store().tags);
  EXPECT_EQ(std::vector<std::wstring>{w("りんご23個")}, phrasesSeen());
}

// A number at the very end is flushed as well, with its own tag 6.
TEST_F(NotificationTest, DictatedPhraseEndingInANumberGetsItsTag) {
  VOX_REQUIRE_JAPANESE();
  post(phrase(SM_MSG_DICTATED_PHRASE, {{"りんご", "text", 1, "りんご"},
                                       {"五", "text", 6, "ご", SM_WORD_ATTR_NUMBER}}));
  EXPECT_EQ((Words{w("りんご"), L"5"}), store().words);
  EXPECT_EQ((Tags{1, 6}), store().tags);
}

// In dictation mode 1 the words are spelled by their readings, and the number word keeps its
// reading instead of becoming a digit; the comma and period words keep their spellings.
TEST_F(NotificationTest, DictationModeSpellsWithReadingsButKeepsPunctuation) {
  VOX_REQUIRE_JAPANESE();
  control->setDictMode(1);
  post(phrase(SM_MSG_DICTATED_PHRASE, {{"今日", "text", 1, "きょう"},
                                       {"、", "text", 2, "てん"},
                                       {"二", "text", 3, "に", SM_WORD_ATTR_NUMBER},
                                       {"個", "text", 4, "こ"},
                                       {"。", "text", 5, "まる"}}));
  EXPECT_EQ((Words{w("きょう"), w("、"), w("に"), w("こ"), w("。")}), store().words);
  EXPECT_EQ((Tags{1, 2, 3, 3, 4, 5}), store().tags);
  EXPECT_EQ(std::vector<std::wstring>{w("きょう、にこ。")}, phrasesSeen());
}

// When reading the pronunciations fails with SM_RC_NO_DATA, dictation mode falls back to the
// spellings.
TEST_F(NotificationTest, FailedPronunciationsMakeDictationModeUseSpellings) {
  VOX_REQUIRE_JAPANESE();
  control->setDictMode(1);
  StandinMessageSpec message = phrase(SM_MSG_DICTATED_PHRASE, {{"今日", "text", 1, "きょう"}});
  message.pronunciationsRc = SM_RC_NO_DATA;
  post(message);
  EXPECT_EQ(Words{w("今日")}, store().words);
}

// ---- microphone, focus, audio level ------------------------------------------------------------

StandinMessageSpec simple(uint32_t type) {
  // A message that carries only its type; callers set the one field the type needs.
  StandinMessageSpec message{};
  message.type = type;
  return message;
}

// Levels 0, 5, 5, 3 give two events: the first 0 fires nothing, so it equals the level held
// before, and the repeated 5 is dropped.
TEST_F(NotificationTest, AudioLevelFiresOnlyOnChange) {
  for (int16_t level : {0, 5, 5, 3}) {
    StandinMessageSpec message = simple(SM_MSG_AUDIO_LEVEL);
    message.audioLevel = level;
    post(message);
  }
  ASSERT_EQ(2u, recorder.events.size());
  EXPECT_EQ("OnChangeAudioState", recorder.events[0].name);
  EXPECT_EQ(5, recorder.events[0].value);
  EXPECT_EQ(3, recorder.events[1].value);
}

// Microphone events are not deduplicated: ON twice fires twice, and the last state posted decides
// micStatus.
TEST_F(NotificationTest, MicrophoneStateFiresEveryTime) {
  for (int32_t state : {SM_MIC_ON, SM_MIC_ON, SM_MIC_OFF}) {
    StandinMessageSpec message = simple(SM_MSG_MIC_STATE);
    message.micState = state;
    post(message);
  }
  ASSERT_EQ(3u, recorder.events.size());
  EXPECT_EQ(1, recorder.events[0].value);
  EXPECT_EQ(1, recorder.events[1].value);
  EXPECT_EQ(0, recorder.events[2].value);
  EXPECT_FALSE(control->micStatus());
}

// Focus events fire only when the message's application name equals this control's name; another
// application's message is ignored.
TEST_F(NotificationTest, FocusFiresOnlyForThisApplication) {
  StandinMessageSpec other = simple(SM_MSG_FOCUS_STATE);
  other.focusState = 4;
  other.application = "SomeOtherApp";
  post(other);
  EXPECT_TRUE(recorder.events.empty());

  StandinMessageSpec mine = simple(SM_MSG_FOCUS_STATE);
  mine.focusState = 4;
  const std::string name = control->appName().ansi();
  mine.application = name.c_str();
  post(mine);
  ASSERT_EQ(1u, recorder.events.size());
  EXPECT_EQ("OnChangeFocusState", recorder.events[0].name);
  EXPECT_EQ(4, recorder.events[0].value);
}

// The default name in lower case does not match, so no event fires.
TEST_F(NotificationTest, FocusNameComparisonIsCaseSensitive) {
  StandinMessageSpec message = simple(SM_MSG_FOCUS_STATE);
  message.application = "talvikvoxlet3";
  post(message);
  EXPECT_TRUE(recorder.events.empty());
}

// Engine requests for the microphone make the control call SmSesMicOn or SmSesMicOff and update
// micStatus to match.
TEST_F(NotificationTest, EngineRequestsSwitchTheMicrophone) {
  post(simple(SM_MSG_REQUEST_MIC_ON));
  EXPECT_EQ(1u, client->calls("SmSesMicOn").size());
  EXPECT_TRUE(control->micStatus());
  post(simple(SM_MSG_REQUEST_MIC_OFF));
  EXPECT_EQ(1u, client->calls("SmSesMicOff").size());
  EXPECT_FALSE(control->micStatus());
}

// The handler does not know type 140, so even a message that carries words fires nothing.
TEST_F(NotificationTest, UnknownTypeIsIgnored) {
  post(phrase(140, {{"x", "V", 1}}));
  EXPECT_TRUE(recorder.events.empty());
}

// ---- messages that are dropped ------------------------------------------------------------------

class DroppedMessageTest : public NotificationTest,
                           public ::testing::WithParamInterface<const char*> {};

// A failure from any one of the three reads makes the handler drop the whole message, with no
// event and no stored words.
TEST_P(DroppedMessageTest, FailingReadDropsTheMessage) {
  client->forceResult(GetParam(), SM_RC_NO_MESSAGE, 1);
  post(phrase(SM_MSG_PHRASE, {{"go", "CMD", 1}}));
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_TRUE(store().words.empty());
}

INSTANTIATE_TEST_SUITE_P(Messages, DroppedMessageTest,
                         ::testing::Values("SmSesReceiveMsg", "SmGetMsgType", "SmGetRc"));

// A message queued before terminate is pumped after it and must reach neither the sink nor the
// store.
TEST_F(NotificationTest, QueuedMessagesAreIgnoredAfterTerminate) {
  ASSERT_EQ(0, client->postMessage(session, phrase(SM_MSG_PHRASE, {{"go", "CMD", 1}})));
  ASSERT_EQ(0, control->terminate());
  standin::pumpMessages();
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_TRUE(store().words.empty());
}

// ---- event sinks that call back -----------------------------------------------------------------

class CallbackRecorder : public EventRecorder {
public:
  // Runs inside the event, after the phrase has been recorded.
  std::function<void()> onPhrase;
  void onPhraseRecognized(const std::wstring& phrase) override {
    EventRecorder::onPhraseRecognized(phrase);
    if (onPhrase) onPhrase();
  }
};

// The sink runs inside the handler: by then the store must already hold the words, and calling
// contReco from the sink issues exactly one SmSesRecognizeNextWord.
TEST(NotificationCallbackTest, SinkReadsCompleteResultsAndContinuesRecognition) {
  standin::installEngine();
  standin::Client client;
  client.reset();
  CallbackRecorder sink;
  auto control = makeControl(&sink);
  ASSERT_EQ(0, control->initialize(nullptr));
  const SmSession session = client.findSession("TalvikVoxlet3");
  client.clearCalls();

  std::vector<std::wstring> seenInside;
  sink.onPhrase = [&] {
    seenInside = control->phrase().words;
    control->contReco();
  };
  const StandinWordSpec words[] = {{"go", -1, "CMD", -1, 1, 0, nullptr},
                                   {"on", -1, "CMD", -1, 2, 0, nullptr}};
  StandinMessageSpec message{};
  message.type = SM_MSG_PHRASE;
  message.wordCount = 2;
  message.words = words;
  ASSERT_EQ(0, client.postMessage(session, message));
  standin::pumpMessages();
  EXPECT_EQ((Words{L"go", L"on"}), seenInside);
  EXPECT_EQ(1u, client.calls("SmSesRecognizeNextWord").size());
}

// ---- text alternates ----------------------------------------------------------------------------

TEST_F(ControlTest, TextAlternatesWithoutSessionIsEmpty) {
  // Without initialize there is no session, so no query reaches the engine and nothing is
  // returned.
  EXPECT_TRUE(control->textAlternates({1, 2}).empty());
  EXPECT_TRUE(client->calls("SmSesQueryAlternates").empty());
}

// A failed query returns nothing and sets lastError to describeResult of the failing code; the
// logged arguments are the session, then 1 and [1].
TEST_F(NotificationTest, TextAlternatesFailureSetsTheErrorText) {
  client->forceResult("SmSesQueryAlternates", 9, 1);
  EXPECT_TRUE(control->textAlternates({1}).empty());
  EXPECT_STREQ(control->engine()->describeResult(9), control->lastError());
  EXPECT_EQ(std::vector<std::string>{prefix() + "1, [1]"}, argumentsOf("SmSesQueryAlternates"));
}

}  // namespace
}  // namespace vox::test
