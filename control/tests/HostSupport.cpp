/*
 * Helpers shared by the host tests: they find the control module next to this executable, run
 * programs and wait for their exit codes, and create the control through COM. callByName makes
 * late-bound calls with the arguments given in natural order. The VARIANT and SAFEARRAY helpers
 * build values, and the readers check that each array has one dimension and starts at zero,
 * reporting differences as non-fatal test failures. EventSink records every Invoke as an event
 * with text values, then runs an optional handler and answers with a configurable result.
 */
#include "HostSupport.h"

#include <gtest/gtest.h>
#include <ocidl.h>

namespace host {

std::wstring binFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring file(path, length);
  // Keeps the path up to and including the last backslash. Without one, npos + 1 wraps to 0 and
  // the folder is empty.
  return file.substr(0, file.find_last_of(L'\\') + 1);
}

std::wstring controlPath() { return binFolder() + L"TKVoxlet3.dll"; }

DWORD runProgram(const std::wstring& commandLine) {
  // CreateProcessW may write into its command-line buffer, so it gets a writable copy.
  std::wstring line = commandLine;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    // ~0u marks a program that could not be started, and it also stays as the result if no exit
    // code can be read.
    return ~0u;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = ~0u;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

DWORD regsvr32(const std::wstring& file, bool unregister) {
  // /s suppresses regsvr32's dialogs, so only its exit code reports the result.
  return runProgram(std::wstring(L"regsvr32.exe /s ") + (unregister ? L"/u " : L"") + L"\"" + file +
                    L"\"");
}

ComPtr<ISpeechCtrl2> createControl() {
  ComPtr<ISpeechCtrl2> control;
  const HRESULT hr = CoCreateInstance(CLSID_SpeechCtrl, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_ISpeechCtrl2, control.putVoid());
  // A failed creation is a non-fatal test failure, and the caller gets an empty pointer.
  EXPECT_EQ(S_OK, hr) << "creating the control by its CLSID";
  return control;
}

HRESULT callByName(IDispatch* object, const wchar_t* name, WORD flags,
                   std::vector<VARIANT> arguments, VARIANT* result) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  // DISPPARAMS holds arguments last-first, so {a, b} becomes rgvarg[0] = b and rgvarg[1] = a.
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());  // DISPPARAMS order
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  // A property put must name its value with DISPID_PROPERTYPUT, otherwise Invoke rejects the call.
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  EXCEPINFO exception{};
  UINT argumentError = 0;
  hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &exception,
                      &argumentError);
  // The exception strings an Invoke may fill in are freed here; SysFreeString ignores null.
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  return hr;
}

VARIANT longValue(LONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

VARIANT boolValue(bool value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT stringValue(const wchar_t* value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = value != nullptr ? SysAllocString(value) : nullptr;
  return v;
}

// Index lowerBound + i receives values[i], so a bound of 1 with {7, 8} fills indices 1 and 2.
// SafeArrayPutElement copies each value.
SAFEARRAY* longArray(const std::vector<LONG>& values, LONG lowerBound) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_I4, lowerBound, static_cast<ULONG>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) {
    LONG index = lowerBound + static_cast<LONG>(i);
    LONG value = values[i];
    SafeArrayPutElement(array, &index, &value);
  }
  return array;
}

SAFEARRAY* stringArray(const std::vector<std::wstring>& values) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) {
    LONG index = static_cast<LONG>(i);
    BSTR copy = SysAllocString(values[i].c_str());
    // SafeArrayPutElement stores its own copy of a BSTR, so the local copy is freed straight away.
    SafeArrayPutElement(array, &index, copy);
    SysFreeString(copy);
  }
  return array;
}

namespace {
// Gives false for a mismatched type or a null array. If the bound queries fail, the defaults of -1
// and -2 give a count of -2 - (-1) + 1 = 0.
bool checkArray(const VARIANT& value, VARTYPE element, LONG& count) {
  EXPECT_EQ(VT_ARRAY | element, value.vt);
  if (value.vt != (VT_ARRAY | element) || value.parray == nullptr) return false;
  EXPECT_EQ(1u, SafeArrayGetDim(value.parray));
  LONG lower = -1, upper = -2;
  SafeArrayGetLBound(value.parray, 1, &lower);
  SafeArrayGetUBound(value.parray, 1, &upper);
  EXPECT_EQ(0, lower);
  count = upper - lower + 1;
  return true;
}
}  // namespace

