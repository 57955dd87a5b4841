// IOleObject of the OLE control framework.
#include "OleControl.h"

namespace com {

// This replaces any previous site. A null site clears it, after which activateInPlace does nothing
// and GetMoniker reports E_UNEXPECTED; an active in-place session is not ended here.
HRESULT STDMETHODCALLTYPE OleControl::SetClientSite(IOleClientSite* site) {
  clientSite_ = ComPtr<IOleClientSite>(site);
  return S_OK;
}

// When no site is set, this returns S_OK with null. Otherwise the caller owns the added reference.
HRESULT STDMETHODCALLTYPE OleControl::GetClientSite(IOleClientSite** site) {
  if (site == nullptr) return E_POINTER;
  *site = clientSite_.get();
  if (*site != nullptr) (*site)->AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

HRESULT STDMETHODCALLTYPE OleControl::Close(DWORD saveOption) {
  // Deactivation runs first, so the window and the site connection are gone before any save.
  InPlaceDeactivate();
  // A save happens only when the control is dirty and the option is SAVEIFDIRTY or PROMPTSAVE;
  // PROMPTSAVE saves without asking. OLECLOSE_NOSAVE skips straight to SendOnClose.
  if (dirty_ && clientSite_ &&
      (saveOption == OLECLOSE_SAVEIFDIRTY || saveOption == OLECLOSE_PROMPTSAVE)) {
    clientSite_->SaveObject();
    if (oleAdvise_) oleAdvise_->SendOnSave();
  }
  if (oleAdvise_) oleAdvise_->SendOnClose();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OleControl::GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) {
  if (moniker == nullptr) return E_POINTER;
  *moniker = nullptr;
  if (!clientSite_) return E_UNEXPECTED;
  // Monikers belong to the container, so the request is forwarded to the client site.
  return clientSite_->GetMoniker(assign, which, moniker);
}

HRESULT STDMETHODCALLTYPE OleControl::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OleControl::GetClipboardData(DWORD, IDataObject** data) {
  if (data != nullptr) *data = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OleControl::DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND,
                                             LPCRECT) {
  // The message, site, parent and rectangle arguments are ignored; the position always comes from
  // the site's GetWindowContext. HIDE leaves the control in-place active with its window hidden.
  switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_UIACTIVATE:
      return activateInPlace(true);
    case OLEIVERB_INPLACEACTIVATE:
      return activateInPlace(false);
    case OLEIVERB_HIDE:
      UIDeactivate();
      if (window_ != nullptr) ShowWindow(window_, SW_HIDE);
      return S_OK;
    case OLEIVERB_DISCARDUNDOSTATE:
      return S_OK;
    case OLEIVERB_OPEN:
    case OLEIVERB_PROPERTIES:
      return E_NOTIMPL;  // no separate window and no property pages
    default:
      // Positive verbs are object-specific and are reported as invalid; unknown negative verbs get
      // E_NOTIMPL.
      return verb > 0 ? OLEOBJ_S_INVALIDVERB : E_NOTIMPL;
  }
}

HRESULT STDMETHODCALLTYPE OleControl::EnumVerbs(IEnumOLEVERB** verbs) {
  // Verbs, user type and non-content misc status are read from the registry entries for the class
  // id.
  return OleRegEnumVerbs(*description_.clsid, verbs);
}

HRESULT STDMETHODCALLTYPE OleControl::Update() { return S_OK; }

HRESULT STDMETHODCALLTYPE OleControl::IsUpToDate() { return S_OK; }

HRESULT STDMETHODCALLTYPE OleControl::GetUserClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  *clsid = *description_.clsid;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::GetUserType(DWORD form, LPOLESTR* type) {
  return OleRegGetUserType(*description_.clsid, form, type);
}

HRESULT STDMETHODCALLTYPE OleControl::SetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (size == nullptr) return E_POINTER;
  // The comparison uses the adjusted size, so a request that adjusts to the current extent neither
  // marks the object dirty nor sends a view change.
  adjustExtent(*size);
  if (size->cx != extent_.cx || size->cy != extent_.cy) {
    extent_ = *size;
    dirty_ = true;
    sendViewChange();
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::GetExtent(DWORD aspect, SIZEL* size) {
  if (size == nullptr) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  *size = extent_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::Advise(IAdviseSink* sink, DWORD* connection) {
  if (connection == nullptr) return E_POINTER;
  *connection = 0;
  // The advise holder is created on the first Advise; until then Unadvise reports no connection
  // and EnumAdvise returns E_FAIL.
  if (!oleAdvise_) {
    const HRESULT hr = CreateOleAdviseHolder(oleAdvise_.put());
    if (FAILED(hr)) return hr;
  }
  return oleAdvise_->Advise(sink, connection);
}

HRESULT STDMETHODCALLTYPE OleControl::Unadvise(DWORD connection) {
  if (!oleAdvise_) return OLE_E_NOCONNECTION;
  return oleAdvise_->Unadvise(connection);
}

HRESULT STDMETHODCALLTYPE OleControl::EnumAdvise(IEnumSTATDATA** advise) {
  if (advise == nullptr) return E_POINTER;
  *advise = nullptr;
  if (!oleAdvise_) return E_FAIL;
  return oleAdvise_->EnumAdvise(advise);
}

HRESULT STDMETHODCALLTYPE OleControl::GetMiscStatus(DWORD aspect, DWORD* status) {
  if (status == nullptr) return E_POINTER;
  // The content aspect is answered from the description table, and every other aspect is answered
  // from the registry.
  if (aspect == DVASPECT_CONTENT) {
    *status = description_.miscStatus;
    return S_OK;
  }
  return OleRegGetMiscStatus(*description_.clsid, aspect, status);
}

HRESULT STDMETHODCALLTYPE OleControl::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

}  // namespace com
