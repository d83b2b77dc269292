#pragma once
// The scripts' own address space. Every cell a script can reach (variables,
// array elements, call-frame cells, result cells, malloc blocks, string texts)
// lives here, and a script pointer is a 32-bit address into it (0 is null).
// Every access is checked against the used range, so no script pointer can
// read or write host memory; a bad one throws CScriptFault, which ends the
// script run.
//
// Every address stays below 2^30: engine handles are placed above that, so a
// script that dereferences one stops with the bad-address message.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "foundation/core/CString.h"
#include "script/runtime/ScriptFault.h"

using ScriptAddr = std::uint32_t;

// Addresses below this are never handed out, so null and small integers cast
// to pointers always fail the check.
inline constexpr ScriptAddr kScriptGuardSize = 0x10000;

// A zero-filled block of size bytes (at least one); 0 when the address space
// is exhausted.
ScriptAddr ScriptAlloc(std::uint32_t size);
// The largest block the address space could ever give; declarations that ask
// for more are refused before anything is allocated.
std::uint32_t ScriptMaxBlockSize();
// Frees a block that ScriptAlloc returned. Any other address, or a block that
// is already free, is refused and counted (a script can forge either).
void ScriptFree(ScriptAddr address);
// The usable size of the live block that starts at address (its request
// rounded up to the allocator's step), or 0 when none does. Inline, below.
inline std::uint32_t ScriptBlockSize(ScriptAddr address);

// A region for the interpreter's own use (the call-frame stack): script
// addresses like any block, but neither counted as a live block nor freeable
// by ScriptFree, and not zero-filled. 0 when the address space is exhausted.
ScriptAddr ScriptAllocRegion(std::uint32_t size);
void ScriptFreeRegion(ScriptAddr address);

// The part of the memory's state that every access reads; kept in one place
// so the check below compiles to a few instructions in the caller.
struct ScriptMemoryView {
  unsigned char* base = nullptr;     // host address of script address 0
  std::uint32_t top = kScriptGuardSize;  // end of the used range
  bool locked = false;
  // One bit per 8 bytes of the address space: set where a live block
  // starts (every block starts 8-aligned).
  const std::uint64_t* blockStarts = nullptr;
  // Per 64 KiB page of small blocks, their size; 0 for other pages.
  const std::uint16_t* pageBlockSizes = nullptr;
};
extern ScriptMemoryView g_ScriptMemory;

// ScriptBlockSize for a block that is no small block.
std::uint32_t ScriptLargeBlockSize(ScriptAddr address);

// Texts are checked at every use, so the answer costs a bit test and a
// table read for the small blocks they mostly are.
inline std::uint32_t ScriptBlockSize(ScriptAddr address) {
  const ScriptMemoryView& m = g_ScriptMemory;
  if (address < kScriptGuardSize || address >= m.top || (address & 7) != 0) return 0;
  std::uint32_t bit = address >> 3;
  if ((m.blockStarts[bit >> 6] >> (bit & 63) & 1) == 0) return 0;
  std::uint16_t small = m.pageBlockSizes[address >> 16];
  return small != 0 ? small : ScriptLargeBlockSize(address);
}

[[noreturn]] void ThrowBadScriptAddress(ScriptAddr address);

// Host pointer to [address, address + width) after the range check; throws
// CScriptFault when any byte of it lies outside the used range. Written so
// that nothing can overflow: top - address is only taken once address <= top
// is known.
[[gnu::always_inline]] inline unsigned char* ScriptBytes(ScriptAddr address, std::uint32_t width) {
  const ScriptMemoryView& m = g_ScriptMemory;
  if (m.locked || address < kScriptGuardSize || address > m.top || width > m.top - address) [[unlikely]] {
    ThrowBadScriptAddress(address);
  }
  return m.base + address;
}

// Host pointer to an address the interpreter itself handed out and keeps
// live (a variable's block, a frame's cells): no range check is needed, as
// the address space below the highest top ever reached stays mapped.
[[gnu::always_inline]] inline unsigned char* ScriptHostAddress(ScriptAddr address) { return g_ScriptMemory.base + address; }

// Values are little-endian and may sit at any alignment, so they are copied.
template <typename T>
[[gnu::always_inline]] inline T ReadScript(ScriptAddr address) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memcpy(&value, ScriptBytes(address, sizeof(T)), sizeof(T));
  return value;
}

