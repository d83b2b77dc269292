#include <gtest/gtest.h>

#include "foundation/platform/SoundLibraries.h"
#include "support/HeadlessRig.h"
#include "support/ProgramStateRig.h"

int main(int argc, char** argv) {
  InstallHeadlessDefaults();
  ::testing::InitGoogleTest(&argc, argv);
  InstallProgramStateRig();
  const int result = RUN_ALL_TESTS();
  // A test that started sound leaves its libraries loading on a thread.
  FinishLoadingSoundLibraries();
  return result;
}
