// smapi.dll's entry point: when the library is unloaded while sessions are still open, their
// listener windows go first (their window procedure lives in this library).
#include <windows.h>

#include "../engine/Engine.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) standin::Engine::instance().shutdown();
  return TRUE;
}
