// The built-ins of the characters on the map, the registries, factions and
// parties, placement and map change. Characters are handles resolved
// through the table of live characters; a stale one gives the failure
// result. Without a current map (after a reset, until the next map loads)
// the placing rows give 0 and create nothing.

#include <cstdint>

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "builtins/WorldArgs.h"
#include "foundation/core/Random.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/CharaRef.h"
#include "game/world/Group.h"
#include "game/world/MapCharas.h"
#include "game/world/Party.h"
#include "game/world/ViewState.h"
#include "scenario/CharaData.h"
#include "scenario/Map.h"
#include "scenario/ScenarioTable.h"

namespace builtins {

namespace {

ScriptAddr HandleOf(const CChara* c) { return c ? c->GetHandle() : 0; }

}  // namespace

void RegisterCharaBody() {
  CChara* c = ArgChara(1);
  ReturnInt(c && RegisterChara(ArgInt(0), c) ? 1 : 0);
}

void GetRegistCharaBody() { ReturnAddr(HandleOf(FindRegisteredChara(ArgInt(0)))); }

void SetCharaGroupBody() {
  CChara* c = ArgChara(0);
  const int key = ArgInt(1);
  // A key below 1 changes nothing; one that names no faction sets none.
  if (c && key >= 1) c->SetGroup(FindGroup(key));
}

void SetCharaPartyBody() {
  CChara* c = ArgChara(0);
  const int key = ArgInt(1);
  if (c && key >= 1 && c->IsRegistered()) c->SetParty(FindParty(key), true);
}

void GetCurrentCharaBody() { ReturnAddr(HandleOf(g_ControlledChara)); }

void SetCurrentCharaBody() {
  CChara* c = ArgChara(0);
  if (!c || !c->IsAlive() || !c->IsRegistered()) return ReturnInt(0);
  g_ControlledChara = c;
  ReturnInt(1);
}

void PutCharaBody() {
  CChara* c = ArgChara(0);
  ReturnInt(c && g_Map && c->PutAt(ArgInt(1), ArgInt(2), ArgInt(3), ArgInt(4), 3) ? 1 : 0);
}

void PutPlayerBody() {
  CChara* player = g_ControlledChara;
  if (!player || !g_Map) return ReturnInt(0);
  int x = 0, y = 0, level = 0;
  player->GetCellPos(x, y, level);
  const int direction = g_Arrival.direction >= 0 ? g_Arrival.direction : player->m_Variant;
  if (g_Arrival.x >= 0) x = g_Arrival.x;
  if (g_Arrival.y >= 0) y = g_Arrival.y;
  if (g_Arrival.level >= 0) level = g_Arrival.level;
  int result = 1;
  if (CParty* party = player->GetParty()) {
    // Every living member is placed, also after a refusal.
    for (CCharaRef* e = party->GetMembers(); e; e = e->Next()) {
      CChara* member = e->GetChara();
      if (member && member->IsAlive() && !member->PutAt(x, y, level, direction, 3)) result = 0;
    }
  } else {
    result = player->PutAt(x, y, level, direction, 3) ? 1 : 0;
  }
  player->CenterCamera();
  ReturnInt(result);
}

void RegisterPartyBody() { ReturnInt(RegisterParty(ArgInt(0), ArgString(1).GetText()) ? 1 : 0); }

void SetGroupRelationBody() {
  const int a = ArgInt(0), b = ArgInt(1), relation = ArgInt(2), both = ArgInt(3);
  CGroup* ga = a >= 1 ? FindGroup(a) : nullptr;
  CGroup* gb = b >= 1 ? FindGroup(b) : nullptr;
  if (!ga || !gb || relation < 0 || relation > 2) return ReturnInt(0);
  ga->SetRelation(gb, relation);
  if (both != 0) gb->SetRelation(ga, relation);
  ReturnInt(1);
}

void PutRandomCharaBody() {
  const int id = ArgInt(0), key = ArgInt(1), low = ArgInt(2), high = ArgInt(3);
  auto* data = static_cast<CCharaData*>(CNamedNode::FindById(ScenarioTableHead(ScenarioTable::Charas), id));
  const int n = RandIntRange(ArgInt(4), ArgInt(5));
  if (n < 1 || id < 1 || !data) return ReturnInt(0);
  CGroup* group = key >= 1 ? FindGroup(key) : nullptr;
  // Checked after the count is drawn, so the draws keep their order; no
  // RandInt(0) is ever asked for.
  if (!g_Map || g_Map->GetWidth() <= 0 || g_Map->GetHeight() <= 0) return ReturnInt(0);
  const int w = g_Map->GetWidth(), h = g_Map->GetHeight();
  int placed = 0;
  for (int i = 0; i < n; ++i) {
    auto* c = new CChara(data, RandIntRange(low, high));
    if (group) c->SetGroup(group);
    bool done = false;
    for (int attempt = 0; attempt < 100 && !done; ++attempt) {
      const int direction = RandInt(4);
      const int y = RandInt(h);
      const int x = RandInt(w);
      done = c->PutAt(x, y, -1, direction, 2);
    }
    if (done) {
      ++placed;
    } else {
      delete c;
    }
  }
  ReturnInt(placed);
}

void SetTransitBody() { g_Arrival = CArrival{ArgInt(0), ArgInt(1), ArgInt(2), ArgInt(3)}; }

void FreezeCharaBody() {
  if (CChara* c = ArgChara(0)) c->SetFrozen(ArgInt(1) != 0);
}

void SpeakCharaBody() {
  CChara* other = ArgChara(0);
  ReturnInt(g_ControlledChara && other && g_ControlledChara->SpeakTo(other, ArgInt(1) != 0) ? 1 : 0);
}

}  // namespace builtins
