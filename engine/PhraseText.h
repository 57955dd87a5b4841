// The ANSI text of a phrase: its words joined without separators, kept within the fixed buffer
// of the result store (at most 1023 bytes); what does not fit is dropped, cut at a character
// boundary of the ANSI code page.
#pragma once

#include <string>

namespace vox {

void appendPhraseText(std::string& phraseText, const char* text);

}  // namespace vox
