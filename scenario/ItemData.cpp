/*
 * Creates, copies, reads, writes and links item records of the eight kinds. Load goes through
 * LoadKindChain, which takes each following kind word, has CreateByKind make the matching class
 * and lets its LoadRecord read the fields. References hold no usable target until ResolveLinks has
 * run over the chain.
 */
#include "scenario/ItemData.h"

namespace {

// A blank record of the kind, or null for a kind that has no class.
CItemData* NewItemOfKind(int kind) {
  switch (kind) {
    case 0: return new CItemData();
    case 1: return new CWeaponData();
    case 2: return new CArmorData();
    case 3: return new CAccessoryData();
    case 4: return new CConsumableData();
    case 5: return new CMagicBookData();
    case 6: return new CSkillBookData();
    case 7: return new CMagicToolData();
    default: return nullptr;
  }
}

}  // namespace

CItemData::CItemData(const CItemData& other) : CNamedNode(other), m_Kind(other.m_Kind) { CopyBaseFields(other); }

// Leaves out m_Kind, so that a record made by CreateByKind keeps the kind its constructor set. The
// three flags are left out as well, since ResolveLinks derives them.
void CItemData::CopyBaseFields(const CItemData& from) {
  m_PictureX = from.m_PictureX;
  m_PictureY = from.m_PictureY;
  m_PictureSize = from.m_PictureSize;
  m_Price = from.m_Price;
  m_Weight = from.m_Weight;
  m_RequiredLevel = from.m_RequiredLevel;
  m_Sound = from.m_Sound;
  m_Description = from.m_Description;
  m_Categories = from.m_Categories;
  m_SkillRequirements = from.m_SkillRequirements;
}

CItemData* LoadItemRecord(CFileStream& stream) { return LoadKindRecord<CItemData>(stream); }

bool CItemData::Load(CFileStream& stream) { return LoadKindChain(this, stream); }

// The kind word is not read here, though SaveRecord writes it: LoadKindRecord has to consume it
// first to pick the class.
bool CItemData::LoadRecord(CFileStream& stream) {
  CRecordReader io(stream);
  return CNamedNode::LoadRecord(stream) && LoadFields(io);
}

bool CItemData::SaveRecord(CFileStream& stream) {
  CRecordWriter io(stream);
  return stream.WriteInt(m_Kind) && CNamedNode::SaveRecord(stream) && SaveFields(io);
}

CItemData* CItemData::CreateByKind(int kind) const {
  CItemData* made = NewItemOfKind(kind);
  if (made) made->CopyBaseFields(*this);
  return made;
}

CItemData* CEquipItemData::CreateByKind(int kind) const {
  CItemData* made = CItemData::CreateByKind(kind);
  // Weapon (1) and armor (2) name each other as pair, so the cast below is valid. Any other kind
  // gets the base fields only.
  if (made && kind == PairKind()) {
    auto* equip = static_cast<CEquipItemData*>(made);
    equip->m_SlotMode = m_SlotMode;
    equip->m_Slots = m_Slots;
  }
  return made;
}

void CItemData::ResolveLinks() {
  for (CItemData* item = this; item; item = item->Next()) {
    item->ResolveOwn();
    ResolveList(item->m_Categories);
    ResolveList(item->m_SkillRequirements);
    // Cleared first, so a repeated call starts afresh; then one category with a flag is enough to
    // set it.
    item->m_NoDiscard = item->m_NoSell = item->m_NoTransfer = 0;
    for (CItemCategoryLink* link = item->m_Categories.Head(); link; link = static_cast<CItemCategoryLink*>(link->GetNext())) {
      auto* category = static_cast<const CItemCategoryData*>(link->Ref().GetTarget());
      if (!category) continue;
      if (category->m_NoDiscard) item->m_NoDiscard = 1;
      if (category->m_NoSell) item->m_NoSell = 1;
      if (category->m_NoTransfer) item->m_NoTransfer = 1;
    }
  }
}

void CEquipItemData::ResolveOwn() { ResolveList(m_Slots); }

void CWeaponData::ResolveOwn() {
  m_AmmoCategory.Resolve(ScenarioTableHead(ScenarioTable::ItemCategories));
  // An empty list has no head. Called on the head, ResolveLinks covers the whole list.
  if (m_Modifiers.Head()) m_Modifiers.Head()->ResolveLinks();
  CEquipItemData::ResolveOwn();
}

void CArmorData::ResolveOwn() {
  if (m_Modifiers.Head()) m_Modifiers.Head()->ResolveLinks();
  CEquipItemData::ResolveOwn();
}

void CAccessoryData::ResolveOwn() {
  if (m_Modifiers.Head()) m_Modifiers.Head()->ResolveLinks();
}

void CConsumableData::ResolveOwn() { ResolveList(m_Ailments); }

// The table head is fetched at call time, so the magic table must be in place by then.
void CMagicBookData::ResolveOwn() { m_Magic.Resolve(ScenarioTableHead(ScenarioTable::Magic)); }

void CSkillBookData::ResolveOwn() { m_Skill.Resolve(ScenarioTableHead(ScenarioTable::Skills)); }

void CMagicToolData::ResolveOwn() { m_Magic.Resolve(ScenarioTableHead(ScenarioTable::Magic)); }
