// What the classes that implement COM interfaces share.
//
// COM_IMPLEMENTATION_BEGIN / END bracket the definition of such a class. Interfaces have no
// virtual destructor by design (an object is destroyed by its own Release, never through an
// interface pointer), which -Wnon-virtual-dtor would report for every implementing class.
#pragma once

#include <windows.h>

#include <unknwn.h>

#define COM_IMPLEMENTATION_BEGIN \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wnon-virtual-dtor\"")
#define COM_IMPLEMENTATION_END _Pragma("GCC diagnostic pop")

namespace com {

// QueryInterface of an object whose only interface besides IUnknown is Interface: answers the
// object, with a reference added, for either of the two, and E_NOINTERFACE for any other.
template <class Interface>
HRESULT querySingleInterface(Interface* object, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(Interface))) {
    *out = object;
    object->AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

}  // namespace com
