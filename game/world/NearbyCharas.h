#pragma once
// The map characters around a cell, filed by faction, for searches that
// choose among them by distance and break ties by the order of the map
// character list, without walking the whole list (or the whole crowd
// within reach) for every searcher.
//
// The index keeps every character of the list on its cell, in blocks of
// cells, one set of blocks per faction; summoned characters, whose side is
// their summoner's, are filed apart and shown to every search. It is taken
// again from the list after every change that NoteMapListChange reports,
// and follows single characters as NoteCharaMoved reports them. So it
// rests on three things the world keeps: a character's cell changes only
// where it is linked into a cell (which reports the move); its faction only
// through CChara::SetGroup (which reports a change); and it is summoned
// only when made, before it joins the list.

class CChara;
class CGroup;

// Told of the characters near a cell, one at a time. The search goes out
// block ring by block ring and stops before the first ring whose nearest
// cell lies beyond the bound; the visitor lowers the bound as it finds what
// it looks for.
class CNearbyVisitor {
 public:
  virtual ~CNearbyVisitor() = default;
  // Whether characters of this faction (null: none) that nobody summoned
  // are worth a look; asked once a search for each faction on the map.
  virtual bool WantsFaction(const CGroup* faction) = 0;
  // A character and its cell.
  virtual void Visit(CChara* chara, int x, int y) = 0;

  // The largest squared cell distance still of interest.
  double bound = 0.0;
};

// Tells the visitor of every map character whose cell lies within the
// bound's root of (x, y), of a faction it wants or summoned, and of some
// beyond the bound.
void VisitMapCharasNear(int x, int y, CNearbyVisitor& visitor);

inline constexpr unsigned kNotOnMapList = ~0u;
// The place of a character in the map character list (0 the head; the
// first place of one listed twice), or kNotOnMapList.
unsigned MapListOrder(const CChara* chara);

// A character was linked into a cell: its cell may have changed.
void NoteCharaMoved(CChara* chara);
