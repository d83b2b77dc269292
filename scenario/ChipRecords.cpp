/*
 * Loads, saves and draws the picture records for map surfaces and objects. Both kinds keep chip
 * corners in two parallel arrays, x and y, which share one reader, one writer and one
 * bounds-checked lookup. Drawing asks GetChip for a rectangle and does nothing when there is none,
 * then stamps it from the sheet of that kind. Links to other records are resolved in a separate
 * pass, which needs the scenario tables to be in place.
 */
#include "scenario/ChipRecords.h"

#include "scenario/ChipSheets.h"
#include "scenario/RecordIo.h"
#include "scenario/ScenarioTable.h"

namespace {

// Fills rect from chip index i of the arrays, or answers false for an index
// the record does not hold.
bool ChipAt(const std::vector<std::int32_t>& xs, const std::vector<std::int32_t>& ys, std::int64_t i,
            std::int64_t w, std::int64_t h, ChipRect& rect) {
  // Both arrays are checked, as the index may come from a variant or thickness the record has no
  // chip for.
  if (i < 0 || i >= static_cast<std::int64_t>(xs.size()) || i >= static_cast<std::int64_t>(ys.size())) return false;
  // An extreme stored height can make the row count negative or too large for the rectangle's
  // 32-bit field.
  if (h <= 0 || h > INT32_MAX) return false;
  rect = ChipRect{xs[i], ys[i], static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
  return true;
}

}  // namespace

// Each height unit adds 10 rows to a base of 21, or 41 for a large chip: height 2 gives 41 or 61.
// The 64-bit argument keeps the product from overflowing.
std::int64_t ChipRows(std::int64_t h, bool large) { return 10 * h + (large ? 41 : 21); }

bool ReadChipPositions(CFileStream& stream, std::vector<std::int32_t>& xs, std::vector<std::int32_t>& ys) {
  // Emptied first, so loading into a used record does not mix old and new positions.
  xs.clear();
  ys.clear();
  std::int32_t word = 0;
  if (!stream.ReadInt(word)) return false;
  // A negative word becomes a huge unsigned count, which the size test below turns away before
  // memory is reserved.
  const std::uint32_t count = static_cast<std::uint32_t>(word);
  // Each position takes 8 bytes: a count the file cannot hold is damage.
  if (count > static_cast<std::uint32_t>(stream.GetRemaining()) / 8) return false;
  xs.resize(count);
  ys.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!stream.ReadInt(xs[i]) || !stream.ReadInt(ys[i])) return false;
  }
  return true;
}

bool WriteChipPositions(CFileStream& stream, std::int64_t count, const std::vector<std::int32_t>& xs,
                        const std::vector<std::int32_t>& ys) {
  // A count that does not fit the file's 32-bit word is written as an empty list.
  if (count < 0 || count > INT32_MAX) count = 0;
  if (!stream.WriteInt(static_cast<std::int32_t>(count))) return false;
  for (std::int64_t i = 0; i < count; ++i) {
    // Positions the arrays lack are written as zeros, so the file holds as many pairs as its count
    // announces and the fields after them stay aligned for the reader.
    const bool held = i < static_cast<std::int64_t>(xs.size()) && i < static_cast<std::int64_t>(ys.size());
    if (!stream.WriteInt(held ? xs[i] : 0) || !stream.WriteInt(held ? ys[i] : 0)) return false;
  }
  return true;
}

// --- surfaces ---------------------------------------------------------------

CSurfaceData::CSurfaceData(const CSurfaceData& other)
    : CNamedNode(other),
      m_MinThickness(other.m_MinThickness),
      m_MaxThickness(other.m_MaxThickness),
      m_ChipsPerVariant(other.m_ChipsPerVariant),
      m_Directional(other.m_Directional),
      m_AnimationFrames(other.m_AnimationFrames),
      m_NextSurface(other.m_NextSurface),
      m_Standable(other.m_Standable) {}

std::int64_t CSurfaceData::SavedChipCount() const {
  // The copy constructor leaves the positions out, so a copy without any is saved with a count of
  // 0 rather than a run of zeros.
  if (m_ChipX.empty()) return 0;
  // Derived from the fields, not the array size: 3 chips per variant make 12 when directional,
  // otherwise 3. Widening comes before the product, and a negative result becomes 0.
  const std::int64_t count = (m_Directional ? 4 : 1) * static_cast<std::int64_t>(m_ChipsPerVariant);
  return count < 0 ? 0 : count;
}

bool CSurfaceData::LoadRecord(CFileStream& stream) {
  CRecordReader io(stream);
  // The order of this chain is the file layout and must match SaveRecord. The reader and
  // ReadChipPositions advance the same stream, and the first failure stops the rest.
  return CNamedNode::LoadRecord(stream) && io.Int(m_MinThickness) && io.Int(m_MaxThickness) &&
         io.Int(m_ChipsPerVariant) && ReadChipPositions(stream, m_ChipX, m_ChipY) && io.Byte(m_Directional) &&
         io.Int(m_AnimationFrames) && io.Ref(m_NextSurface) && io.Int(m_Standable);
}

