#pragma once
// The map characters around a cell, for searches that choose among them by
// distance and break ties by the order of the map character list, without
// walking the whole list for every searcher.
//
// Characters on a cell are found through the map's own columns: their cell
// lists always say who stands where, also in the middle of a turn in which
// others stepped or were pushed. Characters without a cell (a refused
// placement, a finished fall, a removed object under them) keep their last
// cell and are kept apart, sorted by it. The order of the list and the
// characters without a cell are taken again from the list after every
// change that NoteMapListChange reports.

class CChara;

// Told of the characters near a cell, one at a time. The search goes out
// ring by ring (squares of cells around the centre) and stops before the
// first ring whose nearest cell lies beyond the bound; the visitor lowers
// the bound as it finds what it looks for.
class CNearbyVisitor {
 public:
  virtual ~CNearbyVisitor() = default;
  virtual void Visit(CChara* chara) = 0;

  // The largest squared cell distance still of interest.
  double bound = 0.0;
};

// Tells the visitor of every map character whose cell lies within the
// bound's root of (x, y), and of some beyond it; a character may be told
// twice, and a character linked into a cell but missing from the map
// character list may be told too (MapListOrder says so).
void VisitMapCharasNear(int x, int y, CNearbyVisitor& visitor);

inline constexpr unsigned kNotOnMapList = ~0u;
// The place of a character in the map character list (0 the head), or
// kNotOnMapList.
unsigned MapListOrder(const CChara* chara);
