// The last recognised phrase: filled by the engine-notification handler just before it raises
// OnPhraseRecognized, read by the result accessors of the control.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vox {

struct PhraseResult {
  static constexpr size_t kPhraseTextSize = 1024;  // bytes, with the terminating NUL
  static constexpr size_t kReservedEntries = 20;   // phrases up to this size do not grow lists

  std::string phraseText;  // ANSI, at most kPhraseTextSize - 1 bytes
  uint32_t phraseState = 0;  // bit 2: rejected
  std::wstring vocabName;
  std::vector<std::wstring> words;
  std::vector<int32_t> tags;
  std::vector<int32_t> annotationValues;
  std::vector<std::wstring> annotationStrings;
  std::vector<std::wstring> alternatives;

  PhraseResult();
  // Empties every list and the vocabulary name (the control does this when it is created).
  void clearLists();
  bool isRejected() const { return (phraseState & 2u) != 0; }
};

}  // namespace vox
