// Emulated recognition: grammars give annotated phrases with their alternatives, word lists
// plain phrases, dictation dictated phrases with readings and numbers; rejection without a
// parse and below the threshold; the audio-source file; speaking from another process.
#include "CaseLabels.h"
#include "EngineFixture.h"
#include "Installer.h"

namespace standin::test {
namespace {

class RecognitionTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    session = connectJapanese();
    ASSERT_EQ(0, defineGrammar(session, "COLOR", dataFile("colours.fsg")));
    SmMessage reply = nullptr;
    // Defining the grammar is not enough. DisabledGrammarsAreNotListenedTo shows that a disabled
    // COLOR rejects 赤, so every test here starts with COLOR enabled.
    ASSERT_EQ(0, api.SmSesEnableVocab(session, "COLOR", &reply));
  }

  // Uses EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
  // returning void. If the read fails, the test is marked failed and 0, the accepted state, is
  // returned.
  uint32_t state(SmMessage m) {
    uint32_t value = 0;
    EXPECT_EQ(0, api.SmGetPhraseState(m, &value));
    return value;
  }

  SmSession session = 0;
};

// "色は青です" comes back as four words, so readings[2] is the reading of 青, the third word.
// vocabLength 5 is the length of "COLOR", and the annotations arrive in order: the number, then
// the text.
TEST_F(RecognitionTest, GrammarMatchIsAnAnnotatedPhraseWithItsAnnotations) {
  SmMessage m = recognise(session, "色は青です");
  ASSERT_NE(nullptr, m);
  EXPECT_EQ(uint32_t{SM_MSG_ANNOTATED_PHRASE}, typeOf(m));
  EXPECT_EQ(0u, state(m));
  EXPECT_EQ((std::vector<std::string>{"色", "は", "青", "です"}), spellings(m));
  uint32_t count = 0;
  SmPhraseWord* words = nullptr;
  ASSERT_EQ(0, api.SmGetFirmWords(m, &count, &words));
  EXPECT_EQ("COLOR", s(words[0].vocab));
  EXPECT_EQ(5, words[0].vocabLength);
  // Words of one phrase carry different tags, so a tag can point at a single word.
  EXPECT_NE(words[0].tag, words[1].tag);
  const char* const* readings = nullptr;
  ASSERT_EQ(0, api.SmGetPronunciations(m, &count, &readings));
  EXPECT_EQ("あお", utf8(readings[2]));
  SmAnnotation* annotations = nullptr;
  ASSERT_EQ(0, api.SmGetAnnotations(m, &count, &annotations));
  ASSERT_EQ(2u, count);
  EXPECT_EQ(uint32_t{SM_ANNOTATION_NUMBER}, annotations[0].type);
  EXPECT_EQ(2, annotations[0].value.number);
  EXPECT_EQ(uint32_t{SM_ANNOTATION_TEXT}, annotations[1].type);
  EXPECT_EQ("blue", s(annotations[1].value.text));
}

// 白 is served with the annotation white. Its other parse comes back once as an alternative, and
// the next query reports no more. That gives two entries even though the helper may ask up to four
// times.
TEST_F(RecognitionTest, OtherParsesAreServedAsAlternativesThenNoMore) {
  SmMessage m = recognise(session, "白");
  ASSERT_NE(nullptr, m);
  SmAnnotation* annotations = nullptr;
  uint32_t count = 0;
  ASSERT_EQ(0, api.SmGetAnnotations(m, &count, &annotations));
  ASSERT_EQ(1u, count);
  EXPECT_EQ("white", s(annotations[0].value.text));
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"白"}, {}}), servedAlternatives(session, 4));
}

// One row of the rejection table. The label names each generated case through the name generator
// passed to INSTANTIATE_TEST_SUITE_P. rejected is the expected phrase state and words is the
// expected number of spellings.
struct RejectionCase {
  const char* label;
  const char* utterance;
  int32_t confidence;
  int32_t threshold;
  bool rejected;
  size_t words;
};

