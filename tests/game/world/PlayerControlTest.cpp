// The controlled character by injected keys: moving by the view, the held
// pairs, running, attacking, investigating and talking.

#include <SDL.h>
#include <unistd.h>

#include <map>
#include <set>

#include "MapFixture.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/InstanceLock.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessagePump.h"
#include "game/saves/Config.h"

namespace {

// Keys reach the game as real SDL events: Keys() queues them, the next PeekAllMessage() calls
// Feed() through the input feeder, and the update then sees the new key state. Attacks are counted
// through the character call hook.
class PlayerControlTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    // The process id keeps the lock names of test processes running at the same time apart.
    SetInstanceLockSuffix(("player-" + std::to_string(getpid())).c_str());
    ASSERT_TRUE(RegisterMainWindowClass(nullptr));
    window_ = std::make_unique<CMainWindow>(nullptr, "");
    ResetConfigDefaults();
    ResetKeyboard();
    SetInputFeeder([this](int) { Feed(); });
    PeekAllMessage();
    FlatMap(8, 8, 1);
    player_ = WalkerAt(4, 4);
    g_ControlledChara = player_;
    SetCharaCallHook([this](const char* name, CChara* who) {
      if (std::string(name) == "Attack" && who == player_) ++attacks_;
    });
  }
  // The hook and the feeder capture this fixture, so both are emptied before the window and the
  // map go away.
  void TearDown() override {
    SetCharaCallHook({});
    SetInputFeeder({});
    window_.reset();
    ReleaseInstanceLock();
    MapTest::TearDown();
  }
  void Feed() {
    for (auto [code, down] : pending_) {
      SDL_Event event{};
      event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      // The event carries the id of the test's own window, as a key press in that window would.
      event.key.windowID = SDL_GetWindowID(window_->GetSdlWindow());
      event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.scancode = code;
      event.key.keysym.sym = SDL_GetKeyFromScancode(code);
      SDL_PushEvent(&event);
    }
    // Each change is delivered once. A key that is put down stays down over later polls until a
    // release is queued.
    pending_.clear();
  }
  // The next poll puts the keys down (or up).
  void Keys(std::initializer_list<SDL_Scancode> codes, bool down) {
    for (SDL_Scancode c : codes) pending_.push_back({c, down});
  }
  // One play frame: the poll, the update, the map pass.
  void Step() {
    // The order matters: the poll comes first so that the update acts on this frame's keys, and
    // the map pass last so that it already advances a step the update has just started.
    PeekAllMessage();
    UpdateMapCharas();
    Frame();
  }
  // Back to the middle of the 8 x 8 map, so that there is room for a step in all four directions.
  void Restand() {
    ASSERT_TRUE(player_->PutAt(4, 4, -1, 0, 2));
  }

  std::unique_ptr<CMainWindow> window_;
  std::vector<std::pair<SDL_Scancode, bool>> pending_;
  // Also set as g_ControlledChara; this fixture does not delete it.
  CChara* player_ = nullptr;
  int attacks_ = 0;
};

// In view 1 button 0 gives direction 3, so y goes from 4 to 5. In view 0 buttons and directions
// have the same numbers. Of two held buttons the lower number wins, except that down with left
// gives 3 and not 0.
TEST_F(PlayerControlTest, MoveButtonsFollowTheViewAndHeldPairsResolveInOrder) {
  g_ViewDir = 1;
  Keys({SDL_SCANCODE_LEFT}, true);  // button 0
  Step();
  EXPECT_EQ(player_->m_Variant, 3);
  EXPECT_EQ(player_->m_Y, 5);
  Keys({SDL_SCANCODE_LEFT}, false);
  Step();
  g_ViewDir = 0;
  struct Pair {
    SDL_Scancode a, b;
    int direction;
  };
  // Buttons 0..3 are left, up, right, down.
  const Pair pairs[] = {{SDL_SCANCODE_LEFT, SDL_SCANCODE_UP, 0},    {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, 0},
                        {SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT, 1},   {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, 1},
                        {SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN, 2}, {SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, 3}};
  for (const Pair& p : pairs) {
    // Eight frames outlast a step of 6, so the last pair's step is over before the player is put
    // back.
    for (int i = 0; i < 8; ++i) Step();  // any step ends
    Restand();
    Keys({p.a, p.b}, true);
    Step();
    EXPECT_EQ(player_->m_Variant, p.direction) << p.a << " " << p.b;
    EXPECT_TRUE(player_->IsStepping());
    Keys({p.a, p.b}, false);
    // A release takes effect only at a poll; without this frame the old pair would still be down
    // when the loop goes on.
    Step();
  }
}

