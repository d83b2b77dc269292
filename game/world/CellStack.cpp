// What stands at a level of a map column, the room above a top, putting a
// character onto a column, and replacing or removing surfaces and objects.
//
// Levels: a block's base is the top of the block below plus its gap, its top
// the base plus its thickness; a block's objects sit in the gap above it,
// each counting from the top of the one below, and never raise the blocks
// above. Sums run in 64 bits, as in the map's own walks.

#include <cstdint>

#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/Party.h"
#include "scenario/ChipRecords.h"
#include "scenario/Map.h"

namespace {

// One top of a column: a block or an object, its base and top level.
struct CTop {
  CMapCell* cell;      // the block, or the block the object stands on
  CMapObject* object;  // null for a block
  std::int64_t base;
  std::int64_t top;
  CCharaRef** charas() const { return object ? &object->m_Charas : &cell->m_Charas; }
  int headroom() const { return object ? object->GetHeadroom(cell) : cell->GetHeadroom(); }
};

// Visits the tops of a column from the bottom: each block, then its objects.
// The visitor returns false to stop.
template <class Visit>
void WalkColumn(CMapCell* column, Visit visit) {
  std::int64_t level = 0;
  for (CMapCell* cell = column; cell; cell = cell->Above()) {
    const std::int64_t base = level + cell->m_Gap;
    level = base + cell->m_Thickness;
    if (!visit(CTop{cell, nullptr, base, level})) return;
    std::int64_t objectLevel = level;
    for (CMapObject* o = cell->m_Objects; o; o = o->Above()) {
      const std::int64_t objectBase = objectLevel + o->m_Gap;
      objectLevel = objectBase + o->m_Thickness;
      if (!visit(CTop{cell, o, objectBase, objectLevel})) return;
    }
  }
}

// The first top, from the bottom, that fits and whose key level is at or
// above level; the highest fitting one for a negative level.
template <class Fits, class Key>
bool FindFrom(CMapCell* column, int level, Fits fits, Key key, CTop& found) {
  bool any = false;
  WalkColumn(column, [&](const CTop& t) {
    if (!fits(t)) return true;
    if (level < 0) {
      found = t;
      any = true;
      return true;
    }
    if (key(t) >= level) {
      found = t;
      any = true;
      return false;
    }
    return true;
  });
  return any;
}

bool IsPlaceFor(const CTop& t, const CChara* chara) {
  const int room = t.headroom();
  return room != 0 && room >= chara->m_Thickness;
}

// Mode 1 lets a character onto a lone member of its own party or onto its
// own summoned creature.
bool AcceptsOccupant(const CTop& t, const CChara* chara, int mode) {
  CCharaRef* list = *t.charas();
  if (!list || mode >= 2) return true;
  if (mode <= 0) return false;
  if (list->Next()) return false;
  const CChara* occupant = list->GetChara();
  if (!occupant) return false;
  const bool sameParty = chara->GetParty() && occupant->GetParty() == chara->GetParty();
  return sameParty || occupant->summoner == chara;
}

void Link(CChara* chara, const CTop& t, int x, int y) {
  chara->SetCell(t.charas());
  chara->m_X = x;
  chara->m_Y = y;
  chara->SetHeightLevel(WrapHeight(t.top));
}

}  // namespace

CMapCell* CMap::GetSurfaceAt(int x, int y, int level, int* outLevel) const {
  CMapCell* column = GetColumn(x, y);
  CTop t{};
  if (!column || !FindFrom(column, level, [](const CTop& c) { return !c.object && c.cell->m_Surface; },
                           [](const CTop& c) { return c.base; }, t)) {
    return nullptr;
  }
  if (outLevel) *outLevel = WrapHeight(t.base);
  return t.cell;
}

CMapObject* CMap::GetObjectAt(int x, int y, int level, int* outLevel) const {
  CMapCell* column = GetColumn(x, y);
  CTop t{};
  if (!column || !FindFrom(column, level, [](const CTop& c) { return c.object && c.object->m_Object; },
                           [](const CTop& c) { return c.base; }, t)) {
    return nullptr;
  }
  if (outLevel) *outLevel = WrapHeight(t.base);
  return t.object;
}

CChara* CMap::GetCharaAt(int x, int y, int level, int* outLevel) const {
  CMapCell* column = GetColumn(x, y);
  CTop t{};
  if (!column || !FindFrom(column, level, [](const CTop& c) { return *c.charas() != nullptr; },
                           [](const CTop& c) { return c.top; }, t)) {
    return nullptr;
  }
  if (outLevel) *outLevel = WrapHeight(t.top);
  return (*t.charas())->GetChara();
}

CChara* CMap::GetCharaNear(int x, int y, int level) const {
  CMapCell* column = GetColumn(x, y);
  if (!column) return nullptr;
  CChara* found = nullptr;
  WalkColumn(column, [&](const CTop& t) {
    if (t.top > static_cast<std::int64_t>(level) + 1) return false;
    if (t.top >= static_cast<std::int64_t>(level) - 1 && *t.charas()) {
      found = (*t.charas())->GetChara();
      return false;
    }
    return true;
  });
  return found;
}