class RejectionTest : public RecognitionTest,
                      public ::testing::WithParamInterface<RejectionCase> {};

TEST_P(RejectionTest, MarksPhrasesNothingAcceptsOrBelowTheThreshold) {
  SmMessage reply = nullptr;
  // The threshold is set before speaking, so it applies to this utterance.
  ASSERT_EQ(0, api.SmSesSet(session, SM_ITEM_THRESHOLD, GetParam().threshold, &reply));
  SmMessage m = recognise(session, GetParam().utterance, GetParam().confidence);
  ASSERT_NE(nullptr, m);
  EXPECT_EQ(uint32_t{SM_MSG_ANNOTATED_PHRASE}, typeOf(m));
  // A rejected utterance still arrives as an annotated phrase; only its state tells it apart.
  EXPECT_EQ(GetParam().rejected ? uint32_t{SM_PHRASE_REJECTED} : 0u, state(m));
  EXPECT_EQ(GetParam().words, spellings(m).size());
}

// Worked rows: with threshold 5, confidence 40 is rejected and 50 is accepted, so the cut-off lies
// above 40 and at most 50. 紫 has no parse in COLOR and comes back rejected with no words.
// Threshold 0 accepts even confidence 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectionTest,
    ::testing::Values(RejectionCase{"NoParse", "紫", -1, 5, true, 0},
                      RejectionCase{"ClearMatch", "赤", -1, 5, false, 1},
                      RejectionCase{"BelowThreshold", "赤", 40, 5, true, 1},
                      RejectionCase{"AtThreshold", "赤", 50, 5, false, 1},
                      RejectionCase{"ThresholdZeroAcceptsAll", "赤", 0, 0, false, 1}),
    cases::ByLabel());

TEST_F(RecognitionTest, DisabledGrammarsAreNotListenedTo) {
  SmMessage reply = nullptr;
  // COLOR was the only enabled vocabulary, so 赤, a valid match under SetUp, now comes back as a
  // rejected phrase rather than not at all.
  ASSERT_EQ(0, api.SmSesDisableVocab(session, "COLOR", &reply));
  SmMessage m = recognise(session, "赤");
  ASSERT_NE(nullptr, m);
  EXPECT_EQ(uint32_t{SM_PHRASE_REJECTED}, state(m));
}

TEST_F(RecognitionTest, WordListGivesAPlainPhrase) {
  ASSERT_EQ(0, defineWords(session, "FRUIT", {"はい", "いいえ"}));
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmSesEnableVocab(session, "FRUIT", &reply));
  SmMessage m = recognise(session, "いいえ");
  ASSERT_NE(nullptr, m);
  // A word list yields a plain phrase, not an annotated one, and the listed word stays whole as
  // one spelling.
  EXPECT_EQ(uint32_t{SM_MSG_PHRASE}, typeOf(m));
  EXPECT_EQ(std::vector<std::string>{"いいえ"}, spellings(m));
}

TEST_F(RecognitionTest, OneUtteranceIsTakenPerRecognitionRequest) {
  // speak only queues the utterance, and queued utterances are taken in the order spoken.
  ASSERT_EQ(0, client->speak(session, ansi("赤")));
  ASSERT_EQ(0, client->speak(session, ansi("緑")));
  EXPECT_EQ(nullptr, nextPhrase(session));  // no request yet
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmSesRecognizeNextWord(session, &reply));
  EXPECT_EQ(std::vector<std::string>{"赤"}, spellings(nextPhrase(session)));
  // A request followed at once by a halt still delivers the utterance already queued; the halt
  // does not discard it.
  ASSERT_EQ(0, api.SmSesRecognizeNextWord(session, &reply));
  ASSERT_EQ(0, api.SmSesHaltRecognizer(session, &reply));
  EXPECT_EQ(std::vector<std::string>{"緑"}, spellings(nextPhrase(session)));
  // Nothing is queued this time, so the halt cancels the open request and 青, spoken afterwards, is
  // held back.
  ASSERT_EQ(0, api.SmSesRecognizeNextWord(session, &reply));
  ASSERT_EQ(0, api.SmSesHaltRecognizer(session, &reply));
  ASSERT_EQ(0, client->speak(session, ansi("青")));
  EXPECT_EQ(nullptr, nextPhrase(session));  // halted: the utterance waits for a request
}

