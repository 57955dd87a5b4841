// An engine message: the reply of a call or a notification posted to a session's window.
// The engine owns every message; the pointers it hands out (words, texts, lists) point into
// the message and stay valid as long as the message is kept (see Engine::kKeptMessages).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "../../engine/api/EngineApi.h"

namespace standin {

// One word of a phrase as the engine builds it, before it is laid out as an SmPhraseWord.
struct PhraseWord {
  std::string spelling;
  bool hasSpelling = true;
  int32_t spellingLength = -1;  // -1: the byte length of spelling
  std::string vocab;
  bool hasVocab = true;
  int32_t vocabLength = -1;
  int32_t tag = 0;
  uint32_t attribute = 0;
  int16_t score = 100;
  std::string pronunciation;
};
using Phrase = std::vector<PhraseWord>;

// What a message carries; a reader asked for an item the message lacks answers SM_RC_NO_DATA.
enum MessageItem : uint32_t {
  kItemValue = 1u << 0,
  kItemUserId = 1u << 1,
  kItemTask = 1u << 2,
  kItemLanguages = 1u << 3,
  kItemCodePage = 1u << 4,
  kItemPhrase = 1u << 5,        // phrase state, firm words, pronunciations
  kItemAnnotations = 1u << 6,
  kItemAudioLevel = 1u << 7,
  kItemMicState = 1u << 8,
  kItemFocus = 1u << 9,          // focus state and application
  kItemApplications = 1u << 10,
  kItemAlternates = 1u << 11,
  kItemVocabs = 1u << 12,
  kItemVocWords = 1u << 13,
  kItemUsers = 1u << 14,         // names and identifiers
  kItemAll = 0xffffffffu
};

}  // namespace standin

struct SmMessageData {
  uint32_t type = SM_MSG_REPLY;
  int32_t rc = 0;
  SmNotifyId notifyId = 0;
  uint32_t items = 0;

  uint32_t itemNumber = 0;
  int32_t itemValue = 0;
  const char* userId = nullptr;
  const char* task = nullptr;
  uint32_t codePage = 0;
  uint32_t phraseState = 0;
  uint32_t flags = 0;
  int16_t audioLevel = 0;
  int32_t micState = 0;
  int32_t focusState = 0;
  const char* application = nullptr;
  int32_t pronunciationsRc = 0;

  std::vector<SmPhraseWord> words;           // firm words, or alternates
  std::vector<const char*> pronunciations;   // one per firm word
  std::vector<SmAnnotation> annotations;
  std::vector<const char*> names;            // languages, applications, vocabularies, users
  std::vector<const char*> ids;              // user identifiers
  std::vector<EngineWord> vocWords;          // words refused by a vocabulary call

  // A phrase's alternative parses, served one per SmSesQueryPhraseAlternatives reply once the
  // phrase has been received.
  std::vector<standin::Phrase> alternatives;
  bool endlessAlternatives = false;

  // Keeps a copy of the text for the life of the message; the pointer stays valid.
  const char* keep(const std::string& value) {
    storage.push_back(value);
    return storage.back().c_str();
  }
  // Lays the words out as SmPhraseWord records (with their pronunciations).
  void setWords(const standin::Phrase& phrase);
  void setNames(const std::vector<std::string>& values) { keepAll(values, names); }
  void setIds(const std::vector<std::string>& values) { keepAll(values, ids); }

private:
  void keepAll(const std::vector<std::string>& values, std::vector<const char*>& kept);

  std::deque<std::string> storage;  // deque: growing it never moves the kept texts
};
