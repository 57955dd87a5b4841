// Construction, interface lookup, connection points, class information, error information,
// property pages, IOleControl and quick activation of the OLE control framework.
#include "OleControl.h"

#include "TypeLibrary.h"

namespace com {

// Both points take owner, so their AddRef and Release reach the controlling unknown.
// connectionPoints_ lists IPropertyNotifySink first, then the events point. It takes the points'
// addresses, so it must stay declared after them.
OleControl::OleControl(IUnknown* owner, const OleControlDescription& description)
    : description_(description),
      propertyNotify_(owner, this, IID_IPropertyNotifySink),
      events_(owner, this, *description.eventsIid),
      connectionPoints_({&propertyNotify_, &events_}),
      extent_(description.initialExtent) {}

OleControl::~OleControl() { destroyWindow(); }

// For bases that appear in more than one parent interface, the cast picks the path. IOleWindow
// goes through IOleInPlaceObject, IPersist through IPersistStreamInit and IProvideClassInfo
// through IProvideClassInfo2, because a plain cast would be ambiguous.
void* OleControl::findControlInterface(REFIID iid) {
  if (IsEqualIID(iid, IID_IViewObjectEx)) return static_cast<IViewObjectEx*>(this);
  if (IsEqualIID(iid, IID_IViewObject2)) return static_cast<IViewObject2*>(this);
  if (IsEqualIID(iid, IID_IViewObject)) return static_cast<IViewObject*>(this);
  if (IsEqualIID(iid, IID_IOleInPlaceObjectWindowless)) {
    return static_cast<IOleInPlaceObjectWindowless*>(this);
  }
  if (IsEqualIID(iid, IID_IOleInPlaceObject)) return static_cast<IOleInPlaceObject*>(this);
  if (IsEqualIID(iid, IID_IOleWindow)) {
    return static_cast<IOleWindow*>(static_cast<IOleInPlaceObject*>(this));
  }
  if (IsEqualIID(iid, IID_IOleInPlaceActiveObject)) {
    return static_cast<IOleInPlaceActiveObject*>(this);
  }
  if (IsEqualIID(iid, IID_IOleControl)) return static_cast<IOleControl*>(this);
  if (IsEqualIID(iid, IID_IOleObject)) return static_cast<IOleObject*>(this);
  if (IsEqualIID(iid, IID_IPersistStreamInit)) return static_cast<IPersistStreamInit*>(this);
  if (IsEqualIID(iid, IID_IPersist)) {
    return static_cast<IPersist*>(static_cast<IPersistStreamInit*>(this));
  }
  if (IsEqualIID(iid, IID_ISupportErrorInfo)) return static_cast<ISupportErrorInfo*>(this);
  if (IsEqualIID(iid, IID_IConnectionPointContainer)) {
    return static_cast<IConnectionPointContainer*>(this);
  }
  if (IsEqualIID(iid, IID_ISpecifyPropertyPages)) return static_cast<ISpecifyPropertyPages*>(this);
  if (IsEqualIID(iid, IID_IQuickActivate)) return static_cast<IQuickActivate*>(this);
  if (IsEqualIID(iid, IID_IPersistStorage)) return static_cast<IPersistStorage*>(this);
  if (IsEqualIID(iid, IID_IPersistPropertyBag)) return static_cast<IPersistPropertyBag*>(this);
  if (IsEqualIID(iid, IID_IDataObject)) return static_cast<IDataObject*>(this);
  if (IsEqualIID(iid, IID_IProvideClassInfo)) {
    return static_cast<IProvideClassInfo*>(static_cast<IProvideClassInfo2*>(this));
  }
  if (IsEqualIID(iid, IID_IProvideClassInfo2)) return static_cast<IProvideClassInfo2*>(this);
  return nullptr;
}

void OleControl::fireEvent(DISPID id, VARIANT* arguments, UINT argumentCount) {
  // Events go out whatever FreezeEvents was told: hosts that freeze events still get them.
  events_.invokeEach(id, arguments, argumentCount);
}

// ---- IConnectionPointContainer ------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE OleControl::EnumConnectionPoints(IEnumConnectionPoints** points) {
  return connectionPoints_.enumerate(points);
}

HRESULT STDMETHODCALLTYPE OleControl::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  return connectionPoints_.find(iid, point);
}

