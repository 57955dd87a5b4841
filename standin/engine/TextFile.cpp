/*
 * Reads and writes whole files with the Win32 file API and splits text into lines. readWholeFile
 * reads in 64 KiB chunks until ReadFile reports end of file, writeWholeFile replaces a file with a
 * single write, and splitLines breaks loaded text at line feeds.
 */
#include "TextFile.h"

#include <windows.h>

namespace standin {

bool readWholeFile(const std::string& path, std::string& content, size_t maxBytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  content.clear();
  char buffer[65536];
  DWORD got = 0;
  bool ok = true;
  // A successful read with got == 0 marks end of file and leaves ok true; a failed read ends the
  // loop with ok false.
  while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0) {
    content.append(buffer, got);
    // The size is checked after appending, so content can pass maxBytes by up to one chunk before
    // false is returned.
    if (content.size() > maxBytes) {
      ok = false;
      break;
    }
  }
  CloseHandle(file);
  return ok;
}

bool writeWholeFile(const std::string& path, const std::string& content) {
  // Share mode 0 keeps others from opening the file while it is written, and CREATE_ALWAYS
  // truncates an existing file.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written,
                      nullptr) && written == content.size();
  CloseHandle(file);
  return ok;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Text ending in a line feed yields no trailing empty line: "a\r\nb\n" gives "a" and "b", and
  // empty text gives no lines.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace standin