TEST_F(RecognitionTest, AudioSourceFileGivesOneUtterancePerRequest) {
  // The file holds a leading marker, a # comment line, CRLF endings, a blank line and a bracketed
  // confidence. Only the two utterance lines come out as phrases, one per request.
  std::string path =
      writeDataFile("utterances.txt", "\xef\xbb\xbf# two utterances\r\n赤\r\n\r\n[30] 青\r\n");
  SmMessage reply = nullptr;
  // Item 1 takes the path together with its terminating byte, hence size() + 1.
  ASSERT_EQ(0, api.SmSesSetBinary(session, 1, static_cast<uint32_t>(path.size() + 1), path.c_str(),
                                  &reply));
  ASSERT_EQ(0, api.SmSesRecognizeNextWord(session, &reply));
  SmMessage first = nextPhrase(session);
  ASSERT_EQ(0, api.SmSesRecognizeNextWord(session, &reply));
  SmMessage second = nextPhrase(session);
  // The third request meets a used-up file and yields no phrase.
  ASSERT_EQ(0, api.SmSesRecognizeNextWord(session, &reply));
  EXPECT_EQ(std::vector<std::string>{"赤"}, spellings(first));
  EXPECT_EQ(0u, state(first));
  EXPECT_EQ(std::vector<std::string>{"青"}, spellings(second));
  EXPECT_EQ(uint32_t{SM_PHRASE_REJECTED}, state(second));  // said with confidence 30
  EXPECT_EQ(nullptr, nextPhrase(session));                 // the file is used up
  std::string missing = dataFile("no-such-file.txt");
  // An unreadable path is refused at once with FILE_ERROR, not at the next request.
  EXPECT_EQ(SM_RC_FILE_ERROR, api.SmSesSetBinary(session, 1, static_cast<uint32_t>(missing.size() + 1),
                                                 missing.c_str(), &reply));
}

TEST_F(RecognitionTest, AudioLevelRisesAndFallsAroundAPhraseWhileItemTwelveIsOn) {
  SmMessage reply = nullptr;
  ASSERT_EQ(0, api.SmSesSet(session, SM_ITEM_NOTIFY_AUDIO_LEVEL, 1, &reply));
  // Spoken with 70, the level during the phrase reads 7, and it drops back to 0 after the phrase.
  ASSERT_EQ(0, client->speak(session, ansi("赤"), 70));
  ASSERT_EQ(0, api.SmSesRecognizeNextWord(session, &reply));
  std::vector<SmMessage> messages = receive(session);
  // Exactly three messages: the level before the phrase, the phrase itself, then the level after
  // it.
  ASSERT_EQ(3u, messages.size());
  EXPECT_EQ((std::vector<uint32_t>{SM_MSG_AUDIO_LEVEL, SM_MSG_ANNOTATED_PHRASE, SM_MSG_AUDIO_LEVEL}),
            (std::vector<uint32_t>{typeOf(messages[0]), typeOf(messages[1]), typeOf(messages[2])}));
  int16_t during = 0, after = -1;
  ASSERT_EQ(0, api.SmGetAudioLevel(messages[0], &during));
  ASSERT_EQ(0, api.SmGetAudioLevel(messages[2], &after));
  EXPECT_EQ(7, during);
  EXPECT_EQ(0, after);
}

