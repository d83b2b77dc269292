// The play step with nobody left to control: the map and its effects go on
// for ten frames, then the game is over, either through the scenario's own
// function (after which the step goes on) or through the built-in screen
// that ends at the title.

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/graphics/PictureScrambler.h"
#include "foundation/platform/Bgm.h"
#include "foundation/platform/FakeSoundBackend.h"
#include "foundation/platform/InputSettings.h"
#include "foundation/platform/SoundEffects.h"
#include "game/kit/WindowRig.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/CharaStatus.h"
#include "game/world/Effects.h"
#include "game/world/MapCharas.h"
#include "game/world/UseEvents.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "scenario/ChipRecords.h"
#include "scenario/Map.h"
#include "support/WorldRecords.h"
#include "support/WorldTeardown.h"

namespace {

constexpr char kGameOverScript[] = R"(
int n; void* a; void* b;

void Party() {
  a = CreateChara(1, 1); b = CreateChara(1, 1);
  RegisterChara(1, a); RegisterChara(2, b);
  RegisterParty(1, "P");
  SetCharaParty(a, 1); SetCharaParty(b, 1);
  PutChara(a, 2, 2, -1, 0); PutChara(b, 5, 5, -1, 0);
}
void Control() { SetCurrentChara(a); }
void Over() { n = n + 1; }
void Step() { PeekAllMessage(); NormalProcess(1); }
void Step0() { NormalProcess(0); }
)";

constexpr char kTitle[] = "Over Test";

class GameOverStepTest : public WindowTest, public CBuiltinCaller {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto* hero = records.Template(1, "Hero", 10, 20, {});
    hero->m_Growth[kCurveLife] = CGrowthParam(50, 500, 1.0f);
    hero->m_Growth[kCurveSpeed] = CGrowthParam(5, 5, 1.0f);
    records.Add<CSurfaceData>(ScenarioTable::Surfaces, 1, "ground")->m_Standable = 1;
    std::filesystem::create_directories(dir.Path() / "DATA");
    std::filesystem::create_directories(dir.Path() / "SOUND");
    std::ofstream(dir.Path() / "SOUND" / "ok.wav", std::ios::binary) << "RIFF";
    std::ofstream(dir.Path() / "SOUND" / "over.mid", std::ios::binary) << "MThd";
    WriteGameOverPicture();
    g_CompassWindow.Init(0, 26, 4, 2, 1);
    SetSoundBackend(&backend_);
    ASSERT_TRUE(InitSound());
    InitBgm();
    SetSoundScenarioFolder(dir.Path().string());
    savedOk_ = g_KeyMap[6];
    g_KeyMap[6] = 0x5A;
  }
  void TearDown() override {
    g_KeyMap[6] = savedOk_;
    SetWorldCallHook({});
    ClearUseEvents();
    ClearParticles();
    TearDownWorld();
    ClearArrivalAndView();
    program_.reset();
    CloseWorldScenario();
    ShutdownBgm();
    ShutdownSound();
    SetSoundBackend(nullptr);
    WindowTest::TearDown();
  }

  // Opens the scenario naming the game-over function, compiles the script,
  // makes the party on a 10 x 10 map and, when asked, controls its first
  // member.
  void Start(const char* gameOverFunction, bool control) {
    ScenarioHeader header = ScenarioHeader::Blank();
    header.title = kTitle;
    header.gameOverFunction = gameOverFunction;
    header.gameOverMusic = "over.mid";
    header.systemSounds[0] = "ok.wav";
    ASSERT_TRUE(records.Open(dir, header));
    g_Map = new CMap();
    auto* ground = Rec<CSurfaceData>(ScenarioTable::Surfaces, 1);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) g_Map->SetSurface(x, y, ground, 0, 1, 4, 1);
    }
    program_ = std::make_unique<CCompiledProgram>();
    program_->Compile(kGameOverScript);
    ASSERT_EQ(program_->TakeLog(), "");
    ASSERT_TRUE(program_->Run("Party"));
    if (control) {
      ASSERT_TRUE(program_->Run("Control"));
    }
    ASSERT_EQ(g_ControlledChara != nullptr, control);
    backend_.TakeCalls();
    ForgetFlips();
  }

  // A picture with a pattern no plain fill makes, scrambled with the title
  // as the scenario tool writes it.
  void WriteGameOverPicture() {
    picture_.Create(kScreenWidth, kScreenHeight);
    picture_.colorKey = -1;
    for (int y = 0; y < kScreenHeight; y += 8) {
      for (int x = 0; x < kScreenWidth; x += 8) picture_.FillRect(x, y, 8, 8, (x * 977 + y * 131) & 0xFFFFFF);
    }
    CDib scrambled;
    scrambled.Create(kScreenWidth, kScreenHeight);
    picture_.PlainStamp(&scrambled, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
    ScramblePicture(scrambled, kTitle);
    ASSERT_TRUE(scrambled.SaveFile((dir.Path() / "DATA" / "_GameOver.bmp").string().c_str()));
  }

  std::vector<std::string> Loads() {
    std::vector<std::string> loads;
    for (const std::string& call : backend_.TakeCalls()) {
      if (call.rfind("load", 0) == 0) loads.push_back(call);
    }
    return loads;
  }
  // OK is pressed and released at alternate polls from now on.
  void TapOkFromNowOn() { TapRepeatedly(polls_ + 1, SDL_SCANCODE_Z, polls_ + 400); }

  TempDir dir;
  CWorldRecords records;
  std::unique_ptr<CCompiledProgram> program_;
  CFakeSoundBackend backend_;
  CDib picture_;
  std::uint32_t savedOk_ = 0;
};