template <typename T>
[[gnu::always_inline]] inline void WriteScript(ScriptAddr address, T value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(ScriptBytes(address, sizeof(T)), &value, sizeof(T));
}

// A string cell: 8 bytes {script address of the text, 32-bit length}. The
// text is a block of at least length + 1 bytes holding a NUL-terminated copy;
// an address of 0 is the empty text, so a zero-filled cell is a valid "".
inline constexpr std::uint32_t kStringCellSize = 8;
CString ReadStringCell(ScriptAddr cell);
// A string cell's text where it lies, after the checks of ReadStringCell:
// valid until script memory is next changed.
struct CStringView {
  const unsigned char* text;
  std::uint32_t length;
};
inline CStringView ViewStringCell(ScriptAddr cell);
// Compares two texts as the strings they stand for would compare: byte by
// byte, unsigned, each text ending at its first NUL or its length.
inline int CompareStringViews(const CStringView& a, const CStringView& b);
// Copies the text first and frees the old one afterwards, so assigning a
// cell its own value is safe. Throws the out-of-memory fault when the text's
// block cannot be had.
void AssignStringCell(ScriptAddr cell, const CString& text);
// AssignStringCell with the text of another cell where it lies (see
// ViewStringCell): the same result as with a copy of it.
void AssignStringView(ScriptAddr cell, const CStringView& text);
// Appends length bytes of host memory to the cell's text: in place while the
// text's block has room, else into a block twice as large, so that a text
// built by appends costs time and memory in proportion to its length.
void AppendStringCell(ScriptAddr cell, const char* text, std::uint32_t length);
// Frees the cell's text and leaves the empty text in it.
void FreeStringCell(ScriptAddr cell);

// Diagnostics for tests and benchmarks.
struct ScriptMemoryStats {
  std::uint64_t refusedFrees = 0;  // frees of addresses that were not live blocks
  std::uint32_t liveBlocks = 0;
  std::uint32_t top = 0;           // end of the used range
  std::uint64_t bytesInUse = 0;    // live blocks, regions and pages of small blocks
};
ScriptMemoryStats GetScriptMemoryStats();
// While locked, every checked access throws (tests use it to show that
// folding never touches script memory).
void SetScriptMemoryLocked(bool locked);

// The text block of a cell must be a live block that holds length + 1
// bytes; a cell forged through an int* fails here instead of reaching
// outside its text. The result is the block's size.
inline std::uint32_t CheckedText(ScriptAddr text, std::int32_t length) {
  std::uint32_t block = ScriptBlockSize(text);
  if (length < 0 || block == 0 || static_cast<std::uint32_t>(length) >= block) [[unlikely]] {
    ThrowBadScriptAddress(text);
  }
  return block;
}

// The text address and length of a string cell, read as two words: a cell
// that lies only partly in range fails at the word that does not.
struct CStringCellWords {
  ScriptAddr text;
  std::int32_t length;
};
[[gnu::always_inline]] inline CStringCellWords ReadStringCellWords(ScriptAddr cell) {
  const ScriptMemoryView& m = g_ScriptMemory;
  CStringCellWords words;
  if (!m.locked && cell >= kScriptGuardSize && cell <= m.top && kStringCellSize <= m.top - cell) [[likely]] {
    std::memcpy(&words, m.base + cell, sizeof(words));
    return words;
  }
  words.text = ReadScript<ScriptAddr>(cell);
  words.length = ReadScript<std::int32_t>(cell + 4);
  return words;
}

inline int CompareStringViews(const CStringView& a, const CStringView& b) {
  std::uint32_t common = a.length < b.length ? a.length : b.length;
  for (std::uint32_t i = 0; i < common; ++i) {
    unsigned char x = a.text[i];
    unsigned char y = b.text[i];
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
  // The shorter text ends here; the longer one goes on unless a NUL ends it.
  unsigned char x = common < a.length ? a.text[common] : 0;
  unsigned char y = common < b.length ? b.text[common] : 0;
  return x == y ? 0 : (x < y ? -1 : 1);
}

inline CStringView ViewStringCell(ScriptAddr cell) {
  auto [text, length] = ReadStringCellWords(cell);
  if (text == 0) return {reinterpret_cast<const unsigned char*>(""), 0};
  CheckedText(text, length);
  return {ScriptHostAddress(text), static_cast<std::uint32_t>(length)};
}
