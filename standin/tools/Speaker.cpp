/*
 * Finds a listener window, either by its window title or by asking each listener window whether it
 * has the focus, and delivers a WM_COPYDATA request whose payload is a ListenerRequest header
 * followed by the zero-terminated utterance.
 */
#include "Speaker.h"

#include <cstring>
#include <vector>

namespace standin {

HWND findListener(const std::string& application) {
  HWND window = nullptr;
  while ((window = FindWindowExA(nullptr, window, kListenerClass,
                                 application.empty() ? nullptr : application.c_str())) != nullptr) {
    if (!application.empty()) return window;
    DWORD_PTR focused = 0;
    // A window that hangs or does not answer 1 within 2 seconds is passed over, and the search
    // moves on to the next one.
    if (SendMessageTimeoutA(window, kIsFocusedMessage, 0, 0, SMTO_ABORTIFHUNG, 2000, &focused) &&
        focused == 1) {
      return window;
    }
  }
  return nullptr;
}

bool sendToListener(HWND listener, ListenerAction action, const std::string& utterance,
                    int confidence) {
  ListenerRequest request{static_cast<int32_t>(action), confidence};
  std::vector<char> payload(sizeof request + utterance.size() + 1, '\0');
  std::memcpy(payload.data(), &request, sizeof request);
  std::memcpy(payload.data() + sizeof request, utterance.c_str(), utterance.size());
  COPYDATASTRUCT data{kSpeakData, static_cast<DWORD>(payload.size()), payload.data()};
  DWORD_PTR accepted = 0;
  // True only if the send finishes within 5 seconds and the listener answers 1.
  return SendMessageTimeoutA(listener, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                             SMTO_ABORTIFHUNG, 5000, &accepted) &&
         accepted == 1;
}

}  // namespace standin
