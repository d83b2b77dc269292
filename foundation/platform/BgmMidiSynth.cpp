#include "foundation/platform/BgmMidiSynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// FluidSynth's own gain is 0.2; the mixer's MIDI player ran it at 1.2 at full
// music volume, and the music keeps that loudness.
constexpr double kGain = 1.2;
// Frames rendered at a time for an output that is not stereo.
constexpr int kScratchFrames = 1024;

enum class LoadState { kIdle, kLoading, kReady, kFailed };

// What the game thread last asked for, taken up by the audio thread at its
// next round; only the latest request counts.
enum class Request { kNone, kPlay, kHalt };

}  // namespace

struct CBgmMidiSynth::Impl {
  // Held only for a moment by either thread: the request and the load state.
  mutable std::mutex mailLock;
  mutable std::condition_variable loaded;
  LoadState state = LoadState::kIdle;
  Request request = Request::kNone;
  bool requestLoop = false;
  std::vector<std::uint8_t> requestMidi;

  // Held by the audio thread while it renders, and by start-up and shutdown:
  // the synthesiser and its player belong to whoever holds it.
  std::mutex renderLock;
  std::thread loader;
  int channels = 2;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  std::vector<std::uint8_t> track;
  std::vector<std::int16_t> scratch;

  // The loading thread: everything slow happens here, outside both locks.
  void Load(std::string soundFont, int rate) {
    fluid_settings_t* newSettings = new_fluid_settings();
    fluid_synth_t* newSynth = nullptr;
    if (newSettings != nullptr) {
      fluid_settings_setnum(newSettings, "synth.sample-rate", rate);
      fluid_settings_setnum(newSettings, "synth.gain", kGain);
      // The player advances with the samples rendered, so it needs no timer thread.
      fluid_settings_setstr(newSettings, "player.timing-source", "sample");
      newSynth = new_fluid_synth(newSettings);
    }
    const bool ok = newSynth != nullptr && fluid_synth_sfload(newSynth, soundFont.c_str(), 1) != FLUID_FAILED;
    if (!ok) {
      if (newSynth != nullptr) delete_fluid_synth(newSynth);
      if (newSettings != nullptr) delete_fluid_settings(newSettings);
    } else {
      std::lock_guard<std::mutex> hold(renderLock);
      settings = newSettings;
      synth = newSynth;
    }
    {
      std::lock_guard<std::mutex> hold(mailLock);
      state = ok ? LoadState::kReady : LoadState::kFailed;
    }
    loaded.notify_all();
  }

  // With renderLock: ends the track and cuts its notes.
  void DropPlayer() {
    if (player != nullptr) {
      fluid_player_stop(player);
      delete_fluid_player(player);
      player = nullptr;
    }
    if (synth != nullptr) {
      fluid_synth_all_sounds_off(synth, -1);
      fluid_synth_system_reset(synth);
    }
  }

  // With renderLock: starts the track in track.
  void StartTrack(bool loop) {
    player = new_fluid_player(synth);
    if (player == nullptr) return;
    if (fluid_player_add_mem(player, track.data(), track.size()) != FLUID_OK ||
        fluid_player_set_loop(player, loop ? -1 : 1) != FLUID_OK || fluid_player_play(player) != FLUID_OK) {
      delete_fluid_player(player);
      player = nullptr;
    }
  }

  // With renderLock, once the soundfont is in: carries out the latest request.
  void TakeRequest() {
    Request taken = Request::kNone;
    bool loop = false;
    {
      std::lock_guard<std::mutex> hold(mailLock);
      if (request == Request::kNone) return;
      taken = request;
      loop = requestLoop;
      if (taken == Request::kPlay) track.swap(requestMidi);
      request = Request::kNone;
    }
    DropPlayer();
    if (taken == Request::kPlay) StartTrack(loop);
  }

  // With renderLock: interleaved 16-bit output for any channel count; the
  // synthesiser's left and right go to the first two channels, or are mixed
  // for one.
  void Write(std::int16_t* out, int frames) {
    if (channels >= 2) {
      fluid_synth_write_s16(synth, frames, out, 0, channels, out, 1, channels);
      return;
    }
    for (int done = 0; done < frames;) {
      const int now = std::min(frames - done, kScratchFrames);
      fluid_synth_write_s16(synth, now, scratch.data(), 0, 2, scratch.data(), 1, 2);
      for (int i = 0; i < now; ++i)
        out[done + i] = static_cast<std::int16_t>((scratch[2 * i] + scratch[2 * i + 1]) / 2);
      done += now;
    }
  }
};

CBgmMidiSynth::CBgmMidiSynth() : impl_(std::make_unique<Impl>()) {}

CBgmMidiSynth::~CBgmMidiSynth() { Stop(); }

void CBgmMidiSynth::Start(const std::string& soundFont, int rate, int channels) {
  if (rate < 1 || channels < 1) return;
  {
    std::lock_guard<std::mutex> hold(impl_->mailLock);
    if (impl_->state != LoadState::kIdle) return;
    impl_->state = LoadState::kLoading;
  }
  {
    std::lock_guard<std::mutex> hold(impl_->renderLock);
    impl_->channels = channels;
    impl_->scratch.assign(2 * kScratchFrames, 0);
  }
  impl_->loader = std::thread(&Impl::Load, impl_.get(), soundFont, rate);
}

void CBgmMidiSynth::Stop() {
  if (impl_->loader.joinable()) impl_->loader.join();
  {
    std::lock_guard<std::mutex> hold(impl_->renderLock);
    impl_->DropPlayer();
    if (impl_->synth != nullptr) delete_fluid_synth(impl_->synth);
    if (impl_->settings != nullptr) delete_fluid_settings(impl_->settings);
    impl_->synth = nullptr;
    impl_->settings = nullptr;
    impl_->track.clear();
  }
  std::lock_guard<std::mutex> hold(impl_->mailLock);
  impl_->request = Request::kNone;
  impl_->requestMidi.clear();
  impl_->state = LoadState::kIdle;
}

bool CBgmMidiSynth::Usable() const {
  std::lock_guard<std::mutex> hold(impl_->mailLock);
  return impl_->state == LoadState::kLoading || impl_->state == LoadState::kReady;
}

bool CBgmMidiSynth::Ready() const {
  std::lock_guard<std::mutex> hold(impl_->mailLock);
  return impl_->state == LoadState::kReady;
}

bool CBgmMidiSynth::WaitReady(int ms) const {
  std::unique_lock<std::mutex> hold(impl_->mailLock);
  impl_->loaded.wait_for(hold, std::chrono::milliseconds(ms), [this] { return impl_->state != LoadState::kLoading; });
  return impl_->state == LoadState::kReady;
}

void CBgmMidiSynth::Play(std::vector<std::uint8_t> midi, bool loop) {
  std::lock_guard<std::mutex> hold(impl_->mailLock);
  impl_->request = Request::kPlay;
  impl_->requestLoop = loop;
  // The old buffer goes back to the caller's side to be freed there.
  impl_->requestMidi.swap(midi);
}

void CBgmMidiSynth::Halt() {
  std::lock_guard<std::mutex> hold(impl_->mailLock);
  impl_->request = Request::kHalt;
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
