#include "foundation/platform/SoundEffects.h"

#include <array>
#include <optional>

#include "foundation/core/ListNode.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/MessageBox.h"
#include "foundation/platform/ScenarioFiles.h"
#include "foundation/platform/SoundBackend.h"

namespace {

constexpr int kSlotCount = 256;
// The cache never holds more entries than there are slots.
constexpr int kCacheLimit = 256;
constexpr int kShortestName = 5;

bool g_SoundOpen = false;
// The audio subsystem has started and the mixer is still to open.
bool g_SoundPending = false;
std::string g_ScenarioDir;
// Which slots a cache entry holds.
std::array<bool, kSlotCount> g_SlotHeld{};

// One cached effect. It owns its slot (and the wave loaded there) and, as
// every list node, the entries behind it.
class CSoundCacheEntry : public CListNode {
 public:
  // Takes the lowest free slot; when every slot is held the entry has none
  // and can neither load nor play.
  explicit CSoundCacheEntry(const CString& name) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
      if (!g_SlotHeld[slot]) {
        g_SlotHeld[slot] = true;
        slot_ = slot;
        name_ = name;
        break;
      }
    }
  }

  ~CSoundCacheEntry() override {
    if (slot_ < 0) return;
    g_SlotHeld[slot_] = false;
    SoundBackend().DeleteWave(slot_);
  }

  CSoundCacheEntry* Next() const { return static_cast<CSoundCacheEntry*>(GetNext()); }
  const CString& Name() const { return name_; }

  bool Load() {
    if (slot_ < 0) return false;
    std::string path = ResolveSoundFile(name_);
    return !path.empty() && SoundBackend().LoadWave(slot_, path);
  }

  bool Play(bool wait) {
    if (slot_ < 0 || !SoundBackend().PlayWave(slot_)) return false;
    if (wait) {
      // From the end of the current frame, which has normally passed: then
      // the wait runs the effect's length from now.
      WaitFromLastFrame(0);
      WaitFromLastFrame(SoundBackend().WaveLengthMs(slot_));
    }
    return true;
  }

  // Playing from the moment it was started until it ends.
  bool IsBusy() const { return slot_ >= 0 && SoundBackend().IsWavePlaying(slot_); }

 private:
  int slot_ = -1;
  CString name_;
};

CSoundCacheEntry* g_Cache = nullptr;

bool SameSoundName(const CString& a, const CString& b) {
  return SameNameIgnoringCase(a.GetText(), b.GetText());
}

// Unlinks entry (behind prev, or the head) and puts it at the head.
void MoveToFront(CSoundCacheEntry* prev, CSoundCacheEntry* entry) {
  if (!prev) return;
  prev->SetNext(entry->TakeNext());
  entry->SetNext(g_Cache);
  g_Cache = entry;
}

// Looks for an idle cached effect of that name and moves it to the head.
// When the walk reaches the last entry the cache may hold, that entry and all
// behind it are dropped, playing or not, to make room for a new one.
CSoundCacheEntry* TakeIdleEntry(const CString& name) {
  CSoundCacheEntry* prev = nullptr;
  int examined = 0;
  for (CSoundCacheEntry* entry = g_Cache; entry; prev = entry, entry = entry->Next()) {
    ++examined;
    if (!entry->IsBusy() && SameSoundName(entry->Name(), name)) {
      MoveToFront(prev, entry);
      return entry;
    }
    if (examined == kCacheLimit) {
      if (prev) {
        prev->SetNext(nullptr);
      } else {
        g_Cache = nullptr;
      }
      delete entry;
      return nullptr;
    }
  }
  return nullptr;
}

// The box of the failure; its line on standard error carries the platform's
// reason too, so a player started from a terminal learns why the game is
// silent. The game goes on.
void ReportNoSound(const char* text, const std::string& reason) { ErrorBoxWithNote(reason, "%s", text); }

}  // namespace

bool InitSound(SoundOpen open) {
  delete g_Cache;
  g_Cache = nullptr;
  g_SlotHeld.fill(false);
  g_SoundOpen = false;
  g_SoundPending = false;
  ISoundBackend& backend = SoundBackend();
  if (!backend.StartAudio()) {
    ReportNoSound(kSoundLoadFailedText, backend.FailureReason());
    return false;
  }
  g_SoundPending = true;
  if (open != SoundOpen::kNow && !backend.MixerReady()) {
    // Loading begins now, so that the logo's hold and the first frames
    // overlap it, or at the next frame (FinishSoundStart).
    if (open == SoundOpen::kWhenReady) backend.PrepareMixer();
    return true;
  }
  return FinishSoundStart(true) && g_SoundOpen;
}

bool IsSoundStartPending() { return g_SoundPending; }

bool FinishSoundStart(bool wait) {
  if (!g_SoundPending) return true;
  ISoundBackend& backend = SoundBackend();
  if (!wait && !backend.MixerReady()) {
    backend.PrepareMixer();
    return false;
  }
  g_SoundPending = false;
  if (!backend.OpenMixer()) {
    std::string reason = backend.FailureReason();
    backend.StopAudio();
    ReportNoSound(kSoundInitFailedText, reason);
    return true;
  }
  g_SoundOpen = true;
  return true;
}

void ShutdownSound() {
  if (g_SoundPending) {
    // Only the subsystem started; the mixer's library may still be loading
    // and is no longer wanted.
    g_SoundPending = false;
    SoundBackend().StopAudio();
    return;
  }
  if (!g_SoundOpen) return;
  delete g_Cache;
  g_Cache = nullptr;
  ISoundBackend& backend = SoundBackend();
  backend.CloseMixer();
  backend.StopAudio();
  g_SoundOpen = false;
}

bool IsSoundOpen() { return g_SoundOpen; }

void SetSoundScenarioFolder(const std::string& scenarioDir) { g_ScenarioDir = scenarioDir; }

std::string ResolveSoundFile(const CString& name) {
  std::optional<std::string> path = ResolveScenarioFile(g_ScenarioDir, ScenarioFolder::Sound, name.GetText());
  return path ? *path : std::string();
}

bool PlaySoundEffect(const CString& name, bool wait) {
  // An effect is heard when it is asked for, so it waits for the device.
  if (g_SoundPending && name.GetLength() >= kShortestName) FinishSoundStart(true);
  if (!g_SoundOpen || name.GetLength() < kShortestName) return false;
  if (CSoundCacheEntry* cached = TakeIdleEntry(name)) return cached->Play(wait);
  auto* entry = new CSoundCacheEntry(name);
  if (!entry->Load()) {
    delete entry;
    return false;
  }
  entry->SetNext(g_Cache);
  g_Cache = entry;
  return entry->Play(wait);
}
