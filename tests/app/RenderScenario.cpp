/*
 * Builds a small drawable scenario in two halves that must agree: records holding chip positions,
 * and sheets drawn in code with a chip at each of those positions. AddRenderRecords fills the
 * records first. WriteRenderScenario then moves them into the scenario tables, lets RenderCell lay
 * them out on the 10 x 10 map, and draws, optionally copies and scrambles the pictures. A chip
 * moved in DrawSheets has to move in AddRenderRecords too, or a record shows the wrong part of its
 * sheet.
 */
#include "RenderScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "ScriptedScenario.h"
#include "scenario/ChipRecords.h"
#include "scenario/MapElement.h"
#include "tools/lib/ChipPictures.h"
#include "tools/lib/DemoPictures.h"

namespace fs = std::filesystem;

namespace {

// Goes into the header and also into the scrambling of the pictures and the window skin, so both
// take it from here.
constexpr const char* kTitle = "Render";
// Marks see-through pixels on the sheets and the compass; no chip may use it as its own colour.
constexpr std::uint32_t kKey = 0xFF00FF;

// Chip rows of a height (characters and small objects) and the sheets'
// places: surfaces grass 1..3 at x 0, 40, 80, the stone's four variants of
// thickness 3 from x 120, water at 280 and 320; objects tree 0, rock 40
// (80 wide), wall 120, its cut-away frames from 160; characters 40 x 51
// frames, one column per direction, the hero's six frames, the ghost, then
// a spare creature for the fixtures that add templates.
int Rows(int height) { return 10 * height + 21; }

constexpr std::uint32_t kGrass[3] = {0x40A040, 0x50B050, 0x60C060};
constexpr std::uint32_t kStone[4] = {0x707080, 0x807070, 0x708070, 0x606060};
constexpr std::uint32_t kWater[2] = {0x2050C0, 0x3070E0};
constexpr std::uint32_t kTree = 0x206020, kRock = 0x908070, kWall = 0x806040;
constexpr std::uint32_t kCut[4] = {0xC06060, 0x60C060, 0x6060C0, 0xC0C060};
// Standing A and B, slot 3 A and B, slot 4 A and B; the ghost.
constexpr std::uint32_t kHeroFrames[6] = {0xE0C0A0, 0xD0B090, 0x4080E0, 0x3070D0, 0xE04040, 0xD03030};
constexpr std::uint32_t kGhost = 0xC0C0F0;
constexpr std::uint32_t kCreature = 0x60E0A0;
// Rows 0 to 5 are the hero's frames, 6 the ghost's and 7 the spare creature's; Frames and
// StandingForm take these row numbers.
constexpr int kCharaRows = 8;

// The two lists run in parallel, one entry in each per chip. Y is always 0 because surface and
// object chips all start at the top of their sheets. A second call on the same record appends.
template <class Record>
void Chips(Record* record, std::initializer_list<int> xs) {
  for (int x : xs) {
    record->m_ChipX.push_back(x);
    record->m_ChipY.push_back(0);
  }
}

// A chain of frames, each with the chips of the four directions in one row
// of the character sheet.
CCharaAnimation* Frames(std::initializer_list<int> rows, int height) {
  // Stays null for an empty list of rows, so the result is then null as well.
  CCharaAnimation* head = nullptr;
  CListNode* last = nullptr;
  for (int row : rows) {
    auto* frame = new CCharaAnimation();
    frame->m_Duration = 10;
    frame->m_Height = height;
    for (int d = 0; d < 4; ++d) {
      frame->m_ChipX[d] = 40 * d;
      // Rows are 51 pixels apart, the full height of a frame of height 3: row 6 starts at y = 306.
      frame->m_ChipY[d] = Rows(3) * row;
    }
    if (last) {
      last->SetNext(frame);
    } else {
      head = frame;
    }
    last = frame;
  }
  return head;
}

void DrawSheets(RenderPictures& p) {
  p.surfaces.Create(360, Rows(3));
  // Chips shorter than the sheet leave the key colour below them, so the whole sheet is filled
  // before any chip is drawn.
  p.surfaces.FillRect(0, 0, 360, Rows(3), static_cast<int>(kKey));
  // Thickness t sits at x = 40 * (t - 1) and is 31, 41 or 51 rows high, in the order in which the
  // grass record lists its chips.
  for (int t = 1; t <= 3; ++t) DrawOutlinedChip(p.surfaces, 40 * (t - 1), 0, 40, Rows(t), kGrass[t - 1], kKey);
  for (int v = 0; v < 4; ++v) DrawOutlinedChip(p.surfaces, 120 + 40 * v, 0, 40, Rows(3), kStone[v], kKey);
  for (int w = 0; w < 2; ++w) DrawOutlinedChip(p.surfaces, 280 + 40 * w, 0, 40, Rows(1), kWater[w], kKey);

  p.objects.Create(320, Rows(3));
  p.objects.FillRect(0, 0, 320, Rows(3), static_cast<int>(kKey));
  DrawOutlinedChip(p.objects, 0, 0, 40, Rows(3), kTree, kKey);
  // Height 1 adds 10 rows as for any chip, but the 80 wide base takes 41 rows instead of 21, 51 in
  // all.
  DrawOutlinedChip(p.objects, 40, 0, 80, 10 + 41, kRock, kKey);
  DrawOutlinedChip(p.objects, 120, 0, 40, Rows(2), kWall, kKey);
  for (int f = 0; f < 4; ++f) DrawOutlinedChip(p.objects, 160 + 40 * f, 0, 40, Rows(2), kCut[f], kKey);

  // Each direction a little lighter, so a turn shows.
  p.charas.Create(160, kCharaRows * Rows(3));
  p.charas.FillRect(0, 0, 160, kCharaRows * Rows(3), static_cast<int>(kKey));
  for (int row = 0; row < kCharaRows; ++row) {
    for (int d = 0; d < 4; ++d) {
      const std::uint32_t base = row < 6 ? kHeroFrames[row] : row == 6 ? kGhost : kCreature;
      const std::uint32_t colour = base + 0x080808u * static_cast<std::uint32_t>(d);
      DrawOutlinedChip(p.charas, 40 * d, Rows(3) * row, 40, Rows(3), colour, kKey);
    }
  }
}

// Four 64 x 32 arrows on the key, one per view direction, each pointing its
// own way in its own colour over a dark plate.
void DrawCompass(CDib& compass) {
  const std::uint32_t colours[4] = {0xF0F0F0, 0xF0C040, 0x40C0F0, 0xF04080};
  compass.Create(64, 128);
  compass.FillRect(0, 0, 64, 128, static_cast<int>(kKey));
  for (int v = 0; v < 4; ++v) {
    const int top = 32 * v;
    compass.FillRect(8, top + 4, 48, 24, 0x202020);
    for (int i = 0; i < 10; ++i) {
      // A triangle whose point moves round the plate with the view.
      const int len = 2 * (10 - i);
      // The bars shrink from 20 to 2 pixels as i grows, so the last one is the tip: views 0 to 3
      // point down, left, up and right. All of them stay on the plate.
      switch (v) {
        case 0: compass.FillRect(32 - len / 2, top + 6 + i, len, 1, static_cast<int>(colours[v])); break;
        case 1: compass.FillRect(52 - i, top + 16 - len / 2, 1, len, static_cast<int>(colours[v])); break;
        case 2: compass.FillRect(32 - len / 2, top + 25 - i, len, 1, static_cast<int>(colours[v])); break;
        case 3: compass.FillRect(12 + i, top + 16 - len / 2, 1, len, static_cast<int>(colours[v])); break;
      }
    }
  }
}

// One 128 x 128 portrait: a graded background, a round face and two eyes.
void DrawFace(CDib& face) {
  face.Create(128, 128);
  // Red and green rise by one every four rows while blue stays: 0x203050 at the top, 0x3F4F50 at
  // the bottom. The step reaches at most 31, so no channel carries into the next.
  for (int y = 0; y < 128; ++y) face.FillRect(0, y, 128, 1, static_cast<int>(0x203050 + 0x010100 * (y / 4)));
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const int dx = x - 64, dy = y - 60;
      // A disc of radius 40 around (64, 60), tested pixel by pixel.
      if (dx * dx + dy * dy < 40 * 40) face.FillRect(x, y, 1, 1, 0xE8C0A0);
    }
  }
  face.FillRect(48, 48, 8, 8, 0x302010);
  face.FillRect(72, 48, 8, 8, 0x302010);
  // The mouth, centred on x = 64 like the pair of eyes.
  face.FillRect(52, 80, 24, 4, 0xA04040);
}

