/*
 * Creates the light brushes into their shared array and reads the pixels back, comparing the small
 * ones cell by cell and the 32 x 32 one by its count of drawn pixels and one value near the
 * centre.
 */
#include <gtest/gtest.h>

#include "game/world/LightCircles.h"

namespace {

// The top byte is masked off so that the comparison sees colour alone.
std::uint32_t At(int picture, int x, int y) { return g_LightCircles[picture].Row(y)[x] & 0xFFFFFF; }

int NonKey(int picture) {
  const CDib& p = g_LightCircles[picture];
  int n = 0;
  for (int y = 0; y < p.GetHeight(); ++y) {
    for (int x = 0; x < p.GetWidth(); ++x) n += (p.Row(y)[x] & 0xFFFFFF) != kLightCircleKey;
  }
  return n;
}

}  // namespace

TEST(LightCirclesTest, TheBrushesHaveTheirSizesGreysAndKeys) {
  CreateLightCircles();
  for (int i = 0; i < kLightCircleCount; ++i) {
    EXPECT_TRUE(g_LightCircles[i].HasSize(i + 1, i + 1)) << i;
    EXPECT_EQ(g_LightCircles[i].colorKey, kLightCircleKey) << i;
  }
  EXPECT_EQ(At(0, 0, 0), 0u);
  // The 2 x 2 brush has no drawn pixel, though the 1 x 1 has one.
  EXPECT_EQ(NonKey(1), 0);
  // 3 x 3: key corners, black edges, white centre.
  const std::uint32_t k = kLightCircleKey;
  const std::uint32_t three[3][3] = {{k, 0, k}, {0, 0xFFFFFF, 0}, {k, 0, k}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(At(2, x, y), three[y][x]) << x << "," << y;
  }
  // 4 x 4: the inner four 0xE0E0E0, the rest key.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool inner = x >= 1 && x <= 2 && y >= 1 && y <= 2;
      EXPECT_EQ(At(3, x, y), inner ? 0xE0E0E0u : k) << x << "," << y;
    }
  }
  EXPECT_EQ(NonKey(31), 740);
  EXPECT_EQ(At(31, 15, 15), 0xFEFEFEu);
}
