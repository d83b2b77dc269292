/*
 * Builds magic records of the right class for a kind, copies them, and moves the table between
 * memory and file. A record's base fields are read and written first, and the fields of its kind
 * follow through the virtual LoadFields and SaveFields. ResolveLinks then turns the stored ids
 * into record references, and ResolveOwn does the part that differs by kind.
 */
#include "scenario/MagicData.h"

namespace {

CMagicData* NewMagicOfKind(int kind) {
  switch (kind) {
    case 0: return new CMagicData();
    case 1: return new CAreaAttackMagicData();
    case 2: return new CSingleAttackMagicData();
    case 3: return new CAreaSupportMagicData();
    case 4: return new CHealMagicData();
    case 5: return new CSummonMagicData();
    default: return nullptr;
  }
}

}  // namespace

CMagicData::CMagicData(const CMagicData& other) : CNamedNode(other), m_Kind(other.m_Kind) { CopyBaseFields(other); }

// m_Kind stays out: CreateByKind copies across kinds, and the new record must not take over the
// old one's kind.
void CMagicData::CopyBaseFields(const CMagicData& from) {
  m_LifeCost = from.m_LifeCost;
  m_MagicCost = from.m_MagicCost;
  m_RequiredLevel = from.m_RequiredLevel;
  m_Attribute = from.m_Attribute;
  m_CastSound = from.m_CastSound;
  m_ReleaseSound = from.m_ReleaseSound;
  m_ScreenEffect = from.m_ScreenEffect;
  m_TrailBlend = from.m_TrailBlend;
  m_Description = from.m_Description;
  m_SkillRequirements = from.m_SkillRequirements;
}

CMagicData* LoadMagicRecord(CFileStream& stream) { return LoadKindRecord<CMagicData>(stream); }

bool CMagicData::Load(CFileStream& stream) { return LoadKindChain(this, stream); }

bool CMagicData::LoadRecord(CFileStream& stream) {
  CRecordReader io(stream);
  return CNamedNode::LoadRecord(stream) && LoadFields(io);
}

bool CMagicData::SaveRecord(CFileStream& stream) {
  CRecordWriter io(stream);
  // The kind word goes first because the reader must pick the class before it can read the record;
  // LoadRecord therefore starts after it.
  return stream.WriteInt(m_Kind) && CNamedNode::SaveRecord(stream) && SaveFields(io);
}

CMagicData* CMagicData::CreateByKind(int kind) const {
  CMagicData* made = NewMagicOfKind(kind);
  if (made) made->CopyBaseFields(*this);
  return made;
}

template <bool Support>
CMagicData* CAilmentMagicData<Support>::CreateByKind(int kind) const {
  CMagicData* made = CMagicData::CreateByKind(kind);
  // Both classes of a pair share this base, which makes the cast valid. From kind 1, asking for 2
  // carries ailments and reach over; asking for 3 leaves only the base fields.
  if (made && kind == PairKind()) {
    auto* pair = static_cast<CAilmentMagicData*>(made);
    pair->m_Ailments = m_Ailments;
    pair->m_Reach = m_Reach;
  }
  return made;
}
template class CAilmentMagicData<false>;
template class CAilmentMagicData<true>;

void CMagicData::ResolveLinks() {
  CNamedNode* attributes = ScenarioTableHead(ScenarioTable::Attributes);
  for (CMagicData* magic = this; magic; magic = magic->Next()) {
    magic->ResolveOwn();
    magic->m_Attribute.Resolve(attributes);
    ResolveList(magic->m_SkillRequirements);
  }
}

bool CSummonMagicData::LoadFields(CRecordReader& io) {
  if (!CMagicData::LoadFields(io)) return false;
  if (HasNextRecord()) {
    // The first copy of the rest of the table; it is read only to get past it.
    CMagicData* copy = LoadMagicRecord(io.Stream());
    if (!copy) return false;
    const bool ok = copy->Load(io.Stream());
    delete copy;
    if (!ok) return false;
  }
  return Transfer(io);
}

// The records after a summon are written twice, so the copies multiply: a plain record behind two
// summons is stored four times.
bool CSummonMagicData::SaveFields(CRecordWriter& io) {
  if (!CMagicData::SaveFields(io)) return false;
  if (GetNext() && !GetNext()->Save(io.Stream())) return false;
  return Transfer(io);
}

void CSummonMagicData::ResolveOwn() { m_Chara.Resolve(ScenarioTableHead(ScenarioTable::Charas)); }
