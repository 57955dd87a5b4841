// The stand-in engine's state: one model serves the session calls of the control and the calls
// without a session handle of the Director extension (those act on the calling thread's most
// recently opened session). Everything is guarded by one lock; the engine is called from the
// application's thread and, for utterances from other processes, from its listener window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "../grammar/Grammar.h"
#include "Message.h"
#include "Pool.h"
#include "Settings.h"

namespace standin {

struct Utterance {
  std::string text;     // in the engine's code page
  int32_t confidence;   // 0 to 100
};

enum class VocabKind { Grammar, Words, Dictation };

struct Vocabulary {
  std::string name;
  VocabKind kind = VocabKind::Words;
  bool enabled = false;
  grammar::Grammar grammar;          // texts in the session's code page
  std::vector<std::string> words;    // word lists
  std::vector<std::string> rejected; // words not in the pool: never recognised
};

// What the engine remembers of a recognised word (for audio, alternates and corrections).
struct WordRecord {
  std::string spelling;
  std::string vocab;
  uint32_t durationMs = 0;
};

struct Session {
  SmSession handle = 0;
  std::string applicationName;
  HWND window = nullptr;
  bool connected = false;
  bool dropped = false;

  std::string userId, task, language;
  uint32_t codePage = 0;
  std::map<uint32_t, int32_t> items;

  // Replies and notifications, oldest first; bounded (see kKeptMessages).
  std::deque<std::unique_ptr<SmMessageData>> messages;

  // Alternatives of the last received annotated phrase, served one per query.
  std::vector<Phrase> alternatives;
  size_t alternativeCursor = 0;
  bool endlessAlternatives = false;

  bool recognitionPending = false;
  std::deque<Utterance> utterances;
  std::vector<Utterance> audioSource;  // from the audio-source parameter file
  size_t audioSourceNext = 0;

  Pool pool;
  std::vector<Vocabulary> vocabularies;  // in definition order; "text" is built in
  std::map<int32_t, WordRecord> keptAudio;
  std::string wavFile;                   // where SmSesPlayWords with option 8 writes

  HWND listener = nullptr;               // receives utterances from other processes

  int32_t item(uint32_t number) const;
  Vocabulary* vocabulary(const std::string& name);
};

class Engine {
public:
  // A message stays valid at least until its session has produced this many newer messages.
  static constexpr size_t kKeptMessages = 256;

  static Engine& instance();

  std::recursive_mutex& mutex() { return mutex_; }

  // ---- sessions -----------------------------------------------------------------------------
  int32_t open(SmSession* session, uint32_t count, const SmAttribute* attributes);
  int32_t connect(SmSession session, uint32_t count, const SmAttribute* attributes,
                  SmMessage* reply);
  int32_t disconnect(SmSession session);
  int32_t close(SmSession session);
  int32_t set(SmSession session, uint32_t item, int32_t value, SmMessage* reply);
  int32_t query(SmSession session, uint32_t item, SmMessage* reply);
  int32_t queryDefault(SmSession session, uint32_t selector, SmMessage* reply);
  int32_t queryLanguages(SmSession session, SmMessage* reply);
  int32_t querySessions(SmSession session, SmMessage* reply);
  int32_t requestFocus(SmSession session, SmMessage* reply);
  int32_t releaseFocus(SmSession session, SmMessage* reply);
  int32_t microphone(SmSession session, bool on, SmMessage* reply);
  int32_t recognizeNextWord(SmSession session, SmMessage* reply);
  int32_t haltRecognizer(SmSession session, SmMessage* reply);
  int32_t receiveMessage(SmSession session, SmNotifyId id, SmMessage* message);
  int32_t queryPhraseAlternatives(SmSession session, uint32_t which, SmMessage* reply);

  // ---- vocabularies --------------------------------------------------------------------------
  int32_t defineGrammar(SmSession session, const char* vocab, const char* path, SmMessage* reply);
  int32_t defineVocab(SmSession session, const char* vocab, uint32_t count,
                      EngineWord* const* words, SmMessage* reply);
  int32_t undefineVocab(SmSession session, const char* vocab, SmMessage* reply);
  int32_t enableVocab(SmSession session, const char* vocab, bool enable, SmMessage* reply);
  int32_t queryVocabs(SmSession session, SmMessage* reply);
  int32_t addToVocab(SmSession session, const char* vocab, uint32_t count,
                     EngineWord* const* words, SmMessage* reply);
  int32_t removeFromVocab(SmSession session, const char* vocab, uint32_t count,
                          EngineWord* const* words, SmMessage* reply);
  int32_t addPronunciation(SmSession session, const char* word, const char* pronunciation,
                           SmMessage* reply);
  int32_t queryUsers(SmSession session, SmMessage* reply);

