#include <gtest/gtest.h>

#include "support/HeadlessRig.h"
#include "support/ProgramStateRig.h"

int main(int argc, char** argv) {
  InstallHeadlessDefaults();
  ::testing::InitGoogleTest(&argc, argv);
  InstallProgramStateRig();
  return RUN_ALL_TESTS();
}
