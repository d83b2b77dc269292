#include "foundation/platform/SoundLibraries.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "foundation/platform/RuntimeLibrary.h"

// The libraries' file names as their packages install them (set by the
// build from the libraries it found).
#ifndef LUMOX_MIXER_LIBRARY
#define LUMOX_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif
#ifndef LUMOX_SYNTH_LIBRARY
#define LUMOX_SYNTH_LIBRARY "libfluidsynth.so.3"
#endif

namespace {

struct CLoader {
  std::mutex lock;
  std::condition_variable finished;
  bool started = false;
  bool done = false;
  CSoundLibraries libraries;
  std::string failure;

  // With lock not held: opens the program's pair, then tells any waiter.
  void Load() {
    CSoundLibraries loaded;
    std::string why = LoadSoundLibraries(LUMOX_MIXER_LIBRARY, LUMOX_SYNTH_LIBRARY, loaded);
    {
      std::lock_guard<std::mutex> hold(lock);
      libraries = loaded;
      failure = std::move(why);
      done = true;
    }
    finished.notify_all();
  }
};

// Never destroyed: the detached loader thread may still be inside dlopen
// when the program exits, and must not find its lock and results gone.
CLoader& Loader() {
  static CLoader* loader = new CLoader;
  return *loader;
}

}  // namespace

std::string LoadSoundLibraries(const char* mixerName, const char* synthName, CSoundLibraries& libraries) {
  // Never closed: the mixer's audio thread may run their code up to the
  // process's end.
  std::string why;
  void* mixer = OpenRuntimeLibrary(mixerName, "the sound mixer", why);
  if (mixer == nullptr) return why;
  void* synth = OpenRuntimeLibrary(synthName, "the MIDI synthesiser", why);
  if (synth == nullptr) return why;
  CSoundLibraries found;
#define LUMOX_MIXER_SLOT(name, member) FindLibraryFunction(mixer, #name, found.mix.member, why);
#define LUMOX_SYNTH_SLOT(name, member) FindLibraryFunction(synth, #name, found.fluid.member, why);
  LUMOX_MIXER_FUNCTIONS(LUMOX_MIXER_SLOT)
  LUMOX_SYNTH_FUNCTIONS(LUMOX_SYNTH_SLOT)
#undef LUMOX_MIXER_SLOT
#undef LUMOX_SYNTH_SLOT
  if (!why.empty()) return why;
  libraries = found;
  return {};
}

void BeginLoadingSoundLibraries() {
  CLoader& loader = Loader();
  {
    std::lock_guard<std::mutex> hold(loader.lock);
    if (loader.started) return;
    loader.started = true;
  }
  // Detached: a program that ends before the libraries are open has no use
  // for them, and the loader touches nothing but its own state.
  try {
    std::thread([&loader] { loader.Load(); }).detach();
  } catch (const std::system_error&) {
    loader.Load();
  }
}

const CSoundLibraries* SoundLibraries() {
  CLoader& loader = Loader();
  bool loadHere = false;
  {
    std::lock_guard<std::mutex> hold(loader.lock);
    loadHere = !loader.started;
    loader.started = true;
  }
  if (loadHere) loader.Load();
  std::unique_lock<std::mutex> hold(loader.lock);
  loader.finished.wait(hold, [&loader] { return loader.done; });
  return loader.failure.empty() ? &loader.libraries : nullptr;
}

void FinishLoadingSoundLibraries() {
  CLoader& loader = Loader();
  std::unique_lock<std::mutex> hold(loader.lock);
  if (loader.started) loader.finished.wait(hold, [&loader] { return loader.done; });
}

bool SoundLibrariesLoaded() {
  CLoader& loader = Loader();
  std::lock_guard<std::mutex> hold(loader.lock);
  return loader.done;
}

const std::string& SoundLibrariesFailure() {
  SoundLibraries();
  return Loader().failure;
}
