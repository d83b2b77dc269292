// The demo played through the whole program: the built-in title, New Game,
// the walk from the town into the field and back, and a party that stands
// still in the field until it falls and the game is over. Only injected
// keys drive it, on the test clock; glyphs come from a fake source so that
// the pictures do not depend on the machine's fonts.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AppRig.h"
#include "app/Startup.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/FakeSoundBackend.h"
#include "foundation/platform/FontFactory.h"
#include "foundation/platform/FontGlyphSource.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/MapCharas.h"
#include "game/world/ViewState.h"
#include "scenario/CharaData.h"
#include "scenario/Map.h"
#include "tools/lib/DemoScenario.h"

namespace {

// Every character a box patterned by its code.
class CBoxGlyphs : public IGlyphSource {
 public:
  int GetAscent() override { return 12; }
  bool GetGlyph(unsigned code, CGlyph& glyph) override {
    glyph = CGlyph();
    const bool wide = code > 0xFF;
    glyph.advance = static_cast<std::int16_t>(wide ? 12 : 7);
    if (code == ' ') return true;
    glyph.width = wide ? 10 : 5;
    glyph.height = 9;
    glyph.originY = 9;
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x < glyph.width; ++x) glyph.levels.push_back(((code >> ((x + 3 * y) % 16)) & 1) ? 64 : 16);
    return true;
  }
};

// Where a character stands: "x,y,level,facing".
std::string Where(const CChara* c) {
  if (!c) return "none";
  int x = -1, y = -1, level = -1;
  c->GetCellPos(x, y, level);
  return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(level) + "," +
         std::to_string(c->m_Variant);
}

std::string MapFunction() { return g_Map ? g_Map->GetMapFunctionName() : ""; }

int LivingMonsters() {
  int n = 0;
  for (CCharaRef* r = g_MapCharas; r; r = r->Next()) {
    CChara* c = r->GetChara();
    n += c && c->IsAlive() && !c->IsRegistered() && c->GetData() && c->GetData()->GetId() == 3;
  }
  return n;
}

bool UpdatingGoldens() {
  const char* update = std::getenv("LUMOX_UPDATE_GOLDENS");
  return update && std::string(update) == "1";
}

// The picture against its golden in tests/data/app, which only an update
// run writes.
void ExpectGolden(const CDib& picture, const std::string& name) {
  const std::string golden = std::string(LUMOX_TEST_DATA_DIR) + "/app/" + name;
  if (UpdatingGoldens()) {
    ASSERT_TRUE(picture.SaveFile(golden.c_str())) << golden;
  }
  CDib expected;
  ASSERT_TRUE(expected.LoadFile(golden.c_str())) << golden;
  EXPECT_EQ(PictureChecksumOf(picture), PictureChecksumOf(expected)) << name;
}

class DemoEndToEndTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    std::string reason;
    ASSERT_TRUE(WriteDemoScenario(dir_.Path().string(), &reason)) << reason;
    folder_ = dir_.Path().string() + "/";
    // The settings: scroll margin 3, normal speed, no frame-rate display.
    std::vector<unsigned char> config(16, 0);
    config[0] = 201;
    config[4] = 3;
    config[8] = 1;
    dir_.WriteBytes("Config.dat", config);
    SetScriptBinding({});
    SetFontMaker([](const CFontRequest&) { return new CBoxGlyphs(); });
    SetSoundBackend(&sound_);
    SetStartupStepHook([this](const char* step) {
      if (std::string(step) == "RunGame") StartTitle();
    });
    SetInputFeeder([this](int) { Feed(); });
    SetPresentHook([this](const CDib& picture) {
      ++flips_;
      if (!last_.HasSize(picture.GetWidth(), picture.GetHeight())) last_.Create(picture.GetWidth(), picture.GetHeight());
      picture.PlainStamp(&last_, 0, 0, 0, 0, picture.GetWidth(), picture.GetHeight());
      if (onPresent_) onPresent_(picture);
    });
  }
  void TearDown() override {
    SetFontMaker({});
    SetSoundBackend(nullptr);
    AppTest::TearDown();
  }

  // The built-in title: Z cuts its opening short, Up moves from Load to New
  // Game and Z takes it.
  void StartTitle() {
    Tap(5, SDL_SCANCODE_Z);
    Tap(20, SDL_SCANCODE_UP);
    Tap(30, SDL_SCANCODE_Z);
  }

  // Keys by poll, counted from now.
  void At(int after, SDL_Scancode code, bool down) { keys_[poll_ + after].push_back({code, down}); }
  void Tap(int after, SDL_Scancode code) {
    At(after, code, true);
    At(after + 1, code, false);
  }
  void Feed() {
    ++poll_;
    // A run that never reaches its end is closed instead of spinning.
    if (poll_ == kRunaway) Push(SDL_QUIT, SDL_SCANCODE_UNKNOWN, false);
    if (onPoll_) onPoll_();
    auto it = keys_.find(poll_);
    if (it == keys_.end() || !g_MainWindow) return;
    for (auto [code, down] : it->second) Push(down ? SDL_KEYDOWN : SDL_KEYUP, code, down);
  }
  static void Push(Uint32 type, SDL_Scancode code, bool) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    if (g_MainWindow) event.key.windowID = SDL_GetWindowID(g_MainWindow->GetSdlWindow());
    SDL_PushEvent(&event);
  }
  // The map function in force changed since the last poll.
  bool MapChanged() {
    const std::string now = MapFunction();
    if (now == lastMap_) return false;
    lastMap_ = now;
    return true;
  }

  static constexpr int kRunaway = 30000;
  std::string folder_;
  CFakeSoundBackend sound_;
  std::map<int, std::vector<std::pair<SDL_Scancode, bool>>> keys_;
  int poll_ = 0;
  std::string lastMap_;
  std::function<void()> onPoll_;
  std::function<void(const CDib&)> onPresent_;
  CDib last_;
};

