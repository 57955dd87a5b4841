// The class factory of one creatable class: hands each request to the class's creation
// function, which makes a plain object or, given an outer unknown, an aggregated one.
#pragma once

#include <windows.h>

#include <unknwn.h>

#include "ComImplementation.h"

namespace com {

using CreateInstanceFunction = HRESULT (*)(IUnknown* outer, REFIID iid, void** out);

COM_IMPLEMENTATION_BEGIN
class ClassFactory final : public IClassFactory {
public:
  // Creates a factory and answers the interface asked for (E_OUTOFMEMORY when it cannot).
  static HRESULT create(CreateInstanceFunction createInstance, REFIID iid, void** out);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
  explicit ClassFactory(CreateInstanceFunction createInstance);
  virtual ~ClassFactory();

  CreateInstanceFunction createInstance_;
  volatile LONG refs_ = 1;
};
COM_IMPLEMENTATION_END

}  // namespace com
