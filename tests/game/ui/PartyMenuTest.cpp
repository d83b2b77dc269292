// The party menu: the member window, each command's path from the keys to
// the party, the controlled character and the notices, and the run-long
// command cursor.

#include "StatusRig.h"
#include "game/ui/PartyMenu.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"

namespace {

constexpr SDL_Scancode Z = SDL_SCANCODE_Z, X = SDL_SCANCODE_X, Down = SDL_SCANCODE_DOWN, Up = SDL_SCANCODE_UP;

class PartyMenuTest : public StatusRig {
 protected:
  void SetUp() override {
    StatusRig::SetUp();
    a = Make(5, "A");
    b = Make(5, "B");
    c = Make(5, "C");
    // With reach 3: B at distance 3.16 is within reach and a half, C at 3.61 is not.
    a->m_X = 0;
    a->m_Y = 0;
    b->m_X = 3;
    b->m_Y = 1;
    c->m_X = 3;
    c->m_Y = 2;
    party = PartyOf("P", {a, b, c});
    g_ControlledChara = a;
    g_PartyMenuCursor = 0;
    statusOf.clear();
    SetCharaCallHook([this](const char* name, CChara* chara) {
      if (std::string(name) == "ShowStatus") statusOf.push_back(chara);
    });
  }
  void TearDown() override {
    SetCharaCallHook({});
    StatusRig::TearDown();
  }
  CChara *a = nullptr, *b = nullptr, *c = nullptr;
  CParty* party = nullptr;
  std::vector<CChara*> statusOf;

  // The 20 x 5 notice at (3, 3) ("…は行動不能です。", "距離が遠すぎます。"):
  // the only window whose frame ends at tile (24, 9).
  static bool ShowsNotice(const CDib& frame) { return (frame.Row(16 * 9)[16 * 24] & 0xFFFFFF) == SkinColour(4, 2); }
};


TEST_F(PartyMenuTest, EachCommandFromTheKeysToTheParty) {
  struct Row {
    const char* name;
    bool knockOutB;
    std::vector<SDL_Scancode> keys;
    bool result;
    int controlled;  // index into a, b, c
    std::vector<int> order;
    bool notice;
    std::vector<int> status;  // whose status screens were shown
    int cursor;
  };
  const std::vector<Row> rows = {
      {"cancel", false, {X}, false, 0, {0, 1, 2}, false, {}, 0},
      {"status of a member", false, {Down, Z, Z, Z, X, X}, false, 0, {0, 1, 2}, false, {1}, 4},
      {"hand-over within reach", false, {Down, Z, Down, Z, X, X, X}, false, 0, {0, 1, 2}, false, {}, 4},
      {"hand-over too far", false, {Down, Down, Z, Down, Z, Z, X, X}, false, 0, {0, 1, 2}, true, {}, 4},
      {"hand-over knocked out", true, {Down, Z, Down, Z, Z, X, X},
       false, 0, {0, 1, 2}, true, {}, 4},
      {"control knocked out", true,
       {Down, Z, Down, Down, Z, Z, X, X}, false, 0, {0, 1, 2}, true, {}, 4},
      {"control", false, {Down, Z, Down, Down, Z}, true, 1, {0, 1, 2}, false, {}, 2},
      // The controlled character's second command is the reorder; the member
      // window's cursor then stands on its new place, the third.
      {"reorder first and third", false, {Z, Down, Z, Down, Down, Z, Z, Up, Z, Z, X, X}, false, 0, {2, 1, 0}, false, {0},
       2},
      {"reorder onto itself", false, {Z, Down, Z, Z, X}, false, 0, {0, 1, 2}, false, {}, 1},
      {"reorder cancelled", false, {Z, Down, Z, X, X, X}, false, 0, {0, 1, 2}, false, {}, 2},
  };
  bool first = true;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from a fresh fixture.
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    events_.clear();
    if (row.knockOutB) b->FixStatus(1, 0.0f);
    bool notice = false;
    watch_ = [&](const CDib& frame) { notice = notice || ShowsNotice(frame);};
    Keys(row.keys);
    bool result = false;
    try {
      result = party->PartyMenu(1, 1);
    } catch (const RunawayLoop&) {
      ADD_FAILURE() << "the menu did not end";
      continue;
    }
    EXPECT_EQ(result, row.result);
    CChara* all[] = {a, b, c};
    EXPECT_EQ(g_ControlledChara, all[row.controlled]);
    std::vector<CChara*> order;
    for (int i : row.order) order.push_back(all[i]);
    EXPECT_EQ(MembersOf(*party), order);
    EXPECT_EQ(notice, row.notice);
    std::vector<CChara*> status;
    for (int i : row.status) status.push_back(all[i]);
    EXPECT_EQ(statusOf, status);
    EXPECT_EQ(g_PartyMenuCursor, row.cursor);
  }
}

TEST_F(PartyMenuTest, TheMemberWindowListsThePartyWithTheCursorOnTheControlledOne) {
  g_ControlledChara = b;
  bool listed = false;
  // The window's text area starts at (32, 32); options are indented one tile.
  watch_ = [&](const CDib& frame) {
    if (polls_ != 10) return;
    const auto at = [&](int x, int y) { return frame.Row(y)[x] & 0xFFFFFF; };
    listed = at(34, 34) == kTextColour && at(50, 50) == kTextColour && at(50, 66) == kCurrentColour &&
             at(50, 82) == kTextColour && (at(33, 65) & 0x00F000) == 0x5000;
  };
  Keys({X});
  EXPECT_FALSE(party->PartyMenu(1, 1));
  EXPECT_TRUE(listed);
}

TEST_F(PartyMenuTest, TakingControlMovesTheCameraTargetAndReorderingRedrawsTheStatusWindow) {
  Keys({Down, Z, Down, Down, Z});
  EXPECT_TRUE(party->PartyMenu(1, 1));
  EXPECT_EQ(g_CameraCellX, 3);
  EXPECT_EQ(g_CameraCellY, 1);

  // The status window follows a reorder at once.
  events_.clear();
  ResetKeyboard();
  ShowMiniStatus();
  EXPECT_EQ(DumpWindowLines(g_StatusWindow).substr(0, 16), "0/0/0:{E0E0E0}A\n");
  g_PartyMenuCursor = 0;
  Keys({Z, Down, Z, Up, Z, X});  // b is controlled and first in view: swap it with a
  EXPECT_FALSE(party->PartyMenu(1, 1));
  EXPECT_EQ(MembersOf(*party), (std::vector<CChara*>{b, a, c}));
  EXPECT_EQ(DumpWindowLines(g_StatusWindow).substr(0, 16), "0/0/0:{20C0F0}B\n");
  // The entries keep their keys.
  std::vector<int> keys;
  for (CCharaRef* e = party->GetMembers(); e; e = e->Next()) keys.push_back(e->GetKey());
  EXPECT_EQ(keys, (std::vector<int>{0, 1, 2}));
  // Member switching follows the new order: after b comes a, not c.
  b->SwitchPlayerChara(1);
  EXPECT_EQ(g_ControlledChara, a);
}

}  // namespace
