#include "foundation/platform/BgmMidiSynth.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "foundation/platform/MidiPrograms.h"
#include "foundation/platform/SoundLibraries.h"

namespace {

// FluidSynth's own gain is 0.2; the mixer's MIDI player ran it at 1.2 at full
// music volume, and the music keeps that loudness.
constexpr double kGain = 1.2;
// Frames rendered at a time for an output that is not stereo.
constexpr int kScratchFrames = 1024;

// The silent synthesiser that holds instruments in memory: its first 16
// channels keep the instruments every reset returns to (the piano and the
// standard kit); the rest are two banks of holding channels, one for the
// track now playing and one for the next, so that what both tracks use
// stays in memory across the change.
constexpr int kHolderChannels = 64;
constexpr int kFirstHoldingChannel = 16;
constexpr int kHoldingBankSize = 24;
constexpr int kPercussionBank = 128;

enum class LoadState { kStopped, kUnopened, kOpening, kReady, kFailed };

// A track on its way from the game thread to the audio thread. Its serial
// tells whether a later request has overtaken it.
struct CTrackRequest {
  std::uint64_t serial = 0;
  bool loop = false;
  std::vector<std::uint8_t> midi;
};

// Only the samples of selected instruments are read, and only while some
// channel selects them.
fluid_settings_t* NewSettings(const CSynthLibrary* fluid) {
  fluid_settings_t* settings = fluid->new_settings();
  if (settings != nullptr) fluid->settings_setint(settings, "synth.dynamic-sample-loading", 1);
  return settings;
}

}  // namespace

struct CBgmMidiSynth::Impl {
  // The synthesiser's functions, from Start on.
  const CSynthLibrary* fluid = nullptr;
  std::atomic<LoadState> state{LoadState::kStopped};
  // The serial of the game thread's latest request, play or halt.
  std::atomic<std::uint64_t> wanted{0};
  // A track for the worker to prepare, and one it has prepared for the audio
  // thread; each slot holds only the latest.
  std::atomic<CTrackRequest*> inbox{nullptr};
  std::atomic<CTrackRequest*> prepared{nullptr};

  // The worker's own lock: the game thread takes it only to wake the worker,
  // the audio thread never.
  mutable std::mutex workerLock;
  mutable std::condition_variable workerWake;
  mutable std::condition_variable handed;
  bool quit = false;
  bool busy = false;
  std::thread worker;
  std::string soundFont;
  int rate = 0;
  fluid_settings_t* holderSettings = nullptr;
  fluid_synth_t* holder = nullptr;
  int holderFont = FLUID_FAILED;
  int holdingBank = 0;

  // Held by the audio thread while it renders, by the worker while it puts
  // the synthesiser in place, and by shutdown: the synthesiser and its player
  // belong to whoever holds it.
  std::mutex renderLock;
  int channels = 2;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  CTrackRequest* current = nullptr;
  std::uint64_t seenSerial = 0;
  std::vector<std::int16_t> scratch;

  // The worker: everything slow happens here, outside the render lock.
  void Work() {
    for (;;) {
      CTrackRequest* request = nullptr;
      {
        std::unique_lock<std::mutex> hold(workerLock);
        workerWake.wait(hold, [this] { return quit || inbox.load() != nullptr; });
        if (quit) return;
        request = inbox.exchange(nullptr);
        busy = request != nullptr;
      }
      if (request != nullptr) Prepare(request);
      {
        std::lock_guard<std::mutex> hold(workerLock);
        busy = false;
      }
      handed.notify_all();
    }
  }

  void Prepare(CTrackRequest* request) {
    if (!Open() || request->serial != wanted.load()) {
      delete request;
      return;
    }
    HoldInstruments(request->midi);
    // One prepared before it that the audio thread never took is overtaken.
    delete prepared.exchange(request);
  }

