// The windows of the player's side in a fight: the drop window with its text,
// its icon and the wait for confirm, and the level-up windows with their
// texts and sounds. Texts are read back from the glyphs the fake glyph
// source was asked for, in the order they were drawn.

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CombatFixture.h"
#include "foundation/graphics/FakeGlyphs.h"
#include "foundation/platform/FakeSoundBackend.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/InstanceLock.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessagePump.h"
#include "foundation/platform/SoundEffects.h"
#include "game/kit/GameFonts.h"
#include "game/kit/GameSheets.h"
#include "game/kit/WindowSkin.h"
#include "game/world/LearnedEntries.h"
#include "game/world/PlaySettings.h"

namespace {

constexpr std::uint32_t kIconColour = 0x30C0F0;

class CombatWindowsTest : public CombatTest {
 protected:
  void ExtendCombatRecords() override {
    records.Skill(1, "Archery", 3);
    records.Magic(1, "Fire");
    auto* learner = Fighter(12, "L");
    learner->m_LevelLimit = 10;
    learner->m_Growth[kCurveExperience] = CGrowthParam(0, 900, 1.0f);
    auto* skill = LinkChain<CSkillGrant>({1});
    skill->m_CharaLevel = 2;
    learner->m_Skills.Set(skill);
    auto* magic = LinkChain<CMagicGrant>({1});
    magic->m_CharaLevel = 3;
    learner->m_Magic.Set(magic);
  }
  void SetUp() override {
    CombatTest::SetUp();
    Rec<CCharaData>(ScenarioTable::Charas, 12)->m_Skills.Head()->ResolveAll();
    Rec<CCharaData>(ScenarioTable::Charas, 12)->m_Magic.Head()->ResolveAll();
    SetInstanceLockSuffix(("combat-windows-" + std::to_string(getpid())).c_str());
    ASSERT_TRUE(RegisterMainWindowClass(nullptr));
    window_ = std::make_unique<CMainWindow>(nullptr, "");
    ResetConfigDefaults();
    g_ShowBlood = 0;
    ResetKeyboard();
    glyphs_ = CFakeGlyphs::Standard();
    g_GameFont = &glyphs_;
    g_FrameSkin.Create(128, 96);
    g_FrameSkin.FillRect(0, 0, 128, 96, 0x405060);
    g_GraphSkin.Create(96, 32);
    g_ItemSheet.Create(128, 128);
    g_ItemSheet.FillRect(0, 0, 128, 128, static_cast<int>(kIconColour));
    Rec<CItemData>(ScenarioTable::Items, kJelly)->m_PictureSize = 1;  // a 64 x 64 icon at (0, 0)
    // Confirm is pressed on every even poll and released on every odd one.
    SetInputFeeder([this](int) {
      ++polls_;
      if (polls_ > 3000) throw std::runtime_error("a window never closed");
      SDL_Event event{};
      event.type = polls_ % 2 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.windowID = SDL_GetWindowID(window_->GetSdlWindow());
      event.key.state = polls_ % 2 == 0 ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.scancode = SDL_SCANCODE_Z;
      event.key.keysym.sym = SDLK_z;
      SDL_PushEvent(&event);
      if (onPoll_) onPoll_();
    });
    PeekAllMessage();
    polls_ = 0;
  }
  void TearDown() override {
    SetInputFeeder({});
    g_ControlledChara = nullptr;
    g_GameFont = nullptr;
    g_ItemSheet.Create(1, 1);
    window_.reset();
    ReleaseInstanceLock();
    CombatTest::TearDown();
  }

  // The text of every glyph drawn since the last call, in order ('|', which
  // the text drawing asks for to learn the line height, left out).
  std::string DrawnText() {
    std::string out;
    for (unsigned code : glyphs_.asked) {
      if (code == '|') continue;
      if (code > 0xFF) out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    }
    glyphs_.asked.clear();
    return out;
  }
  void DropJelly(int count) {
    auto* stack = LinkChain<CItemStackData>({kJelly});
    stack->m_Count = count;
    stack->m_DropChance = 100.0f;
    stack->ResolveAll();
    Rec<CCharaData>(ScenarioTable::Charas, kFoe)->m_Items.Set(stack);
  }
  std::uint32_t ScreenPixel(int x, int y) const { return g_Screen->Row(y)[x] & 0xFFFFFF; }

