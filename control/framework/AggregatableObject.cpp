/*
 * Implements the inner, non-delegating IUnknown of an aggregatable object and counts each object
 * in the module's live objects. The inner unknown answers IUnknown itself and asks the owner's
 * findInterface for the rest. Its count lives in the owner, and the last Release deletes the
 * owner.
 */
#include "AggregatableObject.h"

#include "Module.h"

namespace com {

// With no outer object, the controlling unknown is the object's own inner one, so delegating
// interfaces and the inner unknown share refs_.
AggregatableObject::AggregatableObject(IUnknown* outer)
    : inner_(*this), outer_(outer != nullptr ? outer : &inner_) {
  Module::objectCreated();
}

AggregatableObject::~AggregatableObject() { Module::objectDestroyed(); }

HRESULT STDMETHODCALLTYPE AggregatableObject::Inner::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (IsEqualIID(iid, IID_IUnknown)) {
    *out = static_cast<IUnknown*>(this);
  } else {
    *out = owner_.findInterface(iid);
    if (*out == nullptr) return E_NOINTERFACE;
  }
  // Every interface's AddRef reaches the controlling unknown, as aggregation requires.
  static_cast<IUnknown*>(*out)->AddRef();
  return S_OK;
}

ULONG STDMETHODCALLTYPE AggregatableObject::Inner::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&owner_.refs_));
}

ULONG STDMETHODCALLTYPE AggregatableObject::Inner::Release() {
  const LONG refs = InterlockedDecrement(&owner_.refs_);
  // Deleting through the owner runs the derived destructor, because ~AggregatableObject is
  // virtual.
  if (refs == 0) delete &owner_;
  return static_cast<ULONG>(refs);
}

}  // namespace com
