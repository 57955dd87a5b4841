/*
 * Turns one engine notification into control state changes and control events.
 * handleEngineNotification receives the message through the engine session, reads its type and
 * hands it to a short-lived Notification that holds the control, the engine and the control's
 * shared PhraseResult. Each phrase handler clears and refills that result's text, words, tags and
 * annotations and then fires onPhraseRecognized. Dictated phrases send every word through the
 * dictation macros. Runs of number-flagged words are gathered there, and their flushed text is
 * appended when the run ends.
 */
#include "NotificationHandler.h"

#include <cstring>

#include "AnsiText.h"
#include "ControlEvents.h"
#include "PhraseText.h"
#include "RecognitionSession.h"

namespace vox {

namespace {

// A first word longer than this, in spelling or vocabulary name, makes a phrase unusable.
constexpr int16_t kMaxFirstWordLength = 80;
// The engine ends the alternatives with a "no more" reply; an engine that never does would
// otherwise hold the control's thread for ever.
constexpr int kMaxAlternativeReplies = 100;
constexpr int32_t kMacroOptions = 1;
constexpr int32_t kFlushOptions = 1;
const char kJapaneseFullStop[] = "\x81\x42";  // 。 in code page 932
const char kJapaneseComma[] = "\x81\x41";     // 、 in code page 932

// Null engine texts become empty strings, so strcmp, appendPhraseText and fromAnsi always get a
// valid pointer.
const char* textOf(const char* text) { return text != nullptr ? text : ""; }

class Notification {
public:
  Notification(RecognitionSession& control, EngineSession& engine, SmMessage message)
      : control_(control), engine_(engine), message_(message), phrase_(control.phrase()) {}

  void dispatch(uint32_t type);

private:
  void audioLevel();
  void micState();
  void focusState();
  void dictatedPhrase();
  bool readPlainWords();
  void plainPhrase();
  void annotatedPhrase();
  void readAnnotations();
  void readAlternatives();
  void endNumber(bool& inNumber, int32_t numberTag);
  void appendWord(const char* text, int32_t tag);
  void firePhrase();

