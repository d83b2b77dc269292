#include "game/world/NearbyCharas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/MapCharas.h"
#include "scenario/Map.h"
#include "scenario/MapElement.h"

namespace {

// What the map character list said at its last change: each character's
// place in it, and the characters without a cell filed under their last
// cell (or apart, when that lies off the map). A character without a cell
// keeps its position until it is linked again, which is a change.
class CMapCharaIndex {
 public:
  unsigned OrderOf(const CChara* chara) {
    Refresh();
    for (std::size_t i = Slot(chara);; i = (i + 1) & mask_) {
      if (keys_[i] == chara) return orders_[i];
      if (!keys_[i]) return kNotOnMapList;
    }
  }

  void Visit(int x, int y, CNearbyVisitor& visitor) {
    Refresh();
    for (CChara* c : offMap_) visitor.Visit(c);
    if (!map_ || width_ <= 0 || height_ <= 0) return;
    const std::int64_t cx = x, cy = y, right = width_ - 1, bottom = height_ - 1;
    // Rings nearer than the map's nearest edge hold no cell of it; those
    // beyond its farthest corner neither.
    const std::int64_t first = std::max({std::int64_t{0}, -cx, cx - right, -cy, cy - bottom});
    const std::int64_t last = std::max({cx, right - cx, cy, bottom - cy});
    for (std::int64_t r = first; r <= last; ++r) {
      const double rr = static_cast<double>(r) * static_cast<double>(r);
      if (rr > visitor.bound) break;
      // Along each side only the cells within the bound, one more for the
      // rounding of the root.
      const std::int64_t span = std::min(r, static_cast<std::int64_t>(std::sqrt(visitor.bound - rr)) + 1);
      VisitRow(cy - r, cx - span, cx + span, visitor);
      if (r == 0) continue;
      VisitRow(cy + r, cx - span, cx + span, visitor);
      const std::int64_t side = std::min(span, r - 1);
      VisitColumnRange(cx - r, cy - side, cy + side, visitor);
      VisitColumnRange(cx + r, cy - side, cy + side, visitor);
    }
  }

 private:
  void Refresh() {
    const unsigned changes = MapListChangeCount();
    const int width = g_Map ? g_Map->GetWidth() : 0;
    const int height = g_Map ? g_Map->GetHeight() : 0;
    if (valid_ && changes == changes_ && g_Map == map_ && width == width_ && height == height_) return;
    valid_ = true;
    changes_ = changes;
    map_ = g_Map;
    width_ = width;
    height_ = height;
    std::size_t count = 0;
    for (CCharaRef* e = g_MapCharas; e; e = e->Next()) ++count;
    std::size_t capacity = 16;
    shift_ = 60;
    while (capacity < 2 * count) {
      capacity *= 2;
      --shift_;
    }
    mask_ = capacity - 1;
    keys_.assign(capacity, nullptr);
    orders_.assign(capacity, 0);
    ClearLoose();
    unsigned order = 0;
    for (CCharaRef* e = g_MapCharas; e; e = e->Next(), ++order) {
      CChara* c = e->GetChara();
      // A character listed twice counts where it comes first.
      if (!c || !Insert(c, order)) continue;
      if (!c->IsOnCell() || !map_) {
        File(c);
      } else if (!map_->IsInside(c->m_X, c->m_Y)) {
        offMap_.push_back(c);  // not where any column could show it
      }
    }
  }

  std::size_t Slot(const CChara* chara) const {
    const std::uint64_t h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(chara)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> shift_) & mask_;
  }

  // False when the character is in already.
  bool Insert(const CChara* chara, unsigned order) {
    std::size_t i = Slot(chara);
    while (keys_[i]) {
      if (keys_[i] == chara) return false;
      i = (i + 1) & mask_;
    }
    keys_[i] = chara;
    orders_[i] = order;
    return true;
  }

  void ClearLoose() {
    const std::size_t cells = static_cast<std::size_t>(width_ > 0 && height_ > 0 ? width_ : 0) * height_;
    if (looseHeads_.size() != cells) {
      looseHeads_.assign(cells, -1);
    } else {
      for (std::size_t cell : filedCells_) looseHeads_[cell] = -1;
    }
    filedCells_.clear();
    loose_.clear();
    offMap_.clear();
  }

  void File(CChara* chara) {
    if (!map_ || !map_->IsInside(chara->m_X, chara->m_Y)) {
      offMap_.push_back(chara);
      return;
    }
    const std::size_t cell = static_cast<std::size_t>(chara->m_Y) * width_ + chara->m_X;
    if (looseHeads_[cell] < 0) filedCells_.push_back(cell);
    loose_.push_back({chara, looseHeads_[cell]});
    looseHeads_[cell] = static_cast<int>(loose_.size() - 1);
  }

  void VisitRow(std::int64_t y, std::int64_t x0, std::int64_t x1, CNearbyVisitor& visitor) {
    if (y < 0 || y >= height_) return;
    for (std::int64_t x = std::max<std::int64_t>(x0, 0); x <= std::min<std::int64_t>(x1, width_ - 1); ++x) {
      VisitCell(static_cast<int>(x), static_cast<int>(y), visitor);
    }
  }

  void VisitColumnRange(std::int64_t x, std::int64_t y0, std::int64_t y1, CNearbyVisitor& visitor) {
    if (x < 0 || x >= width_) return;
    for (std::int64_t y = std::max<std::int64_t>(y0, 0); y <= std::min<std::int64_t>(y1, height_ - 1); ++y) {
      VisitCell(static_cast<int>(x), static_cast<int>(y), visitor);
    }
  }

  // Every top of the column, then those without a cell filed here. A
  // stepping character is also in the list of the cell it leaves; it counts
  // only where its current link is.
  void VisitCell(int x, int y, CNearbyVisitor& visitor) {
    for (CMapCell* cell = map_->GetColumn(x, y); cell; cell = cell->Above()) {
      VisitList(cell->m_Charas, visitor);
      for (CMapObject* o = cell->m_Objects; o; o = o->Above()) VisitList(o->m_Charas, visitor);
    }
    for (int i = looseHeads_[static_cast<std::size_t>(y) * width_ + x]; i >= 0; i = loose_[i].next) {
      visitor.Visit(loose_[i].chara);
    }
  }

  static void VisitList(CCharaRef* head, CNearbyVisitor& visitor) {
    for (CCharaRef* e = head; e; e = e->Next()) {
      CChara* c = e->GetChara();
      if (c && c->GetCellLink() == e) visitor.Visit(c);
    }
  }

  struct CLoose {
    CChara* chara;
    int next;  // the next one filed under the same cell, -1 none
  };

  bool valid_ = false;
  unsigned changes_ = 0;
  const CMap* map_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<const CChara*> keys_;  // open addressing by address
  std::vector<unsigned> orders_;
  std::size_t mask_ = 0;
  int shift_ = 60;
  std::vector<int> looseHeads_;  // per cell of the map, into loose_
  std::vector<std::size_t> filedCells_;
  std::vector<CLoose> loose_;
  std::vector<CChara*> offMap_;
};

CMapCharaIndex& Index() {
  static CMapCharaIndex index;
  return index;
}

}  // namespace

void VisitMapCharasNear(int x, int y, CNearbyVisitor& visitor) { Index().Visit(x, y, visitor); }

unsigned MapListOrder(const CChara* chara) { return Index().OrderOf(chara); }
