// What the C++ host tests share: the control's file and its registration, creating controls by
// CLSID through COM, late-bound calls, an event sink that records what it receives, and small
// checks of automation values.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>
#include <oleauto.h>

#include <functional>
#include <string>
#include <vector>

#include "TkVoxlet3.h"
#include "framework/Bstr.h"
#include "framework/ComImplementation.h"
#include "framework/ComPtr.h"
#include "framework/Variant.h"

namespace host {

using com::Bstr;
using com::ComPtr;
using com::Variant;

// The build's bin folder (this executable's folder), with a trailing backslash.
std::wstring binFolder();
std::wstring controlPath();

// Runs a program of the prefix and answers its exit code (~0u when it cannot be started).
DWORD runProgram(const std::wstring& commandLine);
// regsvr32 (silent) on the given file; /u when unregistering.
DWORD regsvr32(const std::wstring& file, bool unregister = false);

// A new control created by its CLSID, as hosts create it.
ComPtr<ISpeechCtrl2> createControl();

// Fixture of the tests that each need a fresh control.
class ControlTest : public ::testing::Test {
protected:
  void SetUp() override {
    control = createControl();
    ASSERT_TRUE(control);
  }
  ComPtr<ISpeechCtrl2> control;
};

// Interface queries that must succeed.
template <class T>
ComPtr<T> query(IUnknown* object, REFIID iid) {
  ComPtr<T> out;
  if (object != nullptr) object->QueryInterface(iid, out.putVoid());
  return out;
}

// A late-bound call by member name; arguments in their natural order (first argument first).
HRESULT callByName(IDispatch* object, const wchar_t* name, WORD flags,
                   std::vector<VARIANT> arguments, VARIANT* result);

// Variant builders (the caller's Variant owns the value).
VARIANT longValue(LONG value);
VARIANT boolValue(bool value);
VARIANT stringValue(const wchar_t* text);  // a new BSTR; the VARIANT owns it

// Arrays passed as arguments: one dimension, the given lower bound.
SAFEARRAY* longArray(const std::vector<LONG>& values, LONG lowerBound = 0);
SAFEARRAY* stringArray(const std::vector<std::wstring>& values);

// The content of an array result; fails the running test when the VARIANT is not an array of
// the expected type with one dimension and lower bound 0.
std::vector<std::wstring> stringsOf(const VARIANT& value);
std::vector<LONG> longsOf(const VARIANT& value);

std::wstring text(BSTR value);  // a null BSTR gives "<null>"

// A copy of a type's attributes, zeroed when they cannot be read (which fails the running test).
// Its pointers (to an alias's type descriptions) are not valid: the original is released.
TYPEATTR attributesOf(ITypeInfo* type);

struct ReceivedEvent {
  DISPID id;
  std::vector<VARTYPE> types;
  std::vector<std::wstring> values;  // each argument as text (numbers in decimal)
  IID iid;
  LCID locale;
  WORD flags;
  UINT namedArguments;
};

COM_IMPLEMENTATION_BEGIN
// A dispatch sink for _ISpeechCtrlEvents that records every call. An optional handler runs
// inside each call (for callbacks into the control); the sink answers `answer`.
class EventSink final : public IDispatch {
public:
  static ComPtr<EventSink> make() { return ComPtr<EventSink>::adopt(new EventSink()); }

  std::vector<ReceivedEvent> events;
  std::function<void(const ReceivedEvent&)> handler;
  HRESULT answer = S_OK;
  bool answersEventInterface = true;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override;

private:
  EventSink() = default;
  virtual ~EventSink() = default;
  long refs_ = 1;
};
COM_IMPLEMENTATION_END

// Connects a sink to the control's events; answers the cookie (0 on failure).
DWORD connectEvents(IUnknown* control, IUnknown* sink);
void disconnectEvents(IUnknown* control, DWORD cookie);

}  // namespace host