  RecognitionSession& control_;
  EngineSession& engine_;
  SmMessage message_;
  PhraseResult& phrase_;
};

// Message types not listed here are ignored; microphone requests go straight to the control.
void Notification::dispatch(uint32_t type) {
  switch (type) {
    case SM_MSG_DICTATED_PHRASE: dictatedPhrase(); break;
    case SM_MSG_PHRASE: plainPhrase(); break;
    case SM_MSG_AUDIO_LEVEL: audioLevel(); break;
    case SM_MSG_MIC_STATE: micState(); break;
    case SM_MSG_FOCUS_STATE: focusState(); break;
    case SM_MSG_REQUEST_MIC_ON: control_.micOn(true); break;
    case SM_MSG_REQUEST_MIC_OFF: control_.micOn(false); break;
    case SM_MSG_ANNOTATED_PHRASE: annotatedPhrase(); break;
    default: break;
  }
}

void Notification::audioLevel() {
  int16_t level = 0;
  engine_.SmGetAudioLevel(message_, &level);
  // The event fires only when the level changes, and the new level is stored before the handler
  // runs.
  if (level != control_.audioLevel()) {
    control_.setAudioLevel(level);
    if (ControlEvents* events = control_.events()) events->onChangeAudioState(level);
  }
}

void Notification::micState() {
  int32_t state = SM_MIC_OFF;
  // If the read fails, state stays SM_MIC_OFF and the control reports the microphone off; this
  // event fires even without a change.
  engine_.SmGetMicState(message_, &state);
  const bool on = state == SM_MIC_ON;
  control_.setMicOn(on);
  if (ControlEvents* events = control_.events()) events->onChangeMicState(on);
}

void Notification::focusState() {
  int32_t reason = 0;
  const char* application = nullptr;
  engine_.SmGetFocusState(message_, &reason);
  engine_.SmGetApplication(message_, &application);
  // Only focus changes for this control's own application name raise an event.
  if (fromAnsi(application) != control_.appName().value()) return;
  if (ControlEvents* events = control_.events()) events->onChangeFocusState(reason);
}

void Notification::appendWord(const char* text, int32_t tag) {
  appendPhraseText(phrase_.phraseText, text);
  phrase_.words.push_back(fromAnsi(text));
  phrase_.tags.push_back(tag);
}

void Notification::firePhrase() {
  if (ControlEvents* events = control_.events()) {
    events->onPhraseRecognized(fromAnsi(phrase_.phraseText.c_str()));
  }
}

// ---- dictated phrase (105) --------------------------------------------------------------------

void Notification::endNumber(bool& inNumber, int32_t numberTag) {
  // In dictation mode the number's readings were already appended word by word, so the flush is
  // skipped; otherwise each flushed text is appended. Either way, one tag (the run's first word's
  // tag) stands for the whole run.
  if (!control_.dictMode()) {
    uint32_t count = 0;
    DmFlushedItem* items = nullptr;
    if (engine_.DmFlushEx(kFlushOptions, &count, &items) == 0 && items != nullptr) {
      for (uint32_t i = 0; i < count; ++i) {
        const char* text = textOf(items[i].text);
        appendPhraseText(phrase_.phraseText, text);
        phrase_.words.push_back(fromAnsi(text));
      }
      engine_.DmFreeMacroEx(count, items);
    }
  }
  phrase_.tags.push_back(numberTag);
  inNumber = false;
}

void Notification::dictatedPhrase() {
  uint32_t state = 0;
  engine_.SmGetPhraseState(message_, &state);
  phrase_.phraseState = state;
  // A rejected phrase updates only phraseState; the previous words stay and no event fires.
  if (control_.rejection() && phrase_.isRejected()) return;

  uint32_t count = 0;
  SmPhraseWord* words = nullptr;
  engine_.SmGetFirmWords(message_, &count, &words);
  // A phrase without words fires no event and leaves the previous result in place.
  if (count == 0 || words == nullptr) return;

  phrase_.tags.clear();
  phrase_.words.clear();
  phrase_.annotationValues.clear();
  phrase_.annotationStrings.clear();
  // The vocabulary name comes from the first word only.
  phrase_.vocabName = words[0].vocabLength != 0 ? fromAnsi(words[0].vocab) : std::wstring();
  phrase_.phraseText.clear();

  uint32_t pronunciationCount = 0;
  const char* const* pronunciations = nullptr;
  // On failure every word gets an empty pronunciation, so the reading branches below never apply.
  if (engine_.SmGetPronunciations(message_, &pronunciationCount, &pronunciations) != 0) {
    pronunciationCount = 0;
  }

  const bool dictMode = control_.dictMode();
  bool inNumber = false;
  int32_t numberTag = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const SmPhraseWord& word = words[i];
    const char* spelling = textOf(word.spelling);
    const char* pronunciation =
        (pronunciations != nullptr && i < pronunciationCount) ? textOf(pronunciations[i]) : "";
    DmFormattedWord* formatted = nullptr;
    // The macro output of a number-flagged word is freed unused. Only in dictation mode, and only
    // when a reading exists, is that reading appended.
    if (engine_.DmIsNumberFlagged(word.attribute)) {
      // The macros collect the number's words; its formatted form comes with the flush.
      if (engine_.DmGetMacroEx(spelling, pronunciation, word.attribute, word.tag, kMacroOptions,
                               &formatted) == 0 &&
          formatted != nullptr) {
        engine_.DmFreeMacro(formatted);
      }
      if (dictMode && *pronunciation != '\0') appendWord(pronunciation, word.tag);
      // Example: number words tagged 7 and 8 give numberTag 7.
      if (!inNumber) numberTag = word.tag;
      inNumber = true;
      continue;
    }
    // A non-number word closes an open run first, so the flushed number text comes before this
    // word.
    if (inNumber) endNumber(inNumber, numberTag);
    // Formatted macro text takes precedence over both spelling and reading.
    if (engine_.DmGetMacroEx(spelling, pronunciation, word.attribute, word.tag, kMacroOptions,
                             &formatted) == 0 &&
        formatted != nullptr) {
      appendWord(textOf(formatted->text), word.tag);
      engine_.DmFreeMacro(formatted);
      continue;
    }
    const bool keepsOwnForm = std::strcmp(spelling, kJapaneseFullStop) == 0 ||
                              std::strcmp(spelling, kJapaneseComma) == 0;
    // In dictation mode the reading replaces the spelling, except for the two punctuation marks,
    // which keep their own form.
    const bool useReading = dictMode && *pronunciation != '\0' && !keepsOwnForm;
    appendWord(useReading ? pronunciation : spelling, word.tag);
  }
  // A number run at the end of the phrase is flushed here.
  if (inNumber) endNumber(inNumber, numberTag);
  firePhrase();
}

// ---- plain (106) and annotated (175) phrases --------------------------------------------------

bool Notification::readPlainWords() {
  // Everything is cleared first, so an unusable phrase leaves an empty result.
  phrase_.phraseText.clear();
  phrase_.vocabName.clear();
  phrase_.words.clear();
  phrase_.annotationValues.clear();
  phrase_.annotationStrings.clear();
  phrase_.tags.clear();

  uint32_t count = 0;
  SmPhraseWord* words = nullptr;
  engine_.SmGetFirmWords(message_, &count, &words);
  if (count == 0 || words == nullptr) return false;
  const SmPhraseWord& first = words[0];
  // Example: a first word with an 81-byte spelling rejects the whole phrase.
  if (first.spellingLength > kMaxFirstWordLength || first.vocabLength > kMaxFirstWordLength) {
    return false;
  }
  if (first.spellingLength == 0 && first.vocabLength == 0) return false;

  if (first.vocabLength != 0) phrase_.vocabName = fromAnsi(first.vocab);
  for (uint32_t i = 0; i < count; ++i) {
    if (words[i].spellingLength != 0) {
      const char* spelling = textOf(words[i].spelling);
      appendPhraseText(phrase_.phraseText, spelling);
      phrase_.words.push_back(fromAnsi(spelling));
    } else {
      // An empty entry keeps words and tags the same length.
      phrase_.words.emplace_back();
    }
    phrase_.tags.push_back(words[i].tag);
  }
  return true;
}

void Notification::plainPhrase() {
  // The event fires even when the words are unusable, then with the cleared, empty text.
  readPlainWords();
  firePhrase();
}

void Notification::readAnnotations() {
  uint32_t count = 0;
  SmAnnotation* annotations = nullptr;
  engine_.SmGetAnnotations(message_, &count, &annotations);
  if (annotations == nullptr) return;
  for (uint32_t i = 0; i < count; ++i) {
    const SmAnnotation& annotation = annotations[i];
    // Markers are skipped; an annotation with both the number and the text bits set adds to both
    // lists.
    if (annotation.type == SM_ANNOTATION_MARKER) continue;
    if (annotation.type & SM_ANNOTATION_NUMBER) {
      phrase_.annotationValues.push_back(annotation.value.number);
    }
    if (annotation.type & SM_ANNOTATION_TEXT) {
      phrase_.annotationStrings.push_back(fromAnsi(annotation.value.text));
    }
  }
}

void Notification::readAlternatives() {
  phrase_.alternatives.clear();
  // Each round asks for the next set of alternatives. A failed query, a failed flag read or the
  // no-more flag ends the loop. A reply without words still uses up a round.
  for (int round = 0; round < kMaxAlternativeReplies; ++round) {
    SmMessage reply = nullptr;
    if (engine_.SmSesQueryPhraseAlternatives(0, &reply) != 0) return;
    uint32_t flags = 0;
    if (engine_.SmGetFlags(reply, &flags) != 0 || (flags & SM_FLAG_NO_MORE) != 0) return;
    uint32_t count = 0;
    SmPhraseWord* words = nullptr;
    engine_.SmGetFirmWords(reply, &count, &words);
    if (words == nullptr) continue;
    for (uint32_t i = 0; i < count; ++i) {
      if (words[i].spellingLength != 0) {
        phrase_.alternatives.push_back(fromAnsi(words[i].spelling));
      }
    }
  }
}

void Notification::annotatedPhrase() {
  uint32_t state = 0;
  engine_.SmGetPhraseState(message_, &state);
  phrase_.phraseState = state;
  if (control_.rejection() && phrase_.isRejected()) {
    SmMessage reply = nullptr;
    // A rejected annotated phrase tells the engine to go on to the next word; the reply is
    // discarded and no event fires.
    engine_.SmSesRecognizeNextWord(&reply);
    return;
  }
  // Annotations and alternatives are read only for usable words, but the event fires in either
  // case.
  if (readPlainWords()) {
    readAnnotations();
    if (control_.useAlternatives()) readAlternatives();
  }
  firePhrase();
}

}  // namespace

void handleEngineNotification(RecognitionSession& control, LPARAM notification) {
  // Notifications that arrive while the control is terminating are dropped.
  if (control.terminating()) return;
  EngineSession* engine = control.engine();
  // Until a session is connected the engine's messages cannot be read.
  if (engine == nullptr || !engine->connected()) return;

  SmMessage message = nullptr;
  uint32_t type = 0;
  int32_t rc = 0;
  // Any read that fails drops the notification without an event.
  if (engine->SmSesReceiveMsg(notification, &message) != 0) return;
  if (engine->SmGetMsgType(message, &type) != 0) return;
  if (engine->SmGetRc(message, &rc) != 0) return;
  // The Notification lives only for this dispatch; it holds references, not copies.
  Notification(control, *engine, message).dispatch(type);
}

}  // namespace vox
