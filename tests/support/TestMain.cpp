#include <gtest/gtest.h>

#include "support/HeadlessRig.h"

int main(int argc, char** argv) {
  InstallHeadlessDefaults();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
