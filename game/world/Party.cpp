/*
 * Keeps parties in two places: the keyed registry g_Parties, which is searched and saved, and a
 * list of every party constructed, which DeletePartyObjects uses to free them. Characters point at
 * their party and the party lists its members, so a load has to restore both directions.
 * LoadParties reads g_RegisteredCharas and their stored keys, so the characters must be loaded
 * before it runs.
 */
#include "game/world/Party.h"

#include <vector>

#include "foundation/core/FileStream.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/MapCharas.h"
#include "game/world/WorldCalls.h"

CPartyNode* g_Parties = nullptr;

namespace {

std::vector<CParty*>& AllParties() {
  static std::vector<CParty*> all;
  return all;
}

}  // namespace

CParty::CParty(const char* name) : name_(name) { AllParties().push_back(this); }

// Frees the member entries only. The party stays in AllParties, so deleting one anywhere but in
// DeletePartyObjects would leave a pointer there that is deleted again.
CParty::~CParty() { delete members_; }

bool CParty::Save(CFileStream& stream) {
  return name_.Save(stream) && stream.WriteInt(members_ ? 1 : 0) && CCharaRef::SaveByRegistration(stream, members_);
}

bool CParty::Load(CFileStream& stream) {
  delete members_;
  members_ = nullptr;
  std::int32_t hasMembers = 0;
  if (!name_.Load(stream) || !stream.ReadInt(hasMembers)) return false;
  return hasMembers == 0 || CCharaRef::LoadByRegistration(stream, &members_);
}

void CParty::AddMember(CChara* chara) {
  members_ = static_cast<CCharaRef*>(CKeyedNode::InsertSorted(members_, new CCharaRef(0, chara)));
}

void CParty::RemoveMember(const CChara* chara) { members_ = RemoveCharaRef(members_, chara); }

int CParty::CountMembers() const { return CListNode::Count(members_); }

void CParty::InnRest() {
  for (CCharaRef* e = members_; e; e = e->Next()) {
    if (e->GetChara()) e->GetChara()->InnRest();
  }
}

bool RegisterParty(int key, const char* name) {
  // Key 0 means no party, both in PartyKeyOf and in a character's stored key, so keys start at 1.
  if (key < 1 || FindParty(key)) return false;
  g_Parties = static_cast<CPartyNode*>(CKeyedNode::InsertSorted(g_Parties, new CPartyNode(key, new CParty(name))));
  return true;
}

CParty* FindParty(int key) {
  auto* node = static_cast<CPartyNode*>(CKeyedNode::FindKey(g_Parties, key));
  return node ? node->GetParty() : nullptr;
}

int PartyKeyOf(const CParty* party) {
  if (!party) return 0;
  for (CPartyNode* n = g_Parties; n; n = static_cast<CPartyNode*>(n->GetNext())) {
    if (n->GetParty() == party) return n->GetKey();
  }
  return 0;
}

void ClearParties() {
  NoteWorldCall("ClearParties");
  delete g_Parties;
  g_Parties = nullptr;
}

bool SaveParties(CFileStream& stream) { return CListNode::SaveList(stream, g_Parties); }

bool LoadParties(CFileStream& stream) {
  // The old registry goes first, so a failed load does not bring it back.
  delete g_Parties;
  g_Parties = nullptr;
  if (!CListNode::LoadList(stream, &g_Parties, [] { return new CPartyNode(0, nullptr); })) return false;
  for (CCharaRef* e = g_RegisteredCharas; e; e = e->Next()) {
    CChara* chara = e->GetChara();
    if (!chara || chara->GetStoredPartyKey() == 0) continue;
    CParty* party = FindParty(chara->GetStoredPartyKey());
    if (!party) return false;
    // The member lists came in with the parties, so relinking here would enter each character a
    // second time.
    chara->SetParty(party, false);
  }
  return true;
}

void DeletePartyObjects() {
  delete g_Parties;
  g_Parties = nullptr;
  for (CParty* p : AllParties()) delete p;
  AllParties().clear();
}
