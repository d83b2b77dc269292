/*
 * Gives out and resolves 32-bit handles for live characters through one table that lasts as long
 * as the program. Entering a character reserves a slot; slot and generation are packed and mixed
 * with the salt into the handle, and a lookup undoes the mix and accepts the entry only if it is
 * occupied and its generation matches. Slots are recycled but never erased from the vector, which
 * is what keeps a slot's generation across its occupants.
 */
#include "game/world/CharaHandles.h"

#include <random>
#include <vector>

#include "game/world/Chara.h"
#include "game/world/WorldCalls.h"

namespace {

// 15 bits of slot and 16 of generation fill the 31 bits below the marker.
constexpr std::uint32_t kMarker = 0x80000000u;
constexpr std::uint32_t kMaxSlots = 1u << 15;

struct CHandleSlot {
  CChara* chara = nullptr;
  std::uint16_t generation = 0;
};

struct CHandleTable {
  std::vector<CHandleSlot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::uint32_t salt = 0;
  bool salted = false;
  int live = 0;
};

CHandleTable& Table() {
  static CHandleTable table;
  return table;
}

std::uint32_t Salt() {
  CHandleTable& t = Table();
  if (!t.salted) {
    // The operating system's source, never the game's generator: a script
    // must not be able to predict or reproduce another run's handles.
    std::random_device device;
    t.salt = device();
    t.salted = true;
  }
  return t.salt & ~kMarker;
}

// With salt 0x12345678, slot 3 at generation 2 packs to 0x00030002, mixes to 0x1237567A and leaves
// as 0x9237567A once the marker is set.
std::uint32_t Encode(std::uint32_t slot, std::uint16_t generation) {
  return kMarker | (((slot << 16) | generation) ^ Salt());
}

}  // namespace

int AddCharaToTable(CChara* chara) {
  CHandleTable& t = Table();
  std::uint32_t slot = 0;
  if (!t.freeSlots.empty()) {
    slot = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    if (t.slots.size() >= kMaxSlots) return -1;
    slot = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[slot].chara = chara;
  ++t.live;
  return static_cast<int>(slot);
}

void RemoveCharaFromTable(int slot) {
  CHandleTable& t = Table();
  if (slot < 0 || static_cast<std::size_t>(slot) >= t.slots.size() || !t.slots[slot].chara) return;
  t.slots[slot].chara = nullptr;
  ++t.slots[slot].generation;
  t.freeSlots.push_back(static_cast<std::uint32_t>(slot));
  --t.live;
}

std::uint32_t HandleOfSlot(int slot) {
  if (slot < 0) return 0;
  // Only a negative slot is screened here; any other must be one that AddCharaToTable returned.
  return Encode(static_cast<std::uint32_t>(slot), Table().slots[slot].generation);
}

CChara* FindCharaByHandle(std::uint32_t handle) {
  if ((handle & kMarker) == 0) return nullptr;
  CHandleTable& t = Table();
  // Salt() has bit 31 clear, so the XOR leaves the marker alone and the mask removes it:
  // 0x9237567A comes back as 0x00030002.
  const std::uint32_t plain = (handle ^ Salt()) & ~kMarker;
  const std::uint32_t slot = plain >> 16;
  if (slot >= t.slots.size()) return nullptr;
  const CHandleSlot& entry = t.slots[slot];
  return entry.chara && entry.generation == (plain & 0xFFFFu) ? entry.chara : nullptr;
}

void SetCharaHandleSalt(std::uint32_t salt) {
  CHandleTable& t = Table();
  t.salt = salt;
  t.salted = true;
}

std::uint32_t GetCharaHandleSalt() { return Salt(); }

void ForEachLiveChara(const std::function<void(CChara*)>& visit) {
  for (const CHandleSlot& entry : Table().slots) {
    if (entry.chara) visit(entry.chara);
  }
}

int CountLiveCharas() { return Table().live; }

void DeleteLiveCharas() {
  NoteWorldCall("DeleteLiveCharas");
  CHandleTable& t = Table();
  // Goes by index because the destructors change the table during the loop; an empty slot holds
  // null, which delete ignores.
  for (std::size_t i = 0; i < t.slots.size(); ++i) {
    // Each destructor releases its own slot.
    delete t.slots[i].chara;
  }
}
