#pragma once
// How a variable's values live in script memory: one strategy per kind of
// type allocates and frees the variable's block (one element for a scalar,
// one per element for an array), zeroes single elements, makes constants of
// its kind and reads and writes the raw values for the saved variable block.
// In every operation a count of 0 stands for one element.

#include "script/ScriptType.h"
#include "script/runtime/ScriptMemory.h"

class CExpression;
class CFileStream;

class CVariableStorage {
 public:
  virtual ~CVariableStorage() = default;

  // A zero-filled block (numbers 0, pointers null, strings empty); 0 when the
  // script memory cannot hold it.
  virtual ScriptAddr Alloc(int count) = 0;
  // Releases the block; for strings the texts of every element first.
  virtual void Free(ScriptAddr block, int count) = 0;
  // Sets one element to zero (the empty string for strings).
  virtual void Init(ScriptAddr block, int index) = 0;
  // A new constant node of this kind with the expression's type and value;
  // the expression is not consumed.
  virtual CExpression* MakeConstant(CExpression* expression) = 0;
  // Reads the elements in index order. An element that cannot be read keeps
  // its value; the result says whether every element was read.
  virtual bool Read(CFileStream& stream, ScriptAddr block, int count) = 0;
  // Writes the elements in index order; false when any write failed.
  virtual bool Write(CFileStream& stream, ScriptAddr block, int count) = 0;

  // The size of one element.
  virtual std::uint32_t GetElementSize() const = 0;
};

// The strategy for a type: char, int, float, double and string have their
// own, every pointer type shares one. Strategies hold no state, so one
// instance of each serves every variable.
CVariableStorage* StorageForType(ScriptType type);

// The number of elements a count stands for.
inline std::uint32_t ElementsOf(int count) { return count > 0 ? static_cast<std::uint32_t>(count) : 1; }
