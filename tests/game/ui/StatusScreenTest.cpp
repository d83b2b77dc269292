// The status screen: its lines for a fixture character (a golden), the
// forms that change with the values, and the screen's own window with the
// face beside it, which leaves the screen as it found it.

#include <cmath>
#include <limits>

#include "StatusRig.h"
#include "foundation/graphics/WorkScreens.h"
#include "game/ui/StatusScreen.h"
#include "game/world/ItemBag.h"

namespace {

class StatusScreenTest : public StatusRig {
 protected:
  // A level-5 hero with a bow of hit rate 80, a life bonus, money, a group
  // and a party.
  CChara* Fixture() {
    CChara* c = Make(5, "Al");
    c->GetBag()->ChangeMoney(120);
    auto* bow = Rec<CItemData>(ScenarioTable::Items, kBow);
    EXPECT_EQ(c->GetBag()->Add(bow, 1), 0);
    EXPECT_EQ(c->Equip(bow, c->GetBag()), 0);
    c->FixStatus(4, 10.0f);  // life fix
    c->FixStatus(1, 30.0f);  // life
    c->Status(kExperience) = 450.0f;
    c->SetGroup(new CGroup(Rec<CGroupData>(ScenarioTable::Groups, kGuild)));
    PartyOf("Band", {c});
    return c;
  }
  static std::string Dump(const CChara& c) {
    CMessageWindow window;
    window.Init(1, 1, 20, 20, kWindowTranslucent | kWindowArrows);
    PushStatusLines(window, c);
    return DumpWithBars(window);
  }
};

TEST_F(StatusScreenTest, TheLinesOfAFixtureCharacter) {
  const std::string golden =
      "0/0/0:{E0E0E0}Hero a1\n"
      "0/0/0:{E0E0E0}レベル: 5\n"
      "0/0/0:{E0E0E0}経験値: 450.0/500.0\n"
      "0/0/0: g20,2,0:5000/10000\n"
      "0/0/0:{E0E0E0}AP: 10.0/10.0\n"
      "0/0/0: g20,2,1:1000/1000\n"
      "0/0/0:{E0E0E0}HP: 30.0/70.0 (60.0+10.0)\n"
      "0/0/0: g20,2,2:3000/7000\n"
      "0/0/0:{E0E0E0}MP: 40.0/40.0\n"
      "0/0/0: g20,2,3:4000/4000\n"
      "0/0/0:{E0E0E0}所持金: 120ゴールド\n"
      "0/0/0:{E0E0E0}通常攻撃力: 50.0\n"
      "0/0/0:{E0E0E0}通常防御力: 25.0\n"
      "0/0/0:{E0E0E0}魔法攻撃力: 0.0\n"
      "0/0/0:{E0E0E0}魔法防御力: 0.0\n"
      "0/0/0:{E0E0E0}属性: {FF4000}Fire{E0E0E0}, {40C0FF}Ice\n"
      "0/0/0:{E0E0E0}状態: -\n"
      "0/0/0:{E0E0E0}所属勢力: Guild\n"
      "0/0/0:{E0E0E0}パーティー: Band\n"
      "0/0/0:{E0E0E0}歩行速度: 5.0/秒\n"
      "0/0/0:{E0E0E0}攻撃命中率: 80.0% (100.0%*80.0%)\n"
      "0/0/0:{E0E0E0}魔法命中率: 90.0%\n"
      "0/0/0:{E0E0E0}殺害数: 0\n"
      "0/0/0:{E0E0E0}死亡回数: 0\n";
  EXPECT_EQ(Dump(*Fixture()), golden);
}

TEST_F(StatusScreenTest, FormsThatFollowTheValues) {
  // At the level limit the experience bar shows full.
  CChara* top = Make(9, "Top");
  EXPECT_NE(Dump(*top).find("経験値: 800.0/800.0\n0/0/0: g20,2,0:1/1\n"), std::string::npos);

  // A knocked-out character that has left its cell is out of action; one
  // that is alive shows its ailments.
  CChara* down = Make(1, "Down");
  down->FixStatus(1, 0.0f);
  EXPECT_NE(Dump(*down).find("状態: 行動不能\n"), std::string::npos);
  EXPECT_NE(Dump(*Make(1, "Up")).find("状態: -\n"), std::string::npos);

  // Without a group or a party the names are empty; a value above its base
  // shows base and bonus.
  CChara* plain = Make(1, "Plain");
  plain->FixStatus(10, 2.5f);  // speed fix
  const std::string lines = Dump(*plain);
  EXPECT_NE(lines.find("所属勢力: \n"), std::string::npos);
  EXPECT_NE(lines.find("パーティー: \n"), std::string::npos);
  EXPECT_NE(lines.find("歩行速度: 7.5/秒 (5.0+2.5)\n"), std::string::npos);
}

TEST_F(StatusScreenTest, HugeAndDamagedValuesGiveSaturatedBars) {
  CChara* c = Make(5, "Odd");
  c->Status(kExperience) = 1e30f;
  c->Status(kLife) = std::numeric_limits<float>::quiet_NaN();
  c->Status(kMagic) = -1e30f;
  const std::string lines = Dump(*c);
  EXPECT_NE(lines.find("g20,2,0:2147483647/10000\n"), std::string::npos);
  EXPECT_NE(lines.find("g20,2,2:0/6000\n"), std::string::npos);
  EXPECT_NE(lines.find("g20,2,3:-2147483648/4000\n"), std::string::npos);
}

TEST_F(StatusScreenTest, TheScreenWaitsWithTheNameInViewAndLeavesTheScreenAsItWas) {
  g_FaceSheet.Create(640, 256);
  g_FaceSheet.FillRect(0, 0, 640, 256, 0x336699);
  CChara* c = Fixture();
  c->SetFace(1);
  g_Screen->FillRect(100, 100, 300, 300, 0x445566);
  CDib before(640, 480);
  g_Screen->PlainStamp(&before, 0, 0, 0, 0, 640, 480);

  // The name, centred in the first line of the window at (1, 1): 36 free
  // half tiles put it 144 pixels in.
  bool nameShown = false, faceShown = false;
  watch_ = [&](const CDib& frame) {
    nameShown = nameShown || (frame.Row(34)[32 + 144 + 2] & 0xFFFFFF) == kTextColour;
    faceShown = faceShown || (ShowsWindow(frame, 23, 1, 8, 8) && (frame.Row(40)[16 * 24 + 8] & 0xFFFFFF) == 0x336699);
  };
  // Page Down held for a few frames scrolls the name out of view.
  At(21, SDL_SCANCODE_PAGEDOWN, true);
  At(25, SDL_SCANCODE_PAGEDOWN, false);
  ConfirmAt({31});
  bool stillNamed = false;
  onFlip_ = [&](const CDib& frame) {
    watch_(frame);
    if (polls_ == 20) stillNamed = nameShown;
    last_.Create(640, 480);
    frame.PlainStamp(&last_, 0, 0, 0, 0, 640, 480);
  };
  c->ShowStatus(1, 1);
  EXPECT_TRUE(stillNamed);
  EXPECT_TRUE(faceShown);
  EXPECT_TRUE(ShowsWindow(last_, 1, 1, 20, 20));
  EXPECT_NE(Shown(32 + 144 + 2, 34), kTextColour);  // scrolled
  EXPECT_EQ(PictureChecksum(*g_Screen), PictureChecksum(before));
}

}  // namespace
