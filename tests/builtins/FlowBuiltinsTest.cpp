// The game-flow rows and the play step, called through frames.

#include <memory>

#include "BuiltinRig.h"
#include "ScenarioRig.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/graphics/ScreenRig.h"
#include "foundation/platform/Bgm.h"
#include "foundation/platform/FakeSoundBackend.h"
#include "foundation/platform/InputSettings.h"
#include "foundation/platform/SoundEffects.h"
#include "game/world/Chara.h"
#include "game/world/NextMap.h"

namespace {

// Calls the flow built-ins directly, without a script, and watches their outcome in thrown
// exceptions, counted flips, the fake sound backend's call list and the test clock. Screens that
// wait for a key are ended by a feeder that runs at each input poll. The tests with sound set the
// backend before InitSound and take it away after ShutdownSound.
class FlowBuiltinsTest : public ScreenTest, public CBuiltinCaller {
 protected:
  // The feeder captures this fixture, so it is removed before the fixture goes away, and the
  // keyboard is reset so that no key stays down for the next test.
  void TearDown() override {
    SetInputFeeder({});
    ResetKeyboard();
    ScreenTest::TearDown();
  }
  // Presses and releases the key at alternate polls, so that some poll of
  // any loop sees it just pressed.
  void TapKeyEveryOtherPoll(SDL_Scancode code) {
    // Even polls send the press and odd polls the release, so the key goes down afresh every
    // second poll.
    SetInputFeeder([this, code](int poll) {
      ++polls_;
      ASSERT_LT(polls_, 100000) << "a loop never saw the key";
      SDL_Event event{};
      event.type = poll % 2 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.windowID = SDL_GetWindowID(window_->GetSdlWindow());
      event.key.state = poll % 2 == 0 ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.scancode = code;
      event.key.keysym.sym = SDL_GetKeyFromScancode(code);
      SDL_PushEvent(&event);
    });
  }
};

TEST_F(FlowBuiltinsTest, FlowRowsThrowTheirMessages) {
  EXPECT_THROW(Call("NewGame"), CNewHandler);
  EXPECT_THROW(Call("ExitMapFunc"), CExitHandler);
  EXPECT_THROW(Call("BackToTitle"), CInitHandler);
  // The exceptions passed through Call, and still no call frame is left behind.
  EXPECT_EQ(g_CurrentCallFrame, nullptr);
}

TEST_F(FlowBuiltinsTest, SetMapNamesTheNextMap) {
  // Starts from another name, so the change shows.
  g_NextMapName = "Old.map";
  Call("SetMap", {S("Town.map")});
  EXPECT_STREQ(g_NextMapName.GetText(), "Town.map");
  Call("SetMap", {S("")});
  EXPECT_STREQ(g_NextMapName.GetText(), "");
}

TEST_F(FlowBuiltinsTest, ForceShutDownFadesStopsTheMusicAndCloses) {
  CFakeSoundBackend backend;
  SetSoundBackend(&backend);
  ASSERT_TRUE(InitSound());
  InitBgm();
  CTestScenario scenario;
  scenario.Put("SOUND/song.mid", "MThd");
  SetSoundScenarioFolder(scenario.dir.Path().string());
  EXPECT_EQ(CallInt("PlayMusic", {S("song.mid"), I(1)}), 0);  // a new track gives 0
  // Drops the calls made while starting the track, so "free music" below can only come from the
  // shutdown.
  backend.TakeCalls();
  ForgetFlips();
  EXPECT_THROW(Call("ForceShutDown"), ProgramExit);
  EXPECT_EQ(shutdowns_, 1);
  EXPECT_EQ(flips_.size(), 15u);
  const std::vector<std::string> calls = backend.TakeCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "free music"), calls.end());
  ShutdownBgm();
  ShutdownSound();
  // The backend is a local object, so the global pointer to it is cleared before the scope ends.
  SetSoundBackend(nullptr);
}

TEST_F(FlowBuiltinsTest, BuiltinGameOverScreenEndsAtTheTitle) {
  ScenarioHeader header = ScenarioHeader::Blank();
  header.systemSounds[0] = "ok.wav";
  header.gameOverMusic = "over.mid";
  CTestScenario scenario(header);
  scenario.Put("SOUND/ok.wav", "RIFF");
  scenario.Put("SOUND/over.mid", "MThd");
  CFakeSoundBackend backend;
  SetSoundBackend(&backend);
  ASSERT_TRUE(InitSound());
  InitBgm();
  SetSoundScenarioFolder(scenario.dir.Path().string());
  const std::uint32_t savedKey = g_KeyMap[6];
  // Slot 6 is mapped to the key the feeder taps; without the match the screen would wait on. The
  // old mapping is put back once the call has thrown.
  g_KeyMap[6] = 0x5A;
  // A pace other than 30 is set first, so the check below proves that the game over itself brings
  // back 1000 / 30, about 33.3 ms a frame.
  Call("SetFPS", {I(60)});
  ForgetFlips();
  TapKeyEveryOtherPoll(SDL_SCANCODE_Z);
  EXPECT_THROW(Call("GameOver"), CInitHandler);
  g_KeyMap[6] = savedKey;
  EXPECT_NEAR(GetFrameLength(), 1000.0 / 30, 1e-9);
  EXPECT_EQ(flips_.size(), 30u);  // the fade and the cross-fade; no flips while waiting
  std::vector<std::string> loads;
  for (const std::string& call : backend.TakeCalls()) {
    if (call.rfind("load", 0) == 0) loads.push_back(call);
  }
  // The order matters too: the music is loaded before the confirm sound.
  EXPECT_EQ(loads, (std::vector<std::string>{"load music over.mid", "load 0 ok.wav"}));
  ShutdownBgm();
  ShutdownSound();
  SetSoundBackend(nullptr);
}

TEST_F(FlowBuiltinsTest, PlayStepKeepsTheFramePace) {
  // Somebody is controlled: with nobody the step is the game over.
  CCharaData data;
  auto hero = std::make_unique<CChara>(&data, 1);
  // Only a borrowed pointer; the unique_ptr owns the character, so the global is cleared at the
  // end before hero is destroyed.
  g_ControlledChara = hero.get();
  ForgetFlips();
  const double start = Clock().Now();
  // With 0 the step neither shows a frame nor lets the clock move.
  Call("NormalProcess", {I(0)});
  EXPECT_EQ(flips_.size(), 0u);
  EXPECT_EQ(Clock().Now(), start);
  Call("SetFPS", {I(20)});
  Call("NormalProcess", {I(1)});
  Call("NormalProcess", {I(1)});
  EXPECT_EQ(flips_.size(), 2u);
  // 20 frames a second make 1000 / 20 = 50 ms between the two flips.
  EXPECT_NEAR(flips_[1].frameTime - flips_[0].frameTime, 50.0, 1e-9);
  g_ControlledChara = nullptr;
}

}  // namespace
