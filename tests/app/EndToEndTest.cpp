// The whole player on a scenario written by the project's own writers, with
// compiled scripts: the title (the scenario's or the built-in one), New
// Game, a map function that draws with the bitmap built-ins, saves the
// screen and ends the program.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "AppRig.h"
#include "app/Startup.h"
#include "foundation/graphics/Dib.h"
#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

constexpr const char* kEndToEndScript = R"(
void Title() { NewGame(); }

mapfunc MapMain() {
  FillRect(-1, 0, 0, 640, 480, 0x203040);
  InitBitmap(0, 64, 32);
  FillRect(0, 0, 0, 64, 32, 0xFF00FF);
  FillRect(0, 8, 8, 48, 16, 0xC08020);
  SetColorKey(0, 0xFF00FF);
  PlainStamp(-1, 100, 100, 0, 0, 0, 64, 32);
  AlphaStamp(-1, 300, 200, 0, 0, 0, 64, 32, 128);
  DrawRect(-1, 500, 400, -50, -30, 0xFFFFFF);
  DrawLine(-1, 0, 479, 639, 0, 0x00FF00);
  SaveBitmap(-1, "shot.bmp");
  FlipScreen();
  ForceShutDown();
}
)";

std::vector<unsigned char> DefaultConfig() {
  std::vector<unsigned char> bytes;
  auto put = [&](std::int32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i)));
  };
  for (int v : {201, 3, 1, 1, 0, 37, 38, 39, 40, 38, 40, 90, 88, 65, 83, 68, 67, 17, 33, 34, 17}) put(v);
  for (int v = 112; v <= 121; ++v) put(v);
  for (int v = 49; v <= 57; ++v) put(v);
  put(48);
  for (int v : {1, 3, 0, 2, 3, 2, 12, 13}) put(v);
  for (int i = 0; i < 28; ++i) put(-1);
  return bytes;
}

std::uint32_t At(const CDib& picture, int x, int y) { return picture.Row(y)[x] & 0xFFFFFF; }

class EndToEndTest : public AppTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EndToEndTest, TitleNewGameAndAMapFunctionThatDrawsSavesAndEnds) {
  const bool builtinTitle = GetParam();
  FixtureScenario scenario;
  scenario.folder = "Demo Game";
  scenario.startMap = "Start.map";
  scenario.maps = {{"Start.map", "MapMain"}};
  scenario.titleFunction = builtinTitle ? "" : "Title";
  std::string folder = WriteFixture(dir_, scenario);
  // A small window skin: one colour each, which unscrambling leaves as it is.
  CDib frame(128, 96), graph(96, 32);
  frame.FillRect(0, 0, 128, 96, 0x4060A0);
  graph.FillRect(0, 0, 96, 32, 0x40A060);
  ASSERT_TRUE(frame.SaveFile((folder + "DATA/_Frame.bmp").c_str()));
  ASSERT_TRUE(graph.SaveFile((folder + "DATA/_Graph.bmp").c_str()));
  TempDir sources;
  std::ofstream(sources.File("Main.c")) << kEndToEndScript;
  ASSERT_TRUE(WriteScriptArchiveFromFolder(sources.Path().string(), "Scripts", "Flow", folder + "DATA/Script.dat"));
  const std::vector<std::string> before = ListFiles(folder);

  // The compiled program, not the rig's stand-ins.
  SetScriptBinding({});
  std::vector<std::uint64_t> checksums;
  CDib mapPicture(kScreenWidth, kScreenHeight);
  int frames = 0;
  SetPresentHook([&](const CDib& picture) {
    checksums.push_back(PictureChecksumOf(picture));
    ++frames;
    // The map function's own frame: the one that shows its line's end.
    if (At(picture, 0, 479) == 0x00FF00) picture.PlainStamp(&mapPicture, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
  });
  int poll = 0, titlePoll = -1;
  if (builtinTitle) {
    SetStartupStepHook([&](const char* step) {
      if (std::string(step) == "RunGame") titlePoll = poll + 1;
    });
    SetInputFeeder([&](int) {
      ++poll;
      if (titlePoll < 0 || !g_MainWindow) return;
      const int offset = poll - titlePoll;
      auto key = [&](SDL_Scancode code, bool down) {
        SendKeyToGame(code, down);
      };
      if (offset == 10 || offset == 40) key(SDL_SCANCODE_Z, true);
      if (offset == 11 || offset == 41) key(SDL_SCANCODE_Z, false);
      if (offset == 25) key(SDL_SCANCODE_UP, true);
      if (offset == 26) key(SDL_SCANCODE_UP, false);
    });
  }

  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);
  EXPECT_TRUE(Boxes().Boxes().empty()) << Boxes().Texts().front();

  // The map function's picture (Part of the bitmap built-ins' rules).
  EXPECT_EQ(At(mapPicture, 10, 10), 0x203040u);
  EXPECT_EQ(At(mapPicture, 104, 104), 0x203040u);  // the key colour is left out
  EXPECT_EQ(At(mapPicture, 110, 110), 0xC08020u);
  EXPECT_EQ(At(mapPicture, 304, 204), 0x203040u);
  EXPECT_EQ(At(mapPicture, 310, 210), 0x705830u);  // half of each
  EXPECT_EQ(At(mapPicture, 639, 0), 0x00FF00u);
  EXPECT_EQ(At(mapPicture, 475, 385), 0x203040u);  // an outline, not filled
  int white = 0;
  for (int y = 360; y < 410; ++y) white += At(mapPicture, 475, y) == 0xFFFFFF;
  EXPECT_EQ(white, 2);

  // After it, the 15 frames of the fade, the last one black.
  ASSERT_GE(checksums.size(), 16u);
  const std::uint64_t mapChecksum = PictureChecksumOf(mapPicture);
  EXPECT_EQ(checksums[checksums.size() - 16], mapChecksum);
  CDib black(kScreenWidth, kScreenHeight);
  EXPECT_EQ(checksums.back(), PictureChecksumOf(black));
  EXPECT_EQ(PictureChecksumOf(g_WorkScreens[2]), mapChecksum);

  // The scenario folder gained the shot and the settings, nothing else.
  std::vector<std::string> after = before;
  after.push_back("Config.dat");
  after.push_back("shot.bmp");
  std::sort(after.begin(), after.end());
  EXPECT_EQ(ListFiles(folder), after);
  EXPECT_EQ(std::filesystem::file_size(folder + "shot.bmp"), 921654u);
  CDib shot;
  ASSERT_TRUE(shot.LoadFile((folder + "shot.bmp").c_str()));
  EXPECT_EQ(PictureChecksumOf(shot), mapChecksum);
  EXPECT_EQ(dir_.ReadBytes("Demo Game/Config.dat"), DefaultConfig());
  EXPECT_TRUE(ListFiles(exeDir_.Path().string()).empty());
}

INSTANTIATE_TEST_SUITE_P(Titles, EndToEndTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BuiltinTitle" : "ScenarioTitle"; });

}  // namespace
