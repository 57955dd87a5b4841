// Reads one engine notification (the lParam of a WM_COMMAND to the control's hidden window),
// fills the phrase result store and raises the control's events: phrases (105 dictated, 106
// plain, 175 annotated), audio level (117), microphone state (119), focus (120) and the
// engine's requests to switch the microphone on (122) or off (123).
#pragma once

#include <windows.h>

namespace vox {

class RecognitionSession;

void handleEngineNotification(RecognitionSession& control, LPARAM notification);

}  // namespace vox