// The record belongs to records; the pointer only lets the caller fill in the rest.
CCharaData* Template(CWorldRecords& records, int id, const char* name) {
  auto* data = records.Add<CCharaData>(ScenarioTable::Charas, id, name);
  data->m_LevelLimit = 5;
  data->m_BagCapacity = 10;
  return data;
}

}  // namespace

CCharaForm* StandingForm(int row) {
  auto* form = new CCharaForm();
  // Only slot 0 gets frames, so a template with this form has a standing picture and nothing for
  // the other slots.
  form->m_Slots[0].SetCounted(Frames({row}, 3));
  return form;
}

ScenarioHeader RenderHeader(std::initializer_list<std::int32_t> numbers) {
  ScenarioHeader base;
  // Too many numbers fail the test here, while the min below still keeps the copy inside the
  // array. With fewer, the remaining numbers keep the header's defaults.
  EXPECT_LE(numbers.size(), std::size(base.numbers));
  std::copy_n(numbers.begin(), std::min(numbers.size(), std::size(base.numbers)), base.numbers);
  base.titleMusic.clear();
  base.gameOverMusic.clear();
  for (std::string& sound : base.systemSounds) sound.clear();
  return ScriptedHeader(kTitle, "Start.map", base);
}

RenderRecords AddRenderRecords(CWorldRecords& records) {
  // The hero keeps the default speed curve: 5 at level 1, one cell in 6 frames.
  auto* hero = Template(records, 1, "Hero");
  auto* form = new CCharaForm();
  // Each pair of sheet rows becomes a chain of two frames: rows 0 and 1 for standing, 2 and 3 for
  // slot 3, 4 and 5 for slot 4.
  form->m_Slots[0].SetCounted(Frames({0, 1}, 3));
  form->m_Slots[3].SetCounted(Frames({2, 3}, 3));
  form->m_Slots[4].SetCounted(Frames({4, 5}, 3));
  hero->m_Forms.SetCounted(form);
  auto* ghost = Template(records, 2, "Ghost");
  ghost->m_Forms.SetCounted(StandingForm(6));
  ghost->m_Translucent = 1;

  RenderRecords r;
  r.hero = hero;
  r.grass = records.Add<CSurfaceData>(ScenarioTable::Surfaces, 1, "grass");
  r.grass->m_MinThickness = 1;
  r.grass->m_MaxThickness = 3;
  // One chip for each thickness from 1 to 3, so this count, the range above and the list below
  // change together.
  r.grass->m_ChipsPerVariant = 3;
  Chips(r.grass, {0, 40, 80});
  r.stone = records.Add<CSurfaceData>(ScenarioTable::Surfaces, 2, "stone");
  // With a single thickness each variant needs just one chip, and the four chips are the four
  // directions.
  r.stone->m_MinThickness = r.stone->m_MaxThickness = 3;
  r.stone->m_ChipsPerVariant = 1;
  r.stone->m_Directional = 1;
  Chips(r.stone, {120, 160, 200, 240});
  for (int w = 0; w < 2; ++w) {
    CSurfaceData* water = records.Add<CSurfaceData>(ScenarioTable::Surfaces, 3 + w, w ? "water B" : "water A");
    water->m_MinThickness = water->m_MaxThickness = 1;
    water->m_ChipsPerVariant = 1;
    water->m_AnimationFrames = 8;
    // Id 3 names 4 and id 4 names 3, which closes the cycle. Naming the successor by id lets the
    // first surface refer to the second before it is added.
    water->m_NextSurface.SetId(4 - w);
    water->m_Standable = 0;
    Chips(water, {280 + 40 * w});
    r.water[w] = water;
  }
  r.tree = records.Add<CObjectData>(ScenarioTable::Objects, 1, "tree");
  r.tree->m_Height = 3;
  Chips(r.tree, {0});
  r.rock = records.Add<CObjectData>(ScenarioTable::Objects, 2, "rock");
  r.rock->m_Height = 1;
  r.rock->m_Large = 1;
  Chips(r.rock, {40});
  r.wall = records.Add<CObjectData>(ScenarioTable::Objects, 3, "wall");
  r.wall->m_Height = 2;
  // Refers to the object added just below. Surfaces have an id 4 too, but in a table of their own.
  r.wall->m_Cutaway.SetId(4);
  Chips(r.wall, {120});
  // Not kept in RenderRecords, since no cell places it directly; it is reached through the wall's
  // id.
  auto* cut = records.Add<CObjectData>(ScenarioTable::Objects, 4, "wall cut away");
  cut->m_Height = 2;
  cut->m_Directional = 1;
  Chips(cut, {160, 200, 240, 280});
  return r;
}

