// Persistence of a control's properties: the binary block of its stream (and of the "Contents"
// stream of a storage) and the named values of a property bag. The properties are described by
// a table: raw fields (the extent) are read and written directly, the others through the
// control's IDispatch, so that the setters' rules apply on loading.
//
// The block: a 4-byte format version, then every property of the table in order; raw fields as
// 4 bytes, dispatch properties as tagged values: the 2-byte variant type, then the value (1, 2,
// 4 or 8 bytes by type; for a string a 4-byte byte count, 0 for a null string, followed by the
// UTF-16 text with its terminating NUL). All little-endian.
#pragma once

#include <windows.h>

#include <ocidl.h>
#include <oleauto.h>

#include <cstdint>

namespace com {

struct PersistedProperty {
  enum class Kind { ExtentWidth, ExtentHeight, Dispatch };
  const wchar_t* name;
  Kind kind;
  DISPID dispid;  // for Kind::Dispatch
};

struct PersistedPropertyTable {
  const PersistedProperty* properties;
  size_t count;
  uint32_t version;  // written first; a block of a higher version is refused
};

HRESULT writeTaggedValue(IStream* stream, const VARIANT& value);
// Reads one tagged value into an empty VARIANT.
HRESULT readTaggedValue(IStream* stream, VARIANT& value);

HRESULT getDispatchProperty(IDispatch* object, DISPID id, VARIANT& value);
HRESULT putDispatchProperty(IDispatch* object, DISPID id, const VARIANT& value);

// Any failure to read a property stops the save with E_FAIL.
HRESULT savePropertyBlock(IStream* stream, const PersistedPropertyTable& table, const SIZEL& extent,
                          IDispatch* object);
// Refuses (E_FAIL) a version above the table's before anything is assigned; the first failure
// to read or assign stops the load with that error or E_FAIL.
HRESULT loadPropertyBlock(IStream* stream, const PersistedPropertyTable& table, SIZEL& extent,
                          IDispatch* object);

// Writes every property under its name, the extent as unsigned 32-bit numbers.
HRESULT savePropertyBag(IPropertyBag* bag, const PersistedPropertyTable& table, const SIZEL& extent,
                        IDispatch* object);
// A name missing from the bag, or whose value the bag cannot give, is skipped; a property that
// cannot be read or assigned through the dispatch interface stops the load with E_FAIL.
HRESULT loadPropertyBag(IPropertyBag* bag, IErrorLog* log, const PersistedPropertyTable& table,
                        SIZEL& extent, IDispatch* object);

}  // namespace com
