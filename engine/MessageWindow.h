// The hidden window that receives the engine's notifications. The window keeps its owner (the
// creation parameter) in the window property "WNDPROC" and hands every message to the owner's
// message operation; a message that arrives while no owner is attached goes to the default
// window procedure. The Director extension uses the same scheme with its own class name.
#pragma once

#include <windows.h>

namespace vox {

class MessageTarget {
public:
  // Called for every message of the window, WM_NCCREATE included; answers what the window
  // procedure returns (normally the default window procedure's result).
  virtual LRESULT onWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual ~MessageTarget() = default;
};

// Registers the window class once per process when it is not yet known: style 0, no extra
// bytes, the standard application icon and arrow cursor, the white stock brush, no menu.
bool registerMessageWindowClass(HINSTANCE module, const char* className);

// Registers the class when needed and creates the never-shown WS_POPUP window with the target
// as creation parameter. Answers null when the window cannot be made.
HWND createMessageWindow(HINSTANCE module, const char* className, MessageTarget* target);

// Forgets the class; the module calls this when it is unloaded, so that a later load does not
// find a class whose window procedure is gone.
void unregisterMessageWindowClass(HINSTANCE module, const char* className);

}  // namespace vox
