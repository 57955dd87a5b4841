// Conversions between the automation's UTF-16 text and the ANSI text of the system code page
// that the engine speaks, and bounded copies into the fixed text fields of the data model.
#pragma once

#include <cstddef>
#include <string>

namespace vox {

// UTF-16 to ANSI (CP_ACP, no flags); the text ends at its first NUL.
std::string toAnsi(const wchar_t* text, size_t length);
inline std::string toAnsi(const std::wstring& text) { return toAnsi(text.data(), text.size()); }

// ANSI (CP_ACP) to UTF-16; a null text gives an empty string.
std::wstring fromAnsi(const char* text);
std::wstring fromAnsi(const char* text, size_t length);

// The longest prefix of text (null: empty) that fits a field of fieldSize bytes with its
// terminating NUL, cut at a character boundary of the ANSI code page so that no lead byte of a
// double-byte character is left without its trail byte.
std::string boundedCopy(const char* text, size_t fieldSize);

// Copies text into a buffer of bufferSize bytes by the same rule and terminates it.
void copyToBuffer(char* buffer, size_t bufferSize, const char* text);

}  // namespace vox