  std::unique_ptr<CMainWindow> window_;
  CFakeGlyphs glyphs_;
  int polls_ = 0;
  std::function<void()> onPoll_;
};

TEST_F(CombatWindowsTest, ThePlayersDropWindowShowsTheTextAndTheIconUntilConfirmed) {
  struct Case {
    int count;
    const char* text;
  };
  Arena(0);
  int foeY = 0;
  for (const Case& c : {Case{1, "Aは『Jelly』を獲得しました。"}, Case{3, "Aは『Jelly×3』を獲得しました。"}}) {
    DropJelly(c.count);
    CChara* foe = Put(kFoe, 5, ++foeY, 0, kFaction2);
    g_ControlledChara = a;
    g_Screen->FillRect(0, 0, 640, 480, 0x000000);
    polls_ = 0;
    DrawnText();
    // While the window waits, the icon window stands at tile (26, 1): its
    // 64 x 64 picture 48 pixels in, and the text window over (4, 1)..(23, 5).
    int iconSeen = 0, frameSeen = 0;
    onPoll_ = [&] {
      iconSeen += ScreenPixel(26 * 16 + 48, 16 + 48) == kIconColour &&
                  ScreenPixel(26 * 16 + 48 + 63, 16 + 48 + 63) == kIconColour;
      frameSeen += ScreenPixel(200, 50) != 0;
    };
    foe->TakeHit(1000.0f, nullptr, a, false);
    onPoll_ = nullptr;
    EXPECT_GT(polls_, 1) << c.count;  // it waited for a press
    EXPECT_GT(iconSeen, 0) << c.count;
    EXPECT_GT(frameSeen, 0) << c.count;
    EXPECT_NE(DrawnText().find(c.text), std::string::npos) << c.count;
    EXPECT_EQ(a->GetBag()->Count(Rec<CItemData>(ScenarioTable::Items, kJelly)), c.count);
    // Both windows are closed: what was under them is back.
    EXPECT_EQ(ScreenPixel(26 * 16 + 48, 16 + 48), 0u);
    EXPECT_EQ(ScreenPixel(200, 50), 0u);
    a->GetBag()->Remove(Rec<CItemData>(ScenarioTable::Items, kJelly), c.count);
    g_ControlledChara = nullptr;
  }

  // An attacker outside the player's side takes the drop without a window.
  DropJelly(1);
  polls_ = 0;
  DrawnText();
  t->TakeHit(1000.0f, nullptr, a, false);
  EXPECT_EQ(polls_, 0);
  EXPECT_EQ(DrawnText(), "");
  EXPECT_EQ(a->GetBag()->Count(Rec<CItemData>(ScenarioTable::Items, kJelly)), 1);
}

TEST_F(CombatWindowsTest, ALevelUpShowsOneWindowPerLevelAndPlaysItsSoundEachTime) {
  CFakeSoundBackend backend;
  SetSoundBackend(&backend);
  std::filesystem::create_directories(dir.Path() / "SOUND");
  std::ofstream(dir.Path() / "SOUND" / "lvup.wav") << "wave";
  SetSoundScenarioFolder(dir.Path().string());
  ASSERT_TRUE(InitSound());
  g_Scenario->m_SystemSounds[4] = "lvup.wav";
  backend.TakeCalls();

  CChara* c = Put(12, 1, 1, 0, kFaction1);
  g_ControlledChara = c;
  DrawnText();
  c->GainExp(static_cast<float>(c->GetData()->m_Growth[kCurveExperience].ValueAt(4, 10)));
  EXPECT_EQ(c->GetLevel(), 4);
  const std::string drawn = DrawnText();
  // Each level's window, and each learning after the level that grants it.
  const std::string skill = std::string("Lは") + CScenario::GetTermSkill() + "『Archery(";
  const std::string magic = std::string("Lは") + CScenario::GetTermMagic() + "『Fire』を習得しました。";
  const std::size_t at[] = {drawn.find("Lのレベルが2になりました。"), drawn.find(skill),
                            drawn.find("Lのレベルが3になりました。"), drawn.find(magic),
                            drawn.find("Lのレベルが4になりました。")};
  for (std::size_t i = 0; i < 5; ++i) {
    ASSERT_NE(at[i], std::string::npos) << i << ": " << drawn;
    if (i > 0) {
      EXPECT_LT(at[i - 1], at[i]) << i;
    }
  }
  EXPECT_EQ(drawn.find("Lのレベルが5"), std::string::npos);
  std::vector<std::string> plays;
  for (const std::string& call : backend.TakeCalls()) {
    if (call.rfind("play", 0) == 0) plays.push_back(call);
  }
  EXPECT_EQ(plays.size(), 3u) << ::testing::PrintToString(plays);

  // A computer-controlled character: the sounds, but no text at all.
  g_ControlledChara = nullptr;
  CChara* npc = Put(12, 2, 2, 0, kFaction2);
  npc->GainExp(static_cast<float>(npc->GetData()->m_Growth[kCurveExperience].ValueAt(3, 10)));
  EXPECT_EQ(npc->GetLevel(), 3);
  EXPECT_EQ(DrawnText(), "");
  plays.clear();
  for (const std::string& call : backend.TakeCalls()) {
    if (call.rfind("play", 0) == 0) plays.push_back(call);
  }
  EXPECT_EQ(plays.size(), 2u);
  ShutdownSound();
  SetSoundBackend(nullptr);
}

}  // namespace
