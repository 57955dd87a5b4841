/*
 * Saves a control's properties, as a PersistedPropertyTable describes them, either as a binary
 * block in an IStream or as named values in an IPropertyBag, and loads them back. Extent fields go
 * straight to or from the caller's SIZEL through extentField. Every other property is read with
 * getDispatchProperty and assigned with putDispatchProperty, so loading runs through the control's
 * setters. In the block, writeTaggedValue and readTaggedValue carry each dispatch value as its
 * type tag followed by its bytes. Save and load must walk the same table in the same order,
 * because the block holds no names.
 */
#include "PropertyPersistence.h"

#include <vector>

#include "Variant.h"

namespace com {

namespace {

// A short write becomes STG_E_MEDIUMFULL, so callers check only the HRESULT and never the count.
HRESULT writeBytes(IStream* stream, const void* bytes, ULONG size) {
  ULONG written = 0;
  const HRESULT hr = stream->Write(bytes, size, &written);
  if (FAILED(hr)) return hr;
  return written == size ? S_OK : STG_E_MEDIUMFULL;
}

// A short read is E_FAIL, so a block that ends early counts as broken rather than as the end of
// the data.
HRESULT readBytes(IStream* stream, void* bytes, ULONG size) {
  ULONG read = 0;
  const HRESULT hr = stream->Read(bytes, size, &read);
  if (FAILED(hr)) return hr;
  return read == size ? S_OK : E_FAIL;
}

// Size of the value of a fixed-size variant type; 0 for a type this format does not carry.
ULONG fixedSize(VARTYPE type) {
  // VT_BOOL is a 2-byte VARIANT_BOOL, and VT_CY and VT_DATE are 8-byte values; strings are handled
  // by the callers before this switch.
  switch (type) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
      return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
      return 8;
    default:
      return 0;
  }
}

// The VARIANT's value bytes: the union starts at the same place for every fixed-size type.
void* valueBytes(VARIANT& value) { return &value.llVal; }
const void* valueBytes(const VARIANT& value) { return &value.llVal; }

// Writes the lowest byte first, so 0x01020304 goes out as 04 03 02 01 whatever the host order.
HRESULT writeUInt32(IStream* stream, uint32_t value) {
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
      static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  return writeBytes(stream, bytes, sizeof bytes);
}

HRESULT readUInt32(IStream* stream, uint32_t& value) {
  unsigned char bytes[4];
  const HRESULT hr = readBytes(stream, bytes, sizeof bytes);
  if (FAILED(hr)) return hr;
  value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
          (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  return S_OK;
}

// Any kind other than ExtentWidth selects cy, so every caller checks for Dispatch before calling
// this.
LONG& extentField(SIZEL& extent, PersistedProperty::Kind kind) {
  return kind == PersistedProperty::Kind::ExtentWidth ? extent.cx : extent.cy;
}
LONG extentField(const SIZEL& extent, PersistedProperty::Kind kind) {
  return kind == PersistedProperty::Kind::ExtentWidth ? extent.cx : extent.cy;
}

}  // namespace

HRESULT writeTaggedValue(IStream* stream, const VARIANT& value) {
  const VARTYPE type = value.vt;
  HRESULT hr = writeBytes(stream, &type, sizeof type);
  if (FAILED(hr)) return hr;
  // Empty and null carry only their tag.
  if (type == VT_EMPTY || type == VT_NULL) return S_OK;
  if (type == VT_BSTR) {
    // The count includes the terminator, so "abc" gives (3+1)*2 = 8 bytes and an empty string
    // gives 2. A null BSTR gives 0 and no text follows, which keeps it distinct from an empty
    // string.
    const uint32_t bytes =
        value.bstrVal != nullptr ? (SysStringLen(value.bstrVal) + 1) * sizeof(wchar_t) : 0;
    hr = writeUInt32(stream, bytes);
    if (FAILED(hr) || bytes == 0) return hr;
    return writeBytes(stream, value.bstrVal, bytes);
  }
  const ULONG size = fixedSize(type);
  // Any other type fails the whole value after its tag has already been written.
  if (size == 0) return DISP_E_BADVARTYPE;
  return writeBytes(stream, valueBytes(value), size);
}

HRESULT readTaggedValue(IStream* stream, VARIANT& value) {
  // The VARIANT starts as VT_EMPTY, so a failure before the type is known leaves nothing for the
  // caller to clear.
  VariantInit(&value);
  VARTYPE type = VT_EMPTY;
  HRESULT hr = readBytes(stream, &type, sizeof type);
  if (FAILED(hr)) return hr;
  if (type == VT_EMPTY || type == VT_NULL) {
    value.vt = type;
    return S_OK;
  }
  if (type == VT_BSTR) {
    uint32_t bytes = 0;
    hr = readUInt32(stream, bytes);
    if (FAILED(hr)) return hr;
    // The VARIANT is a valid null VT_BSTR before any text is read, whatever happens next.
    value.vt = VT_BSTR;
    value.bstrVal = nullptr;
    if (bytes == 0) return S_OK;
    // An odd byte count cannot hold UTF-16 text.
    if (bytes % sizeof(wchar_t) != 0) return E_FAIL;
    std::vector<wchar_t> text(bytes / sizeof(wchar_t));
    hr = readBytes(stream, text.data(), bytes);
    if (FAILED(hr)) return hr;
    // For 8 bytes the vector holds 4 characters; the last one is NUL, so the BSTR gets length 3.
    // Text stored without a terminator keeps every character.
    UINT length = static_cast<UINT>(text.size());
    if (text.back() == L'\0') --length;  // the stored terminator is not part of the text
    value.bstrVal = SysAllocStringLen(text.data(), length);
    return value.bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  const ULONG size = fixedSize(type);
  if (size == 0) return DISP_E_BADVARTYPE;
  hr = readBytes(stream, valueBytes(value), size);
  // The type is set only on success, so after a short read the partly filled bytes stay under
  // VT_EMPTY.
  if (SUCCEEDED(hr)) value.vt = type;
  return hr;
}

HRESULT getDispatchProperty(IDispatch* object, DISPID id, VARIANT& value) {
  VariantInit(&value);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value,
                        nullptr, nullptr);
}

HRESULT putDispatchProperty(IDispatch* object, DISPID id, const VARIANT& value) {
  VARIANT argument = value;  // Invoke does not change its arguments
  // The value of a property put is passed as the named argument DISPID_PROPERTYPUT, as
  // IDispatch::Invoke expects for puts.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&argument, &named, 1, 1};
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr,
                        nullptr, nullptr);
}

