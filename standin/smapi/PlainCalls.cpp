// smapi.dll: the calls without a session handle (the Director extension). Each acts on the
// calling thread's most recently opened session, through the same engine state as the session
// calls; with no such session they answer SM_RC_NOT_CONNECTED.
#include <cstring>

#include "../engine/Engine.h"
#include "../engine/Exports.h"

// Forwards each call that has no session handle to the Engine member of the same meaning, after
// logging it. The forwarding goes through onThreadSession, which finds the session with
// Engine::plainSession() and answers SM_RC_NOT_CONNECTED when there is none. SmOpen is the
// exception: it opens a session through Engine::open and keeps the handle in a local, so later
// calls here depend on plainSession() to find it. SmApiVersionCheck touches no engine state at
// all.
VOX_SMAPI_PLAIN_CALLS(STANDIN_DECLARE_SM)
VOX_SMAPI_SESSION_CALLS(STANDIN_DECLARE_SM)

using standin::Engine;
using standin::join;
using standin::num;
using standin::text;

namespace {

// Runs a session call of the engine on the calling thread's session (answering
// SM_RC_NOT_CONNECTED without one). The engine's own member is called, so the call is not
// logged a second time as the session call.
template <typename... Params, typename... Args>
int32_t onThreadSession(int32_t (Engine::*call)(SmSession, Params...), Args... args) {
  // Params are deduced from the member pointer and Args from the caller separately, so values such
  // as true or an attribute count convert to the member's parameter types. A session handle of 0
  // counts as no session.
  SmSession session = Engine::instance().plainSession();
  return session ? (Engine::instance().*call)(session, args...) : SM_RC_NOT_CONNECTED;
}

}  // namespace

STANDIN_EXPORT int32_t SM_API SmApiVersionCheck(const char* version) {
  STANDIN_ENTER("SmApiVersionCheck", text(version));
  // A null text is an argument error. Otherwise only "5", or a text beginning "5.", is accepted:
  // "5.2" passes, while "50" or "6.0" gives SM_RC_VERSION_MISMATCH.
  if (!version) return SM_RC_INVALID_ARGUMENT;
  // This engine speaks version 5 of the interface.
  return std::strncmp(version, "5.", 2) == 0 || std::strcmp(version, "5") == 0
             ? SM_RC_OK
             : SM_RC_VERSION_MISMATCH;
}

STANDIN_EXPORT int32_t SM_API SmOpen(uint32_t count, const SmAttribute* attributes) {
  STANDIN_ENTER("SmOpen", join({num(count), standin::attributes(count, attributes)}));
  // Unlike SmSesOpen, the caller gets only the result code; the new handle never leaves this
  // function.
  SmSession session = 0;
  return Engine::instance().open(&session, count, attributes);
}

STANDIN_EXPORT int32_t SM_API SmConnect(uint32_t count, const SmAttribute* attributes,
                                        SmMessage* reply) {
  STANDIN_ENTER("SmConnect", join({num(count), standin::attributes(count, attributes)}));
  return onThreadSession(&Engine::connect, count, attributes, reply);
}

STANDIN_EXPORT int32_t SM_API SmDisconnect(uint32_t count, const SmAttribute* attributes) {
  STANDIN_ENTER("SmDisconnect", join({num(count), standin::attributes(count, attributes)}));
  // The attributes are only logged; Engine::disconnect takes the session alone.
  return onThreadSession(&Engine::disconnect);
}

STANDIN_EXPORT int32_t SM_API SmClose(void) {
  STANDIN_ENTER("SmClose", "");
  // Closing acts on the thread's session; which session, if any, the next plain call finds is
  // decided by plainSession().
  return onThreadSession(&Engine::close);
}

STANDIN_EXPORT int32_t SM_API SmSet(uint32_t item, int32_t value, SmMessage* reply) {
  STANDIN_ENTER("SmSet", join({num(item), num(value)}));
  return onThreadSession(&Engine::set, item, value, reply);
}

