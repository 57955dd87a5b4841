// Emulated recognition: each recognition request takes the next utterance (spoken through the
// test interface or another process, or read from the audio-source file) and matches it against
// the enabled vocabularies of the session: grammars give annotated phrases (175) with their
// alternative parses, word lists plain phrases (106), the dictation vocabulary "text" dictated
// phrases (105). An utterance nothing accepts gives a rejected phrase; one whose confidence is
// below the threshold (item 11, 0 to 10) carries the rejected mark.
#include <algorithm>
#include <cstring>

#include "../grammar/GrammarMatcher.h"
#include "../grammar/TextScan.h"
#include "CodePage.h"
#include "Engine.h"
#include "TextFile.h"

namespace standin {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Words remembered by tag (engine-wide) and audio kept per session: the most recent ones only,
// so that a long run stays within bounded memory.
constexpr size_t kRememberedWords = 4096;
constexpr const char* kDictation = "text";

// Synthesised audio lasts about as long as saying the word would.
uint32_t durationOf(const std::string& spelling) {
  return 150 + 90 * static_cast<uint32_t>(spelling.size());
}

// Splits dictated text into pool words, longest first; a character no pool word starts with
// becomes a word of its own.
std::vector<PhraseWord> splitDictation(const Pool& pool, const std::string& text,
                                       const grammar::TextScan& scan) {
  std::vector<PhraseWord> words;
  size_t pos = scan.skipBlanks(text, 0);
  while (pos < text.size()) {
    PhraseWord w;
    w.vocab = kDictation;
    size_t end = std::string::npos;
    for (const PoolWord* candidate : pool.bySpellingLength()) {
      end = scan.matchWord(text, pos, candidate->spelling);
      if (end != std::string::npos) {
        w.spelling = candidate->spelling;
        w.pronunciation = candidate->reading;
        if (candidate->number) w.attribute = SM_WORD_ATTR_NUMBER;
        break;
      }
    }
    if (end == std::string::npos) {
      end = pos + std::max<size_t>(1, scan.charLength(text, pos));
      w.spelling = text.substr(pos, end - pos);
      w.pronunciation = w.spelling;
    }
    words.push_back(w);
    pos = scan.skipBlanks(text, end);
  }
  return words;
}

// Splits an utterance into words of a word list (each word as the list spells it).
bool splitWordList(const std::vector<std::string>& list, const std::string& text, size_t pos,
                   const grammar::TextScan& scan, std::vector<std::string>& out) {
  pos = scan.skipBlanks(text, pos);
  if (pos == text.size()) return !out.empty();
  std::vector<const std::string*> ordered;
  for (const std::string& w : list) ordered.push_back(&w);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const std::string* a, const std::string* b) { return a->size() > b->size(); });
  for (const std::string* w : ordered) {
    size_t end = scan.matchWord(text, pos, *w);
    if (end == std::string::npos) continue;
    out.push_back(*w);
    if (splitWordList(list, text, end, scan, out)) return true;
    out.pop_back();
  }
  return false;
}

// "[NN] text" gives an utterance with confidence NN; plain text a clear one.
Utterance parseUtterance(const std::string& line) {
  Utterance u{line, 100};
  if (line.size() > 2 && line[0] == '[') {
    size_t close = line.find(']');
    if (close != std::string::npos && close > 1) {
      int value = 0;
      bool digits = true;
      for (size_t i = 1; i < close; ++i) {
        if (line[i] < '0' || line[i] > '9') digits = false;
        else value = value * 10 + (line[i] - '0');
      }
      if (digits) {
        u.confidence = std::min(value, 100);
        size_t start = close + 1;
        while (start < line.size() && line[start] == ' ') ++start;
        u.text = line.substr(start);
      }
    }
  }
  return u;
}

}  // namespace

