// A COM enumerator (IEnumConnectionPoints, IEnumConnections, ...) over a copy of the items taken
// when it was made. Traits give the item type and how a copy handed out is referenced:
//   using Item = ...;  static void addRef(const Item&);  static void release(const Item&);
#pragma once

#include <windows.h>

#include <unknwn.h>

#include <new>
#include <vector>

#include "ComImplementation.h"
#include "Module.h"

namespace com {

COM_IMPLEMENTATION_BEGIN
template <class Enum, class Traits>
class SnapshotEnumerator final : public Enum {
public:
  using Item = typename Traits::Item;

  // Makes an enumerator holding its own references on the items.
  static HRESULT create(const std::vector<Item>& items, Enum** out) {
    if (out == nullptr) return E_POINTER;
    *out = new (std::nothrow) SnapshotEnumerator(items, 0);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return querySingleInterface<Enum>(this, iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG refs = InterlockedDecrement(&refs_);
    if (refs == 0) delete this;
    return static_cast<ULONG>(refs);
  }

  HRESULT STDMETHODCALLTYPE Next(ULONG count, Item* items, ULONG* fetched) override {
    if (items == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
    ULONG n = 0;
    while (n < count && position_ < items_.size()) {
      items[n] = items_[position_++];
      Traits::addRef(items[n]);
      ++n;
    }
    if (fetched != nullptr) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    const size_t left = items_.size() - position_;
    if (count > left) {
      position_ = items_.size();
      return S_FALSE;
    }
    position_ += count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(Enum** out) override {
    if (out == nullptr) return E_POINTER;
    *out = new (std::nothrow) SnapshotEnumerator(items_, position_);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

private:
  SnapshotEnumerator(const std::vector<Item>& items, size_t position)
      : items_(items), position_(position) {
    for (const Item& item : items_) Traits::addRef(item);
    Module::objectCreated();
  }
  virtual ~SnapshotEnumerator() {
    for (const Item& item : items_) Traits::release(item);
    Module::objectDestroyed();
  }

  std::vector<Item> items_;
  size_t position_;
  volatile LONG refs_ = 1;
};
COM_IMPLEMENTATION_END

}  // namespace com
