#pragma once
// What stands in a map column: blocks stacked upward (CMapCell, each with a
// surface record) and the objects placed on a block (CMapObject, each with an
// object record). Every stacked thing has a grid position, the empty height
// below it (its gap), its own thickness, a variant (direction 0 to 3, 4 for
// none) and effect bits. The next node of a chain is the element on top.
//
// Gaps and thicknesses come from files as any 32-bit values, so heights are
// summed in 64 bits and narrowed by wrapping: a crafted map gives odd
// heights, never undefined behaviour. Columns are walked in loops, never by
// one nested call per element.

#include <cstdint>

#include "foundation/core/ListNode.h"

class CCharaRef;
class CDib;
class CMapCell;
class CSurfaceData;
class CObjectData;

// A 64-bit height narrowed to 32 bits by wrapping.
inline int WrapHeight(std::int64_t h) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(h)); }

// The characters standing on a cell or object top are a list of the game
// world's entries, which this layer cannot delete. The world installs one
// hook that detaches the characters of a list and frees it; every element
// that goes (deleted by an edit, a map load or the map's end) runs it for its
// own list first, so no character keeps a link into freed memory.
using CharaListReleaseHook = void (*)(CCharaRef** head);
void SetCharaListReleaseHook(CharaListReleaseHook hook);
// Runs the hook for a list that is not empty.
void ReleaseCharaList(CCharaRef** head);

class CMapElement : public CListNode {
 public:
  CMapElement(int x, int y, int gap, int thickness);
  // Copies position, gap, thickness, variant and effect bits; nothing above.
  CMapElement(const CMapElement& other);

  CListNode* Clone() const override { return new CMapElement(*this); }
  // The has-next word, gap, thickness, variant and effect bits.
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;

  // The cell whose diamond shows the element's top in view direction dir,
  // when its gap starts at height base: h = base + gap + thickness and
  // k = h / 2 (toward zero) steps back along the view. Returns h & 1; writes
  // nothing for a direction above 3.
  int GetTopPosition(int& outX, int& outY, int dir, int base) const;
  // Editor queries; the base does nothing.
  virtual void FindByTopPosition(int& outX, int& outY, int evenX, int evenY, int oddX, int oddY, int dir,
                                 int base) const {}
  virtual void Draw(CDib* dst, int sx, int sy, int dir, int mode, int heightOffset) const {}

  // gap + thickness, in 64 bits.
  std::int64_t Span() const { return static_cast<std::int64_t>(m_Gap) + m_Thickness; }

  std::int32_t m_X;
  std::int32_t m_Y;
  std::int32_t m_Gap;
  std::int32_t m_Thickness;
  std::int32_t m_Variant = 4;
  std::uint32_t m_EffectBits = 0;
};

class CMapObject : public CMapElement {
 public:
  // The thickness is the record's height (0 without one); the variant stays
  // only for a directional record.
  CMapObject(int x, int y, int gap, const CObjectData* object, int variant);
  CMapObject(const CMapObject& other);
  // Releases the characters on its top.
  ~CMapObject() override;

  // This object and the objects above it.
  CListNode* Clone() const override;
  // The element part and the object id (0 or an id not in the table: none).
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;
  CListNode* NewNode() const override;

  // gap + thickness of this object and every object above it.
  int GetStackHeight() const;
  void FindByTopPosition(int& outX, int& outY, int evenX, int evenY, int oddX, int oddY, int dir,
                         int base) const override;
  void Draw(CDib* dst, int sx, int sy, int dir, int mode, int heightOffset) const override;

  CMapObject* Above() const { return static_cast<CMapObject*>(GetNext()); }
  CMapObject* Last();
  // Levels free above the top for a character; 0 when not standable.
  int GetHeadroom(const CMapCell* cell) const;
  void ReleaseCharas() { ReleaseCharaList(&m_Charas); }

  std::int32_t m_Countdown = 0;
  const CObjectData* m_Object = nullptr;
  CCharaRef* m_Charas = nullptr;  // characters on the top; not copied
};

class CMapCell : public CMapElement {
 public:
  // With a surface the variant stays only when the surface is directional;
  // otherwise it is 4.
  CMapCell(int x, int y, int gap, int thickness, const CSurfaceData* surface, int variant);
  CMapCell(const CMapCell& other);
  // Releases its characters and deletes the objects; the base deletes the
  // blocks above.
  ~CMapCell() override;

  // This block with its objects and the blocks above.
  CListNode* Clone() const override;
  // The element part, the surface id, the objects word and the object chain;
  // the next block follows through CListNode::Load.
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;
  CListNode* NewNode() const override;

  // On the bottom block: the height of the column's top, with the objects of
  // the topmost block when withObjects.
  int GetColumnHeight(bool withObjects) const;
  void FindByTopPosition(int& outX, int& outY, int evenX, int evenY, int oddX, int oddY, int dir,
                         int base) const override;
  void Draw(CDib* dst, int sx, int sy, int dir, int mode, int heightOffset) const override;

  CMapCell* Above() const { return static_cast<CMapCell*>(GetNext()); }
  CMapCell* Topmost();
  // Replaces the object chain (the old one is deleted).
  void SetObjects(CMapObject* objects);
  // Levels free above the top for a character; 0 when not standable.
  int GetHeadroom() const;
  void ReleaseCharas() { ReleaseCharaList(&m_Charas); }

  std::int32_t m_Countdown = 0;
  const CSurfaceData* m_Surface = nullptr;
  CMapObject* m_Objects = nullptr;
  CCharaRef* m_Charas = nullptr;  // characters on the top; not copied
};
