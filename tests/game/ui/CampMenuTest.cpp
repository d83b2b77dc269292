// The camp menu: when it opens, what it lists, where each entry leads and
// which flags block an entry; the cursor it keeps for the run.

#include "CampFixture.h"
#include "game/ui/ItemScreens.h"
#include "game/world/Camera.h"
#include "game/world/ViewState.h"

namespace {

class CampMenuTest : public CampTest {};

TEST_F(CampMenuTest, OpensOnlyWithAFullGaugeAndLife) {
  Start();
  struct Row {
    float action, life;
  } rows[] = {{99.0f, 40.0f}, {100.0f, 0.0f}};
  for (const Row& row : rows) {
    hero->Status(kAction) = row.action;
    hero->Status(kLife) = row.life;
    OpenMainMenu(0, 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(flips_.empty());
  }
  g_ControlledChara = nullptr;
  OpenMainMenu(0, 0);
  EXPECT_TRUE(seen.empty());
}

TEST_F(CampMenuTest, ListsTheEntriesAndCancelEndsAtOnce) {
  Start();
  Then("CampMenu", SDL_SCANCODE_X);
  OpenMainMenu(0, 0);
  ASSERT_EQ(seen.size(), 1u);
  const Seen& menu = seen[0];
  EXPECT_EQ((std::vector<int>{menu.x, menu.y, menu.w, menu.h, menu.style}),
            (std::vector<int>{0, 0, 10, 11, kWindowTranslucent}));
  const std::string t = Colour(CScenario::GetTextColor());
  std::string expected = "0/0/0:" + t + "Hiro\n";
  const char* entries[] = {"アイテム", "魔法",   "装備",   "スキル",  "ステータス", "ホットキー",
                           "パーティー", "地図", "システム", "キャンセル"};
  int value = 0;
  for (const char* entry : entries) expected += "1/2/" + std::to_string(value++) + ":" + t + entry + "\n";
  EXPECT_EQ(menu.dump, expected);
  EXPECT_EQ(g_CampMenuCursor, 0);
  EXPECT_EQ(steps.size(), 0u);
}

// The camera glides to the character over three frames before the window
// shows; cancel then ends the menu without moving it again.
TEST_F(CampMenuTest, CameraGlidesToTheCharacterFirstAndStaysOnCancel) {
  Start();
  hero->CenterCamera();
  CenterCameraOnCell(g_CameraCellX, g_CameraCellY, g_CameraCellLevel);
  const int targetX = g_CameraX;
  g_CameraX = targetX + 300;
  std::vector<int> cameraAtFlip;
  onFlip_ = [&](const CDib&) { cameraAtFlip.push_back(g_CameraX); };
  std::size_t flipsBeforeWindow = 0;
  ThenLook("CampMenu", SDL_SCANCODE_X, [&] { flipsBeforeWindow = cameraAtFlip.size(); });
  OpenMainMenu(0, 0);
  onFlip_ = nullptr;
  ASSERT_EQ(flipsBeforeWindow, 3u);
  EXPECT_EQ((std::vector<int>(cameraAtFlip.begin(), cameraAtFlip.begin() + 3)),
            (std::vector<int>{targetX + 200, targetX + 100, targetX}));
  for (int x : cameraAtFlip) EXPECT_LE(x, targetX + 200);
  EXPECT_EQ(cameraAtFlip.back(), targetX);
}

TEST_F(CampMenuTest, CommandEntryNeedsBothLabelAndFunction) {
  struct Row {
    const char* label;
    const char* function;
    int height;
  } rows[] = {{"Pray", "Pray", 12}, {"Pray", "", 11}, {"", "Pray", 11}};
  for (const Row& row : rows) {
    ScenarioHeader header;
    header.menuCommandLabel = row.label;
    header.menuCommandFunction = row.function;
    TearDownWorld();
    CloseWorldScenario();
    seen.clear();
    Start(header);
    Then("CampMenu", SDL_SCANCODE_X);
    OpenMainMenu(0, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].h, row.height);
    EXPECT_EQ(seen[0].dump.find("Pray") != std::string::npos, row.height == 12) << row.label << "/" << row.function;
    if (row.height == 12) {
      EXPECT_NE(seen[0].dump.find("Pray\n1/2/9:"), std::string::npos);
    }
  }
}

// Each entry chosen from the menu leads to its screen and comes back to the
// menu, which then starts on that entry.
TEST_F(CampMenuTest, EachEntryLeadsToItsScreenAndBack) {
  struct Row {
    int option;
    const char* window;  // the screen's window, or "" when it has none here
    const char* call;    // the call the screen reports, or ""
  } rows[] = {
      {1, "MagicList", ""},          {2, "EquipList", ""},          {3, "SkillList", ""},
      {4, "", "ShowStatus"},         {5, "", "ShortcutRegisterMenu"}, {6, "NoParty", ""},
      {8, "", "RunSystemMenu"},
  };
  Start();
  for (const Row& row : rows) {
    seen.clear();
    calls.clear();
    others = 0;
    // Another helper's screen, whether still a stand-in that reports its
    // call or a real one with a window, is left with cancel.
    Then("CampMenu", SDL_SCANCODE_Z, [&] { g_CampMenuCursor = row.option; }, SDL_SCANCODE_X);
    if (*row.window) Then(row.window, SDL_SCANCODE_X);
    Then("CampMenu", SDL_SCANCODE_X);
    OpenMainMenu(0, 0);
    EXPECT_TRUE(steps.empty()) << row.option;
    if (*row.call) {
      EXPECT_TRUE(Count(row.call) == 1 || others > 0) << row.option;
    }
    EXPECT_EQ(g_CampMenuCursor, row.option);
    if (*row.window) {
      ASSERT_GE(seen.size(), 2u);
      EXPECT_EQ((std::vector<int>{seen[1].x, seen[1].y}), (std::vector<int>{1, 1})) << row.window;
    }
  }
}

TEST_F(CampMenuTest, WithoutAPartyThePartyEntryTellsSo) {
  Start();
  Then("CampMenu", SDL_SCANCODE_Z, [] { g_CampMenuCursor = 6; });
  Then("NoParty", SDL_SCANCODE_Z);
  Then("CampMenu", SDL_SCANCODE_X);
  OpenMainMenu(0, 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ((std::vector<int>{seen[1].x, seen[1].y, seen[1].w, seen[1].h}), (std::vector<int>{1, 1, 20, 5}));
  EXPECT_EQ(seen[1].dump, "0/0/0:" + Colour(CScenario::GetTextColor()) + "パーティーは編成されていません。\n");
}

// The ailment flags make items and equipment, or magic, do nothing. The item
// entry clears the selected slot before the item menu; a blocked one does not.
TEST_F(CampMenuTest, AilmentFlagsBlockTheirEntries) {
  struct Row {
    int flag;
    int option;
    const char* window;
  } rows[] = {{kCannotUseItems, 2, "EquipList"}, {kCannotUseMagic, 1, "MagicList"}};
  Start();
  for (const Row& row : rows) {
    seen.clear();
    hero->SetAilmentFlag(row.flag, true);
    Then("CampMenu", SDL_SCANCODE_Z, [&] { g_CampMenuCursor = row.option; });
    Then("CampMenu", SDL_SCANCODE_X);
    OpenMainMenu(0, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"CampMenu", "CampMenu"})) << row.window;
    hero->SetAilmentFlag(row.flag, false);
  }
  struct ItemRow {
    bool blocked;
    bool slotKept;
  } itemRows[] = {{true, true}, {false, false}};
  for (const ItemRow& row : itemRows) {
    hero->SetAilmentFlag(kCannotUseItems, row.blocked);
    hero->SelectSlot(SlotAt(1));
    Then("CampMenu", SDL_SCANCODE_Z, [] { g_CampMenuCursor = 0; });
    Then("CampMenu", SDL_SCANCODE_X);
    OpenMainMenu(0, 0);
    EXPECT_EQ(hero->GetSelectedSlot() == SlotAt(1), row.slotKept);
  }
}

// An item whose use closes the menus (a plain item posts its use event)
// ends the camp menu from inside the item menu. Confirm is held on through
// the item menu: its list and its command start on the first entries.
TEST_F(CampMenuTest, AnItemUseThatClosesTheMenusEndsTheCampMenu) {
  Start();
  g_ItemMenuCursor = 0;
  ASSERT_EQ(hero->GetBag()->Add(Rec<CItemData>(ScenarioTable::Items, kCharm), 1), 0);
  Then("CampMenu", SDL_SCANCODE_Z, [] { g_CampMenuCursor = 0; });
  OpenMainMenu(0, 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"CampMenu"});
  EXPECT_EQ(g_CampMenuCursor, 0);
}

}  // namespace
