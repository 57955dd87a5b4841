/*
 * Reserves kReservedEntries slots in each result list at construction; clearLists empties the
 * lists and vocabulary name but leaves phraseText and phraseState.
 */
#include "PhraseResult.h"

namespace vox {

PhraseResult::PhraseResult() {
  words.reserve(kReservedEntries);
  tags.reserve(kReservedEntries);
  annotationValues.reserve(kReservedEntries);
  annotationStrings.reserve(kReservedEntries);
  alternatives.reserve(kReservedEntries);
}

void PhraseResult::clearLists() {
  vocabName.clear();
  words.clear();
  tags.clear();
  annotationValues.clear();
  annotationStrings.clear();
  alternatives.clear();
}

}  // namespace vox
