#include "script/runtime/ScriptMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

#include "script/runtime/ScriptFunction.h"

ScriptMemoryView g_ScriptMemory;

// How the address space is managed:
//  - Small blocks (up to kSmallLimit bytes) come in size classes from pages
//    of 64 KiB, each page serving one class. A page keeps the slots freed in
//    it and a live bit per slot, so a free is checked and done in O(1).
//  - Everything else (large blocks, the pages of small blocks, interpreter
//    regions) is made of 64-byte units. Free runs of units are coalesced
//    with their neighbours and kept in lists by size (powers of two), and a
//    run that ends at the top of the used range lowers the top instead.
// All bookkeeping is host memory out of every script's reach: a tag at the
// first and the last unit of every run, and a record per page. Nothing is
// allocated per block.
namespace {

constexpr std::uint64_t kReserveSize = std::uint64_t{1} << 30;
constexpr std::uint32_t kCommitStep = 1 << 20;

constexpr std::uint32_t kUnitShift = 6;
constexpr std::uint32_t kUnitCount = static_cast<std::uint32_t>(kReserveSize >> kUnitShift);
constexpr std::uint32_t kPageShift = 16;
constexpr std::uint32_t kPageUnits = 1u << (kPageShift - kUnitShift);
constexpr std::uint32_t kPageCount = static_cast<std::uint32_t>(kReserveSize >> kPageShift);
constexpr std::uint32_t kSmallLimit = 1024;
constexpr int kBinCount = 25;  // run sizes up to 2^24 units
constexpr std::uint32_t kNoUnit = 0;  // unit 0 lies in the guard, never in a run

// Small size classes, four per doubling above 64 bytes.
constexpr std::uint32_t kClassSizes[] = {8,   16,  24,  32,  40,  48,  56,  64,  80,  96,  112, 128,
                                         160, 192, 224, 256, 320, 384, 448, 512, 640, 768, 896, 1024};
constexpr int kClassCount = sizeof(kClassSizes) / sizeof(kClassSizes[0]);
// ceil(2^32 / size) for each class: an offset within a page (below 2^16)
// times it, shifted down by 32, is the offset divided by the size, exactly
// (the rounding error stays below 2^32 / offset), without a division.
struct ClassReciprocals {
  std::uint32_t values[kClassCount];
  constexpr ClassReciprocals() : values() {
    for (int c = 0; c < kClassCount; ++c) {
      values[c] = static_cast<std::uint32_t>(((std::uint64_t{1} << 32) + kClassSizes[c] - 1) / kClassSizes[c]);
    }
  }
};
constexpr ClassReciprocals kClassReciprocals;

// A run's tag: its size in units, whether this is its first unit, its state.
enum RunState : std::uint32_t { kRunNone = 0, kRunUsed = 1, kRunFree = 2, kRunInternal = 3 };
constexpr std::uint32_t kStartBit = 4;
constexpr std::uint32_t Tag(std::uint32_t units, RunState state, bool start) {
  return units << 3 | (start ? kStartBit : 0) | state;
}
constexpr RunState StateOf(std::uint32_t tag) { return static_cast<RunState>(tag & 3); }
constexpr std::uint32_t UnitsOf(std::uint32_t tag) { return tag >> 3; }

struct UnitRecord {
  std::uint32_t tag;
  std::uint32_t next;  // free runs only: neighbours in the size list
  std::uint32_t prev;
};

// A page's record. Plain data, so that the table of all 16,384 is mapped
// zero-filled and costs memory only where pages are used: making it as a
// vector of records wrote over a megabyte at every program start. All zeros
// is a page that never held small blocks; the links are set when listed.
struct SmallPage {
  std::uint8_t sizeClass;  // class + 1; 0 for no page of small blocks
  bool listed;             // in its class's list of pages with room
  std::uint32_t live;
  std::uint32_t handed;    // slots ever handed out (the rest lie untouched)
  std::uint32_t slots;
  std::int32_t nextWithRoom;
  std::int32_t prevWithRoom;
  std::uint32_t slotRecord;  // 1 + its index in ScriptMemory::slotRecords; 0: none
};

// The slot lists of a page of small blocks, kept while it holds them.
struct SlotRecord {
  std::vector<std::uint32_t> freed;
  std::vector<std::uint64_t> liveBits;
};

void* MapHostRegion(std::uint64_t size, int protection) {
  void* p = mmap(nullptr, size, protection, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) std::abort();
  return p;
}

int BinOf(std::uint32_t units) { return std::bit_width(units) - 1; }

struct ScriptMemory {
  std::uint32_t committed = 0;  // end of the writable range
  std::uint64_t refusedFrees = 0;
  std::uint32_t liveBlocks = 0;
  std::uint64_t bytesInUse = 0;
  UnitRecord* units = nullptr;  // one per unit, touched only at run boundaries
  std::uint32_t binHeads[kBinCount] = {};
  std::uint32_t binMask = 0;
  SmallPage* pages = nullptr;                 // kPageCount records, mapped
  std::vector<SlotRecord> slotRecords;        // of the pages holding small blocks
  std::vector<std::uint32_t> unusedRecords;   // indexes into slotRecords
  std::uint16_t* pageBlockSizes = nullptr;    // kPageCount, mapped; see ScriptMemoryView
  std::uint64_t* blockStarts = nullptr;       // see ScriptMemoryView

