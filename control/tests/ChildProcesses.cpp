/*
 * Runs the two child modes that the host tests start as a second copy of this executable, and
 * builds their command lines. The app-name child creates a control through COM, sets the requested
 * name, reads back the name it got and writes its wide characters into a file the parent then
 * reads. Its exit code is 0 only when that file was written. The reload child loads the control's
 * module by path, makes a control through the module's class factory, frees the module and checks
 * that its window class went with it. It then loads the module and makes a control once more, and
 * each failing step exits with its own code.
 */
#include "ChildProcesses.h"

#include <windows.h>

#include <ole2.h>

#include <cstdio>

#include "AnsiText.h"
#include "HostSupport.h"

namespace {

// This executable, quoted, with a mode argument.
std::wstring commandFor(const char* mode) {
  // The length that GetModuleFileNameW returns sizes the string. The path is quoted so that a
  // folder with spaces stays one argument.
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return L"\"" + std::wstring(path, length) + L"\" " + vox::fromAnsi(mode);
}

using GetClassObjectFunction = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

// Loads the module, makes and releases one control through its class factory; answers the
// module handle (still loaded) or null.
HMODULE loadAndMakeControl() {
  // The factory and the control are ComPtr locals, so both are released when this function
  // returns. The caller then holds the module only through this LoadLibrary reference.
  HMODULE module = LoadLibraryW(host::controlPath().c_str());
  if (module == nullptr) return nullptr;
  auto getClassObject = reinterpret_cast<GetClassObjectFunction>(
      reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
  host::ComPtr<IClassFactory> factory;
  if (getClassObject == nullptr ||
      FAILED(getClassObject(CLSID_SpeechCtrl, IID_IClassFactory, factory.putVoid()))) {
    return nullptr;
  }
  host::ComPtr<ISpeechCtrl2> control;
  if (FAILED(factory->CreateInstance(nullptr, IID_ISpeechCtrl2, control.putVoid()))) return nullptr;
  return module;
}

}  // namespace

int runAppNameChild(int argc, char** argv) {
  // Exits 2 unless the mode, the name and the result file all follow the program name. It exits 3
  // when the control can't be created or the file can't be opened.
  if (argc != 4) return 2;
  CoInitialize(nullptr);
  int result = 3;
  {
    host::ComPtr<ISpeechCtrl2> control;
    if (SUCCEEDED(CoCreateInstance(CLSID_SpeechCtrl, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_ISpeechCtrl2, control.putVoid()))) {
      host::Bstr requested(vox::fromAnsi(argv[2]));
      host::Bstr got;
      control->put_AppName(requested.get());
      control->get_AppName(got.put());
      // The result path arrives as ANSI text in argv and is widened again before opening.
      FILE* out = _wfopen(vox::fromAnsi(argv[3]).c_str(), L"wb");
      if (out != nullptr) {
        const std::wstring name = host::text(got.get());
        std::fwrite(name.data(), sizeof(wchar_t), name.size(), out);
        std::fclose(out);
        result = 0;
      }
    }
  }
  CoUninitialize();
  return result;
}

std::wstring appNameChildCommand(const std::wstring& name, const std::wstring& resultFile) {
  return commandFor(kAppNameChild) + L" \"" + name + L"\" \"" + resultFile + L"\"";
}

int runReloadChild() {
  const char* windowClass = "TalvikSRWndClass";
  CoInitialize(nullptr);
  HMODULE first = loadAndMakeControl();
  if (first == nullptr) return 2;
  WNDCLASSEXA info{};
  info.cbSize = sizeof info;
  // The control registers this class under its module's instance handle, so the lookup uses the
  // loaded module's handle.
  if (!GetClassInfoExA(first, windowClass, &info)) return 3;  // the control registered it
  FreeLibrary(first);
  if (GetModuleHandleW(host::controlPath().c_str()) != nullptr) return 4;  // still loaded
  // After the module is gone, the same lookup with the old handle must fail; otherwise the class
  // would still be registered for an unloaded module.
  if (GetClassInfoExA(first, windowClass, &info)) return 5;  // the class outlived the module
  // The second load must register the class afresh, which checks that unloading left nothing
  // behind that blocks it.
  HMODULE second = loadAndMakeControl();
  if (second == nullptr) return 6;
  FreeLibrary(second);
  CoUninitialize();
  return 0;
}

std::wstring reloadChildCommand() { return commandFor(kReloadChild); }
