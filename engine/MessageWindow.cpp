/*
 * Registers the class of the hidden notification window on demand and creates that window. The
 * window procedure finds its owner through a window property and forwards each message to that
 * owner. The property is set while the window is being created and removed while it is destroyed.
 */
#include "MessageWindow.h"

namespace vox {

namespace {

const char kOwnerProperty[] = "WNDPROC";

LRESULT CALLBACK messageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages that arrive before WM_NCCREATE find no property and go to DefWindowProcA.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetPropA(window, kOwnerProperty, create->lpCreateParams);
  } else if (message == WM_NCDESTROY) {
    // The property is removed before the lookup below, so the owner never sees WM_NCDESTROY;
    // DefWindowProcA handles it.
    RemovePropA(window, kOwnerProperty);
  }
  auto* owner = static_cast<MessageTarget*>(GetPropA(window, kOwnerProperty));
  if (owner == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  return owner->onWindowMessage(window, message, wParam, lParam);
}

}  // namespace

bool registerMessageWindowClass(HINSTANCE module, const char* className) {
  WNDCLASSEXA known{};
  known.cbSize = sizeof known;
  // A class already known for this module and name counts as registered, so repeated window
  // creation never registers twice.
  if (GetClassInfoExA(module, className, &known)) return true;

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = 0;
  wc.lpfnWndProc = messageWindowProc;
  wc.hInstance = module;
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = className;
  return RegisterClassExA(&wc) != 0;
}

HWND createMessageWindow(HINSTANCE module, const char* className, MessageTarget* target) {
  if (!registerMessageWindowClass(module, className)) return nullptr;
  return CreateWindowExA(0, className, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, module,
                         target);
}

void unregisterMessageWindowClass(HINSTANCE module, const char* className) {
  UnregisterClassA(className, module);
}

}  // namespace vox