  void MarkBlockStart(ScriptAddr address, bool live) {
    std::uint32_t bit = address >> 3;
    std::uint64_t mask = std::uint64_t{1} << (bit & 63);
    if (live) blockStarts[bit >> 6] |= mask;
    else blockStarts[bit >> 6] &= ~mask;
  }
  std::int32_t pagesWithRoom[kClassCount];
  std::uint8_t classOfSize[kSmallLimit / 8 + 1];

  ScriptMemory() {
    g_ScriptMemory.base = static_cast<unsigned char*>(MapHostRegion(kReserveSize, PROT_NONE));
    units = static_cast<UnitRecord*>(MapHostRegion(std::uint64_t{kUnitCount} * sizeof(UnitRecord),
                                                   PROT_READ | PROT_WRITE));
    pages = static_cast<SmallPage*>(MapHostRegion(std::uint64_t{kPageCount} * sizeof(SmallPage),
                                                  PROT_READ | PROT_WRITE));
    pageBlockSizes = static_cast<std::uint16_t*>(MapHostRegion(std::uint64_t{kPageCount} * sizeof(std::uint16_t),
                                                               PROT_READ | PROT_WRITE));
    g_ScriptMemory.pageBlockSizes = pageBlockSizes;
    blockStarts = static_cast<std::uint64_t*>(MapHostRegion(kReserveSize >> 6, PROT_READ | PROT_WRITE));
    g_ScriptMemory.blockStarts = blockStarts;
    std::fill(std::begin(pagesWithRoom), std::end(pagesWithRoom), -1);
    int c = 0;
    for (std::uint32_t eighths = 0; eighths <= kSmallLimit / 8; ++eighths) {
      while (kClassSizes[c] < eighths * 8) ++c;
      classOfSize[eighths] = static_cast<std::uint8_t>(c);
    }
  }

  std::uint32_t& Top() { return g_ScriptMemory.top; }

  bool Commit(std::uint64_t newTop) {
    if (newTop > kReserveSize) return false;
    if (newTop <= committed) return true;
    std::uint64_t end = std::min((newTop + kCommitStep - 1) / kCommitStep * kCommitStep, kReserveSize);
    if (mprotect(g_ScriptMemory.base + committed, end - committed, PROT_READ | PROT_WRITE) != 0) return false;
    committed = static_cast<std::uint32_t>(end);
    return true;
  }

  // --- runs of units ---

  void MarkRun(std::uint32_t unit, std::uint32_t count, RunState state) {
    units[unit + count - 1].tag = Tag(count, state, false);
    units[unit].tag = Tag(count, state, true);  // a one-unit run keeps the start bit
  }

  void Link(std::uint32_t unit, std::uint32_t count) {
    int bin = BinOf(count);
    units[unit].prev = kNoUnit;
    units[unit].next = binHeads[bin];
    if (binHeads[bin] != kNoUnit) units[binHeads[bin]].prev = unit;
    binHeads[bin] = unit;
    binMask |= 1u << bin;
  }

  void Unlink(std::uint32_t unit) {
    int bin = BinOf(UnitsOf(units[unit].tag));
    UnitRecord& r = units[unit];
    if (r.prev != kNoUnit) units[r.prev].next = r.next;
    else binHeads[bin] = r.next;
    if (r.next != kNoUnit) units[r.next].prev = r.prev;
    if (binHeads[bin] == kNoUnit) binMask &= ~(1u << bin);
  }

