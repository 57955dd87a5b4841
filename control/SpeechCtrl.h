// SpeechCtrl, the control that hosts create: the dual interfaces ISpeechCtrl and ISpeechCtrl2
// over the recognition session, the OLE control contracts of the framework, object safety, and
// the delivery of the session's events through the default source connection point.
#pragma once

#include <windows.h>

#include <objsafe.h>

#include "RecognitionSession.h"
#include "ControlEvents.h"
#include "TkVoxlet3.h"
#include "framework/AggregatableObject.h"
#include "framework/ComImplementation.h"
#include "framework/DualDispatch.h"
#include "framework/OleControl.h"

namespace control {

COM_IMPLEMENTATION_BEGIN
class SpeechCtrl final : public com::AggregatableObject,
                         public com::DualDispatch<ISpeechCtrl2>,
                         public com::OleControl,
                         public IObjectSafety,
                         private vox::ControlEvents {
public:
  // The class factory's creation function.
  static HRESULT create(IUnknown* outer, REFIID iid, void** out);

  // The framework bases are built in order, so controllingUnknown() is ready for OleControl. The
  // session receives the module instance and this object as the sink for its events.
  explicit SpeechCtrl(IUnknown* outer);
  // Destroys the session's hidden window before the members and bases go.
  ~SpeechCtrl() override;

  COM_DELEGATING_UNKNOWN

  // Records the module folder, empties the results and creates the hidden window (which loads
  // the engine). Creation succeeds even when the window cannot be made.
  HRESULT finalConstruct() override;

  // ---- application name and session ------------------------------------------------------------
  HRESULT STDMETHODCALLTYPE get_AppName(BSTR* pVal) override;
  // Marks the control dirty only when the stored name actually changes. A null BSTR sets an empty
  // name.
  HRESULT STDMETHODCALLTYPE put_AppName(BSTR name) override;
  HRESULT STDMETHODCALLTYPE get_MicStatus(VARIANT_BOOL* pVal) override;
  // Passes the window of the container's in-place site, which is null when there is no client site
  // or the site has no in-place interface.
  HRESULT STDMETHODCALLTYPE Initialize(LONG* lVal) override;
  // Both IDs are converted to ANSI. A null BSTR reaches the session as a null pointer, while an
  // empty one reaches it as an empty string.
  HRESULT STDMETHODCALLTYPE InitializeEx(BSTR bstrUserID, BSTR bstrEnrollID, LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE Terminate(LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE TerminateImmediately(LONG* lVal) override;
  // Any nonzero VARIANT_BOOL counts as on, so VARIANT_TRUE (-1) and 1 both switch the microphone
  // on.
  HRESULT STDMETHODCALLTYPE MicOn(VARIANT_BOOL bOn, LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE FocusOn(VARIANT_BOOL bOn, LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE StartReco(LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE ContReco(LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE EndReco(LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE get_AudioSave(VARIANT_BOOL* pVal) override;
  // The dirty flag is set only when the value differs from the session's current one; the
  // comparison runs before the new value is stored.
  HRESULT STDMETHODCALLTYPE put_AudioSave(VARIANT_BOOL on) override;
  HRESULT STDMETHODCALLTYPE get_Threshold(LONG* pVal) override;
  // Marks the control dirty on every call, even when the value is unchanged.
  HRESULT STDMETHODCALLTYPE put_Threshold(LONG value) override;
  HRESULT STDMETHODCALLTYPE get_Rejection(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE put_Rejection(VARIANT_BOOL on) override;
  // Reports a constant of the session class, not a value read from the engine.
  HRESULT STDMETHODCALLTYPE getVersion(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_VV_Version(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE GetLastErrorDescription(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE Delay(LONG MiliSec, LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE SetDictMode(LONG mode, LONG* lVal) override;
  // Passes the VARIANT_BOOL as it is, not reduced to true or false as MicOn does.
  HRESULT STDMETHODCALLTYPE SetUseAlternatives(VARIANT_BOOL bUse, LONG* lVal) override;

  // ---- results of the last phrase --------------------------------------------------------------
  HRESULT STDMETHODCALLTYPE ParsePhrase(VARIANT* pVal) override;
  // Fills the words into pVal and their tags into pTags as VT_I4. Whatever either VARIANT held is
  // not freed first.
  HRESULT STDMETHODCALLTYPE ParsePhraseEx(VARIANT* pTags, VARIANT* pVal) override;
  HRESULT STDMETHODCALLTYPE PhraseAnnotation(VARIANT* pVal) override;
  HRESULT STDMETHODCALLTYPE PhraseAnnotaionString(VARIANT* pVal) override;
  HRESULT STDMETHODCALLTYPE PhraseAlternatives(VARIANT* pVal) override;
  HRESULT STDMETHODCALLTYPE PhraseVocabName(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE IsReject(VARIANT_BOOL* lVal) override;
  HRESULT STDMETHODCALLTYPE XtraGetPhraseNum(LONG* pVal) override;
  // An index outside the list, negative ones included, yields a null BSTR and S_OK.
  HRESULT STDMETHODCALLTYPE XtraParsePhrase(LONG index, BSTR* pVal) override;
  // An index outside the list yields 0, which looks the same as an annotation whose value is 0.
  HRESULT STDMETHODCALLTYPE XtraPhraseAnnotation(LONG index, LONG* pVal) override;
  HRESULT STDMETHODCALLTYPE XtraPhraseAnnotationString(LONG index, BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE XtraGetPhraseAlternativesNum(LONG* pVal) override;
  HRESULT STDMETHODCALLTYPE XtraPhraseAlternatives(LONG index, BSTR* pVal) override;
  // Tag must be exactly VT_ARRAY | VT_I4; anything else, including a by-reference array, is
  // E_INVALIDARG.
  HRESULT STDMETHODCALLTYPE TextAlternates(VARIANT Tag, VARIANT* pVal) override;

  // ---- vocabularies and words ------------------------------------------------------------------
  HRESULT STDMETHODCALLTYPE VocabLoad(BSTR bstrVocabName, BSTR bstrPathName, LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE VocabLoadEx(BSTR bstrVocabName, BSTR bstrPathName, int type,
                                        LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE VocabUnload(BSTR bstrVocabName, LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE VocabEnable(BSTR bstrVocabName, LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE VocabDisable(BSTR bstrVocabName, LONG* lVal) override;
  // Only the variant type of the words is checked before E_NOTIMPL; lVal is left unwritten.
  HRESULT STDMETHODCALLTYPE VocabAddWord(BSTR bstrVocabName, VARIANT addWords, LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE VocabRemoveWord(BSTR bstrVocabName, VARIANT removeWords,
                                            LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE AddPersonalPool(BSTR bstrWord, BSTR bstSoundlike, BSTR bstrBaseform,
                                            LONG flag, LONG* lVal) override;

  // ---- recognised audio ------------------------------------------------------------------------
  HRESULT STDMETHODCALLTYPE get_AudioHost(BSTR* pVal) override;
  // Stored in the session without setting the dirty flag, since AudioHost is not among the
  // persisted properties.
  HRESULT STDMETHODCALLTYPE put_AudioHost(BSTR host) override;
  HRESULT STDMETHODCALLTYPE SetAudioSourceParam(BSTR bstrParam, LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE PlayWords(VARIANT* pTags, LONG options, LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE WordCorrection(VARIANT* pTags, VARIANT* pSpellings,
                                           VARIANT* pPronunciations, LONG new_pronunciation,
                                           LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE DiscardAudioData(LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE SaveWords(VARIANT* pTags, BSTR bstrSaveWavFilename,
                                      LONG* lVal) override;

  // ---- pools, users and toolkit clients --------------------------------------------------------
  HRESULT STDMETHODCALLTYPE SetPool(BSTR bstrPathName, BSTR bstrLang, LONG overridePool,
                                    LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE SetHttpFtpMode(LONG mode, LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE GetUserList(VARIANT* pUserIDs, VARIANT* pVal) override;
  HRESULT STDMETHODCALLTYPE XtraGetUserList(LONG index, BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE XtraGetUserListNum(LONG* pVal) override;
  HRESULT STDMETHODCALLTYPE XtraGetUserIdList(LONG index, BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE GetViaVoicePath(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE CopyPersonalVocabulary(BSTR bstrUserID, BSTR bstrSrcFolder,
                                                   LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE CopyUserFile(BSTR bstrUserID, BSTR bstrSrcFolder, LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE GetCurrentUserID(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE VVRtkClients_Launch(LONG lClientID, BSTR bstrOptions,
                                                LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE VVRtkClients_IsClientAvailable(LONG lClientID, LONG* lVal) override;
  HRESULT STDMETHODCALLTYPE VVRtkClients_IsClientRunning(LONG lClientID, LONG* lVal) override;

  // ---- IObjectSafety ---------------------------------------------------------------------------
  HRESULT STDMETHODCALLTYPE GetInterfaceSafetyOptions(REFIID iid, DWORD* supported,
                                                      DWORD* enabled) override;
  // For IPersistPropertyBag, succeeds only when exactly the untrusted-data bit is requested.
  // Elsewhere, only the untrusted-caller bit can be changed.
  HRESULT STDMETHODCALLTYPE SetInterfaceSafetyOptions(REFIID iid, DWORD mask,
                                                      DWORD enabled) override;

protected:
  // ISpeechCtrl, ISpeechCtrl2 and IDispatch all resolve to the ISpeechCtrl2 base. The framework's
  // control interfaces are asked next, and IObjectSafety last.
  void* findInterface(REFIID iid) override;

  // ---- OLE control hooks -----------------------------------------------------------------------
  IDispatch* automation() override { return static_cast<ISpeechCtrl2*>(this); }
  // Centres the 32-pixel icon in bounds and draws nothing when the icon cannot be loaded.
  void draw(HDC dc, const RECT& bounds) override;
  // Rounds the icon size to HIMETRIC per axis. At 96 dpi that is (32 * 2540 + 48) / 96 = 847.
  void adjustExtent(SIZEL& extent) override;
  // Resets the session's settings and marks the control initialised, so a later stream load is
  // refused.
  HRESULT initNew() override;
  // Answers E_UNEXPECTED when InitNew or an earlier load already ran.
  HRESULT beginStreamLoad() override;

private:
  // ---- events raised by the engine-notification handler ----------------------------------------
  void onPhraseRecognized(const std::wstring& phrase) override;
  // The state is sent as -1 or 0 in a VT_I2.
  void onChangeMicState(bool on) override;
  void onChangeFocusState(int32_t reason) override;
  void onChangeAudioState(int32_t level) override;
  // Fires an event whose only argument is a long.
  void fireLongEvent(DISPID id, LONG value);

  // The window of the container's in-place site, or null.
  HWND containerWindow() const;

  // Holds the engine state, the settings and the last phrase. It reports back to this object
  // through vox::ControlEvents.
  vox::RecognitionSession session_;
  bool initialized_ = false;  // set by InitNew and by a stream load
  // Only INTERFACESAFE_FOR_UNTRUSTED_CALLER can ever be set here; SetInterfaceSafetyOptions
  // refuses masks with other bits.
  DWORD safetyOptions_ = 0;
};
COM_IMPLEMENTATION_END

}  // namespace control
