// The second processes that some host tests start: this executable again, with a mode argument.
#pragma once

#include <string>

constexpr const char* kAppNameChild = "--appname-child";
constexpr const char* kReloadChild = "--reload-child";

// --appname-child <name> <result file>: creates a control, asks for the name, writes the name it
// got (UTF-8) into the result file and exits 0.
int runAppNameChild(int argc, char** argv);
std::wstring appNameChildCommand(const std::wstring& name, const std::wstring& resultFile);

// --reload-child: loads the control's module itself, makes a control, unloads the module and
// checks that no window class of the unloaded module remains; then loads it again and makes a
// control once more. Exits 0 when all of it worked, with a distinct code per failed step.
int runReloadChild();
std::wstring reloadChildCommand();
