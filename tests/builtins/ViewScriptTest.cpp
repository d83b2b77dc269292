// Scripts steer the view and the camera, draw and animate the map, show the
// compass and a face and ask for use events through the built-ins; the play
// step turns the view and switches members by injected keys.

#include <SDL.h>

#include <string>
#include <vector>

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "game/kit/GameSheets.h"
#include "game/kit/WindowRig.h"
#include "game/world/Camera.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/CharaStatus.h"
#include "game/world/Effects.h"
#include "game/world/Group.h"
#include "game/world/LightCircles.h"
#include "game/world/MapCharas.h"
#include "game/world/Party.h"
#include "game/world/UseEvents.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "scenario/ChipRecords.h"
#include "scenario/ItemData.h"
#include "scenario/Map.h"
#include "support/WorldRecords.h"
#include "support/WorldTeardown.h"

namespace {

// Drives the view, camera and animation rows from small script functions and checks the globals,
// pixels and number of frames they leave. Make sets up three party members, a at (2, 2), b at (5,
// 5) and c at (2, 6), with a as the current one. Script functions store results in r, which the
// tests read through At. Shown frames are recorded in flips_, and tests call ForgetFlips between
// runs to count from zero. Input is pushed as SDL events and takes effect when Step polls before
// the play step.
constexpr char kViewScript[] = R"(
void* none; void* a; void* b; void* c; void* u; int r[20]; float fx;

void Make() {
  a = CreateChara(1, 1); b = CreateChara(1, 1); c = CreateChara(1, 1);
  RegisterChara(1, a); RegisterChara(2, b); RegisterChara(3, c);
  RegisterParty(1, "P");
  SetCharaParty(a, 1); SetCharaParty(b, 1); SetCharaParty(c, 1);
  PutChara(a, 2, 2, -1, 0); PutChara(b, 5, 5, -1, 0); PutChara(c, 2, 6, -1, 0);
  SetCurrentChara(a);
}
void Light() { SetLightMode(7); r[0] = 0; }
void Dark() { SetLightMode(-3); }
void Dir5() { SetRenderDir(5); }
void DirM1() { SetRenderDir(-1); }
void Fix() { FixRenderDir(1); }
void Centre() { SetRenderCenter((float)2.9, (float)-0.5, (float)1.0); }
void Move0() { MoveRenderCenter((float)4.0, (float)4.0, (float)1.0, 0, 0); }
void Move4() { MoveRenderCenter((float)1.0, (float)6.0, (float)2.0, 4, 0); }
void Play0() { PlayAnimation(0, 0); }
void Play1() { PlayAnimation(1, 6); }
void Render0() { RenderMap(0); }
void NoClear() { SetBackColor(-1); }
void Faces() { r[1] = DrawFace(2, 3, 0); r[2] = DrawFace(2, 3, 1); }
void Compass() { ShowCompass(); }
void Transit() { TransitMap(2, 15); }
void Walk() { r[3] = PushCharaAnim(a, 2, 3, 1); WaitCharaAnim(a, 0); }
void WaitAll() { WaitAllAnim(0); }
void Endless() { r[9] = PushCharaAnim(b, -1, 2000000000, 1); WaitAllAnim(0); }
void Face0() { r[1] = DrawFace(2, 3, 0); }
void Uses() {
  u = DetectItemUse(3); r[4] = GetCharaDir(u);
  r[5] = DetectItemUse(3) == b; r[6] = DetectItemUse(3) == none; r[7] = DetectMagicUse(3) == none;
  r[8] = DetectItemUse(0) == none;
}
void Step() { PeekAllMessage(); NormalProcess(1); }
)";

