// The window through which another process (vvspeak, the engine console) speaks to a running
// application: one hidden window per session, of class kListenerClass, titled with the
// session's application name. Messages it takes:
//   WM_COPYDATA with dwData kSpeakData: a ListenerRequest followed by the utterance text
//   kIsFocusedMessage: answers 1 when its session has the engine's focus
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "../../engine/api/EngineApi.h"

namespace standin {

constexpr const char* kListenerClass = "StandinEngineListener";
constexpr ULONG_PTR kSpeakData = 0x56585350;  // "VXSP"
constexpr UINT kIsFocusedMessage = WM_APP + 0x51;

enum class ListenerAction : int32_t { Speak = 0, MicOn = 1, MicOff = 2 };

struct ListenerRequest {
  int32_t action;      // ListenerAction
  int32_t confidence;  // Speak: 0 to 100, < 0 for a clear utterance
  // then the utterance, in the engine's code page, NUL-terminated
};

HWND createListener(SmSession session, const std::string& applicationName);
void destroyListener(HWND listener);
// Unregisters the listener class (when this module is about to unload).
void unregisterListenerClass();

}  // namespace standin