HRESULT savePropertyBlock(IStream* stream, const PersistedPropertyTable& table, const SIZEL& extent,
                          IDispatch* object) {
  if (stream == nullptr) return E_POINTER;
  HRESULT hr = writeUInt32(stream, table.version);
  if (FAILED(hr)) return hr;
  for (size_t i = 0; i < table.count; ++i) {
    const PersistedProperty& property = table.properties[i];
    if (property.kind != PersistedProperty::Kind::Dispatch) {
      // The LONG is stored as its 32-bit pattern, and the cast back on load restores negative
      // values.
      hr = writeUInt32(stream, static_cast<uint32_t>(extentField(extent, property.kind)));
      if (FAILED(hr)) return hr;
      continue;
    }
    // Each property gets a fresh Variant, so the fetched value is cleared once it has been
    // written.
    Variant value;
    if (FAILED(getDispatchProperty(object, property.dispid, *value.get()))) return E_FAIL;
    hr = writeTaggedValue(stream, *value.get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT loadPropertyBlock(IStream* stream, const PersistedPropertyTable& table, SIZEL& extent,
                          IDispatch* object) {
  if (stream == nullptr) return E_POINTER;
  uint32_t version = 0;
  HRESULT hr = readUInt32(stream, version);
  if (FAILED(hr)) return hr;
  // Any version at or below the table's is accepted and read with the full table.
  if (version > table.version) return E_FAIL;
  for (size_t i = 0; i < table.count; ++i) {
    const PersistedProperty& property = table.properties[i];
    if (property.kind != PersistedProperty::Kind::Dispatch) {
      uint32_t field = 0;
      hr = readUInt32(stream, field);
      if (FAILED(hr)) return hr;
      extentField(extent, property.kind) = static_cast<LONG>(field);
      continue;
    }
    Variant value;
    hr = readTaggedValue(stream, *value.get());
    if (FAILED(hr)) return hr;
    // Properties already assigned stay assigned if a later one fails; nothing is rolled back.
    hr = putDispatchProperty(object, property.dispid, *value.get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT savePropertyBag(IPropertyBag* bag, const PersistedPropertyTable& table, const SIZEL& extent,
                        IDispatch* object) {
  if (bag == nullptr) return E_POINTER;
  for (size_t i = 0; i < table.count; ++i) {
    const PersistedProperty& property = table.properties[i];
    Variant value;
    if (property.kind != PersistedProperty::Kind::Dispatch) {
      // The extent goes into the bag as VT_UI4, so a width of -1 appears as 4294967295.
      value->vt = VT_UI4;
      value->ulVal = static_cast<ULONG>(extentField(extent, property.kind));
    } else if (FAILED(getDispatchProperty(object, property.dispid, *value.get()))) {
      return E_FAIL;
    }
    const HRESULT hr = bag->Write(property.name, value.get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT loadPropertyBag(IPropertyBag* bag, IErrorLog* log, const PersistedPropertyTable& table,
                        SIZEL& extent, IDispatch* object) {
  if (bag == nullptr) return E_POINTER;
  for (size_t i = 0; i < table.count; ++i) {
    const PersistedProperty& property = table.properties[i];
    Variant value;
    if (property.kind != PersistedProperty::Kind::Dispatch) {
      // Setting vt before Read asks the bag for a VT_UI4. A missing entry leaves the caller's
      // field unchanged.
      value->vt = VT_UI4;
      if (FAILED(bag->Read(property.name, value.get(), log))) continue;
      extentField(extent, property.kind) = static_cast<LONG>(value->ulVal);
      continue;
    }
    // The bag converts its value to the type the property has now.
    Variant current;
    // The current value supplies the type to request. A getter failure stops the whole load.
    if (FAILED(getDispatchProperty(object, property.dispid, *current.get()))) return E_FAIL;
    value->vt = current->vt;
    if (FAILED(bag->Read(property.name, value.get(), log))) continue;
    // A bag may answer with another type than the one asked for. The value is converted in place,
    // and one that will not convert is skipped like a missing name.
    if (value->vt != current->vt &&
        FAILED(VariantChangeType(value.get(), value.get(), 0, current->vt))) {
      continue;
    }
    if (FAILED(putDispatchProperty(object, property.dispid, *value.get()))) return E_FAIL;
  }
  return S_OK;
}

}  // namespace com
