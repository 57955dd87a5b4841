// The members that open and close the engine session and steer recognition, and the settings
// behind them: each converts its arguments and hands over to the recognition session.
#include "AutomationValues.h"
#include "SpeechCtrl.h"

namespace control {

// Each member here reports the session's own result in its output and returns S_OK to COM.
HRESULT STDMETHODCALLTYPE SpeechCtrl::get_MicStatus(VARIANT_BOOL* pVal) {
  *pVal = toVariantBool(session_.micStatus());
  return S_OK;
}

// The session receives the container's window, or null when there is no in-place site.
HRESULT STDMETHODCALLTYPE SpeechCtrl::Initialize(LONG* lVal) {
  *lVal = session_.initialize(containerWindow());
  return S_OK;
}

// AnsiArgument keeps a null BSTR apart from an empty one, so the session can tell a missing ID
// from an empty ID.
HRESULT STDMETHODCALLTYPE SpeechCtrl::InitializeEx(BSTR bstrUserID, BSTR bstrEnrollID, LONG* lVal) {
  const AnsiArgument user(bstrUserID);
  const AnsiArgument enrollment(bstrEnrollID);
  *lVal = session_.initializeEx(user.get(), enrollment.get());
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::Terminate(LONG* lVal) {
  *lVal = session_.terminate();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::TerminateImmediately(LONG* lVal) {
  *lVal = session_.terminateImmediately();
  return S_OK;
}

// Any nonzero VARIANT_BOOL counts as true, so both -1 and 1 turn the microphone on.
HRESULT STDMETHODCALLTYPE SpeechCtrl::MicOn(VARIANT_BOOL bOn, LONG* lVal) {
  *lVal = session_.micOn(bOn != 0);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::FocusOn(VARIANT_BOOL bOn, LONG* lVal) {
  *lVal = session_.focusOn(bOn != 0);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::StartReco(LONG* lVal) {
  *lVal = session_.startReco();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::ContReco(LONG* lVal) {
  *lVal = session_.contReco();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::EndReco(LONG* lVal) {
  *lVal = session_.endReco();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::get_AudioSave(VARIANT_BOOL* pVal) {
  *pVal = toVariantBool(session_.audioSave());
  return S_OK;
}

// The comparison runs before the new value is stored, so the dirty flag is raised only on an
// actual change.
HRESULT STDMETHODCALLTYPE SpeechCtrl::put_AudioSave(VARIANT_BOOL on) {
  if ((on != 0) != session_.audioSave()) setDirty(true);
  session_.setAudioSave(on != 0);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::get_Threshold(LONG* pVal) {
  *pVal = session_.threshold();
  return S_OK;
}

// Unlike the two boolean settings, this marks the control dirty even when the value is the same.
HRESULT STDMETHODCALLTYPE SpeechCtrl::put_Threshold(LONG value) {
  session_.setThreshold(value);
  setDirty(true);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::get_Rejection(VARIANT_BOOL* pVal) {
  *pVal = toVariantBool(session_.rejection());
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::put_Rejection(VARIANT_BOOL on) {
  if ((on != 0) != session_.rejection()) setDirty(true);
  session_.setRejection(on != 0);
  return S_OK;
}

// The version is a constant of the session class, converted from ANSI.
HRESULT STDMETHODCALLTYPE SpeechCtrl::getVersion(BSTR* pVal) {
  *pVal = newStringFromAnsi(vox::RecognitionSession::kVersion);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::get_VV_Version(BSTR* pVal) {
  *pVal = newStringFromAnsi(session_.vvVersion().c_str());
  return S_OK;
}

// The session's last error text is converted from ANSI into a new BSTR.
HRESULT STDMETHODCALLTYPE SpeechCtrl::GetLastErrorDescription(BSTR* pVal) {
  *pVal = newStringFromAnsi(session_.lastError());
  return S_OK;
}

// The milliseconds go to the session unchanged; negative values are not checked here.
HRESULT STDMETHODCALLTYPE SpeechCtrl::Delay(LONG MiliSec, LONG* lVal) {
  *lVal = session_.delay(MiliSec);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::SetDictMode(LONG mode, LONG* lVal) {
  *lVal = session_.setDictMode(mode);
  return S_OK;
}

// The VARIANT_BOOL is passed as it is, so -1 and 1 reach the session as different values.
HRESULT STDMETHODCALLTYPE SpeechCtrl::SetUseAlternatives(VARIANT_BOOL bUse, LONG* lVal) {
  *lVal = session_.setUseAlternatives(bUse);
  return S_OK;
}

// ---- AudioHost: stored here, handed to the engine at the next connect ---------------------------

HRESULT STDMETHODCALLTYPE SpeechCtrl::get_AudioHost(BSTR* pVal) {
  *pVal = newString(session_.audioHost());
  return S_OK;
}

// A null BSTR stores an empty host. The value is not persisted, so the dirty flag is left alone.
HRESULT STDMETHODCALLTYPE SpeechCtrl::put_AudioHost(BSTR host) {
  session_.setAudioHost(wideArgument(host));
  return S_OK;
}

}  // namespace control