  void AddFreeRun(std::uint32_t unit, std::uint32_t count) {
    MarkRun(unit, count, kRunFree);
    Link(unit, count);
  }

  // Takes count units at offset into the free run at unit; what is left on
  // either side stays free.
  std::uint32_t Carve(std::uint32_t unit, std::uint32_t offset, std::uint32_t count, RunState state) {
    std::uint32_t size = UnitsOf(units[unit].tag);
    Unlink(unit);
    units[unit].tag = 0;
    units[unit + size - 1].tag = 0;
    if (offset > 0) AddFreeRun(unit, offset);
    std::uint32_t after = size - offset - count;
    if (after > 0) AddFreeRun(unit + offset + count, after);
    MarkRun(unit + offset, count, state);
    return unit + offset;
  }

  // A free run of at least count units, or kNoUnit. Runs in higher bins
  // always fit; the run's own bin is searched a little.
  std::uint32_t FindFree(std::uint32_t count) {
    int bin = BinOf(count);
    int probes = 8;
    for (std::uint32_t u = binHeads[bin]; u != kNoUnit && probes-- > 0; u = units[u].next) {
      if (UnitsOf(units[u].tag) >= count) return u;
    }
    std::uint32_t higher = bin + 1 < kBinCount ? binMask & ~((2u << bin) - 1) : 0;
    return higher != 0 ? binHeads[std::countr_zero(higher)] : kNoUnit;
  }

  // count units with the start unit a multiple of align; 0 when the space is
  // exhausted.
  ScriptAddr TakeRun(std::uint32_t count, RunState state, std::uint32_t align = 1) {
    std::uint32_t found = FindFree(count + align - 1);
    if (found != kNoUnit) {
      std::uint32_t offset = (align - found % align) % align;
      return Carve(found, offset, count, state) << kUnitShift;
    }
    std::uint32_t topUnit = Top() >> kUnitShift;
    std::uint32_t start = (topUnit + align - 1) / align * align;
    std::uint64_t end = (std::uint64_t{start} + count) << kUnitShift;
    if (!Commit(end)) return 0;
    // The gap left for alignment cannot touch another free run: none ends at the top.
    if (start > topUnit) AddFreeRun(topUnit, start - topUnit);
    MarkRun(start, count, state);
    Top() = static_cast<std::uint32_t>(end);
    return start << kUnitShift;
  }

  void ReleaseRun(std::uint32_t unit) {
    std::uint32_t count = UnitsOf(units[unit].tag);
    units[unit].tag = 0;
    units[unit + count - 1].tag = 0;
    std::uint32_t before = units[unit - 1].tag;
    if (StateOf(before) == kRunFree) {
      std::uint32_t size = UnitsOf(before);
      std::uint32_t first = unit - size;
      Unlink(first);
      units[first].tag = 0;
      units[unit - 1].tag = 0;
      unit = first;
      count += size;
    }
    std::uint32_t end = unit + count;
    if (end == Top() >> kUnitShift) {
      Top() = unit << kUnitShift;  // the top never has a free run below it
      return;
    }
    std::uint32_t after = units[end].tag;
    if (StateOf(after) == kRunFree) {
      std::uint32_t size = UnitsOf(after);
      Unlink(end);
      units[end].tag = 0;
      units[end + size - 1].tag = 0;
      count += size;
    }
    AddFreeRun(unit, count);
  }

  // The run that starts exactly at address in the given state, else kNoUnit.
  std::uint32_t RunAt(ScriptAddr address, RunState state) const {
    if (address % (1u << kUnitShift) != 0) return kNoUnit;
    std::uint32_t tag = units[address >> kUnitShift].tag;
    return (tag & kStartBit) != 0 && StateOf(tag) == state ? address >> kUnitShift : kNoUnit;
  }

  // --- small blocks ---

  SlotRecord& SlotsOf(const SmallPage& page) { return slotRecords[page.slotRecord - 1]; }
  const SlotRecord& SlotsOf(const SmallPage& page) const { return slotRecords[page.slotRecord - 1]; }