int32_t Engine::nextTag(const PhraseWord& word, Session& s) {
  int32_t tag = nextTag_++;
  WordRecord record{word.spelling, word.vocab, durationOf(word.spelling)};
  words_[tag] = record;
  while (words_.size() > kRememberedWords) words_.erase(words_.begin());
  if (s.item(SM_ITEM_SAVE_AUDIO)) {
    s.keptAudio[tag] = record;
    while (s.keptAudio.size() > kRememberedWords) s.keptAudio.erase(s.keptAudio.begin());
  }
  return tag;
}

void Engine::postAudioLevel(Session& s, int16_t level) {
  if (!s.item(SM_ITEM_NOTIFY_AUDIO_LEVEL)) return;
  auto m = std::make_unique<SmMessageData>();
  m->type = SM_MSG_AUDIO_LEVEL;
  m->items = kItemAudioLevel;
  m->audioLevel = level;
  post(s, std::move(m));
}

std::string Engine::applyCorrections(const std::string& text) const {
  std::string out = text;
  for (const auto& c : corrections_) {
    if (c.first.empty()) continue;
    size_t at = 0;
    while ((at = out.find(c.first, at)) != std::string::npos) {
      out.replace(at, c.first.size(), c.second);
      at += c.second.size();
    }
  }
  return out;
}

void Engine::recognise(Session& s, const Utterance& utterance) {
  const std::string text = applyCorrections(utterance.text);
  const grammar::TextScan scan(s.codePage);
  int32_t threshold = std::max(0, std::min(10, s.item(SM_ITEM_THRESHOLD)));
  uint32_t state = utterance.confidence < threshold * 10 ? SM_PHRASE_REJECTED : 0;
  auto m = std::make_unique<SmMessageData>();
  m->items = kItemPhrase | kItemAnnotations;
  m->phraseState = state;

  auto finish = [&](Phrase words, uint32_t type) {
    for (PhraseWord& w : words) {
      w.score = static_cast<int16_t>(utterance.confidence);
      w.tag = nextTag(w, s);
    }
    m->type = type;
    m->setWords(words);
  };
  // A word of a vocabulary, with its reading from the pool.
  auto word = [&](const std::string& spelling, const std::string& vocab) {
    PhraseWord w;
    w.spelling = spelling;
    w.vocab = vocab;
    if (const PoolWord* p = s.pool.find(spelling)) w.pronunciation = p->reading;
    return w;
  };
  auto toPhrase = [&](const grammar::Parse& parse, const std::string& vocab) {
    Phrase words;
    for (const grammar::ParseItem& item : parse) {
      if (item.kind == grammar::NodeKind::Word) words.push_back(word(item.text, vocab));
    }
    return words;
  };
  auto usable = [](const Vocabulary& v, const std::vector<std::string>& spellings) {
    for (const std::string& w : spellings) {
      if (std::find(v.rejected.begin(), v.rejected.end(), w) != v.rejected.end()) return false;
    }
    return true;
  };

  bool matched = false;
  for (const Vocabulary& v : s.vocabularies) {
    if (!v.enabled || matched) continue;
    if (v.kind == VocabKind::Grammar) {
      std::vector<grammar::Parse> parses;
      for (grammar::Parse& p : grammar::matchUtterance(v.grammar, text, s.codePage)) {
        std::vector<std::string> spellings;
        for (const auto& item : p) {
          if (item.kind == grammar::NodeKind::Word) spellings.push_back(item.text);
        }
        if (usable(v, spellings)) parses.push_back(std::move(p));
      }
      if (parses.empty()) continue;
      finish(toPhrase(parses[0], v.name), SM_MSG_ANNOTATED_PHRASE);
      for (const grammar::ParseItem& item : parses[0]) {
        SmAnnotation a{};
        if (item.kind == grammar::NodeKind::Number) {
          a.type = SM_ANNOTATION_NUMBER;
          a.value.number = item.number;
        } else if (item.kind == grammar::NodeKind::Text) {
          a.type = SM_ANNOTATION_TEXT;
          a.value.text = m->keep(item.text);
        } else {
          continue;
        }
        m->annotations.push_back(a);
      }
      for (size_t i = 1; i < parses.size(); ++i) {
        Phrase alternative = toPhrase(parses[i], v.name);
        for (PhraseWord& w : alternative) w.tag = nextTag(w, s);
        m->alternatives.push_back(alternative);
      }
      matched = true;
    } else if (v.kind == VocabKind::Words) {
      std::vector<std::string> split;
      if (!splitWordList(v.words, text, 0, scan, split)) continue;
      Phrase words;
      for (const std::string& spelling : split) words.push_back(word(spelling, v.name));
      finish(words, SM_MSG_PHRASE);
      matched = true;
    }
  }
  if (!matched) {
    const Vocabulary* dictation = s.vocabulary(kDictation);
    if (dictation && dictation->enabled && scan.skipBlanks(text, 0) < text.size()) {
      finish(splitDictation(s.pool, text, scan), SM_MSG_DICTATED_PHRASE);
      matched = true;
    }
  }
  if (!matched) {
    // Nothing accepts the utterance: a rejected phrase without words.
    m->type = SM_MSG_ANNOTATED_PHRASE;
    m->phraseState = SM_PHRASE_REJECTED;
  }
  // The audio level rises while the words are heard and falls back once they end.
  postAudioLevel(s, static_cast<int16_t>((utterance.confidence + 5) / 10));
  post(s, std::move(m));
  postAudioLevel(s, 0);
}

