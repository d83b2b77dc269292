#include "script/runtime/ScriptObject.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Chunks are aligned to their size, so the chunk of any block is its
// address with the low bits cleared.
constexpr unsigned kChunkShift = 18;
constexpr std::size_t kChunkSize = std::size_t{1} << kChunkShift;
// Objects are 8-aligned and larger than 8 bytes: one bit per 8 bytes gives
// every object a bit of its own.
constexpr std::size_t kGrain = 8;
constexpr std::size_t kBitmapWords = kChunkSize / kGrain / 64;
// Larger objects (none of the engine's classes comes near) take a heap
// block of their own.
constexpr std::size_t kLargestBlock = 1024;
// How far ahead a chunk's pages are mapped at a time.
constexpr std::size_t kPopulateStep = std::size_t{1} << 15;

// A freed block or a chunk's uncarved rest must not be touched until it is
// handed out again; AddressSanitizer is told so, and reports any access.
#if defined(__SANITIZE_ADDRESS__)
void Poison(void* block, std::size_t size) { ASAN_POISON_MEMORY_REGION(block, size); }
void Unpoison(void* block, std::size_t size) { ASAN_UNPOISON_MEMORY_REGION(block, size); }
#else
void Poison(void*, std::size_t) {}
void Unpoison(void*, std::size_t) {}
#endif

std::uintptr_t ChunkNumber(const void* address) { return reinterpret_cast<std::uintptr_t>(address) >> kChunkShift; }

// The head of every chunk: its registry, the registry's next older chunk,
// and the bits of the addresses where live objects start. Blocks follow.
struct CChunk {
  CLiveRegistry* registry;
  CChunk* older;
  std::uint64_t live[kBitmapWords];

  static std::size_t Offset(const void* address) { return reinterpret_cast<std::uintptr_t>(address) & (kChunkSize - 1); }
  static std::uint64_t Bit(const void* address) { return std::uint64_t{1} << (Offset(address) / kGrain % 64); }
  std::uint64_t& Word(const void* address) { return live[Offset(address) / kGrain / 64]; }

  void Mark(const void* address) { Word(address) |= Bit(address); }
  void Unmark(const void* address) { Word(address) &= ~Bit(address); }
  bool IsMarked(const void* address) { return (Word(address) & Bit(address)) != 0; }
  char* Begin() { return reinterpret_cast<char*>(this); }
};

constexpr std::size_t kFirstBlock = (sizeof(CChunk) + 15) & ~std::size_t{15};
static_assert(kFirstBlock + kLargestBlock <= kChunkSize);

// Which chunk an address lies in. A small direct-mapped table answers for
// most chunks without hashing (a program of a few megabytes has fewer
// chunks than it has entries); the map behind it knows them all.
class CChunkTable {
 public:
  // Inline for the cached answer; the rest apart, so the common path stays
  // a few instructions.
  CChunk* Find(const void* address) {
    std::uintptr_t number = ChunkNumber(address);
    const Entry& entry = recent_[number % kRecent];
    return entry.number == number ? entry.chunk : FindUncached(number);
  }
  void Add(CChunk* chunk) {
    // Never destroyed, so objects that outlive static destruction can still
    // leave their registry.
    if (all_ == nullptr) all_ = new std::unordered_map<std::uintptr_t, CChunk*>;
    (*all_)[ChunkNumber(chunk)] = chunk;
    recent_[ChunkNumber(chunk) % kRecent] = Entry{ChunkNumber(chunk), chunk};
  }
  [[gnu::noinline]] CChunk* FindUncached(std::uintptr_t number) {
    if (all_ == nullptr) return nullptr;
    auto found = all_->find(number);
    if (found == all_->end()) return nullptr;
    recent_[number % kRecent] = Entry{number, found->second};
    return found->second;
  }
  void Remove(CChunk* chunk) {
    all_->erase(ChunkNumber(chunk));
    Entry& entry = recent_[ChunkNumber(chunk) % kRecent];
    if (entry.chunk == chunk) entry = Entry{};
  }

 private:
  static constexpr std::size_t kRecent = 64;
  // Number 0 would be the chunk at address 0, which is never ours.
  struct Entry {
    std::uintptr_t number = 0;
    CChunk* chunk = nullptr;
  };
  Entry recent_[kRecent];
  std::unordered_map<std::uintptr_t, CChunk*>* all_ = nullptr;
};

