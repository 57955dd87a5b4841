// Entry point of the control's host tests. The control is registered with regsvr32 before the
// tests run, as an installer would. The executable also serves as the second process of the
// cross-process tests (--appname-child) and of the module reload check (--reload-child).
#include <gtest/gtest.h>
#include <ole2.h>

#include <cstring>

#include "ChildProcesses.h"
#include "HostSupport.h"

namespace {

class RegisteredControl : public ::testing::Environment {
public:
  void SetUp() override {
    ASSERT_EQ(0u, host::regsvr32(host::controlPath())) << "regsvr32 of the control";
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], kAppNameChild) == 0) return runAppNameChild(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], kReloadChild) == 0) return runReloadChild();

  OleInitialize(nullptr);
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new RegisteredControl);
  const int result = RUN_ALL_TESTS();
  OleUninitialize();
  return result;
}
