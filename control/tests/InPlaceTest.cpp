// In-place activation in a container: the control's own child window inside the container's
// window, the site notifications, reflected notifications, and deactivation.
#include <gtest/gtest.h>
#include <ocidl.h>
#include <olectl.h>

#include <string>
#include <vector>

#include "HostSupport.h"

namespace {

COM_IMPLEMENTATION_BEGIN
// The site of a container with one window; it records the calls it gets.
class Site final : public IOleClientSite, public IOleInPlaceSite {
public:
  // Keeps the window that GetWindow hands out, so the container's window becomes the parent of the
  // control's window.
  explicit Site(HWND window) : window_(window) {}
  virtual ~Site() = default;

  // The names of the logged notifications in order of arrival; tests compare the whole sequence,
  // so only calls routed through log can appear in it, and OnShowWindow and the undo calls never
  // do.
  std::vector<std::string> calls;
  // Left 5, top 6, right 45, bottom 46, so 40 by 40; GetWindowContext hands it out as both
  // position and clip, and the tests pass it to DoVerb too.
  RECT position{5, 6, 45, 46};

  // IOleWindow is answered through IOleInPlaceSite, which derives from it; an unknown IID nulls
  // the out pointer before refusing.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
      *out = static_cast<IOleClientSite*>(this);
    } else if (IsEqualIID(iid, IID_IOleInPlaceSite) || IsEqualIID(iid, IID_IOleWindow)) {
      *out = static_cast<IOleInPlaceSite*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  // No counting: the site never deletes itself, and the fixture's unique_ptr owns it, so it must
  // outlive every reference the control keeps.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE SaveObject() override { return log("SaveObject"); }
  // The control gets no moniker and a null pointer, never an uninitialised one.
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
    *moniker = nullptr;
    return E_NOTIMPL;
  }
  // No container object, so anything the control asks of a container must be done without one.
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override {
    *container = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return log("ShowObject"); }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    *window = window_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // Each logged notification also answers S_OK, which lets activation go on to the next step.
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return log("CanInPlaceActivate"); }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return log("OnInPlaceActivate"); }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return log("OnUIActivate"); }
  // No frame or document window: the control receives nulls for both; the rectangles are read at
  // call time, so changing position before activation moves the window.
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc,
                                             LPRECT pos, LPRECT clip,
                                             LPOLEINPLACEFRAMEINFO) override {
    *frame = nullptr;
    *doc = nullptr;
    *pos = position;
    *clip = position;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return log("OnUIDeactivate"); }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return log("OnInPlaceDeactivate"); }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

private:
  // Records the call and approves it.
  HRESULT log(const char* call) {
    calls.push_back(call);
    return S_OK;
  }
  HWND window_;
};
COM_IMPLEMENTATION_END

class InPlaceTest : public host::ControlTest {
protected:
  void SetUp() override {
    // A hidden popup STATIC window stands for the container; it and the site exist before the
    // control, so SetClientSite can be called right after creation.
    container = CreateWindowExW(0, L"STATIC", L"container", WS_POPUP, 0, 0, 200, 200, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, container);
    site = std::make_unique<Site>(container);
    // Stops here when the base fixture could not create the control, so the query below never runs
    // on a null control.
    ASSERT_NO_FATAL_FAILURE(ControlTest::SetUp());
    object = host::query<IOleObject>(control.get(), IID_IOleObject);
    ASSERT_EQ(S_OK, object->SetClientSite(site.get()));
  }
  // Close deactivates and destroys the control's window, and clearing the site drops the control's
  // pointer to it before the fixture's site is destroyed; the container goes last.
  void TearDown() override {
    if (object) {
      object->Close(OLECLOSE_NOSAVE);
      object->SetClientSite(nullptr);
    }
    object.reset();
    control.reset();
    DestroyWindow(container);
  }

  // Stays null when GetWindow fails, as it does before activation.
  HWND controlWindow() {
    HWND window = nullptr;
    host::query<IOleInPlaceObject>(control.get(), IID_IOleInPlaceObject)->GetWindow(&window);
    return window;
  }

