// The built-in that shows an item's icon: the frame and icon stay on the
// back buffer, nothing is shown, and an id that names no item draws nothing.

#include "BuiltinRig.h"
#include "foundation/graphics/ScreenRig.h"
#include "game/kit/GameSheets.h"
#include "game/kit/WindowRig.h"
#include "support/WorldRecords.h"

namespace {

class DrawItemTest : public WindowTest, public CBuiltinCaller {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto* potion = records.ItemOf<CItemData>(1, "Potion", 1);
    potion->m_PictureSize = 2;
    records.ItemOf<CItemData>(2, "Stone", 1);
    ASSERT_TRUE(records.Open(dir));
    g_ItemSheet.Create(128, 128);
    g_ItemSheet.FillRect(0, 0, 128, 128, 0x00FF00);
  }
  void TearDown() override {
    g_ItemSheet.Create(1, 1);
    CloseWorldScenario();
    WindowTest::TearDown();
  }
  int DrawItem(int x, int y, int id) {
    return ReadScript<std::int32_t>(Call("DrawItem", {I(x), I(y), I(id)}));
  }
  std::uint32_t Pixel(int x, int y) const { return g_Screen->Row(y)[x] & 0xFFFFFF; }

  TempDir dir;
  CWorldRecords records;
};

TEST_F(DrawItemTest, LeavesFrameAndIconOnTheBackBufferWithoutShowingIt) {
  const std::uint64_t before = PictureChecksum(*g_Screen);
  for (int id : {0, -1, 3, 2}) EXPECT_EQ(DrawItem(26, 1, id), 0) << id;  // 2 has no icon
  EXPECT_EQ(PictureChecksum(*g_Screen), before);
  EXPECT_EQ(DrawItem(26, 1, 1), 1);
  // Window at tile (26, 1): the icon starts 16 pixels inside its corner.
  EXPECT_EQ(Pixel(26 * 16 + 16, 16 + 16), 0x00FF00u);
  EXPECT_EQ(Pixel(26 * 16 + 16 + 127, 16 + 16 + 127), 0x00FF00u);
  EXPECT_NE(Pixel(26 * 16 + 2, 16 + 2), 0x102030u);  // the frame
  EXPECT_TRUE(flips_.empty());
}

}  // namespace
