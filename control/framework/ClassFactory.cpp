/*
 * Implements a class factory that hands creation to one function pointer and takes part in the
 * module's unload counts. Each factory counts as a live object, and LockServer adds or removes a
 * module lock. create starts the factory at one reference, queries for the interface asked for,
 * then drops its own reference.
 */
#include "ClassFactory.h"

#include <new>

#include "Module.h"

namespace com {

ClassFactory::ClassFactory(CreateInstanceFunction createInstance)
    : createInstance_(createInstance) {
  Module::objectCreated();
}

ClassFactory::~ClassFactory() { Module::objectDestroyed(); }

HRESULT ClassFactory::create(CreateInstanceFunction createInstance, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  auto* factory = new (std::nothrow) ClassFactory(createInstance);
  if (factory == nullptr) return E_OUTOFMEMORY;
  const HRESULT hr = factory->QueryInterface(iid, out);
  // Drops the starting reference from refs_ = 1. On success the caller's reference keeps the
  // factory alive; on a failed query the factory is deleted here.
  factory->Release();
  return hr;
}

HRESULT STDMETHODCALLTYPE ClassFactory::QueryInterface(REFIID iid, void** out) {
  return querySingleInterface<IClassFactory>(this, iid, out);
}

ULONG STDMETHODCALLTYPE ClassFactory::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

ULONG STDMETHODCALLTYPE ClassFactory::Release() {
  const LONG refs = InterlockedDecrement(&refs_);
  if (refs == 0) delete this;
  return static_cast<ULONG>(refs);
}

HRESULT STDMETHODCALLTYPE ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
  return createInstance_(outer, iid, out);
}

HRESULT STDMETHODCALLTYPE ClassFactory::LockServer(BOOL lock) {
  if (lock) {
    Module::lock();
  } else {
    Module::unlock();
  }
  return S_OK;
}

}  // namespace com
