#include "game/world/NearbyCharas.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/world/CellDistance.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/MapCharas.h"
#include "scenario/Map.h"

namespace {

// Cells along a block's side: a search over a sight of ten looks at a few
// dozen blocks of each faction it wants.
constexpr int kBlock = 4;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The squared distance from (x, y) to the nearest cell of a block.
double SquaredDistanceToBlock(std::int64_t x, std::int64_t y, std::int64_t bx, std::int64_t by) {
  const std::int64_t left = bx * kBlock, top = by * kBlock;
  const std::int64_t dx = x < left ? left - x : (x >= left + kBlock ? x - (left + kBlock - 1) : 0);
  const std::int64_t dy = y < top ? top - y : (y >= top + kBlock ? y - (top + kBlock - 1) : 0);
  return static_cast<double>(dx) * static_cast<double>(dx) + static_cast<double>(dy) * static_cast<double>(dy);
}

// Every character of the map list with its place in the list and its cell,
// on a shelf (0 the summoned ones, then one a faction, no faction
// included) and in a bucket of its shelf: a block of the map, or the one
// bucket of the cells off the map.
class CMapCharaIndex {
 public:
  unsigned OrderOf(const CChara* chara) {
    Refresh();
    const int i = Find(chara);
    return i < 0 ? kNotOnMapList : entries_[i].order;
  }

  void NoteMoved(CChara* chara) {
    if (stale_) return;
    moved_.push_back(chara);
    // Long without a search, the list is cheaper to take again.
    if (moved_.size() > 64 + 2 * entries_.size()) {
      stale_ = true;
      moved_.clear();
    }
  }

  void Visit(int x, int y, CNearbyVisitor& visitor) {
    Refresh();
    wanted_.clear();
    for (std::size_t s = 0; s < shelves_.size(); ++s) {
      if (s == 0 || visitor.WantsFaction(shelves_[s])) wanted_.push_back(static_cast<int>(s));
    }
    VisitBucketSet(offMapBlock_, x, y, visitor);
    if (offMapBlock_ == 0) return;
    const std::int64_t bx = FloorDiv(x, kBlock), by = FloorDiv(y, kBlock);
    const std::int64_t right = blocksWide_ - 1, bottom = blocksHigh_ - 1;
    const std::int64_t first = std::max({std::int64_t{0}, -bx, bx - right, -by, by - bottom});
    const std::int64_t last = std::max({bx, right - bx, by, bottom - by});
    for (std::int64_t k = first; k <= last; ++k) {
      // A block k rings out has no cell nearer than (k - 1) blocks and one.
      const double nearest = k > 0 ? static_cast<double>((k - 1) * kBlock + 1) : 0.0;
      if (nearest * nearest > visitor.bound) break;
      for (std::int64_t qx = bx - k; qx <= bx + k; ++qx) {
        VisitBlock(qx, by - k, x, y, visitor);
        if (k > 0) VisitBlock(qx, by + k, x, y, visitor);
      }
      for (std::int64_t qy = by - k + 1; qy <= by + k - 1; ++qy) {
        VisitBlock(bx - k, qy, x, y, visitor);
        VisitBlock(bx + k, qy, x, y, visitor);
      }
    }
  }

 private:
  struct CEntry {
    CChara* chara;
    unsigned order;
    int x;
    int y;
    int shelf;
    int bucket;
    int prev;  // in the bucket, -1 none
    int next;
  };

  void Refresh() {
    const int width = g_Map ? g_Map->GetWidth() : 0;
    const int height = g_Map ? g_Map->GetHeight() : 0;
    if (stale_ || MapListChangeCount() != changes_ || g_Map != map_ || width != width_ || height != height_) {
      Rebuild(width, height);
      return;
    }
    for (CChara* c : moved_) {
      const int i = Find(c);
      if (i < 0 || (entries_[i].x == c->m_X && entries_[i].y == c->m_Y)) continue;
      Unfile(i);
      entries_[i].x = c->m_X;
      entries_[i].y = c->m_Y;
      File(i);
    }
    moved_.clear();
  }

