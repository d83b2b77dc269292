#pragma once
// The 32-bit type code of the script language: the base type in bits 16-31
// and the pointer depth in bits 0-15. Two types are the same exactly when
// their codes are equal.

#include <cstdint>

using ScriptType = std::uint32_t;

inline constexpr ScriptType kTypeVoid = 0x00000000;
inline constexpr ScriptType kTypeChar = 0x00110000;
inline constexpr ScriptType kTypeInt = 0x00120000;
inline constexpr ScriptType kTypeFloat = 0x00210000;
inline constexpr ScriptType kTypeDouble = 0x00220000;
inline constexpr ScriptType kTypeString = 0x00410000;

constexpr std::uint32_t PointerDepth(ScriptType type) { return type & 0xFFFF; }
constexpr ScriptType BaseType(ScriptType type) { return type & 0xFFFF0000u; }
// One pointer level more or less.
constexpr ScriptType PointerTo(ScriptType type) { return type + 1; }
constexpr ScriptType PointeeOf(ScriptType type) { return type - 1; }

// The factories' class tests: "integral" and "floating" read the base class
// bits; a plain value also has depth 0.
constexpr bool IsIntegralClass(ScriptType type) { return (type & 0x100000) != 0; }
constexpr bool IsFloatingClass(ScriptType type) { return (type & 0x200000) != 0; }
constexpr bool IsPlainIntegral(ScriptType type) { return IsIntegralClass(type) && PointerDepth(type) == 0; }
constexpr bool IsPlainFloating(ScriptType type) { return IsFloatingClass(type) && PointerDepth(type) == 0; }

// The size of one cell of the type: also sizeof and the step of pointer
// arithmetic. Pointers are 4 bytes; void and unknown bases have no size (0).
constexpr std::uint32_t CellSize(ScriptType type) {
  if (PointerDepth(type) != 0) return 4;
  switch (type) {
    case kTypeChar: return 1;
    case kTypeInt: case kTypeFloat: return 4;
    case kTypeDouble: case kTypeString: return 8;
    default: return 0;
  }
}

// A new[] text of the type for messages and dumps ("int **"); the caller
// frees it with delete[]. Unknown bases read "void".
char* GetTypeName(ScriptType type);

// GetTypeName's text owned for the length of a scope.
class CTypeName {
 public:
  explicit CTypeName(ScriptType type) : text_(GetTypeName(type)) {}
  ~CTypeName() { delete[] text_; }
  CTypeName(const CTypeName&) = delete;
  CTypeName& operator=(const CTypeName&) = delete;
  const char* Get() const { return text_; }

 private:
  char* text_;
};
