/*
 * Converts text between UTF-16 and the system ANSI code page, in each direction measuring the
 * output size with a first call and converting into a buffer of that size with a second. It also
 * cuts ANSI text to fit fixed-size fields without splitting a double-byte character, and
 * copyToBuffer writes such a cut copy into a caller's buffer.
 */
#include "AnsiText.h"

#include <windows.h>

#include <cstring>

namespace vox {

std::string toAnsi(const wchar_t* text, size_t length) {
  if (text == nullptr || length == 0) return std::string();
  const int wideLength = static_cast<int>(length);
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text, wideLength, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) {
    WideCharToMultiByte(CP_ACP, 0, text, wideLength, &out[0], bytes, nullptr, nullptr);
  }
  // An embedded NUL in the input converts to a NUL byte; cutting there makes the result end at its
  // first NUL.
  const size_t nul = out.find('\0');
  if (nul != std::string::npos) out.resize(nul);
  return out;
}

std::wstring fromAnsi(const char* text) {
  return text == nullptr ? std::wstring() : fromAnsi(text, std::strlen(text));
}

std::wstring fromAnsi(const char* text, size_t length) {
  if (text == nullptr || length == 0) return std::wstring();
  const int narrowLength = static_cast<int>(length);
  const int chars = MultiByteToWideChar(CP_ACP, 0, text, narrowLength, nullptr, 0);
  std::wstring out(static_cast<size_t>(chars > 0 ? chars : 0), L'\0');
  if (chars > 0) MultiByteToWideChar(CP_ACP, 0, text, narrowLength, &out[0], chars);
  return out;
}

std::string boundedCopy(const char* text, size_t fieldSize) {
  if (text == nullptr || fieldSize == 0) return std::string();
  const size_t limit = fieldSize - 1;
  size_t end = 0;
  while (text[end] != '\0') {
    // A lead byte followed directly by the terminator counts as one byte, so the scan never reads
    // past the NUL.
    const size_t width =
        (IsDBCSLeadByte(static_cast<BYTE>(text[end])) && text[end + 1] != '\0') ? 2 : 1;
    // Example: field size 4 leaves 3 bytes; after one single-byte character a double-byte
    // character would end at byte 3, which fits, but a further byte would not.
    if (end + width > limit) break;
    end += width;
  }
  return std::string(text, end);
}

void copyToBuffer(char* buffer, size_t bufferSize, const char* text) {
  if (buffer == nullptr || bufferSize == 0) return;
  const std::string copy = boundedCopy(text, bufferSize);
  std::memcpy(buffer, copy.c_str(), copy.size() + 1);
}

}  // namespace vox
