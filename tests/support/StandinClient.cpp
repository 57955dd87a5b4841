/*
 * Installs and removes the engine through the shared installer routines and edits its registry
 * keys and bin folder to stage broken installs. It also gives tests the engine's test exports.
 * Client loads the smapi.dll from the bin folder named in the Directories key, or from the install
 * base by default, and binds all ten exports in its constructor, so a missing export throws at
 * construction rather than at first use. After that, each Client method forwards straight to one
 * bound function. The text helpers convert between UTF-8 and a code page.
 */
#include "StandinClient.h"

#include <stdexcept>

#include "../../standin/engine/CodePage.h"
#include "../../standin/engine/Settings.h"
#include "Installer.h"

namespace standin {
namespace {

std::string binFolder() {
  std::string bin = readDirectories().bin;
  // Falls back to the bin folder under kInstallBase when the Directories key has no bin value, as
  // after removeDirectoriesValue.
  return bin.empty() ? std::string(kInstallBase) + "\\bin" : bin;
}

template <typename Fn>
void bind(HMODULE module, const char* name, Fn& fn) {
  // The cast goes through void* because GetProcAddress returns FARPROC, not the export's own
  // function type.
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  if (!fn) throw std::runtime_error(std::string("smapi.dll does not export ") + name);
}

void writeSetting(const char* name, DWORD type, const BYTE* data, DWORD size) {
  HKEY key = nullptr;
  // The settings key is created if it is missing; it is closed before the write result is checked,
  // so a failed write does not keep it open.
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot open the engine settings key");
  }
  LONG rc = RegSetValueExA(key, name, 0, type, data, size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) throw std::runtime_error(std::string("cannot write setting ") + name);
}

}  // namespace

void installEngine() {
  std::string error;
  if (!standin::installEngine(executableFolder(), error)) {
    throw std::runtime_error("installing the stand-in engine failed: " + error);
  }
}

void uninstallEngine() {
  std::string error;
  if (!standin::uninstallEngine(error)) {
    throw std::runtime_error("removing the stand-in engine failed: " + error);
  }
}

void removeDirectoriesValue(const char* value) {
  // A null name deletes the whole key tree; a named value that is absent, or a key that cannot be
  // opened, is quietly ignored.
  if (!value) {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kDirectoriesKey);
    return;
  }
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kDirectoriesKey, 0, KEY_SET_VALUE, &key) ==
      ERROR_SUCCESS) {
    RegDeleteValueA(key, value);
    RegCloseKey(key);
  }
}

void hideLibrary(const char* fileName) {
  std::string path = binFolder() + "\\" + fileName;
  std::string hidden = path + ".hidden";
  // An older hidden copy is deleted first because MoveFileA fails when the target exists; the move
  // also fails while the library is loaded.
  DeleteFileA(hidden.c_str());
  if (!MoveFileA(path.c_str(), hidden.c_str())) {
    throw std::runtime_error("cannot hide " + path + " (is it loaded?)");
  }
}

void setEngineSetting(const char* name, const char* value) {
  // A null value is stored as an empty string; the size includes the terminating zero.
  std::string text = value ? value : "";
  writeSetting(name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
               static_cast<DWORD>(text.size() + 1));
}

void setEngineSetting(const char* name, DWORD value) {
  writeSetting(name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

void resetEngineSettings() {
  std::string error;
  if (!writeDefaultSettings(error)) throw std::runtime_error(error);
}

// ---- Client -----------------------------------------------------------------------------------

Client::Client() {
  std::string path = binFolder() + "\\smapi.dll";
  // LOAD_WITH_ALTERED_SEARCH_PATH makes the DLL's dependencies resolve from its own folder first.
  module_ = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module_) throw std::runtime_error("the stand-in engine is not installed: " + path);
  bind(module_, "StandinForceResult", forceResult_);
  bind(module_, "StandinClearForcedResults", clearForcedResults_);
  bind(module_, "StandinClearCalls", clearCalls_);
  bind(module_, "StandinCallCount", callCount_);
  bind(module_, "StandinGetCall", getCall_);
  bind(module_, "StandinFindSession", findSession_);
  bind(module_, "StandinDropConnection", dropConnection_);
  bind(module_, "StandinPostMessage", postMessage_);
  bind(module_, "StandinSpeak", speak_);
  bind(module_, "StandinReset", reset_);
}

Client::~Client() {
  if (module_) FreeLibrary(module_);
}

void Client::forceResult(const char* entryPoint, int32_t result, int32_t times) {
  forceResult_(entryPoint, result, times);
}

void Client::clearForcedResults() { clearForcedResults_(); }

void Client::clearCalls() { clearCalls_(); }

std::vector<Call> Client::calls() const {
  std::vector<Call> out;
  uint32_t count = callCount_();
  // Each name and argument text is cut at its first zero by c_str; the loop stops at the first
  // index getCall_ refuses, so the list can be shorter than the count.
  std::string name(256, '\0');
  std::string arguments(65536, '\0');
  for (uint32_t i = 0; i < count; ++i) {
    if (!getCall_(i, &name[0], static_cast<uint32_t>(name.size()), &arguments[0],
                  static_cast<uint32_t>(arguments.size()))) {
      break;
    }
    out.push_back(Call{name.c_str(), arguments.c_str()});
  }
  return out;
}

std::vector<Call> Client::calls(const std::string& name) const {
  std::vector<Call> out;
  // Matching calls are moved out of the temporary full list in their original order.
  for (Call& call : calls()) {
    if (call.name == name) out.push_back(std::move(call));
  }
  return out;
}

SmSession Client::findSession(const char* applicationName) const {
  return findSession_(applicationName);
}

void Client::dropConnection(SmSession session) { dropConnection_(session); }

int32_t Client::postMessage(SmSession session, const StandinMessageSpec& message) {
  return postMessage_(session, &message);
}

int32_t Client::speak(SmSession session, const std::string& utterance, int32_t confidence) {
  return speak_(session, utterance.c_str(), confidence);
}

void Client::reset() { reset_(); }

// ---- text -------------------------------------------------------------------------------------

std::string toAnsi(const std::string& utf8, UINT codePage) {
  return convertText(utf8, CP_UTF8, codePage);
}

std::string fromAnsi(const std::string& ansi, UINT codePage) {
  return convertText(ansi, codePage, CP_UTF8);
}

std::wstring widen(const std::string& utf8) {
  // Empty input returns at once, since MultiByteToWideChar fails on a zero-length source.
  if (utf8.empty()) return std::wstring();
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &w[0], n);
  return w;
}

void pumpMessages() {
  MSG message;
  // Only messages already queued are handled; with an empty queue this returns at once without
  // waiting.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace standin
