// The whole player with magic: the hero learns an area attack at its level-up
// (its learning window is read), a witch casts bolts at it and another enemy
// summons a creature while the map function drives the play step; the
// function then shows a potion's icon, saves the screen and reports the cast
// counts and the hero's life in message boxes before the program ends.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppRig.h"
#include "foundation/graphics/Dib.h"
#include "foundation/graphics/PictureScrambler.h"
#include "foundation/platform/FontFactory.h"
#include "foundation/platform/FontGlyphSource.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/WindowWatch.h"
#include "game/world/CharaStatus.h"
#include "scenario/CharaData.h"
#include "scenario/ChipRecords.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/MapElement.h"
#include "scenario/SmallRecords.h"
#include "tools/lib/RecordBuilders.h"
#include "tools/lib/ScenarioWriter.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

// Builds a small scenario folder from records, one flat map, an item sheet and the script below,
// runs the player on it and checks what comes out: window texts, message boxes, a saved picture
// and the list of files. The ids here tie the records to the plain numbers in the script, so an id
// must be changed in both places. A world hook notes the poll count when play first clears its use
// events, and the input feeder times its keys from that count. Window texts are copied during the
// run; the other results are read after it has ended.
enum { kHero = 1, kWitch = 2, kCaller = 3, kImp = 4, kFire = 1, kBolt = 2, kCall = 3, kPotion = 1 };
// The number of play steps, put into the script in place of the word FRAMES.
constexpr int kFrames = 240;
constexpr std::uint32_t kIconColour = 0x3366CC;

// The hero starts at (2, 4), with the witch 4 tiles and the caller 5 tiles away in the same row.
// Magic use is asked for after each play step, so the two counts are of steps in which a cast was
// seen. The potion is drawn after the last step, where no later play frame can cover it.
constexpr const char* kMagicScript = R"(
void Title() { NewGame(); }

mapfunc Start() {
  void* hero; void* witch; void* caller; int i; int bolts; int calls;
  Randomize(7);
  hero = CreateChara(1, 1);
  RegisterChara(1, hero);
  RegisterParty(1, "P");
  SetCharaParty(hero, 1);
  SetCharaGroup(hero, 1);
  SetCurrentChara(hero);
  SetTransit(2, 4, 1, 2);
  PutPlayer();
  witch = CreateChara(2, 1);
  SetCharaGroup(witch, 2);
  PutChara(witch, 6, 4, -1, 0);
  caller = CreateChara(3, 1);
  SetCharaGroup(caller, 2);
  PutChara(caller, 7, 4, -1, 0);
  GainCharaExp(hero, (float)100.0);
  for (i = 0; i < FRAMES; i++) {
    PeekAllMessage();
    NormalProcess(1);
    if (DetectMagicUse(2)) bolts++;
    if (DetectMagicUse(3)) calls++;
  }
  DrawItem(26, 1, 1);
  FlipScreen();
  SaveBitmap(-1, "shot.bmp");
  SysDialog(FormInt("Bolt %d", bolts));
  SysDialog(FormInt("Call %d", calls));
  SysDialog(FormInt("Life %d", (int)GetCharaStatus(hero, 5)));
  ForceShutDown();
}
)";

// Gives each character except the space a plain filled box, so the text layout does not depend on
// installed fonts.
class CBoxGlyphs : public IGlyphSource {
 public:
  int GetAscent() override { return 12; }
  bool GetGlyph(unsigned code, CGlyph& glyph) override {
    glyph = CGlyph();
    glyph.advance = static_cast<std::int16_t>(code > 0xFF ? 12 : 7);
    // A space only moves the pen on; it keeps the empty size and levels of the fresh glyph.
    if (code == ' ') return true;
    glyph.width = code > 0xFF ? 10 : 5;
    glyph.height = 9;
    glyph.originY = 9;
    // One level per pixel of the box: 5 x 9 gives 45 entries, 10 x 9 gives 90.
    glyph.levels.assign(static_cast<std::size_t>(glyph.width * glyph.height), 48);
    return true;
  }
};

