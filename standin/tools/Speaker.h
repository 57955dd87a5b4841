// Speaking to a running application from another process: finds the listener window of the
// application's engine session (by application name, or the session that has the focus) and
// hands it an utterance or a microphone request.
#pragma once

#include <windows.h>

#include <string>

#include "../engine/Listener.h"

namespace standin {

// The listener of `application`'s session; with an empty name, of the focused session.
HWND findListener(const std::string& application);

// Answers true when the session accepted the request.
bool sendToListener(HWND listener, ListenerAction action, const std::string& utterance,
                    int confidence);

}  // namespace standin
