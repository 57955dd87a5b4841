// Owner of one VARIANT: cleared when replaced or destroyed.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <cstring>

namespace com {

class Variant {
public:
  // Zeroed as well as initialised, so that a value an out-parameter call left half-written
  // (only its type set) is cleared safely.
  Variant() {
    std::memset(&v_, 0, sizeof v_);
    VariantInit(&v_);
  }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(&v_); }

  VARIANT* get() { return &v_; }
  const VARIANT* get() const { return &v_; }
  VARIANT* operator->() { return &v_; }
  const VARIANT* operator->() const { return &v_; }
  // Clears the held value and answers the slot for an out-parameter.
  VARIANT* put() {
    VariantClear(&v_);
    return &v_;
  }

private:
  VARIANT v_;
};

}  // namespace com