// Both ends of each curve get the same value, so these figures stay flat whatever the level. Only
// the life differs between the characters.
CCharaData* Template(int id, const char* name, float life) {
  auto* t = Named<CCharaData>(id, name);
  t->m_LevelLimit = 1;
  t->m_Growth[kCurveLife] = CGrowthParam(life, life, 1.0f);
  t->m_Growth[kCurveAction] = CGrowthParam(10, 10, 1.0f);
  t->m_Growth[kCurveSpeed] = CGrowthParam(5, 5, 1.0f);
  t->m_Growth[kCurveAttack] = CGrowthParam(5, 5, 1.0f);
  t->m_Growth[kCurveMagicPower] = CGrowthParam(10, 10, 1.0f);
  t->m_Growth[kCurveMagicHitRate] = CGrowthParam(100, 100, 1.0f);
  t->m_Growth[kCurveHitRate] = CGrowthParam(100, 100, 1.0f);
  return t;
}

void AddRecords(ScenarioTables& tables) {
  auto* heroes = Named<CGroupData>(1, "Heroes");
  // The link must be in the list before Head() can reach it to set the value. The two groups name
  // each other with the same value.
  heroes->m_Relations.Set(LinkTo<CGroupRelation>(2));
  heroes->m_Relations.Head()->m_Value = 2;
  auto* monsters = Named<CGroupData>(2, "Monsters");
  monsters->m_Relations.Set(LinkTo<CGroupRelation>(1));
  monsters->m_Relations.Head()->m_Value = 2;
  heroes->SetNext(monsters);
  tables.Set(ScenarioTable::Groups, heroes);

  auto* fire = Named<CAreaAttackMagicData>(kFire, "Fire");
  fire->m_Reach.minRange = 1;
  fire->m_Reach.maxRange = 3;
  fire->m_Angle = 90;
  auto* bolt = Named<CSingleAttackMagicData>(kBolt, "Bolt");
  bolt->m_Reach.minRange = 1;
  // Covers the 4 tiles between the witch and the hero's starting place.
  bolt->m_Reach.maxRange = 8;
  bolt->m_Pattern = 0;
  bolt->m_TrailBlend = 1;
  bolt->m_ScreenEffect = 1;
  auto* call = Named<CSummonMagicData>(kCall, "Call");
  // The imp has a record but the script never creates it; it is there for this summon.
  call->m_Chara.SetId(kImp);
  call->m_Pattern = 3;
  call->m_Lifetime = 5;
  fire->SetNext(bolt);
  bolt->SetNext(call);
  tables.Set(ScenarioTable::Magic, fire);

  auto* potion = Named<CConsumableData>(kPotion, "Potion");
  // Goes with the icon of 128 x 128 pixels that the test measures on the saved screen.
  potion->m_PictureSize = 2;
  tables.Set(ScenarioTable::Items, potion);

  CCharaData* hero = Template(kHero, "Hero", 500);
  // Replaces the limit of 1 from Template, which would leave no level to rise to.
  hero->m_LevelLimit = 2;
  // The curve ends at 100, the same amount that the script gives the hero.
  hero->m_Growth[kCurveExperience] = CGrowthParam(0, 100, 1.0f);
  hero->m_Magic.Set(LinkTo<CMagicGrant>(kFire));
  // Tied to level 2 while the hero is created at level 1, so Fire is learned during the run.
  hero->m_Magic.Head()->m_CharaLevel = 2;
  CCharaData* witch = Template(kWitch, "Witch", 100);
  witch->m_Behaviour = 1;
  witch->m_SightRange = 8;
  witch->m_Magic.Set(LinkTo<CMagicGrant>(kBolt));
  CCharaData* caller = Template(kCaller, "Caller", 100);
  caller->m_Behaviour = 1;
  caller->m_SightRange = 8;
  caller->m_Magic.Set(LinkTo<CMagicGrant>(kCall));
  CCharaData* imp = Template(kImp, "Imp", 20);
  hero->SetNext(witch);
  witch->SetNext(caller);
  caller->SetNext(imp);
  tables.Set(ScenarioTable::Charas, hero);
}

