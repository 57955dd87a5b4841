// IDispatch of a dual interface, answered from the module's type library: names and DISPIDs
// are resolved by the type information and Invoke calls the interface's own vtable, so a
// late-bound call and a vtable call reach the same code.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include "ComImplementation.h"
#include "ComPtr.h"
#include "TypeLibrary.h"

namespace com {

COM_IMPLEMENTATION_BEGIN
template <class Interface>
class DualDispatch : public Interface {
public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 1;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    if (!dispatchInfo_) {
      const HRESULT hr = moduleTypeInfo(__uuidof(Interface), dispatchInfo_);
      if (FAILED(hr)) return hr;
    }
    *out = dispatchInfo_.get();
    (*out)->AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    const HRESULT hr = typeInfo();
    if (FAILED(hr)) return hr;
    return typeInfo_->GetIDsOfNames(names, count, ids);
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    const HRESULT hr = typeInfo();
    if (FAILED(hr)) return hr;
    return typeInfo_->Invoke(static_cast<Interface*>(this), id, flags, params, result, exception,
                             argumentError);
  }

private:
  HRESULT typeInfo() {
    if (typeInfo_) return S_OK;
    return moduleVtableTypeInfo(__uuidof(Interface), typeInfo_);
  }

  ComPtr<ITypeInfo> typeInfo_;      // the vtable view: names, DISPIDs, Invoke
  ComPtr<ITypeInfo> dispatchInfo_;  // what GetTypeInfo hands out
};
COM_IMPLEMENTATION_END

}  // namespace com
