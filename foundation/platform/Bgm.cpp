#include "foundation/platform/Bgm.h"

#include "foundation/platform/ScenarioFiles.h"
#include "foundation/platform/SoundBackend.h"
#include "foundation/platform/SoundEffects.h"

// Where Debian's GM soundfont package puts its font; a build setting, since the
// player reads no environment variables.
#ifndef LUMOX_SOUNDFONT
#define LUMOX_SOUNDFONT "/usr/share/sounds/sf2/FluidR3_GM.sf2"
#endif

namespace {

constexpr int kShortestName = 5;

CString g_CurrentName;
bool g_Loop = false;
CString g_SuspendedName;
bool g_MusicOpen = false;

// Music plays only for the two formats the games were made with.
bool IsMusicFile(const CString& name) {
  std::string_view text(name.GetText(), name.GetLength());
  std::string_view ext = text.substr(text.size() - 4);
  return SameNameIgnoringCase(ext, ".mid") || SameNameIgnoringCase(ext, ".mp3");
}

// Loads and starts the current track; false when nothing plays.
bool StartTrack(const CString& name, bool loop) {
  if (!IsMusicFile(name) || !IsSoundOpen()) return false;
  std::string path = ResolveSoundFile(name);
  if (path.empty()) return false;
  ISoundBackend& backend = SoundBackend();
  if (!backend.LoadMusic(path)) return false;
  if (!backend.PlayMusic(loop)) {
    backend.FreeMusic();
    return false;
  }
  g_MusicOpen = true;
  return true;
}

}  // namespace

const char* BgmSoundFontPath() { return LUMOX_SOUNDFONT; }

void InitBgm() {
  g_Loop = false;
  g_MusicOpen = false;
  g_CurrentName = "";
  SoundBackend().StartMusic(BgmSoundFontPath());
}

void ShutdownBgm() {
  StopBgm();
  SoundBackend().StopMusic();
}

bool PlayBgm(const CString& name, bool loop) {
  if (name.GetLength() < kShortestName) {
    StopBgm();
    return false;
  }
  if (loop && g_Loop && SameNameIgnoringCase(name.GetText(), g_CurrentName.GetText())) return true;
  StopBgm();
  g_Loop = loop;
  g_CurrentName = name;
  // A track that did not start is not current, so asking for it again tries
  // again instead of reporting that it goes on.
  if (!StartTrack(name, loop)) g_CurrentName = "";
  return false;
}

void StopBgm() {
  g_CurrentName = "";
  if (!g_MusicOpen) return;
  ISoundBackend& backend = SoundBackend();
  backend.HaltMusic();
  backend.FreeMusic();
  g_MusicOpen = false;
}

void SuspendBgm() {
  g_SuspendedName = g_CurrentName;
  StopBgm();
}

void ResumeBgm() {
  if (g_Loop) PlayBgm(g_SuspendedName, true);
}
