/*
 * Converts text between two code pages through UTF-16, measuring each output size before
 * converting. Empty text, equal code pages, or a conversion that reports no output return the
 * input unchanged.
 */
#include "CodePage.h"

#include <windows.h>

namespace standin {

std::string convertText(const std::string& text, uint32_t from, uint32_t to) {
  if (text.empty() || from == to) return text;
  int wide = MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (wide <= 0) return text;
  std::wstring w(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), &w[0], wide);
  int narrow = WideCharToMultiByte(to, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
  if (narrow <= 0) return text;
  std::string out(static_cast<size_t>(narrow), '\0');
  WideCharToMultiByte(to, 0, w.data(), wide, &out[0], narrow, nullptr, nullptr);
  return out;
}

}  // namespace standin
