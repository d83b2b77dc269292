// The built-ins of positions, map columns and queued character animations.
// Out-parameters are written through the checked script memory, each only
// when not null. Without a current map the rows answer as on a map without
// cells: queries give 0 and write nothing, edits give 0.

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "builtins/WorldArgs.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "scenario/ChipRecords.h"
#include "scenario/Map.h"
#include "scenario/ScenarioTable.h"

namespace builtins {

namespace {

// The element found and its base, gap, thickness and variant written out.
void WriteElement(const CMapElement& e, int base) {
  // Both callers take the place in arguments 0 to 2, so the four out-pointers sit at 3 to 6 for
  // surfaces and objects alike; moving one means changing both rows.
  WriteOut<std::int32_t>(ArgAddr(3), base);
  WriteOut<std::int32_t>(ArgAddr(4), e.m_Gap);
  WriteOut<std::int32_t>(ArgAddr(5), e.m_Thickness);
  WriteOut<std::int32_t>(ArgAddr(6), e.m_Variant);
}

}  // namespace

// With nobody under control the && stops before Investigate is called, and the script gets 0; the
// position checks below work the same way.
void InvestigateBody() {
  ReturnInt(g_ControlledChara && g_ControlledChara->Investigate(ArgInt(0), ArgInt(1), ArgInt(2), ArgInt(3)) ? 1 : 0);
}

// Shares CheckPos with CheckPos3Body, with -1 standing in for the third argument that the script
// does not give here.
void CheckPos2Body() { ReturnInt(g_ControlledChara && g_ControlledChara->CheckPos(ArgInt(0), ArgInt(1), -1) ? 1 : 0); }

void CheckPos3Body() {
  ReturnInt(g_ControlledChara && g_ControlledChara->CheckPos(ArgInt(0), ArgInt(1), ArgInt(2)) ? 1 : 0);
}

// The script's four arguments are split around two fixed -1 values: (1, 2, 5, 6) becomes
// CheckRect(1, 2, -1, 5, 6, -1).
void CheckRect2Body() {
  ReturnInt(g_ControlledChara && g_ControlledChara->CheckRect(ArgInt(0), ArgInt(1), -1, ArgInt(2), ArgInt(3), -1) ? 1
                                                                                                                   : 0);
}

void CheckRect3Body() {
  ReturnInt(g_ControlledChara &&
                    g_ControlledChara->CheckRect(ArgInt(0), ArgInt(1), ArgInt(2), ArgInt(3), ArgInt(4), ArgInt(5))
                ? 1
                : 0);
}

// Without a character it returns before the first write, so the script's variables keep their old
// values.
void GetCharaPosBody() {
  CChara* c = ArgChara(0);
  if (!c) return;
  int x = 0, y = 0, level = 0;
  c->GetCellPos(x, y, level);
  WriteOut<std::int32_t>(ArgAddr(1), x);
  WriteOut<std::int32_t>(ArgAddr(2), y);
  WriteOut<std::int32_t>(ArgAddr(3), level);
}

// The direction is kept in m_Variant. A missing character also gives 0, so the result alone does
// not tell it from a character whose m_Variant is 0.
void GetCharaDirBody() {
  CChara* c = ArgChara(0);
  ReturnInt(c ? c->m_Variant : 0);
}

void SetCharaDirBody() {
  if (CChara* c = ArgChara(0)) c->m_Variant = ArgInt(1);
}

// The result is the surface's id and the details go out through pointers. On a miss only the 0 is
// returned and the script's variables stay as they were.
void GetSurfaceBody() {
  int base = 0;
  CMapCell* cell = g_Map ? g_Map->GetSurfaceAt(ArgInt(0), ArgInt(1), ArgInt(2), &base) : nullptr;
  if (!cell) return ReturnInt(0);
  ReturnInt(cell->m_Surface->GetId());
  WriteElement(*cell, base);
}

void GetObjectBody() {
  int base = 0;
  CMapObject* object = g_Map ? g_Map->GetObjectAt(ArgInt(0), ArgInt(1), ArgInt(2), &base) : nullptr;
  if (!object) return ReturnInt(0);
  ReturnInt(object->m_Object->GetId());
  WriteElement(*object, base);
}

void SetSurfaceBody() {
  const auto* surface = RecordOf<const CSurfaceData>(ScenarioTable::Surfaces, ArgInt(2));
  ReturnInt(g_Map && g_Map->SetSurface(ArgInt(0), ArgInt(1), surface, ArgInt(3), ArgInt(4), ArgInt(5), ArgInt(6)) ? 1
                                                                                                                 : 0);
}

// An id without a record gives a null object, which is still passed on; SetObject decides what
// that does and whether the answer is 1.
void SetObjectBody() {
  const auto* object = RecordOf<const CObjectData>(ScenarioTable::Objects, ArgInt(2));
  ReturnInt(g_Map && g_Map->SetObject(ArgInt(0), ArgInt(1), object, ArgInt(3), ArgInt(4), ArgInt(5)) ? 1 : 0);
}

// Only the old surface must have a record. A new id without one reaches ReplaceSurface as null
// instead of stopping the call.
void ReplaceSurfaceBody() {
  const auto* old = RecordOf<const CSurfaceData>(ScenarioTable::Surfaces, ArgInt(2));
  if (!old || !g_Map) return;
  g_Map->ReplaceSurface(ArgInt(0), ArgInt(1), old, RecordOf<const CSurfaceData>(ScenarioTable::Surfaces, ArgInt(3)));
}

void ReplaceObjectBody() {
  const auto* old = RecordOf<const CObjectData>(ScenarioTable::Objects, ArgInt(2));
  if (!old || !g_Map) return;
  g_Map->ReplaceObject(ArgInt(0), ArgInt(1), old, RecordOf<const CObjectData>(ScenarioTable::Objects, ArgInt(3)));
}

// Gives the script a handle, not a pointer, and 0 when nobody is found; the level is written only
// for a character that was found.
void GetMapCharaBody() {
  int level = 0;
  CChara* c = g_Map ? g_Map->GetCharaAt(ArgInt(0), ArgInt(1), ArgInt(2), &level) : nullptr;
  if (!c) return ReturnAddr(0);
  WriteOut<std::int32_t>(ArgAddr(3), level);
  ReturnAddr(c->GetHandle());
}

void SetChipEffectBody() {
  if (g_Map) g_Map->SetChipEffect(ArgInt(0), ArgInt(1), static_cast<std::uint32_t>(ArgInt(2)), ArgInt(3));
}

// Queues one command after checking all of it, so a refused call leaves the queue alone and gives
// 0. Direction runs from -1 to 3 and kind is 1 or 2. Zero frames need a real direction: (2, 0, 1)
// and (-1, 10, 1) pass, while (-1, 0, 1) is refused.
void PushCharaAnimBody() {
  CChara* c = ArgChara(0);
  const int direction = ArgInt(1), frames = ArgInt(2), kind = ArgInt(3);
  const bool valid = direction >= -1 && direction <= 3 && frames >= 0 && (frames != 0 || direction >= 0) &&
                     (kind == 1 || kind == 2);
  if (!c || !valid) return ReturnInt(0);
  c->QueueCommand(direction, frames, kind);
  ReturnInt(1);
}

}  // namespace builtins
