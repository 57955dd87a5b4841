/*
 * Appends text to a phrase, copying no more than the room left in the fixed-size buffer.
 */
#include "PhraseText.h"

#include "AnsiText.h"
#include "PhraseResult.h"

namespace vox {

void appendPhraseText(std::string& phraseText, const char* text) {
  const size_t room = PhraseResult::kPhraseTextSize - phraseText.size();
  // A room of 1 holds only the terminating NUL.
  if (room <= 1 || text == nullptr) return;
  phraseText += boundedCopy(text, room);
}

}  // namespace vox
