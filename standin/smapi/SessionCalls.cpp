// smapi.dll: the session calls (the control's recognition session).
#include "../engine/Engine.h"
#include "../engine/Exports.h"

// Exports the session calls. Each one logs its name and arguments through STANDIN_ENTER, then
// passes the session handle and the remaining arguments to the Engine member of the same meaning
// on Engine::instance(). No argument checks happen here: null handles, unknown sessions and null
// outputs are all left to the engine. SmSesOpen passes the caller's session pointer to
// Engine::open, and every other call takes the handle by value. SmWordCorrection, listed last,
// takes no session at all.
VOX_SMAPI_SESSION_CALLS(STANDIN_DECLARE_SM)

using standin::Engine;
using standin::join;
using standin::num;
using standin::text;

namespace {
// Session handles are logged as plain numbers, whereas the readers log message handles with
// hexPtr.
std::string ses(SmSession session) { return standin::num(session); }
}  // namespace

STANDIN_EXPORT int32_t SM_API SmSesOpen(SmSession* session, uint32_t count,
                                        const SmAttribute* attributes) {
  STANDIN_ENTER("SmSesOpen", join({num(count), standin::attributes(count, attributes)}));
  // The caller's pointer goes straight to Engine::open, the same member SmOpen uses with a local
  // handle, so both entry points open sessions in the same way.
  return Engine::instance().open(session, count, attributes);
}

