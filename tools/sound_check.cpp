// Tells whether the player's sound would start on this machine, without
// starting the player: the same device calls in the same order as the
// player's sound start-up, then everything closed again. scripts/play.sh asks
// before the demo, so that a machine without a sound device plays the demo
// silently instead of opening with a box.
//
// Status 0 when a device opens. Otherwise status 1 and the platform's reason
// on standard error in one line; what the sound libraries said on their own
// while trying (ALSA's lines about missing cards) is left out.

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/platform/HeldStandardError.h"
#include "foundation/platform/SoundBackend.h"

namespace {

bool OpenSoundDevice(ISoundBackend& backend, std::string* reason) {
  if (!backend.StartAudio()) {
    *reason = backend.FailureReason();
    return false;
  }
  if (!backend.OpenMixer()) {
    *reason = backend.FailureReason();
    backend.StopAudio();
    return false;
  }
  backend.CloseMixer();
  backend.StopAudio();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
    std::fputs("usage: sound_check\n"
               "Ends with 0 when the player's sound device opens, else 1 and the reason.\n",
               help ? stdout : stderr);
    return help ? 0 : 2;
  }
  std::string reason;
  CHeldStandardError libraryNoise;
  if (OpenSoundDevice(MixerSoundBackend(), &reason)) return 0;
  libraryNoise.Drop();
  std::fprintf(stderr, "%s\n", reason.empty() ? "the sound device does not open" : reason.c_str());
  return 1;
}