// Dictation: readings for every word, numbers flagged, and the dictation macros turn the
// number words into digits.
TEST_F(RecognitionTest, DictationGivesReadingsAndFlaggedNumbersThatFlushAsDigits) {
  SmMessage reply = nullptr;
  // Enabling "text" switches on dictation. The phrase then comes as a dictated phrase, with the
  // number split into single number words.
  ASSERT_EQ(0, api.SmSesEnableVocab(session, "text", &reply));
  SmMessage m = recognise(session, "今日は三百二十五円です");
  ASSERT_NE(nullptr, m);
  EXPECT_EQ(uint32_t{SM_MSG_DICTATED_PHRASE}, typeOf(m));
  EXPECT_EQ((std::vector<std::string>{"今日", "は", "三", "百", "二", "十", "五", "円", "です"}),
            spellings(m));
  uint32_t count = 0;
  SmPhraseWord* words = nullptr;
  const char* const* readings = nullptr;
  ASSERT_EQ(0, api.SmGetFirmWords(m, &count, &words));
  ASSERT_EQ(0, api.SmGetPronunciations(m, &count, &readings));
  EXPECT_EQ("きょう", utf8(readings[0]));
  EXPECT_EQ("text", s(words[0].vocab));
  uint32_t macros = 0;
  ASSERT_EQ(0, api.DmOpen(0, "vvuser", "general", "ja_jp", &macros));
  std::vector<int32_t> flagged;
  // Each flagged word is passed to the macro library. A number word gets no formatted form of its
  // own; it is held until the flush.
  for (uint32_t i = 0; i < count; ++i) {
    if (!api.DmIsNumberFlagged(macros, words[i].attribute)) continue;
    flagged.push_back(static_cast<int32_t>(i));
    DmFormattedWord* formatted = nullptr;
    ASSERT_EQ(0, api.DmGetMacroEx(macros, words[i].spelling, readings[i], words[i].attribute,
                                  words[i].tag, 1, &formatted));
    EXPECT_EQ(nullptr, formatted);
  }
  // 三百二十五 are words 2 to 6, and all five are flagged; 今日, は, 円 and です are not.
  EXPECT_EQ((std::vector<int32_t>{2, 3, 4, 5, 6}), flagged);
  uint32_t items = 0;
  DmFlushedItem* flushed = nullptr;
  // The flush joins the held words into one item: 三 百 二 十 五 gives 325, carrying the tag of the
  // first number word.
  ASSERT_EQ(0, api.DmFlushEx(macros, 1, &items, &flushed));
  ASSERT_EQ(1u, items);
  EXPECT_EQ("325", s(flushed[0].text));
  EXPECT_EQ(words[2].tag, flushed[0].tag);
  api.DmFreeMacroEx(items, flushed);
  EXPECT_EQ(0, api.DmClose(macros));
}

struct NumberCase {
  std::vector<std::string> words;  // UTF-8
  const char* digits;
};

class NumberFormatTest : public EngineTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberFormatTest, FlushGivesTheDigits) {
  uint32_t macros = 0;
  ASSERT_EQ(0, api.DmOpen(0, "u", "t", "ja_jp", &macros));
  // Tags start at 100 and rise with each word. Every word goes in flagged as a number with an
  // empty reading, so the single flushed item must carry 100.
  int32_t tag = 100;
  for (const std::string& w : GetParam().words) {
    DmFormattedWord* formatted = nullptr;
    std::string text = ansi(w);
    ASSERT_EQ(0, api.DmGetMacroEx(macros, text.c_str(), "", SM_WORD_ATTR_NUMBER, tag++, 1,
                                  &formatted));
  }
  uint32_t count = 0;
  DmFlushedItem* items = nullptr;
  ASSERT_EQ(0, api.DmFlushEx(macros, 1, &count, &items));
  ASSERT_EQ(1u, count);
  EXPECT_EQ(GetParam().digits, s(items[0].text));
  EXPECT_EQ(100, items[0].tag);
  api.DmFreeMacroEx(count, items);
  api.DmClose(macros);
}