// The town's east column leads into the field and the field's west column
// back: each map function puts the party at the arrival that the other set
// and shows it centred.
TEST_F(DemoEndToEndTest, ThePartyWalksFromTheTownIntoTheFieldAndBack) {
  std::vector<std::string> visits;
  int arrivalPolls = 0;
  CDib town, field;
  auto keep = [this](CDib& into) {
    into.Create(last_.GetWidth(), last_.GetHeight());
    last_.PlainStamp(&into, 0, 0, 0, 0, last_.GetWidth(), last_.GetHeight());
  };
  int changedAt = 0;
  onPoll_ = [&] {
    // The arrival as shown 20 frames after the map load, before any key.
    if (poll_ == changedAt + 20 && visits.size() == 1) keep(town);
    if (poll_ == changedAt + 20 && visits.size() == 2) keep(field);
    if (!MapChanged() || lastMap_.empty()) return;
    changedAt = poll_;
    CChara* hero = FindRegisteredChara(1);
    CChara* companion = FindRegisteredChara(2);
    visits.push_back(lastMap_ + " " + Where(hero) + " " + Where(companion) + " camera " +
                     std::to_string(g_CameraCellX) + "," + std::to_string(g_CameraCellY) + " controlled " +
                     std::to_string(g_ControlledChara == hero) + " monsters " + std::to_string(LivingMonsters()));
    if (visits.size() == 1) {
      At(25, SDL_SCANCODE_RIGHT, true);  // east through the town
    } else if (visits.size() == 2) {
      At(0, SDL_SCANCODE_RIGHT, false);
      arrivalPolls = poll_;
      At(25, SDL_SCANCODE_LEFT, true);  // one step west onto the exit
    } else {
      At(0, SDL_SCANCODE_LEFT, false);
      At(5, SDL_SCANCODE_UNKNOWN, false);
      onPoll_ = [this, end = poll_ + 5] {
        if (poll_ == end) Push(SDL_QUIT, SDL_SCANCODE_UNKNOWN, false);
      };
    }
  };

  EXPECT_EQ(RunTestPlay(folder_ + "Main.lx2"), -1000);
  EXPECT_TRUE(Boxes().Texts().empty()) << ::testing::PrintToString(Boxes().Texts());
  EXPECT_LT(poll_, kRunaway);
  EXPECT_GT(arrivalPolls, 0);
  EXPECT_EQ(visits, (std::vector<std::string>{
                        "Town 2,6,1,2 2,6,1,2 camera 2,6 controlled 1 monsters 0",
                        "Field 1,8,1,2 1,8,1,2 camera 1,8 controlled 1 monsters 3",
                        "Town 10,6,1,0 10,6,1,0 camera 10,6 controlled 1 monsters 0",
                    }));
  ExpectGolden(town, "demo-town-arrival.bmp");
  ExpectGolden(field, "demo-field-arrival.bmp");
}

}  // namespace
