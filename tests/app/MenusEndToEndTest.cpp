// The whole player through its menus: on the drawing scenario a hero and a
// mage form a party. During play the player opens the camp menu, gives the
// mage a potion through the target list, waits for the gauge, opens the menu
// again, puts the sword into the right hand through the slot dialog and
// reads the status screen. The map function then opens a chest, where the
// player takes both potions out, reports what it finds in message boxes,
// saves the screen and ends the program.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AppRig.h"
#include "RenderScenario.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/FontGlyphSource.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/WindowWatch.h"
#include "game/ui/CampMenu.h"
#include "game/ui/ItemScreens.h"
#include "game/ui/PartyMenu.h"
#include "game/ui/SlotDialog.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/CharaStatus.h"
#include "game/world/MapCharas.h"
#include "game/world/StatusWindow.h"
#include "support/WindowDump.h"
#include "tools/lib/DemoPictures.h"

namespace {

enum Ids {
  kPotionItem = 1, kSword = 2, kHelm = 3, kOldKey = 4,
  kHead = 1, kRightHand = 2, kLeftHand = 3, kBody = 4,
  kKeys = 1, kMage = 3
};
constexpr int kPlayFrames = 150;
constexpr std::uint32_t kMenusIconColour = 0x3366CC;

constexpr const char* kMenusScript = R"(
void Title() { NewGame(); }

mapfunc Start() {
  void* hero; void* mage; int i;
  hero = CreateChara(1, 5);
  mage = CreateChara(3, 5);
  RegisterChara(1, hero);
  RegisterChara(2, mage);
  RegisterParty(1, "P");
  SetCharaParty(hero, 1);
  SetCharaParty(mage, 1);
  SetCurrentChara(hero);
  SetCharaFace(hero, 1);
  PutChara(hero, 4, 4, -1, 0);
  PutChara(mage, 5, 4, -1, 0);
  SetRenderCenter((float)4.0, (float)4.0, (float)1.0);
  GiveCharaItem(hero, 1, 3);
  GiveCharaItem(hero, 2, 1);
  GiveCharaItem(hero, 3, 1);
  GiveCharaItem(hero, 4, 1);
  GiveCharaMoney(hero, 50);
  FixCharaStatus(mage, 1, (float)10.0);
  InitItemBox(1, "Chest", 50);
  AddBoxItem(1, 1, 2);
  AddBoxMoney(1, 100);
  for (i = 0; i < FRAMES; i++) {
    PeekAllMessage();
    NormalProcess(1);
  }
  OpenItemBox(1);
  SysDialog(FormInt("Potions %d", GetCharaItem(hero, 1)));
  SysDialog(FormFloat("Life %.1f", GetCharaStatus(mage, 5)));
  SysDialog(FormInt("Sword %d", CheckCharaEquip(hero, 2)));
  SysDialog(FormInt("Attack %d", (int)GetCharaStatus(hero, 13)) + FormInt(" %d", (int)GetCharaStatus(hero, 15)));
  SaveBitmap(-1, "shot.bmp");
  ForceShutDown();
}
)";

void SetCurves(CCharaData* t, int attack) {
  t->m_LevelLimit = 5;
  t->m_BagCapacity = 20;
  SetFlatCurves(t, {{kCurveAction, 30}, {kCurveLife, 60}, {kCurveMagic, 20}, {kCurveAttack, attack}});
  t->m_EquipSlots.Set(LinkChain<CEquipSlotLink>({kHead, kRightHand, kLeftHand, kBody}));
}

