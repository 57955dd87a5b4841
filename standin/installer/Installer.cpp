#include "Installer.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "../engine/CodePage.h"
#include "../engine/Settings.h"
#include "../engine/TextFile.h"

namespace standin {
namespace {

// A missing required file fails the install, while a missing optional one is skipped.
// `toSystemFolder` puts the file in the system directory instead of bin.
struct EngineFile {
  const char* name;
  bool required;
  bool toSystemFolder;
};

const EngineFile kEngineFiles[] = {
    {"smapi.dll", true, false},        {"dmapi.dll", true, false},
    {"vtbnfc31.dll", true, false},     {"VVRtkClients.dll", true, true},
    {"ENGINE.EXE", false, false},      {"vvspeak.exe", false, false},
    {"vvgrammar.exe", false, false},   {"vvinstall.exe", false, false},
};

struct User {
  const char* id;
  const char* name;
};
// Each user gets a folder Users\<id> holding a user.ini.
const User kUsers[] = {{"vvuser", "ViaVoice User"}, {"guest", "Guest"}};

// Each language gets its own pool folder, named by replacing %L in the data path.
const char* const kLanguages[] = {"ja_jp", "en_us"};

bool fileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool makeFolders(const std::string& path) {
  // Starts at 3 to pass a drive root such as "C:\". For "C:\a\b" it creates "C:\a" and then
  // "C:\a\b", and a folder that already exists is not an error.
  for (size_t i = 3; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '\\') {
      std::string part = path.substr(0, i);
      if (!CreateDirectoryA(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return false;
      }
    }
  }
  return true;
}

// Copies unless the target already holds the same bytes.
bool installFile(const std::string& source, const std::string& target, std::string& error) {
  std::string wanted, present;
  if (!readWholeFile(source, wanted)) {
    error = "cannot read " + source;
    return false;
  }
  // When the target already holds the same bytes, nothing is copied.
  if (readWholeFile(target, present) && present == wanted) return true;
  // Clears attributes such as read-only so that CopyFileA can overwrite the target.
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) {
    error = "cannot copy " + source + " to " + target + " (error " +
            std::to_string(GetLastError()) + ")";
    return false;
  }
  return true;
}

bool setText(HKEY root, const char* keyName, const char* name, const std::string& value,
             std::string& error) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(root, keyName, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    error = std::string("cannot create registry key ") + keyName;
    return false;
  }
  LONG rc = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) {
    error = std::string("cannot write registry value ") + name;
    return false;
  }
  return true;
}

bool installPools(const std::string& sourceFolder, const std::string& dataPath,
                  std::string& error) {
  for (const char* language : kLanguages) {
    std::string folder = dataPath;
    // For example, base\vocabs\%L becomes base\vocabs\ja_jp.
    folder.replace(folder.find("%L"), 2, language);
    if (!makeFolders(folder)) {
      error = "cannot create " + folder;
      return false;
    }
    std::string source = sourceFolder + "\\standin\\pools\\" + language + ".txt";
    std::string content;
    if (!readWholeFile(source, content)) {
      error = "cannot read " + source;
      return false;
    }
    // Pool sources are UTF-8; the engine reads a language's pool in that language's code page.
    std::string target = folder + "\\vvbase.pol";
    std::string converted = convertText(content, CP_UTF8, languageCodePage(language));
    std::string present;
    // The converted text is compared, so a pool is rewritten only when its result changes.
    if (readWholeFile(target, present) && present == converted) continue;
    if (!writeWholeFile(target, converted)) {
      error = "cannot write " + target;
      return false;
    }
  }
  return true;
}

bool installUsers(const std::string& base, std::string& error) {
  for (const User& user : kUsers) {
    std::string folder = base + "\\Users\\" + user.id;
    if (!makeFolders(folder)) {
      error = "cannot create " + folder;
      return false;
    }
    std::string ini = folder + "\\user.ini";
    if (!fileExists(ini)) {
      // An existing user.ini is left untouched, and a failed write here does not fail the install.
      writeWholeFile(ini, std::string("[User]\r\nName=") + user.name + "\r\n");
    }
  }
  return true;
}

