/*
 * Checks the life of a picture: its default state, creation, refused sizes, freeing and making it
 * again. Most tests first fill a picture with known pixels and then look at size, pixels, clip
 * rectangle and colour key, because creation treats these differently. A refused Create changes
 * nothing, a successful one clears the pixels and resets the clip but keeps the key, and Free
 * leaves a picture of 0 x 0 that can still be called.
 */
#include "foundation/graphics/Dib.h"

#include <gtest/gtest.h>

#include <climits>

#include "PictureTestSupport.h"

namespace {

using picture_test::At;
using picture_test::Make;

TEST(DibTest, DefaultIsOneBlackPixelWithoutKey) {
  CDib dib;
  EXPECT_TRUE(dib.HasSize(1, 1));
  EXPECT_EQ(At(dib, 0, 0), 0u);
  EXPECT_EQ(dib.colorKey, -1);
  EXPECT_EQ(dib.clip.right, 1);
  EXPECT_EQ(dib.clip.bottom, 1);
}

TEST(DibTest, RefusedSizesKeepTheOldPicture) {
  // Two negative sides have a positive product, and 70000 * 70000 = 4900000000 does not fit into
  // 32 bits, so a check of the product alone would let these through.
  const int sizes[][2] = {{0, 10}, {10, 0}, {-1, -1}, {-2, -2}, {70000, 70000}, {INT_MAX, INT_MAX}, {INT_MIN, 5}};
  for (const auto& size : sizes) {
    CDib dib;
    Make(dib, 3, 2, [](int x, int y) { return static_cast<std::uint32_t>(x + 10 * y + 1); });
    // Differs from the full rectangle, so a clip reset by the refused Create would show.
    dib.clip = CClipRect{1, 1, 2, 2};
    EXPECT_FALSE(dib.Create(size[0], size[1])) << size[0] << " x " << size[1];
    EXPECT_TRUE(dib.HasSize(3, 2));
    EXPECT_EQ(At(dib, 2, 1), 13u);
    EXPECT_EQ(dib.clip.left, 1);
  }
}

TEST(DibTest, CreateClearsAndResetsClipButKeepsKey) {
  CDib dib;
  Make(dib, 4, 4, [](int, int) { return 0x123456u; });
  dib.colorKey = 0xFF00FF;
  dib.clip = CClipRect{1, 1, 2, 2};
  ASSERT_TRUE(dib.Create(5, 3));
  EXPECT_TRUE(dib.HasSize(5, 3));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(At(dib, x, y), 0u);
  EXPECT_EQ(dib.clip.left, 0);
  EXPECT_EQ(dib.clip.top, 0);
  EXPECT_EQ(dib.clip.right, 5);
  EXPECT_EQ(dib.clip.bottom, 3);
  EXPECT_EQ(dib.colorKey, 0xFF00FF);
}

TEST(DibTest, ConstructorWithRefusedSizeGivesEmptyPicture) {
  // A constructor has no result to report the refusal, so the picture is left empty, unlike
  // Create, which keeps the old one.
  CDib dib(0, 5);
  EXPECT_TRUE(dib.IsEmpty());
  EXPECT_TRUE(dib.HasSize(0, 0));
  CDib fine(7, 2);
  EXPECT_TRUE(fine.HasSize(7, 2));
  EXPECT_EQ(fine.colorKey, -1);
}

// Everything done from or onto a freed picture is a no-op that reports
// nothing drawn, and nothing reads or writes memory that is gone.
TEST(DibTest, FreedPictureDrawsNothing) {
  CDib freed;
  Make(freed, 8, 8, [](int, int) { return 0xFFFFFFu; });
  freed.Free();
  EXPECT_TRUE(freed.IsEmpty());
  EXPECT_TRUE(freed.HasSize(0, 0));
  EXPECT_EQ(freed.clip.right, 0);
  CDib other;
  Make(other, 8, 8, [](int, int) { return 0x404040u; });
  // The stamps are called with the freed picture on either side, as the one called and as the one
  // passed in.
  EXPECT_EQ(freed.PlainStamp(&other, 0, 0, 0, 0, 8, 8), 0);
  EXPECT_EQ(other.PlainStamp(&freed, 0, 0, 0, 0, 8, 8), 0);
  EXPECT_EQ(freed.AlphaStamp(&other, 0, 0, 0, 0, 8, 8, 128), 0);
  EXPECT_EQ(other.AddStamp(&freed, 0, 0, 0, 0, 8, 8, 256), 0);
  freed.StretchStamp(&other, 0, 0, 8, 8, 0, 0, 8, 8, true);
  other.StretchStamp(&freed, 0, 0, 8, 8, 0, 0, 8, 8, false);
  freed.DrawRect(0, 0, 4, 4, 1);
  freed.FillRect(0, 0, 4, 4, 1);
  freed.DrawLine(0, 0, 4, 4, 1);
  freed.BoldLine(0, 0, 4, 4, 1);
  freed.EffectNega();
  freed.EffectMonotone(0xFFFFFF);
  freed.EffectDarkness(0);
  freed.EffectLightness(256);
  freed.HorizontalTint(0, 0, 4, 4, 0, 0xFFFFFF);
  freed.VerticalTint(0, 0, 4, 4, 0, 0xFFFFFF);
  freed.Unscramble("key");
  // Unlike the stamps, which give 0, DrawText gives 1 here.
  EXPECT_EQ(freed.DrawText(0, 0, "abc", nullptr, 0xFFFFFF, 256), 1);
  EXPECT_FALSE(freed.SaveFile("/nonexistent/never-written.bmp"));
  EXPECT_TRUE(freed.IsEmpty());
  // The other picture took part in each stamp and must still have its first colour everywhere.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(other, x, y), 0x404040u);
  // It can be made again.
  EXPECT_TRUE(freed.Create(2, 2));
}

TEST(DibTest, TransparentBlitLibraryStepsStillSucceed) {
  EXPECT_TRUE(LoadMsimg32());
  FreeMsimg32();
}

}  // namespace
