/*
 * Stacks a map column: blocks chain upward, each block owns the chain of objects on it, and both
 * share position, gap, thickness, variant and effect bits. Reading restores a block, then its
 * objects, then the block above. Surface and object records are found by id, so those tables have
 * to be loaded before the map. The walks that measure, search and draw go from the bottom up,
 * adding spans in 64 bits and wrapping the result.
 */
#include "scenario/MapElement.h"

#include "foundation/core/FileStream.h"
#include "foundation/core/NamedNode.h"
#include "scenario/ChipRecords.h"
#include "scenario/ChipSheets.h"
#include "scenario/RecordBase.h"
#include "scenario/ScenarioTable.h"

namespace {

constexpr int kNoCeiling = 2147483647;
CharaListReleaseHook g_ReleaseHook = nullptr;

// The stream reads signed words; the cast keeps all 32 bits, so a set top bit survives loading and
// saving.
bool ReadU32(CFileStream& stream, std::uint32_t& value) {
  std::int32_t word = 0;
  if (!stream.ReadInt(word)) return false;
  value = static_cast<std::uint32_t>(word);
  return true;
}

// The record with the id in a table; id 0 is none and is never looked up,
// and an id that is not in the table is none as well.
template <class Record>
const Record* FindRecord(ScenarioTable table, std::uint32_t id) {
  if (id == 0) return nullptr;
  return static_cast<const Record*>(CNamedNode::FindById(ScenarioTableHead(table), static_cast<int>(id)));
}

// The screen row of an element's top whose span starts at sy.
int TopRow(int sy, std::int64_t span) { return WrapHeight(sy - 10 * span); }

bool Matches(int parity, int x, int y, int evenX, int evenY, int oddX, int oddY) {
  return parity ? (x == oddX && y == oddY) : (x == evenX && y == evenY);
}

}  // namespace

// --- element ----------------------------------------------------------------

CMapElement::CMapElement(int x, int y, int gap, int thickness) : m_X(x), m_Y(y), m_Gap(gap), m_Thickness(thickness) {}

CMapElement::CMapElement(const CMapElement& other)
    : CListNode(),
      m_X(other.m_X),
      m_Y(other.m_Y),
      m_Gap(other.m_Gap),
      m_Thickness(other.m_Thickness),
      m_Variant(other.m_Variant),
      m_EffectBits(other.m_EffectBits) {}

bool CMapElement::LoadRecord(CFileStream& stream) {
  return CListNode::LoadRecord(stream) && stream.ReadInt(m_Gap) && stream.ReadInt(m_Thickness) &&
         stream.ReadInt(m_Variant) && ReadU32(stream, m_EffectBits);
}

bool CMapElement::SaveRecord(CFileStream& stream) {
  return CListNode::SaveRecord(stream) && stream.WriteInt(m_Gap) && stream.WriteInt(m_Thickness) &&
         stream.WriteInt(m_Variant) && stream.WriteInt(static_cast<std::int32_t>(m_EffectBits));
}

// Finds the ground cell that a top appears over on screen. Two units of height look like one
// diagonal cell step, hence the halving; the returned low bit tells of a leftover half step.
// Height 3 at (5, 5) in direction 0 gives (4, 4) and 1.
int CMapElement::GetTopPosition(int& outX, int& outY, int dir, int base) const {
  const std::int64_t h = static_cast<std::int64_t>(base) + Span();
  const std::int64_t k = h / 2;
  switch (dir) {
    case 0: outX = WrapHeight(m_X - k); outY = WrapHeight(m_Y - k); break;
    case 1: outX = WrapHeight(m_X - k); outY = WrapHeight(m_Y + k); break;
    case 2: outX = WrapHeight(m_X + k); outY = WrapHeight(m_Y + k); break;
    case 3: outX = WrapHeight(m_X + k); outY = WrapHeight(m_Y - k); break;
    default: break;
  }
  return static_cast<int>(h & 1);
}

// --- placed objects ---------------------------------------------------------

CMapObject::CMapObject(int x, int y, int gap, const CObjectData* object, int variant)
    : CMapElement(x, y, gap, object ? object->m_Height : 0), m_Object(object) {
  // Without a directional record the requested variant is dropped and 4 is stored.
  m_Variant = (object && object->m_Directional) ? variant : 4;
}

