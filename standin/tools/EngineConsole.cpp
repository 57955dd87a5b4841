// ENGINE.EXE: the engine console. Its presence as a running process is what "the engine is
// running" means; its window lets a person speak to the application that has the focus (or to
// one named in the application box) and switch that application's microphone (122, 123).
#include <windows.h>

#include <string>

#include "Speaker.h"

namespace {

// The ids count up from 101 in the order listed, so each edit box, button and status label has its
// own id for GetDlgItem and the WM_COMMAND cases.
enum Control { kApplication = 101, kUtterance, kSpeak, kMicOn, kMicOff, kStatus };

HWND item(HWND window, int id) { return GetDlgItem(window, id); }

// An empty control or a failed read gives an empty string; longer text is cut to what fits in 1024
// bytes.
std::string textOf(HWND control) {
  char buffer[1024];
  int n = GetWindowTextA(control, buffer, sizeof buffer);
  return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

// An empty application box makes findListener pick the focused session; the utterance box text is
// sent for every action with confidence -1, and the outcome is written to the status label.
void act(HWND window, standin::ListenerAction action) {
  HWND listener = standin::findListener(textOf(item(window, kApplication)));
  const char* status = "No application listens.";
  if (listener) {
    status = standin::sendToListener(listener, action, textOf(item(window, kUtterance)), -1)
                 ? "Delivered."
                 : "The application's engine refused it.";
  }
  SetWindowTextA(item(window, kStatus), status);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      auto make = [window](const char* cls, const char* text, DWORD style, int x, int y, int w,
                           int h, int id) {
        CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
      };
      // Plain labels get id 0 because nothing looks them up.
      make("STATIC", "Application (empty: the focused one)", 0, 10, 10, 300, 18, 0);
      make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 10, 30, 300, 22, kApplication);
      make("STATIC", "Utterance", 0, 10, 60, 300, 18, 0);
      make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 10, 80, 300, 22, kUtterance);
      make("BUTTON", "Speak", BS_DEFPUSHBUTTON, 10, 112, 90, 26, kSpeak);
      make("BUTTON", "Mic on", BS_PUSHBUTTON, 110, 112, 90, 26, kMicOn);
      make("BUTTON", "Mic off", BS_PUSHBUTTON, 210, 112, 90, 26, kMicOff);
      make("STATIC", "", 0, 10, 146, 300, 18, kStatus);
      return 0;
    }
    case WM_COMMAND:
      // Only the three buttons are handled; any other command falls through to DefWindowProcA.
      switch (LOWORD(wParam)) {
        case kSpeak: act(window, standin::ListenerAction::Speak); return 0;
        case kMicOn: act(window, standin::ListenerAction::MicOn); return 0;
        case kMicOff: act(window, standin::ListenerAction::MicOff); return 0;
        default: break;
      }
      break;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "StandinEngineConsole";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, wc.lpszClassName, "Speech engine console",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                CW_USEDEFAULT, CW_USEDEFAULT, 340, 210, nullptr, nullptr,
                                instance, nullptr);
  // Without a window there is nothing to run, so the process ends with 1.
  if (!window) return 1;
  ShowWindow(window, show);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    // IsDialogMessageA gives the child controls Tab navigation and sends Enter to the default
    // Speak button.
    if (!IsDialogMessageA(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  return 0;
}
