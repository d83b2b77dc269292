#pragma once
// The scripts' own address space. Every cell a script can reach (variables,
// array elements, call-frame cells, result cells, malloc blocks, string texts)
// lives here, and a script pointer is a 32-bit address into it (0 is null).
// Every access is checked against the used range, so no script pointer can
// read or write host memory; a bad one throws CScriptFault, which ends the
// script run.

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
// The size of the live block that starts at address, or 0 when none does.
std::uint32_t ScriptBlockSize(ScriptAddr address);

// Host pointer to [address, address + width) after the range check; throws
// CScriptFault when any byte of it lies outside the used range.
unsigned char* ScriptBytes(ScriptAddr address, std::uint32_t width);

// Values are little-endian and may sit at any alignment, so they are copied.
template <typename T>
T ReadScript(ScriptAddr address) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memcpy(&value, ScriptBytes(address, sizeof(T)), sizeof(T));
  return value;
}

template <typename T>
void WriteScript(ScriptAddr address, T value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(ScriptBytes(address, sizeof(T)), &value, sizeof(T));
}

// A string cell: 8 bytes {script address of the text, 32-bit length}. The
// text is a block of length + 1 bytes holding a NUL-terminated copy; an
// address of 0 is the empty text, so a zero-filled cell is a valid "".
inline constexpr std::uint32_t kStringCellSize = 8;
CString ReadStringCell(ScriptAddr cell);
// Copies the text first and frees the old one afterwards, so assigning a
// cell its own value is safe.
void AssignStringCell(ScriptAddr cell, const CString& text);
// Frees the cell's text and leaves the empty text in it.
void FreeStringCell(ScriptAddr cell);

// Diagnostics for tests and benchmarks.
struct ScriptMemoryStats {
  std::uint64_t refusedFrees = 0;  // frees of addresses that were not live blocks
  std::uint32_t liveBlocks = 0;
  std::uint32_t top = 0;           // end of the used range
};
ScriptMemoryStats GetScriptMemoryStats();
// While locked, every access throws (tests use it to show that folding never
// touches script memory).
void SetScriptMemoryLocked(bool locked);
