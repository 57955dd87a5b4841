/*
 * Each session gets a hidden popup window through which other processes reach the engine. A
 * WM_COPYDATA message tagged kSpeakData carries a ListenerRequest header, then optional text; the
 * header's action either asks for the microphone on or off, or speaks the text to the session with
 * the header's confidence. kIsFocusedMessage answers whether the session has focus. The session
 * handle lives in a window property set by createListener and removed at WM_NCDESTROY, and the
 * window class is registered once, in the library holding the procedure.
 */
#include "Listener.h"

#include <cstring>

#include "Engine.h"

namespace standin {
namespace {

constexpr const char* kSessionProperty = "StandinSession";

LRESULT CALLBACK listenerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A window without the property yields handle 0, which speak and requestMicrophone treat as the
  // focused session.
  auto session = static_cast<SmSession>(reinterpret_cast<uintptr_t>(GetPropA(window, kSessionProperty)));
  if (message == kIsFocusedMessage) return Engine::instance().hasFocus(session) ? 1 : 0;
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // Copies with another tag or too short for the header answer 0, meaning not handled.
    if (!data || data->dwData != kSpeakData || data->cbData < sizeof(ListenerRequest)) return 0;
    ListenerRequest request;
    std::memcpy(&request, data->lpData, sizeof request);
    auto action = static_cast<ListenerAction>(request.action);
    if (action == ListenerAction::MicOn || action == ListenerAction::MicOff) {
      return Engine::instance().requestMicrophone(session, action == ListenerAction::MicOn) == 0;
    }
    // The text is whatever follows the header; it needs no terminator, and anything after a first
    // NUL is dropped.
    std::string text(static_cast<const char*>(data->lpData) + sizeof request,
                     data->cbData - sizeof request);
    text.resize(std::strlen(text.c_str()));
    // Answers 1 when the engine accepted the utterance, 0 otherwise.
    return Engine::instance().speak(session, text.c_str(), request.confidence) == 0;
  }
  if (message == WM_NCDESTROY) RemovePropA(window, kSessionProperty);
  return DefWindowProcA(window, message, wParam, lParam);
}

// The library that holds the listener's window procedure (and so owns its class).
HINSTANCE listenerModule() {
  HINSTANCE instance = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&listenerProcedure), &instance);
  return instance;
}

}  // namespace

HWND createListener(SmSession session, const std::string& applicationName) {
  HINSTANCE instance = listenerModule();
  WNDCLASSA wc{};
  if (!GetClassInfoA(instance, kListenerClass, &wc)) {
    wc = WNDCLASSA{};
    wc.lpfnWndProc = listenerProcedure;
    wc.hInstance = instance;
    wc.lpszClassName = kListenerClass;
    RegisterClassA(&wc);
  }
  HWND window = CreateWindowExA(0, kListenerClass, applicationName.c_str(), WS_POPUP, 0, 0, 0, 0,
                                nullptr, nullptr, instance, nullptr);
  if (window) SetPropA(window, kSessionProperty, reinterpret_cast<HANDLE>(uintptr_t{session}));
  return window;
}

void destroyListener(HWND listener) {
  if (!listener || !IsWindow(listener)) return;
  // DestroyWindow works only on the window's own thread; from any other thread WM_CLOSE is posted,
  // and the default procedure destroys it there.
  if (GetWindowThreadProcessId(listener, nullptr) == GetCurrentThreadId()) {
    DestroyWindow(listener);
  } else {
    PostMessageA(listener, WM_CLOSE, 0, 0);
  }
}

void unregisterListenerClass() { UnregisterClassA(kListenerClass, listenerModule()); }

}  // namespace standin
