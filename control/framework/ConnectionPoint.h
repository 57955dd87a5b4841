// One connection point of an object: the list of connected sinks for one outgoing interface,
// and the delivery of a dispatch call to each of them. The point has its own identity
// (IUnknown, IConnectionPoint) but lives as long as the object that owns it.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <vector>

#include "ComImplementation.h"
#include "ComPtr.h"

namespace com {

COM_IMPLEMENTATION_BEGIN
class ConnectionPoint final : public IConnectionPoint {
public:
  // owner: the controlling unknown of the object, which keeps the point alive.
  ConnectionPoint(IUnknown* owner, IConnectionPointContainer* container, const IID& iid);
  virtual ~ConnectionPoint() = default;
  ConnectionPoint(const ConnectionPoint&) = delete;
  ConnectionPoint& operator=(const ConnectionPoint&) = delete;

  const IID& iid() const { return iid_; }

  // For a point of a dispinterface: calls Invoke(id, IID_NULL, LOCALE_USER_DEFAULT,
  // DISPATCH_METHOD) with the arguments (in DISPPARAMS order, last argument first) on every
  // connected sink in turn, holding a reference to the sink during the call. A sink's failure does
  // not stop the others.
  void invokeEach(DISPID id, VARIANT* arguments, UINT argumentCount);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override;
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** out) override;

private:
  IUnknown* owner_;
  IConnectionPointContainer* container_;
  IID iid_;
  // Slot i holds the sink of cookie i + 1; an empty slot is a connection that was removed.
  std::vector<ComPtr<IUnknown>> sinks_;
};
COM_IMPLEMENTATION_END

// IConnectionPointContainer over a fixed list of points, in enumeration order.
class ConnectionPointList {
public:
  explicit ConnectionPointList(std::vector<ConnectionPoint*> points) : points_(std::move(points)) {}
  HRESULT enumerate(IEnumConnectionPoints** out) const;
  HRESULT find(REFIID iid, IConnectionPoint** out) const;

private:
  std::vector<ConnectionPoint*> points_;
};

}  // namespace com