bool CMap::PlaceChara(int x, int y, int level, CChara* chara, int mode) {
  CMapCell* column = GetColumn(x, y);
  if (!column || !chara) return false;
  CTop exact{}, fallback{}, highest{};
  bool hasExact = false, hasFallback = false;
  WalkColumn(column, [&](const CTop& t) {
    highest = t;
    const bool place = IsPlaceFor(t, chara);
    if (level >= 0 && (t.top <= level || hasFallback) && place) {
      fallback = t;
      hasFallback = true;
    }
    const std::int64_t diff = t.top - level;
    if ((level < 0 || (diff >= -1 && diff <= 1)) && place) {
      exact = t;
      hasExact = true;
    }
    return true;
  });
  if (hasExact && AcceptsOccupant(exact, chara, mode)) {
    Link(chara, exact, x, y);
    return true;
  }
  if (mode < 3) return false;
  // Forced: the fallback, else the column's highest element (an empty
  // placeholder block at level 0 when every block was removed).
  Link(chara, hasFallback ? fallback : highest, x, y);
  return true;
}

void CMap::ReplaceSurface(int x, int y, const CSurfaceData* oldSurface, const CSurfaceData* newSurface) {
  if (!IsInside(x, y)) return;
  CMapCell*& column = m_Columns[static_cast<std::size_t>(y) * m_Width + x];
  CMapCell* below = nullptr;
  CMapCell* cell = column;
  while (cell) {
    CMapCell* above = cell->Above();
    if (cell->m_Surface != oldSurface) {
      below = cell;
    } else if (newSurface) {
      cell->m_Surface = newSurface;
      below = cell;
    } else {
      // The block's destructor releases the characters on it and on its
      // objects.
      cell->TakeNext();
      if (below) {
        below->SetNext(above);
      } else {
        column = above;
      }
      delete cell;
    }
    cell = above;
  }
  if (!column) column = new CMapCell(x, y, 0, 0, nullptr, 4);
}

void CMap::ReplaceObject(int x, int y, const CObjectData* oldObject, const CObjectData* newObject) {
  for (CMapCell* cell = GetColumn(x, y); cell; cell = cell->Above()) {
    CMapObject* below = nullptr;
    CMapObject* o = cell->m_Objects;
    while (o) {
      CMapObject* above = o->Above();
      if (o->m_Object != oldObject) {
        below = o;
      } else if (newObject) {
        o->m_Object = newObject;
        below = o;
      } else {
        o->TakeNext();
        if (below) {
          below->SetNext(above);
        } else {
          cell->m_Objects = above;
        }
        delete o;
      }
      o = above;
    }
  }
}

namespace {

// Each character of a top's list; the next entry is taken before the draw,
// so a character that leaves this list while drawn does not break the walk.
void DrawList(CCharaRef* list, int x, int y, std::int64_t level, int sx, int sy, int dir, std::uint32_t bits) {
  for (CCharaRef* e = list; e;) {
    CCharaRef* next = e->Next();
    if (CChara* c = e->GetChara()) c->Draw(x, y, WrapHeight(level), sx, sy, dir, bits & 15u);
    e = next;
  }
}

void DrawColumn(CMapCell* column, int x, int y, int sx, int sy, int dir) {
  std::int64_t level = 0;
  std::int64_t top = sy;
  for (CMapCell* cell = column; cell; cell = cell->Above()) {
    level += cell->Span();
    top -= 10 * cell->Span();
    DrawList(cell->m_Charas, x, y, level, sx, WrapHeight(top), dir, cell->m_EffectBits);
    std::int64_t objectLevel = level;
    std::int64_t objectTop = top;
    for (CMapObject* o = cell->m_Objects; o; o = o->Above()) {
      objectLevel += o->Span();
      objectTop -= 10 * o->Span();
      DrawList(o->m_Charas, x, y, objectLevel, sx, WrapHeight(objectTop), dir, o->m_EffectBits);
    }
  }
}

}  // namespace

void CMap::DrawCharas(int cameraX, int cameraY, int dir) {
  int x = 0, y = 0;
  int* inner = nullptr;
  int* outer = nullptr;
  int innerStart = 0, outerStart = 0, innerEnd = 0, outerEnd = 0, innerStep = 1, outerStep = 1;
  GetDrawOrder(inner, outer, &x, &y, innerStart, outerStart, innerEnd, outerEnd, innerStep, outerStep, dir);
  std::int64_t rowX = static_cast<std::int64_t>(cameraX) - 20;
  std::int64_t rowY = cameraY;
  for (*outer = outerStart; *outer != outerEnd; *outer += outerStep) {
    std::int64_t sx = rowX, sy = rowY;
    for (*inner = innerStart; *inner != innerEnd; *inner += innerStep) {
      // A draw may edit the map only through its own characters; the
      // column is looked up again for every cell.
      if (CMapCell* column = GetColumn(x, y)) DrawColumn(column, x, y, WrapHeight(sx), WrapHeight(sy), dir);
      sx += 20;
      sy += 10;
    }
    rowX -= 20;
    rowY += 10;
  }
}
