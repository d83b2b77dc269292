#include "foundation/core/ScramblerConstants.h"

#include <gtest/gtest.h>

namespace {

// Pinned: every scrambled file ever written depends on these values.
TEST(ScramblerConstantsTest, ChecksumIsPinned) {
  const unsigned char bytes[] = {'a', 0x95, 0x5C, 0xFF, 0};
  EXPECT_EQ(scrambler::Checksum(bytes, 0), 0u);
  EXPECT_EQ(scrambler::Checksum(bytes, 5), 1444u);  // 9412 - 518 + 778781 + 4 + 17, reduced
}

}  // namespace
