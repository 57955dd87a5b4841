// voxhost: opens a recognition session on the installed speech engine the way a host of the
// control does, dictates a few utterances through the engine's built-in dictation vocabulary
// "text" (handed over as the engine's audio source, one utterance per recognition request) and
// prints each step, its result, every event and the words of every phrase.
//
//   voxhost [--app NAME] [UTTERANCE...]
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AnsiText.h"
#include "ControlEvents.h"
#include "RecognitionSession.h"

namespace {

// Converts phrase text to the ANSI code page because printf writes narrow text.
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
  // The signed difference in the loop condition keeps the wait correct when GetTickCount wraps
  // past end; the do-while pumps at least once even for zero milliseconds.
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

// Adds the session's last-error text only for a non-zero result, then pumps 100 ms so the events
// the call caused print right after its line.
void step(vox::RecognitionSession& session, const char* name, int32_t result) {
  std::printf("%-22s -> %d", name, static_cast<int>(result));
  if (result != 0) std::printf("  (%s)", session.lastError());
  std::printf("\n");
  std::fflush(stdout);
  pump(100);
}

std::string utf8ToAnsi(const char* utf8) {
  // The first call measures the text together with its NUL. A failed measure (0) still gets a
  // one-character buffer so that &wide[0] is valid, and toAnsi stops at the copied NUL.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &wide[0], length);
  return vox::toAnsi(wide);
}

// Writes the utterances into a file of the temporary folder, one a line, in the ANSI code page.
std::string writeUtteranceFile(const std::vector<std::string>& utterances) {
  char folder[MAX_PATH];
  char name[MAX_PATH];
  // With 0 as the unique number, GetTempFileNameA creates an empty file under a new name; fopen
  // then overwrites it.
  GetTempPathA(sizeof folder, folder);
  GetTempFileNameA(folder, "vox", 0, name);
  if (FILE* file = std::fopen(name, "wb")) {
    // Binary mode with explicit CRLF writes the line ends exactly as given.
    for (const std::string& utterance : utterances) std::fprintf(file, "%s\r\n", utterance.c_str());
    std::fclose(file);
  }
  return name;
}

void printWords(const vox::PhraseResult& phrase) {
  std::printf("  words                ");
  for (const std::wstring& word : phrase.words) std::printf("[%s]", vox::toAnsi(word).c_str());
  std::printf("  vocabulary %s\n", vox::toAnsi(phrase.vocabName).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  PrintingEvents events;
  vox::RecognitionSession session(GetModuleHandleA(nullptr), &events);
  session.createWindow();

  std::vector<std::string> utterances;
  for (int i = 1; i < argc; ++i) {
    // --app takes the next argument as the application name; an --app with nothing after it is
    // kept as an utterance.
    if (std::strcmp(argv[i], "--app") == 0 && i + 1 < argc) {
      session.appName().set(vox::fromAnsi(argv[++i]));
    } else {
      utterances.push_back(argv[i]);  // arguments arrive in the ANSI code page
    }
  }
  if (utterances.empty()) {
    // Picks default utterances that the current ANSI code page can represent, with 932 taken as
    // Japanese.
    const bool japanese = GetACP() == 932;
    utterances.push_back(utf8ToAnsi(japanese ? "今日は会議が三時です句点" : "hello world"));
    utterances.push_back(utf8ToAnsi(japanese ? "音声認識" : "two thousand twenty four"));
  }

  // Read once here and also used for the exit code, which reports failure when there is no engine
  // object.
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
  // Dictation runs only on a connected engine. The file path is passed with its terminating NUL,
  // hence size + 1.
  if (vox::EngineSession* live = session.engine(); live && live->connected()) {
    SmMessage reply = nullptr;
    step(session, "enable \"text\"", live->SmSesEnableVocab("text", &reply));
    const std::string file = writeUtteranceFile(utterances);
    step(session, "audio source",
         live->SmSesSetBinary(1, static_cast<uint32_t>(file.size() + 1), file.c_str(), &reply));
    for (size_t i = 0; i < utterances.size(); ++i) {
      std::printf("  says                 %s\n", utterances[i].c_str());
      // The first utterance starts recognition and each later one continues it; the session's
      // current phrase is printed after each.
      step(session, i == 0 ? "StartReco" : "ContReco",
           i == 0 ? session.startReco() : session.contReco());
      printWords(session.phrase());
    }
    // The temporary file exists only on this path, because it is written only when the engine is
    // connected.
    DeleteFileA(file.c_str());
  }
  step(session, "EndReco", session.endReco());
  step(session, "MicOn(false)", session.micOn(false));
  // Kept for the exit code, which is 0 only when an engine object existed and Terminate returned
  // 0.
  const int32_t terminated = session.terminate();
  step(session, "Terminate", terminated);
  session.destroyWindow();
  return (engine != nullptr && terminated == 0) ? 0 : 1;
}
