// voxhost: opens a recognition session on the installed speech engine the way a host of the
// control does, and prints each step, its result and every event the engine causes.
//
//   voxhost [application name]
#include <windows.h>

#include <cstdio>
#include <string>

#include "AnsiText.h"
#include "ControlEvents.h"
#include "RecognitionSession.h"

namespace {

class PrintingEvents : public vox::ControlEvents {
public:
  void onPhraseRecognized(const std::wstring& phrase) override {
    std::printf("  event OnPhraseRecognized \"%s\"\n", vox::toAnsi(phrase).c_str());
  }
  void onChangeMicState(bool on) override {
    std::printf("  event OnChangeMicState %s\n", on ? "on" : "off");
  }
  void onChangeFocusState(int32_t reason) override {
    std::printf("  event OnChangeFocusState %d\n", static_cast<int>(reason));
  }
  void onChangeAudioState(int32_t level) override {
    std::printf("  event OnChangeAudioState %d\n", static_cast<int>(level));
  }
};

// Lets the engine's posted notifications arrive, as a host's message loop would.
void pump(DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  } while (static_cast<LONG>(end - GetTickCount()) > 0);
}

void step(vox::RecognitionSession& session, const char* name, int32_t result) {
  std::printf("%-22s -> %d", name, static_cast<int>(result));
  if (result != 0) std::printf("  (%s)", session.lastError());
  std::printf("\n");
  std::fflush(stdout);
  pump(100);
}

}  // namespace

int main(int argc, char** argv) {
  PrintingEvents events;
  vox::RecognitionSession session(GetModuleHandleA(nullptr), &events);
  session.createWindow();
  if (argc > 1) session.appName().set(vox::fromAnsi(argv[1]));

  const vox::EngineSession* engine = session.engine();
  std::printf("application name       %s\n", session.appName().ansi().c_str());
  std::printf("engine installed       %s\n", engine && engine->loaded() ? "yes" : "no");
  std::printf("engine release         %s\n", session.vvVersion().c_str());

  step(session, "Initialize", session.initialize(nullptr));
  if (engine && engine->connected()) {
    std::printf("code page              %u\n", static_cast<unsigned>(engine->codePage()));
    std::printf("user                   %s\n", engine->userId().c_str());
    std::printf("task                   %s\n", engine->task().c_str());
    std::printf("language               %s\n", engine->language().c_str());
  }
  std::printf("threshold              %d\n", static_cast<int>(session.threshold()));
  step(session, "FocusOn(true)", session.focusOn(true));
  step(session, "MicOn(true)", session.micOn(true));
  std::printf("MicStatus              %s\n", session.micStatus() ? "on" : "off");
  step(session, "StartReco", session.startReco());
  step(session, "EndReco", session.endReco());
  step(session, "MicOn(false)", session.micOn(false));
  const int32_t terminated = session.terminate();
  step(session, "Terminate", terminated);
  session.destroyWindow();
  return (engine != nullptr && terminated == 0) ? 0 : 1;
}
