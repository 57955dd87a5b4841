#include "SharedLog.h"

#include <windows.h>

#include "Settings.h"

namespace standin {
namespace {

std::string ownFolder() {
  HMODULE self = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&ownFolder), &self)) {
    return std::string();
  }
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(self, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return std::string();
  std::string folder(path, n);
  size_t slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

StandinEnterCall_fn resolve() {
  HMODULE smapi = GetModuleHandleA("smapi.dll");
  if (!smapi) {
    // Not loaded yet: the engine's libraries live side by side, or in the registered Bin.
    std::string folder = ownFolder();
    if (!folder.empty()) smapi = LoadLibraryA((folder + "\\smapi.dll").c_str());
  }
  if (!smapi) {
    std::string bin = readDirectories().bin;
    if (!bin.empty()) smapi = LoadLibraryA((bin + "\\smapi.dll").c_str());
  }
  if (!smapi) return nullptr;
  return reinterpret_cast<StandinEnterCall_fn>(
      reinterpret_cast<void*>(GetProcAddress(smapi, "StandinEnterCall")));
}

}  // namespace

std::optional<int32_t> enterSharedCall(const char* name, const std::string& arguments) {
  static StandinEnterCall_fn enter = resolve();
  if (!enter) return std::nullopt;
  int32_t forced = 0;
  if (enter(name, arguments.c_str(), &forced)) return forced;
  return std::nullopt;
}

}  // namespace standin
