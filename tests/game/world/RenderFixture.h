/*
 * Paints chip sheets into the global sheets, registers records whose chip positions point into
 * them, and redirects g_Screen to a picture the tests can read back. The x positions in MakeSheets
 * and in ExtendRecords describe one layout and have to change together. A test builds columns with
 * MapOf and Block, draws with Render, and compares Pixel at a point worked out from BaseX and
 * BaseY with a chip colour or a Stamped result. Sheets and screen pointer are globals, so TearDown
 * has to put them back.
 */
#pragma once
// The renderer's test bench: chip sheets drawn in code (every chip a flat
// colour with the key 0xFF00FF in its top-left corner), surfaces, objects
// and sprites that use them, a 640 x 480 picture as the screen and the
// camera at (300, 100) in view 0, where column (x, y) has its base point at
// (280 + 20 (x - y), 100 + 10 (x + y)).

#include <memory>

#include "MapFixture.h"
#include "foundation/platform/MainWindow.h"
#include "game/world/MapRender.h"
#include "scenario/CharaData.h"
#include "scenario/ChipSheets.h"
#include "tools/lib/ChipPictures.h"

// Ids are unique only within their table: kFlat and kWall are both 10, one a surface and the other
// an object, and so are kStone and kVanish both 14. An id passed to the wrong lookup may therefore
// find a different record instead of none.
enum RenderIds {
  kFlat = 10, kAnimA = 11, kAnimB = 12, kAnimEnd = 13,
  kWall = 10, kCut = 11, kGrowA = 12, kGrowB = 13, kVanish = 14, kSmall = 15,
  kSprite = 5, kActor = 6, kGhost = 7, kStone = 14, kLarge = 16,
};

// No chip colour may equal this value, or the whole chip would vanish as transparent.
inline constexpr int kRenderKey = 0xFF00FF;
inline constexpr int kCamX = 300;
inline constexpr int kCamY = 100;

// The flat colours of the chips.
inline constexpr std::uint32_t kFlatColour[3] = {0x40A040, 0x50B050, 0x60C060};  // thickness 1..3
inline constexpr std::uint32_t kAnimColour[3] = {0x2040C0, 0x3050D0, 0x4060E0};  // A, B, End
inline constexpr std::uint32_t kWallColour = 0x806040;
inline constexpr std::uint32_t kCutColour[4] = {0xC00000, 0x00C000, 0x0000C0, 0xC0C000};  // frames 0..3
inline constexpr std::uint32_t kGrowColour[2] = {0x909090, 0xA0A0A0};
inline constexpr std::uint32_t kSmallColour = 0xE08020;
inline constexpr std::uint32_t kSpriteColour = 0xF0E0D0;
inline constexpr std::uint32_t kStoneColour[4] = {0x707080, 0x807070, 0x708070, 0x606060};
inline constexpr std::uint32_t kLargeColour = 0xB07030;
inline constexpr std::uint32_t kActionColour = 0x102080;

class RenderTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    // Kept before g_Screen is redirected, for TearDown to restore.
    savedScreen_ = g_Screen;
    screen.Create(640, 480);
    g_Screen = &screen;
    MakeSheets();
    g_BackColor = 0x203040;
    g_LightMode = 0;
    g_CameraX = kCamX;
    g_CameraY = kCamY;
  }
  void TearDown() override {
    // The screen is a member and dies with the fixture, so the global must stop pointing at it.
    g_Screen = savedScreen_;
    g_BackColor = 0;
    g_LightMode = 0;
    g_SurfaceSheet.Create(1, 1);
    g_ObjectSheet.Create(1, 1);
    g_CharaSheet.Create(1, 1);
    MapTest::TearDown();
  }

  // With outline, the writer's chip (a one-pixel darker frame, the key in
  // all four corners); without, the key in the top-left corner only.
  static void Chip(CDib& sheet, int x, int y, int w, int h, std::uint32_t colour, bool outline = false) {
    if (outline) {
      DrawOutlinedChip(sheet, x, y, w, h, colour, kRenderKey);
      return;
    }
    sheet.FillRect(x, y, w, h, static_cast<int>(colour));
    // Written after the fill, which would otherwise paint over it.
    sheet.Row(y)[x] = kRenderKey;
  }
  static void MakeSheets(bool outline = false) {
    g_SurfaceSheet.Create(400, 60);
    g_SurfaceSheet.colorKey = kRenderKey;
    // A block chip is 10 rows taller for each level of thickness: 31, 41 and 51 rows for 1 to 3,
    // at x = 0, 40 and 80.
    for (int t = 1; t <= 3; ++t) Chip(g_SurfaceSheet, 40 * (t - 1), 0, 40, 10 * t + 21, kFlatColour[t - 1], outline);
    for (int i = 0; i < 3; ++i) Chip(g_SurfaceSheet, 120 + 40 * i, 0, 40, 31, kAnimColour[i], outline);
    for (int v = 0; v < 4; ++v) Chip(g_SurfaceSheet, 240 + 40 * v, 0, 40, 31, kStoneColour[v], outline);
    g_ObjectSheet.Create(400, 60);
    g_ObjectSheet.colorKey = kRenderKey;
    Chip(g_ObjectSheet, 0, 0, 40, 41, kWallColour, outline);
    // One cut-away chip for each direction, at x = 40, 80, 120 and 160, each in its own colour so
    // that a pixel tells which was drawn.
    for (int f = 0; f < 4; ++f) Chip(g_ObjectSheet, 40 + 40 * f, 0, 40, 41, kCutColour[f], outline);
    Chip(g_ObjectSheet, 200, 0, 40, 31, kGrowColour[0], outline);
    Chip(g_ObjectSheet, 240, 0, 40, 41, kGrowColour[1], outline);
    Chip(g_ObjectSheet, 280, 0, 40, 31, kSmallColour, outline);
    // Twice the usual width; it fills the sheet from 320 to its right edge at 400.
    Chip(g_ObjectSheet, 320, 0, 80, 51, kLargeColour, outline);
    g_CharaSheet.Create(200, 60);
    g_CharaSheet.colorKey = kRenderKey;
    Chip(g_CharaSheet, 0, 0, 40, 31, kSpriteColour, outline);
    Chip(g_CharaSheet, 40, 0, 40, 31, kActionColour, outline);
  }

  // Slot 0 holds the standing animation. With an action, slot 1 gets one whose chips for all four
  // directions start at x = 40, the second chip of the character sheet, so the colour shows which
  // animation was drawn.
  static CCharaForm* Form(bool withAction) {
    auto* form = new CCharaForm();
    auto* standing = new CCharaAnimation();
    standing->m_Duration = 4;
    standing->m_Height = 1;
    form->m_Slots[0].Set(standing);
    if (withAction) {
      auto* action = new CCharaAnimation();
      action->m_Duration = 1;
      action->m_Height = 1;
      for (int d = 0; d < 4; ++d) action->m_ChipX[d] = 40;
      form->m_Slots[1].Set(action);
    }
    return form;
  }

  void ExtendRecords() override {
    auto surface = [&](int id, int min, int max, std::initializer_list<int> xs, std::uint32_t frames, int next) {
      auto* s = records.Add<CSurfaceData>(ScenarioTable::Surfaces, id, "s");
      s->m_MinThickness = min;
      s->m_MaxThickness = max;
      // One chip for each thickness: kFlat covers 1 to 3 and so needs the three positions it is
      // given.
      s->m_ChipsPerVariant = max - min + 1;
      for (int x : xs) {
        s->m_ChipX.push_back(x);
        s->m_ChipY.push_back(0);
      }
      s->m_AnimationFrames = static_cast<std::int32_t>(frames);
      s->m_NextSurface.SetId(next);
      s->m_Standable = 1;
    };
    surface(kFlat, 1, 3, {0, 40, 80}, 0, 0);
    surface(kAnimA, 1, 1, {120}, 2, kAnimB);
    surface(kAnimB, 1, 1, {160}, 0, 0);
    surface(kAnimEnd, 1, 1, {200}, 2, 0);
    auto object = [&](int id, int height, std::initializer_list<int> xs, int frames, int next, int cut) {
      auto* o = records.Add<CObjectData>(ScenarioTable::Objects, id, "o");
      o->m_Height = height;
      for (int x : xs) {
        o->m_ChipX.push_back(x);
        o->m_ChipY.push_back(0);
      }
      // Four positions mean one for each direction, so among the objects made here only kCut is
      // directional.
      o->m_Directional = xs.size() == 4;
      o->m_AnimationFrames = frames;
      o->m_NextObject.SetId(next);
      o->m_Cutaway.SetId(cut);
      o->m_Standable = 1;
    };
    object(kWall, 2, {0}, 0, 0, kCut);
    object(kCut, 2, {40, 80, 120, 160}, 0, 0, 0);
    // kGrowA is 1 high and kGrowB 2, so the change of object also changes the height, and their
    // chips are 31 and 41 rows tall to match.
    object(kGrowA, 1, {200}, 1, kGrowB, 0);
    object(kGrowB, 2, {240}, 0, 0, 0);
    object(kVanish, 1, {280}, 1, 0, 0);
    object(kSmall, 1, {280}, 0, 0, 0);
    records.Template(kSprite, "Sprite", 10, 10, {})->m_Forms.Set(Form(false));
    records.Template(kActor, "Actor", 10, 10, {})->m_Forms.Set(Form(true));
    auto* ghost = records.Template(kGhost, "Ghost", 10, 10, {});
    ghost->m_Forms.Set(Form(false));
    // The ghost shares the sprite's form, so this flag alone accounts for a difference between
    // their pictures.
    ghost->m_Translucent = 1;
    // Built by hand because the helper above does not set m_Directional. Its four chips are the
    // variants of a single thickness, from x = 240 in steps of 40.
    auto* stone = records.Add<CSurfaceData>(ScenarioTable::Surfaces, kStone, "stone");
    stone->m_MinThickness = 1;
    stone->m_MaxThickness = 1;
    stone->m_ChipsPerVariant = 1;
    stone->m_Directional = 1;
    stone->m_Standable = 1;
    for (int v = 0; v < 4; ++v) {
      stone->m_ChipX.push_back(240 + 40 * v);
      stone->m_ChipY.push_back(0);
    }
    auto* large = records.Add<CObjectData>(ScenarioTable::Objects, kLarge, "large");
    large->m_Height = 1;
    large->m_Large = 1;
    large->m_ChipX.push_back(320);
    large->m_ChipY.push_back(0);
  }

  // A map whose columns are empty but for the given ones.
  void MapOf(int w, int h, const std::function<CMapCell*(int, int)>& make) {
    // Where make returns null, the column still gets a cell, with thickness 0 and no surface, so
    // no column is left without one.
    BuildMap(w, h, [&](int x, int y) {
      CMapCell* c = make(x, y);
      return c ? c : new CMapCell(x, y, 0, 0, nullptr, 4);
    });
  }
  CMapCell* Block(int x, int y, int thickness, int surface = kFlat, int gap = 0) {
    return new CMapCell(x, y, gap, thickness, Surface(surface), 4);
  }

  // For the fixed camera in view 0 only: column (2, 1) has its base at (300, 130). A test that
  // moves g_CameraX or turns the view cannot use these two.
  static int BaseX(int x, int y) { return kCamX - 20 + 20 * (x - y); }
  static int BaseY(int x, int y) { return kCamY + 10 * (x + y); }

  // Takes the camera from the globals, so a test may move it first. With advance 0 the picture is
  // drawn without moving steps on.
  void Render(int advance = 0) { g_Map->Render(g_CameraX, g_CameraY, 0, advance); }
  // The mask drops the top byte, which is not part of the colour.
  std::uint32_t Pixel(int x, int y) const { return screen.Row(y)[x] & 0xFFFFFF; }

  // What a stamp makes of one source pixel over one screen pixel.
  template <class StampFn>
  static std::uint32_t Stamped(std::uint32_t source, std::uint32_t under, StampFn stamp) {
    // Runs the real stamp on two 1 x 1 pictures, so an expected colour follows the stamp's own
    // arithmetic and need not be worked out by hand.
    CDib src(1, 1), dst(1, 1);
    src.Row(0)[0] = source;
    dst.Row(0)[0] = under;
    stamp(src, &dst);
    return dst.Row(0)[0] & 0xFFFFFF;
  }

  CDib screen;

 private:
  CDib* savedScreen_ = nullptr;
};