  // Opens the soundfont in both synthesisers, once; false when it fails.
  bool Open() {
    LoadState now = state.load();
    if (now == LoadState::kReady || now == LoadState::kFailed) return now == LoadState::kReady;
    state = LoadState::kOpening;
    fluid_settings_t* newSettings = NewSettings(fluid);
    fluid_synth_t* newSynth = nullptr;
    holderSettings = NewSettings(fluid);
    if (newSettings != nullptr && holderSettings != nullptr) {
      fluid->settings_setint(holderSettings, "synth.midi-channels", kHolderChannels);
      fluid->settings_setint(holderSettings, "synth.polyphony", 1);
      fluid->settings_setint(holderSettings, "synth.reverb.active", 0);
      fluid->settings_setint(holderSettings, "synth.chorus.active", 0);
      holder = fluid->new_synth(holderSettings);
      fluid->settings_setnum(newSettings, "synth.sample-rate", rate);
      fluid->settings_setnum(newSettings, "synth.gain", kGain);
      // The player advances with the samples rendered, so it needs no timer thread.
      fluid->settings_setstr(newSettings, "player.timing-source", "sample");
      newSynth = fluid->new_synth(newSettings);
    }
    if (holder != nullptr) holderFont = fluid->synth_sfload(holder, soundFont.c_str(), 1);
    const bool ok = newSynth != nullptr && holderFont != FLUID_FAILED &&
                    fluid->synth_sfload(newSynth, soundFont.c_str(), 1) != FLUID_FAILED;
    if (!ok) {
      if (newSynth != nullptr) fluid->delete_synth(newSynth);
      if (newSettings != nullptr) fluid->delete_settings(newSettings);
      FreeHolder();
    } else {
      std::lock_guard<std::mutex> hold(renderLock);
      settings = newSettings;
      synth = newSynth;
    }
    state = ok ? LoadState::kReady : LoadState::kFailed;
    return ok;
  }

  void FreeHolder() {
    if (holder != nullptr) fluid->delete_synth(holder);
    if (holderSettings != nullptr) fluid->delete_settings(holderSettings);
    holder = nullptr;
    holderSettings = nullptr;
    holderFont = FLUID_FAILED;
  }

  // Selects the track's instruments on the holder's free bank, which reads
  // their samples, then lets the other bank go back to the piano, which frees
  // what only the previous track used.
  void HoldInstruments(const std::vector<std::uint8_t>& midi) {
    const int bank = kFirstHoldingChannel + holdingBank * kHoldingBankSize;
    int held = 0;
    for (const CMidiProgram& p : ProgramsOfMidiFile(midi)) {
      if (held == kHoldingBankSize) break;
      // A missing instrument is played as the synthesiser's fallback: the
      // same program of the first bank, or the standard kit.
      const CMidiProgram fallback =
          p.bank == kPercussionBank ? CMidiProgram{kPercussionBank, 0} : CMidiProgram{0, p.program};
      if (fluid->synth_program_select(holder, bank + held, holderFont, p.bank, p.program) == FLUID_OK ||
          fluid->synth_program_select(holder, bank + held, holderFont, fallback.bank, fallback.program) == FLUID_OK) {
        ++held;
      }
    }
    const int other = kFirstHoldingChannel + (1 - holdingBank) * kHoldingBankSize;
    for (int i = 0; i < kHoldingBankSize; ++i) fluid->synth_program_select(holder, other + i, holderFont, 0, 0);
    holdingBank = 1 - holdingBank;
  }

  // With renderLock: ends the track and cuts its notes.
  void DropPlayer() {
    if (player != nullptr) {
      fluid->player_stop(player);
      fluid->delete_player(player);
      player = nullptr;
    }
    if (synth != nullptr) {
      fluid->synth_all_sounds_off(synth, -1);
      fluid->synth_system_reset(synth);
    }
  }

  // With renderLock: starts the current track.
  void StartTrack() {
    player = fluid->new_player(synth);
    if (player == nullptr) return;
    if (fluid->player_add_mem(player, current->midi.data(), current->midi.size()) != FLUID_OK ||
        fluid->player_set_loop(player, current->loop ? -1 : 1) != FLUID_OK || fluid->player_play(player) != FLUID_OK) {
      fluid->delete_player(player);
      player = nullptr;
    }
  }

  // With renderLock, once the soundfont is in: any newer request ends the
  // track at once; a prepared track that is still the latest request starts.
  void TakeRequest() {
    const std::uint64_t latest = wanted.load();
    if (latest != seenSerial) {
      DropPlayer();
      seenSerial = latest;
    }
    CTrackRequest* request = prepared.exchange(nullptr);
    if (request == nullptr) return;
    if (request->serial != wanted.load()) {
      delete request;
      return;
    }
    if (request->serial != seenSerial) {
      DropPlayer();
      seenSerial = request->serial;
    }
    delete current;
    current = request;
    StartTrack();
  }

  // With renderLock: interleaved 16-bit output for any channel count; the
  // synthesiser's left and right go to the first two channels, or are mixed
  // for one.
  void Write(std::int16_t* out, int frames) {
    if (channels >= 2) {
      fluid->synth_write_s16(synth, frames, out, 0, channels, out, 1, channels);
      return;
    }
    for (int done = 0; done < frames;) {
      const int now = std::min(frames - done, kScratchFrames);
      fluid->synth_write_s16(synth, now, scratch.data(), 0, 2, scratch.data(), 1, 2);
      for (int i = 0; i < now; ++i)
        out[done + i] = static_cast<std::int16_t>((scratch[2 * i] + scratch[2 * i + 1]) / 2);
      done += now;
    }
  }

