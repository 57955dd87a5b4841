// Persistence of the OLE control framework: IPersistStreamInit, IPersistStorage (the stream
// "Contents") and IPersistPropertyBag over the control's property table.
#include "OleControl.h"

namespace com {

namespace {
// The stream inside a storage holds the same property block that IPersistStreamInit writes, so
// storage and stream persistence share one format.
const wchar_t kContentsStream[] = L"Contents";
}

HRESULT STDMETHODCALLTYPE OleControl::GetClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  *clsid = *description_.clsid;
  return S_OK;
}

// Following the IPersist convention, S_OK means dirty.
HRESULT STDMETHODCALLTYPE OleControl::IsDirty() { return dirty_ ? S_OK : S_FALSE; }

HRESULT STDMETHODCALLTYPE OleControl::InitNew() { return initNew(); }

// ---- IPersistStreamInit -------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE OleControl::Load(LPSTREAM stream) {
  if (stream == nullptr) return E_POINTER;
  // If beginStreamLoad fails, the load is abandoned before the stream is read.
  const HRESULT hr = beginStreamLoad();
  if (FAILED(hr)) return hr;
  return loadPropertyBlock(stream, description_.persisted, extent_, automation());
}

HRESULT STDMETHODCALLTYPE OleControl::Save(LPSTREAM stream, BOOL clearDirty) {
  if (stream == nullptr) return E_POINTER;
  const HRESULT hr = savePropertyBlock(stream, description_.persisted, extent_, automation());
  // The flag is cleared only on success and only when the caller asks, so a failed save leaves the
  // control dirty.
  if (SUCCEEDED(hr) && clearDirty) dirty_ = false;
  return hr;
}

HRESULT STDMETHODCALLTYPE OleControl::GetSizeMax(ULARGE_INTEGER* size) {
  if (size == nullptr) return E_POINTER;
  // The block's size depends on the property values: measure a save.
  ComPtr<IStream> scratch;
  // TRUE frees the growing HGLOBAL when the stream is released. Stat's cbSize is the number of
  // bytes written, which gives the exact size for the current values.
  HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, scratch.put());
  if (FAILED(hr)) return hr;
  hr = savePropertyBlock(scratch.get(), description_.persisted, extent_, automation());
  if (FAILED(hr)) return hr;
  STATSTG stat{};
  hr = scratch->Stat(&stat, STATFLAG_NONAME);
  if (SUCCEEDED(hr)) *size = stat.cbSize;
  return hr;
}

// ---- IPersistStorage ----------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE OleControl::InitNew(IStorage*) { return initNew(); }

HRESULT STDMETHODCALLTYPE OleControl::Load(IStorage* storage) {
  if (storage == nullptr) return E_POINTER;
  ComPtr<IStream> stream;
  // Compound-file streams must be opened with STGM_SHARE_EXCLUSIVE. A missing Contents stream
  // makes the load fail with OpenStream's error.
  const HRESULT hr = storage->OpenStream(kContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                         0, stream.put());
  if (FAILED(hr)) return hr;
  return Load(stream.get());
}

HRESULT STDMETHODCALLTYPE OleControl::Save(IStorage* storage, BOOL) {
  if (storage == nullptr) return E_POINTER;
  ComPtr<IStream> stream;
  // STGM_CREATE replaces any existing Contents stream. A successful save always clears the dirty
  // flag, whatever the BOOL argument says.
  const HRESULT hr = storage->CreateStream(
      kContentsStream, STGM_WRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0, stream.put());
  if (FAILED(hr)) return hr;
  return Save(stream.get(), TRUE);
}

// The storage is never kept, so SaveCompleted and HandsOffStorage have nothing to release.
HRESULT STDMETHODCALLTYPE OleControl::SaveCompleted(IStorage*) { return S_OK; }

HRESULT STDMETHODCALLTYPE OleControl::HandsOffStorage() { return S_OK; }

// ---- IPersistPropertyBag ------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE OleControl::Load(IPropertyBag* bag, IErrorLog* log) {
  if (bag == nullptr) return E_POINTER;
  // The error log is passed through for reporting per-property errors; a successful bag load
  // clears the dirty flag.
  const HRESULT hr = loadPropertyBag(bag, log, description_.persisted, extent_, automation());
  if (SUCCEEDED(hr)) dirty_ = false;
  return hr;
}

HRESULT STDMETHODCALLTYPE OleControl::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
  if (bag == nullptr) return E_POINTER;
  const HRESULT hr = savePropertyBag(bag, description_.persisted, extent_, automation());
  if (SUCCEEDED(hr) && clearDirty) dirty_ = false;
  return hr;
}

}  // namespace com
