/*
 * Reads the engine's install folders and settings from HKEY_LOCAL_MACHINE on every call, caching
 * nothing. readDirectories and readSettings open their key and read values through readText and
 * readNumber, falling back to defaults when a key or value is missing. poolFolder and userFolder
 * are built on readDirectories, so each of their calls reads the registry again.
 */
#include "Settings.h"

#include <windows.h>

#include <cstdlib>

namespace standin {
namespace {

// Reads a string of at most 1023 bytes, keeping one byte for a terminator the registry may not
// store. A missing value, one that is too long, or one of another type gives an empty string.
std::string readText(HKEY key, const char* name) {
  char buffer[1024];
  DWORD size = sizeof buffer - 1;
  DWORD type = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return std::string();
  }
  // size counts the bytes stored, including any stored terminator; the clamp keeps the index
  // inside the buffer.
  buffer[size < sizeof buffer ? size : sizeof buffer - 1] = '\0';
  return buffer;
}

bool readNumber(HKEY key, const char* name, DWORD& value) {
  DWORD size = sizeof value;
  DWORD type = 0;
  return RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
             ERROR_SUCCESS &&
         type == REG_DWORD;
}

// Empty items are dropped: "a;;b;" gives "a" and "b", and an empty list gives none. The condition
// start <= size lets the last item be taken.
std::vector<std::string> splitList(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) out.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

EngineDirectories readDirectories() {
  EngineDirectories dirs;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kDirectoriesKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return dirs;
  }
  dirs.base = readText(key, "Base");
  dirs.bin = readText(key, "Bin");
  dirs.dataPath = readText(key, "DataPath");
  // Only the first folder of a ';'-separated DataPath is kept.
  size_t semicolon = dirs.dataPath.find(';');
  if (semicolon != std::string::npos) dirs.dataPath.resize(semicolon);
  RegCloseKey(key);
  return dirs;
}

EngineSettings readSettings() {
  EngineSettings settings;
  settings.codePage = GetACP();
  std::string languages;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
    DWORD codePage = 0;
    // CodePage may be stored as a DWORD or as decimal text.
    if (readNumber(key, "CodePage", codePage)) {
      settings.codePage = codePage;
    } else {
      std::string asText = readText(key, "CodePage");
      if (!asText.empty()) settings.codePage = static_cast<uint32_t>(std::strtoul(asText.c_str(), nullptr, 10));
    }
    languages = readText(key, "Languages");
    settings.defaultUser = readText(key, "DefaultUser");
    settings.defaultTask = readText(key, "DefaultTask");
    RegCloseKey(key);
  }
  settings.languages = splitList(languages);
  // With no languages listed, the choice follows the code page: 932 gives ja_jp, any other gives
  // en_us.
  if (settings.languages.empty()) {
    settings.languages.push_back(settings.codePage == 932 ? "ja_jp" : "en_us");
  }
  if (settings.defaultUser.empty()) settings.defaultUser = "vvuser";
  if (settings.defaultTask.empty()) settings.defaultTask = "general";
  return settings;
}

std::string poolFolder(const std::string& language) {
  std::string path = readDirectories().dataPath;
  if (path.empty()) return path;
  size_t at = path.find("%L");
  if (at != std::string::npos) path.replace(at, 2, language);
  return path;
}

std::string userFolder(const std::string& userId) {
  std::string base = readDirectories().base;
  if (base.empty()) return base;
  // A backslash is added only when it is missing, so Base given with or without a trailing
  // backslash yields the same path.
  if (base.back() != '\\') base += '\\';
  return base + "Users\\" + userId;
}

uint32_t languageCodePage(const std::string& language) {
  // rfind at position 0 tests for the prefix "ja": "ja_jp" gives 932, while anything else,
  // including an empty name, gives 1252.
  return language.rfind("ja", 0) == 0 ? 932u : 1252u;
}

}  // namespace standin
