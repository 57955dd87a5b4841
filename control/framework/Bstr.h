// Owner of one BSTR: frees it when replaced or destroyed.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>

namespace com {

class Bstr {
public:
  Bstr() = default;
  // A null text leaves the owner empty instead of allocating a string.
  explicit Bstr(const wchar_t* text) : b_(text != nullptr ? SysAllocString(text) : nullptr) {}
  // The length is passed explicitly, so embedded null characters in text are copied too.
  explicit Bstr(const std::wstring& text)
      : b_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  Bstr(Bstr&& other) noexcept : b_(other.detach()) {}
  Bstr& operator=(Bstr&& other) noexcept {
    reset(other.detach());
    return *this;
  }
  ~Bstr() { reset(); }

  BSTR get() const { return b_; }
  // The current string is freed first, so writing an out-parameter through this slot never leaks
  // the old one.
  BSTR* put() {
    reset();
    return &b_;
  }
  BSTR detach() {
    BSTR b = b_;
    b_ = nullptr;
    return b;
  }
  void reset(BSTR b = nullptr) {
    if (b_ != nullptr) SysFreeString(b_);
    b_ = b;
  }
  UINT length() const { return SysStringLen(b_); }
  // An empty owner gives an empty string, and SysStringLen sets the length, so embedded nulls
  // survive.
  std::wstring str() const { return b_ != nullptr ? std::wstring(b_, SysStringLen(b_)) : L""; }

private:
  BSTR b_ = nullptr;
};

}  // namespace com