  void Rebuild(int width, int height) {
    stale_ = false;
    moved_.clear();
    changes_ = MapListChangeCount();
    map_ = g_Map;
    width_ = width;
    height_ = height;
    const bool onMap = map_ && width > 0 && height > 0;
    blocksWide_ = onMap ? (width + kBlock - 1) / kBlock : 0;
    blocksHigh_ = onMap ? (height + kBlock - 1) / kBlock : 0;
    offMapBlock_ = blocksWide_ * blocksHigh_;
    std::size_t count = 0;
    for (CCharaRef* e = g_MapCharas; e; e = e->Next()) ++count;
    std::size_t capacity = 16;
    shift_ = 60;
    while (capacity < 2 * count) {
      capacity *= 2;
      --shift_;
    }
    mask_ = capacity - 1;
    slots_.assign(capacity, -1);
    entries_.clear();
    shelves_.assign(1, nullptr);
    unsigned order = 0;
    for (CCharaRef* e = g_MapCharas; e; e = e->Next(), ++order) {
      CChara* c = e->GetChara();
      // A character listed twice counts where it comes first.
      if (!c || Find(c) >= 0) continue;
      Insert(c, static_cast<int>(entries_.size()));
      entries_.push_back({c, order, c->m_X, c->m_Y, ShelfOf(*c), -1, -1, -1});
    }
    heads_.assign(static_cast<std::size_t>(offMapBlock_ + 1) * shelves_.size(), -1);
    for (std::size_t i = 0; i < entries_.size(); ++i) File(static_cast<int>(i));
  }

  int ShelfOf(const CChara& c) {
    if (c.summoner) return 0;
    const CGroup* faction = c.GetGroup();
    for (std::size_t s = 1; s < shelves_.size(); ++s) {
      if (shelves_[s] == faction) return static_cast<int>(s);
    }
    shelves_.push_back(faction);
    return static_cast<int>(shelves_.size() - 1);
  }

  std::size_t Slot(const CChara* chara) const {
    const std::uint64_t h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(chara)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> shift_) & mask_;
  }

  int Find(const CChara* chara) const {
    for (std::size_t i = Slot(chara);; i = (i + 1) & mask_) {
      if (slots_[i] < 0) return -1;
      if (entries_[slots_[i]].chara == chara) return slots_[i];
    }
  }

  void Insert(const CChara* chara, int entry) {
    std::size_t i = Slot(chara);
    while (slots_[i] >= 0) i = (i + 1) & mask_;
    slots_[i] = entry;
  }

  int BucketOf(const CEntry& e) const {
    const bool inside = map_ && e.x >= 0 && e.y >= 0 && e.x < width_ && e.y < height_;
    const int block = inside ? (e.y / kBlock) * blocksWide_ + e.x / kBlock : offMapBlock_;
    return block * static_cast<int>(shelves_.size()) + e.shelf;
  }

  void File(int i) {
    CEntry& e = entries_[i];
    e.bucket = BucketOf(e);
    e.prev = -1;
    e.next = heads_[e.bucket];
    if (e.next >= 0) entries_[e.next].prev = i;
    heads_[e.bucket] = i;
  }

  void Unfile(int i) {
    CEntry& e = entries_[i];
    if (e.prev >= 0) {
      entries_[e.prev].next = e.next;
    } else {
      heads_[e.bucket] = e.next;
    }
    if (e.next >= 0) entries_[e.next].prev = e.prev;
  }

  void VisitBlock(std::int64_t qx, std::int64_t qy, int x, int y, CNearbyVisitor& visitor) {
    if (qx < 0 || qy < 0 || qx >= blocksWide_ || qy >= blocksHigh_) return;
    if (SquaredDistanceToBlock(x, y, qx, qy) > visitor.bound) return;
    VisitBucketSet(static_cast<int>(qy * blocksWide_ + qx), x, y, visitor);
  }

  // The wanted shelves' buckets of one block; the characters beyond the
  // bound are passed over here.
  void VisitBucketSet(int block, int x, int y, CNearbyVisitor& visitor) {
    const std::size_t base = static_cast<std::size_t>(block) * shelves_.size();
    for (int shelf : wanted_) {
      for (int i = heads_[base + shelf]; i >= 0; i = entries_[i].next) {
        const CEntry& e = entries_[i];
        if (SquaredCellDistance(x, y, e.x, e.y) <= visitor.bound) visitor.Visit(e.chara, e.x, e.y);
      }
    }
  }

  bool stale_ = true;
  unsigned changes_ = 0;
  const CMap* map_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int blocksWide_ = 0;
  int blocksHigh_ = 0;
  int offMapBlock_ = 0;  // the bucket set of the cells off the map
  std::vector<CEntry> entries_;
  std::vector<int> slots_;  // entries by address, open addressing
  std::size_t mask_ = 0;
  int shift_ = 60;
  std::vector<const CGroup*> shelves_;  // [0] the summoned
  std::vector<int> heads_;  // per block and shelf, into entries_
  std::vector<CChara*> moved_;
  std::vector<int> wanted_;
};

CMapCharaIndex& Index() {
  static CMapCharaIndex index;
  return index;
}

}  // namespace

void VisitMapCharasNear(int x, int y, CNearbyVisitor& visitor) { Index().Visit(x, y, visitor); }

unsigned MapListOrder(const CChara* chara) { return Index().OrderOf(chara); }

void NoteCharaMoved(CChara* chara) { Index().NoteMoved(chara); }