void AddMenuRecords(CWorldRecords& records, CCharaData* hero) {
  records.Slot(kHead, "Head");
  records.Slot(kRightHand, "Right");
  records.Slot(kLeftHand, "Left");
  records.Slot(kBody, "Body");
  auto* keys = records.Category(kKeys, "Keys");
  keys->m_NoDiscard = keys->m_NoSell = keys->m_NoTransfer = 1;

  auto* potion = records.ItemOf<CConsumableData>(kPotionItem, "Potion", 1);
  potion->m_LifeRecovery = 30;
  potion->m_Consumed = 1;
  potion->m_TargetMode = 0;
  potion->m_PictureSize = 2;
  auto* sword = records.Equipment<CWeaponData>(kSword, "Sword", 1, {kRightHand});
  sword->m_Attack = 5;
  records.Equipment<CArmorData>(kHelm, "Helm", 1, {kHead});
  auto* key = records.ItemOf<CItemData>(kOldKey, "Old Key", 1);
  key->m_Categories.Set(LinkChain<CItemCategoryLink>({kKeys}));

  SetCurves(hero, 10);
  auto* mage = records.Add<CCharaData>(ScenarioTable::Charas, kMage, "Mage");
  SetCurves(mage, 4);
  mage->m_Forms.SetCounted(StandingForm(7));
}

// The life of the character on the map with that name; -1 when none.
float Life(const char* name) {
  for (CCharaRef* e = g_MapCharas; e; e = e->Next()) {
    if (e->GetChara() && std::string(e->GetChara()->GetAlias().GetText()) == name) return e->GetChara()->GetStatus(kLife);
  }
  return -1.0f;
}

// The menus' run-long cursors start at 0 in a new process; the test stands
// in for one, whichever menus ran before it.
void ResetMenuCursors() {
  g_CampMenuCursor = g_MagicMenuCursor = g_SlotDialogCursor = g_PartyMenuCursor = 0;
  g_ItemMenuCursor = g_BoxScreenCursor = g_SellMenuCursor = 0;
}

class MenusEndToEndTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ResetMenuCursors();
  }
  void TearDown() override {
    ResetMenuCursors();
    AppTest::TearDown();
  }
};

