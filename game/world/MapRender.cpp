#include "game/world/MapRender.h"

#include <climits>

#include "foundation/platform/MainWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/MapCharas.h"
#include "game/world/Sector.h"
#include "game/world/ViewState.h"
#include "game/world/WorldNumbers.h"
#include "scenario/ChipRecords.h"
#include "scenario/ChipSheets.h"
#include "scenario/Map.h"
#include "scenario/MapElement.h"

int g_AreaMark = 0;

namespace {

bool FitsInt(std::int64_t v) { return v >= INT_MIN && v <= INT_MAX; }

// The stamp of a block or object: the area mark wins; else the effect bits,
// their low four replaced by the light mode when one is set.
ChipStamp ElementStamp(std::uint32_t bits) {
  if (g_AreaMark == 1) return ChipStamp::Red;
  if (g_AreaMark == 2) return ChipStamp::Blue;
  std::uint32_t mode = bits;
  if (g_LightMode != 0) mode = (bits & 0xF0u) | static_cast<std::uint32_t>(g_LightMode & 15);
  return ChooseChipStamp(0, mode);
}

// Each character of a top's list; the next entry is taken before the draw,
// so a character that leaves the list while drawn (its fall ended, its step
// finished) does not cut the walk short.
void DrawCharaList(CCharaRef* list, int x, int y, std::int64_t level, std::int64_t sx, std::int64_t top, int dir,
                   std::uint32_t bits) {
  for (CCharaRef* e = list; e;) {
    CCharaRef* next = e->Next();
    if (CChara* c = e->GetChara()) {
      c->Draw(x, y, WrapHeight(level), ClampToInt(sx), ClampToInt(top), dir, bits & 15u);
    }
    e = next;
  }
}

// One step of an element's animation countdown; true when it ran out.
bool CountDown(std::int32_t& countdown, std::int32_t frames) {
  if (!g_AdvanceFrame || frames == 0) return false;
  if (countdown <= 0) countdown = frames;
  --countdown;
  return countdown <= 0;
}

// Whether a wall hides open ground behind it; then the frame of its cut-away
// piece, chosen by which of the two columns beside it toward the viewer are
// walls too.
bool CutAwayFrame(const CMap& map, int x, int y, int dir, int& frame) {
  static constexpr int kBack[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  const int dx = kBack[dir & 3][0];
  const int dy = kBack[dir & 3][1];
  const int behind[3] = {map.GetPassability(x - dx, y - dy), map.GetPassability(x - dx, y),
                         map.GetPassability(x, y - dy)};
  int blocked = 0;
  for (int p : behind) {
    // Outside the map or an empty column: nothing to show through the wall.
    if (p == 2) return false;
    blocked += p == 1;
  }
  if (blocked == 3) return false;
  const bool odd = (dir & 1) != 0;
  const bool a = odd ? map.IsBlocked(x, y + dy) : map.IsBlocked(x + dx, y);
  const bool b = odd ? map.IsBlocked(x + dx, y) : map.IsBlocked(x, y + dy);
  frame = a ? (b ? 0 : 3) : (b ? 1 : 2);
  return true;
}

void DrawStack(const CMap& map, CMapObject* object, int x, int y, std::int64_t level, std::int64_t sx,
               std::int64_t top, int dir) {
  for (CMapObject* o = object; o; o = o->Above()) {
    level += o->Span();
    top -= 10 * o->Span();
    if (const CObjectData* record = o->m_Object) {
      const CObjectData* cutaway = record->GetCutawayObject();
      int frame = 0;
      if (cutaway && CutAwayFrame(map, x, y, dir, frame)) {
        DrawObjectChip(*cutaway, sx, top, frame, o->m_EffectBits | 16u);
      } else {
        DrawObjectChip(*record, sx, top, (o->m_Variant + dir) & 3, o->m_EffectBits);
      }
      if (CountDown(o->m_Countdown, record->m_AnimationFrames)) {
        o->m_Object = record->GetNextObject();
        if (o->m_Object) o->m_Thickness = o->m_Object->m_Height;
      }
    }
    DrawCharaList(o->m_Charas, x, y, level, sx, top, dir, o->m_EffectBits);
  }
}

void DrawColumn(const CMap& map, CMapCell* bottom, int x, int y, std::int64_t sx, std::int64_t sy, int dir) {
  std::int64_t level = 0;
  std::int64_t top = sy;
  for (CMapCell* cell = bottom; cell; cell = cell->Above()) {
    level += cell->Span();
    top -= 10 * cell->Span();
    if (const CSurfaceData* surface = cell->m_Surface) {
      DrawSurfaceChip(*surface, sx, top, cell->m_Thickness, (cell->m_Variant + dir) & 3, cell->m_EffectBits);
      if (CountDown(cell->m_Countdown, surface->m_AnimationFrames)) cell->m_Surface = surface->GetNextSurface();
    }
    DrawCharaList(cell->m_Charas, x, y, level, sx, top, dir, cell->m_EffectBits);
    // Objects do not raise the blocks above: the next block goes on from
    // this block's top.
    if (cell->m_Objects) DrawStack(map, cell->m_Objects, x, y, level, sx, top, dir);
  }
}

// The area of RenderWithArea; null for a plain draw.
struct CAreaSector {
  int centreX, centreY, facing;
  float minRange, maxRange;
  int angleDeg;
  int mark;

  int MarkOf(int x, int y) const {
    double f = 0, s = 0;
    const double ex = static_cast<double>(x) - centreX, ey = static_cast<double>(y) - centreY;
    switch (facing & 3) {
      case 0: f = -ex; s = -ey; break;
      case 1: f = -ey; s = ex; break;
      case 2: f = ex; s = ey; break;
      default: f = ey; s = -ex; break;
    }
    return InSector(f, s, minRange, maxRange, angleDeg) ? mark : 0;
  }
};

void DrawColumns(const CMap& map, int camX, int camY, int dir, const CAreaSector* area) {
  int x = 0, y = 0;
  int* inner = nullptr;
  int* outer = nullptr;
  int innerStart = 0, outerStart = 0, innerEnd = 0, outerEnd = 0, innerStep = 1, outerStep = 1;
  map.GetDrawOrder(inner, outer, &x, &y, innerStart, outerStart, innerEnd, outerEnd, innerStep, outerStep, dir);
  std::int64_t rowX = static_cast<std::int64_t>(camX) - 20;
  std::int64_t rowY = camY;
  for (*outer = outerStart; *outer != outerEnd; *outer += outerStep) {
    std::int64_t sx = rowX, sy = rowY;
    for (*inner = innerStart; *inner != innerEnd; *inner += innerStep) {
      if (area) g_AreaMark = area->MarkOf(x, y);
      // Looked up afresh: a character's draw may have edited the map.
      if (CMapCell* column = map.GetColumn(x, y)) DrawColumn(map, column, x, y, sx, sy, dir);
      sx += 20;
      sy += 10;
    }
    rowX -= 20;
    rowY += 10;
  }
  g_AreaMark = 0;
}

void ClearToBackColour() {
  if (g_BackColor != -1 && g_Screen) g_Screen->FillRect(0, 0, 640, 480, g_BackColor);
}

}  // namespace

void DrawSurfaceChip(const CSurfaceData& surface, std::int64_t sx, std::int64_t sy, int thickness, int variant,
                     std::uint32_t effectBits) {
  ChipRect rect;
  if (!g_Screen || !FitsInt(sx) || !FitsInt(sy) || !surface.GetChip(thickness, variant, rect)) return;
  DrawSheetChip(g_SurfaceSheet, g_Screen, static_cast<int>(sx), static_cast<int>(sy), rect, ElementStamp(effectBits));
}

void DrawObjectChip(const CObjectData& object, std::int64_t sx, std::int64_t sy, int frame, std::uint32_t effectBits) {
  ChipRect rect;
  if (object.m_Large) {
    sx -= 20;
    sy -= 10;
  }
  if (!g_Screen || !FitsInt(sx) || !FitsInt(sy) || !object.GetChip(frame, rect)) return;
  DrawSheetChip(g_ObjectSheet, g_Screen, static_cast<int>(sx), static_cast<int>(sy), rect, ElementStamp(effectBits));
}

void CMap::Render(int cameraX, int cameraY, int dir, int advance) {
  g_AdvanceFrame = advance != 0;
  g_AreaMark = 0;
  ClearToBackColour();
  RunCharaCommands();
  DrawColumns(*this, cameraX, cameraY, dir, nullptr);
}

void CMap::RenderWithArea(int cameraX, int cameraY, int dir, int centreX, int centreY, int facing, float minRange,
                          float maxRange, int angleDeg, int mark) {
  g_AdvanceFrame = false;
  ClearToBackColour();
  const CAreaSector area{centreX, centreY, facing, minRange, maxRange, angleDeg, mark};
  DrawColumns(*this, cameraX, cameraY, dir, &area);
}
