// The built-in that opens an item box's exchange screen for the controlled
// character: 1 when the screen ran, 0 without the box or without a
// controlled character.

#include <memory>

#include "BuiltinRig.h"
#include "game/kit/WindowRig.h"
#include "game/kit/WindowWatch.h"
#include "game/ui/ItemScreens.h"
#include "game/world/Chara.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemBoxes.h"
#include "game/world/WorldCalls.h"
#include "support/WorldRecords.h"

namespace {

class OpenItemBoxTest : public WindowTest, public CBuiltinCaller {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    records.Template(1, "Hero", 10, 20, {});
    ASSERT_TRUE(records.Open(dir));
    hero = std::make_unique<CChara>(Rec<CCharaData>(ScenarioTable::Charas, 1), 1);
    ASSERT_TRUE(CreateItemBox(3, "Chest", 50));
    SetWindowWatch([this](const CMessageWindow& window, bool waiting) {
      if (waiting) screens.push_back(window.GetHeight());
    });
  }
  void TearDown() override {
    SetWindowWatch({});
    g_ControlledChara = nullptr;
    hero.reset();
    ClearItemBoxes();
    CloseWorldScenario();
    WindowTest::TearDown();
  }
  int OpenItemBox(int key) { return ReadScript<std::int32_t>(Call("OpenItemBox", {I(key)})); }

  TempDir dir;
  CWorldRecords records;
  std::unique_ptr<CChara> hero;
  std::vector<int> screens;  // the height of every window that waited
};

TEST_F(OpenItemBoxTest, RunsTheBoxScreenOnlyWithTheBoxAndAControlledCharacter) {
  EXPECT_EQ(OpenItemBox(3), 0);  // nobody controlled
  g_ControlledChara = hero.get();
  EXPECT_EQ(OpenItemBox(4), 0);  // no such box
  EXPECT_TRUE(screens.empty());
  TapRepeatedly(11, SDL_SCANCODE_X);
  EXPECT_EQ(OpenItemBox(3), 1);
  EXPECT_EQ(screens, std::vector<int>{13});  // the box's exchange screen, cancelled
}

}  // namespace
