/*
 * Keeps a map as a grid of columns, each a chain of blocks from the bottom up whose blocks carry
 * chains of objects. Loading fills the grid, the queries walk the chains, and the projections turn
 * a cell for the view direction before mapping it to pixels. The edits measure the column with and
 * without its topmost objects and turn the wanted height into a gap. They rely on each column
 * holding at least one block, and leave it so.
 */
#include "scenario/Map.h"

#include <climits>
#include <cmath>

#include "foundation/core/FileStream.h"
#include "scenario/ChipRecords.h"
#include "scenario/FileVersion.h"

CMap* g_Map = nullptr;

namespace {

// The fewest bytes a column takes in the file: one block, no objects.
constexpr std::int64_t kMinColumnBytes = 28;
constexpr int kFreshMapSize = 32;

// A float truncated toward zero into an int. Scripts and drifting effects
// hand in any value, and an out-of-range conversion is undefined: NaN gives
// 0 and values beyond the int range the nearest limit, so a point far off
// screen stays far off screen.
int TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

// Unlinks and deletes the topmost block; returns false when the column had
// only its bottom block (which the caller then replaces).
bool DeleteTopmost(CMapCell* bottom) {
  if (!bottom->Above()) return false;
  CMapCell* below = bottom;
  while (below->Above()->Above()) below = below->Above();
  delete below->TakeNext();
  return true;
}

}  // namespace

CMap::CMap() : m_Name("未定"), m_Picture("_Map.bmp"), m_Width(kFreshMapSize), m_Height(kFreshMapSize) {
  m_ViewCenterX.value = 128;
  m_ViewCenterY.value = 128;
  m_Columns.resize(static_cast<std::size_t>(m_Width) * m_Height);
  for (int y = 0; y < m_Height; ++y) {
    for (int x = 0; x < m_Width; ++x) m_Columns[static_cast<std::size_t>(y) * m_Width + x] = new CMapCell(x, y, 0, 0, nullptr, 4);
  }
}

CMap::~CMap() { Clear(); }

void CMap::Clear() {
  for (CMapCell* column : m_Columns) delete column;
  m_Columns.clear();
  m_Columns.shrink_to_fit();
  m_Width = 0;
  m_Height = 0;
}

// Clearing first and reading the size into locals means that a failure before the columns leaves a
// 0 x 0 map.
bool CMap::Load(CFileStream& stream) {
  Clear();
  std::int32_t version = 0;
  if (!stream.ReadInt(version)) return false;
  CheckFileVersion(version);
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (!m_Name.Load(stream) || !m_Description.Load(stream) || !m_Picture.Load(stream) ||
      !m_ViewCenterX.Load(stream) || !m_ViewCenterY.Load(stream) || !stream.ReadInt(width) ||
      !stream.ReadInt(height)) {
    return false;
  }
  // A size the remaining bytes cannot hold is damage, refused before the
  // column array is allocated.
  if (width < 1 || height < 1 ||
      static_cast<std::int64_t>(width) * height > stream.GetRemaining() / kMinColumnBytes) {
    return false;
  }
  // Null entries let Clear run after a failure halfway, when later columns have not been made.
  // Each new block is stored before it is read, so Clear deletes that one too.
  m_Columns.assign(static_cast<std::size_t>(width) * height, nullptr);
  m_Width = width;
  m_Height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto* bottom = new CMapCell(x, y, 0, 0, nullptr, 4);
      m_Columns[static_cast<std::size_t>(y) * width + x] = bottom;
      if (!bottom->Load(stream)) {
        Clear();
        return false;
      }
    }
  }
  return true;
}

CMapCell* CMap::GetColumn(int x, int y) const {
  if (!IsInside(x, y)) return nullptr;
  return m_Columns[static_cast<std::size_t>(y) * m_Width + x];
}

bool CMap::IsBlocked(int x, int y) const {
  for (const CMapCell* b = GetColumn(x, y); b; b = b->Above()) {
    for (const CMapObject* o = b->m_Objects; o; o = o->Above()) {
      if (o->m_Object && o->m_Object->IsWall()) return true;
    }
  }
  return false;
}

// Only the bottom block decides the value 2, even if blocks stand above it. Outside cells must be
// caught here, since IsBlocked answers false for them.
int CMap::GetPassability(int x, int y) const {
  const CMapCell* bottom = GetColumn(x, y);
  if (!bottom || (!bottom->m_Surface && !bottom->m_Objects)) return 2;
  return IsBlocked(x, y) ? 1 : 0;
}

