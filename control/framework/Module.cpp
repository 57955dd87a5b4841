/*
 * Keeps the module's instance handle and two interlocked counts, live objects and server locks, in
 * file-scope variables. canUnload is true only when both counts are zero. fileName grows its
 * buffer until the module path fits, then expands that path to its long form.
 */
#include "Module.h"

#include <vector>

namespace com {

namespace {
HINSTANCE g_instance = nullptr;
volatile LONG g_objects = 0;
volatile LONG g_locks = 0;
}  // namespace

void Module::attach(HINSTANCE instance) { g_instance = instance; }

HINSTANCE Module::instance() { return g_instance; }

std::wstring Module::fileName() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(g_instance, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::wstring();
    // A length equal to the buffer size means the path was truncated, so the buffer doubles: 260,
    // then 520, and so on.
    if (length < path.size()) break;
    path.resize(path.size() * 2);
  }
  std::vector<wchar_t> longPath(path.size());
  const DWORD longLength =
      GetLongPathNameW(path.data(), longPath.data(), static_cast<DWORD>(longPath.size()));
  // If the long form can't be obtained, the path as first read is returned.
  if (longLength == 0) return std::wstring(path.data());
  if (longLength >= longPath.size()) {
    longPath.resize(longLength + 1);
    if (GetLongPathNameW(path.data(), longPath.data(), static_cast<DWORD>(longPath.size())) == 0) {
      return std::wstring(path.data());
    }
  }
  return std::wstring(longPath.data());
}

void Module::objectCreated() { InterlockedIncrement(&g_objects); }
void Module::objectDestroyed() { InterlockedDecrement(&g_objects); }
// A compare-exchange of 0 with 0 is an interlocked read that never changes the count.
LONG Module::objectCount() { return InterlockedCompareExchange(&g_objects, 0, 0); }
void Module::lock() { InterlockedIncrement(&g_locks); }
void Module::unlock() { InterlockedDecrement(&g_locks); }
LONG Module::lockCount() { return InterlockedCompareExchange(&g_locks, 0, 0); }

bool Module::canUnload() { return objectCount() == 0 && lockCount() == 0; }

}  // namespace com
