// smapi.dll: the calls without a session handle (the Director extension). Each acts on the
// calling thread's most recently opened session, through the same engine state as the session
// calls; with no such session they answer SM_RC_NOT_CONNECTED.
#include <cstring>

#include "../engine/Engine.h"
#include "../engine/Exports.h"

VOX_SMAPI_PLAIN_CALLS(STANDIN_DECLARE_SM)
VOX_SMAPI_SESSION_CALLS(STANDIN_DECLARE_SM)

using standin::Engine;
using standin::join;
using standin::num;
using standin::text;

namespace {
// The calls below forward to the session calls' behaviour without logging them a second time.
SmSession current() { return Engine::instance().plainSession(); }
constexpr SmSession kNone = 0;
}  // namespace

STANDIN_EXPORT int32_t SM_API SmApiVersionCheck(const char* version) {
  STANDIN_ENTER("SmApiVersionCheck", text(version));
  if (!version) return SM_RC_INVALID_ARGUMENT;
  // This engine speaks version 5 of the interface.
  return std::strncmp(version, "5.", 2) == 0 || std::strcmp(version, "5") == 0
             ? SM_RC_OK
             : SM_RC_VERSION_MISMATCH;
}

STANDIN_EXPORT int32_t SM_API SmOpen(uint32_t count, const SmAttribute* attributes) {
  STANDIN_ENTER("SmOpen", join({num(count), standin::attributes(count, attributes)}));
  SmSession session = kNone;
  return Engine::instance().open(&session, count, attributes);
}

STANDIN_EXPORT int32_t SM_API SmConnect(uint32_t count, const SmAttribute* attributes,
                                        SmMessage* reply) {
  STANDIN_ENTER("SmConnect", join({num(count), standin::attributes(count, attributes)}));
  SmSession s = current();
  return s ? Engine::instance().connect(s, count, attributes, reply) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmDisconnect(uint32_t count, const SmAttribute* attributes) {
  STANDIN_ENTER("SmDisconnect", join({num(count), standin::attributes(count, attributes)}));
  SmSession s = current();
  return s ? Engine::instance().disconnect(s) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmClose(void) {
  STANDIN_ENTER("SmClose", "");
  SmSession s = current();
  return s ? Engine::instance().close(s) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmSet(uint32_t item, int32_t value, SmMessage* reply) {
  STANDIN_ENTER("SmSet", join({num(item), num(value)}));
  SmSession s = current();
  return s ? Engine::instance().set(s, item, value, reply) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmQuery(uint32_t item, SmMessage* reply) {
  STANDIN_ENTER("SmQuery", num(item));
  SmSession s = current();
  return s ? Engine::instance().query(s, item, reply) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmDefineGrammar(const char* vocab, const char* path,
                                              uint32_t flags, SmMessage* reply) {
  STANDIN_ENTER("SmDefineGrammar", join({text(vocab), text(path), num(flags)}));
  SmSession s = current();
  return s ? Engine::instance().defineGrammar(s, vocab, path, reply) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmDefineVocab(const char* vocab, uint32_t wordCount,
                                            EngineWord* const* words, SmMessage* reply) {
  STANDIN_ENTER("SmDefineVocab",
                join({text(vocab), num(wordCount), standin::words(wordCount, words)}));
  SmSession s = current();
  return s ? Engine::instance().defineVocab(s, vocab, wordCount, words, reply) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmQueryVocabs(SmMessage* reply) {
  STANDIN_ENTER("SmQueryVocabs", "");
  SmSession s = current();
  return s ? Engine::instance().queryVocabs(s, reply) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmUndefineVocab(const char* vocab, SmMessage* reply) {
  STANDIN_ENTER("SmUndefineVocab", text(vocab));
  SmSession s = current();
  return s ? Engine::instance().undefineVocab(s, vocab, reply) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmEnableVocab(const char* vocab, SmMessage* reply) {
  STANDIN_ENTER("SmEnableVocab", text(vocab));
  SmSession s = current();
  return s ? Engine::instance().enableVocab(s, vocab, true, reply) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmDisableVocab(const char* vocab, SmMessage* reply) {
  STANDIN_ENTER("SmDisableVocab", text(vocab));
  SmSession s = current();
  return s ? Engine::instance().enableVocab(s, vocab, false, reply) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmRequestFocus(SmMessage* reply) {
  STANDIN_ENTER("SmRequestFocus", "");
  SmSession s = current();
  return s ? Engine::instance().requestFocus(s, reply) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmMicOn(SmMessage* reply) {
  STANDIN_ENTER("SmMicOn", "");
  SmSession s = current();
  return s ? Engine::instance().microphone(s, true, reply) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmMicOff(SmMessage* reply) {
  STANDIN_ENTER("SmMicOff", "");
  SmSession s = current();
  return s ? Engine::instance().microphone(s, false, reply) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmRecognizeNextWord(SmMessage* reply) {
  STANDIN_ENTER("SmRecognizeNextWord", "");
  SmSession s = current();
  return s ? Engine::instance().recognizeNextWord(s, reply) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmHaltRecognizer(SmMessage* reply) {
  STANDIN_ENTER("SmHaltRecognizer", "");
  SmSession s = current();
  return s ? Engine::instance().haltRecognizer(s, reply) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmReceiveMsg(SmNotifyId id, SmMessage* message) {
  STANDIN_ENTER("SmReceiveMsg", standin::num(id));
  SmSession s = current();
  return s ? Engine::instance().receiveMessage(s, id, message) : SM_RC_NOT_CONNECTED;
}

STANDIN_EXPORT int32_t SM_API SmQueryPhraseAlternatives(uint32_t which, SmMessage* reply) {
  STANDIN_ENTER("SmQueryPhraseAlternatives", num(which));
  SmSession s = current();
  return s ? Engine::instance().queryPhraseAlternatives(s, which, reply) : SM_RC_NOT_CONNECTED;
}
