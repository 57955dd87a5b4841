// Conversions at the automation boundary of the control: BSTR arguments to the ANSI text the
// components take, results to new BSTRs and safe arrays that the caller owns, and the exact
// variant types that array arguments must have.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <cstdint>
#include <string>
#include <vector>

namespace control {

// A BSTR argument in the system's ANSI code page (CP_ACP, no flags), every character converted
// and the text ending at its first NUL (vox::toAnsi). A null BSTR is an absent text.
class AnsiArgument {
public:
  explicit AnsiArgument(BSTR text);
  // Null for an absent text.
  const char* get() const { return absent_ ? nullptr : text_.c_str(); }
  // The text; empty for an absent one.
  const std::string& text() const { return text_; }
  bool absent() const { return absent_; }

private:
  std::string text_;
  bool absent_;
};

// The argument as a wide string (a null BSTR counts as empty).
std::wstring wideArgument(BSTR text);

// New BSTRs for results.
BSTR newString(const std::wstring& text);
BSTR newStringFromAnsi(const char* text);

// True when the VARIANT holds exactly an array of the given element type (VT_ARRAY | type; an
// array held by reference does not match).
bool holdsArrayOf(const VARIANT& value, VARTYPE elementType);

// The elements of an array argument: the element count of the descriptor, read from the start
// of the array's data, whatever its lower bound. A missing array has no elements.
std::vector<int32_t> longElements(SAFEARRAY* array);
std::vector<std::wstring> stringElements(SAFEARRAY* array);
// The elements at the indexes 0 to n - 1 of a one-dimensional array of long (n: the element
// count of the descriptor); an index the array does not have reads as 0.
std::vector<int32_t> longElementsByIndex(SAFEARRAY* array);

// Array results: one dimension, lower bound 0, one element per item. The VARIANT is initialised
// first (whatever it held is not freed). E_OUTOFMEMORY leaves an empty VARIANT.
HRESULT setStringArray(VARIANT* out, const std::vector<std::wstring>& items);
HRESULT setLongArray(VARIANT* out, const std::vector<int32_t>& items);

inline VARIANT_BOOL toVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace control
