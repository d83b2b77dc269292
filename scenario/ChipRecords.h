#pragma once
// Surfaces and objects: the look and the properties of map blocks and of the
// objects placed on them. A record lists where its chips lie in its sheet,
// whether it has four directional variants, what it animates into and
// whether characters can stand on it; an object that names a cutaway object
// is a wall.

#include <cstdint>
#include <vector>

#include "foundation/core/IdRef.h"
#include "foundation/core/NamedNode.h"

class CDib;

// A chip's rectangle in its sheet.
struct ChipRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;
};

class CSurfaceData : public CNamedNode {
 public:
  CSurfaceData() = default;
  // Same name, numbers and references; no chips and id 0.
  CSurfaceData(const CSurfaceData& other);

  CListNode* Clone() const override { return new CSurfaceData(*this); }
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;
  CListNode* NewNode() const override { return new CSurfaceData(); }

  // Resolves the next-surface reference of every record from this one on.
  void ResolveLinks();

  // The count Save writes: (directional ? 4 : 1) x chips per variant when the
  // record holds chips, else 0 (never negative).
  std::int64_t SavedChipCount() const;
  // The chip of a block of the thickness and variant: false when there is
  // nothing to draw (thickness out of range, index outside the held chips).
  bool GetChip(std::int32_t thickness, std::int32_t variant, ChipRect& rect) const;
  // Draws that chip onto dst with the stamp chosen by mode and effect bits.
  void DrawChipWithMode(CDib* dst, int sx, int sy, std::int32_t thickness, std::int32_t variant, int mode,
                        std::uint32_t effectBits) const;

  CSurfaceData* Next() const { return static_cast<CSurfaceData*>(GetNext()); }
  CSurfaceData* GetNextSurface() const { return static_cast<CSurfaceData*>(m_NextSurface.GetTarget()); }

  std::int32_t m_MinThickness = 0;
  std::int32_t m_MaxThickness = 0;
  std::int32_t m_ChipsPerVariant = 0;
  std::vector<std::int32_t> m_ChipX;
  std::vector<std::int32_t> m_ChipY;
  std::uint8_t m_Directional = 0;
  std::int32_t m_AnimationFrames = 0;
  CIdRef m_NextSurface;
  std::int32_t m_Standable = 1;
};

class CObjectData : public CNamedNode {
 public:
  CObjectData() = default;
  CObjectData(const CObjectData& other);

  CListNode* Clone() const override { return new CObjectData(*this); }
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;
  CListNode* NewNode() const override { return new CObjectData(); }

  // Resolves the next-object and cutaway references from this record on.
  void ResolveLinks();

  std::int64_t SavedChipCount() const;
  bool GetChip(std::int32_t variant, ChipRect& rect) const;
  void DrawChipWithMode(CDib* dst, int sx, int sy, std::int32_t variant, int mode, std::uint32_t effectBits) const;
  // A wall: it names a cutaway object.
  bool IsWall() const { return m_Cutaway.GetId() != 0; }

  CObjectData* Next() const { return static_cast<CObjectData*>(GetNext()); }
  CObjectData* GetNextObject() const { return static_cast<CObjectData*>(m_NextObject.GetTarget()); }
  CObjectData* GetCutawayObject() const { return static_cast<CObjectData*>(m_Cutaway.GetTarget()); }

  std::int32_t m_Height = 0;
  std::int32_t m_Large = 0;
  std::vector<std::int32_t> m_ChipX;
  std::vector<std::int32_t> m_ChipY;
  std::uint8_t m_Directional = 0;
  std::int32_t m_AnimationFrames = 0;
  CIdRef m_NextObject;
  CIdRef m_Cutaway;
  std::int32_t m_Standable = 0;
};

// The rows of a chip of height h: 21 for the top diamond and 10 per unit,
// 20 more for a large chip. Wide enough that a crafted height cannot
// overflow; the caller cuts the rectangle to the sheet.
std::int64_t ChipRows(std::int64_t h, bool large);
