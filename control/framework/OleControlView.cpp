// Rendering of the OLE control framework: IViewObject(2/Ex) and IDataObject (the metafile
// picture of the content aspect).
#include "OleControl.h"

namespace com {

namespace {
// All three checks must pass. tymed may hold other bits as well, so TYMED_HGLOBAL|TYMED_MFPICT
// passes, while DVASPECT_ICON fails. lindex and ptd are not examined.
bool contentMetafile(const FORMATETC* format) {
  return format->cfFormat == CF_METAFILEPICT && (format->tymed & TYMED_MFPICT) != 0 &&
         format->dwAspect == DVASPECT_CONTENT;
}

// HIMETRIC units are hundredths of a millimetre, 2540 to the inch. At 96 dpi, 2540 gives 96
// pixels, and 1000 gives MulDiv's rounded 38 from 37.8.
LONG himetricToPixels(LONG himetric, int pixelsPerInch) {
  return MulDiv(himetric, pixelsPerInch, 2540);
}
}  // namespace

// The view sink is notified only if the content aspect was among the aspects it registered for;
// index -1 means all. The window is repainted in any case, but data advise sinks are not notified
// here.
void OleControl::sendViewChange() {
  if (viewSink_ && (viewAspects_ & DVASPECT_CONTENT) != 0) {
    viewSink_->OnViewChange(DVASPECT_CONTENT, -1);
  }
  if (window_ != nullptr) InvalidateRect(window_, nullptr, TRUE);
}

// ---- IViewObject --------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE OleControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc,
                                           LPCRECTL bounds, LPCRECTL,
                                           BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
  // The information DC and the continue callback are ignored; bounds are in the coordinates of the
  // target DC.
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (dc == nullptr) return E_INVALIDARG;
  RECT area;
  if (bounds != nullptr) {
    area = RECT{bounds->left, bounds->top, bounds->right, bounds->bottom};
  } else if (inPlaceActive_) {
    // position_ is in the coordinates of the container's window, so it only fits a DC of that
    // window.
    area = position_;  // an active control draws where it stands
  } else {
    return E_INVALIDARG;
  }
  draw(dc, area);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC,
                                                  LOGPALETTE** colours) {
  if (colours != nullptr) *colours = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OleControl::Freeze(DWORD, LONG, void*, DWORD*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OleControl::Unfreeze(DWORD) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OleControl::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
  // A single sink is held: a new one replaces the old, and null clears it. The flags are only
  // stored and returned by GetAdvise.
  viewSink_ = ComPtr<IAdviseSink>(sink);
  viewAspects_ = aspects;
  viewAdviseFlags_ = flags;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
  if (aspects != nullptr) *aspects = viewAspects_;
  if (flags != nullptr) *flags = viewAdviseFlags_;
  if (sink != nullptr) {
    *sink = viewSink_.get();
    if (*sink != nullptr) (*sink)->AddRef();
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) {
  // lindex and the target device are ignored.
  return GetExtent(aspect, size);
}

// ---- IViewObjectEx ------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE OleControl::GetRect(DWORD aspect, LPRECTL rect) {
  if (rect == nullptr) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  *rect = RECTL{0, 0, extent_.cx, extent_.cy};
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::GetViewStatus(DWORD* status) {
  if (status == nullptr) return E_POINTER;
  *status = 0;  // the background is not painted: the control is transparent
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT location,
                                                    LONG, DWORD* result) {
  if (bounds == nullptr || result == nullptr) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  *result = PtInRect(bounds, location) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT location,
                                                   LONG, DWORD* result) {
  if (bounds == nullptr || location == nullptr || result == nullptr) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  RECT common;
  *result = IntersectRect(&common, bounds, location) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC,
                                                       DVEXTENTINFO*, LPSIZEL) {
  return E_NOTIMPL;
}

// ---- IDataObject --------------------------------------------------------------------------------

HRESULT OleControl::renderMetafile(STGMEDIUM* medium) {
  HDC screen = GetDC(nullptr);
  // The extent is converted to pixels at screen resolution, so 5080 by 2540 at 96 dpi becomes 192
  // by 96.
  const LONG width = himetricToPixels(extent_.cx, GetDeviceCaps(screen, LOGPIXELSX));
  const LONG height = himetricToPixels(extent_.cy, GetDeviceCaps(screen, LOGPIXELSY));
  ReleaseDC(nullptr, screen);

  HDC dc = CreateMetaFileW(nullptr);
  if (dc == nullptr) return E_OUTOFMEMORY;
  // The drawing uses pixel units, while the picture header below gives the size in HIMETRIC with
  // MM_ANISOTROPIC, so the receiver scales the drawing to xExt by yExt.
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, width, height, nullptr);
  draw(dc, RECT{0, 0, width, height});
  HMETAFILE metafile = CloseMetaFile(dc);
  if (metafile == nullptr) return E_OUTOFMEMORY;

  // On failure, both the allocated memory and the metafile are released, so nothing leaks.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, sizeof(METAFILEPICT));
  auto* picture = memory != nullptr ? static_cast<METAFILEPICT*>(GlobalLock(memory)) : nullptr;
  if (picture == nullptr) {
    if (memory != nullptr) GlobalFree(memory);
    DeleteMetaFile(metafile);
    return E_OUTOFMEMORY;
  }
  picture->mm = MM_ANISOTROPIC;
  picture->xExt = extent_.cx;
  picture->yExt = extent_.cy;
  picture->hMF = metafile;
  GlobalUnlock(memory);

  medium->tymed = TYMED_MFPICT;
  medium->hMetaFilePict = memory;
  // A null pUnkForRelease leaves the receiver to free the medium, which releases the metafile and
  // the global memory.
  medium->pUnkForRelease = nullptr;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OleControl::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (format == nullptr || medium == nullptr) return E_POINTER;
  if (!contentMetafile(format)) return DV_E_FORMATETC;
  return renderMetafile(medium);
}

HRESULT STDMETHODCALLTYPE OleControl::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OleControl::QueryGetData(FORMATETC* format) {
  if (format == nullptr) return E_POINTER;
  return contentMetafile(format) ? S_OK : DV_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE OleControl::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
  if (out != nullptr) out->ptd = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OleControl::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OleControl::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
  // The supported formats are listed from the registry, not from contentMetafile.
  return OleRegEnumFormatEtc(*description_.clsid, direction, formats);
}

HRESULT STDMETHODCALLTYPE OleControl::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                              DWORD* connection) {
  if (connection == nullptr) return E_POINTER;
  *connection = 0;
  if (!dataAdvise_) {
    const HRESULT hr = CreateDataAdviseHolder(dataAdvise_.put());
    if (FAILED(hr)) return hr;
  }
  // The holder is given this IDataObject so that it can fetch data for the sinks it notifies; it
  // is created on the first DAdvise.
  return dataAdvise_->Advise(static_cast<IDataObject*>(this), format, flags, sink, connection);
}

HRESULT STDMETHODCALLTYPE OleControl::DUnadvise(DWORD connection) {
  if (!dataAdvise_) return OLE_E_NOCONNECTION;
  return dataAdvise_->Unadvise(connection);
}

HRESULT STDMETHODCALLTYPE OleControl::EnumDAdvise(IEnumSTATDATA** advise) {
  if (advise == nullptr) return E_POINTER;
  *advise = nullptr;
  if (!dataAdvise_) return E_FAIL;
  return dataAdvise_->EnumAdvise(advise);
}

}  // namespace com