// Holds the scenario, map and compiled script shared by these tests. Characters are reached
// through the handles that the script keeps in its variables, so a test and the script work on the
// same objects.
class ViewScriptTest : public WindowTest, public CBuiltinCaller {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto* hero = records.Template(1, "Hero", 10, 20, {});
    hero->m_Growth[kCurveLife] = CGrowthParam(50, 500, 1.0f);
    hero->m_Growth[kCurveSpeed] = CGrowthParam(5, 5, 1.0f);
    hero->m_Growth[kCurveAction] = CGrowthParam(10, 10, 1.0f);
    records.Add<CSurfaceData>(ScenarioTable::Surfaces, 1, "ground")->m_Standable = 1;
    records.ItemOf<CItemData>(3, "Herb", 1);
    // Templates, surface and item are complete before Open; the map then takes its surface from
    // the opened scenario, not from the record being built.
    ASSERT_TRUE(records.Open(dir));
    g_Map = new CMap();
    auto* ground = Rec<CSurfaceData>(ScenarioTable::Surfaces, 1);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) g_Map->SetSurface(x, y, ground, 0, 1, 4, 1);
    }
    g_CompassWindow.Init(0, 26, 4, 2, 1);
    g_CompassSheet.Create(64, 128);
    // One 64 by 32 strip for each view direction, in different colours, so that a pixel tells
    // which strip was drawn: view 0 is 0x404040, view 1 is 0x808080.
    for (int d = 0; d < 4; ++d) g_CompassSheet.FillRect(0, 32 * d, 64, 32, 0x404040 * (d + 1));
    CreateLightCircles();
    program_.Compile(kViewScript);
    ASSERT_EQ(program_.TakeLog(), "");
    ASSERT_TRUE(program_.Run("Make"));
    // Frames from the setup must not count in a test.
    ForgetFlips();
  }
  void TearDown() override {
    // The hook may capture a test's locals, so it goes first. Use events refer to characters and
    // are cleared before the world is torn down.
    SetWorldCallHook({});
    ClearUseEvents();
    TearDownWorld();
    ClearArrivalAndView();
    CloseWorldScenario();
    g_CompassSheet.Free();
    WindowTest::TearDown();
  }
  bool Run(const char* f) { return program_.Run(f); }
  // Script ints take 4 bytes, so r[9] lies 36 bytes after the start of r.
  int At(int i) { return ReadScript<std::int32_t>(program_.VariableCell("r") + 4 * i); }
  // The variable holds a script handle, not a C++ pointer, so it has to be looked up.
  CChara* C(const char* name) { return FindCharaByHandle(ReadScript<ScriptAddr>(program_.VariableCell(name))); }
  // A key pressed (down) or let go at the next poll.
  void Push(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    event.key.windowID = SDL_GetWindowID(window_->GetSdlWindow());
    SDL_PushEvent(&event);
  }
  // One play step with the keys held down during it, let go afterwards.
  void StepWith(std::initializer_list<SDL_Scancode> keys) {
    // All keys are queued before the step and are read by its one poll, so they count as pressed
    // in the same frame.
    for (SDL_Scancode k : keys) Push(k, true);
    ASSERT_TRUE(Run("Step"));
    // The release is polled here, outside the play step; otherwise the same key in the next
    // StepWith would be held rather than newly pressed.
    for (SDL_Scancode k : keys) Push(k, false);
    PeekAllMessage();
  }

  TempDir dir;
  CWorldRecords records;
  CCompiledProgram program_;
};

TEST_F(ViewScriptTest, TheViewRowsSetTheirStateWithoutMovingTheCamera) {
  // A value that none of the first four runs would set, so a camera moved by them shows up.
  g_CameraCellX = 7;
  // Light modes are clamped to 0..2: 7 becomes 2 and -3 becomes 0.
  ASSERT_TRUE(Run("Light"));
  EXPECT_EQ(g_LightMode, 2);
  ASSERT_TRUE(Run("Dark"));
  EXPECT_EQ(g_LightMode, 0);
  // Directions wrap around at four instead: 5 becomes 1 and -1 becomes 3.
  ASSERT_TRUE(Run("Dir5"));
  EXPECT_EQ(g_ViewDir, 1);
  ASSERT_TRUE(Run("DirM1"));
  EXPECT_EQ(g_ViewDir, 3);
  EXPECT_EQ(g_CameraCellX, 7);
  ASSERT_TRUE(Run("Fix"));
  EXPECT_EQ(g_ViewFixed, 1);
  // The cell comes from (2.9, -0.5, 1.0): 2.9 is cut to 2, not rounded to 3, and -0.5 gives 0,
  // where rounding down would give -1.
  ASSERT_TRUE(Run("Centre"));
  EXPECT_EQ(g_CameraCellX, 2);
  EXPECT_EQ(g_CameraCellY, 0);
  EXPECT_EQ(g_CameraCellLevel, 1);
  ASSERT_TRUE(Run("NoClear"));
  EXPECT_EQ(g_BackColor, -1);
  EXPECT_TRUE(flips_.empty());
}

TEST_F(ViewScriptTest, MoveRenderCenterShowsItsFramesEndingAtTheNewOrigin) {
  g_CameraX = 0;
  g_CameraY = 0;
  // A move over 0 frames still shows one frame, at the target.
  ASSERT_TRUE(Run("Move0"));
  EXPECT_EQ(flips_.size(), 1u);
  const int x = g_CameraX, y = g_CameraY;
  ForgetFlips();
  ASSERT_TRUE(Run("Move0"));  // the same origin: one frame
  EXPECT_EQ(flips_.size(), 1u);
  EXPECT_EQ(g_CameraX, x);
  EXPECT_EQ(g_CameraY, y);
  ForgetFlips();
  std::vector<std::pair<int, int>> shown;
  // Notes the camera at every shown frame, so the path can be checked and not just its end.
  onFlip_ = [&](const CDib&) { shown.push_back({g_CameraX, g_CameraY}); };
  ASSERT_TRUE(Run("Move4"));
  ASSERT_EQ(shown.size(), 4u);
  // Overwrites the camera globals with the expected origin; the glide's own values are already
  // kept in shown.
  CenterCameraOnPoint(1.0f, 6.0f, 2.0f);
  EXPECT_EQ(shown.back(), std::make_pair(g_CameraX, g_CameraY));
}

