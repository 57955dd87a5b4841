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

// smapi.dll as the process has it now. It is looked up at every call rather than remembered:
// the application may unload and load the engine's libraries in any order.
StandinEnterCall_fn resolve() {
  HMODULE smapi = GetModuleHandleA("smapi.dll");
  if (!smapi) {
    // Not loaded by the application: load the one beside this library (or in the registered
    // Bin) once and keep it, so that this library's calls are still logged.
    static HMODULE own = [] {
      HMODULE loaded = nullptr;
      std::string folder = ownFolder();
      if (!folder.empty()) loaded = LoadLibraryA((folder + "\\smapi.dll").c_str());
      std::string bin = loaded ? std::string() : readDirectories().bin;
      if (!bin.empty()) loaded = LoadLibraryA((bin + "\\smapi.dll").c_str());
      return loaded;
    }();
    smapi = own;
  }
  if (!smapi) return nullptr;
  return reinterpret_cast<StandinEnterCall_fn>(
      reinterpret_cast<void*>(GetProcAddress(smapi, "StandinEnterCall")));
}

}  // namespace

std::optional<int32_t> enterSharedCall(const char* name, const std::string& arguments) {
  StandinEnterCall_fn enter = resolve();
  if (!enter) return std::nullopt;
  int32_t forced = 0;
  if (enter(name, arguments.c_str(), &forced)) return forced;
  return std::nullopt;
}

}  // namespace standin
