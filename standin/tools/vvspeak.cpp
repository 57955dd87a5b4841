// vvspeak: speaks to an application that runs on the stand-in engine.
//   vvspeak [--app NAME] [--confidence N] TEXT...    an utterance (words joined by spaces)
//   vvspeak [--app NAME] --mic-on | --mic-off         asks the application to switch its
//                                                      microphone (messages 122 and 123)
// Without --app the utterance goes to the session that has the engine's focus. The text is
// taken from the command line and sent in the system's code page. Exit code 0 when the
// application's engine took it, 1 when no application listens or it refused.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "Speaker.h"

namespace {

std::string narrow(const wchar_t* text) {
  int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 1), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, &out[0], n, nullptr, nullptr);
  out.resize(std::strlen(out.c_str()));
  return out;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::string application, utterance;
  int confidence = -1;
  auto action = standin::ListenerAction::Speak;
  for (int i = 1; argv && i < argc; ++i) {
    if (std::wcscmp(argv[i], L"--app") == 0 && i + 1 < argc) {
      application = narrow(argv[++i]);
    } else if (std::wcscmp(argv[i], L"--confidence") == 0 && i + 1 < argc) {
      confidence = static_cast<int>(std::wcstol(argv[++i], nullptr, 10));
    } else if (std::wcscmp(argv[i], L"--mic-on") == 0) {
      action = standin::ListenerAction::MicOn;
    } else if (std::wcscmp(argv[i], L"--mic-off") == 0) {
      action = standin::ListenerAction::MicOff;
    } else {
      if (!utterance.empty()) utterance += ' ';
      utterance += narrow(argv[i]);
    }
  }
  if (action == standin::ListenerAction::Speak && utterance.empty()) {
    std::fprintf(stderr, "usage: vvspeak [--app NAME] [--confidence N] TEXT | --mic-on | --mic-off\n");
    return 2;
  }
  HWND listener = standin::findListener(application);
  if (!listener) {
    std::fprintf(stderr, "vvspeak: no application listens%s%s\n",
                 application.empty() ? "" : " as ", application.c_str());
    return 1;
  }
  if (!standin::sendToListener(listener, action, utterance, confidence)) {
    std::fprintf(stderr, "vvspeak: the application's engine refused the request\n");
    return 1;
  }
  return 0;
}