TEST_F(ViewScriptTest, AnimationLoopsShowTheirFramesWithTheWindowsAsked) {
  std::vector<std::string> names;
  SetWorldCallHook([&](const char* name) { names.emplace_back(name); });
  // Zero frames asked, none shown.
  ASSERT_TRUE(Run("Play0"));
  EXPECT_TRUE(flips_.empty());
  ASSERT_TRUE(Run("Play1"));
  EXPECT_EQ(flips_.size(), 1u);
  // The one frame of Play1 asks for the status window once; its compass is checked by the pixel
  // below.
  EXPECT_EQ(names, std::vector<std::string>{"ShowMiniStatus"});
  // The compass window starts at tile row 26, or 26 * 16 = 416, and is 32 pixels high and 64 wide,
  // so row 440, column 20 lies inside it.
  EXPECT_EQ(g_Screen->Row(440)[20] & 0xFFFFFF, 0x404040u);  // the compass of view 0
  // RenderMap draws without advancing and shows nothing.
  CParticle& p = CParticle::Create(0xFFFFFF);
  // Advancing the animation would shrink the particle from 5; its size after RenderMap shows that
  // no step was taken.
  p.size = 5;
  p.shrink = 1;
  ASSERT_TRUE(Run("Render0"));
  EXPECT_EQ(p.size, 5.0f);
  EXPECT_EQ(flips_.size(), 1u);
  // The reference p is dead from here on.
  ClearParticles();
}

TEST_F(ViewScriptTest, RowsWithoutAMapKeepTheirFrames) {
  CMap* map = g_Map;
  g_Map = nullptr;
  ASSERT_TRUE(Run("Play1"));
  ASSERT_TRUE(Run("Transit"));
  // One frame from PlayAnimation and 15 from TransitMap: without a map there is no map to draw,
  // but the timing stays the same.
  EXPECT_EQ(flips_.size(), 1u + 15u);
  // The map goes back into its global so that the teardown finds it.
  g_Map = map;
}

TEST_F(ViewScriptTest, TransitMapEndsOnTheMapAtTheTargetCell) {
  g_CameraCellX = 4;
  g_CameraCellY = 4;
  g_CameraCellLevel = 1;
  ASSERT_TRUE(Run("Transit"));
  ASSERT_EQ(flips_.size(), 15u);
  // Draws the expected end picture afresh, with the camera on the target cell, and compares it
  // with the last of the 15 frames, which must hold no trace of the transition.
  CenterCameraOnCell(4, 4, 1);
  g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 0);
  EXPECT_EQ(flips_.back().checksum, PictureChecksum(*g_Screen));
}

TEST_F(ViewScriptTest, DrawFaceGivesWhetherItDrewAndDoesNotFlip) {
  g_FaceSheet.Create(640, 128);
  // Only the first 128 by 128 square is coloured. Face 1 shows it, while face 0 draws nothing and
  // gives 0.
  g_FaceSheet.FillRect(0, 0, 128, 128, 0x00C000);
  const auto untouched = PictureChecksum(*g_Screen);
  ASSERT_TRUE(Run("Face0"));
  EXPECT_EQ(At(1), 0);
  EXPECT_EQ(PictureChecksum(*g_Screen), untouched);
  ASSERT_TRUE(Run("Faces"));
  EXPECT_EQ(At(1), 0);
  EXPECT_EQ(At(2), 1);
  EXPECT_TRUE(flips_.empty());
  // The window at tile (2, 3) is gone, but its picture stays on the back
  // buffer: the portrait inside the frame, the screen beside it as it was.
  EXPECT_EQ(g_Screen->Row(48 + 16 + 64)[32 + 16 + 64] & 0xFFFFFF, 0x00C000u);
  // A point well away from the window, still in the background colour.
  EXPECT_EQ(g_Screen->Row(300)[400] & 0xFFFFFF, 0x102030u);
  g_FaceSheet.Free();
}

