// The type library embedded in the module (resource TYPELIB 1): loading, registration and type
// information by GUID.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include "ComPtr.h"

namespace com {

// Loads the module's own type library without registering it.
HRESULT loadModuleTypeLibrary(ComPtr<ITypeLib>& library);
// The type information of a coclass or interface of the module's library, as the library
// answers it (for a dual interface: its dispatch description).
HRESULT moduleTypeInfo(REFGUID guid, ComPtr<ITypeInfo>& info);
// The vtable description of a dual interface, which ITypeInfo::Invoke calls through.
HRESULT moduleVtableTypeInfo(REFIID iid, ComPtr<ITypeInfo>& info);

HRESULT registerModuleTypeLibrary();
// Removes the library's registration. The unregistration function is looked up in oleaut32.dll
// when needed; without it the step is skipped and answers S_OK.
HRESULT unregisterModuleTypeLibrary();

}  // namespace com
