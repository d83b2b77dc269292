/*
 * Wraps a character in a keyed list node, so that one character can stand in several lists at
 * once. Plain chains use the forward link alone, are sorted by distance and can be stored through
 * registration keys. Cell lists add a back link and the address of the list's head, which the two
 * link methods fill in and Unlink depends on.
 */
#include "game/world/CharaRef.h"

#include "foundation/core/FileStream.h"
#include "game/world/Chara.h"
#include "game/world/MapCharas.h"

CCharaRef::CCharaRef(int key, CChara* chara) : CKeyedNode(key, chara) {}

CSavable* CCharaRef::NewPayload() const { return new CChara(nullptr, 1); }

// Distances 5 against 3 give 1, while 3 against 3 gives -1. A missing reference point or character
// also gives -1, so g_DistanceRef has to be set before a sort means anything.
int CCharaRef::Compare(const CListNode& other) const {
  const CChara* mine = GetChara();
  const CChara* theirs = static_cast<const CCharaRef&>(other).GetChara();
  if (!g_DistanceRef || !mine || !theirs) return -1;
  return mine->DistanceTo(g_DistanceRef) > theirs->DistanceTo(g_DistanceRef) ? 1 : -1;
}

CChara* CCharaRef::GetChara() const { return static_cast<CChara*>(GetPayload()); }

void CCharaRef::SetChara(CChara* chara) { SetPayload(chara); }

// An empty chain writes nothing, while loading always reads at least one entry. The caller must
// therefore record by other means whether there is a chain.
bool CCharaRef::SaveByRegistration(CFileStream& stream, CCharaRef* head) {
  for (CCharaRef* e = head; e; e = e->Next()) {
    if (!stream.WriteInt(e->Next() ? 1 : 0) || !stream.WriteInt(e->GetKey()) ||
        !stream.WriteInt(e->GetChara() ? RegisteredCharaKey(e->GetChara()) : 0)) {
      return false;
    }
  }
  return true;
}

bool CCharaRef::LoadByRegistration(CFileStream& stream, CCharaRef** head) {
  CCharaRef* last = nullptr;
  for (;;) {
    std::int32_t hasNext = 0, key = 0, registration = 0;
    if (!stream.ReadInt(hasNext) || !stream.ReadInt(key) || !stream.ReadInt(registration)) return false;
    // Only registered characters join parties, so a saved entry naming no
    // registered character comes from a damaged file: an entry keeping no
    // character would reach the inn's rest and the member choice.
    CChara* chara = FindRegisteredChara(registration);
    if (!chara) return false;
    auto* entry = new CCharaRef(key, chara);
    if (last) {
      last->SetNext(entry);
    } else {
      *head = entry;
    }
    last = entry;
    if (hasNext == 0) return true;
  }
}

CCharaRef* RemoveCharaRef(CCharaRef* head, const CChara* chara) {
  return static_cast<CCharaRef*>(CKeyedNode::RemoveByPayload(head, chara));
}

CCharaRef* FindCharaRef(CCharaRef* head, const CChara* chara) {
  for (CCharaRef* e = head; e; e = e->Next()) {
    if (e->GetChara() == chara) return e;
  }
  return nullptr;
}

// The entry remembers the address of the head pointer, not the first entry, so it stays right when
// others are linked in front. That pointer must not move while entries hang on it.
void CCharaRef::LinkAtHead(CCharaRef** head) {
  CCharaRef* first = *head;
  SetNext(first);
  if (first) first->prev_ = this;
  prev_ = nullptr;
  head_ = head;
  *head = this;
}

void CCharaRef::LinkBehind(CCharaRef* entry) {
  CCharaRef* after = entry->Next();
  SetNext(after);
  if (after) after->prev_ = this;
  entry->SetNext(this);
  prev_ = entry;
  head_ = entry->head_;
}

// Without a predecessor the entry is the first, so the head pointer itself moves on to the next
// one. Clearing both links marks the entry as being on no cell list.
void CCharaRef::Unlink() {
  CCharaRef* after = static_cast<CCharaRef*>(TakeNext());
  if (after) after->prev_ = prev_;
  if (prev_) {
    prev_->SetNext(after);
  } else if (head_) {
    *head_ = after;
  }
  prev_ = nullptr;
  head_ = nullptr;
}