// Constant-initialised, so it is there before any object is made.
constinit CChunkTable g_Chunks;

}  // namespace

class CLiveRegistry {
 public:
  void* Allocate(std::size_t size) {
    std::size_t rounded = RoundUp(size);
    void*& freed = freeBlocks_[rounded / kGrain];
    void* block;
    if (freed != nullptr) {
      block = freed;
      Unpoison(block, rounded);
      freed = *static_cast<void**>(block);
    } else {
      if (static_cast<std::size_t>(end_ - next_) < rounded) Grow(rounded);
      block = next_;
      next_ += rounded;
      Unpoison(block, rounded);
    }
    return block;
  }

  // Keeps the block for the next object of its size.
  void Free(void* block, std::size_t size) {
    std::size_t rounded = RoundUp(size);
    void*& freed = freeBlocks_[rounded / kGrain];
    *static_cast<void**>(block) = freed;
    freed = block;
    Poison(block, rounded);
  }

  // Deletes, newest chunk first and from the top of each chunk down, every
  // object still marked; false when there was none. A destructor may delete
  // children anywhere, so every word is read again after each deletion.
  bool DeleteArenaObjects() {
    bool deleted = false;
    for (CChunk* chunk = chunks_; chunk != nullptr; chunk = chunk->older) {
      for (std::size_t w = kBitmapWords; w-- > 0;) {
        while (std::uint64_t bits = chunk->live[w]) {
          std::size_t bit = 63 - static_cast<std::size_t>(__builtin_clzll(bits));
          delete reinterpret_cast<CScriptObject*>(chunk->Begin() + (w * 64 + bit) * kGrain);
          deleted = true;
        }
      }
    }
    return deleted;
  }

  // Gives every chunk back; only while no object of the registry lives.
  void ReleaseChunks() {
    while (CChunk* chunk = chunks_) {
      chunks_ = chunk->older;
      g_Chunks.Remove(chunk);
      Unpoison(chunk, kChunkSize);
      std::free(chunk);
    }
    next_ = end_ = chunkEnd_ = nullptr;
    std::memset(freeBlocks_, 0, sizeof freeBlocks_);
  }

  static CChunk* ChunkOf(const void* block) {
    return reinterpret_cast<CChunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkSize - 1));
  }

  unsigned long count = 0;

 private:
  static std::size_t RoundUp(std::size_t size) { return (size + kGrain - 1) & ~(kGrain - 1); }

  // Room for a block of this size: the next pages of the newest chunk, or
  // a new chunk.
  [[gnu::noinline]] void Grow(std::size_t rounded) {
    if (chunkEnd_ == nullptr || static_cast<std::size_t>(chunkEnd_ - next_) < rounded) {
      AddChunk();
      return;
    }
    Populate(next_ + rounded);
  }

  // Maps the chunk's pages up to the step that holds `until`, in one call
  // (rather than one fault per page); a step at a time, so that the last
  // chunk of a compile is resident only as far as it is used.
  void Populate(char* until) {
    std::size_t offset = static_cast<std::size_t>(until - (chunkEnd_ - kChunkSize));
    char* populated = chunkEnd_ - kChunkSize + std::min(kChunkSize, (offset + kPopulateStep - 1) & ~(kPopulateStep - 1));
    madvise(end_, static_cast<std::size_t>(populated - end_), MADV_POPULATE_WRITE);
    end_ = populated;
  }

  [[gnu::noinline]] void AddChunk() {
    // From the heap rather than mapped directly, so the leak checker sees
    // what the objects in it point at.
    auto* chunk = static_cast<CChunk*>(std::aligned_alloc(kChunkSize, kChunkSize));
    if (chunk == nullptr) throw std::bad_alloc();
    chunk->registry = this;
    chunk->older = chunks_;
    std::memset(chunk->live, 0, sizeof chunk->live);
    chunks_ = chunk;
    g_Chunks.Add(chunk);
    next_ = chunk->Begin() + kFirstBlock;
    chunkEnd_ = chunk->Begin() + kChunkSize;
    Poison(next_, static_cast<std::size_t>(chunkEnd_ - next_));
    // The head's bitmap was written above; the blocks' pages as they fill.
    end_ = chunk->Begin();
    Populate(next_);
  }

  CChunk* chunks_ = nullptr;  // newest first
  char* next_ = nullptr;      // the uncarved rest of the newest chunk
  char* end_ = nullptr;       // as far as its pages are mapped
  char* chunkEnd_ = nullptr;
  void* freeBlocks_[kLargestBlock / kGrain + 1] = {};
};

