// The default entry point of the test executables that link the test support library; an
// executable that defines its own main keeps it (the linker then never pulls this one in).
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