TEST_F(ViewScriptTest, WaitAllAnimShowsFramesForAsLongAsTheSceneRuns) {
  // A wait of two thousand million frames never ends within a test; the
  // guard takes the waiting character off the map after 200 frames, and
  // the loop must end right after that frame, not before.
  CChara* b = C("b");
  int polls = 0;
  bool guarded = false;
  SetInputFeeder([&](int) {
    // Ends the test by an exception if the loop goes on after the character has gone.
    if (++polls > 1000) throw RunawayLoop{};
    if (polls == 200) {
      // Records that b still had its wait pending, so the loop ends because of the removal and not
      // because the wait ran out.
      guarded = b->GetCommands() != nullptr;
      RemoveMapChara(b);
    }
  });
  ASSERT_TRUE(Run("Endless"));
  // The feeder refers to locals of this test.
  SetInputFeeder({});
  EXPECT_EQ(At(9), 1);
  EXPECT_TRUE(guarded);
  // The loop polls once per frame: poll 200 removes b, frame 200 is still shown, and then the loop
  // finds nothing left to wait for.
  EXPECT_EQ(polls, 200);
  EXPECT_EQ(flips_.size(), 200u);
}

TEST_F(ViewScriptTest, WaitCharaAnimShowsFramesUntilTheWalkEnds) {
  CChara* a = C("a");
  ASSERT_TRUE(Run("Walk"));
  EXPECT_EQ(At(3), 1);
  EXPECT_TRUE(a->IsIdle());
  // Direction 2 is +x.
  EXPECT_EQ(a->m_X, 5);
  EXPECT_EQ(a->m_Y, 2);
  EXPECT_GT(flips_.size(), 3u);
  ForgetFlips();
  // With nobody moving, the wait returns before showing a frame.
  ASSERT_TRUE(Run("WaitAll"));
  EXPECT_TRUE(flips_.empty());
}

TEST_F(ViewScriptTest, UseEventsComeBackAsHandlesOncePerUse) {
  CChara* a = C("a");
  // GetCharaDir reads this value back, so r[4] = 3 shows that the script's handle leads to a.
  a->m_Variant = 3;
  const auto* herb = Rec<CItemData>(ScenarioTable::Items, 3);
  AddItemUseEvent(a, herb);
  AddItemUseEvent(C("b"), herb);
  // Each detection takes one event, oldest first: a, then b, then none. No magic was used, and
  // item 0 matches nothing.
  ASSERT_TRUE(Run("Uses"));
  EXPECT_EQ(C("u"), a);
  EXPECT_EQ(At(4), 3);
  EXPECT_EQ(At(5), 1);
  EXPECT_EQ(At(6), 1);
  EXPECT_EQ(At(7), 1);
  EXPECT_EQ(At(8), 1);
}

TEST_F(ViewScriptTest, ThePlayStepDropsTheLastFramesUseEvents) {
  AddItemUseEvent(C("a"), Rec<CItemData>(ScenarioTable::Items, 3));
  ASSERT_TRUE(Run("Step"));
  // The event was added before the step, so it belongs to the frame before and is gone afterwards.
  EXPECT_EQ(CountUseEvents(), 0);
  EXPECT_EQ(flips_.size(), 1u);
}

TEST_F(ViewScriptTest, TheTurnButtonsTurnTheViewAndRecentreOnTheHero) {
  // Away from the hero at x = 2, so that recentring can be seen.
  g_CameraCellX = 9;
  StepWith({SDL_SCANCODE_S});
  EXPECT_EQ(g_ViewDir, 1);
  EXPECT_EQ(g_CameraCellX, 2);
  // The two turn buttons cancel each other out, and the view stays at 1.
  StepWith({SDL_SCANCODE_A, SDL_SCANCODE_S});
  EXPECT_EQ(g_ViewDir, 1);
  // A fixed view ignores the turn button.
  g_ViewFixed = 1;
  StepWith({SDL_SCANCODE_S});
  EXPECT_EQ(g_ViewDir, 1);
}

TEST_F(ViewScriptTest, SwitchingMembersGlidesTheCameraOverThreeFrames) {
  CChara* before = g_ControlledChara;
  StepWith({SDL_SCANCODE_D});
  EXPECT_NE(g_ControlledChara, before);
  // Three frames of the glide and one of the play step itself.
  EXPECT_EQ(flips_.size(), 3u + 1u);
  // Kept before the next call overwrites the camera; the glide must end exactly where a direct
  // centring on the new member puts it.
  const int x = g_CameraX, y = g_CameraY;
  CenterCameraOnCell(g_ControlledChara->m_X, g_ControlledChara->m_Y, g_ControlledChara->GetHeightLevel());
  EXPECT_EQ(g_CameraX, x);
  EXPECT_EQ(g_CameraY, y);
  // There and back in one frame: no glide.
  CChara* now = g_ControlledChara;
  ForgetFlips();
  // D and C switch in opposite directions, so the controlled character is the same at the end and
  // only the step's own frame is shown.
  StepWith({SDL_SCANCODE_D, SDL_SCANCODE_C});
  EXPECT_EQ(g_ControlledChara, now);
  EXPECT_EQ(flips_.size(), 1u);
}

}  // namespace
