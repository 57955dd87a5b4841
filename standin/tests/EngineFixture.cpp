#include "EngineFixture.h"

namespace standin::test {
namespace {

template <typename Fn>
void bind(HMODULE module, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

constexpr const char* kWindowClass = "StandinEngineTestWindow";

}  // namespace

std::string s(const char* text) { return text ? text : "<null>"; }

NotificationWindow::NotificationWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &NotificationWindow::procedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kWindowClass;
  RegisterClassA(&wc);
  window_ = CreateWindowExA(0, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            wc.hInstance, this);
}

NotificationWindow::~NotificationWindow() {
  if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK NotificationWindow::procedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetPropA(window, "owner", create->lpCreateParams);
  }
  auto* self = static_cast<NotificationWindow*>(GetPropA(window, "owner"));
  if (message == WM_COMMAND && self) {
    self->received_.push_back(static_cast<SmNotifyId>(lParam));
    return 0;
  }
  if (message == WM_NCDESTROY) RemovePropA(window, "owner");
  return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<SmNotifyId> NotificationWindow::take() {
  pumpMessages();
  std::vector<SmNotifyId> out;
  out.swap(received_);
  return out;
}

void EngineTest::SetUp() {
  installEngine();
  resetEngineSettings();
  client = std::make_unique<Client>();
  client->reset();
  std::string bin = "C:\\ViaVoice\\bin\\";
  smapi_ = LoadLibraryExA((bin + "smapi.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  dmapi_ = LoadLibraryExA((bin + "dmapi.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  rtk_ = LoadLibraryA("VVRtkClients.dll");
  ASSERT_NE(nullptr, smapi_);
  ASSERT_NE(nullptr, dmapi_);
  ASSERT_NE(nullptr, rtk_);
#define STANDIN_TEST_BIND_SM(name, params) bind(smapi_, #name, api.name);
#define STANDIN_TEST_BIND_DM(name, params) bind(dmapi_, #name, api.name);
#define STANDIN_TEST_BIND_RTK(name, params) bind(rtk_, #name, api.name);
  VOX_SMAPI_SESSION_CALLS(STANDIN_TEST_BIND_SM)
  VOX_SMAPI_PLAIN_CALLS(STANDIN_TEST_BIND_SM)
  VOX_DMAPI_CALLS(STANDIN_TEST_BIND_DM)
  VOX_DMAPI_RELEASE_CALLS(STANDIN_TEST_BIND_DM)
  VOX_RTK_CALLS(STANDIN_TEST_BIND_RTK)
  window = std::make_unique<NotificationWindow>();
  ASSERT_NE(nullptr, window->handle());
}

void EngineTest::TearDown() {
  for (SmSession session : opened) {
    api.SmSesDisconnect(session, 0, nullptr);
    api.SmSesClose(session);
  }
  window.reset();
  if (client) {
    client->reset();
    client.reset();
  }
  if (rtk_) FreeLibrary(rtk_);
  if (dmapi_) FreeLibrary(dmapi_);
  if (smapi_) FreeLibrary(smapi_);
}

SmSession EngineTest::connect(const char* application) {
  SmAttribute open[] = {{"applicationName", reinterpret_cast<intptr_t>(application)},
                        {"windowHandle", reinterpret_cast<intptr_t>(window->handle())},
                        {"connectionId", 64251}};
  SmSession session = 0;
  EXPECT_EQ(0, api.SmSesOpen(&session, 3, open));
  opened.push_back(session);
  SmAttribute attributes[] = {{"userId", reinterpret_cast<intptr_t>("")},
                              {"enrollId", reinterpret_cast<intptr_t>("")},
                              {"task", reinterpret_cast<intptr_t>("")},
                              {"recognize", 1},
                              {"navigator", 0},
                              {"audioHost", reinterpret_cast<intptr_t>("")}};
  SmMessage reply = nullptr;
  EXPECT_EQ(0, api.SmSesConnect(session, 6, attributes, &reply));
  return session;
}

std::vector<SmMessage> EngineTest::receive(SmSession session) {
  std::vector<SmMessage> out;
  for (SmNotifyId id : window->take()) {
    SmMessage message = nullptr;
    EXPECT_EQ(0, api.SmSesReceiveMsg(session, id, &message));
    out.push_back(message);
  }
  return out;
}

uint32_t EngineTest::typeOf(SmMessage message) {
  uint32_t type = 0;
  EXPECT_EQ(0, api.SmGetMsgType(message, &type));
  return type;
}

std::vector<std::string> EngineTest::argumentsOf(const std::string& entryPoint) const {
  std::vector<std::string> out;
  for (const Call& call : client->calls(entryPoint)) out.push_back(call.arguments);
  return out;
}

}  // namespace standin::test