  HWND container = nullptr;
  std::unique_ptr<Site> site;
  host::ComPtr<IOleObject> object;
};

TEST_F(InPlaceTest, ActivationMakesAChildWindowAtTheSitesPosition) {
  // A non-null sentinel; only the E_FAIL answer is checked.
  HWND none = reinterpret_cast<HWND>(1);
  EXPECT_EQ(E_FAIL,
            host::query<IOleInPlaceObject>(control.get(), IID_IOleInPlaceObject)->GetWindow(&none));

  ASSERT_EQ(S_OK, object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.get(), 0, container,
                                 &site->position));
  HWND window = controlWindow();
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(container, GetParent(window));
  EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE);
  RECT placed{};
  GetWindowRect(window, &placed);
  // Turns the two corners from screen coordinates into the container's client coordinates: 5 and 6
  // as given, width 45 - 5 = 40.
  MapWindowPoints(nullptr, container, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(5, placed.left);
  EXPECT_EQ(6, placed.top);
  EXPECT_EQ(40, placed.right - placed.left);
  // The in-place verb asks permission, announces activation and shows the object, with no UI
  // activation.
  const std::vector<std::string> expected = {"CanInPlaceActivate", "OnInPlaceActivate",
                                             "ShowObject"};
  EXPECT_EQ(expected, site->calls);
}

TEST_F(InPlaceTest, UiActivationAndDeactivationTellTheSite) {
  ASSERT_EQ(S_OK, object->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site.get(), 0, container,
                                 &site->position));
  HWND window = controlWindow();
  ASSERT_TRUE(IsWindow(window));
  // Cleared after activation, so only what deactivation sends is compared: UI deactivation first,
  // then in-place deactivation, and the window is gone.
  site->calls.clear();
  ASSERT_EQ(
      S_OK,
      host::query<IOleInPlaceObject>(control.get(), IID_IOleInPlaceObject)->InPlaceDeactivate());
  EXPECT_FALSE(IsWindow(window));
  const std::vector<std::string> expected = {"OnUIDeactivate", "OnInPlaceDeactivate"};
  EXPECT_EQ(expected, site->calls);
}

TEST_F(InPlaceTest, ReflectedNotificationsReachTheDefaultProcedureUnreflected) {
  ASSERT_EQ(S_OK, object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.get(), 0, container,
                                 &site->position));
  HWND window = controlWindow();
  // The window's DC travels as wParam, as a colour request from a child would carry it.
  HDC dc = GetDC(window);
  // The default procedure answers a colour request with a brush; an unknown message with 0.
  EXPECT_NE(0, SendMessageW(window, OCM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                            reinterpret_cast<LPARAM>(window)));
  EXPECT_NE(0, SendMessageW(window, OCM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                            reinterpret_cast<LPARAM>(window)));
  ReleaseDC(window, dc);
}

TEST_F(InPlaceTest, NewPositionsMoveTheWindow) {
  ASSERT_EQ(S_OK, object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.get(), 0, container,
                                 &site->position));
  // Left 20, top 30, height 90 - 30 = 60; SetObjectRects alone must move the window, with no new
  // DoVerb.
  RECT moved{20, 30, 60, 90};
  ASSERT_EQ(S_OK, host::query<IOleInPlaceObject>(control.get(), IID_IOleInPlaceObject)
                      ->SetObjectRects(&moved, &moved));
  RECT placed{};
  GetWindowRect(controlWindow(), &placed);
  MapWindowPoints(nullptr, container, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(20, placed.left);
  EXPECT_EQ(30, placed.top);
  EXPECT_EQ(60, placed.bottom - placed.top);
}

TEST_F(InPlaceTest, CloseDeactivatesTheControl) {
  // OLEIVERB_SHOW also activates and creates the window; Close alone must destroy it, and TearDown
  // then closes a second time.
  ASSERT_EQ(S_OK,
            object->DoVerb(OLEIVERB_SHOW, nullptr, site.get(), 0, container, &site->position));
  HWND window = controlWindow();
  ASSERT_EQ(S_OK, object->Close(OLECLOSE_NOSAVE));
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
