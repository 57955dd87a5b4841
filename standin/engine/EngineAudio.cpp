// The audio kept for recognised words (while item 1 is on), playing and saving it, alternates
// of recognised words (other spellings with the same reading) and corrections, which later
// recognitions honour.
#include <algorithm>

#include "Engine.h"
#include "TextFile.h"
#include "WaveFile.h"

namespace standin {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

bool alnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Words as an utterance would say them: English words apart, Japanese words run together.
void appendWord(std::string& text, const std::string& word) {
  if (!text.empty() && !word.empty() && alnum(text.back()) && alnum(word.front())) text += ' ';
  text += word;
}

}  // namespace

int32_t Engine::playWords(SmSession handle, uint32_t count, const int32_t* tags,
                          uint32_t options, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  if (count && !tags) return SM_RC_INVALID_ARGUMENT;
  std::vector<AudioPiece> pieces;
  for (uint32_t i = 0; i < count; ++i) {
    auto it = s->keptAudio.find(tags[i]);
    if (it == s->keptAudio.end()) return answer(*s, SM_RC_NO_AUDIO, out);
    pieces.push_back(AudioPiece{it->second.spelling, it->second.durationMs});
  }
  // Without option 8 the words are "played": there is no sound device to send them to.
  if (!(options & SM_PLAY_SAVE_WAVFILE)) return answer(*s, SM_RC_OK, out);
  uint32_t gap = (options & SM_PLAY_CONTIGUOUS) ? 0 : (options & SM_PLAY_WITH_SILENCE) ? 300 : 100;
  bool saved = !s->wavFile.empty() && writeWholeFile(s->wavFile, waveFile(synthesise(pieces, gap)));
  return answer(*s, saved ? SM_RC_OK : SM_RC_FILE_ERROR, out);
}

int32_t Engine::discardData(SmSession handle, SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  s->keptAudio.clear();
  return answer(*s, SM_RC_OK, out);
}

int32_t Engine::setDirectory(SmSession handle, uint32_t which, const char* fileName,
                             SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  if (which != 0 || !fileName || !*fileName) return answer(*s, SM_RC_INVALID_ARGUMENT, out);
  s->wavFile = fileName;
  return answer(*s, SM_RC_OK, out);
}

int32_t Engine::queryAlternates(SmSession handle, uint32_t count, const int32_t* tags,
                                SmMessage* out) {
  Lock lock(mutex_);
  Session* s = nullptr;
  if (int32_t rc = lookup(handle, true, s)) return rc;
  if (count && !tags) return SM_RC_INVALID_ARGUMENT;
  Phrase alternates;
  for (uint32_t i = 0; i < count; ++i) {
    auto it = words_.find(tags[i]);
    if (it == words_.end()) continue;
    for (const PoolWord* p : s->pool.homophones(it->second.spelling)) {
      PhraseWord w;
      w.spelling = p->spelling;
      w.vocab = it->second.vocab;
      w.tag = tags[i];
      w.pronunciation = p->reading;
      alternates.push_back(w);
    }
  }
  SmMessageData* r = reply(*s, SM_RC_OK, out);
  r->items = kItemAlternates;
  r->setWords(alternates);
  return SM_RC_OK;
}

int32_t Engine::wordCorrection(uint32_t tagCount, const int32_t* tags, uint32_t spellingCount,
                               const char* const* spellings, const char* const* pronunciations,
                               int32_t newPronunciation, SmMessage* out) {
  Lock lock(mutex_);
  if ((tagCount && !tags) || (spellingCount && !spellings) || tagCount == 0) {
    return SM_RC_INVALID_ARGUMENT;
  }
  std::string heard, meant;
  Session* owner = nullptr;
  for (uint32_t i = 0; i < tagCount; ++i) {
    auto it = words_.find(tags[i]);
    if (it == words_.end()) return SM_RC_NO_DATA;
    appendWord(heard, it->second.spelling);
  }
  for (uint32_t i = 0; i < spellingCount; ++i) {
    if (spellings[i]) appendWord(meant, spellings[i]);
  }
  // Corrections are the engine's, for every session: what was heard as `heard` is `meant`.
  corrections_.erase(std::remove_if(corrections_.begin(), corrections_.end(),
                                    [&](const auto& c) { return c.first == heard; }),
                     corrections_.end());
  corrections_.emplace_back(heard, meant);
  // With new pronunciations the corrected words join the personal pool of the sessions.
  for (auto& entry : sessions_) {
    Session& s = *entry.second;
    if (!s.connected || s.dropped) continue;
    if (!owner) owner = &s;
    if (!newPronunciation || !pronunciations) continue;
    for (uint32_t i = 0; i < spellingCount; ++i) {
      if (spellings[i] && pronunciations[i] && !s.pool.contains(spellings[i])) {
        s.pool.addPersonal(spellings[i], pronunciations[i]);
      }
    }
  }
  if (owner) reply(*owner, SM_RC_OK, out);
  return SM_RC_OK;
}

}  // namespace standin
