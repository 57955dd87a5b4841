// The entry points of the in-process server TKVoxlet3.dll.
#include <windows.h>

#include "MessageWindow.h"
#include "RecognitionSession.h"
#include "ResourceIds.h"
#include "SpeechCtrl.h"
#include "framework/ClassFactory.h"
#include "framework/Module.h"
#include "framework/OleControl.h"
#include "framework/Registrar.h"
#include "framework/TypeLibrary.h"

// On attach the module records its instance handle. Thread attach and detach notifications are
// turned off because nothing here handles them.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    com::Module::attach(instance);
    DisableThreadLibraryCalls(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    // A later load of the module must not find window classes whose procedures are gone.
    vox::unregisterMessageWindowClass(instance, vox::RecognitionSession::kWindowClass);
    com::OleControl::unregisterWindowClass();
  }
  return TRUE;
}

// The answer comes from the module's own count; S_FALSE keeps the DLL loaded.
STDAPI DllCanUnloadNow() { return com::Module::canUnload() ? S_OK : S_FALSE; }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // Only the SpeechCtrl class is served; any other CLSID is refused before a factory is made.
  if (!IsEqualCLSID(clsid, CLSID_SpeechCtrl)) return CLASS_E_CLASSNOTAVAILABLE;
  return com::ClassFactory::create(&control::SpeechCtrl::create, iid, out);
}

STDAPI DllRegisterServer() {
  // When the script fails, the type library is not registered and the script's HRESULT is
  // returned.
  const HRESULT hr = com::runModuleRegistrationScript(IDR_REGISTRATION, true);
  if (FAILED(hr)) return hr;
  return com::registerModuleTypeLibrary();
}

STDAPI DllUnregisterServer() {
  // Mirrors registration: the script is removed first, and the type library is left registered if
  // that fails.
  const HRESULT hr = com::runModuleRegistrationScript(IDR_REGISTRATION, false);
  if (FAILED(hr)) return hr;
  return com::unregisterModuleTypeLibrary();
}
