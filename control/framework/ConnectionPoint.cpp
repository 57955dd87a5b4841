#include "ConnectionPoint.h"

#include <olectl.h>

#include "SnapshotEnumerator.h"

namespace com {

namespace {

struct ConnectionPointTraits {
  using Item = IConnectionPoint*;
  static void addRef(Item item) { item->AddRef(); }
  static void release(Item item) { item->Release(); }
};

struct ConnectionTraits {
  using Item = CONNECTDATA;
  static void addRef(const Item& item) { item.pUnk->AddRef(); }
  static void release(const Item& item) { item.pUnk->Release(); }
};

using ConnectionPointEnumerator = SnapshotEnumerator<IEnumConnectionPoints, ConnectionPointTraits>;
using ConnectionEnumerator = SnapshotEnumerator<IEnumConnections, ConnectionTraits>;

}  // namespace

ConnectionPoint::ConnectionPoint(IUnknown* owner, IConnectionPointContainer* container,
                                 const IID& iid)
    : owner_(owner), container_(container), iid_(iid) {}

void ConnectionPoint::invokeEach(DISPID id, VARIANT* arguments, UINT argumentCount) {
  // A sink may release the last reference to the object from inside its handler: the object,
  // and with it this list, stays alive until every sink has been called.
  const ComPtr<IUnknown> keepAlive(owner_);
  // Indexes, not iterators: a sink may connect or disconnect from inside its handler.
  for (size_t i = 0; i < sinks_.size(); ++i) {
    ComPtr<IUnknown> sink = sinks_[i];
    if (!sink) continue;
    // The point's interface is a dispinterface: the pointer that Advise obtained is an IDispatch.
    auto* dispatch = reinterpret_cast<IDispatch*>(sink.get());
    DISPPARAMS params{arguments, nullptr, argumentCount, 0};
    dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                     nullptr);
  }
}

HRESULT STDMETHODCALLTYPE ConnectionPoint::QueryInterface(REFIID iid, void** out) {
  return querySingleInterface<IConnectionPoint>(this, iid, out);
}

ULONG STDMETHODCALLTYPE ConnectionPoint::AddRef() { return owner_->AddRef(); }
ULONG STDMETHODCALLTYPE ConnectionPoint::Release() { return owner_->Release(); }

HRESULT STDMETHODCALLTYPE ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (iid == nullptr) return E_POINTER;
  *iid = iid_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE
ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
  if (out == nullptr) return E_POINTER;
  *out = container_;
  container_->AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (cookie == nullptr) return E_POINTER;
  *cookie = 0;
  if (sink == nullptr) return E_POINTER;
  // The sink is kept as the point's interface, which is what the calls are made on.
  ComPtr<IUnknown> connected;
  if (FAILED(sink->QueryInterface(iid_, connected.putVoid()))) return CONNECT_E_CANNOTCONNECT;
  size_t slot = 0;
  while (slot < sinks_.size() && sinks_[slot]) ++slot;
  if (slot == sinks_.size()) {
    sinks_.push_back(std::move(connected));
  } else {
    sinks_[slot] = std::move(connected);
  }
  *cookie = static_cast<DWORD>(slot + 1);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ConnectionPoint::Unadvise(DWORD cookie) {
  if (cookie == 0 || cookie > sinks_.size() || !sinks_[cookie - 1]) return CONNECT_E_NOCONNECTION;
  // The slot is emptied before the sink is released, in case the release calls back.
  ComPtr<IUnknown> removed = std::move(sinks_[cookie - 1]);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ConnectionPoint::EnumConnections(IEnumConnections** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  std::vector<CONNECTDATA> connections;
  for (size_t i = 0; i < sinks_.size(); ++i) {
    if (sinks_[i]) connections.push_back(CONNECTDATA{sinks_[i].get(), static_cast<DWORD>(i + 1)});
  }
  return ConnectionEnumerator::create(connections, out);
}

HRESULT ConnectionPointList::enumerate(IEnumConnectionPoints** out) const {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  std::vector<IConnectionPoint*> points(points_.begin(), points_.end());
  return ConnectionPointEnumerator::create(points, out);
}

HRESULT ConnectionPointList::find(REFIID iid, IConnectionPoint** out) const {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  for (ConnectionPoint* point : points_) {
    if (IsEqualIID(point->iid(), iid)) {
      *out = point;
      point->AddRef();
      return S_OK;
    }
  }
  return CONNECT_E_NOCONNECTION;
}

}  // namespace com
