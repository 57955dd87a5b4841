// The engine console (toolkit client 1, ENGINE.EXE): launched through the toolkit library, it
// speaks to the application that has the focus and switches its microphone.
#include "EngineFixture.h"

namespace standin::test {
namespace {

// Pumps this thread's messages (the listener window lives here) until `done` or ten seconds.
template <typename Done>
bool waitPumping(Done done) {
  for (int i = 0; i < 500; ++i) {
    pumpMessages();
    if (done()) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return false;
}

TEST_F(EngineTest, ConsoleSpeaksToTheFocusedApplication) {
  SmSession session = connectListeningForCommands("ConsoleTarget");
  window->take();
  // The first notification that reaches the window from now on, or null after ten seconds.
  auto nextNotification = [&]() -> SmMessage {
    std::vector<SmNotifyId> ids;
    if (!waitPumping([&] {
          for (SmNotifyId id : window->take()) ids.push_back(id);
          return !ids.empty();
        })) {
      return nullptr;
    }
    SmMessage message = nullptr;
    EXPECT_EQ(0, api.SmSesReceiveMsg(session, ids[0], &message));
    return message;
  };

  VVRtkLaunchRequest request{1, nullptr};
  ASSERT_EQ(0, api.VVRtkClients_Launch(&request, nullptr, nullptr));
  EXPECT_EQ(1, api.VVRtkClients_IsClientRunning(1));
  constexpr int kUtterance = 102, kSpeak = 103, kMicOff = 105;
  HWND console = nullptr;
  // The console is ready once it is shown: its controls are made while it is created.
  ASSERT_TRUE(waitPumping([&] {
    console = FindWindowA("StandinEngineConsole", nullptr);
    return console && IsWindowVisible(console) && GetDlgItem(console, kUtterance);
  }));
  SendMessageA(GetDlgItem(console, kUtterance), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("open"));
  PostMessageA(console, WM_COMMAND, kSpeak, 0);
  SmMessage phrase = nextNotification();
  ASSERT_NE(nullptr, phrase);
  EXPECT_EQ(std::vector<std::string>{"open"}, spellings(phrase));

  PostMessageA(console, WM_COMMAND, kMicOff, 0);
  SmMessage request123 = nextNotification();
  ASSERT_NE(nullptr, request123);
  EXPECT_EQ(uint32_t{SM_MSG_REQUEST_MIC_OFF}, typeOf(request123));

  PostMessageA(console, WM_CLOSE, 0, 0);
  EXPECT_TRUE(waitPumping([&] { return api.VVRtkClients_IsClientRunning(1) == 0; }));
}

}  // namespace
}  // namespace standin::test
