#pragma once
// SDL2_mixer and FluidSynth are opened at run time, not linked: with what
// they bring in (glib, libsndfile, JACK, PulseAudio, readline, D-Bus and the
// decoders, some forty libraries) they took longer to load than the window
// took to open. A loader thread, started when sound starts up (after the
// window and the game's resources) or, in test play, once the title's first
// picture is shown, opens them while the title comes up; the device opens
// at the first frame that finds them loaded.
//
// The functions are reached through these tables, never by name, so the
// program links neither library.

#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <string>

// Every mixer function the program calls: the table's member is the
// function's name without "Mix_".
#define LUMOX_MIXER_FUNCTIONS(X) \
  X(Mix_OpenAudio, OpenAudio)     \
  X(Mix_AllocateChannels, AllocateChannels) \
  X(Mix_CloseAudio, CloseAudio)   \
  X(Mix_LoadWAV, LoadWAV)         \
  X(Mix_HaltChannel, HaltChannel) \
  X(Mix_FreeChunk, FreeChunk)     \
  X(Mix_PlayChannel, PlayChannel) \
  X(Mix_Playing, Playing)         \
  X(Mix_QuerySpec, QuerySpec)     \
  X(Mix_Init, Init)               \
  X(Mix_SetSoundFonts, SetSoundFonts) \
  X(Mix_LoadMUS, LoadMUS)         \
  X(Mix_PlayMusic, PlayMusic)     \
  X(Mix_FreeMusic, FreeMusic)     \
  X(Mix_Quit, Quit)               \
  X(Mix_HaltMusic, HaltMusic)     \
  X(Mix_HookMusic, HookMusic)

// Every synthesiser function: the member is the name without "fluid_" (and
// "new_fluid_"/"delete_fluid_" become new_/delete_).
#define LUMOX_SYNTH_FUNCTIONS(X)                      \
  X(new_fluid_settings, new_settings)                 \
  X(delete_fluid_settings, delete_settings)           \
  X(fluid_settings_setint, settings_setint)           \
  X(fluid_settings_setnum, settings_setnum)           \
  X(fluid_settings_setstr, settings_setstr)           \
  X(new_fluid_synth, new_synth)                       \
  X(delete_fluid_synth, delete_synth)                 \
  X(fluid_synth_sfload, synth_sfload)                 \
  X(fluid_synth_program_select, synth_program_select) \
  X(fluid_synth_all_sounds_off, synth_all_sounds_off) \
  X(fluid_synth_system_reset, synth_system_reset)     \
  X(fluid_synth_write_s16, synth_write_s16)           \
  X(new_fluid_player, new_player)                     \
  X(delete_fluid_player, delete_player)               \
  X(fluid_player_add_mem, player_add_mem)             \
  X(fluid_player_set_loop, player_set_loop)           \
  X(fluid_player_play, player_play)                   \
  X(fluid_player_stop, player_stop)

#define LUMOX_DECLARE_SOUND_FUNCTION(name, member) decltype(&::name) member = nullptr;

struct CMixerLibrary {
  LUMOX_MIXER_FUNCTIONS(LUMOX_DECLARE_SOUND_FUNCTION)
};

struct CSynthLibrary {
  LUMOX_SYNTH_FUNCTIONS(LUMOX_DECLARE_SOUND_FUNCTION)
};

#undef LUMOX_DECLARE_SOUND_FUNCTION

struct CSoundLibraries {
  CMixerLibrary mix;
  CSynthLibrary fluid;
};

// Starts opening the libraries on a thread of their own; again, nothing.
void BeginLoadingSoundLibraries();

// The libraries' functions, once open: waits for the loader (or, when none
// was started, opens them on the calling thread). Null when a library or a
// function is missing; SoundLibrariesFailure then says which and why.
const CSoundLibraries* SoundLibraries();
const std::string& SoundLibrariesFailure();
// Whether the loader has finished, so that SoundLibraries answers at once.
bool SoundLibrariesLoaded();
// Waits for a loader that was started to finish; nothing when none was. A
// program that ends through exit() calls it first: the C library would
// otherwise run the exit's clean-up beside the start-up code of the
// libraries still being opened (seen as an assertion failing inside one the
// synthesiser pulls in).
void FinishLoadingSoundLibraries();

// Opens the named libraries into libraries, now, on the calling thread; the
// text of the failure, or "" when every function was found. (The
// program's own pair goes through SoundLibraries.)
std::string LoadSoundLibraries(const char* mixerName, const char* synthName, CSoundLibraries& libraries);
