// Vocabularies of a session: compiled grammars, word lists and the built-in dictation
// vocabulary "text"; the pool check (81) and the user's personal pool; the engine's users.
#include <cstring>

#include "../grammar/GrammarFile.h"
#include "CodePage.h"
#include "Engine.h"
#include "TextFile.h"

namespace standin {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;


// The word lists' records carry a length, but the spelling is a NUL-terminated text; the text
// is what counts (a length may count characters rather than bytes).
bool wordText(const EngineWord* word, std::string& text) {
  if (!word || !word->spelling) return false;
  text = word->spelling;
  return !text.empty();
}

}  // namespace

Vocabulary* Session::vocabulary(const std::string& name) {
  for (Vocabulary& v : vocabularies) {
    if (v.name == name) return &v;
  }
  return nullptr;
}

int32_t Engine::checkWords(Session& s, const std::vector<std::string>& words,
                           std::vector<std::string>& rejected) {
  rejected.clear();
  for (const std::string& w : words) {
    if (!s.pool.contains(w)) rejected.push_back(w);
  }
  return rejected.empty() ? SM_RC_OK : SM_RC_WORDS_NOT_IN_POOL;
}

SmMessageData* Engine::rejectionReply(Session& s, int32_t rc, SmMessage* out,
                                      const std::vector<std::string>& rejected) {
  SmMessageData* r = reply(s, rc, out);
  r->items = kItemVocWords;
  for (const std::string& w : rejected) {
    EngineWord record{};
    record.spelling = r->keep(w);
    record.length = static_cast<uint16_t>(w.size());
    r->vocWords.push_back(record);
  }
  return r;
}

int32_t Engine::defineGrammar(SmSession handle, const char* vocab, const char* path,
                              SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  if (!vocab || !*vocab) return SM_RC_INVALID_ARGUMENT;
  if (s->vocabulary(vocab)) {
    reply(*s, SM_RC_VOCAB_EXISTS, out);
    return SM_RC_VOCAB_EXISTS;
  }
  std::string bytes, reason;
  Vocabulary v;
  if (!path || !readWholeFile(path, bytes) || !grammar::readCompiled(bytes, v.grammar, reason)) {
    reply(*s, SM_RC_CANNOT_LOAD, out);
    return SM_RC_CANNOT_LOAD;
  }
  // Compiled grammars hold UTF-8; the engine matches in its own code page.
  for (grammar::Node& n : v.grammar.nodes) n.text = convertText(n.text, CP_UTF8, s->codePage);
  v.name = vocab;
  v.kind = VocabKind::Grammar;
  int32_t rc = checkWords(*s, v.grammar.words(), v.rejected);
  s->vocabularies.push_back(std::move(v));
  rejectionReply(*s, rc, out, s->vocabularies.back().rejected);
  return rc;
}

int32_t Engine::defineVocab(SmSession handle, const char* vocab, uint32_t count,
                            EngineWord* const* words, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  if (!vocab || !*vocab || (count && !words)) return SM_RC_INVALID_ARGUMENT;
  if (s->vocabulary(vocab)) {
    reply(*s, SM_RC_VOCAB_EXISTS, out);
    return SM_RC_VOCAB_EXISTS;
  }
  Vocabulary v;
  v.name = vocab;
  v.kind = VocabKind::Words;
  std::vector<std::string> given;
  for (uint32_t i = 0; i < count; ++i) {
    std::string text;
    if (wordText(words[i], text)) given.push_back(text);
  }
  std::vector<std::string> rejected;
  int32_t rc = checkWords(*s, given, rejected);
  for (const std::string& w : given) {
    if (s->pool.contains(w)) v.words.push_back(w);
  }
  s->vocabularies.push_back(std::move(v));
  rejectionReply(*s, rc, out, rejected);
  return rc;
}

int32_t Engine::undefineVocab(SmSession handle, const char* vocab, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  for (auto it = s->vocabularies.begin(); it != s->vocabularies.end(); ++it) {
    if (vocab && it->name == vocab && it->kind != VocabKind::Dictation) {
      s->vocabularies.erase(it);
      reply(*s, SM_RC_OK, out);
      return SM_RC_OK;
    }
  }
  reply(*s, SM_RC_NO_SUCH_VOCAB, out);
  return SM_RC_NO_SUCH_VOCAB;
}

int32_t Engine::enableVocab(SmSession handle, const char* vocab, bool enable, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  Vocabulary* v = vocab ? s->vocabulary(vocab) : nullptr;
  int32_t rc = v ? SM_RC_OK : SM_RC_NO_SUCH_VOCAB;
  if (v) v->enabled = enable;
  reply(*s, rc, out);
  return rc;
}

int32_t Engine::queryVocabs(SmSession handle, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  std::vector<std::string> names;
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
  if (!v) {
    reply(*s, SM_RC_NO_SUCH_VOCAB, out);
    return SM_RC_NO_SUCH_VOCAB;
  }
  if (v->kind != VocabKind::Words) {  // grammars and dictation take no single words
    reply(*s, SM_RC_CANNOT_LOAD, out);
    return SM_RC_CANNOT_LOAD;
  }
  std::vector<std::string> given, rejected;
  for (uint32_t i = 0; i < count; ++i) {
    std::string text;
    if (wordText(words[i], text)) given.push_back(text);
  }
  int32_t rc = checkWords(*s, given, rejected);
  for (const std::string& w : given) {
    if (s->pool.contains(w)) v->words.push_back(w);
  }
  rejectionReply(*s, rc, out, rejected);
  return rc;
}

int32_t Engine::removeFromVocab(SmSession handle, const char* vocab, uint32_t count,
                                EngineWord* const* words, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  if (count && !words) return SM_RC_INVALID_ARGUMENT;
  Vocabulary* v = vocab ? s->vocabulary(vocab) : nullptr;
  if (!v || v->kind != VocabKind::Words) {
    reply(*s, SM_RC_NO_SUCH_VOCAB, out);
    return SM_RC_NO_SUCH_VOCAB;
  }
  for (uint32_t i = 0; i < count; ++i) {
    std::string text;
    if (!wordText(words[i], text)) continue;
    for (auto it = v->words.begin(); it != v->words.end();) {
      it = *it == text ? v->words.erase(it) : std::next(it);
    }
  }
  reply(*s, SM_RC_OK, out);
  return SM_RC_OK;
}

int32_t Engine::addPronunciation(SmSession handle, const char* word, const char* pronunciation,
                                 SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  if (!word || !*word) {
    reply(*s, SM_RC_INVALID_ARGUMENT, out);
    return SM_RC_INVALID_ARGUMENT;
  }
  int32_t rc = s->pool.addPersonal(word, pronunciation ? pronunciation : "") ? SM_RC_OK
                                                                             : SM_RC_FILE_ERROR;
  reply(*s, rc, out);
  return rc;
}

int32_t Engine::queryUsers(SmSession handle, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  std::vector<std::string> names, ids;
  std::string users = userFolder("");
  if (!users.empty()) {
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((users + "*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        std::string id = entry.cFileName;
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || id == "." || id == "..") {
          continue;
        }
        char name[256];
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