  // Nothing asked of the worker is waiting or in hand.
  bool Settled() const { return inbox.load() == nullptr && !busy; }
};

CBgmMidiSynth::CBgmMidiSynth() : impl_(std::make_unique<Impl>()) {}

CBgmMidiSynth::~CBgmMidiSynth() { Stop(); }

void CBgmMidiSynth::Start(const std::string& soundFont, int rate, int channels) {
  if (rate < 1 || channels < 1 || impl_->state.load() != LoadState::kStopped) return;
  {
    std::lock_guard<std::mutex> hold(impl_->renderLock);
    impl_->channels = channels;
    impl_->scratch.assign(2 * kScratchFrames, 0);
  }
  impl_->soundFont = soundFont;
  impl_->rate = rate;
  impl_->quit = false;
  // A soundfont that is not there fails now, so that no track is handed to a
  // synthesiser that will never play it.
  // Without the synthesiser's library there is nothing to open it with.
  const CSoundLibraries* libraries = SoundLibraries();
  impl_->fluid = libraries != nullptr ? &libraries->fluid : nullptr;
  impl_->state = libraries != nullptr && access(soundFont.c_str(), R_OK) == 0 ? LoadState::kUnopened : LoadState::kFailed;
  impl_->worker = std::thread(&Impl::Work, impl_.get());
}

void CBgmMidiSynth::Stop() {
  {
    std::lock_guard<std::mutex> hold(impl_->workerLock);
    impl_->quit = true;
  }
  impl_->workerWake.notify_all();
  if (impl_->worker.joinable()) impl_->worker.join();
  {
    std::lock_guard<std::mutex> hold(impl_->renderLock);
    impl_->DropPlayer();
    if (impl_->synth != nullptr) impl_->fluid->delete_synth(impl_->synth);
    if (impl_->settings != nullptr) impl_->fluid->delete_settings(impl_->settings);
    impl_->synth = nullptr;
    impl_->settings = nullptr;
    delete impl_->current;
    impl_->current = nullptr;
  }
  impl_->FreeHolder();
  delete impl_->inbox.exchange(nullptr);
  delete impl_->prepared.exchange(nullptr);
  impl_->state = LoadState::kStopped;
}

bool CBgmMidiSynth::Usable() const {
  const LoadState state = impl_->state.load();
  return state != LoadState::kStopped && state != LoadState::kFailed;
}

bool CBgmMidiSynth::Ready() const { return impl_->state.load() == LoadState::kReady; }

bool CBgmMidiSynth::WaitReady(int ms) const {
  std::unique_lock<std::mutex> hold(impl_->workerLock);
  auto done = [this] {
    const LoadState state = impl_->state.load();
    return state == LoadState::kFailed || state == LoadState::kStopped ||
           (state == LoadState::kReady && impl_->Settled());
  };
  if (impl_->state.load() == LoadState::kUnopened && impl_->Settled()) return false;
  impl_->handed.wait_for(hold, std::chrono::milliseconds(ms), done);
  return impl_->state.load() == LoadState::kReady && impl_->Settled();
}

void CBgmMidiSynth::Play(std::vector<std::uint8_t> midi, bool loop) {
  auto* request = new CTrackRequest{impl_->wanted.fetch_add(1) + 1, loop, std::move(midi)};
  // A track still waiting for the worker is overtaken.
  delete impl_->inbox.exchange(request);
  // Passing through the worker's lock orders this wake-up after any check
  // of the inbox the worker is making, so the wake-up is not lost.
  { std::lock_guard<std::mutex> hold(impl_->workerLock); }
  impl_->workerWake.notify_one();
}

void CBgmMidiSynth::Halt() {
  impl_->wanted.fetch_add(1);
  delete impl_->inbox.exchange(nullptr);
}

void CBgmMidiSynth::Render(void* self, std::uint8_t* stream, int bytes) {
  Impl& m = *static_cast<CBgmMidiSynth*>(self)->impl_;
  std::memset(stream, 0, static_cast<std::size_t>(std::max(bytes, 0)));
  std::lock_guard<std::mutex> hold(m.renderLock);
  if (m.synth == nullptr) return;
  m.TakeRequest();
  if (m.player == nullptr) return;
  m.Write(reinterpret_cast<std::int16_t*>(stream), bytes / (2 * m.channels));
}
