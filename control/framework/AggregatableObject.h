// Base of the module's COM objects that can be aggregated. It holds the object's own
// (non-delegating) IUnknown, which keeps the reference count and answers for the object's
// identity, and the controlling IUnknown, to which every interface of the object delegates: the
// outer object's when aggregated, the object's own otherwise.
#pragma once

#include <windows.h>

#include <unknwn.h>

#include <new>

#include "ComImplementation.h"

namespace com {

COM_IMPLEMENTATION_BEGIN
class AggregatableObject {
public:
  explicit AggregatableObject(IUnknown* outer);
  virtual ~AggregatableObject();
  AggregatableObject(const AggregatableObject&) = delete;
  AggregatableObject& operator=(const AggregatableObject&) = delete;

  IUnknown* innerUnknown() { return &inner_; }
  IUnknown* controllingUnknown() const { return outer_; }

  // Runs once after construction while the creator holds a reference; a failure destroys the
  // object before it is handed out.
  virtual HRESULT finalConstruct() { return S_OK; }

protected:
  // One of the object's own interfaces (IUnknown is answered by the base), or null.
  virtual void* findInterface(REFIID iid) = 0;

private:
  class Inner final : public IUnknown {
  public:
    explicit Inner(AggregatableObject& owner) : owner_(owner) {}
    virtual ~Inner() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

  private:
    AggregatableObject& owner_;
  };

  Inner inner_;
  IUnknown* outer_;
  volatile LONG refs_ = 0;
};
COM_IMPLEMENTATION_END

// Creates an object of class T (constructed from the outer unknown) and answers the interface
// asked for. An aggregating outer object may only ask for IUnknown.
template <class T>
HRESULT createAggregatable(IUnknown* outer, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (outer != nullptr && !IsEqualIID(iid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
  T* object = new (std::nothrow) T(outer);
  if (object == nullptr) return E_OUTOFMEMORY;
  IUnknown* inner = object->innerUnknown();
  inner->AddRef();
  HRESULT hr = object->finalConstruct();
  if (SUCCEEDED(hr)) hr = inner->QueryInterface(iid, out);
  inner->Release();
  return hr;
}

}  // namespace com

// The three IUnknown operations of a class derived from AggregatableObject: every interface
// delegates to the controlling unknown.
#define COM_DELEGATING_UNKNOWN                                                         \
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {          \
    return controllingUnknown()->QueryInterface(iid, out);                             \
  }                                                                                    \
  ULONG STDMETHODCALLTYPE AddRef() override { return controllingUnknown()->AddRef(); } \
  ULONG STDMETHODCALLTYPE Release() override { return controllingUnknown()->Release(); }
