// Item icons and the use of the kinds that need no cast and no party: the
// result bits, the refusals and the learning windows of books.

#include "game/kit/GameSheets.h"
#include "game/kit/WindowRig.h"
#include "game/kit/WindowWatch.h"
#include "game/world/Chara.h"
#include "game/world/ItemUse.h"
#include "game/world/LearnedEntries.h"
#include "game/world/UseEvents.h"
#include "game/world/WorldCalls.h"
#include "support/WindowDump.h"
#include "support/WorldRecords.h"

namespace {

enum {
  kStone = 1, kSword = 2, kMail = 3, kArrow = 4, kTome = 5, kKeptTome = 6, kManual = 7, kWand = 8, kBlank = 9,
  kBigIcon = 10, kSmallIcon = 11, kLostTome = 12,
  kSpark = 1, kLore = 1, kHero = 1
};

class ItemUseTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    records.Skill(kLore, "Lore", 3);
    records.Magic(kSpark, "Spark");
    records.ItemOf<CItemData>(kStone, "Stone", 1);
    records.Equipment<CWeaponData>(kSword, "Sword", 1, {});
    records.Equipment<CArmorData>(kMail, "Mail", 1, {});
    records.ItemOf<CAccessoryData>(kArrow, "Arrow", 1);
    auto* tome = records.ItemOf<CMagicBookData>(kTome, "Tome", 1);
    tome->m_Magic.SetId(kSpark);
    tome->m_Consumed = 1;
    records.ItemOf<CMagicBookData>(kKeptTome, "Kept", 1)->m_Magic.SetId(kSpark);
    records.ItemOf<CMagicBookData>(kLostTome, "Lost", 1);
    auto* manual = records.ItemOf<CSkillBookData>(kManual, "Manual", 1);
    manual->m_Skill.SetId(kLore);
    manual->m_Level = 3;
    records.ItemOf<CMagicToolData>(kWand, "Wand", 1);
    records.ItemOf<CConsumableData>(kBlank, "Blank", 1);
    auto* big = records.ItemOf<CItemData>(kBigIcon, "Big", 1);
    big->m_PictureSize = 2;
    big->m_PictureX = 64;
    auto* small = records.ItemOf<CItemData>(kSmallIcon, "Small", 1);
    small->m_PictureSize = 1;
    small->m_PictureY = 128;
    records.Template(kHero, "Hero", 10, 10, {});
    ScenarioHeader header = ScenarioHeader::Blank();
    header.terms[1] = "魔法";
    header.terms[3] = "スキル";
    header.terms[25] = "スキルレベル";
    ASSERT_TRUE(records.Open(dir, header));
    hero = std::make_unique<CChara>(Rec<CCharaData>(ScenarioTable::Charas, kHero), 1);
  }
  void TearDown() override {
    SetWindowWatch({});
    hero.reset();
    ClearUseEvents();
    g_ItemSheet.Create(1, 1);
    CloseWorldScenario();
    WindowTest::TearDown();
  }
  CItemData* Item(int id) { return Rec<CItemData>(ScenarioTable::Items, id); }
  std::uint32_t ScreenPixel(int x, int y) const { return g_Screen->Row(y)[x] & 0xFFFFFF; }

  TempDir dir;
  CWorldRecords records;
  std::unique_ptr<CChara> hero;
};

// Every window that waits (or, for the learning announcement, is drawn
// before the detail window waits): its place, size and text.
struct Shown {
  int x, y, w, h;
  std::string text;
};


TEST_F(ItemUseTest, IconsCopyTheirSizeFromTheSheetIntoAnEightTileWindow) {
  g_ItemSheet.Create(256, 256);
  g_ItemSheet.FillRect(0, 0, 256, 256, 0x0000FF);
  g_ItemSheet.FillRect(64, 0, 128, 128, 0x00FF00);
  g_ItemSheet.FillRect(64, 0, 1, 1, 0xFF00FF);  // the colour key
  g_ItemSheet.colorKey = 0xFF00FF;
  g_ItemSheet.FillRect(0, 128, 64, 64, 0xFF0000);

  CMessageWindow none;
  EXPECT_FALSE(DrawItemIcon(*Item(kStone), &none, 1, 1));
  EXPECT_EQ(ScreenPixel(40, 40), 0x102030u);  // nothing opened

  CMessageWindow big;
  ASSERT_TRUE(DrawItemIcon(*Item(kBigIcon), &big, 2, 1));
  EXPECT_EQ(big.GetWidth(), 8);
  EXPECT_EQ(big.GetHeight(), 8);
  EXPECT_EQ(big.GetStyle(), kWindowTranslucent);
  // The window's corner is at tile (2, 1); the icon starts 16 pixels in.
  EXPECT_EQ(ScreenPixel(32 + 17, 16 + 16), 0x00FF00u);
  EXPECT_EQ(ScreenPixel(32 + 16 + 127, 16 + 16 + 127), 0x00FF00u);
  // The keyed pixel shows what the window had there, not the key.
  EXPECT_NE(ScreenPixel(32 + 16, 16 + 16), 0xFF00FFu);
  big.Close();

  CMessageWindow small;
  ASSERT_TRUE(DrawItemIcon(*Item(kSmallIcon), &small, 0, 0));
  // At tile (0, 0) the small icon sits at (48, 48) of the window.
  EXPECT_EQ(ScreenPixel(48, 48), 0xFF0000u);
  EXPECT_EQ(ScreenPixel(48 + 63, 48 + 63), 0xFF0000u);
  EXPECT_NE(ScreenPixel(48 + 64, 48 + 64), 0xFF0000u);
  small.Close();
}