TEST_F(GameOverStepTest, WithNobodyControlledTenFramesGoOnThenTheBuiltinScreenEndsAtTheTitle) {
  Start("", false);
  CParticle& p = CParticle::Create(0xFFFFFF);
  p.size = 50;
  p.shrink = 1;
  TapOkFromNowOn();
  std::uint64_t last = 0;
  onFlip_ = [&](const CDib& shown) { last = PictureChecksum(shown); };
  EXPECT_THROW(program_->Run("Step"), CInitHandler);
  DeleteCurrentCallFrame();
  // Ten frames of the map advancing its effects, then the fade out and the
  // cross-fade to the picture; nothing more is shown while waiting for OK.
  EXPECT_EQ(flips_.size(), 10u + 15u + 15u);
  EXPECT_EQ(p.size, 40.0f);
  EXPECT_EQ(last, PictureChecksum(picture_));
  EXPECT_EQ(Loads(), (std::vector<std::string>{"load music over.mid", "load 0 ok.wav"}));
}

TEST_F(GameOverStepTest, AGameOverFunctionThatReturnsLetsTheStepGoOn) {
  Start("Over", false);
  std::vector<std::string> calls;
  SetWorldCallHook([&](const char* name) { calls.emplace_back(name); });
  ASSERT_TRUE(program_->Run("Step"));
  EXPECT_EQ(program_->Int("n"), 1);
  // Ten frames, the function, then the step's own frame with the windows.
  EXPECT_EQ(flips_.size(), 11u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("ShowMiniStatus")), 1);
  // Without drawing the step still has its ten frames before the function.
  ForgetFlips();
  ASSERT_TRUE(program_->Run("Step0"));
  EXPECT_EQ(program_->Int("n"), 2);
  EXPECT_EQ(flips_.size(), 10u);
}

TEST_F(GameOverStepTest, TheLastMemberKnockedOutLeavesNobodyAndTheNextStepIsTheGameOver) {
  Start("Over", true);
  for (int key : {1, 2}) FindRegisteredChara(key)->Status(kLife) = 0.0f;
  ASSERT_TRUE(program_->Run("Step"));
  EXPECT_EQ(g_ControlledChara, nullptr);
  EXPECT_EQ(program_->Int("n"), 0);
  EXPECT_EQ(flips_.size(), 1u);
  ForgetFlips();
  ASSERT_TRUE(program_->Run("Step"));
  EXPECT_EQ(program_->Int("n"), 1);
  EXPECT_EQ(flips_.size(), 11u);
}

TEST_F(GameOverStepTest, WithoutAMapTheTenFramesKeepTheirPace) {
  Start("Over", false);
  delete g_Map;
  g_Map = nullptr;
  ASSERT_TRUE(program_->Run("Step"));
  EXPECT_EQ(program_->Int("n"), 1);
  ASSERT_EQ(flips_.size(), 11u);
  // No map is drawn, but every frame still waits for its turn at 30 frames a second.
  for (std::size_t i = 1; i < 10; ++i) {
    EXPECT_NEAR(flips_[i].frameTime - flips_[i - 1].frameTime, 1000.0 / 30, 1e-6) << i;
  }
}

}  // namespace