void deleteTree(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = entry.cFileName;
      // Skipping "." and ".." keeps the recursion inside the folder.
      if (name == "." || name == "..") continue;
      std::string path = folder + "\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        deleteTree(path);
      } else {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  // Runs after the contents are removed. Failures are ignored throughout.
  RemoveDirectoryA(folder.c_str());
}

std::string systemFolder() {
  char path[MAX_PATH];
  UINT n = GetSystemDirectoryA(path, MAX_PATH);
  // Falls back to a fixed path when GetSystemDirectoryA fails or its result does not fit.
  return n && n < MAX_PATH ? std::string(path, n) : std::string("C:\\windows\\system32");
}

}  // namespace

std::string executableFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A result of MAX_PATH means the path was cut, so it is dropped and "." is answered instead.
  std::string folder(path, n < MAX_PATH ? n : 0);
  size_t slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
}

bool writeDefaultSettings(std::string& error) {
  // The system ANSI code page 932 selects the Japanese values.
  bool japanese = GetACP() == 932;
  // Deleting the settings key first leaves only these four values, with nothing kept from an
  // earlier install.
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, kSettingsKey);
  return setText(HKEY_LOCAL_MACHINE, kVersionKey, "Release",
                 japanese ? "3.3 Japanese" : "3.3 US English", error) &&
         setText(HKEY_LOCAL_MACHINE, kSettingsKey, "Languages", japanese ? "ja_jp" : "en_us",
                 error) &&
         setText(HKEY_LOCAL_MACHINE, kSettingsKey, "DefaultUser", "vvuser", error) &&
         setText(HKEY_LOCAL_MACHINE, kSettingsKey, "DefaultTask", "general", error);
}

bool installEngine(const std::string& sourceFolder, std::string& error) {
  const std::string base = kInstallBase;
  const std::string bin = base + "\\bin";
  const std::string dataPath = base + "\\vocabs\\%L";
  if (!makeFolders(bin)) {
    error = "cannot create " + bin;
    return false;
  }
  for (const EngineFile& file : kEngineFiles) {
    std::string source = sourceFolder + "\\" + file.name;
    std::string target = (file.toSystemFolder ? systemFolder() : bin) + "\\" + file.name;
    // The ".hidden" file is removed even for optional files that are absent from the source
    // folder.
    DeleteFileA((target + ".hidden").c_str());
    if (!fileExists(source)) {
      if (!file.required) continue;
      error = "missing engine file " + source;
      return false;
    }
    if (!installFile(source, target, error)) return false;
  }
  // && runs the steps in order and stops at the first that fails, whose message is left in
  // `error`.
  return setText(HKEY_LOCAL_MACHINE, kDirectoriesKey, "Bin", bin, error) &&
         setText(HKEY_LOCAL_MACHINE, kDirectoriesKey, "Base", base, error) &&
         setText(HKEY_LOCAL_MACHINE, kDirectoriesKey, "DataPath", dataPath, error) &&
         writeDefaultSettings(error) && installPools(sourceFolder, dataPath, error) &&
         installUsers(base, error);
}

bool uninstallEngine(std::string& error) {
  LONG rc = RegDeleteTreeA(HKEY_LOCAL_MACHINE, kVoiceTypeKey);
  // A key that is already gone counts as success, so uninstalling twice works.
  if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) {
    error = "cannot delete the registry key " + std::string(kVoiceTypeKey);
    return false;
  }
  // File removal results are not checked: uninstall succeeds once the registry key is gone.
  deleteTree(kInstallBase);
  DeleteFileA((systemFolder() + "\\VVRtkClients.dll").c_str());
  return true;
}

}  // namespace standin