STANDIN_EXPORT int32_t SM_API SmSesConnect(SmSession session, uint32_t count,
                                           const SmAttribute* attributes, SmMessage* reply) {
  STANDIN_ENTER("SmSesConnect",
                join({ses(session), num(count), standin::attributes(count, attributes)}));
  return Engine::instance().connect(session, count, attributes, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesDisconnect(SmSession session, uint32_t count,
                                              const SmAttribute* attributes) {
  STANDIN_ENTER("SmSesDisconnect",
                join({ses(session), num(count), standin::attributes(count, attributes)}));
  // count and attributes are logged but not passed on; Engine::disconnect takes the session alone,
  // as it does for SmDisconnect.
  return Engine::instance().disconnect(session);
}

STANDIN_EXPORT int32_t SM_API SmSesClose(SmSession session) {
  STANDIN_ENTER("SmSesClose", ses(session));
  // This reaches the same Engine::close that SmClose reaches through the thread's session, so a
  // session can be closed from either entry point.
  return Engine::instance().close(session);
}

STANDIN_EXPORT int32_t SM_API SmSesSet(SmSession session, uint32_t item, int32_t value,
                                       SmMessage* reply) {
  STANDIN_ENTER("SmSesSet", join({ses(session), num(item), num(value)}));
  // set and query mirror SmSet and SmQuery but name the session explicitly instead of using the
  // thread's session.
  return Engine::instance().set(session, item, value, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesQuery(SmSession session, uint32_t item, SmMessage* reply) {
  STANDIN_ENTER("SmSesQuery", join({ses(session), num(item)}));
  return Engine::instance().query(session, item, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesQueryDefault(SmSession session, uint32_t selector,
                                                SmMessage* reply) {
  STANDIN_ENTER("SmSesQueryDefault", join({ses(session), num(selector)}));
  // selector is passed on as given; Engine::queryDefault decides its meaning.
  return Engine::instance().queryDefault(session, selector, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesQueryLanguages(SmSession session, SmMessage* reply) {
  STANDIN_ENTER("SmSesQueryLanguages", ses(session));
  // The reply is meant for SmGetLanguages, which answers SM_RC_NO_DATA unless the reply carries
  // kItemLanguages.
  return Engine::instance().queryLanguages(session, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesQuerySessions(SmSession session, SmMessage* reply) {
  STANDIN_ENTER("SmSesQuerySessions", ses(session));
  return Engine::instance().querySessions(session, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesRequestFocus(SmSession session, SmMessage* reply) {
  STANDIN_ENTER("SmSesRequestFocus", ses(session));
  return Engine::instance().requestFocus(session, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesReleaseFocus(SmSession session, SmMessage* reply) {
  STANDIN_ENTER("SmSesReleaseFocus", ses(session));
  // Releasing focus has no plain counterpart; among the plain calls, only SmRequestFocus exists.
  return Engine::instance().releaseFocus(session, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesMicOn(SmSession session, SmMessage* reply) {
  STANDIN_ENTER("SmSesMicOn", ses(session));
  return Engine::instance().microphone(session, true, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesMicOff(SmSession session, SmMessage* reply) {
  STANDIN_ENTER("SmSesMicOff", ses(session));
  // MicOn and MicOff share Engine::microphone and differ only in the bool.
  return Engine::instance().microphone(session, false, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesRecognizeNextWord(SmSession session, SmMessage* reply) {
  STANDIN_ENTER("SmSesRecognizeNextWord", ses(session));
  // RecognizeNextWord and HaltRecognizer take only a reply; what they start or stop is kept in the
  // engine.
  return Engine::instance().recognizeNextWord(session, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesHaltRecognizer(SmSession session, SmMessage* reply) {
  STANDIN_ENTER("SmSesHaltRecognizer", ses(session));
  return Engine::instance().haltRecognizer(session, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesReceiveMsg(SmSession session, SmNotifyId id,
                                              SmMessage* message) {
  STANDIN_ENTER("SmSesReceiveMsg", join({ses(session), standin::num(id)}));
  // id and the message output pass through unchanged; SmReceiveMsg reaches the same member for the
  // thread's session.
  return Engine::instance().receiveMessage(session, id, message);
}

STANDIN_EXPORT int32_t SM_API SmSesQueryAlternates(SmSession session, uint32_t tagCount,
                                                   const int32_t* tags, SmMessage* reply) {
  STANDIN_ENTER("SmSesQueryAlternates",
                join({ses(session), num(tagCount), standin::tags(tagCount, tags)}));
  // tags is read as tagCount entries by both the logger and the engine, so the count the caller
  // gives must match the array.
  return Engine::instance().queryAlternates(session, tagCount, tags, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesQueryPhraseAlternatives(SmSession session, uint32_t which,
                                                           SmMessage* reply) {
  STANDIN_ENTER("SmSesQueryPhraseAlternatives", join({ses(session), num(which)}));
  return Engine::instance().queryPhraseAlternatives(session, which, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesDefineGrammar(SmSession session, const char* vocab,
                                                 const char* path, uint32_t flags,
                                                 SmMessage* reply) {
  STANDIN_ENTER("SmSesDefineGrammar", join({ses(session), text(vocab), text(path), num(flags)}));
  // flags is only logged; the engine gets just the vocabulary name and the grammar path.
  return Engine::instance().defineGrammar(session, vocab, path, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesDefineVocab(SmSession session, const char* vocab,
                                               uint32_t wordCount, EngineWord* const* words,
                                               SmMessage* reply) {
  STANDIN_ENTER("SmSesDefineVocab", join({ses(session), text(vocab), num(wordCount),
                                          standin::words(wordCount, words)}));
  // words holds wordCount pointers; define, add and remove all hand the engine the same count and
  // array shape.
  return Engine::instance().defineVocab(session, vocab, wordCount, words, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesUndefineVocab(SmSession session, const char* vocab,
                                                 SmMessage* reply) {
  STANDIN_ENTER("SmSesUndefineVocab", join({ses(session), text(vocab)}));
  // Undefining takes only the vocabulary name; no word list is involved.
  return Engine::instance().undefineVocab(session, vocab, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesEnableVocab(SmSession session, const char* vocab,
                                               SmMessage* reply) {
  STANDIN_ENTER("SmSesEnableVocab", join({ses(session), text(vocab)}));
  // Enable and disable share Engine::enableVocab with a bool, as the plain calls do.
  return Engine::instance().enableVocab(session, vocab, true, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesDisableVocab(SmSession session, const char* vocab,
                                                SmMessage* reply) {
  STANDIN_ENTER("SmSesDisableVocab", join({ses(session), text(vocab)}));
  return Engine::instance().enableVocab(session, vocab, false, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesQueryVocabs(SmSession session, SmMessage* reply) {
  STANDIN_ENTER("SmSesQueryVocabs", ses(session));
  return Engine::instance().queryVocabs(session, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesAddToVocab(SmSession session, const char* vocab,
                                              uint32_t wordCount, EngineWord* const* words,
                                              SmMessage* reply) {
  STANDIN_ENTER("SmSesAddToVocab", join({ses(session), text(vocab), num(wordCount),
                                         standin::words(wordCount, words)}));
  // Adding and removing words have no plain counterparts; both name the vocabulary by its text.
  return Engine::instance().addToVocab(session, vocab, wordCount, words, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesRemoveFromVocab(SmSession session, const char* vocab,
                                                   uint32_t wordCount, EngineWord* const* words,
                                                   SmMessage* reply) {
  STANDIN_ENTER("SmSesRemoveFromVocab", join({ses(session), text(vocab), num(wordCount),
                                              standin::words(wordCount, words)}));
  return Engine::instance().removeFromVocab(session, vocab, wordCount, words, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesAddPronunciation(SmSession session, const char* word,
                                                    const char* pronunciation, int32_t reserved,
                                                    int32_t pool, int32_t kind,
                                                    SmMessage* reply) {
  STANDIN_ENTER("SmSesAddPronunciation", join({ses(session), text(word), text(pronunciation),
                                               num(reserved), num(pool), num(kind)}));
  // reserved, pool and kind are only logged; addPronunciation receives just the word and
  // pronunciation texts.
  return Engine::instance().addPronunciation(session, word, pronunciation, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesPlayWords(SmSession session, uint32_t tagCount,
                                             const int32_t* tags, uint32_t options,
                                             SmMessage* reply) {
  STANDIN_ENTER("SmSesPlayWords",
                join({ses(session), num(tagCount), standin::tags(tagCount, tags), num(options)}));
  // Unlike the flags of SmSesDefineGrammar, options does reach the engine.
  return Engine::instance().playWords(session, tagCount, tags, options, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesDiscardData(SmSession session, SmMessage* reply) {
  STANDIN_ENTER("SmSesDiscardData", ses(session));
  return Engine::instance().discardData(session, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesSetDirectory(SmSession session, uint32_t which,
                                                const char* fileName, SmMessage* reply) {
  STANDIN_ENTER("SmSesSetDirectory", join({ses(session), num(which), text(fileName)}));
  // which and fileName are forwarded as given; Engine::setDirectory decides what they mean.
  return Engine::instance().setDirectory(session, which, fileName, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesSetBinary(SmSession session, uint32_t item, uint32_t byteCount,
                                             const void* bytes, SmMessage* reply) {
  STANDIN_ENTER("SmSesSetBinary", join({ses(session), num(item), num(byteCount),
                                        standin::bytes(byteCount, bytes)}));
  // The log reads the data through standin::bytes, so byteCount must not exceed what bytes points
  // at, for the logging as well as for the engine.
  return Engine::instance().setBinary(session, item, byteCount, bytes, reply);
}

STANDIN_EXPORT int32_t SM_API SmSesQueryUsers(SmSession session, SmMessage* reply) {
  STANDIN_ENTER("SmSesQueryUsers", ses(session));
  // The users reply serves both SmGetUsers and SmGetUserIds, which require kItemUsers.
  return Engine::instance().queryUsers(session, reply);
}

STANDIN_EXPORT int32_t SM_API SmWordCorrection(uint32_t tagCount, const int32_t* tags,
                                               uint32_t spellingCount,
                                               const char* const* spellings,
                                               const char* const* pronunciations,
                                               int32_t newPronunciation, SmMessage* reply) {
  STANDIN_ENTER("SmWordCorrection",
                join({num(tagCount), standin::tags(tagCount, tags), num(spellingCount),
                      standin::texts(spellingCount, spellings),
                      standin::texts(spellingCount, pronunciations), num(newPronunciation)}));
  // No session is named: Engine::wordCorrection receives the tags, spellings, pronunciations and
  // newPronunciation directly. pronunciations is logged with spellingCount as its length, so it is
  // treated as running parallel to spellings.
  return Engine::instance().wordCorrection(tagCount, tags, spellingCount, spellings,
                                           pronunciations, newPronunciation, reply);
}