// Returns the folder with a closing slash, because the test appends file names directly. The
// checks are EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
// value.
std::string WriteMagicScenario(const TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path root = dir.Path() / "Magic";
  for (const char* sub : {"DATA", "MAP", "SOUND"}) fs::create_directories(root / sub);
  ScenarioHeader header;
  header.title = "Magic";
  header.caption = "Magic";
  header.startMap = "Start.map";
  header.titleFunction = "Title";
  header.saveSlots = 3;
  ScenarioTables tables;
  AddRecords(tables);
  auto* surface = Named<CSurfaceData>(1, "grass");
  surface->m_MinThickness = 1;
  surface->m_MaxThickness = 1;
  surface->m_ChipsPerVariant = 1;
  surface->m_ChipX = {0};
  surface->m_ChipY = {0};
  surface->m_Standable = 1;
  tables.Set(ScenarioTable::Surfaces, surface);
  Bytes payload;
  EXPECT_TRUE(BuildScenarioPayload(header, tables, payload));
  EXPECT_TRUE(WriteScenarioFile((root / "Main.lx2").string(), payload));

  MapHeader map;
  map.name = "Start";
  map.mapFunction = "Start";
  map.width = 12;
  map.height = 8;
  // The cells are owned here, row after row: 12 x 8 makes 96 of them. They may be deleted only
  // once the payload has been built from them.
  std::vector<CMapCell*> columns;
  for (int y = 0; y < map.height; ++y)
    for (int x = 0; x < map.width; ++x) columns.push_back(new CMapCell(x, y, 0, 1, surface, 4));
  Bytes mapBytes;
  EXPECT_TRUE(BuildMapPayload(map, columns, mapBytes));
  for (CMapCell* column : columns) delete column;
  EXPECT_TRUE(WriteMapFile((root / "MAP" / "Start.map").string(), mapBytes));

  // The item sheet: the potion's large icon at (0, 0), one keyed pixel.
  CDib sheet(256, 256);
  sheet.FillRect(0, 0, 256, 256, static_cast<int>(kIconColour));
  sheet.FillRect(0, 0, 1, 1, 0xFF00FF);
  // The scrambling takes the title, so the sheet has to be made with the same title as the header.
  ScramblePicture(sheet, header.title.c_str());
  EXPECT_TRUE(sheet.SaveFile((root / "DATA" / "_Item.bmp").string().c_str()));

  // The script source lies in its own folder, which keeps it out of the scenario's file list.
  TempDir sources;
  std::string script = kMagicScript;
  // Replaces the first match only; the 6 is the length of the word FRAMES.
  script.replace(script.find("FRAMES"), 6, std::to_string(kFrames));
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // archive is written.
  std::ofstream(sources.File("Main.c")) << script;
  EXPECT_TRUE(WriteScriptArchiveFromFolder(sources.Path().string(), "Scripts", "Magic",
                                           (root / "DATA" / "Script.dat").string()));
  return root.string() + "/";
}

// Ends each line with a line break, which lets the test tell a line "Fire" from a longer one that
// begins the same way.
std::string TextOfWindow(const CMessageWindow& window) {
  std::string text;
  for (const auto& line : window.Lines()) {
    for (const CTextGlyph& g : line->glyphs) text += g.text;
    text += "\n";
  }
  return text;
}

class MagicEndToEndTest : public AppTest {
 protected:
  void TearDown() override {
    // The watch holds references to locals of the test body, which are gone by now, so it must be
    // taken off.
    SetWindowWatch({});
    SetFontMaker({});
    AppTest::TearDown();
  }
};