namespace {

// Grass at height 1, the stone platform, the water, the walls, the tree and
// the rock.
CMapCell* RenderCell(const RenderRecords& r, int x, int y) {
  CMapCell* c;
  if (x >= 6 && x <= 8 && y >= 1 && y <= 3) {
    // The stone is directional, so its cells cycle through directions 0 to 3 along the diagonals:
    // (7, 2) gets 9 & 3 = 1. The other surfaces pass 4, outside that range.
    c = new CMapCell(x, y, 0, 3, r.stone, (x + y) & 3);
  } else if (x <= 2 && y >= 7) {
    // A checkerboard of both water surfaces, so neighbouring cells start on different ones: (0, 7)
    // takes B, (1, 7) takes A.
    c = new CMapCell(x, y, 0, 1, r.water[(x + y) & 1], 4);
  } else {
    c = new CMapCell(x, y, 0, 1, r.grass, 4);
  }
  // All of these places lie on grass, clear of the platform and the water, so an object never
  // meets a surface other than height 1.
  const CObjectData* object = (y == 6 && x >= 2 && x <= 6) ? r.wall
                              : (x == 2 && y == 2)          ? r.tree
                              : (x == 7 && y == 8)          ? r.rock
                                                            : nullptr;
  if (object) c->m_Objects = new CMapObject(x, y, 0, object, 4);
  return c;
}

}  // namespace

