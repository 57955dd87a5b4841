// smapi.dll: the test interface (StandinTestApi.h) and the link that dmapi.dll and
// VVRtkClients.dll use to share the call log and the forced results of this library.
#include <cstring>
#include <memory>

#include "../engine/Engine.h"
#include "../engine/Exports.h"
#include "../engine/SharedLog.h"
#include "../include/StandinTestApi.h"

using standin::Engine;

namespace {

// Copies `value` into a caller buffer of `size` bytes, cutting it to size-1 bytes and always
// ending with '\0'; for "abcdef" and size 4 the buffer gets "abc". A null buffer or a zero size
// writes nothing.
void copyCut(const std::string& value, char* buffer, uint32_t size) {
  if (!buffer || size == 0) return;
  size_t n = value.size() < size - 1 ? value.size() : size - 1;
  std::memcpy(buffer, value.data(), n);
  buffer[n] = '\0';
}

// A null spelling or vocab clears the matching has-flag and becomes an empty string, while the
// given lengths are copied unchanged. A null pronunciation becomes empty and has no flag.
standin::PhraseWord toWord(const StandinWordSpec& description) {
  standin::PhraseWord w;
  w.hasSpelling = description.spelling != nullptr;
  w.spelling = description.spelling ? description.spelling : "";
  w.spellingLength = description.spellingLength;
  w.hasVocab = description.vocab != nullptr;
  w.vocab = description.vocab ? description.vocab : "";
  w.vocabLength = description.vocabLength;
  w.tag = description.tag;
  w.attribute = description.attribute;
  w.pronunciation = description.pronunciation ? description.pronunciation : "";
  return w;
}

standin::Phrase toPhrase(uint32_t count, const StandinWordSpec* words) {
  standin::Phrase phrase;
  // A null `words` pointer yields an empty phrase whatever `count` says.
  for (uint32_t i = 0; words && i < count; ++i) phrase.push_back(toWord(words[i]));
  return phrase;
}

}  // namespace

STANDIN_EXPORT void STANDIN_API StandinForceResult(const char* entryPoint, int32_t result,
                                                   int32_t times) {
  standin::forceResult(entryPoint, result, times);
}

STANDIN_EXPORT void STANDIN_API StandinClearForcedResults(void) { standin::clearForcedResults(); }

STANDIN_EXPORT void STANDIN_API StandinClearCalls(void) { standin::clearCalls(); }

STANDIN_EXPORT uint32_t STANDIN_API StandinCallCount(void) { return standin::callCount(); }

STANDIN_EXPORT int32_t STANDIN_API StandinGetCall(uint32_t index, char* name, uint32_t nameSize,
                                                  char* arguments, uint32_t argumentsSize) {
  std::string n, a;
  // When no call is logged at `index` the answer is 0 and both buffers are left as they were;
  // otherwise each text is cut to fit its own buffer and the answer is 1.
  if (!standin::getCall(index, n, a)) return 0;
  copyCut(n, name, nameSize);
  copyCut(a, arguments, argumentsSize);
  return 1;
}

STANDIN_EXPORT SmSession STANDIN_API StandinFindSession(const char* applicationName) {
  return Engine::instance().findSession(applicationName);
}

STANDIN_EXPORT void STANDIN_API StandinDropConnection(SmSession session) {
  Engine::instance().dropConnection(session);
}

STANDIN_EXPORT int32_t STANDIN_API StandinPostMessage(SmSession session,
                                                      const StandinMessageSpec* description) {
  if (!description) return SM_RC_INVALID_ARGUMENT;
  auto m = std::make_unique<SmMessageData>();
  // A raw message carries every item, so that any reader can be tried on any type.
  m->items = standin::kItemAll;
  m->type = description->type;
  m->rc = description->rc;
  m->phraseState = description->phraseState;
  m->setWords(toPhrase(description->wordCount, description->words));
  m->pronunciationsRc = description->pronunciationsRc;
  // An annotation carries its text when `a.text` is non-null, and its number is then ignored;
  // otherwise it carries the number. The record starts zeroed, so fields left unset stay zero.
  for (uint32_t i = 0; description->annotations && i < description->annotationCount; ++i) {
    const StandinAnnotationSpec& a = description->annotations[i];
    SmAnnotation record{};
    record.type = a.type;
    if (a.text) record.value.text = m->keep(a.text);
    else record.value.number = a.number;
    m->annotations.push_back(record);
  }
  // A null alternatives pointer adds none, whatever the count says.
  for (uint32_t i = 0; description->alternatives && i < description->alternativeCount; ++i) {
    m->alternatives.push_back(
        toPhrase(description->alternatives[i].wordCount, description->alternatives[i].words));
  }
  // Any nonzero flag counts as true.
  m->endlessAlternatives = description->endlessAlternatives != 0;
  m->audioLevel = description->audioLevel;
  m->micState = description->micState;
  m->focusState = description->focusState;
  m->application = description->application ? m->keep(description->application) : nullptr;
  // The message is handed over to the engine, and the engine's result code is what the caller
  // receives.
  return Engine::instance().postRaw(session, std::move(m));
}

STANDIN_EXPORT int32_t STANDIN_API StandinSpeak(SmSession session, const char* utterance,
                                                int32_t confidence) {
  return Engine::instance().speak(session, utterance, confidence);
}

// Only the forced results and the call log are cleared; open sessions are not touched.
STANDIN_EXPORT void STANDIN_API StandinReset(void) {
  standin::clearForcedResults();
  standin::clearCalls();
}

// ---- the link of the engine's other libraries ------------------------------------------------

STANDIN_EXPORT int32_t STANDIN_API StandinEnterCall(const char* name, const char* arguments,
                                                    int32_t* forced) {
  // Null texts are logged as empty strings. When enterCall yields a forced result, it is written
  // through `forced` if that is given and the answer is 1. Otherwise the answer is 0 and `forced`
  // is untouched.
  std::optional<int32_t> result = standin::enterCall(name ? name : "", arguments ? arguments : "");
  if (!result) return 0;
  if (forced) *forced = *result;
  return 1;
}
