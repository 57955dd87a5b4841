// VVRtkClients.dll: the run-time toolkit clients. This engine provides one client, the engine
// console (client 1, ENGINE.EXE in the engine's bin folder), through which a person speaks to
// running applications; the other client identifiers name clients that are not installed.
#include <windows.h>

#include <map>
#include <mutex>

#include "../engine/Exports.h"
#include "../engine/Settings.h"
#include "../engine/SharedLog.h"

// Exports the toolkit-client calls. Launch starts the program that clientProgram finds and keeps
// its process handle in a per-process map. The availability query answers from a file check, and
// the running query answers from that map. One mutex guards the map, and both Launch and
// IsClientRunning take it, so checking for a running client and swapping its handle happen as one
// step. Only client 1 maps to a program; every other identifier reads as unavailable.
VOX_RTK_CALLS(STANDIN_DECLARE_RTK)

using standin::join;
using standin::num;

namespace {

constexpr int32_t kEngineConsole = 1;

std::mutex& processMutex() {
  static std::mutex m;
  return m;
}
std::map<int32_t, HANDLE>& launched() {
  static std::map<int32_t, HANDLE> processes;
  return processes;
}

std::string clientProgram(int32_t clientId) {
  if (clientId != kEngineConsole) return std::string();
  std::string bin = standin::readDirectories().bin;
  if (bin.empty()) return std::string();
  std::string path = bin + "\\ENGINE.EXE";
  return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES ? std::string() : path;
}

// Callers hold processMutex. A client never launched through this map reads as not running, even
// if its program was started some other way.
bool running(int32_t clientId) {
  auto it = launched().find(clientId);
  if (it == launched().end()) return false;
  DWORD code = 0;
  return GetExitCodeProcess(it->second, &code) && code == STILL_ACTIVE;
}

}  // namespace

STANDIN_EXPORT int32_t RTK_API VVRtkClients_Launch(const VVRtkLaunchRequest* request,
                                                   void* reserved1, void* reserved2) {
  STANDIN_ENTER_SHARED("VVRtkClients_Launch",
                       join({standin::launchRequest(request), standin::hexPtr(reserved1),
                             standin::hexPtr(reserved2)}));
  if (!request) return SM_RC_INVALID_ARGUMENT;
  std::string program = clientProgram(request->clientId);
  if (program.empty()) return SM_RC_INVALID_ARGUMENT;
  std::lock_guard<std::mutex> lock(processMutex());
  if (running(request->clientId)) return SM_RC_OK;
  std::string commandLine = "\"" + program + "\"";
  if (request->options && *request->options) commandLine += std::string(" ") + request->options;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessA needs a writable command-line buffer, hence &commandLine[0] rather than
  // c_str().
  if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return SM_RC_FILE_ERROR;
  }
  CloseHandle(process.hThread);
  // The thread handle is closed at once, while the process handle stays for running(). An existing
  // slot can only hold a process that has ended, because running() just returned false, so it is
  // closed before being replaced.
  HANDLE& slot = launched()[request->clientId];
  if (slot) CloseHandle(slot);
  slot = process.hProcess;
  return SM_RC_OK;
}

STANDIN_EXPORT int32_t RTK_API VVRtkClients_IsClientAvailable(int32_t clientId) {
  STANDIN_ENTER_SHARED("VVRtkClients_IsClientAvailable", num(clientId));
  return clientProgram(clientId).empty() ? 0 : 1;
}

STANDIN_EXPORT int32_t RTK_API VVRtkClients_IsClientRunning(int32_t clientId) {
  STANDIN_ENTER_SHARED("VVRtkClients_IsClientRunning", num(clientId));
  std::lock_guard<std::mutex> lock(processMutex());
  return running(clientId) ? 1 : 0;
}