void Engine::process(Session& s) {
  while (s.recognitionPending && s.connected && !s.dropped) {
    Utterance next;
    if (!s.utterances.empty()) {
      next = s.utterances.front();
      s.utterances.pop_front();
    } else if (s.audioSourceNext < s.audioSource.size()) {
      next = s.audioSource[s.audioSourceNext++];
    } else {
      return;
    }
    s.recognitionPending = false;
    recognise(s, next);
  }
}

int32_t Engine::speak(SmSession handle, const char* utterance, int32_t confidence) {
  Lock lock(mutex_);
  if (!utterance) return SM_RC_INVALID_ARGUMENT;
  if (!handle) handle = focused_;
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  s->utterances.push_back(Utterance{utterance, confidence < 0 ? 100 : std::min(confidence, 100)});
  process(*s);
  return SM_RC_OK;
}

int32_t Engine::requestMicrophone(SmSession handle, bool on) {
  Lock lock(mutex_);
  if (!handle) handle = focused_;
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  auto m = std::make_unique<SmMessageData>();
  m->type = on ? SM_MSG_REQUEST_MIC_ON : SM_MSG_REQUEST_MIC_OFF;
  post(*s, std::move(m));
  return SM_RC_OK;
}

bool Engine::hasFocus(SmSession handle) {
  Lock lock(mutex_);
  return handle && handle == focused_;
}

int32_t Engine::setBinary(SmSession handle, uint32_t item, uint32_t count, const void* bytes,
                          SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  if (item != 1 || !bytes || count == 0) return answer(*s, SM_RC_INVALID_ARGUMENT, out);
  // Item 1, the audio source: the name of a file of utterances, one per recognition request.
  std::string name(static_cast<const char*>(bytes), count);
  name.resize(std::strlen(name.c_str()));
  std::string content;
  if (!readWholeFile(name, content)) return answer(*s, SM_RC_FILE_ERROR, out);
  if (content.compare(0, 3, "\xef\xbb\xbf") == 0) {
    content = convertText(content.substr(3), CP_UTF8, s->codePage);
  }
  s->audioSource.clear();
  s->audioSourceNext = 0;
  for (const std::string& line : splitLines(content)) {
    if (!line.empty() && line[0] != '#') s->audioSource.push_back(parseUtterance(line));
  }
  reply(*s, SM_RC_OK, out);
  process(*s);
  return SM_RC_OK;
}

}  // namespace standin
