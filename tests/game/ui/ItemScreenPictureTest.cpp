// What the item screens leave on the screen: the item's icon beside each
// window that shows one, and the screen as it was once a screen returns
// (every window closed in the reverse order of opening).

#include "ItemScreenRig.h"
#include "foundation/graphics/ScreenRig.h"
#include "game/kit/GameSheets.h"

namespace {

using namespace item_screen_rig;

constexpr std::uint32_t kIconColour = 0x00C0FF;
using Tiles = std::vector<std::pair<int, int>>;

class ItemScreenPictureTest : public ItemScreenTest {
 protected:
  void SetUp() override {
    ItemScreenTest::SetUp();
    g_ItemSheet.Create(64, 64);
    g_ItemSheet.FillRect(0, 0, 64, 64, static_cast<int>(kIconColour));
    for (int id : {kStone, kOldKey}) Item(id)->m_PictureSize = 1;
    Give(kStone, 3);
    Give(kOldKey, 1);
    // At every wait, the tiles of the icon windows on the screen: a small
    // icon starts 48 pixels inside its window's corner.
    onWait = [this](const CMessageWindow&) {
      Tiles tiles;
      for (int ty = 0; ty + 3 < 30; ++ty) {
        for (int tx = 0; tx + 3 < 40; ++tx) {
          if (Pixel(16 * tx + 48, 16 * ty + 48) == kIconColour && Pixel(16 * tx + 47, 16 * ty + 48) != kIconColour &&
              Pixel(16 * tx + 48, 16 * ty + 47) != kIconColour) {
            tiles.push_back({tx, ty});
          }
        }
      }
      icons.push_back(tiles);
    };
  }
  void TearDown() override {
    g_ItemSheet.Create(1, 1);
    ItemScreenTest::TearDown();
  }
  std::uint32_t Pixel(int x, int y) const { return g_Screen->Row(y)[x] & 0xFFFFFF; }

  std::vector<Tiles> icons;
};

TEST_F(ItemScreenPictureTest, IconsStandBesideTheCommandTheQuestionAndTheMessageWindows) {
  // Old Key: discarding it is refused in a message window.
  Keys({"Z", "DDDZ", "Z", "X", "X"});
  Bag().ItemMenu(2, 1, nullptr, hero.get(), 0);
  ASSERT_EQ(icons.size(), 5u);
  EXPECT_EQ(icons[0], Tiles{});                               // the list
  EXPECT_EQ(icons[1], (Tiles{{2 + 18, 1 + 5}}));              // the command window
  // The message window covers the command window's icon and shows its own.
  EXPECT_EQ(icons[2], (Tiles{{4 + 22, 1 + 6}}));
  EXPECT_EQ(icons[3], (Tiles{{2 + 18, 1 + 5}}));  // the screen under it put back

  // Stone x3: the count question's icon at (x + 24, y + 6) and the message
  // that follows at (x + 25, y + 7).
  icons.clear();
  ResetCursors();
  Keys({"DZ", "DDDZ", "1E", "Z", "X"});
  Bag().ItemMenu(2, 1, nullptr, hero.get(), 0);
  ASSERT_EQ(icons.size(), 5u);
  EXPECT_EQ(icons[2], (Tiles{{2 + 24, 1 + 6}}));
  EXPECT_EQ(icons[3], (Tiles{{2 + 25, 1 + 7}}));
  EXPECT_EQ(Bag().Count(Item(kStone)), 2);

  // The sell screen's command window at (x + 18, y + 6), its details at
  // (x + 2 + 22, y + 7).
  icons.clear();
  ResetCursors();
  Bag().SetCursor(0);
  Keys({"DZ", "DZ", "Z", "X", "X"});
  Bag().SellMenu(3, 2, 50);
  ASSERT_EQ(icons.size(), 5u);
  EXPECT_EQ(icons[1], (Tiles{{3 + 18, 2 + 6}}));
  EXPECT_EQ(icons[2], (Tiles{{3 + 2 + 22, 2 + 7}}));
}

TEST_F(ItemScreenPictureTest, EveryScreenLeavesTheScreenAsItFoundIt) {
  ASSERT_TRUE(CreateItemBox(1, "Chest", 50));
  CItemBag* box = FindItemBox(1);
  ASSERT_EQ(box->Add(Item(kStone), 2), 0);
  box->ChangeMoney(10);
  const std::uint64_t before = PictureChecksum(*g_Screen);
  // The box's item menu beside the character's, a stack's details, a money
  // transfer, then back out of everything.
  Keys({"Z", "Z", "DZ", "Z", "X", "X", "DZ", "C5E", "X"});
  box->OpenBoxScreen(0, 0, hero.get());
  EXPECT_EQ(Waited().size(), 9u);
  EXPECT_EQ(box->GetMoney(), 5);
  EXPECT_EQ(PictureChecksum(*g_Screen), before);

  ResetCursors();
  Keys({"DZ", "Z", "2E", "Z", "X"});
  Bag().SellMenu(3, 2, 50);
  EXPECT_EQ(Waited().size(), 5u);
  EXPECT_EQ(Bag().Count(Item(kStone)), 1);
  EXPECT_EQ(PictureChecksum(*g_Screen), before);
}

}  // namespace
