// IObjectSafety: the control is safe for scripting on every interface it has, and declares
// property-bag loading safe for untrusted data without storing anything.
#include "SpeechCtrl.h"

namespace control {

HRESULT STDMETHODCALLTYPE SpeechCtrl::GetInterfaceSafetyOptions(REFIID iid, DWORD* supported,
                                                                DWORD* enabled) {
  if (supported == nullptr || enabled == nullptr) return E_POINTER;
  com::ComPtr<IUnknown> probe;
  const HRESULT hr = innerUnknown()->QueryInterface(iid, probe.putVoid());
  if (FAILED(hr)) {
    *supported = 0;
    *enabled = 0;
    return hr;
  }
  *supported = INTERFACESAFE_FOR_UNTRUSTED_CALLER;
  *enabled = safetyOptions_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::SetInterfaceSafetyOptions(REFIID iid, DWORD mask,
                                                                DWORD enabled) {
  if (IsEqualIID(iid, IID_IPersistPropertyBag)) {
    return enabled == INTERFACESAFE_FOR_UNTRUSTED_DATA ? S_OK : E_FAIL;
  }
  com::ComPtr<IUnknown> probe;
  if (FAILED(innerUnknown()->QueryInterface(iid, probe.putVoid()))) return E_NOINTERFACE;
  if ((mask & ~static_cast<DWORD>(INTERFACESAFE_FOR_UNTRUSTED_CALLER)) != 0) return E_FAIL;
  safetyOptions_ = (safetyOptions_ & ~mask) | (enabled & mask);
  return S_OK;
}

}  // namespace control