CMapObject::CMapObject(const CMapObject& other) : CMapElement(other), m_Object(other.m_Object) {}

CMapObject::~CMapObject() { ReleaseCharas(); }

int CMapObject::GetHeadroom(const CMapCell* cell) const {
  if (!m_Object || !m_Object->m_Standable) return 0;
  if (Above()) return Above()->m_Gap;
  if (!cell->Above()) return kNoCeiling;
  // The object's own gap stays out of the sum, as maps have always had it.
  std::int64_t room = static_cast<std::int64_t>(cell->Above()->m_Gap) - m_Thickness;
  // The gap of the block above counts from this block's top, so lower objects use it up. With gap
  // 10, own thickness 4 and one lower object of span 3, the room is 3.
  for (const CMapObject* o = cell->m_Objects; o && o != this; o = o->Above()) room -= o->Span();
  return WrapHeight(room);
}

CListNode* CMapObject::Clone() const { return CloneChain(this); }

bool CMapObject::LoadRecord(CFileStream& stream) {
  std::uint32_t id = 0;
  if (!CMapElement::LoadRecord(stream) || !ReadU32(stream, id)) return false;
  // An unknown id leaves no record but does not fail the load; the thickness stays as read from
  // the file.
  m_Object = FindRecord<CObjectData>(ScenarioTable::Objects, id);
  return true;
}

bool CMapObject::SaveRecord(CFileStream& stream) {
  return CMapElement::SaveRecord(stream) && CNamedNode::SaveIdOf(stream, m_Object);
}

// The position is not in the file, so the next node takes it from this one.
CListNode* CMapObject::NewNode() const { return new CMapObject(m_X, m_Y, 0, nullptr, 4); }

CMapObject* CMapObject::Last() {
  CMapObject* o = this;
  while (o->Above()) o = o->Above();
  return o;
}

int CMapObject::GetStackHeight() const {
  std::int64_t h = 0;
  for (const CMapObject* o = this; o; o = o->Above()) h += o->Span();
  return WrapHeight(h);
}

void CMapObject::FindByTopPosition(int& outX, int& outY, int evenX, int evenY, int oddX, int oddY, int dir,
                                   int base) const {
  for (const CMapObject* o = this; o; o = o->Above()) {
    int x = 0;
    int y = 0;
    const int parity = o->GetTopPosition(x, y, dir, base);
    // A later match overwrites an earlier one, so the highest wins; without a match the outputs
    // stay as they were. The dir test keeps x and y, left at zero for directions above 3, from
    // matching.
    if (dir <= 3 && Matches(parity, x, y, evenX, evenY, oddX, oddY)) {
      outX = o->m_X;
      outY = o->m_Y;
    }
    base = WrapHeight(base + o->Span());
  }
}

void CMapObject::Draw(CDib* dst, int sx, int sy, int dir, int mode, int heightOffset) const {
  for (const CMapObject* o = this; o; o = o->Above()) {
    // Each top becomes the start row for the next object: from sy 100, a span of 3 gives row 70.
    const int top = TopRow(sy, o->Span());
    if (o->m_Object) o->m_Object->DrawChipWithMode(dst, sx, top, (o->m_Variant + dir) & 3, mode, o->m_EffectBits);
    if (!o->Above() && (mode & 16)) DrawMarker(dst, sx, WrapHeight(top - 10 * static_cast<std::int64_t>(heightOffset)), mode);
    sy = top;
  }
}

void SetCharaListReleaseHook(CharaListReleaseHook hook) { g_ReleaseHook = hook; }

// The hook receives the address of the head so that it can change the list itself. With an empty
// list or no hook set, nothing happens.
void ReleaseCharaList(CCharaRef** head) {
  if (*head && g_ReleaseHook) g_ReleaseHook(head);
}

// --- blocks -----------------------------------------------------------------

CMapCell::CMapCell(int x, int y, int gap, int thickness, const CSurfaceData* surface, int variant)
    : CMapElement(x, y, gap, thickness), m_Surface(surface) {
  m_Variant = (surface && surface->m_Directional) ? variant : 4;
}

CMapCell::CMapCell(const CMapCell& other) : CMapElement(other), m_Surface(other.m_Surface) {
  // The copy shares the surface record but needs objects of its own, since each block deletes its
  // chain.
  if (other.m_Objects) m_Objects = static_cast<CMapObject*>(other.m_Objects->Clone());
}

