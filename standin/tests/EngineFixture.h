// Fixture of the engine's own tests: installs the stand-in engine, binds its libraries from the
// installed folder by name (as the control does) and gives each test a window that collects
// the engine's notifications.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "StandinClient.h"

namespace standin::test {

struct Smapi {
#define STANDIN_TEST_FIELD(name, params) name##_fn name = nullptr;
  VOX_SMAPI_SESSION_CALLS(STANDIN_TEST_FIELD)
  VOX_SMAPI_PLAIN_CALLS(STANDIN_TEST_FIELD)
  VOX_DMAPI_CALLS(STANDIN_TEST_FIELD)
  VOX_DMAPI_RELEASE_CALLS(STANDIN_TEST_FIELD)
  VOX_RTK_CALLS(STANDIN_TEST_FIELD)
#undef STANDIN_TEST_FIELD
};

// The notification ids (WM_COMMAND lParam) that reached a window, in order.
class NotificationWindow {
public:
  NotificationWindow();
  ~NotificationWindow();
  HWND handle() const { return window_; }
  // Pumps the thread's messages and hands out what arrived since the last call.
  std::vector<SmNotifyId> take();

private:
  static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
  HWND window_ = nullptr;
  std::vector<SmNotifyId> received_;
};

class EngineTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Opens and connects a session for `application`, posting to the fixture's window.
  SmSession connect(const char* application = "EngineTest");
  // Receives every notification that reached the window; answers their types.
  std::vector<SmMessage> receive(SmSession session);
  uint32_t typeOf(SmMessage message);
  std::vector<std::string> argumentsOf(const std::string& entryPoint) const;

  Smapi api;
  std::unique_ptr<Client> client;
  std::unique_ptr<NotificationWindow> window;
  std::vector<SmSession> opened;

private:
  HMODULE smapi_ = nullptr, dmapi_ = nullptr, rtk_ = nullptr;
};

std::string s(const char* text);  // nullable text as std::string

}  // namespace standin::test
