// The module's entry points used directly, as COM uses them: the class object, aggregation,
// DllCanUnloadNow and unloading.
#include <gtest/gtest.h>

#include "ChildProcesses.h"
#include "HostSupport.h"

namespace {

using GetClassObjectFunction = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using CanUnloadNowFunction = HRESULT(STDAPICALLTYPE*)();

COM_IMPLEMENTATION_BEGIN
// An outer object that aggregates the control: answers IUnknown itself, everything else
// through the control's own unknown.
class Outer final : public IUnknown {
public:
  // Receives the control's own non-delegating IUnknown from CreateInstance; every query other than
  // IID_IUnknown is forwarded to it, so interfaces obtained through the outer object come from the
  // control.
  IUnknown* inner = nullptr;
  // Starts at 1 for the stack-held object; AddRef and Release only move this count and never
  // delete, and the aggregation test reads it to see where the control's AddRef lands.
  long refs = 1;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown)) {
      *out = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    // Forwarding here is what lets the control's interfaces report the outer object as their
    // identity, as checked in the aggregation test.
    return inner->QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  virtual ~Outer() = default;
};
COM_IMPLEMENTATION_END

class ModuleTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The module is loaded directly so the tests call its exports as COM would, without going
    // through registration.
    module_ = LoadLibraryW(host::controlPath().c_str());
    ASSERT_NE(nullptr, module_);
    getClassObject = reinterpret_cast<GetClassObjectFunction>(
        reinterpret_cast<void*>(GetProcAddress(module_, "DllGetClassObject")));
    canUnloadNow = reinterpret_cast<CanUnloadNowFunction>(
        reinterpret_cast<void*>(GetProcAddress(module_, "DllCanUnloadNow")));
    ASSERT_NE(nullptr, getClassObject);
    ASSERT_NE(nullptr, canUnloadNow);
  }
  // Balances the LoadLibrary of SetUp, so each test starts from a freshly loaded module.
  void TearDown() override { FreeLibrary(module_); }

  host::ComPtr<IClassFactory> factory() {
    host::ComPtr<IClassFactory> out;
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a function
    // returning void.
    EXPECT_EQ(S_OK, getClassObject(CLSID_SpeechCtrl, IID_IClassFactory, out.putVoid()));
    return out;
  }

  GetClassObjectFunction getClassObject = nullptr;
  CanUnloadNowFunction canUnloadNow = nullptr;

private:
  HMODULE module_ = nullptr;
};

TEST_F(ModuleTest, ClassObjectExistsOnlyForTheControlsClass) {
  // Preset to a non-null value so the check below proves that the failing call clears the output.
  void* out = reinterpret_cast<void*>(1);
  // IID_IDispatch serves as a class identifier the module does not serve.
  EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, getClassObject(IID_IDispatch, IID_IClassFactory, &out));
  EXPECT_EQ(nullptr, out);
  host::ComPtr<IUnknown> unknown;
  EXPECT_EQ(S_OK, getClassObject(CLSID_SpeechCtrl, IID_IUnknown, unknown.putVoid()));
}

TEST_F(ModuleTest, AnAggregatingOuterObjectMayOnlyAskForIUnknown) {
  Outer outer;
  void* out = reinterpret_cast<void*>(1);
  // COM requires an aggregated object to be created for IID_IUnknown only; any other interface
  // must be refused and the output set to null.
  EXPECT_EQ(CLASS_E_NOAGGREGATION, factory()->CreateInstance(&outer, IID_ISpeechCtrl2, &out));
  EXPECT_EQ(nullptr, out);
}

TEST_F(ModuleTest, AggregatedControlDelegatesToItsOuterObject) {
  Outer outer;
  // The reference written into outer.inner belongs to the test and is given up only at the end.
  ASSERT_EQ(S_OK, factory()->CreateInstance(&outer, IID_IUnknown,
                                            reinterpret_cast<void**>(&outer.inner)));
  {
    host::ComPtr<ISpeechCtrl2> control = host::query<ISpeechCtrl2>(&outer, IID_ISpeechCtrl2);
    ASSERT_TRUE(control);
    // Snapshot taken so the check below compares against whatever count the query left on the
    // outer object.
    const long held = outer.refs;
    control->AddRef();
    EXPECT_EQ(held + 1, outer.refs);  // the interface counts on the outer object
    control->Release();

    IUnknown* identity = nullptr;
    ASSERT_EQ(S_OK, control->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)));
    EXPECT_EQ(static_cast<IUnknown*>(&outer), identity);
    identity->Release();

    host::Bstr name;
    EXPECT_EQ(S_OK, control->get_AppName(name.put()));
    EXPECT_EQ(L"TalvikVoxlet3", host::text(name.get()));
  }
  // The ComPtr above was released through the outer object, so only the inner reference remains
  // and releasing it brings the control's own count to zero.
  EXPECT_EQ(0u, outer.inner->Release());  // the control's own count ends it
}

TEST_F(ModuleTest, CanUnloadOnlyWithoutObjectsAndLocks) {
  // Nothing has been created yet, so the module reports it may unload.
  ASSERT_EQ(S_OK, canUnloadNow());
  {
    host::ComPtr<IClassFactory> classFactory = factory();
    host::ComPtr<ISpeechCtrl2> control;
    ASSERT_EQ(S_OK, classFactory->CreateInstance(nullptr, IID_ISpeechCtrl2, control.putVoid()));
    // The class object is dropped first, so only the live control keeps the module busy.
    classFactory.reset();
    EXPECT_EQ(S_FALSE, canUnloadNow());  // the control is alive
  }
  EXPECT_EQ(S_OK, canUnloadNow());

  // Each factory() call yields a temporary class object; the lock keeps the module in use after
  // that temporary is released, until the matching LockServer(FALSE).
  factory()->LockServer(TRUE);
  EXPECT_EQ(S_FALSE, canUnloadNow());
  factory()->LockServer(FALSE);
  EXPECT_EQ(S_OK, canUnloadNow());
}

TEST(ModuleUnloading, AReloadedModuleFindsNoWindowClassOfTheUnloadedOne) {
  // The check runs in a child process, and an exit code of 0 counts as success.
  EXPECT_EQ(0u, host::runProgram(reloadChildCommand()));
}

}  // namespace