  SmallPage* PageOf(ScriptAddr address) {
    SmallPage& page = pages[address >> kPageShift];
    return page.sizeClass != 0 ? &page : nullptr;
  }

  void ListPage(int sizeClass, std::int32_t index) {
    SmallPage& page = pages[index];
    page.listed = true;
    page.prevWithRoom = -1;
    page.nextWithRoom = pagesWithRoom[sizeClass];
    if (page.nextWithRoom >= 0) pages[page.nextWithRoom].prevWithRoom = index;
    pagesWithRoom[sizeClass] = index;
  }

  void UnlistPage(int sizeClass, std::int32_t index) {
    SmallPage& page = pages[index];
    page.listed = false;
    if (page.prevWithRoom >= 0) pages[page.prevWithRoom].nextWithRoom = page.nextWithRoom;
    else pagesWithRoom[sizeClass] = page.nextWithRoom;
    if (page.nextWithRoom >= 0) pages[page.nextWithRoom].prevWithRoom = page.prevWithRoom;
  }

  std::int32_t NewPage(int sizeClass) {
    ScriptAddr address = TakeRun(kPageUnits, kRunInternal, kPageUnits);
    if (address == 0) return -1;
    auto index = static_cast<std::int32_t>(address >> kPageShift);
    SmallPage& page = pages[index];
    page.sizeClass = static_cast<std::uint8_t>(sizeClass + 1);
    pageBlockSizes[static_cast<std::size_t>(index)] = static_cast<std::uint16_t>(kClassSizes[sizeClass]);
    page.live = 0;
    page.handed = 0;
    page.slots = (1u << kPageShift) / kClassSizes[sizeClass];
    if (unusedRecords.empty()) {
      slotRecords.emplace_back();
      page.slotRecord = static_cast<std::uint32_t>(slotRecords.size());
    } else {
      page.slotRecord = unusedRecords.back() + 1;
      unusedRecords.pop_back();
    }
    SlotRecord& slots = SlotsOf(page);
    slots.freed.clear();
    slots.liveBits.assign((page.slots + 63) / 64, 0);
    bytesInUse += 1u << kPageShift;
    ListPage(sizeClass, index);
    return index;
  }

  ScriptAddr AllocSmall(std::uint32_t size) {
    int sizeClass = classOfSize[(size + 7) / 8];
    std::int32_t index = pagesWithRoom[sizeClass];
    if (index < 0 && (index = NewPage(sizeClass)) < 0) return 0;
    SmallPage& page = pages[index];
    SlotRecord& slots = SlotsOf(page);
    std::uint32_t slot;
    if (!slots.freed.empty()) {
      slot = slots.freed.back();
      slots.freed.pop_back();
    } else {
      slot = page.handed++;
    }
    slots.liveBits[slot / 64] |= std::uint64_t{1} << (slot % 64);
    if (++page.live == page.slots) UnlistPage(sizeClass, index);
    ScriptAddr address = (static_cast<std::uint32_t>(index) << kPageShift) + slot * kClassSizes[sizeClass];
    MarkBlockStart(address, true);
    std::memset(g_ScriptMemory.base + address, 0, kClassSizes[sizeClass]);
    return address;
  }

  // The slot of a live small block that starts at address, or -1.
  std::int64_t LiveSlot(const SmallPage& page, ScriptAddr address) const {
    int sizeClass = page.sizeClass - 1;
    std::uint32_t size = kClassSizes[sizeClass];
    std::uint32_t offset = address & ((1u << kPageShift) - 1);
    auto slot = static_cast<std::uint32_t>((std::uint64_t{offset} * kClassReciprocals.values[sizeClass]) >> 32);
    if (slot * size != offset) return -1;
    if (slot >= page.handed || (SlotsOf(page).liveBits[slot / 64] >> (slot % 64) & 1) == 0) return -1;
    return slot;
  }

