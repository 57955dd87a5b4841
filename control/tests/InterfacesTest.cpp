// The interfaces the control answers, its identity, and the standard answers of the control
// contracts that the control settles: error information, class information, property pages,
// IOleControl, miscellaneous status, connection points and quick activation.
#include <gtest/gtest.h>
#include <objsafe.h>
#include <ocidl.h>
#include <olectl.h>

#include "HostSupport.h"

namespace {

using host::ComPtr;

// An IID with a printable name, streamed into each failure message.
struct NamedIid {
  const char* name;
  const IID* iid;
};

// Each of these must answer S_OK, and each answer must lead back to the same IUnknown.
const NamedIid kAnswered[] = {
    {"ISpeechCtrl", &IID_ISpeechCtrl},
    {"ISpeechCtrl2", &IID_ISpeechCtrl2},
    {"IDispatch", &IID_IDispatch},
    {"IViewObjectEx", &IID_IViewObjectEx},
    {"IViewObject2", &IID_IViewObject2},
    {"IViewObject", &IID_IViewObject},
    {"IOleInPlaceObjectWindowless", &IID_IOleInPlaceObjectWindowless},
    {"IOleInPlaceObject", &IID_IOleInPlaceObject},
    {"IOleWindow", &IID_IOleWindow},
    {"IOleInPlaceActiveObject", &IID_IOleInPlaceActiveObject},
    {"IOleControl", &IID_IOleControl},
    {"IOleObject", &IID_IOleObject},
    {"IPersistStreamInit", &IID_IPersistStreamInit},
    {"IPersist", &IID_IPersist},
    {"ISupportErrorInfo", &IID_ISupportErrorInfo},
    {"IConnectionPointContainer", &IID_IConnectionPointContainer},
    {"ISpecifyPropertyPages", &IID_ISpecifyPropertyPages},
    {"IQuickActivate", &IID_IQuickActivate},
    {"IPersistStorage", &IID_IPersistStorage},
    {"IPersistPropertyBag", &IID_IPersistPropertyBag},
    {"IDataObject", &IID_IDataObject},
    {"IProvideClassInfo", &IID_IProvideClassInfo},
    {"IProvideClassInfo2", &IID_IProvideClassInfo2},
    {"IObjectSafety", &IID_IObjectSafety},
};

// Each of these must answer E_NOINTERFACE and write null to the out pointer.
const NamedIid kNotAnswered[] = {
    {"IPersistFile", &IID_IPersistFile},         {"IPersistMemory", &IID_IPersistMemory},
    {"IRunnableObject", &IID_IRunnableObject},   {"IOleLink", &IID_IOleLink},
    {"IPointerInactive", &IID_IPointerInactive}, {"IClassFactory", &IID_IClassFactory},
};

class InterfacesTest : public host::ControlTest {};

// COM identity: IUnknown queried through any answered interface must be the same pointer as the
// control's own.
TEST_F(InterfacesTest, AnswersEveryListedInterfaceWithOneIdentity) {
  ComPtr<IUnknown> identity = host::query<IUnknown>(control.get(), IID_IUnknown);
  for (const NamedIid& tested : kAnswered) {
    ComPtr<IUnknown> answered;
    EXPECT_EQ(S_OK, control->QueryInterface(*tested.iid, answered.putVoid())) << tested.name;
    EXPECT_EQ(identity.get(), host::query<IUnknown>(answered.get(), IID_IUnknown).get())
        << tested.name;
  }
}

TEST_F(InterfacesTest, RefusesOtherInterfaces) {
  for (const NamedIid& tested : kNotAnswered) {
    // A non-null sentinel, so the test proves the control writes null when it refuses.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, control->QueryInterface(*tested.iid, &out)) << tested.name;
    EXPECT_EQ(nullptr, out) << tested.name;
  }
}

// One pointer for all three, so ISpeechCtrl, ISpeechCtrl2 and IDispatch share one vtable.
TEST_F(InterfacesTest, TheThreeAutomationInterfacesAreTheSameDualInterface) {
  ComPtr<IUnknown> first = host::query<IUnknown>(control.get(), IID_ISpeechCtrl);
  EXPECT_EQ(first.get(), host::query<IUnknown>(control.get(), IID_IDispatch).get());
  EXPECT_EQ(first.get(), host::query<IUnknown>(control.get(), IID_ISpeechCtrl2).get());
}

// Only ISpeechCtrl answers S_OK; ISpeechCtrl2 and IDispatch answer S_FALSE although they are the
// same pointer.
TEST_F(InterfacesTest, RichErrorInformationOnlyForSpeechCtrl) {
  auto errors = host::query<ISupportErrorInfo>(control.get(), IID_ISupportErrorInfo);
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_ISpeechCtrl));
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ISpeechCtrl2));
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_IDispatch));
}

