// IObjectSafety: safe for scripting on the interfaces the control has, property-bag loading
// declared safe for untrusted data without anything stored.
#include <gtest/gtest.h>
#include <objsafe.h>
#include <ocidl.h>

#include "CaseLabels.h"
#include "HostSupport.h"

namespace {

// Bit values 1 and 2 in objsafe.h, so a mask of 3 in the cases below names both options.
constexpr DWORD kCaller = INTERFACESAFE_FOR_UNTRUSTED_CALLER;
constexpr DWORD kData = INTERFACESAFE_FOR_UNTRUSTED_DATA;

class ObjectSafetyTest : public host::ControlTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ControlTest::SetUp());
    // Each test works through this pointer, so a control without IObjectSafety stops the test
    // here.
    safety = host::query<IObjectSafety>(control.get(), IID_IObjectSafety);
    ASSERT_TRUE(safety);
  }
  host::ComPtr<IObjectSafety> safety;
};

// One call of SetInterfaceSafetyOptions: the label names the generated test through
// cases::ByLabel, and iid, mask and enabled are passed as they stand.
struct SetCase {
  const char* label;
  const IID* iid;
  DWORD mask;
  DWORD enabled;
  HRESULT expected;
};

class SetOptionsTest : public ObjectSafetyTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetOptionsTest, Answers) {
  const SetCase& tested = GetParam();
  EXPECT_EQ(tested.expected,
            safety->SetInterfaceSafetyOptions(*tested.iid, tested.mask, tested.enabled));
}

// The property bag accepts only enabling untrusted data, even with a zero mask; IDispatch and
// IPersistStreamInit accept only the caller option, switched on or off; any request naming the
// other option fails, and an interface outside the list gives E_NOINTERFACE.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetOptionsTest,
    ::testing::Values(
        SetCase{"PropertyBagUntrustedData", &IID_IPersistPropertyBag, kData, kData, S_OK},
        SetCase{"PropertyBagAnyMaskWithData", &IID_IPersistPropertyBag, 0, kData, S_OK},
        SetCase{"PropertyBagDataAndCaller", &IID_IPersistPropertyBag, 3, 3, E_FAIL},
        SetCase{"PropertyBagCallerOnly", &IID_IPersistPropertyBag, kCaller, kCaller, E_FAIL},
        SetCase{"DispatchCaller", &IID_IDispatch, kCaller, kCaller, S_OK},
        SetCase{"DispatchCallerOff", &IID_IDispatch, kCaller, 0, S_OK},
        SetCase{"DispatchData", &IID_IDispatch, kData, kData, E_FAIL},
        SetCase{"DispatchBoth", &IID_IDispatch, 3, 3, E_FAIL},
        SetCase{"StreamInitCaller", &IID_IPersistStreamInit, kCaller, kCaller, S_OK},
        SetCase{"UnknownInterface", &IID_IPersistFile, kCaller, kCaller, E_NOINTERFACE}),
    cases::ByLabel());

// The order of calls matters: each step reads the state the previous set left behind.
TEST_F(ObjectSafetyTest, EnabledOptionsFollowTheMask) {
  DWORD supported = 0, enabled = 99;
  ASSERT_EQ(S_OK, safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled));
  EXPECT_EQ(kCaller, supported);
  EXPECT_EQ(0u, enabled);

  ASSERT_EQ(S_OK, safety->SetInterfaceSafetyOptions(IID_IDispatch, kCaller, kCaller));
  // Set through IDispatch but read through ISpeechCtrl: both report the same enabled option.
  ASSERT_EQ(S_OK, safety->GetInterfaceSafetyOptions(IID_ISpeechCtrl, &supported, &enabled));
  EXPECT_EQ(kCaller, enabled);

  ASSERT_EQ(S_OK, safety->SetInterfaceSafetyOptions(IID_IDispatch, 0, 0));  // mask names nothing
  safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled);
  EXPECT_EQ(kCaller, enabled);

  // A mask that names the caller option with enabled 0 switches it off again.
  ASSERT_EQ(S_OK, safety->SetInterfaceSafetyOptions(IID_IDispatch, kCaller, 0));
  safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled);
  EXPECT_EQ(0u, enabled);
}

TEST_F(ObjectSafetyTest, PropertyBagSafetyIsNotStored) {
  // The call succeeds, yet the get below still reports only the caller option as supported and
  // nothing enabled.
  ASSERT_EQ(S_OK, safety->SetInterfaceSafetyOptions(IID_IPersistPropertyBag, kData, kData));
  DWORD supported = 0, enabled = 99;
  ASSERT_EQ(S_OK, safety->GetInterfaceSafetyOptions(IID_IPersistPropertyBag, &supported, &enabled));
  EXPECT_EQ(kCaller, supported);
  EXPECT_EQ(0u, enabled);
}

TEST_F(ObjectSafetyTest, OtherInterfacesAndNullPointers) {
  DWORD supported = 99, enabled = 99;
  EXPECT_EQ(E_NOINTERFACE,
            safety->GetInterfaceSafetyOptions(IID_IPersistFile, &supported, &enabled));
  // Preset to 99 above, so these checks show that both outputs are cleared on E_NOINTERFACE.
  EXPECT_EQ(0u, supported);
  EXPECT_EQ(0u, enabled);
  // Each output pointer is checked on its own; a null one gives E_POINTER.
  EXPECT_EQ(E_POINTER, safety->GetInterfaceSafetyOptions(IID_IDispatch, nullptr, &enabled));
  EXPECT_EQ(E_POINTER, safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, nullptr));
}

}  // namespace
