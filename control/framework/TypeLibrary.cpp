/*
 * Loads the type library embedded in the module's file, and answers type information, registration
 * and unregistration from it. Each call loads the library afresh through loadModuleTypeLibrary;
 * nothing is cached.
 */
#include "TypeLibrary.h"

#include <string>

#include "Module.h"

namespace com {

HRESULT loadModuleTypeLibrary(ComPtr<ITypeLib>& library) {
  const std::wstring path = Module::fileName();
  // An empty path counts as failure, reported through the last Win32 error.
  if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
  // REGKIND_NONE loads the library without touching the registry.
  return LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.put());
}

HRESULT moduleTypeInfo(REFGUID guid, ComPtr<ITypeInfo>& info) {
  ComPtr<ITypeLib> library;
  const HRESULT hr = loadModuleTypeLibrary(library);
  if (FAILED(hr)) return hr;
  return library->GetTypeInfoOfGuid(guid, info.put());
}

HRESULT moduleVtableTypeInfo(REFIID iid, ComPtr<ITypeInfo>& info) {
  ComPtr<ITypeInfo> found;
  HRESULT hr = moduleTypeInfo(iid, found);
  if (FAILED(hr)) return hr;

  TYPEATTR* attributes = nullptr;
  hr = found->GetTypeAttr(&attributes);
  if (FAILED(hr)) return hr;
  const bool dualDispatch =
      attributes->typekind == TKIND_DISPATCH && (attributes->wTypeFlags & TYPEFLAG_FDUAL) != 0;
  found->ReleaseTypeAttr(attributes);
  if (dualDispatch) {
    // The dispatch view of a dual interface; its vtable twin is reference -1.
    HREFTYPE vtableRef = 0;
    hr = found->GetRefTypeOfImplType(static_cast<UINT>(-1), &vtableRef);
    if (SUCCEEDED(hr)) hr = found->GetRefTypeInfo(vtableRef, info.put());
    return hr;
  }
  // Any type that is not a dual dispatch interface is returned as found.
  info = found;
  return S_OK;
}

HRESULT registerModuleTypeLibrary() {
  ComPtr<ITypeLib> library;
  HRESULT hr = loadModuleTypeLibrary(library);
  if (FAILED(hr)) return hr;
  std::wstring path = Module::fileName();
  // RegisterTypeLib takes a non-const path, so a mutable copy is passed.
  return RegisterTypeLib(library.get(), &path[0], nullptr);
}

HRESULT unregisterModuleTypeLibrary() {
  using UnRegisterTypeLibFunction = HRESULT(WINAPI*)(REFGUID, WORD, WORD, LCID, SYSKIND);
  // Only an oleaut32 already loaded in the process is searched; if it is not loaded, the step is
  // skipped with S_OK.
  HMODULE oleaut = GetModuleHandleW(L"oleaut32.dll");
  if (oleaut == nullptr) return S_OK;
  auto unregister = reinterpret_cast<UnRegisterTypeLibFunction>(
      reinterpret_cast<void*>(GetProcAddress(oleaut, "UnRegisterTypeLib")));
  if (unregister == nullptr) return S_OK;

  ComPtr<ITypeLib> library;
  HRESULT hr = loadModuleTypeLibrary(library);
  if (FAILED(hr)) return hr;
  TLIBATTR* attributes = nullptr;
  hr = library->GetLibAttr(&attributes);
  if (FAILED(hr)) return hr;
  hr = unregister(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum,
                  attributes->lcid, attributes->syskind);
  // The attributes are released only after the call that reads them.
  library->ReleaseTLibAttr(attributes);
  return hr;
}

}  // namespace com