// Turns a cell into view coordinates; for directions 1 and 3 the sides swap. On a map 4 wide and 3
// high, cell (1, 0) becomes (2, 1) in direction 1, (2, 2) in direction 2 and (0, 2) in direction
// 3.
void CMap::RotatedCell(int x, int y, int dir, int& u, int& v) const {
  switch (dir) {
    case 1: u = m_Height - 1 - y; v = x; break;
    case 2: u = m_Width - 1 - x; v = m_Height - 1 - y; break;
    case 3: u = y; v = m_Width - 1 - x; break;
    default: u = x; v = y; break;
  }
}

void CMap::CellToScreen(int& sx, int& sy, int x, int y, int ox, int oy, int dir) const {
  int u = 0;
  int v = 0;
  RotatedCell(x, y, dir, u, v);
  // The 1 taken off moves from the diamond's upper corner to the left edge of its box. With origin
  // 0, view cell (3, 1) gives sx 20 and sy 40.
  sx = WrapHeight(ox + (static_cast<std::int64_t>(u) - v - 1) * 20);
  sy = WrapHeight(oy + (static_cast<std::int64_t>(u) + v) * 10);
}

void CMap::WorldToScreen(int& sx, int& sy, float x, float y, float h, int ox, int oy, int dir) const {
  float u = 0.0f;
  float v = 0.0f;
  const float w = static_cast<float>(m_Width);
  const float ht = static_cast<float>(m_Height);
  // The half steps put whole coordinates at the middle of the cell: with origin 0, position (3, 1)
  // at height 0 in direction 0 gives (40, 50), 20 right and 10 below the corner from CellToScreen.
  // Each unit of height lifts the point 10 pixels.
  switch (dir) {
    case 1: u = ht - y - 0.5f; v = x + 0.5f; break;
    case 2: u = w - x - 0.5f; v = ht - y - 0.5f; break;
    case 3: u = y + 0.5f; v = w - x - 0.5f; break;
    default: u = x + 0.5f; v = y + 0.5f; break;
  }
  sx = TruncateToInt((u - v) * 20.0f + static_cast<float>(ox));
  sy = TruncateToInt((u + v - h) * 10.0f + static_cast<float>(oy));
}

void CMap::GetDrawOrder(int*& inner, int*& outer, int* xVar, int* yVar, int& innerStart, int& outerStart,
                        int& innerEnd, int& outerEnd, int& innerStep, int& outerStep, int dir) const {
  // In each direction the outer loop raises the turned v and the inner one the turned u, matching
  // RotatedCell. Downward loops end at -1, so the caller has to test the end by inequality, not by
  // less-than.
  switch (dir) {
    case 1:
      outer = xVar; outerStart = 0; outerEnd = m_Width; outerStep = 1;
      inner = yVar; innerStart = m_Height - 1; innerEnd = -1; innerStep = -1;
      break;
    case 2:
      outer = yVar; outerStart = m_Height - 1; outerEnd = -1; outerStep = -1;
      inner = xVar; innerStart = m_Width - 1; innerEnd = -1; innerStep = -1;
      break;
    case 3:
      outer = xVar; outerStart = m_Width - 1; outerEnd = -1; outerStep = -1;
      inner = yVar; innerStart = 0; innerEnd = m_Height; innerStep = 1;
      break;
    default:
      outer = yVar; outerStart = 0; outerEnd = m_Height; outerStep = 1;
      inner = xVar; innerStart = 0; innerEnd = m_Width; innerStep = 1;
      break;
  }
}

void CMap::ResetColumn(int x, int y) {
  CMapCell*& column = m_Columns[static_cast<std::size_t>(y) * m_Width + x];
  delete column;
  column = new CMapCell(x, y, 0, 0, nullptr, 4);
}

