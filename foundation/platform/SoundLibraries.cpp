#include "foundation/platform/SoundLibraries.h"

#include <dlfcn.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

// The libraries' file names as their packages install them (set by the
// build from the libraries it found).
#ifndef LUMOX_MIXER_LIBRARY
#define LUMOX_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif
#ifndef LUMOX_SYNTH_LIBRARY
#define LUMOX_SYNTH_LIBRARY "libfluidsynth.so.3"
#endif

namespace {

// Why dlopen or dlsym failed, in the loader's words.
std::string LoaderError(const char* what) {
  const char* text = dlerror();
  return std::string(what) + (text != nullptr ? std::string(": ") + text : std::string());
}

// Puts the address of name into slot, unless an earlier look-up failed;
// a missing function says so in why.
template <typename F>
void FindFunction(void* library, const char* name, F& slot, std::string& why) {
  if (!why.empty()) return;
  dlerror();
  void* address = dlsym(library, name);
  if (address == nullptr) {
    why = LoaderError((std::string("no function ") + name).c_str());
    return;
  }
  slot = reinterpret_cast<F>(address);
}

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
  // Local, and never closed: the libraries stay for the life of the process
  // (the mixer's audio thread may run their code up to its end).
  void* mixer = dlopen(mixerName, RTLD_LAZY | RTLD_LOCAL);
  if (mixer == nullptr) return LoaderError("cannot open the sound mixer");
  void* synth = dlopen(synthName, RTLD_LAZY | RTLD_LOCAL);
  if (synth == nullptr) return LoaderError("cannot open the MIDI synthesiser");
  CSoundLibraries found;
  std::string why;
#define LUMOX_MIXER_SLOT(name, member) FindFunction(mixer, #name, found.mix.member, why);
#define LUMOX_SYNTH_SLOT(name, member) FindFunction(synth, #name, found.fluid.member, why);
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

bool SoundLibrariesLoaded() {
  CLoader& loader = Loader();
  std::lock_guard<std::mutex> hold(loader.lock);
  return loader.done;
}

const std::string& SoundLibrariesFailure() {
  SoundLibraries();
  return Loader().failure;
}
