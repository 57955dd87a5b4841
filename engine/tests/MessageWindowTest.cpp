// The hidden window that receives engine notifications.
#include <gtest/gtest.h>

#include <windows.h>

#include "ControlFixture.h"
#include "MessageWindow.h"

namespace vox::test {
namespace {

// The window keeps its control in the property named WNDPROC. Its style, with WS_CLIPSIBLINGS
// masked out, must be exactly WS_POPUP, and it is never shown.
TEST(MessageWindowTest, ControlWindowIsAHiddenPopupThatKnowsItsControl) {
  standin::installEngine();
  auto control = makeControl();
  const HWND window = control->messageWindow();
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(control.get(), static_cast<MessageTarget*>(GetPropA(window, "WNDPROC")));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(static_cast<LONG_PTR>(WS_POPUP),
            GetWindowLongPtrA(window, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_CLIPSIBLINGS));
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  EXPECT_STREQ("TalvikSRWndClass", className);
  ASSERT_NE(nullptr, control->engine());
  EXPECT_TRUE(control->engine()->loaded());

  // destroyWindow also releases the engine, so engine() becomes null together with the window.
  control->destroyWindow();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(nullptr, control->engine());
}

// moduleDir is the executable's folder with a trailing backslash, so the executable path must
// begin with it.
TEST(MessageWindowTest, ModuleFolderEndsWithBackslash) {
  auto control = makeControl();
  ASSERT_FALSE(control->moduleDir().empty());
  EXPECT_EQ('\\', control->moduleDir().back());
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, sizeof exe);
  EXPECT_EQ(0u, std::string(exe).find(control->moduleDir()));
}

// Counts WM_USER+1 and passes every message to DefWindowProcA, so creation and destruction behave
// as usual.
class CountingTarget : public MessageTarget {
public:
  LRESULT onWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 1) ++userMessages;
    return DefWindowProcA(window, message, wParam, lParam);
  }
  int userMessages = 0;
};

// Two windows of one class, each with its own target: the counts 1 and 2 show that messages are
// routed per window, not to whichever target came last. Once both windows are destroyed the class
// can be unregistered, after which GetClassInfoExA fails.
TEST(MessageWindowTest, ClassIsRegisteredOnceAndEveryMessageReachesTheTarget) {
  CountingTarget a, b;
  const HWND first = createMessageWindow(GetModuleHandleA(nullptr), "VoxTestWndClass", &a);
  const HWND second = createMessageWindow(GetModuleHandleA(nullptr), "VoxTestWndClass", &b);
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  SendMessageA(first, WM_USER + 1, 0, 0);
  SendMessageA(second, WM_USER + 1, 0, 0);
  SendMessageA(second, WM_USER + 1, 0, 0);
  EXPECT_EQ(1, a.userMessages);
  EXPECT_EQ(2, b.userMessages);
  DestroyWindow(first);
  DestroyWindow(second);
  unregisterMessageWindowClass(GetModuleHandleA(nullptr), "VoxTestWndClass");
  WNDCLASSEXA info{};
  info.cbSize = sizeof info;
  EXPECT_FALSE(GetClassInfoExA(GetModuleHandleA(nullptr), "VoxTestWndClass", &info));
}

}  // namespace
}  // namespace vox::test