TEST_F(MagicEndToEndTest, EnemiesCastBoltsAndSummonsWhileTheHeroLearnsFire) {
  const std::string folder = WriteMagicScenario(dir_);
  const std::vector<std::string> before = ListFiles(folder);
  SetScriptBinding({});
  SetFontMaker([](const CFontRequest&) { return new CBoxGlyphs(); });
  std::vector<std::string> windows;
  SetWindowWatch([&](const CMessageWindow& w, bool waiting) {
    // The text is copied at once, since the window may change or close later in the run.
    if (waiting) windows.push_back(TextOfWindow(w));
  });
  // Confirm is tapped through the level-up; right is held for a while later.
  int poll = 0, mapPoll = -1;
  // Only the first call counts; after it mapPoll is no longer negative.
  worldHook_ = [&](const char* name) {
    if (std::string(name) == "ClearUseEvents" && mapPoll < 0) mapPoll = poll;
  };
  SetInputFeeder([&](int) {
    ++poll;
    if (mapPoll < 0 || !g_MainWindow) return;
    const int offset = poll - mapPoll;
    SDL_Event event{};
    // The first offset is 1, a release without a press. Then presses fall on 2 to 58 and releases
    // on 3 to 59, which makes 29 taps and leaves the key up.
    if (offset < 60) {
      event.type = offset % 2 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.keysym.scancode = SDL_SCANCODE_Z;
    } else if (offset == 200 || offset == 230) {
      event.type = offset == 200 ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    } else {
      return;
    }
    event.key.windowID = SDL_GetWindowID(g_MainWindow->GetSdlWindow());
    SDL_PushEvent(&event);
  });

  EXPECT_EQ(RunTestPlay(folder + "Main.lx2"), -1000);

  // The learning window of Fire (after the level's status screen): its
  // name, kind and range lines.
  const auto learning = std::find_if(windows.begin(), windows.end(),
                                     [](const std::string& text) { return text.rfind("Fire\n", 0) == 0; });
  // Must stop the test here, because the next line reads through the iterator.
  ASSERT_NE(learning, windows.end());
  const std::string& detail = *learning;
  EXPECT_NE(detail.find("種別: 範囲攻撃"), std::string::npos) << detail;
  EXPECT_NE(detail.find("最小射程: 1.0"), std::string::npos) << detail;
  EXPECT_NE(detail.find("最大射程: 3.0 (3.0+0.0)"), std::string::npos) << detail;

  // The trace: both magics cast, the hero hurt and alive.
  const std::vector<std::string> boxes = Boxes().Texts();
  ASSERT_EQ(boxes.size(), 3u);
  // "Bolt ", "Call " and "Life " are each five characters long, so the number starts at 5.
  EXPECT_GE(std::stoi(boxes[0].substr(5)), 1) << boxes[0];
  EXPECT_GE(std::stoi(boxes[1].substr(5)), 1) << boxes[1];
  const int life = std::stoi(boxes[2].substr(5));
  EXPECT_GT(life, 0);
  // The hero begins with 500, so a lower figure means that damage was done.
  EXPECT_LT(life, 500);

  // The icon window at tiles (26, 1): the frame, then the icon 16 pixels in.
  EXPECT_EQ(std::filesystem::file_size(folder + "shot.bmp"), 921654u);
  CDib shot;
  ASSERT_TRUE(shot.LoadFile((folder + "shot.bmp").c_str()));
  // Tile 26 is at x = 416 and tile 1 at y = 16; the frame adds 16 to both, so the icon starts at
  // (432, 32). Ten pixels in is clear of the keyed corner.
  EXPECT_EQ(shot.Row(32 + 10)[416 + 16 + 10] & 0xFFFFFF, kIconColour);
  EXPECT_EQ(shot.Row(32 + 127)[416 + 16 + 127] & 0xFFFFFF, kIconColour);
  // The sheet has this colour far beyond 128 pixels, so a picture cut too large would fail here.
  EXPECT_NE(shot.Row(32 + 128)[416 + 16 + 128] & 0xFFFFFF, kIconColour);

  std::vector<std::string> after = before;
  after.push_back("Config.dat");
  after.push_back("shot.bmp");
  std::sort(after.begin(), after.end());
  EXPECT_EQ(ListFiles(folder), after);
}

}  // namespace