std::vector<std::wstring> stringsOf(const VARIANT& value) {
  std::vector<std::wstring> out;
  LONG count = 0;
  if (!checkArray(value, VT_BSTR, count)) return out;
  for (LONG i = 0; i < count; ++i) {
    BSTR item = nullptr;
    // SafeArrayGetElement hands back a copy of the BSTR, which is freed after its text is taken. A
    // null element becomes an empty string.
    SafeArrayGetElement(value.parray, &i, &item);
    out.push_back(item != nullptr ? std::wstring(item, SysStringLen(item)) : L"");
    SysFreeString(item);
  }
  return out;
}

std::vector<LONG> longsOf(const VARIANT& value) {
  std::vector<LONG> out;
  LONG count = 0;
  if (!checkArray(value, VT_I4, count)) return out;
  for (LONG i = 0; i < count; ++i) {
    LONG item = 0;
    SafeArrayGetElement(value.parray, &i, &item);
    out.push_back(item);
  }
  return out;
}

std::wstring text(BSTR value) {
  // A null BSTR reads as "<null>", which keeps it apart from an empty string. SysStringLen keeps
  // any embedded NULs.
  return value != nullptr ? std::wstring(value, SysStringLen(value)) : L"<null>";
}

TYPEATTR attributesOf(ITypeInfo* type) {
  TYPEATTR copy{};
  TYPEATTR* attributes = nullptr;
  EXPECT_EQ(S_OK, type->GetTypeAttr(&attributes));
  if (attributes != nullptr) {
    // The attributes are copied by value before being released, so the caller can still read the
    // guid.
    copy = *attributes;
    type->ReleaseTypeAttr(attributes);
  }
  return copy;
}

// ---- EventSink -------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE EventSink::QueryInterface(REFIID iid, void** out) {
  // The events interface is answered only when answersEventInterface is set; IUnknown and
  // IDispatch are always answered.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
      (answersEventInterface && IsEqualIID(iid, DIID__ISpeechCtrlEvents))) {
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE EventSink::Release() {
  // The decremented count is read before a possible delete and is the value returned.
  const long refs = --refs_;
  if (refs == 0) delete this;
  return static_cast<ULONG>(refs);
}

HRESULT STDMETHODCALLTYPE EventSink::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE EventSink::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE EventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE EventSink::Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                            DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  ReceivedEvent event{id, {}, {}, iid, locale, flags, params->cNamedArgs};
  // rgvarg holds arguments last-first, so counting down from cArgs restores their natural order. A
  // count of 0 skips the loop.
  for (UINT i = params->cArgs; i-- > 0;) {  // natural order
    const VARIANT& argument = params->rgvarg[i];
    event.types.push_back(argument.vt);
    Variant asText;
    // Each argument is stored as text via VariantChangeType to BSTR. An argument that can't be
    // converted is stored as "?".
    if (SUCCEEDED(VariantChangeType(asText.get(), const_cast<VARIANT*>(&argument), 0, VT_BSTR))) {
      event.values.push_back(text(asText->bstrVal));
    } else {
      event.values.push_back(L"?");
    }
  }
  // The event is stored before the handler runs, so the handler sees it as the last element of
  // events.
  events.push_back(event);
  if (handler) handler(events.back());
  return answer;
}

// Returns 0 when the object has no connection point container, no event point, or refuses the
// sink, because the cookie stays at 0.
DWORD connectEvents(IUnknown* control, IUnknown* sink) {
  auto container = query<IConnectionPointContainer>(control, IID_IConnectionPointContainer);
  ComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
  if (container &&
      SUCCEEDED(container->FindConnectionPoint(DIID__ISpeechCtrlEvents, point.put()))) {
    point->Advise(sink, &cookie);
  }
  return cookie;
}

void disconnectEvents(IUnknown* control, DWORD cookie) {
  auto container = query<IConnectionPointContainer>(control, IID_IConnectionPointContainer);
  ComPtr<IConnectionPoint> point;
  if (container &&
      SUCCEEDED(container->FindConnectionPoint(DIID__ISpeechCtrlEvents, point.put()))) {
    point->Unadvise(cookie);
  }
}

}  // namespace host