  void FreeSmall(SmallPage& page, std::uint32_t slot, ScriptAddr address) {
    int sizeClass = page.sizeClass - 1;
    auto index = static_cast<std::int32_t>(address >> kPageShift);
    SlotRecord& slots = SlotsOf(page);
    slots.liveBits[slot / 64] &= ~(std::uint64_t{1} << (slot % 64));
    MarkBlockStart(address, false);
    slots.freed.push_back(slot);
    --page.live;
    if (!page.listed) ListPage(sizeClass, index);
    // An empty page goes back to the runs, unless it is the class's only
    // page with room (a block freed and taken again should not cost a page).
    if (page.live == 0 && !(pagesWithRoom[sizeClass] == index && page.nextWithRoom < 0)) {
      UnlistPage(sizeClass, index);
      page.sizeClass = 0;
      pageBlockSizes[static_cast<std::size_t>(index)] = 0;
      // The record's lists go with the page; the record is used again.
      slots.freed = {};
      slots.liveBits = {};
      unusedRecords.push_back(page.slotRecord - 1);
      page.slotRecord = 0;
      bytesInUse -= 1u << kPageShift;
      ReleaseRun(static_cast<std::uint32_t>(index) << (kPageShift - kUnitShift));
    }
  }
};

[[gnu::always_inline]] inline ScriptMemory& Memory() {
  static ScriptMemory memory;
  return memory;
}

std::uint32_t UnitsFor(std::uint32_t size) {
  return static_cast<std::uint32_t>((std::uint64_t{size} + (1u << kUnitShift) - 1) >> kUnitShift);
}

}  // namespace

void ThrowBadScriptAddress(ScriptAddr address) { throw CScriptFault::BadAddress(address); }

std::uint32_t ScriptMaxBlockSize() {
  return static_cast<std::uint32_t>((kReserveSize - (std::uint64_t{kPageUnits} << kUnitShift)) >> kUnitShift
                                    << kUnitShift);
}

ScriptAddr ScriptAlloc(std::uint32_t size) {
  ScriptMemory& m = Memory();
  if (size > ScriptMaxBlockSize()) return 0;
  if (size == 0) size = 1;
  ScriptAddr address;
  if (size <= kSmallLimit) {
    address = m.AllocSmall(size);
  } else {
    std::uint32_t count = UnitsFor(size);
    address = m.TakeRun(count, kRunUsed);
    if (address != 0) {
      std::memset(g_ScriptMemory.base + address, 0, std::size_t{count} << kUnitShift);
      m.bytesInUse += std::uint64_t{count} << kUnitShift;
      m.MarkBlockStart(address, true);
    }
  }
  if (address != 0) ++m.liveBlocks;
  return address;
}

void ScriptFree(ScriptAddr address) {
  ScriptMemory& m = Memory();
  if (address >= kScriptGuardSize && address < g_ScriptMemory.top) {
    if (SmallPage* page = m.PageOf(address)) {
      std::int64_t slot = m.LiveSlot(*page, address);
      if (slot >= 0) {
        m.FreeSmall(*page, static_cast<std::uint32_t>(slot), address);
        --m.liveBlocks;
        return;
      }
    } else if (std::uint32_t unit = m.RunAt(address, kRunUsed); unit != kNoUnit) {
      m.bytesInUse -= std::uint64_t{UnitsOf(m.units[unit].tag)} << kUnitShift;
      m.MarkBlockStart(address, false);
      m.ReleaseRun(unit);
      --m.liveBlocks;
      return;
    }
  }
  if (address != 0) ++m.refusedFrees;
}

std::uint32_t ScriptLargeBlockSize(ScriptAddr address) {
  ScriptMemory& m = Memory();
  std::uint32_t unit = m.RunAt(address, kRunUsed);
  return unit != kNoUnit ? UnitsOf(m.units[unit].tag) << kUnitShift : 0;
}

ScriptAddr ScriptAllocRegion(std::uint32_t size) {
  ScriptMemory& m = Memory();
  if (size == 0 || size > ScriptMaxBlockSize()) return 0;
  std::uint32_t count = UnitsFor(size);
  ScriptAddr address = m.TakeRun(count, kRunInternal);
  if (address != 0) m.bytesInUse += std::uint64_t{count} << kUnitShift;
  return address;
}

void ScriptFreeRegion(ScriptAddr address) {
  ScriptMemory& m = Memory();
  // Pages of small blocks are internal runs too, but never reach here.
  std::uint32_t unit = m.RunAt(address, kRunInternal);
  if (unit == kNoUnit || m.PageOf(address) != nullptr) return;
  m.bytesInUse -= std::uint64_t{UnitsOf(m.units[unit].tag)} << kUnitShift;
  m.ReleaseRun(unit);
}

