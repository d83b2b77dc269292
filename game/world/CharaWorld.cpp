// The character's ties to the map and the registries: cell links, party,
// relations, the player's side and the inn rest.

#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/DisorderEntry.h"
#include "game/world/Group.h"
#include "game/world/MapCharas.h"
#include "game/world/NearbyCharas.h"
#include "game/world/Party.h"
#include "scenario/SmallRecords.h"

void CChara::SetCell(CCharaRef** head) {
  if (prevCellLink_) LeaveCells(2);
  prevCellLink_ = cellLink_;
  auto* entry = new CCharaRef(0, this);
  entry->LinkAtHead(head);
  cellLink_ = entry;
  // A character that had no cell may now be due for its turn; the search
  // for characters nearby follows it to its new cell.
  if (!prevCellLink_) NoteCharaGainedCell();
  NoteCharaMoved(this);
}

void CChara::SetCellBehind(CCharaRef* other) {
  if (prevCellLink_) LeaveCells(2);
  prevCellLink_ = cellLink_;
  auto* entry = new CCharaRef(0, this);
  entry->LinkBehind(other);
  cellLink_ = entry;
  // A character that had no cell may now be due for its turn; the search
  // for characters nearby follows it to its new cell.
  if (!prevCellLink_) NoteCharaGainedCell();
  NoteCharaMoved(this);
}

void CChara::LeaveCells(int which) {
  for (CCharaRef** link : {&prevCellLink_, &cellLink_}) {
    const bool chosen = link == &prevCellLink_ ? (which & 2) : (which & 1);
    if (!chosen || !*link) continue;
    CCharaRef* entry = *link;
    *link = nullptr;
    entry->Unlink();
    delete entry;
  }
}

void CChara::RelinkCellSlot(CCharaRef* oldLink, CCharaRef* newLink) {
  if (cellLink_ == oldLink) cellLink_ = newLink;
  if (prevCellLink_ == oldLink) prevCellLink_ = newLink;
}

void CChara::SetGroup(CGroup* group) {
  group_ = group;
  // The search for characters nearby files them by faction.
  NoteMapListChange();
}

void CChara::SetParty(CParty* party, bool relink) {
  if (relink) {
    if (party_) party_->RemoveMember(this);
    if (party) party->AddMember(this);
  }
  party_ = party;
}

namespace {

const CChara* RootSummoner(const CChara* c) {
  // A summon chain never loops in play; the bound keeps a crafted one finite.
  for (int i = 0; c->summoner && i < 1 << 16; ++i) c = c->summoner;
  return c;
}

bool CuredByRest(const CDisorderEntry* entry) {
  const CDisorderData* record = entry->GetDisorder();
  if (!record) return false;
  for (const CDisorderEndCondition* c = record->m_EndConditions.Head(); c; c = c->Next()) {
    if (c->m_Kind == 3) return true;
  }
  return false;
}

}  // namespace

int CChara::GetRelationTo(const CChara* other) const {
  const CChara* a = RootSummoner(this);
  const CChara* b = RootSummoner(other);
  if (a->party_ && a->party_ == b->party_) return 0;
  if (!a->group_ || !b->group_) return 1;
  return a->group_->GetRelation(b->group_);
}

bool CChara::IsPlayerSide() const {
  if (!g_ControlledChara) return false;
  if (this == g_ControlledChara) return true;
  return g_ControlledChara->party_ && party_ == g_ControlledChara->party_;
}

void CChara::InnRest() {
  CListNode* kept = nullptr;
  CDisorderEntry* entry = disorders_;
  disorders_ = nullptr;
  while (entry) {
    auto* next = static_cast<CDisorderEntry*>(entry->TakeNext());
    if (CuredByRest(entry)) {
      delete entry;
    } else {
      kept = CListNode::Append(kept, entry);
    }
    entry = next;
  }
  disorders_ = static_cast<CDisorderEntry*>(kept);
  RecalcStatus();
  FillGauges();
  CChara* leader = g_ControlledChara;
  if (this == leader || !leader || !leader->cellLink_) return;
  // Off its cells and out of the map list, never deleted (a member is
  // registered; a stranger resting here is not lost either).
  LeaveCells(3);
  g_MapCharas = RemoveCharaRef(g_MapCharas, this);
  SetCellBehind(leader->cellLink_);
  fall_ = 1.0f;
  target = nullptr;
  m_X = leader->m_X;
  m_Y = leader->m_Y;
  heightLevel_ = leader->heightLevel_;
  AddMapChara(this);
}
