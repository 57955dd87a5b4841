// The control object: construction, the interfaces it answers, the OLE control hooks (drawing,
// extent, initialisation rules), the application name and the delivery of events.
#include "SpeechCtrl.h"

#include "AutomationValues.h"
#include "ResourceIds.h"
#include "framework/Module.h"
#include "framework/Variant.h"

namespace control {

namespace {

// OLEMISC_RECOMPOSEONRESIZE | CANTLINKINSIDE | INSIDEOUT | ACTIVATEWHENVISIBLE |
// INVISIBLEATRUNTIME | SETCLIENTSITEFIRST
constexpr DWORD kMiscStatus = 132497;
constexpr LONG kIconSize = 32;  // pixels, the natural size of icon 201

constexpr DISPID kDispidAppName = 1;
constexpr DISPID kDispidAudioSave = 28;
constexpr DISPID kDispidThreshold = 29;
constexpr DISPID kDispidRejection = 30;

using Kind = com::PersistedProperty::Kind;
const com::PersistedProperty kPersisted[] = {
    {L"_cx", Kind::ExtentWidth, 0},
    {L"_cy", Kind::ExtentHeight, 0},
    {L"AppName", Kind::Dispatch, kDispidAppName},
    {L"AudioSave", Kind::Dispatch, kDispidAudioSave},
    {L"Threshold", Kind::Dispatch, kDispidThreshold},
    {L"Rejection", Kind::Dispatch, kDispidRejection},
};

const com::OleControlDescription kDescription = {
    &CLSID_SpeechCtrl,
    kMiscStatus,
    &DIID__ISpeechCtrlEvents,
    &IID_ISpeechCtrl,
    {kPersisted, sizeof kPersisted / sizeof kPersisted[0], 0x0300},
    {5080, 5080},
};

enum EventId : DISPID {
  kOnPhraseRecognized = 1,
  kOnChangeMicState = 2,
  kOnChangeFocusState = 3,
  kOnChangeAudioState = 4,
};

}  // namespace

HRESULT SpeechCtrl::create(IUnknown* outer, REFIID iid, void** out) {
  return com::createAggregatable<SpeechCtrl>(outer, iid, out);
}

SpeechCtrl::SpeechCtrl(IUnknown* outer)
    : com::AggregatableObject(outer),
      com::OleControl(controllingUnknown(), kDescription),
      session_(com::Module::instance(), static_cast<vox::ControlEvents*>(this)) {}

// The hidden window goes first, while the object that its notifications reach is still whole.
SpeechCtrl::~SpeechCtrl() { session_.destroyWindow(); }

HRESULT SpeechCtrl::finalConstruct() {
  session_.createWindow();
  return S_OK;
}

void* SpeechCtrl::findInterface(REFIID iid) {
  if (IsEqualIID(iid, IID_ISpeechCtrl) || IsEqualIID(iid, IID_ISpeechCtrl2) ||
      IsEqualIID(iid, IID_IDispatch)) {
    return static_cast<ISpeechCtrl2*>(this);
  }
  if (void* found = findControlInterface(iid)) return found;
  if (IsEqualIID(iid, IID_IObjectSafety)) return static_cast<IObjectSafety*>(this);
  return nullptr;
}

// ---- OLE control hooks --------------------------------------------------------------------------

void SpeechCtrl::draw(HDC dc, const RECT& bounds) {
  HICON icon = LoadIconW(com::Module::instance(), MAKEINTRESOURCEW(IDI_CONTROL));
  if (icon == nullptr) return;
  const LONG left = bounds.left + (bounds.right - bounds.left - kIconSize) / 2;
  const LONG top = bounds.top + (bounds.bottom - bounds.top - kIconSize) / 2;
  DrawIcon(dc, left, top, icon);
}

void SpeechCtrl::adjustExtent(SIZEL& extent) {
  // The control always takes the room of its icon: 32 x 32 screen pixels in HIMETRIC.
  HDC screen = GetDC(nullptr);
  const LONG dpiX = GetDeviceCaps(screen, LOGPIXELSX);
  const LONG dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  extent.cx = (kIconSize * 2540 + dpiX / 2) / dpiX;
  extent.cy = (kIconSize * 2540 + dpiY / 2) / dpiY;
}

HRESULT SpeechCtrl::initNew() {
  session_.resetSettings();
  initialized_ = true;
  return S_OK;
}

HRESULT SpeechCtrl::beginStreamLoad() {
  if (initialized_) return E_UNEXPECTED;
  initialized_ = true;  // stays set even when the block then cannot be read
  return S_OK;
}

HWND SpeechCtrl::containerWindow() const {
  HWND window = nullptr;
  if (clientSite() == nullptr) return window;
  com::ComPtr<IOleInPlaceSite> site;
  if (SUCCEEDED(clientSite()->QueryInterface(IID_IOleInPlaceSite, site.putVoid()))) {
    site->GetWindow(&window);
  }
  return window;
}

// ---- AppName ------------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE SpeechCtrl::get_AppName(BSTR* pVal) {
  *pVal = newString(session_.appName().value());
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::put_AppName(BSTR name) {
  const std::wstring before = session_.appName().value();
  session_.appName().set(wideArgument(name));
  if (session_.appName().value() != before) setDirty(true);
  return S_OK;
}

// ---- events -------------------------------------------------------------------------------------

void SpeechCtrl::onPhraseRecognized(const std::wstring& phrase) {
  com::Variant argument;
  argument->vt = VT_BSTR;
  argument->bstrVal = newString(phrase);
  fireEvent(kOnPhraseRecognized, argument.get(), 1);
}

void SpeechCtrl::onChangeMicState(bool on) {
  // Delivered as a 2-byte integer, not as a VT_BOOL, which is what hosts of this control expect.
  com::Variant argument;
  argument->vt = VT_I2;
  argument->iVal = on ? -1 : 0;
  fireEvent(kOnChangeMicState, argument.get(), 1);
}

void SpeechCtrl::onChangeFocusState(int32_t reason) { fireLongEvent(kOnChangeFocusState, reason); }

void SpeechCtrl::onChangeAudioState(int32_t level) { fireLongEvent(kOnChangeAudioState, level); }

void SpeechCtrl::fireLongEvent(DISPID id, LONG value) {
  com::Variant argument;
  argument->vt = VT_I4;
  argument->lVal = value;
  fireEvent(id, argument.get(), 1);
}

}  // namespace control