CString ReadStringCell(ScriptAddr cell) {
  ScriptAddr text = ReadScript<ScriptAddr>(cell);
  std::int32_t length = ReadScript<std::int32_t>(cell + 4);
  if (text == 0) return CString();
  CheckedText(text, length);
  char* copy = new char[static_cast<std::uint32_t>(length) + 1];
  std::memcpy(copy, ScriptBytes(text, static_cast<std::uint32_t>(length)), static_cast<std::uint32_t>(length));
  copy[length] = '\0';
  return CString(length, copy);
}

namespace {

// A text block of at least size bytes for a text of length bytes; the
// out-of-memory fault naming that length when there is none.
ScriptAddr AllocText(std::uint64_t size, std::uint64_t length) {
  ScriptAddr text = size <= ScriptMaxBlockSize() ? ScriptAlloc(static_cast<std::uint32_t>(size)) : 0;
  if (text == 0) ThrowTextOutOfMemory(length);
  return text;
}

void WriteText(ScriptAddr cell, ScriptAddr text, std::uint32_t length) {
  WriteScript<ScriptAddr>(cell, text);
  WriteScript<std::int32_t>(cell + 4, static_cast<std::int32_t>(length));
}

}  // namespace

namespace {

// The text of length bytes at value into the cell. The bytes may lie in
// script memory, even in the cell's own block: they are moved, not copied,
// and the old block is freed only after the new one is written.
void AssignStringBytes(ScriptAddr cell, const void* value, std::uint32_t length) {
  auto [oldText, oldLength] = ReadStringCellWords(cell);
  std::uint32_t capacity = oldText != 0 ? CheckedText(oldText, oldLength) : 0;
  if (length == 0) {
    WriteText(cell, 0, 0);
    ScriptFree(oldText);
    return;
  }
  // The cell's own block is rewritten when the text fits and does not leave
  // most of it idle.
  if (length < capacity && length + 1 > capacity / 4) {
    std::memmove(ScriptHostAddress(oldText), value, length);
    ScriptHostAddress(oldText)[length] = '\0';
    // The cell was read whole just now, so it is in range.
    CStringCellWords words{oldText, static_cast<std::int32_t>(length)};
    std::memcpy(ScriptHostAddress(cell), &words, sizeof(words));
    return;
  }
  ScriptAddr newText = AllocText(std::uint64_t{length} + 1, length);
  std::memcpy(ScriptHostAddress(newText), value, length);
  WriteText(cell, newText, length);
  ScriptFree(oldText);
}

}  // namespace

void AssignStringCell(ScriptAddr cell, const CString& value) {
  std::int32_t length = value.GetLength();
  AssignStringBytes(cell, value.GetText(), length > 0 ? static_cast<std::uint32_t>(length) : 0);
}

void AssignStringView(ScriptAddr cell, const CStringView& text) { AssignStringBytes(cell, text.text, text.length); }

void AppendStringCell(ScriptAddr cell, const char* text, std::uint32_t length) {
  ScriptAddr oldText = ReadScript<ScriptAddr>(cell);
  std::int32_t oldLength = ReadScript<std::int32_t>(cell + 4);
  std::uint32_t capacity = oldText != 0 ? CheckedText(oldText, oldLength) : 0;
  if (length == 0) return;
  std::uint32_t used = oldText != 0 ? static_cast<std::uint32_t>(oldLength) : 0;
  std::uint64_t total = std::uint64_t{used} + length;
  if (total > INT32_MAX - 1) ThrowTextOutOfMemory(total);
  if (total < capacity) {
    std::memcpy(ScriptHostAddress(oldText) + used, text, length);
    ScriptHostAddress(oldText)[total] = '\0';
    WriteText(cell, oldText, static_cast<std::uint32_t>(total));
    return;
  }
  ScriptAddr newText = AllocText(std::max<std::uint64_t>(total + 1, std::uint64_t{capacity} * 2), total);
  if (used > 0) std::memcpy(ScriptHostAddress(newText), ScriptHostAddress(oldText), used);
  std::memcpy(ScriptHostAddress(newText) + used, text, length);
  WriteText(cell, newText, static_cast<std::uint32_t>(total));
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
  return {m.refusedFrees, m.liveBlocks, g_ScriptMemory.top, m.bytesInUse};
}

void SetScriptMemoryLocked(bool locked) { g_ScriptMemory.locked = locked; }
