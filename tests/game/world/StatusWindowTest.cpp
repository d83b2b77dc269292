// The small status window at the bottom right: alone and for a party, its
// bars, when it is set up again, and nothing without a controlled character.

#include "game/ui/StatusRig.h"
#include "game/world/WorldCalls.h"

namespace {

class StatusWindowTest : public StatusRig {
 protected:
  // A bar's pixel in line `line` of the status window, `column` pixels into it.
  std::uint32_t BarPixel(int line, int column) const {
    return ScreenPixel(16 * (g_StatusWindow.GetX() + 1) + column, 16 * (g_StatusWindow.GetY() + 1 + line) + 8);
  }
};

TEST_F(StatusWindowTest, AloneTheControlledCharacterHasItsNameAndThreeBars) {
  CChara* hero = Make(5, "Al");
  hero->FixStatus(1, 30.0f);  // life 30 of 60
  g_ControlledChara = hero;
  ShowMiniStatus();
  EXPECT_EQ(g_StatusWindow.GetX(), 32);
  EXPECT_EQ(g_StatusWindow.GetY(), 24);
  EXPECT_EQ(g_StatusWindow.GetWidth(), 6);
  EXPECT_EQ(g_StatusWindow.GetHeight(), 4);
  EXPECT_EQ(DumpWithBars(g_StatusWindow),
            "0/0/0:{20C0F0}Al a1\n"
            "0/0/0: a1 g6,0,1:1000/1000\n"
            "0/0/0: a1 g6,0,2:3000/6000\n"
            "0/0/0: a1 g6,0,3:4000/4000\n"
            "0/0/0: a1\n");
  // The life bar fills 48 of its 96 pixel columns.
  EXPECT_EQ(BarPixel(2, 47), FilledColour(2));
  EXPECT_EQ(BarPixel(2, 48), EmptyColour(2));
  EXPECT_EQ(BarPixel(2, 95), EmptyColour(2));
  EXPECT_EQ(BarPixel(1, 95), FilledColour(1));
  // The name is centred in the text colour's place: "Al" leaves 10 half tiles.
  EXPECT_EQ(ScreenPixel(16 * 33 + 40 + 2, 16 * 25 + 2), kCurrentColour);
}

TEST_F(StatusWindowTest, APartyListsItsMembersInOrderWithTheirLifeBars) {
  CChara* a = Make(5, "A");
  CChara* b = Make(5, "B");
  CChara* c = Make(5, "C");
  c->FixStatus(1, 0.0f);  // knocked out
  PartyOf("P", {b, a, c});
  g_ControlledChara = a;
  ShowMiniStatus();
  EXPECT_EQ(g_StatusWindow.GetX(), 32);
  EXPECT_EQ(g_StatusWindow.GetY(), 20);
  EXPECT_EQ(g_StatusWindow.GetHeight(), 8);
  EXPECT_EQ(DumpWithBars(g_StatusWindow),
            "0/0/0:{E0E0E0}B a1\n"
            "0/0/0: a1 g6,0,2:6000/6000\n"
            "0/0/0:{20C0F0}A a1\n"
            "0/0/0: a1 g6,0,1:1000/1000\n"
            "0/0/0: a1 g6,0,2:6000/6000\n"
            "0/0/0: a1 g6,0,3:4000/4000\n"
            "0/0/0:{E0E0E0}C a1\n"
            "0/0/0: a1 g6,0,2:0/6000\n"
            "0/0/0: a1\n");
  EXPECT_EQ(BarPixel(1, 95), FilledColour(2));
  EXPECT_EQ(BarPixel(7, 0), EmptyColour(2));  // the knocked-out member's bar is empty
}

TEST_F(StatusWindowTest, TheWindowIsSetUpAgainOnlyWhenItsHeightChanges) {
  CChara* a = Make(5, "A");
  g_ControlledChara = a;
  // A window of the right height keeps its place.
  g_StatusWindow.Init(10, 3, 6, 4, kWindowTranslucent);
  ShowMiniStatus();
  EXPECT_EQ(g_StatusWindow.GetX(), 10);
  EXPECT_EQ(g_StatusWindow.GetY(), 3);
  // A party of two needs six tiles.
  PartyOf("P", {a, Make(5, "B")});
  ShowMiniStatus();
  EXPECT_EQ(g_StatusWindow.GetX(), 32);
  EXPECT_EQ(g_StatusWindow.GetY(), 22);
  EXPECT_EQ(g_StatusWindow.GetHeight(), 6);
}

TEST_F(StatusWindowTest, WithoutAControlledCharacterNothingIsDrawn) {
  std::vector<std::string> names;
  SetWorldCallHook([&](const char* name) { names.emplace_back(name); });
  const std::uint64_t before = PictureChecksum(*g_Screen);
  ShowMiniStatus();
  SetWorldCallHook({});
  EXPECT_EQ(PictureChecksum(*g_Screen), before);
  EXPECT_EQ(g_StatusWindow.GetHeight(), 1);
  EXPECT_EQ(names, std::vector<std::string>{"ShowMiniStatus"});
}

}  // namespace
