// The magic menu (list, command window, costs, casting and its refusals)
// and the skill list.

#include "CampFixture.h"
#include "game/ui/ShortcutMenu.h"
#include "game/ui/SkillList.h"
#include "scenario/MagicData.h"

namespace {

// Runs the magic menu and the skill list against a queue of steps, each naming the window expected
// to wait, the key it gets and optionally a change made first. Those changes set the cursors
// directly instead of pressing arrows. The windows met and the screens called are recorded and
// compared afterwards, and steps left over mean that an expected window never came. MagicMenu
// returns true once a magic is cast and false when the player backs out.
class MagicMenuTest : public CampTest {
 protected:
  // Needed before the line constants below mean anything: the magics are gained as Heal, Costly,
  // Drain, but their lines follow the names.
  void StartWithMagic() {
    Start();
    for (int id : {kHeal, kCostly, kDrain}) hero->GainMagic(Rec<CMagicData>(ScenarioTable::Magic, id));
  }
  // The list is in name order: Costly, Drain, Heal.
  static constexpr int kCostlyLine = 0, kDrainLine = 1, kHealLine = 2;
};

TEST_F(MagicMenuTest, CommandWindowShowsTheCostInTheColourOfWhatIsLeft) {
  StartWithMagic();
  Then("MagicList", SDL_SCANCODE_Z, [this] { hero->magicListCursor = kHealLine; });
  Then("MagicCommand", SDL_SCANCODE_X);
  Then("MagicList", SDL_SCANCODE_Z, [this] { hero->magicListCursor = kCostlyLine; });
  Then("MagicCommand", SDL_SCANCODE_X);
  Then("MagicList", SDL_SCANCODE_X);
  EXPECT_FALSE(hero->MagicMenu(1, 1));
  // List, command, list, command, list: index 1 is Heal's command window and index 3 is Costly's.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ((std::vector<int>{seen[0].x, seen[0].y, seen[0].w, seen[0].h, seen[0].style}),
            (std::vector<int>{1, 1, 15, 20, kWindowTranslucent | kWindowArrows}));
  EXPECT_NE(seen[0].dump.find("Heal" + Colour(CScenario::GetColorEnough()) + " (3HP)"), std::string::npos);
  EXPECT_EQ((std::vector<int>{seen[1].x, seen[1].y, seen[1].w, seen[1].h, seen[1].style}),
            (std::vector<int>{2, 2, 15, 6, kWindowTranslucent}));
  const std::string t = Colour(CScenario::GetTextColor());
  EXPECT_EQ(seen[1].dump, "0/0/0:" + t + "Heal\n0/0/0:" + Colour(CScenario::GetColorEnough()) +
                              "消費HP: 3 (40.0/60.0)\n1/2/0:" + t + "唱える\n1/2/1:" + t + "詳細\n1/2/2:" + t +
                              "ホットキーに登録\n1/2/3:" + t + "キャンセル\n");
  // The cost of 50 is below the maximum of 60 but above the 40 left, so the colour must go by
  // current life.
  EXPECT_NE(seen[3].dump.find("0/0/0:" + Colour(CScenario::GetColorLacking()) + "消費HP: 50 (40.0/60.0)"),
            std::string::npos);
  EXPECT_EQ(hero->magicListCursor, kCostlyLine);
}

// Casting needs enough life, then enough magic gauge; a refused cast tells
// which and casts nothing. An affordable one is cast (the cast itself is the
// magic's own) and ends the menu at once.
TEST_F(MagicMenuTest, CastingChecksLifeThenMagicGauge) {
  // Costly asks for 50 life of 40 and stops at the first check; Drain passes that one and fails on
  // the gauge, which stands at 30.
  struct Row {
    int line;
    const char* message;
  } rows[] = {{kCostlyLine, "HPが不足しています。"}, {kDrainLine, "MPが不足しています。"}};
  StartWithMagic();
  for (const Row& row : rows) {
    seen.clear();
    calls.clear();
    hero->magicListCursor = row.line;
    // Taken anew in each round, after the list cursor is set and before the menu opens.
    const Bytes before = Saved(*hero);
    Then("MagicList", SDL_SCANCODE_Z);
    // The command cursor is a global that outlives the menu, so each run puts it on the cast entry
    // itself.
    Then("MagicCommand", SDL_SCANCODE_Z, [] { g_MagicMenuCursor = 0; });
    Then("MagicNote", SDL_SCANCODE_Z);
    Then("MagicCommand", SDL_SCANCODE_X);
    Then("MagicList", SDL_SCANCODE_X);
    EXPECT_FALSE(hero->MagicMenu(1, 1));
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(Count("ExecuteMagic"), 0) << row.line;
    // Stops the test before index 2, the note that follows the list and the command window, is
    // read from too short a list.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ((std::vector<int>{seen[2].x, seen[2].y, seen[2].w, seen[2].h}), (std::vector<int>{3, 3, 20, 5}));
    EXPECT_EQ(seen[2].dump, "0/0/0:" + Colour(CScenario::GetTextColor()) + row.message + "\n");
    // The cursors are not part of the record; nothing else changed.
    EXPECT_EQ(Saved(*hero), before) << row.line;
    EXPECT_EQ(hero->GetStatus(kLife), 40.0f);
    EXPECT_EQ(hero->GetStatus(kMagic), 30.0f);
  }

  seen.clear();
  // Counts start again here, so the single ExecuteMagic below belongs to this run.
  calls.clear();
  hero->magicListCursor = kHealLine;
  Then("MagicList", SDL_SCANCODE_Z);
  Then("MagicCommand", SDL_SCANCODE_Z, [] { g_MagicMenuCursor = 0; });
  // Only two steps are queued, with no X to close anything: after a cast neither the command
  // window nor the list may wait again.
  EXPECT_TRUE(hero->MagicMenu(1, 1));
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(Count("ExecuteMagic"), 1);
}

