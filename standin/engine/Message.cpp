/*
 * Copies a Phrase's words and name lists into the message: each text goes through keep, so the
 * SmPhraseWord records and pointer lists point at copies that live as long as the message.
 */
#include "Message.h"

void SmMessageData::setWords(const standin::Phrase& phrase) {
  words.clear();
  pronunciations.clear();
  for (const standin::PhraseWord& w : phrase) {
    SmPhraseWord record{};
    record.tag = w.tag;
    record.attribute = w.attribute;
    record.score = w.score;
    record.spelling = w.hasSpelling ? keep(w.spelling) : nullptr;
    // A negative length (the PhraseWord default -1) stands for the text's byte length; either
    // value is narrowed to int16_t.
    record.spellingLength = static_cast<int16_t>(
        w.spellingLength >= 0 ? w.spellingLength : static_cast<int32_t>(w.spelling.size()));
    record.vocab = w.hasVocab ? keep(w.vocab) : nullptr;
    record.vocabLength = static_cast<int16_t>(
        w.vocabLength >= 0 ? w.vocabLength : static_cast<int32_t>(w.vocab.size()));
    words.push_back(record);
    pronunciations.push_back(keep(w.pronunciation));
  }
}

void SmMessageData::keepAll(const std::vector<std::string>& values,
                            std::vector<const char*>& kept) {
  kept.clear();
  for (const std::string& v : values) kept.push_back(keep(v));
}