namespace {

CScriptObject* g_DefaultLiveObjects = nullptr;

// The registry of every head cell, and the one in force. Never destroyed,
// like the chunk table: each chunk names its registry.
std::unordered_map<CScriptObject**, std::unique_ptr<CLiveRegistry>>& Registries() {
  static auto* registries = new std::unordered_map<CScriptObject**, std::unique_ptr<CLiveRegistry>>;
  return *registries;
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

// Objects outside every arena and the registry each joined. Never
// destroyed, like the chunk table.
std::unordered_map<const CScriptObject*, CLiveRegistry*>& ForeignObjects() {
  static auto* objects = new std::unordered_map<const CScriptObject*, CLiveRegistry*>;
  return *objects;
}

// Deletes the foreign objects of the registry that are still recorded;
// false when there was none.
bool DeleteForeignObjects(CLiveRegistry* registry) {
  std::vector<CScriptObject*> own;
  for (const auto& [object, joined] : ForeignObjects()) {
    if (joined == registry) own.push_back(const_cast<CScriptObject*>(object));
  }
  for (CScriptObject* object : own) {
    auto found = ForeignObjects().find(object);
    if (found != ForeignObjects().end() && found->second == registry) delete object;
  }
  return !own.empty();
}

}  // namespace

CScriptObject** g_LiveObjectList = &g_DefaultLiveObjects;

void SetLiveObjectList(CScriptObject** head) {
  g_LiveObjectList = head;
  g_RegistryInForce = RegistryOf(head);
}

void* CScriptObject::operator new(std::size_t size) {
  if (size > kLargestBlock) return ::operator new(size);
  return RegistryInForce()->Allocate(size);
}

void CScriptObject::operator delete(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (size > kLargestBlock) {
    ::operator delete(block);
    return;
  }
  CLiveRegistry::ChunkOf(block)->registry->Free(block, size);
}

namespace {

// An object outside every arena joins the registry in force through the
// side table.
[[gnu::noinline]] void JoinAsForeign(const CScriptObject* object) {
  CLiveRegistry* registry = RegistryInForce();
  ForeignObjects()[object] = registry;
  ++registry->count;
}

[[gnu::noinline]] void LeaveAsForeign(const CScriptObject* object) {
  auto found = ForeignObjects().find(object);
  if (found == ForeignObjects().end()) return;
  --found->second->count;
  ForeignObjects().erase(found);
}

}  // namespace

CScriptObject::CScriptObject() {
  if (CChunk* chunk = g_Chunks.Find(this)) [[likely]] {
    chunk->Mark(this);
    ++chunk->registry->count;
  } else {
    JoinAsForeign(this);
  }
}

CScriptObject::~CScriptObject() {
  // Leaves the registry it joined, whichever one is in force now.
  if (CChunk* chunk = g_Chunks.Find(this)) [[likely]] {
    chunk->Unmark(this);
    --chunk->registry->count;
  } else {
    LeaveAsForeign(this);
  }
}

bool IsLiveScriptObject(const CScriptObject* object) {
  // Only the chunk's head or the side table is read, never the object.
  if (CChunk* chunk = g_Chunks.Find(object)) return chunk->registry == RegistryInForce() && chunk->IsMarked(object);
  if (ForeignObjects().empty()) return false;
  auto found = ForeignObjects().find(object);
  return found != ForeignObjects().end() && found->second == RegistryInForce();
}

void DeleteAllLiveObjects() {
  CLiveRegistry* registry = RegistryInForce();
  // A destructor could make objects of its own; go round until none is left.
  while (registry->count != 0) {
    bool deleted = registry->DeleteArenaObjects();
    if (!DeleteForeignObjects(registry) && !deleted) break;
  }
  if (registry->count == 0) registry->ReleaseChunks();
}

unsigned long CountLiveObjects() { return RegistryInForce()->count; }