// m_X takes the destination as soon as a step starts, which is why the first entry is already 5.
// Three steps take the player from 4 to 7, the last column, so the dash afterwards goes left.
// Dashing halves the step from 6 frames to 3.
TEST_F(PlayerControlTest, AHeldButtonStepsEveryNFramesAndRunningDashes) {
  Keys({SDL_SCANCODE_RIGHT}, true);
  std::vector<int> xs;
  for (int frame = 0; frame < 13; ++frame) {
    Step();
    xs.push_back(player_->m_X);
  }
  // A new step every 6 frames: frames 1, 7 and 13.
  EXPECT_EQ(xs, (std::vector<int>{5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 7}));
  Keys({SDL_SCANCODE_RIGHT}, false);
  for (int i = 0; i < 8; ++i) Step();
  Keys({SDL_SCANCODE_LEFT, SDL_SCANCODE_LCTRL}, true);
  Step();
  EXPECT_EQ(player_->GetStepFrames(), 3);
  EXPECT_EQ(player_->GetStepSpeedMode(), 2);
}

TEST_F(PlayerControlTest, OkPressedOrHeldAttacksAndInvestigatesOnlyWhenPressed) {
  player_->m_Variant = 2;
  Keys({SDL_SCANCODE_Z}, true);
  // Only the poll runs here, not a whole Step(): the press counts as new until the next poll, and
  // Investigate needs it new.
  PeekAllMessage();
  // Standing at (4, 4) and turned to 2, the player has (5, 4) in front. A -1 leaves that argument
  // open; any other value has to match, so 3 and 1 are refused while 2 and 2 pass.
  EXPECT_TRUE(player_->Investigate(5, 4, -1, -1));
  EXPECT_TRUE(player_->Investigate(5, 4, 2, 2));
  EXPECT_FALSE(player_->Investigate(5, 4, 3, -1));
  EXPECT_FALSE(player_->Investigate(5, 4, -1, 1));
  EXPECT_FALSE(player_->Investigate(4, 5, -1, -1));
  UpdateMapCharas();
  EXPECT_EQ(attacks_, 1);
  // This poll brings no new event, so the key is merely held: the attack repeats, but Investigate
  // now fails.
  Step();  // held
  EXPECT_EQ(attacks_, 2);
  EXPECT_FALSE(player_->Investigate(5, 4, -1, -1));
}

TEST_F(PlayerControlTest, SpeakingTurnsTheOtherOnlyWhenItStands) {
  player_->m_Variant = 2;
  CChara* other = WalkerAt(5, 4);
  other->m_Variant = 2;
  CChara* walking = WalkerAt(4, 5);
  Keys({SDL_SCANCODE_Z}, true);
  PeekAllMessage();
  EXPECT_TRUE(player_->SpeakTo(other, true));
  // The player looks along 2, towards larger x, so the other is turned to 0 to face back. The turn
  // goes into m_Variant and leaves the override at -1.
  EXPECT_EQ(other->m_Variant, 0);
  EXPECT_EQ(other->GetFacingOverride(), -1);
  player_->m_Variant = 3;
  // The walker leaves (4, 5) for (4, 6). Facing the player would need direction 1, so a value
  // still at 3 proves it was not turned.
  ASSERT_TRUE(walking->TryStep(3, 2, 1));
  walking->m_Variant = 3;
  EXPECT_TRUE(player_->SpeakTo(walking, true));  // its old cell is in front
  EXPECT_EQ(walking->m_Variant, 3);
  EXPECT_EQ(walking->GetFacingOverride(), -1);
  EXPECT_FALSE(player_->SpeakTo(other, false));  // not in front
}

}  // namespace