TEST_F(MagicMenuTest, DetailsAndRegisterUseTheirScreensAndTheCursorStays) {
  StartWithMagic();
  Then("MagicList", SDL_SCANCODE_Z, [this] { hero->magicListCursor = kHealLine; });
  // Entry 1 opens the details and entry 2 the registration. The command window waits again after
  // each, hence three MagicCommand steps in all.
  Then("MagicCommand", SDL_SCANCODE_Z, [] { g_MagicMenuCursor = 1; });
  Then("MagicCommand", SDL_SCANCODE_Z, [] { g_MagicMenuCursor = 2; });
  // The shortcut menu's windows take Z too: the first common slot.
  g_ShortcutPage = g_CommonSlotPos = 0;
  Then("MagicNote", SDL_SCANCODE_Z);
  Then("MagicCommand", SDL_SCANCODE_X);
  Then("MagicList", SDL_SCANCODE_X);
  EXPECT_FALSE(hero->MagicMenu(1, 1));
  EXPECT_EQ(Count("MagicDetail"), 1);
  EXPECT_EQ(Count("ShortcutRegisterMenu"), 1);
  // The slot must hold the very record of the magic chosen in the list, not merely be filled.
  EXPECT_EQ(g_CommonShortcuts[0].GetRecord(), Rec<CMagicData>(ScenarioTable::Magic, kHeal));
  // The common slots are global, so the entry would otherwise stay for later tests.
  g_CommonShortcuts[0].Clear();
  EXPECT_EQ(g_MagicMenuCursor, 2);
}

// The cancel entry carries the value -1, which no real line position can equal, and confirming it
// with Z leaves the menu just as X would.
TEST_F(MagicMenuTest, NoMagicListsOnlyCancel) {
  Start();
  Then("MagicList", SDL_SCANCODE_Z);
  EXPECT_FALSE(hero->MagicMenu(1, 1));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].dump, "0/0/0:" + Colour(CScenario::GetTextColor()) + "魔法\n1/2/-1:" +
                              Colour(CScenario::GetTextColor()) + "キャンセル\n");
}

TEST_F(MagicMenuTest, SkillListShowsLevelsAndComesBackAfterADetail) {
  Start();
  // Swim is gained first but listed second, so cursor 1 below means Swim.
  hero->GainSkill(Rec<CSkillData>(ScenarioTable::Skills, kSwim), 2, true);
  hero->GainSkill(Rec<CSkillData>(ScenarioTable::Skills, kClimb), 1, true);
  Then("SkillList", SDL_SCANCODE_Z, [this] { hero->skillListCursor = 1; });
  Then("SkillList", SDL_SCANCODE_X);
  ShowSkillList(*hero, 1, 1);
  ASSERT_EQ(seen.size(), 2u);
  const std::string t = Colour(CScenario::GetTextColor());
  // Both skills carry the value 0, so the value cannot tell which was chosen; the cursor has to.
  // The brackets show the level and its maximum, as 2 of 5 for Swim.
  EXPECT_EQ(seen[0].dump, "0/0/0:" + t + "スキル\n1/2/0:" + t + "Climb(1/3)\n1/2/0:" + t + "Swim(2/5)\n1/2/-1:" + t +
                              "キャンセル\n");
  EXPECT_EQ((std::vector<int>{seen[0].x, seen[0].y, seen[0].w, seen[0].h, seen[0].style}),
            (std::vector<int>{1, 1, 15, 20, kWindowTranslucent | kWindowArrows}));
  // One detail between two lists: Z opened it, and the list came back with its cursor still on
  // Swim.
  EXPECT_EQ(Count("SkillDetail"), 1);
  EXPECT_EQ(hero->skillListCursor, 1);
}

}  // namespace
