// Vocabularies of a session: compiled grammars, word lists and the built-in dictation
// vocabulary "text"; the pool check (81) and the user's personal pool; the engine's users.
#include <algorithm>

#include "../grammar/GrammarFile.h"
#include "CodePage.h"
#include "Engine.h"
#include "TextFile.h"

namespace standin {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The spellings of word records, skipping records without one. A record carries a length, but
// the spelling is a NUL-terminated text and the text is what counts (a length may count
// characters rather than bytes).
std::vector<std::string> givenWords(uint32_t count, EngineWord* const* words) {
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < count; ++i) {
    // Null records and null or empty spellings are skipped, so the result may be shorter than
    // count; duplicates keep their order.
    if (words[i] && words[i]->spelling && *words[i]->spelling) texts.push_back(words[i]->spelling);
  }
  return texts;
}

}  // namespace

// Linear search by exact name. The pointer points into the vector, so a later push_back or erase
// on vocabularies invalidates it.
Vocabulary* Session::vocabulary(const std::string& name) {
  for (Vocabulary& v : vocabularies) {
    if (v.name == name) return &v;
  }
  return nullptr;
}

// OK only when nothing was rejected; the reply then lists the rejected spellings, each copied into
// the reply's own storage by keep so they outlive the caller's strings.
int32_t Engine::poolReply(Session& s, const std::vector<std::string>& rejected, SmMessage* out) {
  int32_t rc = rejected.empty() ? SM_RC_OK : SM_RC_WORDS_NOT_IN_POOL;
  SmMessageData* r = reply(s, rc, out);
  r->items = kItemVocWords;
  for (const std::string& w : rejected) {
    EngineWord record{};
    record.spelling = r->keep(w);
    // Byte count of the spelling in the session's code page.
    record.length = static_cast<uint16_t>(w.size());
    r->vocWords.push_back(record);
  }
  return rc;
}

// A spelling the session pool lacks goes only to the rejected list and is not added; one already
// in the list is appended again.
int32_t Engine::addWords(Session& s, Vocabulary& v, uint32_t count, EngineWord* const* words,
                         SmMessage* out) {
  std::vector<std::string> rejected;
  for (const std::string& w : givenWords(count, words)) {
    (s.pool.contains(w) ? v.words : rejected).push_back(w);
  }
  return poolReply(s, rejected, out);
}

int32_t Engine::defineGrammar(SmSession handle, const char* vocab, const char* path,
                              SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  // An empty or null name fails without filling a reply.
  if (!vocab || !*vocab) return SM_RC_INVALID_ARGUMENT;
  // A name used by any vocabulary of the session, whatever its kind, is refused.
  if (s->vocabulary(vocab)) return answer(*s, SM_RC_VOCAB_EXISTS, out);
  std::string bytes, reason;
  Vocabulary v;
  // Missing path, unreadable file and unreadable grammar all give CANNOT_LOAD; reason is not
  // passed on.
  if (!path || !readWholeFile(path, bytes) || !grammar::readCompiled(bytes, v.grammar, reason)) {
    return answer(*s, SM_RC_CANNOT_LOAD, out);
  }
  // Compiled grammars hold UTF-8; the engine matches in its own code page.
  for (grammar::Node& n : v.grammar.nodes) n.text = convertText(n.text, CP_UTF8, s->codePage);
  v.name = vocab;
  v.kind = VocabKind::Grammar;
  // Grammar words missing from the pool do not stop the definition: they are recorded as rejected,
  // recognise drops every parse using one, and the reply lists them with WORDS_NOT_IN_POOL.
  for (const std::string& w : v.grammar.words()) {
    if (!s->pool.contains(w)) v.rejected.push_back(w);
  }
  s->vocabularies.push_back(std::move(v));
  // back() is the vocabulary just added; v was moved from and is not used again.
  return poolReply(*s, s->vocabularies.back().rejected, out);
}

int32_t Engine::defineVocab(SmSession handle, const char* vocab, uint32_t count,
                            EngineWord* const* words, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  if (!vocab || !*vocab || (count && !words)) return SM_RC_INVALID_ARGUMENT;
  if (s->vocabulary(vocab)) return answer(*s, SM_RC_VOCAB_EXISTS, out);
  Vocabulary v;
  v.name = vocab;
  v.kind = VocabKind::Words;
  // The list exists before its words are checked, so it stays defined even when every word is
  // rejected.
  s->vocabularies.push_back(std::move(v));
  return addWords(*s, s->vocabularies.back(), count, words, out);
}

