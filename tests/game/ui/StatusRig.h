#pragma once
// The rig of the status screens, the status window, the map view and the
// party menu: the window rig with a gauge skin of four styles, a scenario
// with the customary terms, its own colours and a reach of 3, a hero
// template of level limit 9, characters made and cleaned up by the rig, and
// looks at the presented frames.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/kit/GameSheets.h"
#include "game/kit/WindowRig.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/Group.h"
#include "game/world/Party.h"
#include "game/world/StatusWindow.h"
#include "support/WindowDump.h"
#include "support/WorldRecords.h"

enum StatusRigIds { kHeroTemplate = 1, kRightHand = 1, kHead = 2, kBow = 1, kFire = 1, kIce = 2, kGuild = 1 };

inline constexpr std::uint32_t kTextColour = 0xE0E0E0;
inline constexpr std::uint32_t kCurrentColour = 0x20C0F0;
inline constexpr std::uint32_t kShadeColour = 0xFF0000;

// The gauge skin's pieces: each style row has its own filled and empty colour.
inline std::uint32_t FilledColour(int style) { return 0x00FF00u + 0x10u * static_cast<std::uint32_t>(style); }
inline std::uint32_t EmptyColour(int style) { return 0x800000u + 0x10u * static_cast<std::uint32_t>(style); }

class StatusRig : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_GraphSkin.Create(96, 64);
    for (int style = 0; style < 4; ++style) {
      g_GraphSkin.FillRect(0, 16 * style, 48, 16, static_cast<int>(FilledColour(style)));
      g_GraphSkin.FillRect(48, 16 * style, 48, 16, static_cast<int>(EmptyColour(style)));
    }
    // The status window keeps its set-up between calls; start from none.
    g_StatusWindow.Init(0, 0, 1, 1, 0);
    records.Slot(kRightHand, "R");
    records.Slot(kHead, "H");
    records.Attribute(kFire, "Fire")->m_Color = 0xFF4000;
    records.Attribute(kIce, "Ice")->m_Color = 0x40C0FF;
    records.Add<CGroupData>(ScenarioTable::Groups, kGuild, "Guild");
    records.Equipment<CWeaponData>(kBow, "Bow", 1, {kRightHand})->m_HitRate = 80;
    auto* hero = records.Template(kHeroTemplate, "Hero", 9, 100, {kRightHand, kHead});
    hero->m_Growth[kCurveExperience] = CGrowthParam(0, 800, 1.0f);
    hero->m_Growth[kCurveAction] = CGrowthParam(10, 10, 1.0f);
    hero->m_Growth[kCurveLife] = CGrowthParam(20, 100, 1.0f);
    hero->m_Growth[kCurveMagic] = CGrowthParam(0, 80, 1.0f);
    hero->m_Growth[kCurveAttack] = CGrowthParam(10, 90, 1.0f);
    hero->m_Growth[kCurveDefense] = CGrowthParam(5, 45, 1.0f);
    hero->m_Growth[kCurveSpeed] = CGrowthParam(5, 5, 1.0f);
    hero->m_Growth[kCurveHitRate] = CGrowthParam(100, 100, 1.0f);
    hero->m_Growth[kCurveMagicHitRate] = CGrowthParam(90, 90, 1.0f);
    hero->m_Attributes.Set(LinkChain<CCharaAttributeLink>({kFire, kIce}));
    ScenarioHeader header;  // the customary terms
    header.title = "T";
    header.colors[1] = kTextColour;
    header.colors[2] = kCurrentColour;
    header.colors[14] = kShadeColour;
    header.numbers[5] = 3;  // the reach
    ASSERT_TRUE(records.Open(dir, header));
    onFlip_ = [this](const CDib& picture) {
      last_.Create(picture.GetWidth(), picture.GetHeight());
      picture.PlainStamp(&last_, 0, 0, 0, 0, picture.GetWidth(), picture.GetHeight());
      if (watch_) watch_(picture);
    };
  }
  void TearDown() override {
    g_ControlledChara = nullptr;
    for (auto& c : charas_) {
      if (c->GetParty()) c->SetParty(nullptr, true);
    }
    charas_.clear();
    DeleteWorldObjects();
    g_FaceSheet.Create(1, 1);
    g_StatusWindow.Init(0, 0, 1, 1, 0);
    CloseWorldScenario();
    WindowTest::TearDown();
  }

  // A hero of the template at the level, named "Hero" and called alias.
  CChara* Make(int level, const char* alias) {
    charas_.push_back(std::make_unique<CChara>(Rec<CCharaData>(ScenarioTable::Charas, kHeroTemplate), level));
    CChara* c = charas_.back().get();
    c->SetName("Hero", alias);
    return c;
  }
  // A party of the characters, in order.
  CParty* PartyOf(const char* name, std::initializer_list<CChara*> members) {
    auto* party = new CParty(name);  // lives until the world objects go
    for (CChara* c : members) c->SetParty(party, true);
    return party;
  }
  std::vector<CChara*> MembersOf(const CParty& party) const {
    std::vector<CChara*> list;
    for (CCharaRef* e = party.GetMembers(); e; e = e->Next()) list.push_back(e->GetChara());
    return list;
  }

  // Z tapped at the polls.
  void ConfirmAt(std::initializer_list<int> polls) {
    for (int poll : polls) Tap(poll, SDL_SCANCODE_Z);
  }
  // The keys tapped one after another, ten polls apart from poll 11 on.
  void Keys(const std::vector<SDL_Scancode>& keys) {
    int poll = 11;
    for (SDL_Scancode key : keys) {
      Tap(poll, key);
      poll += 10;
    }
  }

  std::uint32_t ScreenPixel(int x, int y) const { return g_Screen->Row(y)[x] & 0xFFFFFFu; }
  // A pixel of the last presented frame.
  std::uint32_t Shown(int x, int y) const { return last_.Row(y)[x] & 0xFFFFFFu; }
  // Whether a frame shows a window of w x h tiles at (x, y): its top-left
  // and bottom-right frame tiles.
  static bool ShowsWindow(const CDib& frame, int x, int y, int w, int h) {
    return (frame.Row(16 * y)[16 * x] & 0xFFFFFFu) == SkinColour(2, 0) &&
           (frame.Row(16 * (y + h + 1))[16 * (x + w + 1)] & 0xFFFFFFu) == SkinColour(4, 2);
  }

  TempDir dir;
  CWorldRecords records;
  std::vector<std::unique_ptr<CChara>> charas_;
  CDib last_;
  std::function<void(const CDib&)> watch_;
};

// The lines with their alignment and gauge bars:
// "<kind>/<indent>/<value>:<glyphs> [a<align>] [g<length>,<align>,<style>:<value>/<maximum>]".
inline std::string DumpWithBars(const CMessageWindow& window) {
  std::string out;
  std::string plain = DumpWindowLines(window);
  std::size_t start = 0;
  for (const auto& line : window.Lines()) {
    const std::size_t end = plain.find('\n', start);
    out += plain.substr(start, end - start);
    start = end + 1;
    if (line->align != 0) out += " a" + std::to_string(line->align);
    if (line->graph) {
      const CTextGraph& g = *line->graph;
      out += " g" + std::to_string(g.length) + "," + std::to_string(g.align) + "," + std::to_string(g.style) + ":" +
             std::to_string(g.value) + "/" + std::to_string(g.maximum);
    }
    out += "\n";
  }
  return out;
}
