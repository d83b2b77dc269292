/*
 * Keeps each variable's values in one block of script memory, with elements of equal size side by
 * side. One template serves the value kinds: numbers and pointers are handled as raw bytes,
 * strings through the string cell functions, since each cell has a text to release. The strategies
 * remember nothing about a block, so callers pass its element count with each operation.
 */
#include "script/runtime/VariableStorage.h"

#include <cstring>

#include "foundation/core/FileStream.h"
#include "script/nodes/ConstantExpression.h"

namespace {

// The strategy of one value kind. Numbers and pointers are stored as their
// raw little-endian bytes; strings as string cells, saved as CString records.
template <ValueKind K>
class CTypedStorage final : public CVariableStorage {
 public:
  static constexpr std::uint32_t kSize = KindTraits<K>::kCellSize;

  ScriptAddr Alloc(int count) override {
    // Formed in 64 bits: 0x40000000 elements of 4 bytes make 0x100000000, which 32 bits would wrap
    // to 0 and let pass the limit.
    std::uint64_t bytes = std::uint64_t{ElementsOf(count)} * kSize;
    if (bytes > ScriptMaxBlockSize()) return 0;
    return ScriptAlloc(static_cast<std::uint32_t>(bytes));
  }

  void Free(ScriptAddr block, int count) override {
    if (block == 0) return;
    if constexpr (K == String) {
      // The texts go first, while the cells that lead to them still exist.
      for (std::uint32_t i = 0; i < ElementsOf(count); ++i) FreeStringCell(block + i * kSize);
    }
    ScriptFree(block);
  }

  void Init(ScriptAddr block, int index) override {
    ScriptAddr cell = block + static_cast<std::uint32_t>(index) * kSize;
    // Releasing the old text is what empties a string cell; clearing its bytes alone would lose
    // the text.
    if constexpr (K == String) FreeStringCell(cell);
    else std::memset(ScriptBytes(cell, kSize), 0, kSize);
  }

  CExpression* MakeConstant(CExpression* expression) override {
    return new CConstantExpression<K>(expression);
  }

  bool Read(CFileStream& stream, ScriptAddr block, int count) override {
    bool all = true;
    for (std::uint32_t i = 0; i < ElementsOf(count); ++i) {
      ScriptAddr cell = block + i * kSize;
      if constexpr (K == String) {
        // The record's length is checked against the bytes left before
        // anything is allocated; a bad record leaves the element as it was.
        CString value;
        if (value.Load(stream)) AssignStringCell(cell, value);
        else all = false;
      } else {
        // Read into a buffer first, so that a failed read cannot leave a half-changed cell.
        unsigned char bytes[kSize];
        if (stream.Read(bytes, kSize)) std::memcpy(ScriptBytes(cell, kSize), bytes, kSize);
        else all = false;
      }
    }
    return all;
  }

  bool Write(CFileStream& stream, ScriptAddr block, int count) override {
    bool all = true;
    for (std::uint32_t i = 0; i < ElementsOf(count); ++i) {
      ScriptAddr cell = block + i * kSize;
      // The call stands left of the &&, so later elements are still written after one has failed.
      if constexpr (K == String) all = ReadStringCell(cell).Save(stream) && all;
      else all = stream.Write(ScriptBytes(cell, kSize), kSize) && all;
    }
    return all;
  }

  std::uint32_t GetElementSize() const override { return kSize; }
};

}  // namespace

using CCharStorage = CTypedStorage<Char>;
using CIntStorage = CTypedStorage<Int>;
using CFloatStorage = CTypedStorage<Float>;
using CDoubleStorage = CTypedStorage<Double>;
using CStringStorage = CTypedStorage<String>;
using CPointerStorage = CTypedStorage<Ptr>;

CVariableStorage* StorageForType(ScriptType type) {
  static CCharStorage charStorage;
  static CIntStorage intStorage;
  static CFloatStorage floatStorage;
  static CDoubleStorage doubleStorage;
  static CStringStorage stringStorage;
  static CPointerStorage pointerStorage;
  switch (type) {
    case kTypeChar: return &charStorage;
    case kTypeInt: return &intStorage;
    case kTypeFloat: return &floatStorage;
    case kTypeDouble: return &doubleStorage;
    case kTypeString: return &stringStorage;
    // The pointer types have no case of their own and share this one.
    default: return &pointerStorage;
  }
}
