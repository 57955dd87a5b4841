// Installs the stand-in engine into the machine (here: the Wine prefix) the way an installer
// would: engine files into the engine folder, the toolkit library into the system folder, the
// registry values the control reads, the pool files and the user folders. Idempotent.
#pragma once

#include <string>

namespace standin {

constexpr const char* kInstallBase = "C:\\ViaVoice";

// The folder of the running executable (every binary of a build lands in one folder).
std::string executableFolder();

// Copies the engine from `sourceFolder` and writes its registry values. A file that is already
// in place with the same content is left alone (a loaded library cannot be replaced). Answers
// false with a reason in `error` when something could not be installed.
bool installEngine(const std::string& sourceFolder, std::string& error);

// Removes the registry keys and the engine's files. Files still loaded by a process stay.
bool uninstallEngine(std::string& error);

// Writes the engine's own settings as the installer sets them (the language and release follow
// the system's code page), replacing whatever a test changed.
bool writeDefaultSettings(std::string& error);

}  // namespace standin