int32_t Engine::undefineVocab(SmSession handle, const char* vocab, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  for (auto it = s->vocabularies.begin(); it != s->vocabularies.end(); ++it) {
    // The dictation vocabulary and a null name both end as NO_SUCH_VOCAB; returning right after
    // erase keeps the invalidated iterator unused.
    if (vocab && it->name == vocab && it->kind != VocabKind::Dictation) {
      s->vocabularies.erase(it);
      return answer(*s, SM_RC_OK, out);
    }
  }
  return answer(*s, SM_RC_NO_SUCH_VOCAB, out);
}

int32_t Engine::enableVocab(SmSession handle, const char* vocab, bool enable, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  Vocabulary* v = vocab ? s->vocabulary(vocab) : nullptr;
  int32_t rc = v ? SM_RC_OK : SM_RC_NO_SUCH_VOCAB;
  // Any kind may be switched, dictation included; recognise considers only enabled vocabularies.
  if (v) v->enabled = enable;
  return answer(*s, rc, out);
}

int32_t Engine::queryVocabs(SmSession handle, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  std::vector<std::string> names;
  // Names come in definition order, the order recognise tries them, where the first enabled match
  // wins.
  for (const Vocabulary& v : s->vocabularies) names.push_back(v.name);
  SmMessageData* r = reply(*s, SM_RC_OK, out);
  r->items = kItemVocabs;
  r->setNames(names);
  return SM_RC_OK;
}

int32_t Engine::addToVocab(SmSession handle, const char* vocab, uint32_t count,
                           EngineWord* const* words, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  if (count && !words) return SM_RC_INVALID_ARGUMENT;
  Vocabulary* v = vocab ? s->vocabulary(vocab) : nullptr;
  if (!v) return answer(*s, SM_RC_NO_SUCH_VOCAB, out);
  if (v->kind != VocabKind::Words) {  // grammars and dictation take no single words
    return answer(*s, SM_RC_CANNOT_LOAD, out);
  }
  return addWords(*s, *v, count, words, out);
}

int32_t Engine::removeFromVocab(SmSession handle, const char* vocab, uint32_t count,
                                EngineWord* const* words, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  if (count && !words) return SM_RC_INVALID_ARGUMENT;
  Vocabulary* v = vocab ? s->vocabulary(vocab) : nullptr;
  if (!v || v->kind != VocabKind::Words) return answer(*s, SM_RC_NO_SUCH_VOCAB, out);
  // Every copy of each given spelling is removed; spellings not in the list are ignored and the
  // answer is still OK.
  for (const std::string& text : givenWords(count, words)) {
    v->words.erase(std::remove(v->words.begin(), v->words.end(), text), v->words.end());
  }
  return answer(*s, SM_RC_OK, out);
}

int32_t Engine::addPronunciation(SmSession handle, const char* word, const char* pronunciation,
                                 SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  if (!word || !*word) return answer(*s, SM_RC_INVALID_ARGUMENT, out);
  // A null pronunciation is stored as empty text.
  int32_t rc = s->pool.addPersonal(word, pronunciation ? pronunciation : "") ? SM_RC_OK
                                                                             : SM_RC_FILE_ERROR;
  return answer(*s, rc, out);
}

int32_t Engine::queryUsers(SmSession handle, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  std::vector<std::string> names, ids;
  // Names are appended directly to this folder path, so it must end in a separator; an empty path
  // gives empty lists with OK.
  std::string users = userFolder("");
  if (!users.empty()) {
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((users + "*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        std::string id = entry.cFileName;
        // Only subdirectories count as users, apart from the . and .. entries.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || id == "." || id == "..") {
          continue;
        }
        char name[256];
        // The display name comes from the Name key of the User section in the user's user.ini,
        // falling back to the directory name and cut to 255 characters.
        GetPrivateProfileStringA("User", "Name", id.c_str(), name, sizeof name,
                                 (users + id + "\\user.ini").c_str());
        ids.push_back(id);
        names.push_back(name);
      } while (FindNextFileA(find, &entry));
      FindClose(find);
    }
  }
  SmMessageData* r = reply(*s, SM_RC_OK, out);
  r->items = kItemUsers;
  r->setNames(names);
  r->setIds(ids);
  return SM_RC_OK;
}

}  // namespace standin
