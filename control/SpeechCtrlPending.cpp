// Members whose behaviour belongs to subsystems that are not part of this build yet. They check
// their array arguments as every member does (a wrong variant type is E_INVALIDARG and nothing
// else) and otherwise answer E_NOTIMPL without touching their results.
#include "AutomationValues.h"
#include "SpeechCtrl.h"

namespace control {

namespace {
// A null pointer fails the check, so a missing array argument is E_INVALIDARG rather than
// E_NOTIMPL.
bool pointsToArrayOf(const VARIANT* value, VARTYPE elementType) {
  return value != nullptr && holdsArrayOf(*value, elementType);
}
}  // namespace

// ---- vocabularies and words ---------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE SpeechCtrl::VocabLoad(BSTR, BSTR, LONG*) { return E_NOTIMPL; }

// The vocabulary members take no array argument and so answer E_NOTIMPL for any input, nulls
// included.
HRESULT STDMETHODCALLTYPE SpeechCtrl::VocabLoadEx(BSTR, BSTR, int, LONG*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE SpeechCtrl::VocabUnload(BSTR, LONG*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE SpeechCtrl::VocabEnable(BSTR, LONG*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE SpeechCtrl::VocabDisable(BSTR, LONG*) { return E_NOTIMPL; }

// The VARIANT arrives by value and must be exactly VT_ARRAY | VT_BSTR; an array passed by
// reference (VT_BYREF) is refused.
HRESULT STDMETHODCALLTYPE SpeechCtrl::VocabAddWord(BSTR, VARIANT addWords, LONG*) {
  if (!holdsArrayOf(addWords, VT_BSTR)) return E_INVALIDARG;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::VocabRemoveWord(BSTR, VARIANT removeWords, LONG*) {
  if (!holdsArrayOf(removeWords, VT_BSTR)) return E_INVALIDARG;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::AddPersonalPool(BSTR, BSTR, BSTR, LONG, LONG*) {
  return E_NOTIMPL;
}

// ---- recognised audio ---------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE SpeechCtrl::SetAudioSourceParam(BSTR, LONG*) { return E_NOTIMPL; }

// Only the tag array's type is checked; the options and lVal are not looked at.
HRESULT STDMETHODCALLTYPE SpeechCtrl::PlayWords(VARIANT* pTags, LONG, LONG*) {
  if (!pointsToArrayOf(pTags, VT_I4)) return E_INVALIDARG;
  return E_NOTIMPL;
}

// The three arrays are checked in order, tags, spellings and pronunciations, and the first that is
// missing or of the wrong type gives E_INVALIDARG. Their lengths are not compared.
HRESULT STDMETHODCALLTYPE SpeechCtrl::WordCorrection(VARIANT* pTags, VARIANT* pSpellings,
                                                     VARIANT* pPronunciations, LONG, LONG*) {
  if (!pointsToArrayOf(pTags, VT_I4) || !pointsToArrayOf(pSpellings, VT_BSTR) ||
      !pointsToArrayOf(pPronunciations, VT_BSTR)) {
    return E_INVALIDARG;
  }
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::DiscardAudioData(LONG*) { return E_NOTIMPL; }

// The file name is not examined; only a tag array of the wrong type changes the answer.
HRESULT STDMETHODCALLTYPE SpeechCtrl::SaveWords(VARIANT* pTags, BSTR, LONG*) {
  if (!pointsToArrayOf(pTags, VT_I4)) return E_INVALIDARG;
  return E_NOTIMPL;
}

// ---- pools, users and toolkit clients -----------------------------------------------------------

HRESULT STDMETHODCALLTYPE SpeechCtrl::SetPool(BSTR, BSTR, LONG, LONG*) { return E_NOTIMPL; }

// The output LONG is left unwritten, so a caller must not read lVal after these members return.
HRESULT STDMETHODCALLTYPE SpeechCtrl::SetHttpFtpMode(LONG, LONG*) { return E_NOTIMPL; }

// Neither VARIANT is checked or written, so pUserIDs of any type gives E_NOTIMPL.
HRESULT STDMETHODCALLTYPE SpeechCtrl::GetUserList(VARIANT*, VARIANT*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE SpeechCtrl::XtraGetUserList(LONG, BSTR*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE SpeechCtrl::XtraGetUserListNum(LONG*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE SpeechCtrl::XtraGetUserIdList(LONG, BSTR*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE SpeechCtrl::GetViaVoicePath(BSTR*) { return E_NOTIMPL; }

// Takes no array argument and so answers E_NOTIMPL for any input.
HRESULT STDMETHODCALLTYPE SpeechCtrl::CopyPersonalVocabulary(BSTR, BSTR, LONG*) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::CopyUserFile(BSTR, BSTR, LONG*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE SpeechCtrl::GetCurrentUserID(BSTR*) { return E_NOTIMPL; }

// The client ID and the options are ignored; the result is E_NOTIMPL for every client.
HRESULT STDMETHODCALLTYPE SpeechCtrl::VVRtkClients_Launch(LONG, BSTR, LONG*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE SpeechCtrl::VVRtkClients_IsClientAvailable(LONG, LONG*) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::VVRtkClients_IsClientRunning(LONG, LONG*) {
  return E_NOTIMPL;
}

}  // namespace control
