// The members that read the last recognised phrase, and TextAlternates, which asks the engine
// for the alternatives of given words.
#include "AutomationValues.h"
#include "SpeechCtrl.h"

namespace control {

namespace {

// The entry at index, or null when the index (taken as unsigned) is not below the list's size.
BSTR stringAt(const std::vector<std::wstring>& list, LONG index) {
  // A negative index turns into a very large unsigned value, so -1 is never below the size and
  // yields null.
  const auto position = static_cast<unsigned long>(index);
  return position < list.size() ? newString(list[position]) : nullptr;
}

}  // namespace

// The HRESULT of setStringArray is dropped. If allocation fails, the caller gets S_OK with an
// empty VARIANT.
HRESULT STDMETHODCALLTYPE SpeechCtrl::ParsePhrase(VARIANT* pVal) {
  setStringArray(pVal, session_.phrase().words);
  return S_OK;
}

// Words and tags are written one after the other, so a failure in the second still leaves the
// first filled.
HRESULT STDMETHODCALLTYPE SpeechCtrl::ParsePhraseEx(VARIANT* pTags, VARIANT* pVal) {
  setStringArray(pVal, session_.phrase().words);
  setLongArray(pTags, session_.phrase().tags);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::PhraseAnnotation(VARIANT* pVal) {
  setLongArray(pVal, session_.phrase().annotationValues);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::PhraseAnnotaionString(VARIANT* pVal) {
  setStringArray(pVal, session_.phrase().annotationStrings);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::PhraseAlternatives(VARIANT* pVal) {
  setStringArray(pVal, session_.phrase().alternatives);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::PhraseVocabName(BSTR* pVal) {
  *pVal = newString(session_.phrase().vocabName);
  return S_OK;
}

// Rejection is decided by the session's phrase, and the result is VARIANT_TRUE or VARIANT_FALSE.
HRESULT STDMETHODCALLTYPE SpeechCtrl::IsReject(VARIANT_BOOL* lVal) {
  *lVal = toVariantBool(session_.phrase().isRejected());
  return S_OK;
}

// The word count is narrowed to LONG and pairs with XtraParsePhrase's valid indexes, 0 to count -
// 1.
HRESULT STDMETHODCALLTYPE SpeechCtrl::XtraGetPhraseNum(LONG* pVal) {
  *pVal = static_cast<LONG>(session_.phrase().words.size());
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::XtraParsePhrase(LONG index, BSTR* pVal) {
  *pVal = stringAt(session_.phrase().words, index);
  return S_OK;
}

// Uses the same unsigned comparison as stringAt, so negative indexes count as out of range.
HRESULT STDMETHODCALLTYPE SpeechCtrl::XtraPhraseAnnotation(LONG index, LONG* pVal) {
  const std::vector<int32_t>& values = session_.phrase().annotationValues;
  const auto position = static_cast<unsigned long>(index);
  *pVal = position < values.size() ? values[position] : 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::XtraPhraseAnnotationString(LONG index, BSTR* pVal) {
  *pVal = stringAt(session_.phrase().annotationStrings, index);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::XtraGetPhraseAlternativesNum(LONG* pVal) {
  *pVal = static_cast<LONG>(session_.phrase().alternatives.size());
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::XtraPhraseAlternatives(LONG index, BSTR* pVal) {
  *pVal = stringAt(session_.phrase().alternatives, index);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE SpeechCtrl::TextAlternates(VARIANT Tag, VARIANT* pVal) {
  if (!holdsArrayOf(Tag, VT_I4)) return E_INVALIDARG;
  // Tags are read by index 0 to n - 1, so a tag array with a nonzero lower bound yields 0 for
  // indexes it lacks.
  setStringArray(pVal, session_.textAlternates(longElementsByIndex(Tag.parray)));
  return S_OK;
}

}  // namespace control
