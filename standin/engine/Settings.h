// Where the engine is installed and how it is set up: the registry values the installer writes
// and the engine reads (at every connect, so that a changed setting takes effect at once).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

constexpr const char* kDirectoriesKey = "SOFTWARE\\IBM\\VoiceType\\Engine\\Directories";
constexpr const char* kVersionKey = "SOFTWARE\\IBM\\VoiceType\\Install\\Version";
constexpr const char* kSettingsKey = "SOFTWARE\\IBM\\VoiceType\\Engine\\Settings";
constexpr const char* kVoiceTypeKey = "SOFTWARE\\IBM\\VoiceType";

struct EngineDirectories {
  std::string base;      // C:\ViaVoice
  std::string bin;       // C:\ViaVoice\bin
  std::string dataPath;  // C:\ViaVoice\vocabs\%L (first folder of the list only)
};

struct EngineSettings {
  uint32_t codePage = 0;                 // "CodePage"; default: the system's ANSI code page
  std::vector<std::string> languages;    // "Languages", separated by ';'
  std::string defaultUser;               // "DefaultUser"
  std::string defaultTask;               // "DefaultTask"
};

EngineDirectories readDirectories();
EngineSettings readSettings();

// The pool folder of a language: DataPath with %L replaced; empty when DataPath is not set.
std::string poolFolder(const std::string& language);
// Base\Users\<id>; empty when Base is not set.
std::string userFolder(const std::string& userId);
// The code page a language's texts are written in (ja_jp: 932; others: 1252).
uint32_t languageCodePage(const std::string& language);

}  // namespace standin
