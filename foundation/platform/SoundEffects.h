#pragma once
// Sound effects from the scenario's SOUND folder. Up to 256 loaded effects stay
// cached, one per mixer slot, most recently used first, so a repeated effect
// costs no file access. An effect that is still playing is never restarted:
// asking for it again loads a second copy into another slot, so it overlaps.

#include <string>

#include "foundation/core/CString.h"

// The messages of a sound start that fails. The second is kept with its
// siblings although nothing raises it: the mixer has no interface to look up.
inline constexpr const char* kSoundLoadFailedText = "EZSound.dll がロードできません。";
inline constexpr const char* kSoundInterfaceFailedText = "EZSound インタフェースの取得に失敗しました。";
inline constexpr const char* kSoundInitFailedText = "EZSound インタフェースの初期化に失敗しました。";

// Opens the audio device (44,100 Hz, 16 bits, 256 slots). On failure shows the
// matching message, writes it with the platform's reason to standard error
// and returns false; the game goes on silently: every later sound call then
// does nothing.
//
//
// With kWhenReady, where the mixer is not ready (its library is not loaded)
// the device opens later instead: loading begins at once on a thread of its
// own, the first frame that finds it loaded opens it
// (ServiceSoundStart), and an effect asked for before then waits for it.
// Until then no sound is open; a failure then is reported as here.
// kAfterNextFrame is kWhenReady with the loading begun by the next frame,
// once its picture is shown: mapping the mixer's libraries costs a picture
// being made meanwhile several milliseconds.
enum class SoundOpen { kNow, kWhenReady, kAfterNextFrame };
bool InitSound(SoundOpen open = SoundOpen::kNow);
// The device's open that InitSound left for later, when what it needs is
// ready or, with wait, after waiting for it; true once nothing is left
// pending (opened or failed).
bool FinishSoundStart(bool wait);
// Whether InitSound left the device's open for later and it has not happened.
bool IsSoundStartPending();
// Frees every cached effect and closes the device; nothing when it never opened.
void ShutdownSound();
// Whether the audio device is open; music needs it too.
bool IsSoundOpen();

// The scenario folder whose SOUND folder effects and music come from.
void SetSoundScenarioFolder(const std::string& scenarioDir);
// The full path of a sound or music name inside that SOUND folder, or empty
// when it does not resolve there (absolute names and ".." never do).
std::string ResolveSoundFile(const CString& name);

// Plays an effect by name (compared without regard to case). Names shorter
// than 5 bytes are ignored. With wait set, returns only when the effect's
// length has passed from the end of the current frame (or from now, when that
// end has passed). False when nothing could be played.
bool PlaySoundEffect(const CString& name, bool wait);
