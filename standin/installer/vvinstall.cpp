// vvinstall: installs or removes the stand-in engine from the folder this program lives in.
//   vvinstall install | uninstall
#include <cstdio>
#include <cstring>
#include <string>

#include "Installer.h"

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "install") != 0 && std::strcmp(argv[1], "uninstall"))) {
    std::fprintf(stderr, "usage: vvinstall install|uninstall\n");
    return 2;
  }
  std::string error;
  bool install = std::strcmp(argv[1], "install") == 0;
  bool ok = install ? standin::installEngine(standin::executableFolder(), error)
                    : standin::uninstallEngine(error);
  if (!ok) {
    std::fprintf(stderr, "vvinstall: %s\n", error.c_str());
    return 1;
  }
  std::printf("vvinstall: engine %s\n", install ? "installed in C:\\ViaVoice" : "removed");
  return 0;
}