  // ---- audio, alternates and corrections --------------------------------------------------------
  int32_t playWords(SmSession session, uint32_t count, const int32_t* tags, uint32_t options,
                    SmMessage* reply);
  int32_t discardData(SmSession session, SmMessage* reply);
  int32_t setDirectory(SmSession session, uint32_t which, const char* fileName, SmMessage* reply);
  int32_t setBinary(SmSession session, uint32_t item, uint32_t count, const void* bytes,
                    SmMessage* reply);
  int32_t queryAlternates(SmSession session, uint32_t count, const int32_t* tags,
                          SmMessage* reply);
  int32_t wordCorrection(uint32_t tagCount, const int32_t* tags, uint32_t spellingCount,
                         const char* const* spellings, const char* const* pronunciations,
                         int32_t newPronunciation, SmMessage* reply);

  // ---- utterances from other processes ----------------------------------------------------------
  // Posts a request to switch the microphone on (122) or off (123) to the session (0: the one
  // that has the focus).
  int32_t requestMicrophone(SmSession session, bool on);
  bool hasFocus(SmSession session);

  // The session that the calls without a session handle use on this thread (0: none).
  SmSession plainSession();

  // ---- messages -----------------------------------------------------------------------------
  // The message behind a handle, or null when the handle names no message the engine keeps.
  SmMessageData* findMessage(SmMessage message);

  // Before the library unloads: closes the listener windows this thread owns, so that no
  // window is left whose procedure is gone.
  void shutdown();

  // ---- test interface -----------------------------------------------------------------------
  SmSession findSession(const char* applicationName);
  void dropConnection(SmSession session);
  int32_t postRaw(SmSession session, std::unique_ptr<SmMessageData> message);
  int32_t speak(SmSession session, const char* utterance, int32_t confidence);

private:
  Engine() = default;

  // Finds a session; answers SM_RC_BAD_SESSION, SM_RC_CONNECTION_LOST or, when the call needs a
  // connection, SM_RC_NOT_CONNECTED.
  int32_t lookup(SmSession handle, bool needConnected, Session*& session);
  SmMessageData* addMessage(Session& session, std::unique_ptr<SmMessageData> message);
  // Makes a reply of the session carrying rc and hands it out through `reply` (when not null).
  SmMessageData* reply(Session& session, int32_t rc, SmMessage* reply);
  // The same for a reply that carries nothing else; answers rc.
  int32_t answer(Session& session, int32_t rc, SmMessage* reply);
  void post(Session& session, std::unique_ptr<SmMessageData> message);
  void postMicState(int32_t state);
  void postFocus(SmSession focused, int32_t reason);
  void forgetMessages(Session& session);

  // Recognition: takes utterances while a request is pending and posts what was recognised.
  void process(Session& session);
  void recognise(Session& session, const Utterance& utterance);
  std::string applyCorrections(const std::string& text) const;
  int32_t nextTag(const PhraseWord& word, Session& session);
  void postAudioLevel(Session& session, int16_t level);
  // Replies 81 listing the words that the pool lacks, or 0 when there are none; answers the code.
  int32_t poolReply(Session& session, const std::vector<std::string>& rejected, SmMessage* out);
  // Adds the words that the pool holds to a word list; the others are refused with poolReply.
  int32_t addWords(Session& session, Vocabulary& vocabulary, uint32_t count,
                   EngineWord* const* words, SmMessage* out);

  std::recursive_mutex mutex_;
  std::map<SmSession, std::unique_ptr<Session>> sessions_;
  std::set<SmMessageData*> live_;
  std::map<DWORD, SmSession> plainSessions_;
  SmSession nextSession_ = 0x5e01;
  SmNotifyId nextNotifyId_ = 0x4e01;
  SmSession focused_ = 0;
  int32_t nextTag_ = 1;
  std::map<int32_t, WordRecord> words_;                    // recent recognised words by tag
  std::vector<std::pair<std::string, std::string>> corrections_;  // heard -> meant
};

}  // namespace standin