TEST_F(InterfacesTest, ClassInformationNamesTheClassAndItsEvents) {
  auto classInfo = host::query<IProvideClassInfo2>(control.get(), IID_IProvideClassInfo2);
  GUID source = GUID_NULL;
  // The default source kind gives the event dispinterface; the next kind value, one above it, must
  // be refused with E_INVALIDARG.
  EXPECT_EQ(S_OK, classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source));
  EXPECT_TRUE(IsEqualGUID(DIID__ISpeechCtrlEvents, source));
  EXPECT_EQ(E_INVALIDARG, classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID + 1, &source));

  ComPtr<ITypeInfo> info;
  ASSERT_EQ(S_OK, classInfo->GetClassInfo(info.put()));
  // A copy, so checking it needs no release.
  const TYPEATTR attributes = host::attributesOf(info.get());
  EXPECT_EQ(TKIND_COCLASS, attributes.typekind);
  EXPECT_TRUE(IsEqualGUID(CLSID_SpeechCtrl, attributes.guid));
}

TEST_F(InterfacesTest, NoPropertyPages) {
  auto pages = host::query<ISpecifyPropertyPages>(control.get(), IID_ISpecifyPropertyPages);
  // Both fields are preset to nonzero values, so the checks prove GetPages writes a count of 0 and
  // a null pointer.
  CAUUID list{5, reinterpret_cast<GUID*>(1)};
  EXPECT_EQ(S_OK, pages->GetPages(&list));
  EXPECT_EQ(0u, list.cElems);
  EXPECT_EQ(nullptr, list.pElems);
}

TEST_F(InterfacesTest, OleControlLeavesControlInformationAndMnemonicsOut) {
  // Control information and mnemonics answer E_NOTIMPL; ambient changes and freezing or unfreezing
  // events are accepted with S_OK.
  auto oleControl = host::query<IOleControl>(control.get(), IID_IOleControl);
  CONTROLINFO info{};
  info.cb = sizeof info;
  MSG message{};
  EXPECT_EQ(E_NOTIMPL, oleControl->GetControlInfo(&info));
  EXPECT_EQ(E_NOTIMPL, oleControl->OnMnemonic(&message));
  EXPECT_EQ(S_OK, oleControl->OnAmbientPropertyChange(DISPID_AMBIENT_BACKCOLOR));
  EXPECT_EQ(S_OK, oleControl->FreezeEvents(TRUE));
  EXPECT_EQ(S_OK, oleControl->FreezeEvents(FALSE));
}

TEST_F(InterfacesTest, MiscellaneousStatusOfTheContent) {
  auto object = host::query<IOleObject>(control.get(), IID_IOleObject);
  DWORD status = 0;
  EXPECT_EQ(S_OK, object->GetMiscStatus(DVASPECT_CONTENT, &status));
  // The raw number and its flag form are both pinned, so they must agree; QuickActivate must
  // report the same value.
  EXPECT_EQ(132497u, status);
  EXPECT_EQ(static_cast<DWORD>(OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE |
                               OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE |
                               OLEMISC_INVISIBLEATRUNTIME | OLEMISC_SETCLIENTSITEFIRST),
            status);
  CLSID clsid = GUID_NULL;
  EXPECT_EQ(S_OK, object->GetUserClassID(&clsid));
  EXPECT_TRUE(IsEqualCLSID(CLSID_SpeechCtrl, clsid));
}