STANDIN_EXPORT int32_t SM_API SmQuery(uint32_t item, SmMessage* reply) {
  STANDIN_ENTER("SmQuery", num(item));
  return onThreadSession(&Engine::query, item, reply);
}

STANDIN_EXPORT int32_t SM_API SmDefineGrammar(const char* vocab, const char* path,
                                              uint32_t flags, SmMessage* reply) {
  STANDIN_ENTER("SmDefineGrammar", join({text(vocab), text(path), num(flags)}));
  // flags is only logged; defineGrammar gets just the vocabulary name and the path.
  return onThreadSession(&Engine::defineGrammar, vocab, path, reply);
}

STANDIN_EXPORT int32_t SM_API SmDefineVocab(const char* vocab, uint32_t wordCount,
                                            EngineWord* const* words, SmMessage* reply) {
  STANDIN_ENTER("SmDefineVocab",
                join({text(vocab), num(wordCount), standin::words(wordCount, words)}));
  return onThreadSession(&Engine::defineVocab, vocab, wordCount, words, reply);
}

STANDIN_EXPORT int32_t SM_API SmQueryVocabs(SmMessage* reply) {
  STANDIN_ENTER("SmQueryVocabs", "");
  return onThreadSession(&Engine::queryVocabs, reply);
}

STANDIN_EXPORT int32_t SM_API SmUndefineVocab(const char* vocab, SmMessage* reply) {
  STANDIN_ENTER("SmUndefineVocab", text(vocab));
  return onThreadSession(&Engine::undefineVocab, vocab, reply);
}

STANDIN_EXPORT int32_t SM_API SmEnableVocab(const char* vocab, SmMessage* reply) {
  STANDIN_ENTER("SmEnableVocab", text(vocab));
  // Enable and disable share Engine::enableVocab and differ only in the bool; SmMicOn and SmMicOff
  // do the same with Engine::microphone.
  return onThreadSession(&Engine::enableVocab, vocab, true, reply);
}

STANDIN_EXPORT int32_t SM_API SmDisableVocab(const char* vocab, SmMessage* reply) {
  STANDIN_ENTER("SmDisableVocab", text(vocab));
  return onThreadSession(&Engine::enableVocab, vocab, false, reply);
}

STANDIN_EXPORT int32_t SM_API SmRequestFocus(SmMessage* reply) {
  STANDIN_ENTER("SmRequestFocus", "");
  return onThreadSession(&Engine::requestFocus, reply);
}

STANDIN_EXPORT int32_t SM_API SmMicOn(SmMessage* reply) {
  STANDIN_ENTER("SmMicOn", "");
  return onThreadSession(&Engine::microphone, true, reply);
}

STANDIN_EXPORT int32_t SM_API SmMicOff(SmMessage* reply) {
  STANDIN_ENTER("SmMicOff", "");
  return onThreadSession(&Engine::microphone, false, reply);
}

STANDIN_EXPORT int32_t SM_API SmRecognizeNextWord(SmMessage* reply) {
  STANDIN_ENTER("SmRecognizeNextWord", "");
  return onThreadSession(&Engine::recognizeNextWord, reply);
}

STANDIN_EXPORT int32_t SM_API SmHaltRecognizer(SmMessage* reply) {
  STANDIN_ENTER("SmHaltRecognizer", "");
  return onThreadSession(&Engine::haltRecognizer, reply);
}

STANDIN_EXPORT int32_t SM_API SmReceiveMsg(SmNotifyId id, SmMessage* message) {
  STANDIN_ENTER("SmReceiveMsg", standin::num(id));
  // The notification id and the message output pass through unchanged. A thread without a session
  // gets SM_RC_NOT_CONNECTED, and message is left unwritten.
  return onThreadSession(&Engine::receiveMessage, id, message);
}

STANDIN_EXPORT int32_t SM_API SmQueryPhraseAlternatives(uint32_t which, SmMessage* reply) {
  STANDIN_ENTER("SmQueryPhraseAlternatives", num(which));
  // which is passed on as given to Engine::queryPhraseAlternatives; this layer adds only the
  // session lookup.
  return onThreadSession(&Engine::queryPhraseAlternatives, which, reply);
}
