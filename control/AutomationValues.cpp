/*
 * Converts between automation values and the C++ values the control works with. BSTR arguments
 * become ANSI or wide strings, with a null BSTR kept apart from an empty one. Safe-array arguments
 * become vectors. Results become new BSTRs and zero-based one-dimensional safe arrays. The array
 * readers take the first dimension's element count from the descriptor, and each either copies
 * from the start of the locked data or fetches element by element through SafeArrayGetElement.
 */
#include "AutomationValues.h"

#include <windows.h>

#include <cstring>

#include "AnsiText.h"

namespace control {

// absent_ keeps a null BSTR apart from an empty one, which the constructor alone cannot do because
// both leave text_ empty.
AnsiArgument::AnsiArgument(BSTR text)
    : text_(text != nullptr ? vox::toAnsi(text, SysStringLen(text)) : std::string()),
      absent_(text == nullptr) {}

std::wstring wideArgument(BSTR text) {
  return text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

BSTR newString(const std::wstring& text) {
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

BSTR newStringFromAnsi(const char* text) { return newString(vox::fromAnsi(text)); }

bool holdsArrayOf(const VARIANT& value, VARTYPE elementType) {
  return value.vt == (VT_ARRAY | elementType);
}

namespace {

// Only the first bound is read, so for a multi-dimensional array the count covers one dimension,
// not the whole array.
ULONG elementCount(SAFEARRAY* array) {
  return (array != nullptr && array->cDims > 0) ? array->rgsabound[0].cElements : 0;
}

// Locks the data and copies count elements from its start, ignoring the lower bound. A zero count
// or a failed lock gives an empty vector, and no unlock is then needed.
template <class Element, class Out, class Convert>
std::vector<Out> readFromStart(SAFEARRAY* array, Convert convert) {
  std::vector<Out> items;
  const ULONG count = elementCount(array);
  void* data = nullptr;
  if (count == 0 || FAILED(SafeArrayAccessData(array, &data))) return items;
  const auto* elements = static_cast<const Element*>(data);
  items.reserve(count);
  for (ULONG i = 0; i < count; ++i) items.push_back(convert(elements[i]));
  SafeArrayUnaccessData(array);
  return items;
}

}  // namespace

std::vector<int32_t> longElements(SAFEARRAY* array) {
  return readFromStart<LONG, int32_t>(array, [](LONG v) { return static_cast<int32_t>(v); });
}

std::vector<std::wstring> stringElements(SAFEARRAY* array) {
  return readFromStart<BSTR, std::wstring>(array, [](BSTR v) { return wideArgument(v); });
}

// SafeArrayGetElement applies the array's lower bound. With a lower bound of 1 and three elements,
// index 0 fails and stays 0, while indexes 1 and 2 are read, giving {0, a[1], a[2]}. Arrays that
// are not one-dimensional fall back to reading from the start.
std::vector<int32_t> longElementsByIndex(SAFEARRAY* array) {
  if (array == nullptr || array->cDims != 1) return longElements(array);
  const ULONG count = elementCount(array);
  std::vector<int32_t> items(count, 0);
  for (ULONG i = 0; i < count; ++i) {
    LONG index = static_cast<LONG>(i);
    LONG value = 0;
    if (SUCCEEDED(SafeArrayGetElement(array, &index, &value))) items[i] = value;
  }
  return items;
}

HRESULT setStringArray(VARIANT* out, const std::vector<std::wstring>& items) {
  VariantInit(out);
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(items.size()));
  if (array == nullptr) return E_OUTOFMEMORY;
  for (size_t i = 0; i < items.size(); ++i) {
    LONG index = static_cast<LONG>(i);
    BSTR copy = newString(items[i]);
    // PutElement stores its own copy of the string.
    const HRESULT hr = copy != nullptr ? SafeArrayPutElement(array, &index, copy) : E_OUTOFMEMORY;
    // SysFreeString ignores a null pointer, so the local copy can be freed whether or not
    // allocation succeeded.
    SysFreeString(copy);
    if (FAILED(hr)) {
      // Destroying the array also frees the strings already stored in it; out remains VT_EMPTY
      // from VariantInit.
      SafeArrayDestroy(array);
      return hr;
    }
  }
  out->vt = VT_ARRAY | VT_BSTR;
  out->parray = array;
  return S_OK;
}

HRESULT setLongArray(VARIANT* out, const std::vector<int32_t>& items) {
  VariantInit(out);
  SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(items.size()));
  if (array == nullptr) return E_OUTOFMEMORY;
  // An empty vector yields a zero-length array without locking its data.
  if (!items.empty()) {
    void* data = nullptr;
    const HRESULT hr = SafeArrayAccessData(array, &data);
    if (FAILED(hr)) {
      SafeArrayDestroy(array);
      return hr;
    }
    // A bytewise copy works because VT_I4 elements and int32_t are both four bytes.
    std::memcpy(data, items.data(), items.size() * sizeof(int32_t));
    SafeArrayUnaccessData(array);
  }
  out->vt = VT_ARRAY | VT_I4;
  out->parray = array;
  return S_OK;
}

}  // namespace control
