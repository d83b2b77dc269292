#pragma once
// The arguments of the built-in bodies that name things of the world: a
// character by its handle, a scenario record by its id.

#include "builtins/BuiltinFrame.h"
#include "foundation/core/NamedNode.h"
#include "game/world/CharaHandles.h"
#include "scenario/ScenarioTable.h"

namespace builtins {

// The live character that argument i names; null for null, a stale handle,
// one of an earlier run or any other number.
inline CChara* ArgChara(int i) { return FindCharaByHandle(ArgAddr(i)); }

// The record of the table with that id; null for ids below 1 and for ids
// without a record. Record may be const.
template <class Record>
Record* RecordOf(ScenarioTable table, int id) {
  return id < 1 ? nullptr : static_cast<Record*>(CNamedNode::FindById(ScenarioTableHead(table), id));
}

}  // namespace builtins
