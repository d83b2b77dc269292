// The whole player drawing its map: the title starts a new game, the map
// function puts a hero and a ghost down, the player walks the hero with a
// held key and turns the view twice, the light mode changes, a face is drawn,
// the screen is saved and the program ends. Everything the program reads was
// written by the project's writer, the pictures scrambled as a scenario
// keeps them.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "AppRig.h"
#include "BoxGlyphs.h"
#include "RenderScenario.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/FontFactory.h"
#include "foundation/platform/FontGlyphSource.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "game/world/Chara.h"
#include "game/world/ViewState.h"
#include "support/GoldenRegion.h"

namespace {

constexpr const char* kRenderScript = R"(
void Title() { NewGame(); }

mapfunc Start() {
  void* hero; int i;
  hero = CreateChara(1, 1);
  RegisterChara(1, hero);
  PutChara(hero, 4, 4, -1, 3);
  SetCurrentChara(hero);
  PutChara(CreateChara(2, 1), 3, 5, -1, 0);
  SetRenderCenter((float)4.0, (float)4.0, (float)1.0);
  SetBackColor(MakeColor(16, 24, 48));
  for (i = 0; i < 90; i++) {
    PeekAllMessage();
    if (i == 60) SetLightMode(2);
    NormalProcess(1);
  }
  DrawFace(30, 1, 1);
  SaveBitmap(-1, "shot.bmp");
  FlipScreen();
  ForceShutDown();
}
)";

// The frame presented at play frame i, as the map function's loop counts.
struct PlayFrame {
  int heroX = 0, heroY = 0, view = 0, cellX = 0, cellY = 0;
  CDib compass;  // the screen's (16, 432) 64 x 32
};

class RenderEndToEndTest : public AppTest {
 protected:
  void TearDown() override {
    SetFontMaker({});
    AppTest::TearDown();
  }
};

