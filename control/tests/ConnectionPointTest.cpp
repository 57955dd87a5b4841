// Connection points of the framework on their own: cookies and their slots, enumeration
// snapshots, and delivery to each sink while sinks come and go.
#include <gtest/gtest.h>
#include <olectl.h>

#include <functional>
#include <vector>

#include "framework/ComImplementation.h"
#include "framework/ConnectionPoint.h"

namespace {

// An events interface of the test's own.
const IID kEvents = {0x1c9f6a2e, 0x52d4, 0x4a43, {0x9d, 0x1b, 0x6c, 0x2e, 0x7f, 0x10, 0x88, 0x31}};

COM_IMPLEMENTATION_BEGIN
// The object that owns the point: counts references, is its own container.
class Owner final : public IConnectionPointContainer {
public:
  // Release only counts down and never deletes, so this member object can be read after calls.
  // QueryInterface answers every IID with the owner itself.
  long refs = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID, IConnectionPoint**) override {
    return E_NOTIMPL;
  }
  virtual ~Owner() = default;
};

// Logs its name on each call and records its reference count during that call. It runs the
// optional during callback and always answers E_FAIL, which shows that a failing sink does not
// stop delivery.
class Sink final : public IDispatch {
public:
  std::vector<int>* log = nullptr;
  int name = 0;
  long refs = 1;
  // Runs inside Invoke, which lets a test change the point's connections while a delivery is in
  // progress.
  std::function<void()> during;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, kEvents) || IsEqualIID(iid, IID_IUnknown)) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    log->push_back(name);
    refsDuringCall = refs;
    if (during) during();
    return E_FAIL;
  }
  long refsDuringCall = 0;
  virtual ~Sink() = default;
};
COM_IMPLEMENTATION_END

class ConnectionPointTest : public ::testing::Test {
protected:
  Owner owner;
  com::ConnectionPoint point{&owner, &owner, kEvents};
  std::vector<int> log;
  Sink sinks[3];

  // Sinks are named 1 to 3 so the shared log shows the order in which they were called.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      sinks[i].log = &log;
      sinks[i].name = i + 1;
    }
  }
  void fire() {
    VARIANT argument;
    VariantInit(&argument);
    // Fires with one empty argument; each advised sink appends its name to the log.
    point.invokeEach(1, &argument, 1);
  }
};

// Cookies are slot positions plus one, so the first two sinks get 1 and 2. Unadvising cookie 1
// frees its slot, and the third sink takes cookie 1 again.
TEST_F(ConnectionPointTest, CookiesReuseTheSlotsOfRemovedConnections) {
  DWORD first = 0, second = 0, third = 0;
  ASSERT_EQ(S_OK, point.Advise(&sinks[0], &first));
  ASSERT_EQ(S_OK, point.Advise(&sinks[1], &second));
  EXPECT_EQ(1u, first);
  EXPECT_EQ(2u, second);
  ASSERT_EQ(S_OK, point.Unadvise(first));
  // Unadvise released the point's reference, so the sink is back to its own single reference.
  EXPECT_EQ(1, sinks[0].refs);  // the point let go of it
  ASSERT_EQ(S_OK, point.Advise(&sinks[2], &third));
  EXPECT_EQ(1u, third);
  fire();
  // Delivery walks the slots, so sink 3 in slot 1 is called before sink 2.
  EXPECT_EQ((std::vector<int>{3, 2}), log);  // slot order, not connection order
}

TEST_F(ConnectionPointTest, EverySinkIsCalledWithAReferenceHeldWhateverItAnswers) {
  DWORD cookie = 0;
  point.Advise(&sinks[0], &cookie);
  point.Advise(&sinks[1], &cookie);
  fire();
  EXPECT_EQ((std::vector<int>{1, 2}), log);
  // The count is 3 during the call: the sink's own reference, the connection's reference and one
  // held for the call.
  EXPECT_EQ(3, sinks[0].refsDuringCall);  // its own, the point's, the call's
}

// While sink 1 is being called, it removes sink 2 and adds sink 3. Sink 2 is then skipped, and
// sink 3 is reached in the same delivery.
TEST_F(ConnectionPointTest, SinksMayLeaveOrJoinDuringDelivery) {
  DWORD first = 0, second = 0, joined = 0;
  point.Advise(&sinks[0], &first);
  point.Advise(&sinks[1], &second);
  sinks[0].during = [&] {
    point.Unadvise(second);
    point.Advise(&sinks[2], &joined);
  };
  fire();
  EXPECT_EQ((std::vector<int>{1, 3}), log);
}

TEST_F(ConnectionPointTest, EnumerationIsASnapshot) {
  DWORD first = 0, second = 0;
  point.Advise(&sinks[0], &first);
  point.Advise(&sinks[1], &second);
  com::ComPtr<IEnumConnections> connections;
  ASSERT_EQ(S_OK, point.EnumConnections(connections.put()));
  // The enumerator was taken before this Unadvise, so it still lists both connections.
  point.Unadvise(first);

  CONNECTDATA data[3] = {};
  ULONG fetched = 0;
  // Asking for 3 when only 2 remain returns S_FALSE with 2 fetched. Each returned pUnk carries a
  // reference that the caller must release.
  EXPECT_EQ(S_FALSE, connections->Next(3, data, &fetched));
  ASSERT_EQ(2u, fetched);
  EXPECT_EQ(first, data[0].dwCookie);
  EXPECT_EQ(second, data[1].dwCookie);
  data[0].pUnk->Release();
  data[1].pUnk->Release();

  EXPECT_EQ(S_OK, connections->Reset());
  EXPECT_EQ(S_OK, connections->Skip(1));
  com::ComPtr<IEnumConnections> copy;
  // The clone starts at the original's position after Reset and Skip(1), so its Next returns the
  // second connection.
  ASSERT_EQ(S_OK, connections->Clone(copy.put()));
  EXPECT_EQ(S_OK, copy->Next(1, data, nullptr));
  EXPECT_EQ(second, data[0].dwCookie);
  data[0].pUnk->Release();
  // Skipping past the end returns S_FALSE.
  EXPECT_EQ(S_FALSE, copy->Skip(1));
  // Asking for more than one element without a fetched count returns E_POINTER.
  EXPECT_EQ(E_POINTER, copy->Next(2, data, nullptr));
}

TEST_F(ConnectionPointTest, ThePointLivesOnItsOwnersReferences) {
  const long before = owner.refs;
  // The point's AddRef goes to its owner, so the owner's count rises by one.
  point.AddRef();
  EXPECT_EQ(before + 1, owner.refs);
  point.Release();
  IID iid{};
  point.GetConnectionInterface(&iid);
  EXPECT_TRUE(IsEqualIID(kEvents, iid));
  DWORD cookie = 99;
  // A null sink is refused with E_POINTER.
  EXPECT_EQ(E_POINTER, point.Advise(nullptr, &cookie));
  // Cookie 0 is never issued, so Unadvise(0) finds no connection.
  EXPECT_EQ(CONNECT_E_NOCONNECTION, point.Unadvise(0));
}

}  // namespace
