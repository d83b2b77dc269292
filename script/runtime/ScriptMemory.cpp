#include "script/runtime/ScriptMemory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <unordered_map>
#include <vector>


namespace {

// The host region is reserved once and committed as the used range grows, so
// script address a is always host base + a.
constexpr std::uint64_t kReserveSize = std::uint64_t{1} << 30;
constexpr std::uint32_t kCommitStep = 1 << 20;
constexpr std::uint32_t kGranule = 8;

struct ScriptMemory {
  unsigned char* base = nullptr;
  std::uint32_t top = kScriptGuardSize;        // end of the used range
  std::uint32_t committed = 0;                 // end of the writable range
  bool locked = false;
  std::uint64_t refusedFrees = 0;
  // The block list lives in host memory, out of every script's reach.
  std::unordered_map<ScriptAddr, std::uint32_t> live;
  std::unordered_map<std::uint32_t, std::vector<ScriptAddr>> freeBySize;

  ScriptMemory() {
    void* p = mmap(nullptr, kReserveSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) std::abort();
    base = static_cast<unsigned char*>(p);
  }

  bool Grow(std::uint64_t newTop) {
    if (newTop > kReserveSize) return false;
    if (newTop <= committed) return true;
    std::uint64_t end = (newTop + kCommitStep - 1) / kCommitStep * kCommitStep;
    if (end > kReserveSize) end = kReserveSize;
    if (mprotect(base + committed, end - committed, PROT_READ | PROT_WRITE) != 0) return false;
    committed = static_cast<std::uint32_t>(end);
    return true;
  }
};

ScriptMemory& Memory() {
  static ScriptMemory memory;
  return memory;
}

std::uint32_t RoundUp(std::uint32_t size) {
  if (size == 0) size = 1;
  return (size + kGranule - 1) / kGranule * kGranule;
}

}  // namespace

std::uint32_t ScriptMaxBlockSize() {
  return static_cast<std::uint32_t>((kReserveSize - kScriptGuardSize) / kGranule * kGranule);
}

ScriptAddr ScriptAlloc(std::uint32_t size) {
  ScriptMemory& m = Memory();
  if (size > kReserveSize - kGranule) return 0;
  std::uint32_t rounded = RoundUp(size);
  ScriptAddr address = 0;
  auto reuse = m.freeBySize.find(rounded);
  if (reuse != m.freeBySize.end() && !reuse->second.empty()) {
    address = reuse->second.back();
    reuse->second.pop_back();
  } else {
    std::uint64_t newTop = std::uint64_t{m.top} + rounded;
    if (!m.Grow(newTop)) return 0;
    address = m.top;
    m.top = static_cast<std::uint32_t>(newTop);
  }
  std::memset(m.base + address, 0, rounded);
  m.live.emplace(address, rounded);
  return address;
}

void ScriptFree(ScriptAddr address) {
  ScriptMemory& m = Memory();
  auto it = m.live.find(address);
  if (it == m.live.end()) {
    if (address != 0) ++m.refusedFrees;
    return;
  }
  m.freeBySize[it->second].push_back(address);
  m.live.erase(it);
}

std::uint32_t ScriptBlockSize(ScriptAddr address) {
  const ScriptMemory& m = Memory();
  auto it = m.live.find(address);
  return it == m.live.end() ? 0 : it->second;
}

unsigned char* ScriptBytes(ScriptAddr address, std::uint32_t width) {
  ScriptMemory& m = Memory();
  // Written so that nothing can overflow: top - address is only taken once
  // address <= top is known.
  if (m.locked || address < kScriptGuardSize || address > m.top || width > m.top - address) {
    throw CScriptFault::BadAddress(address);
  }
  return m.base + address;
}

// The text block must be a live block that holds length + 1 bytes; a cell
// forged through an int* fails here instead of reaching outside its text.
static const unsigned char* CheckedText(ScriptAddr text, std::int32_t length) {
  std::uint32_t block = ScriptBlockSize(text);
  if (length < 0 || block == 0 || static_cast<std::uint32_t>(length) >= block) {
    throw CScriptFault::BadAddress(text);
  }
  return ScriptBytes(text, static_cast<std::uint32_t>(length) + 1);
}

CString ReadStringCell(ScriptAddr cell) {
  ScriptAddr text = ReadScript<ScriptAddr>(cell);
  std::int32_t length = ReadScript<std::int32_t>(cell + 4);
  if (text == 0) return CString();
  const unsigned char* bytes = CheckedText(text, length);
  char* copy = new char[static_cast<std::uint32_t>(length) + 1];
  std::memcpy(copy, bytes, static_cast<std::uint32_t>(length));
  copy[length] = '\0';
  return CString(length, copy);
}

void AssignStringCell(ScriptAddr cell, const CString& value) {
  ScriptAddr oldText = ReadScript<ScriptAddr>(cell);
  std::int32_t oldLength = ReadScript<std::int32_t>(cell + 4);
  if (oldText != 0) CheckedText(oldText, oldLength);
  ScriptAddr newText = 0;
  std::int32_t length = value.GetLength();
  if (length > 0) {
    newText = ScriptAlloc(static_cast<std::uint32_t>(length) + 1);
    if (newText == 0) throw CScriptFault::BadAddress(0);
    std::memcpy(ScriptBytes(newText, static_cast<std::uint32_t>(length)), value.GetText(),
                static_cast<std::uint32_t>(length));
  } else {
    length = 0;
  }
  WriteScript<ScriptAddr>(cell, newText);
  WriteScript<std::int32_t>(cell + 4, length);
  ScriptFree(oldText);
}

void FreeStringCell(ScriptAddr cell) {
  ScriptAddr text = ReadScript<ScriptAddr>(cell);
  WriteScript<ScriptAddr>(cell, 0);
  WriteScript<std::int32_t>(cell + 4, 0);
  ScriptFree(text);
}

ScriptMemoryStats GetScriptMemoryStats() {
  const ScriptMemory& m = Memory();
  return {m.refusedFrees, static_cast<std::uint32_t>(m.live.size()), m.top};
}

void SetScriptMemoryLocked(bool locked) { Memory().locked = locked; }