TEST_F(MenusEndToEndTest, PotionSwordStatusAndChestThroughTheMenus) {
  RenderWorld world;
  AddMenuRecords(world.records, world.map.hero);
  ScenarioHeader header = RenderHeader({5, 150, 100, 150, 200, 3});
  header.regenRates[0] = 1.0f;  // a still character's gauge fills in 30 frames
  std::string script = kMenusScript;
  script.replace(script.find("FRAMES"), 6, std::to_string(kPlayFrames));
  const std::string folder = WriteRenderScenario(dir_.Path() / "Menus", header, world, script);
  // The item sheet: the potion's large icon at (0, 0).
  {
    CDib sheet(256, 256);
    sheet.FillRect(0, 0, 256, 256, static_cast<int>(kMenusIconColour));
    ASSERT_TRUE(WriteScrambledPicture(sheet, std::filesystem::path(folder) / "DATA" / "_Item.bmp", "Render"));
  }
  const std::vector<std::string> before = ListFiles(folder);
  PlayCompiledScriptsWithBoxText();

  // The keys for each waiting window, in order. fromPlay marks the windows
  // the player opens from play with the cancel button once the gauge is
  // full; use marks the choice that starts the potion's use; grab keeps the
  // last frame presented while the window waits.
  CDib commandFrame, statusFrame, lastPlayFrame;
  struct Entry {
    std::vector<SDL_Scancode> keys;
    bool fromPlay = false, use = false;
    CDib* grab = nullptr;
  };
  const SDL_Scancode kZ = SDL_SCANCODE_Z, kX = SDL_SCANCODE_X, kDown = SDL_SCANCODE_DOWN;
  std::deque<Entry> entries = {
      {{kZ}, true},                          // camp menu: items
      {{kDown, kDown, kZ}},                  // the bag, by name: Helm, Old Key, Potion×3
      {{kZ}, false, false, &commandFrame},   // its commands: use
      {{kDown, kZ}, false, true},            // the target list: the mage
      {{kDown, kDown, kZ}, true},            // camp menu, cursor kept on items: equipment
      {{kDown, kZ}},                         // the slots: right hand
      {{kZ}},                                // slot dialog: set
      {{SDL_SCANCODE_UP, kZ}},               // equipment only, on the bag's cursor (cancel): Sword
      {{kZ}},                                // its commands: equip
      {{kX}},                                // the slots again
      {{kDown, kDown, kZ}},                  // camp menu: status
      {{kZ}, false, false, &statusFrame},    // status screen
      {{kX}},                                // camp menu: cancel
      {{kZ}},                                // the chest: its items
      {{kZ}},                                // Potion×2
      {{kDown, kDown, kDown, kDown, kZ}},    // its commands, the cursor kept on use: take out
      {{SDL_SCANCODE_2, SDL_SCANCODE_RETURN}},  // how many
      {{kX}},                                // the chest's items, now none
      {{kX}},                                // the chest
  };
  bool xPending = false, inPlay = false;
  struct Shown {
    int x, y, w, h;
    std::string lines;
  };
  std::vector<Shown> shown;
  int useStart = -1, grabUntil = -1;
  CDib* grab = nullptr;
  SetWindowWatch([&](const CMessageWindow& w, bool waiting) {
    if (!waiting) return;
    shown.push_back({w.GetX(), w.GetY(), w.GetWidth(), w.GetHeight(), DumpWindowLines(w)});
    inPlay = false;
    if (entries.empty()) return;
    const int lastKey = TapSoon(entries.front().keys);
    if (entries.front().use) useStart = lastKey;
    if (entries.front().grab) {
      grab = entries.front().grab;
      grabUntil = lastKey;
    }
    entries.pop_front();
    xPending = false;
  });
  int useFrames = 0;
  worldHook_ = [&](const char* name) {
    if (std::string(name) != "ClearUseEvents") return;
    inPlay = true;
  };
  FeedKeys(
      [&] {
        if (inPlay && !xPending && !entries.empty() && entries.front().fromPlay && g_ControlledChara &&
            g_ControlledChara->GetStatus(kAction) >= g_ControlledChara->GetStatus(kActionMax)) {
          keys_.Tap(polls_, kX);
          xPending = true;
        }
      },
      20000);
  std::vector<int> statusWindow;
  OnPresent([&](const CDib& picture) {
    // The frames between the choice of the target and the potion's effect
    // (the play step that opened the menu then presents its own frame).
    if (useStart >= 0 && polls_ > useStart && Life("Mage") == 10.0f) ++useFrames;
    if (grab && polls_ < grabUntil) KeepPicture(picture, *grab);
    if (!inPlay) return;
    KeepPicture(picture, lastPlayFrame);
    statusWindow = {g_StatusWindow.GetX(), g_StatusWindow.GetY(), g_StatusWindow.GetWidth(), g_StatusWindow.GetHeight()};
  });

  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
  EXPECT_TRUE(entries.empty()) << entries.size() << " windows never came";

  // The windows that waited, in order: where they stood and a line of each.
  // The target list is seen with its title alone (its members are listed
  // after the watch has seen it); the choice shows in the mage's life.
  const struct {
    int x, y, w, h;
    const char* line;
  } expected[] = {
      {0, 0, 10, 11, "Hero"},      {1, 5, 15, 20, "Potion×3"}, {2, 6, 15, 8, "使う"},
      {3, 7, 15, 10, "使用対象"},  {0, 0, 10, 11, "Hero"},     {1, 1, 15, 10, "Right: -"},
      {2, 2, 15, 6, "装備設定"},   {3, 5, 15, 20, "Sword"},    {4, 6, 15, 8, "装備"},
      {1, 1, 15, 10, "Right: Sword"}, {0, 0, 10, 11, "Hero"}, {1, 1, 20, 20, "通常攻撃力: 15.0 (10.0+5.0)"},
      {0, 0, 10, 11, "Hero"},      {0, 0, 15, 13, "在庫: 2/50"}, {1, 5, 15, 20, "Potion×2"},
      {2, 6, 15, 8, "取り出す"},   {3, 7, 20, 5, "移動する数量を入力してください。"}, {1, 5, 15, 20, "キャンセル"},
      {0, 0, 15, 13, "在庫: 0/50"},
  };
  ASSERT_EQ(shown.size(), std::size(expected));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Shown& s = shown[i];
    EXPECT_EQ((std::vector<int>{s.x, s.y, s.w, s.h}),
              (std::vector<int>{expected[i].x, expected[i].y, expected[i].w, expected[i].h})) << i;
    EXPECT_NE(s.lines.find(expected[i].line), std::string::npos) << i << "\n" << s.lines;
  }
  EXPECT_NE(shown.back().lines.find("所持品: 6/20"), std::string::npos) << shown.back().lines;

  // The trace: one potion used and two taken from the chest, the mage healed
  // by 30, the sword in the right hand and its attack on the hero's.
  EXPECT_EQ(Boxes().Texts(), (std::vector<std::string>{"Potions 4", "Life 40.0", "Sword 1", "Attack 15 10"}));
  // The potion's use: the opening frames, then the effect style's 30.
  EXPECT_EQ(useFrames, 6 + 30);

  auto at = [](const CDib& picture, int x, int y) { return picture.Row(y)[x] & 0xFFFFFFu; };

  // The potion's icon beside its commands, at tiles (19, 6), the picture 16
  // pixels inside its window.
  ASSERT_TRUE(commandFrame.HasSize(640, 480));
  EXPECT_EQ(at(commandFrame, 16 * 19 + 16, 16 * 6 + 16), kMenusIconColour);
  EXPECT_EQ(at(commandFrame, 16 * 19 + 16 + 127, 16 * 6 + 16 + 127), kMenusIconColour);
  EXPECT_NE(at(commandFrame, 16 * 19 + 16 + 128, 16 * 6 + 16 + 128), kMenusIconColour);

  // The status screen as presented while it waits: the face at tiles
  // (24, 2) inside its window at (23, 1), the full experience bar at the
  // level limit, the full action and life bars.
  ASSERT_TRUE(statusFrame.HasSize(640, 480));
  EXPECT_EQ(at(statusFrame, 384 + 64, 32 + 60), 0xE8C0A0u);  // the face
  EXPECT_EQ(at(statusFrame, 384 + 51, 32 + 51), 0x302010u);  // an eye
  EXPECT_EQ(at(statusFrame, 40, 88), 0xD04040u);
  EXPECT_EQ(at(statusFrame, 340, 88), 0xD04040u);
  EXPECT_EQ(at(statusFrame, 340, 120), 0x4060E0u);
  EXPECT_EQ(at(statusFrame, 340, 152), 0x40B040u);

  // The last play frame: the party's status window of 6 x 6 tiles at
  // (32, 22); the mage's life bar (its sixth line) fills 64 of its 96
  // columns, 40 of 60, and the hero's is full.
  EXPECT_EQ(statusWindow, (std::vector<int>{32, 22, 6, 6}));
  ASSERT_TRUE(lastPlayFrame.HasSize(640, 480));
  auto bar = [&](const CDib& picture, int line, int column) {
    return at(picture, 16 * 33 + column, 16 * (23 + line) + 8);
  };
  EXPECT_EQ(bar(lastPlayFrame, 2, 60), 0x40B040u);
  EXPECT_EQ(bar(lastPlayFrame, 2, 90), 0x40B040u);
  EXPECT_EQ(bar(lastPlayFrame, 5, 10), 0x40B040u);
  EXPECT_EQ(bar(lastPlayFrame, 5, 63), 0x40B040u);
  EXPECT_EQ(bar(lastPlayFrame, 5, 64), 0x202020u);
  EXPECT_EQ(bar(lastPlayFrame, 5, 90), 0x202020u);

  // "shot.bmp" is the screen after the chest closed: the last play frame
  // again, pixel for pixel, with the same samples.
  EXPECT_EQ(std::filesystem::file_size(folder + "shot.bmp"), 921654u);
  CDib shot;
  ASSERT_TRUE(shot.LoadFile((folder + "shot.bmp").c_str()));
  ASSERT_TRUE(shot.HasSize(640, 480));
  EXPECT_EQ(bar(shot, 5, 63), 0x40B040u);
  EXPECT_EQ(bar(shot, 5, 64), 0x202020u);
  EXPECT_EQ(PictureChecksumOf(shot), PictureChecksumOf(lastPlayFrame));

  EXPECT_EQ(ListFiles(folder), ListWithFiles(before, {"Config.dat", "shot.bmp"}));
}

}  // namespace