bool CMap::SetSurface(int x, int y, const CSurfaceData* surface, int height, int thickness, int variant, int flags) {
  if (!IsInside(x, y)) return false;
  CMapCell*& column = m_Columns[static_cast<std::size_t>(y) * m_Width + x];
  const std::int64_t h0 = column->GetColumnHeight(false);
  const std::int64_t h1 = column->GetColumnHeight(true);
  const bool replace = flags & 1;
  const bool relative = flags & 16;

  if (surface && replace) {
    // The old top still counts although the column goes: with h1 at 6, a relative height of 2
    // leaves a single block with gap 8.
    const std::int64_t base = relative ? h1 : 0;
    delete column;
    column = new CMapCell(x, y, WrapHeight(base + height), thickness, surface, variant);
    return true;
  }
  if (surface) {
    std::int64_t gap = 0;
    if (relative) {
      // A block's gap counts from the block below, not from the objects on it, so their height is
      // added. With blocks up to 4 and objects up to 7, a relative height of 1 gives gap 4 and a
      // base at 8.
      gap = (h1 - h0) + height;
    } else {
      if (height < h1) return false;
      gap = height - h0;
    }
    CMapCell* top = column->Topmost();
    // A flat top takes the new block's place when the block starts right on
    // it, and an empty flat placeholder always does.
    if (top->m_Thickness == 0 && (gap == 0 || (!top->m_Surface && !top->m_Objects))) {
      // h0 already contains the old top's gap, so the block taking its place gets that gap back: a
      // placeholder with gap 2 and a wanted height of 5 give 3 + 2.
      auto* block = new CMapCell(x, y, WrapHeight(gap + top->m_Gap), thickness, surface, variant);
      if (top == column) {
        delete column;
        column = block;
      } else {
        DeleteTopmost(column);
        column->Topmost()->SetNext(block);
      }
    } else {
      top->SetNext(new CMapCell(x, y, WrapHeight(gap), thickness, surface, variant));
    }
    return true;
  }
  // Removing the only block would leave no column to build on, so a placeholder takes its place.
  if (replace || !DeleteTopmost(column)) ResetColumn(x, y);
  return true;
}

bool CMap::SetObject(int x, int y, const CObjectData* object, int height, int variant, int flags) {
  if (!IsInside(x, y)) return false;
  CMapCell* column = GetColumn(x, y);
  CMapCell* top = column->Topmost();
  const std::int64_t h0 = column->GetColumnHeight(false);
  const std::int64_t h1 = column->GetColumnHeight(true);
  const bool replace = flags & 1;
  const bool relative = flags & 16;

  if (object && replace) {
    std::int64_t gap = 0;
    if (relative) {
      gap = (h1 - h0) + height;
    } else {
      if (height < h0) return false;
      gap = height - h0;
    }
    top->SetObjects(new CMapObject(x, y, WrapHeight(gap), object, variant));
    return true;
  }
  if (object) {
    // A relative height is the gap itself; an absolute one is measured from h1. With h1 at 7,
    // absolute 9 and relative 2 both give gap 2, and a negative gap is refused.
    const std::int64_t base = relative ? 0 : h1;
    if (height < base) return false;
    CMapObject* last = top->m_Objects ? top->m_Objects->Last() : nullptr;
    if (last && last->m_Thickness == 0 && height == base && object->m_Height == 0) {
      // A flat object laid exactly on a flat one replaces it and takes over its gap, so the level
      // stays the same.
      auto* placed = new CMapObject(x, y, last->m_Gap, object, variant);
      if (last == top->m_Objects) {
        top->SetObjects(placed);
      } else {
        CMapObject* below = top->m_Objects;
        while (below->Above() != last) below = below->Above();
        delete below->TakeNext();
        below->SetNext(placed);
      }
    } else {
      auto* placed = new CMapObject(x, y, WrapHeight(height - base), object, variant);
      if (last) {
        last->SetNext(placed);
      } else {
        top->m_Objects = placed;
      }
    }
    return true;
  }
  if (replace) {
    top->SetObjects(nullptr);
  } else if (top->m_Objects) {
    if (!top->m_Objects->Above()) {
      top->SetObjects(nullptr);
    } else {
      CMapObject* below = top->m_Objects;
      while (below->Above()->Above()) below = below->Above();
      delete below->TakeNext();
    }
  }
  return true;
}

void CMap::SetChipEffect(int x, int y, std::uint32_t bits, int flags) {
  CMapCell* column = GetColumn(x, y);
  if (!column) return;
  auto apply = [bits, flags](CMapElement* e) {
    if (flags & 1) {
      e->m_EffectBits &= ~bits;
    } else {
      e->m_EffectBits |= bits;
    }
  };
  if (flags & 2) {
    // The topmost element is the last object on the top block, or that block when it is bare;
    // objects on lower blocks do not count.
    CMapCell* top = column->Topmost();
    if (top->m_Objects) {
      apply(top->m_Objects->Last());
    } else {
      apply(top);
    }
    return;
  }
  for (CMapCell* b = column; b; b = b->Above()) {
    apply(b);
    for (CMapObject* o = b->m_Objects; o; o = o->Above()) apply(o);
  }
}
