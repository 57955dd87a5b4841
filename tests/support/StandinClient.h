// Test-side access to the stand-in engine: installing it into the Wine prefix the way an
// installer would, producing "not installed" states, and the engine's test interface
// (forced results, call log, raw messages, utterances).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../standin/include/StandinTestApi.h"

namespace standin {

// Installs the stand-in engine from the folder that holds the test executable (the build's
// bin folder): engine files, registry values, user and pool folders. Idempotent.
// Throws std::runtime_error with a clear text when it cannot.
void installEngine();
// Removes the engine's registry keys and files (what an uninstaller does).
void uninstallEngine();
// Deletes one value ("Bin", "Base", "DataPath") of the Engine\Directories key, or the whole
// key when value is null. installEngine() puts everything back.
void removeDirectoriesValue(const char* value);
// Renames one library of the engine's bin folder out of the way ("vtbnfc31.dll") so that it
// cannot load; installEngine() puts it back.
void hideLibrary(const char* fileName);
// The engine's own settings (the code page it reports at connect, its languages, its default
// user and task...), kept in the registry where the engine reads them at each connect.
void setEngineSetting(const char* name, const char* value);
void setEngineSetting(const char* name, DWORD value);
// Puts every engine setting back to what the installer wrote.
void resetEngineSettings();

struct Call {
  std::string name;
  std::string arguments;
};

// The engine's test interface, bound to the smapi.dll of the installed engine (the module the
// control loads, so both see the same engine state). Throws when the engine is not installed.
class Client {
public:
  Client();
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  void forceResult(const char* entryPoint, int32_t result, int32_t times = 1);
  void clearForcedResults();

  void clearCalls();
  std::vector<Call> calls() const;
  // Calls of one entry point, in order.
  std::vector<Call> calls(const std::string& name) const;

  SmSession findSession(const char* applicationName = nullptr) const;
  void dropConnection(SmSession session);
  int32_t postMessage(SmSession session, const StandinMessageSpec& message);
  int32_t speak(SmSession session, const std::string& utterance, int32_t confidence = -1);
  void reset();

private:
  HMODULE module_ = nullptr;
  StandinForceResult_fn forceResult_ = nullptr;
  StandinClearForcedResults_fn clearForcedResults_ = nullptr;
  StandinClearCalls_fn clearCalls_ = nullptr;
  StandinCallCount_fn callCount_ = nullptr;
  StandinGetCall_fn getCall_ = nullptr;
  StandinFindSession_fn findSession_ = nullptr;
  StandinDropConnection_fn dropConnection_ = nullptr;
  StandinPostMessage_fn postMessage_ = nullptr;
  StandinSpeak_fn speak_ = nullptr;
  StandinReset_fn reset_ = nullptr;
};

// Text helpers: tests are written in UTF-8; the engine speaks the ANSI code page.
std::string toAnsi(const std::string& utf8, UINT codePage = CP_ACP);
std::string fromAnsi(const std::string& ansi, UINT codePage = CP_ACP);
std::wstring widen(const std::string& utf8);

// Pumps the calling thread's messages until none is left (engine notifications are posted).
void pumpMessages();

}  // namespace standin