// ---- IProvideClassInfo2 -------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE OleControl::GetClassInfo(ITypeInfo** info) {
  // The type information is looked up in the module's type library by the control's CLSID. detach
  // hands its reference to the caller, and *info stays null on failure.
  if (info == nullptr) return E_POINTER;
  *info = nullptr;
  ComPtr<ITypeInfo> found;
  const HRESULT hr = moduleTypeInfo(*description_.clsid, found);
  if (SUCCEEDED(hr)) *info = found.detach();
  return hr;
}

HRESULT STDMETHODCALLTYPE OleControl::GetGUID(DWORD kind, GUID* guid) {
  if (guid == nullptr) return E_POINTER;
  // Only the default source dispinterface kind is known; any other kind gets GUID_NULL and
  // E_INVALIDARG.
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
    *guid = GUID_NULL;
    return E_INVALIDARG;
  }
  *guid = *description_.eventsIid;
  return S_OK;
}

// ---- ISupportErrorInfo, ISpecifyPropertyPages ---------------------------------------------------

HRESULT STDMETHODCALLTYPE OleControl::InterfaceSupportsErrorInfo(REFIID iid) {
  // S_OK for exactly one interface, the description's errorInfoIid, and S_FALSE for every other.
  return IsEqualIID(iid, *description_.errorInfoIid) ? S_OK : S_FALSE;
}

// No property pages: an empty counted array, with nothing for the caller to free.
HRESULT STDMETHODCALLTYPE OleControl::GetPages(CAUUID* pages) {
  if (pages == nullptr) return E_POINTER;
  pages->cElems = 0;
  pages->pElems = nullptr;
  return S_OK;
}

// ---- IOleControl --------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE OleControl::GetControlInfo(CONTROLINFO*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OleControl::OnMnemonic(MSG*) { return E_NOTIMPL; }

// Ambient property changes are accepted and ignored.
HRESULT STDMETHODCALLTYPE OleControl::OnAmbientPropertyChange(DISPID) { return S_OK; }

// Accepted and not counted: freezing holds back no event (see fireEvent).
HRESULT STDMETHODCALLTYPE OleControl::FreezeEvents(BOOL) { return S_OK; }

// ---- IQuickActivate -----------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE OleControl::QuickActivate(QACONTAINER* container, QACONTROL* control) {
  if (container == nullptr || control == nullptr) return E_POINTER;
  // A smaller cbSize means the caller's structure lacks fields that are read or written below, so
  // it is refused.
  if (container->cbSize < sizeof(QACONTAINER) || control->cbSize < sizeof(QACONTROL)) {
    return E_INVALIDARG;
  }
  // The client site is set first; if that fails, no sink is connected.
  HRESULT hr = SetClientSite(container->pClientSite);
  if (FAILED(hr)) return hr;
  // The view advise asks for the content aspect with no flags, and its result is not checked.
  if (container->pAdviseSink != nullptr) SetAdvise(DVASPECT_CONTENT, 0, container->pAdviseSink);

  // Cookies start at zero, so a missing or refused sink leaves 0, which Unadvise rejects as no
  // connection.
  control->dwEventCookie = 0;
  control->dwPropNotifyCookie = 0;
  if (container->pUnkEventSink != nullptr) {
    // A sink without the events interface fails Advise; that failure is ignored and activation
    // still succeeds.
    events_.Advise(container->pUnkEventSink, &control->dwEventCookie);
  }
  if (container->pPropertyNotifySink != nullptr) {
    propertyNotify_.Advise(container->pPropertyNotifySink, &control->dwPropNotifyCookie);
  }
  // Misc status and view status come from the control's own IOleObject and IViewObjectEx answers.
  GetMiscStatus(DVASPECT_CONTENT, &control->dwMiscStatus);
  GetViewStatus(&control->dwViewStatus);
  control->dwPointerActivationPolicy = 0;
  return S_OK;
}

// Goes through IOleObject::SetExtent, so a content extent takes the same path as any other extent
// change.
HRESULT STDMETHODCALLTYPE OleControl::SetContentExtent(LPSIZEL size) {
  return SetExtent(DVASPECT_CONTENT, size);
}

// Answers extent_, which starts as the description's initialExtent.
HRESULT STDMETHODCALLTYPE OleControl::GetContentExtent(LPSIZEL size) {
  if (size == nullptr) return E_POINTER;
  *size = extent_;
  return S_OK;
}

}  // namespace com