// Worked cases: 二千二十四 uses multipliers, 2×1000 + 2×10 + 4 = 2024. 二〇二四 is read digit by digit,
// also 2024. 一万五千 is 10000 + 5×1000 = 15000. 百 alone is one hundred. English words and ASCII
// digits are joined the same way.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberFormatTest,
    ::testing::Values(NumberCase{{"二", "千", "二", "十", "四"}, "2024"},
                      NumberCase{{"二", "〇", "二", "四"}, "2024"},
                      NumberCase{{"十", "万"}, "100000"},
                      NumberCase{{"一", "万", "五", "千"}, "15000"},
                      NumberCase{{"百"}, "100"},
                      NumberCase{{"two", "hundred", "thirty", "four"}, "234"},
                      NumberCase{{"one", "thousand", "twenty", "five"}, "1025"},
                      NumberCase{{"4", "2"}, "42"}));

TEST_F(EngineTest, SomeWordsHaveAFormattedFormAndOthersNone) {
  uint32_t macros = 0;
  ASSERT_EQ(0, api.DmOpen(0, "u", "t", "ja_jp", &macros));
  DmFormattedWord* formatted = nullptr;
  std::string period = ansi("句点");
  ASSERT_EQ(0, api.DmGetMacroEx(macros, period.c_str(), "", 0, 1, 1, &formatted));
  ASSERT_NE(nullptr, formatted);
  EXPECT_EQ("。", utf8(formatted->text));
  // A single formatted word is freed with DmFreeMacro, unlike flushed items, which use
  // DmFreeMacroEx with their count.
  api.DmFreeMacro(formatted);
  std::string plain = ansi("赤");
  ASSERT_EQ(0, api.DmGetMacroEx(macros, plain.c_str(), "", 0, 2, 1, &formatted));
  EXPECT_EQ(nullptr, formatted);
  // count starts at 7, so the test proves the flush writes 0 rather than leaving the value
  // untouched.
  uint32_t count = 7;
  DmFlushedItem* items = nullptr;
  ASSERT_EQ(0, api.DmFlushEx(macros, 1, &count, &items));  // no number pending
  EXPECT_EQ(0u, count);
  api.DmClose(macros);
  // After DmClose, the handle is refused with BAD_SESSION.
  EXPECT_EQ(SM_RC_BAD_SESSION, api.DmFlushEx(macros, 1, &count, &items));
}

// Another process speaks to this application through vvspeak while it waits for messages.
TEST_F(EngineTest, AnotherProcessSpeaksToTheFocusedApplication) {
  SmSession session = connectListeningForCommands("Listener");

  // Runs vvspeak from the install's bin folder and returns its exit code. It returns 999 if the
  // process could not be started and 998 if the exit code could not be read.
  auto run = [](std::string commandLine) {
    std::string program = std::string(kInstallBase) + "\\bin\\vvspeak.exe";
    commandLine = "\"" + program + "\" " + commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The quoted program path is the first token of the command line, and &commandLine[0] supplies
    // the writable buffer that CreateProcessA requires.
    if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process)) {
      return DWORD{999};
    }
    // The listener runs on this thread: keep handling messages until vvspeak is done.
    while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 20000, QS_ALLINPUT) ==
           WAIT_OBJECT_0 + 1) {
      // The wait returned WAIT_OBJECT_0 + 1 because input arrived, not because vvspeak exited.
      // After pumping, the wait resumes. The loop ends when the process exits, after the 20-second
      // timeout, or on a failed wait.
      pumpMessages();
    }
    DWORD code = 998;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
  };
  // With no --app, "close" reaches the listening session and arrives there as a phrase.
  EXPECT_EQ(0u, run("close"));
  EXPECT_EQ(std::vector<std::string>{"close"}, spellings(nextPhrase(session)));
  // --mic-on makes the listener receive a single mic-on request instead of a phrase.
  EXPECT_EQ(0u, run("--app Listener --mic-on"));
  std::vector<SmMessage> messages = receive(session);
  ASSERT_EQ(1u, messages.size());
  EXPECT_EQ(uint32_t{SM_MSG_REQUEST_MIC_ON}, typeOf(messages[0]));
  // Naming an application that has no session makes vvspeak exit with 1.
  EXPECT_EQ(1u, run("--app Nobody open"));
}

}  // namespace
}  // namespace standin::test
