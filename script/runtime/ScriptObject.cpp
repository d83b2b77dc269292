#include "script/runtime/ScriptObject.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// The addresses of every live script object, whatever registry it joined:
// one bit per 8-byte step of a 4 KiB page (objects are 8-aligned and larger
// than that, so each has a bit of its own), the page bitmaps found through a
// small open-addressed table. Objects made one after another mostly share
// a page, so the work is a probe of a small table and a bit operation.
class CAddressSet {
 public:
  void Insert(const void* address) {
    std::uint64_t* bits = Bitmap(Page(address), true);
    bits[Word(address)] |= Bit(address);
  }
  void Erase(const void* address) {
    if (std::uint64_t* bits = Bitmap(Page(address), false)) bits[Word(address)] &= ~Bit(address);
  }
  bool Contains(const void* address) {
    const std::uint64_t* bits = Bitmap(Page(address), false);
    return bits != nullptr && (bits[Word(address)] & Bit(address)) != 0;
  }

 private:
  static constexpr int kWordsPerPage = 4096 / 8 / 64;
  struct Slot {
    std::uintptr_t page;  // page number + 1; 0 for an empty slot
    std::size_t bitmap;
  };

  static std::uintptr_t Page(const void* address) { return (reinterpret_cast<std::uintptr_t>(address) >> 12) + 1; }
  static std::size_t Word(const void* address) { return (reinterpret_cast<std::uintptr_t>(address) >> 9) & 7; }
  static std::uint64_t Bit(const void* address) {
    return std::uint64_t{1} << ((reinterpret_cast<std::uintptr_t>(address) >> 3) & 63);
  }

  std::uint64_t* Bitmap(std::uintptr_t page, bool create) {
    if (page == lastPage_) return &bitmaps_[lastBitmap_ * kWordsPerPage];
    if (slots_.empty()) {
      if (!create) return nullptr;
      slots_.assign(256, Slot{0, 0});
    }
    std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>((page * 0x9E3779B97F4A7C15ull) >> 20) & mask;
    while (slots_[i].page != page) {
      if (slots_[i].page == 0) {
        if (!create) return nullptr;
        if ((pages_ + 1) * 2 > slots_.size()) {
          Grow();
          return Bitmap(page, create);
        }
        slots_[i] = Slot{page, pages_++};
        bitmaps_.resize(pages_ * kWordsPerPage, 0);
        break;
      }
      i = (i + 1) & mask;
    }
    lastPage_ = page;
    lastBitmap_ = slots_[i].bitmap;
    return &bitmaps_[lastBitmap_ * kWordsPerPage];
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{0, 0});
    old.swap(slots_);
    std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.page == 0) continue;
      std::size_t i = static_cast<std::size_t>((slot.page * 0x9E3779B97F4A7C15ull) >> 20) & mask;
      while (slots_[i].page != 0) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::vector<std::uint64_t> bitmaps_;
  std::size_t pages_ = 0;
  std::uintptr_t lastPage_ = 0;
  std::size_t lastBitmap_ = 0;
};

// Never destroyed, so objects that outlive static destruction can still
// leave it.
CAddressSet& LiveAddresses() {
  static auto* addresses = new CAddressSet;
  return *addresses;
}

CScriptObject* g_DefaultLiveObjects = nullptr;

}  // namespace

class CLiveRegistry {
 public:
  unsigned long count = 0;
};

namespace {

// The address set of every registry, keyed by its head cell, and the one of
// the registry in force.
std::unordered_map<CScriptObject**, std::unique_ptr<CLiveRegistry>>& Registries() {
  static std::unordered_map<CScriptObject**, std::unique_ptr<CLiveRegistry>> registries;
  return registries;
}
CLiveRegistry* g_RegistryInForce = nullptr;

CLiveRegistry* RegistryOf(CScriptObject** head) {
  std::unique_ptr<CLiveRegistry>& registry = Registries()[head];
  if (registry == nullptr) registry = std::make_unique<CLiveRegistry>();
  return registry.get();
}

CLiveRegistry* RegistryInForce() {
  if (g_RegistryInForce == nullptr) g_RegistryInForce = RegistryOf(g_LiveObjectList);
  return g_RegistryInForce;
}

}  // namespace

CScriptObject** g_LiveObjectList = &g_DefaultLiveObjects;

void SetLiveObjectList(CScriptObject** head) {
  g_LiveObjectList = head;
  g_RegistryInForce = RegistryOf(head);
}

CScriptObject::CScriptObject() {
  registry_ = RegistryInForce();
  link_ = g_LiveObjectList;
  next_ = *link_;
  if (next_ != nullptr) next_->link_ = &next_;
  *link_ = this;
  ++registry_->count;
  LiveAddresses().Insert(this);
}

CScriptObject::~CScriptObject() {
  // Unlinks from the registry it joined, whichever one is in force now.
  *link_ = next_;
  if (next_ != nullptr) next_->link_ = link_;
  --registry_->count;
  LiveAddresses().Erase(this);
}

bool IsLiveScriptObject(const CScriptObject* object) {
  // Only a live object's fields may be read.
  return LiveAddresses().Contains(object) && object->registry_ == RegistryInForce();
}

void DeleteAllLiveObjects() {
  while (*g_LiveObjectList != nullptr) delete *g_LiveObjectList;
}

unsigned long CountLiveObjects() { return RegistryInForce()->count; }