std::string WriteRenderScenario(const fs::path& root, const ScenarioHeader& header, RenderWorld& world,
                                const std::string& script, RenderPictures* pictures) {
  const RenderRecords& r = world.map;
  // Has to live until the scenario is written: the records move into it, and the map's cells still
  // point at them through world.map.
  ScenarioTables tables;
  world.records.MoveInto(tables);
  const std::string folder = WriteScriptedScenario(
      root, header, tables, {{"Start", "Start", 10, 10, [&r](int x, int y) { return RenderCell(r, x, y); }}}, script);

  RenderPictures drawn;
  DrawSheets(drawn);
  DrawCompass(drawn.compass);
  DrawFace(drawn.face);
  if (pictures) {
    // The caller gets its own plain copies, taken before the scrambled files are written, so a
    // test can compare the screen with them pixel by pixel.
    for (auto [from, to] : {std::pair{&drawn.surfaces, &pictures->surfaces}, {&drawn.objects, &pictures->objects},
                            {&drawn.charas, &pictures->charas}, {&drawn.compass, &pictures->compass},
                            {&drawn.face, &pictures->face}}) {
      to->Create(from->GetWidth(), from->GetHeight());
      from->PlainStamp(to, 0, 0, 0, 0, from->GetWidth(), from->GetHeight());
    }
  }
  // The folder is created by WriteScriptedScenario, so the pictures can only be written after that
  // call.
  const fs::path data = root / "DATA";
  for (auto [picture, name] : {std::pair{&drawn.surfaces, "_Surface.bmp"}, {&drawn.objects, "_Object.bmp"},
                               {&drawn.charas, "_Character.bmp"}, {&drawn.compass, "_Compass.bmp"},
                               {&drawn.face, "_Face.bmp"}}) {
    // A failed write is reported with its file name and the remaining pictures are still written.
    EXPECT_TRUE(WriteScrambledPicture(*picture, data / name, kTitle)) << name;
  }
  std::string reason;
  EXPECT_TRUE(WriteWindowSkin(data, kTitle, kKey, &reason)) << reason;
  return folder;
}
