// Raw memory for scripts. Blocks come from the script memory (zero-filled,
// so runs repeat) and are recorded here with their kind, so that each free
// built-in releases only what its own allocator handed out, and takes the
// data block and row table from the record rather than from table entries a
// script may have overwritten. Anything else handed to a free is ignored.

#include <cstdint>
#include <unordered_map>

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"

namespace builtins {

namespace {

enum class BlockKind { Plain, Table2D, Table3D };

struct CHandedBlock {
  BlockKind kind;
  ScriptAddr rowTable;  // 3-D tables: the second table
  ScriptAddr data;      // 2-D and 3-D tables: the data block
};

// Keyed by the address the script was given.
std::unordered_map<ScriptAddr, CHandedBlock>& HandedBlocks() {
  static std::unordered_map<ScriptAddr, CHandedBlock> blocks;
  return blocks;
}

// A block of the size when every factor is at least 1 and the product
// fits the script memory's 32-bit sizes; else 0.
ScriptAddr AllocProduct(std::initializer_list<std::int64_t> factors) {
  std::uint64_t size = 1;
  for (std::int64_t f : factors) {
    if (f < 1) return 0;
    size *= static_cast<std::uint64_t>(f);  // at most 4 factors below 2^31: the check below keeps it small
    if (size > UINT32_MAX) return 0;
  }
  return ScriptAlloc(static_cast<std::uint32_t>(size));
}

// Frees every non-null block of the list.
void FreeAll(std::initializer_list<ScriptAddr> blocks) {
  for (ScriptAddr b : blocks)
    if (b != 0) ScriptFree(b);
}

// Fills count 4-byte entries of the table: entry i = first + i * step.
void FillPointers(ScriptAddr table, std::int64_t count, ScriptAddr first, std::int64_t step) {
  for (std::int64_t i = 0; i < count; ++i)
    WriteScript<ScriptAddr>(table + static_cast<ScriptAddr>(4 * i), static_cast<ScriptAddr>(first + i * step));
}

// Removes the record when the address was handed out as that kind.
bool TakeBlock(ScriptAddr address, BlockKind kind, CHandedBlock& block) {
  auto found = HandedBlocks().find(address);
  if (found == HandedBlocks().end() || found->second.kind != kind) return false;
  block = found->second;
  HandedBlocks().erase(found);
  return true;
}

}  // namespace

void mallocBody() {
  const ScriptAddr block = AllocProduct({ArgInt(0)});
  if (block != 0) HandedBlocks()[block] = {BlockKind::Plain, 0, 0};
  ReturnAddr(block);
}

void freeBody() {
  CHandedBlock block;
  if (TakeBlock(ArgAddr(0), BlockKind::Plain, block)) ScriptFree(ArgAddr(0));
}

// Row i = data + i * columns * size.
void AllocArray2DBody() {
  const std::int64_t rows = ArgInt(0), columns = ArgInt(1), size = ArgInt(2);
  const ScriptAddr data = AllocProduct({rows, columns, size});
  const ScriptAddr table = data != 0 ? AllocProduct({rows, 4}) : 0;
  if (table == 0) {
    FreeAll({data});
    ReturnAddr(0);
    return;
  }
  FillPointers(table, rows, data, columns * size);
  HandedBlocks()[table] = {BlockKind::Table2D, 0, data};
  ReturnAddr(table);
}

void FreeArray2DBody() {
  CHandedBlock block;
  if (TakeBlock(ArgAddr(0), BlockKind::Table2D, block)) FreeAll({block.data, ArgAddr(0)});
}

// Plane i = &rowTable[i * rows]; rowTable[i * rows + j] = data + (i * rows + j) * columns * size.
void AllocArray3DBody() {
  const std::int64_t planes = ArgInt(0), rows = ArgInt(1), columns = ArgInt(2), size = ArgInt(3);
  const ScriptAddr data = AllocProduct({planes, rows, columns, size});
  const ScriptAddr rowTable = data != 0 ? AllocProduct({planes, rows, 4}) : 0;
  const ScriptAddr planeTable = rowTable != 0 ? AllocProduct({planes, 4}) : 0;
  if (planeTable == 0) {
    FreeAll({data, rowTable});
    ReturnAddr(0);
    return;
  }
  FillPointers(rowTable, planes * rows, data, columns * size);
  FillPointers(planeTable, planes, rowTable, rows * 4);
  HandedBlocks()[planeTable] = {BlockKind::Table3D, rowTable, data};
  ReturnAddr(planeTable);
}

void FreeArray3DBody() {
  CHandedBlock block;
  if (TakeBlock(ArgAddr(0), BlockKind::Table3D, block)) FreeAll({block.data, block.rowTable, ArgAddr(0)});
}

}  // namespace builtins
