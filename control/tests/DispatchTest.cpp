// IDispatch answered from the type library: names to DISPIDs, late-bound calls reaching the
// same code as vtable calls, and the answers for unknown names and interfaces.
#include <gtest/gtest.h>

#include "HostSupport.h"

namespace {

using host::Bstr;
using host::ComPtr;
using host::Variant;

// Uses the control that the shared fixture creates through COM.
class DispatchTest : public host::ControlTest {};

// Each entry pairs a member name with its DISPID. The last entry looks up "AppName" in lower case
// and must still resolve to 1.
TEST_F(DispatchTest, NamesResolveToTheirDispids) {
  const struct {
    const wchar_t* name;
    DISPID id;
  } names[] = {{L"AppName", 1},    {L"TextAlternates", 27}, {L"AudioSave", 28},
               {L"Threshold", 29}, {L"getVersion", 32},     {L"VV_Version", 36},
               {L"AudioHost", 41}, {L"IsReject", 62},       {L"appname", 1}};
  for (const auto& tested : names) {
    LPOLESTR name = const_cast<LPOLESTR>(tested.name);
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(S_OK, control->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))
        << testing::PrintToString(std::wstring(tested.name));
    EXPECT_EQ(tested.id, id);
  }
}

TEST_F(DispatchTest, UnknownNamesAndInterfacesAreRefused) {
  LPOLESTR name = const_cast<LPOLESTR>(L"NoSuchMember");
  DISPID id = 0;
  // An unknown name fails with DISP_E_UNKNOWNNAME and still sets the id to DISPID_UNKNOWN.
  EXPECT_EQ(DISP_E_UNKNOWNNAME, control->GetIDsOfNames(IID_NULL, &name, 1, 0, &id));
  EXPECT_EQ(DISPID_UNKNOWN, id);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // Invoke accepts only IID_NULL as its interface argument, so a real IID is refused even for a
  // valid DISPID.
  EXPECT_EQ(DISP_E_UNKNOWNINTERFACE, control->Invoke(32, IID_ISpeechCtrl, 0, DISPATCH_METHOD, &none,
                                                     nullptr, nullptr, nullptr));
  // DISPID 31 belongs to no member, so the call is refused with DISP_E_MEMBERNOTFOUND.
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND,
            control->Invoke(31, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr));
}

TEST_F(DispatchTest, LateBoundAndVtableCallsReachTheSameCode) {
  Variant argument;
  *argument.get() = host::stringValue(L"LateBound");
  // callByName sends a property put with the named DISPID_PROPERTYPUT. The value must land where
  // get_AppName reads it through the vtable.
  ASSERT_EQ(S_OK, host::callByName(control.get(), L"AppName", DISPATCH_PROPERTYPUT,
                                   {*argument.get()}, nullptr));
  Bstr name;
  control->get_AppName(name.put());
  EXPECT_EQ(L"LateBound", host::text(name.get()));

  ASSERT_EQ(S_OK, control->put_Rejection(VARIANT_FALSE));
  Variant rejection;
  // The property is set through the vtable and read late-bound, the opposite direction to the
  // AppName check above.
  ASSERT_EQ(S_OK, host::callByName(control.get(), L"Rejection", DISPATCH_PROPERTYGET, {},
                                   rejection.put()));
  EXPECT_EQ(VT_BOOL, rejection->vt);
  EXPECT_EQ(VARIANT_FALSE, rejection->boolVal);

  Variant version;
  ASSERT_EQ(S_OK,
            host::callByName(control.get(), L"getVersion", DISPATCH_METHOD, {}, version.put()));
  EXPECT_EQ(VT_BSTR, version->vt);
  EXPECT_EQ(L"3.3.2.1047", host::text(version->bstrVal));
}

TEST_F(DispatchTest, ArgumentsAreConvertedToTheDeclaredTypes) {
  Variant number;
  *number.get() = host::longValue(42);
  // A VT_I4 value of 42 is converted to the declared string type and is read back as "42".
  ASSERT_EQ(S_OK, host::callByName(control.get(), L"AudioHost", DISPATCH_PROPERTYPUT,
                                   {*number.get()}, nullptr));
  Bstr audioHost;
  control->get_AudioHost(audioHost.put());
  EXPECT_EQ(L"42", host::text(audioHost.get()));

  Variant index;
  // A VT_I2 argument is converted to the method's declared index type with its value of -1 kept.
  index->vt = VT_I2;
  index->iVal = -1;
  Variant word;
  ASSERT_EQ(S_OK, host::callByName(control.get(), L"XtraParsePhrase", DISPATCH_METHOD,
                                   {*index.get()}, word.put()));
  // The index arrived as -1, out of range: no word. (Wine's Invoke hands a null string result
  // on as an empty string; the vtable call shows the null.)
  EXPECT_EQ(VT_BSTR, word->vt);
  // The late-bound result is a string of length 0.
  EXPECT_EQ(0u, SysStringLen(word->bstrVal));
  // Starts from a non-null pointer so that the test can see the method actually writes null.
  BSTR direct = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(S_OK, control->XtraParsePhrase(-1, &direct));
  EXPECT_EQ(nullptr, direct);
}

// Exactly one type info, at index 0, and it describes ISpeechCtrl2. Index 1 is refused with
// DISP_E_BADINDEX.
TEST_F(DispatchTest, TypeInformationIsTheSecondDualInterface) {
  UINT count = 0;
  EXPECT_EQ(S_OK, control->GetTypeInfoCount(&count));
  EXPECT_EQ(1u, count);
  ComPtr<ITypeInfo> info;
  ASSERT_EQ(S_OK, control->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.put()));
  EXPECT_TRUE(IsEqualIID(IID_ISpeechCtrl2, host::attributesOf(info.get()).guid));
  ComPtr<ITypeInfo> none;
  EXPECT_EQ(DISP_E_BADINDEX, control->GetTypeInfo(1, LOCALE_USER_DEFAULT, none.put()));
}

}  // namespace
