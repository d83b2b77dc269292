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
// The decoders wait for the device's open that sound start-up left for
// later, and so does a track asked for meanwhile (only the latest).
bool g_MusicStartPending = false;
std::string g_QueuedPath;
bool g_QueuedLoop = false;

// Music plays only for the two formats the games were made with.
bool IsMusicFile(const CString& name) {
  std::string_view text(name.GetText(), name.GetLength());
  std::string_view ext = text.substr(text.size() - 4);
  return SameNameIgnoringCase(ext, ".mid") || SameNameIgnoringCase(ext, ".mp3");
}

// Loads and starts the file at path; false when nothing plays.
bool StartPath(const std::string& path, bool loop) {
  ISoundBackend& backend = SoundBackend();
  if (!backend.LoadMusic(path)) return false;
  if (!backend.PlayMusic(loop)) {
    backend.FreeMusic();
    return false;
  }
  g_MusicOpen = true;
  return true;
}

// Loads and starts the current track; false when nothing plays.
bool StartTrack(const CString& name, bool loop) {
  if (!IsMusicFile(name) || (!IsSoundOpen() && !g_MusicStartPending)) return false;
  std::string path = ResolveSoundFile(name);
  if (path.empty()) return false;
  if (g_MusicStartPending) {
    g_QueuedPath = path;
    g_QueuedLoop = loop;
    g_MusicOpen = true;
    return true;
  }
  return StartPath(path, loop);
}

}  // namespace

const char* BgmSoundFontPath() { return LUMOX_SOUNDFONT; }

void InitBgm() {
  g_Loop = false;
  g_MusicOpen = false;
  g_CurrentName = "";
  g_QueuedPath.clear();
  g_MusicStartPending = IsSoundStartPending();
  if (!g_MusicStartPending) SoundBackend().StartMusic(BgmSoundFontPath());
}

void ShutdownBgm() {
  StopBgm();
  if (g_MusicStartPending) {
    g_MusicStartPending = false;  // the decoders never started
    return;
  }
  SoundBackend().StopMusic();
}

void ServiceSoundStart() {
  if (!FinishSoundStart(false) || !g_MusicStartPending) return;
  g_MusicStartPending = false;
  std::string path;
  path.swap(g_QueuedPath);
  if (!IsSoundOpen()) {
    // The device did not open (its box has said so): the track asked for
    // meanwhile never plays, and asking for it again tries again.
    if (g_MusicOpen) g_CurrentName = "";
    g_MusicOpen = false;
    return;
  }
  SoundBackend().StartMusic(BgmSoundFontPath());
  if (!g_MusicOpen) return;
  g_MusicOpen = false;
  if (!StartPath(path, g_QueuedLoop)) g_CurrentName = "";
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
  g_MusicOpen = false;
  if (g_MusicStartPending) {
    g_QueuedPath.clear();
    return;
  }
  ISoundBackend& backend = SoundBackend();
  backend.HaltMusic();
  backend.FreeMusic();
}

void SuspendBgm() {
  g_SuspendedName = g_CurrentName;
  StopBgm();
}

void ResumeBgm() {
  if (g_Loop) PlayBgm(g_SuspendedName, true);
}
