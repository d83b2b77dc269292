#include "game/world/MapCharas.h"

#include "foundation/core/FileStream.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/CharaRef.h"
#include "game/world/Party.h"
#include "game/world/WorldCalls.h"

CCharaRef* g_MapCharas = nullptr;
CCharaRef* g_RegisteredCharas = nullptr;

namespace {

// Raised by everything that can change which map character comes next in
// the update: entries added or removed, a character linked into a cell.
unsigned g_MapListChanges = 0;

// Nobody keeps aiming at a character that leaves the map, and it keeps no
// target of its own.
void ClearTargetsOn(CChara* chara) {
  for (CCharaRef* e = g_MapCharas; e; e = e->Next()) {
    if (e->GetChara() && e->GetChara()->target == chara) e->GetChara()->target = nullptr;
  }
  chara->target = nullptr;
}

}  // namespace

void NoteMapListChange() { ++g_MapListChanges; }

int AddMapChara(CChara* chara) {
  NoteMapListChange();
  auto* entry = new CCharaRef(0, chara);
  g_MapCharas = static_cast<CCharaRef*>(CKeyedNode::InsertSorted(g_MapCharas, entry));
  return entry->GetKey();
}

bool IsMapChara(const CChara* chara) { return chara && FindCharaRef(g_MapCharas, chara) != nullptr; }

void RemoveMapChara(CChara* chara) {
  if (!IsMapChara(chara)) return;
  NoteMapListChange();
  chara->LeaveCells(3);
  ClearTargetsOn(chara);
  g_MapCharas = RemoveCharaRef(g_MapCharas, chara);
  if (!chara->IsRegistered()) delete chara;
}

void ClearMapCharas() {
  NoteWorldCall("ClearMapCharas");
  // The list is taken off first: the destructors below then find nothing
  // of it to unlink.
  CCharaRef* list = g_MapCharas;
  g_MapCharas = nullptr;
  NoteMapListChange();
  for (CCharaRef* e = list; e; e = e->Next()) {
    if (CChara* chara = e->GetChara()) {
      chara->LeaveCells(3);
      chara->target = nullptr;
      for (CCharaRef* o = list; o; o = o->Next()) {
        if (o->GetChara() && o->GetChara()->target == chara) o->GetChara()->target = nullptr;
      }
    }
  }
  for (CCharaRef* e = list; e; e = e->Next()) {
    CChara* chara = e->GetChara();
    e->SetChara(nullptr);
    if (chara && !chara->IsRegistered()) delete chara;
  }
  delete list;
}

void UpdateMapCharas() {
  for (CCharaRef* e = g_MapCharas; e; e = e->Next()) {
    if (e->GetChara()) e->GetChara()->updated = false;
  }
  // Every turn starts again at the head: a character added during another's
  // turn is updated in the same frame, a removed one is not visited. While a
  // turn changes nothing of the list or of who stands on a cell, the search
  // from the head would pass over the same updated characters, so it goes
  // on from the entry after the last turn.
  CCharaRef* from = g_MapCharas;
  for (;;) {
    CCharaRef* entry = from;
    while (entry && !(entry->GetChara() && !entry->GetChara()->updated && entry->GetChara()->IsOnCell())) {
      entry = entry->Next();
    }
    if (!entry) return;
    CChara* next = entry->GetChara();
    const unsigned changes = g_MapListChanges;
    if (next == g_ControlledChara) {
      next->PlayerControl();
      // A switch may have handed control on; only the one still in control
      // moves the camera.
      if (next == g_ControlledChara) next->FollowCamera();
    } else {
      next->ThinkAI();
    }
    // The turn may have removed the character (which counts as a change).
    if (changes != g_MapListChanges && !IsMapChara(next)) {
      from = g_MapCharas;
      continue;
    }
    next->updated = true;
    const unsigned beforeStatus = g_MapListChanges;
    next->UpdateStatus();
    from = changes == beforeStatus && beforeStatus == g_MapListChanges ? entry->Next() : g_MapCharas;
  }
}

void RunCharaCommands() {
  for (CCharaRef* e = g_MapCharas; e; e = e->Next()) {
    if (e->GetChara() && e->GetChara()->IsOnCell()) e->GetChara()->RunMoveQueue();
  }
}

bool AllCharaAnimDone() {
  for (CCharaRef* e = g_MapCharas; e; e = e->Next()) {
    if (e->GetChara() && e->GetChara()->IsOnCell() && !e->GetChara()->IsIdle()) return false;
  }
  return true;
}

CChara* FindRegisteredChara(int key) {
  auto* entry = static_cast<CCharaRef*>(CKeyedNode::FindKey(g_RegisteredCharas, key));
  return entry ? entry->GetChara() : nullptr;
}

int RegisteredCharaKey(const CChara* chara) {
  CCharaRef* entry = chara ? FindCharaRef(g_RegisteredCharas, chara) : nullptr;
  return entry ? entry->GetKey() : 0;
}

bool RegisterChara(int key, CChara* chara) {
  if (key < 1 || !chara || FindRegisteredChara(key)) return false;
  chara->SetRegistered(true);
  g_RegisteredCharas = static_cast<CCharaRef*>(CKeyedNode::InsertSorted(g_RegisteredCharas, new CCharaRef(key, chara)));
  return true;
}

void ClearRegisteredCharas() {
  NoteWorldCall("ClearRegisteredCharas");
  delete g_RegisteredCharas;
  g_RegisteredCharas = nullptr;
}

bool SaveRegisteredCharas(CFileStream& stream) { return CListNode::SaveList(stream, g_RegisteredCharas); }

namespace {

// Deletes a chain read from a refused block with the characters it made.
void DeleteLoaded(CCharaRef* loaded) {
  for (CCharaRef* e = loaded; e; e = e->Next()) {
    CChara* chara = e->GetChara();
    e->SetChara(nullptr);
    delete chara;
  }
  delete loaded;
}

}  // namespace

bool LoadRegisteredCharas(CFileStream& stream) {
  delete g_RegisteredCharas;
  g_RegisteredCharas = nullptr;
  std::int32_t hasList = 0;
  if (!stream.ReadInt(hasList)) return false;
  if (hasList == 0) return true;
  auto* loaded = new CCharaRef(0, nullptr);
  bool ok = loaded->Load(stream);
  for (CCharaRef* e = loaded; ok && e; e = e->Next()) ok = e->GetChara() && e->GetChara()->IsRegistered();
  if (!ok) {
    DeleteLoaded(loaded);
    return false;
  }
  g_RegisteredCharas = loaded;
  return true;
}

void ForgetMapChara(CChara* chara) {
  NoteMapListChange();
  chara->LeaveCells(3);
  ClearTargetsOn(chara);
  g_MapCharas = RemoveCharaRef(g_MapCharas, chara);
  g_RegisteredCharas = RemoveCharaRef(g_RegisteredCharas, chara);
  while (FindCharaRef(g_Targets, chara)) g_Targets = RemoveCharaRef(g_Targets, chara);
  if (g_DistanceRef == chara) g_DistanceRef = nullptr;
  if (chara->GetParty()) chara->GetParty()->RemoveMember(chara);
}