TEST_F(RenderEndToEndTest, TheHeroWalksTheViewTurnsAndTheFrameIsSaved) {
  CWorldRecords records;
  const RenderRecords map = AddRenderRecords(records);
  RenderPictures pictures;
  const std::string folder = WriteRenderScenario(dir_.Path() / "Render", RenderHeader(), records, map, kRenderScript, &pictures);
  const std::vector<std::string> before = ListFiles(folder);
  SetScriptBinding({});
  SetFontMaker([](const CFontRequest&) { return new CBoxGlyphs(); });

  // Play frames are counted by the play step's own first call, the drop of
  // the previous frame's use events; the map load drops them once before.
  // So the map function's loop polls for frame i after i + 1 drops and
  // presents frame i after i + 2.
  int clears = 0;
  worldHook_ = [&](const char* name) {
    if (std::string(name) == "ClearUseEvents") ++clears;
  };
  int polls = 0;
  SetInputFeeder([&](int) {
    ++polls;
    // A run that never reaches its end is closed instead of spinning.
    if (polls > 5000 && g_MainWindow) {
      CloseRunawayGame();
    }
    if (clears < 1 || !g_MainWindow) return;
    const int frame = clears - 1;
    const auto send = &SendKeyToGame;
    if (frame == 5) send(SDL_SCANCODE_RIGHT, true);  // button 2, held in frames 5 to 20
    if (frame == 21) send(SDL_SCANCODE_RIGHT, false);
    if (frame == 30 || frame == 45) send(SDL_SCANCODE_S, true);  // button 9
    if (frame == 31 || frame == 46) send(SDL_SCANCODE_S, false);
  });
  std::map<int, PlayFrame> frames;
  int afterPlay = 0;  // frames presented after the 90 play frames
  CDib faceFrame;
  SetPresentHook([&](const CDib& picture) {
    ++flipRun_;
    ++flips_;
    if (clears < 2) return;
    const int frame = clears - 2;
    if (frame < 89 || (frame == 89 && !frames.count(89))) {
      PlayFrame& f = frames[frame];
      if (g_ControlledChara) {
        f.heroX = g_ControlledChara->m_X;
        f.heroY = g_ControlledChara->m_Y;
      }
      f.view = g_ViewDir;
      f.cellX = g_CameraCellX;
      f.cellY = g_CameraCellY;
      f.compass.Create(64, 32);
      picture.PlainStamp(&f.compass, 0, 0, 16, 432, 64, 32);
      return;
    }
    if (++afterPlay == 1) {
      faceFrame.Create(640, 480);
      picture.PlainStamp(&faceFrame, 0, 0, 0, 0, 640, 480);
    }
  });

  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);  // the exit hook with code 0
  EXPECT_TRUE(Boxes().Texts().empty()) << ::testing::PrintToString(Boxes().Texts());
  std::vector<std::string> flips;
  for (const std::string& t : trace_) {
    if (t.rfind("flips:", 0) == 0) flips.push_back(t);
  }
  // The new game's fade (15), then 90 play frames, the face frame and the
  // fade of ForceShutDown (15) in one run.
  EXPECT_EQ(flips, (std::vector<std::string>{"flips:1", "flips:121"})) << ::testing::PrintToString(trace_);
  ASSERT_EQ(frames.size(), 90u);
  EXPECT_EQ(afterPlay, 1 + 15);

  // Three steps along +x, one cell per 6 frames, each starting as the last
  // ends: the hero's cell changes when a step starts.
  std::vector<int> starts;
  for (int i = 1; i < 90; ++i) {
    if (frames[i].heroX != frames[i - 1].heroX) starts.push_back(i);
  }
  EXPECT_EQ(starts, (std::vector<int>{5, 11, 17}));
  EXPECT_EQ(frames[0].heroX, 4);
  EXPECT_EQ(frames[89].heroX, 7);
  EXPECT_EQ(frames[89].heroY, 4);

  // The compass shows the view: rows 0, 32 and 64 of its sheet in frames 29,
  // 30 and 45; keyed pixels show the window under it.
  for (const auto& [frame, view] : {std::pair{29, 0}, {30, 1}, {45, 2}}) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(frames[frame].view, view);
    int differing = 0, compared = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 64; ++x) {
        const std::uint32_t source = pictures.compass.Row(32 * view + y)[x] & 0xFFFFFF;
        if (source == 0xFF00FF) continue;
        ++compared;
        differing += (frames[frame].compass.Row(y)[x] & 0xFFFFFF) != source;
      }
    }
    EXPECT_GT(compared, 0);
    EXPECT_EQ(differing, 0);
  }
  // After each turn the camera's cell is the hero's.
  for (int frame : {30, 45}) {
    EXPECT_EQ(frames[frame].cellX, frames[frame].heroX) << frame;
    EXPECT_EQ(frames[frame].cellY, frames[frame].heroY) << frame;
  }

  // "shot.bmp" is the face frame. Its map square and the face window are
  // goldens, drawn in light mode 2 with the box glyphs; the frame-rate text
  // at the top left lies outside both.
  CDib shot;
  ASSERT_TRUE(shot.LoadFile((folder + "shot.bmp").c_str()));
  ASSERT_TRUE(shot.HasSize(640, 480));
  ASSERT_TRUE(faceFrame.HasSize(640, 480));
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) differing += (shot.Row(y)[x] & 0xFFFFFF) != (faceFrame.Row(y)[x] & 0xFFFFFF);
  }
  EXPECT_EQ(differing, 0);
  ExpectRegionMatchesGolden(shot, 192, 112, 256, 256, "render/end-to-end-map");
  ExpectRegionMatchesGolden(shot, 480, 16, 160, 160, "render/end-to-end-face");
  EXPECT_EQ(shot.Row(300)[630] & 0xFFFFFF, 0x101830u);  // the back colour around the map

  // The folder gains the picture and the default settings file only.
  EXPECT_EQ(std::filesystem::file_size(folder + "shot.bmp"), 921654u);
  EXPECT_EQ(std::filesystem::file_size(folder + "Config.dat"), 308u);
  std::vector<std::string> after = before;
  after.push_back("Config.dat");
  after.push_back("shot.bmp");
  std::sort(after.begin(), after.end());
  EXPECT_EQ(ListFiles(folder), after);
}

}  // namespace
