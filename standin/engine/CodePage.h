// Text conversion between UTF-8 (grammar files, utterance files with a byte order mark) and the
// engine's code page.
#pragma once

#include <cstdint>
#include <string>

namespace standin {
std::string convertText(const std::string& text, uint32_t fromCodePage, uint32_t toCodePage);
}
