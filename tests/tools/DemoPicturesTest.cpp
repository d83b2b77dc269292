// The demo's window skin and title pictures: stored scrambled with the
// scenario title, and in the shape the player reads them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/graphics/Dib.h"
#include "support/HeadlessRig.h"
#include "support/TempDir.h"
#include "tools/lib/DemoPictures.h"

namespace {

constexpr char kTitle[] = "Demo";
constexpr std::uint32_t kKey = 0xFF00FF;

std::vector<std::uint32_t> Pixels(const CDib& picture) {
  const std::uint32_t* p = picture.Pixels();
  return std::vector<std::uint32_t>(p, p + picture.GetWidth() * picture.GetHeight());
}

class DemoPicturesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    std::string reason;
    ASSERT_TRUE(WriteDemoPictures(dir_.Path(), kTitle, kKey, &reason)) << reason;
  }
  // The stored picture, and the same unscrambled with the title.
  void Load(const char* name, CDib& stored, CDib& plain) {
    const std::string path = (dir_.Path() / name).string();
    ASSERT_TRUE(stored.LoadFile(path.c_str())) << name;
    ASSERT_TRUE(plain.LoadFile(path.c_str())) << name;
    plain.Unscramble(kTitle);
    EXPECT_NE(Pixels(stored), Pixels(plain)) << name << " is stored as it is drawn";
  }
  std::uint32_t At(const CDib& picture, int x, int y) { return picture.Row(y)[x] & 0xFFFFFF; }

  TempDir dir_;
};

// The frame skin: 8 x 6 cells of 16 pixels; the corners of the frame are
// open (key colour), the background tiles are filled, and the option cursor
// row has a pointer in each of its eight frames.
TEST_F(DemoPicturesTest, TheFrameSkinUnscramblesToItsCells) {
  CDib stored, skin;
  Load("_Frame.bmp", stored, skin);
  ASSERT_TRUE(skin.HasSize(128, 96));
  EXPECT_EQ(At(skin, 32, 0), kKey);                    // border, top-left corner, outside the line
  EXPECT_NE(At(skin, 32 + 8, 8), kKey);                // the line
  EXPECT_EQ(At(skin, 80, 0), kKey);                    // background corner outside the line
  EXPECT_NE(At(skin, 96 + 8, 16 + 8), kKey);           // background middle
  for (int frame = 0; frame < 8; ++frame) {
    int ink = 0;
    for (int y = 64; y < 80; ++y)
      for (int x = 16 * frame; x < 16 * frame + 16; ++x) ink += At(skin, x, y) != kKey;
    EXPECT_GT(ink, 0) << "cursor frame " << frame;
  }
  CDib graphStored, graph;
  Load("_Graph.bmp", graphStored, graph);
  EXPECT_EQ(graph.GetWidth(), 96);
}

// The title pictures are screen-sized (anything else is replaced by black)
// and differ: the first is revealed, the second stays behind the menu.
TEST_F(DemoPicturesTest, TheTitlePicturesAreScreenSized) {
  CDib stored1, first, stored2, second;
  Load("_Opening1.bmp", stored1, first);
  Load("_Opening2.bmp", stored2, second);
  ASSERT_TRUE(first.HasSize(640, 480));
  ASSERT_TRUE(second.HasSize(640, 480));
  EXPECT_NE(Pixels(first), Pixels(second));
  // A sky at the top and hills at the bottom.
  EXPECT_NE(At(second, 10, 10), At(second, 10, 470));
}

}  // namespace