bool CSurfaceData::SaveRecord(CFileStream& stream) {
  CRecordWriter io(stream);
  return CNamedNode::SaveRecord(stream) && io.Int(m_MinThickness) && io.Int(m_MaxThickness) &&
         io.Int(m_ChipsPerVariant) && WriteChipPositions(stream, SavedChipCount(), m_ChipX, m_ChipY) &&
         io.Byte(m_Directional) && io.Int(m_AnimationFrames) && io.Ref(m_NextSurface) && io.Int(m_Standable);
}

void CSurfaceData::ResolveLinks() {
  CNamedNode* table = ScenarioTableHead(ScenarioTable::Surfaces);
  // The table head is fetched once and serves every surface from this one to the end of the list.
  for (CSurfaceData* s = this; s; s = s->Next()) s->m_NextSurface.Resolve(table);
}

bool CSurfaceData::GetChip(std::int32_t thickness, std::int32_t variant, ChipRect& rect) const {
  if (thickness < m_MinThickness || thickness > m_MaxThickness) return false;
  // A directional surface stores one run of chips per variant, thinnest first. With a least
  // thickness of 1 and 5 chips per variant, thickness 3 of variant 2 is at 5 * 2 + 2 = 12.
  const std::int64_t index = (m_Directional ? static_cast<std::int64_t>(m_ChipsPerVariant) * variant : 0) +
                             (static_cast<std::int64_t>(thickness) - m_MinThickness);
  // Surface chips are 40 wide and use the small row base; only the thickness changes their height.
  return ChipAt(m_ChipX, m_ChipY, index, 40, ChipRows(thickness, false), rect);
}

void CSurfaceData::DrawChipWithMode(CDib* dst, int sx, int sy, std::int32_t thickness, std::int32_t variant,
                                    int mode, std::uint32_t effectBits) const {
  ChipRect rect;
  if (!GetChip(thickness, variant, rect)) return;
  DrawSheetChip(g_SurfaceSheet, dst, sx, sy, rect, ChooseChipStamp(mode, effectBits));
}

// --- objects ----------------------------------------------------------------

CObjectData::CObjectData(const CObjectData& other)
    : CNamedNode(other),
      m_Height(other.m_Height),
      m_Large(other.m_Large),
      m_Directional(other.m_Directional),
      m_AnimationFrames(other.m_AnimationFrames),
      m_NextObject(other.m_NextObject),
      m_Cutaway(other.m_Cutaway),
      m_Standable(other.m_Standable) {}

// One chip per direction or a single one, as the height is a fixed property of the object and
// needs no run of chips.
std::int64_t CObjectData::SavedChipCount() const { return m_ChipX.empty() ? 0 : (m_Directional ? 4 : 1); }

bool CObjectData::LoadRecord(CFileStream& stream) {
  CRecordReader io(stream);
  // Reads in the order SaveRecord writes; a field added to one chain must go into the other at the
  // same place.
  return CNamedNode::LoadRecord(stream) && io.Int(m_Height) && io.Int(m_Large) &&
         ReadChipPositions(stream, m_ChipX, m_ChipY) && io.Byte(m_Directional) && io.Int(m_AnimationFrames) &&
         io.Ref(m_NextObject) && io.Ref(m_Cutaway) && io.Int(m_Standable);
}

bool CObjectData::SaveRecord(CFileStream& stream) {
  CRecordWriter io(stream);
  return CNamedNode::SaveRecord(stream) && io.Int(m_Height) && io.Int(m_Large) &&
         WriteChipPositions(stream, SavedChipCount(), m_ChipX, m_ChipY) && io.Byte(m_Directional) &&
         io.Int(m_AnimationFrames) && io.Ref(m_NextObject) && io.Ref(m_Cutaway) && io.Int(m_Standable);
}

void CObjectData::ResolveLinks() {
  CNamedNode* table = ScenarioTableHead(ScenarioTable::Objects);
  // Both links point into the object table, so one head serves the two of them.
  for (CObjectData* o = this; o; o = o->Next()) {
    o->m_NextObject.Resolve(table);
    o->m_Cutaway.Resolve(table);
  }
}

bool CObjectData::GetChip(std::int32_t variant, ChipRect& rect) const {
  // An object without directions ignores the variant and shows its single chip.
  const std::int64_t index = m_Directional ? variant : 0;
  // A large object of height 2 gives a rectangle 80 wide and 61 high, a small one 40 by 41.
  return ChipAt(m_ChipX, m_ChipY, index, m_Large ? 80 : 40, ChipRows(m_Height, m_Large != 0), rect);
}

void CObjectData::DrawChipWithMode(CDib* dst, int sx, int sy, std::int32_t variant, int mode,
                                   std::uint32_t effectBits) const {
  ChipRect rect;
  if (!GetChip(variant, rect)) return;
  // A large chip reaches over the neighbouring cells: 20 left and 10 up.
  if (m_Large) {
    // Shifting 20 left centres the 80-wide chip on the 40-wide cell.
    sx -= 20;
    sy -= 10;
  }
  DrawSheetChip(g_ObjectSheet, dst, sx, sy, rect, ChooseChipStamp(mode, effectBits));
}