CMapCell::~CMapCell() {
  ReleaseCharas();
  delete m_Objects;
}

int CMapCell::GetHeadroom() const {
  if (!m_Surface || !m_Surface->m_Standable) return 0;
  // Objects stand between this block and the one above, so the first of them sets the limit.
  if (m_Objects) return m_Objects->m_Gap;
  if (Above()) return Above()->m_Gap;
  return kNoCeiling;
}

CListNode* CMapCell::Clone() const { return CloneChain(this); }

bool CMapCell::LoadRecord(CFileStream& stream) {
  std::uint32_t id = 0;
  std::uint32_t objectsWord = 0;
  if (!CMapElement::LoadRecord(stream) || !ReadU32(stream, id) || !ReadU32(stream, objectsWord)) return false;
  m_Surface = FindRecord<CSurfaceData>(ScenarioTable::Surfaces, id);
  if (objectsWord == 0) return true;
  // The objects stand in the file before the block above.
  SetObjects(new CMapObject(m_X, m_Y, 0, nullptr, 4));
  return m_Objects->Load(stream);
}

bool CMapCell::SaveRecord(CFileStream& stream) {
  return CMapElement::SaveRecord(stream) && CNamedNode::SaveIdOf(stream, m_Surface) &&
         stream.WriteInt(m_Objects ? 1 : 0) && (!m_Objects || m_Objects->Save(stream));
}

CListNode* CMapCell::NewNode() const { return new CMapCell(m_X, m_Y, 0, 0, nullptr, 4); }

CMapCell* CMapCell::Topmost() {
  CMapCell* b = this;
  while (b->Above()) b = b->Above();
  return b;
}

// Takes ownership of the new chain and deletes the old one first, so passing the current chain
// would leave a dangling pointer.
void CMapCell::SetObjects(CMapObject* objects) {
  delete m_Objects;
  m_Objects = objects;
}

int CMapCell::GetColumnHeight(bool withObjects) const {
  std::int64_t h = 0;
  const CMapCell* top = this;
  for (const CMapCell* b = this; b; b = b->Above()) {
    h += b->Span();
    top = b;
  }
  // Objects on lower blocks are left out, because the next block's gap counts from the block below
  // it, not from them. Spans 2 and 3 with objects of 4 on top give 5, or 9 with objects.
  if (withObjects && top->m_Objects) h += top->m_Objects->GetStackHeight();
  return WrapHeight(h);
}

void CMapCell::FindByTopPosition(int& outX, int& outY, int evenX, int evenY, int oddX, int oddY, int dir,
                                 int base) const {
  for (const CMapCell* b = this; b; b = b->Above()) {
    int x = 0;
    int y = 0;
    const int parity = b->GetTopPosition(x, y, dir, base);
    if (dir <= 3 && Matches(parity, x, y, evenX, evenY, oddX, oddY)) {
      outX = b->m_X;
      outY = b->m_Y;
    }
    // The base rises before the objects are searched, as they stand on this top; their own height
    // is not added for the next block.
    base = WrapHeight(base + b->Span());
    if (b->m_Objects) b->m_Objects->FindByTopPosition(outX, outY, evenX, evenY, oddX, oddY, dir, base);
  }
}

void CMapCell::Draw(CDib* dst, int sx, int sy, int dir, int mode, int heightOffset) const {
  for (const CMapCell* b = this; b; b = b->Above()) {
    const int top = TopRow(sy, b->Span());
    if (b->m_Surface) {
      b->m_Surface->DrawChipWithMode(dst, sx, top, b->m_Thickness, (b->m_Variant + dir) & 3, mode, b->m_EffectBits);
    } else if (mode != 0) {
      DrawMarker(dst, sx, top, mode & 15);
    }
    if (b->Above()) {
      // Bit 16 asks for one marker at the very top of the column, so objects on lower blocks are
      // drawn without it.
      if (b->m_Objects) b->m_Objects->Draw(dst, sx, top, dir, mode & ~16, heightOffset);
    } else if (b->m_Objects) {
      b->m_Objects->Draw(dst, sx, top, dir, mode, heightOffset);
    } else if (mode & 16) {
      DrawMarker(dst, sx, WrapHeight(top - 10 * static_cast<std::int64_t>(heightOffset)), mode);
    }
    sy = top;
  }
}