TEST_F(ItemUseTest, ResultsByKindWithoutWindows) {
  struct Case {
    int id;
    int result;
    bool event;
  };
  // The tool's cast is refused here (no magic), and so is a book of no magic.
  for (const Case& c : {Case{kStone, 1, true}, Case{kSword, 0, false}, Case{kMail, 0, false}, Case{kArrow, 0, false},
                        Case{kWand, 0, false}, Case{kLostTome, 0, false}}) {
    const int flips = static_cast<int>(flips_.size());
    EXPECT_EQ(UseItem(*Item(c.id), 0, 0, hero.get()), c.result) << c.id;
    EXPECT_EQ(TakeItemUseEvent(Item(c.id)) != nullptr, c.event) << c.id;
    EXPECT_EQ(static_cast<int>(flips_.size()), flips) << c.id;
  }
}

TEST_F(ItemUseTest, ABookTeachesOnceAndThenRefusesWithTheKnownText) {
  TapRepeatedly(11, SDL_SCANCODE_Z);
  EXPECT_EQ(UseItem(*Item(kTome), 3, 2, hero.get()), kItemRemoveOne);
  EXPECT_TRUE(hero->KnowsMagic(Rec<CMagicData>(ScenarioTable::Magic, kSpark)));
  EXPECT_NE(TakeItemUseEvent(Item(kTome)), nullptr);

  // Known now: the kept book refuses, posts nothing and gives 0.
  EXPECT_EQ(UseItem(*Item(kKeptTome), 3, 2, hero.get()), 0);
  EXPECT_EQ(TakeItemUseEvent(Item(kKeptTome)), nullptr);
}

TEST_F(ItemUseTest, ASkillBookAboveTheNextLevelAsksForTheLowerRank) {
  TapRepeatedly(11, SDL_SCANCODE_Z);
  EXPECT_EQ(UseItem(*Item(kManual), 0, 0, hero.get()), 0);
  EXPECT_EQ(hero->GetSkillLevel(Rec<CSkillData>(ScenarioTable::Skills, kLore)), 0);
  EXPECT_EQ(TakeItemUseEvent(Item(kManual)), nullptr);
}

TEST_F(ItemUseTest, BookWindowsShowTheirTextsWhereTheyBelong) {
  std::vector<Shown> shown;
  // The announcement is drawn, the detail window and the refusal wait.
  SetWindowWatch([&](const CMessageWindow& w, bool) {
    std::string text;
    for (const auto& line : w.Lines()) text += LineText(*line) + "|";
    shown.push_back({w.GetX(), w.GetY(), w.GetWidth(), w.GetHeight(), text});
  });
  TapRepeatedly(11, SDL_SCANCODE_Z);
  EXPECT_EQ(UseItem(*Item(kTome), 3, 2, hero.get()), kItemRemoveOne);
  ASSERT_EQ(shown.size(), 2u);
  // The announcement at (x, 1), then the detail window at (x, 6).
  EXPECT_EQ(shown[0].x, 3);
  EXPECT_EQ(shown[0].y, 1);
  EXPECT_EQ(shown[0].w, 20);
  EXPECT_EQ(shown[0].h, 3);
  EXPECT_EQ(shown[0].text, "Heroは魔法『Spark』を習得しました。|");
  EXPECT_EQ(shown[1].x, 3);
  EXPECT_EQ(shown[1].y, 6);
  EXPECT_EQ(shown[1].w, 20);
  EXPECT_EQ(shown[1].h, 20);
  EXPECT_EQ(shown[1].text.rfind("Spark|", 0), 0u) << shown[1].text;

  // Known now: the refusal at (x, y), 20 x 5.
  shown.clear();
  EXPECT_EQ(UseItem(*Item(kKeptTome), 3, 2, hero.get()), 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].x, 3);
  EXPECT_EQ(shown[0].y, 2);
  EXPECT_EQ(shown[0].w, 20);
  EXPECT_EQ(shown[0].h, 5);
  EXPECT_EQ(shown[0].text, "Spark|既に習得しています。|");

  // A skill book two levels up asks for the lower rank.
  shown.clear();
  EXPECT_EQ(UseItem(*Item(kManual), 0, 0, hero.get()), 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Lore(3)|下位スキルレベルの習得が必要です。|");
}

}  // namespace