TEST_F(InterfacesTest, ConnectionPointsArePropertyNotifySinkThenTheEvents) {
  auto container =
      host::query<IConnectionPointContainer>(control.get(), IID_IConnectionPointContainer);
  ComPtr<IEnumConnectionPoints> points;
  ASSERT_EQ(S_OK, container->EnumConnectionPoints(points.put()));
  std::vector<IID> order;
  IConnectionPoint* point = nullptr;
  // Points are taken one at a time; each returned point carries a reference, released at the end
  // of the loop.
  while (points->Next(1, &point, nullptr) == S_OK) {
    IID iid{};
    point->GetConnectionInterface(&iid);
    order.push_back(iid);
    ComPtr<IConnectionPointContainer> owner;
    point->GetConnectionPointContainer(owner.put());
    // Each point must lead back to the very container it came from.
    EXPECT_EQ(container.get(), owner.get());
    point->Release();
  }
  // Exactly two points, property notifications first and events second; any other IID, IDispatch
  // included, gets CONNECT_E_NOCONNECTION.
  ASSERT_EQ(2u, order.size());
  EXPECT_TRUE(IsEqualIID(IID_IPropertyNotifySink, order[0]));
  EXPECT_TRUE(IsEqualIID(DIID__ISpeechCtrlEvents, order[1]));

  ComPtr<IConnectionPoint> missing;
  EXPECT_EQ(CONNECT_E_NOCONNECTION, container->FindConnectionPoint(IID_IDispatch, missing.put()));
}

TEST_F(InterfacesTest, EventsPointAcceptsOnlySinksOfTheEventInterface) {
  auto sink = host::EventSink::make();
  // A sink that refuses the event interface: connectEvents answers 0, and Advise below refuses it
  // with CONNECT_E_CANNOTCONNECT.
  sink->answersEventInterface = false;
  EXPECT_EQ(0u, host::connectEvents(control.get(), sink.get()));

  auto container =
      host::query<IConnectionPointContainer>(control.get(), IID_IConnectionPointContainer);
  ComPtr<IConnectionPoint> point;
  ASSERT_EQ(S_OK, container->FindConnectionPoint(DIID__ISpeechCtrlEvents, point.put()));
  DWORD cookie = 0;
  EXPECT_EQ(CONNECT_E_CANNOTCONNECT, point->Advise(sink.get(), &cookie));
  // Cookie 7 was never handed out, so it is unknown.
  EXPECT_EQ(CONNECT_E_NOCONNECTION, point->Unadvise(7));

  sink->answersEventInterface = true;
  ASSERT_EQ(S_OK, point->Advise(sink.get(), &cookie));
  ComPtr<IEnumConnections> connections;
  ASSERT_EQ(S_OK, point->EnumConnections(connections.put()));
  CONNECTDATA data{};
  // The single connection must carry the cookie that Advise gave; its pUnk holds a reference,
  // released next.
  ASSERT_EQ(S_OK, connections->Next(1, &data, nullptr));
  EXPECT_EQ(cookie, data.dwCookie);
  data.pUnk->Release();
  EXPECT_EQ(S_OK, point->Unadvise(cookie));
  // A cookie works once; a second Unadvise finds nothing.
  EXPECT_EQ(CONNECT_E_NOCONNECTION, point->Unadvise(cookie));
}

COM_IMPLEMENTATION_BEGIN
// The client site of a container that quick-activates its controls.
class QuickSite final : public IOleClientSite {
public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return com::querySingleInterface<IOleClientSite>(this, iid, out);
  }
  // Fixed counts: the site lives on the test's stack and is never deleted through Release.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
  virtual ~QuickSite() = default;
};
COM_IMPLEMENTATION_END

TEST_F(InterfacesTest, QuickActivationConnectsTheEventSinkAndSetsTheSite) {
  // On the stack: the control must drop it before the test returns, which SetClientSite(nullptr)
  // below ensures.
  QuickSite site;
  auto sink = host::EventSink::make();
  QACONTAINER container{};
  container.cbSize = sizeof container;
  container.pClientSite = &site;
  container.pUnkEventSink = sink.get();
  QACONTROL answer{};
  answer.cbSize = sizeof answer;
  auto quick = host::query<IQuickActivate>(control.get(), IID_IQuickActivate);
  // One call must both set the client site and advise the event sink, answering a nonzero cookie
  // and the same status as GetMiscStatus.
  ASSERT_EQ(S_OK, quick->QuickActivate(&container, &answer));
  EXPECT_NE(0u, answer.dwEventCookie);
  EXPECT_EQ(132497u, answer.dwMiscStatus);

  ComPtr<IOleClientSite> stored;
  host::query<IOleObject>(control.get(), IID_IOleObject)->GetClientSite(stored.put());
  // The stored site must be the very pointer passed in QACONTAINER.
  EXPECT_EQ(static_cast<IOleClientSite*>(&site), stored.get());
  // Site and sink are released by the control before they leave scope.
  host::query<IOleObject>(control.get(), IID_IOleObject)->SetClientSite(nullptr);
  host::disconnectEvents(control.get(), answer.dwEventCookie);
}

}  // namespace
