#!/usr/bin/env bash
# Installs what is needed, builds the player, writes the demo scenario into
# the build tree with the project's own writer and test-plays it. The checks
# it makes first (another copy running, no sound device) are in
# play-checks.sh.
#
# The demo's own files (Main.lx2, MAP, DATA) are written afresh on every run;
# what the player itself keeps in the folder (the settings in Config.dat, the
# save files Global.ls and Local*.ls) stays from one run to the next.
set -euo pipefail
cd "$(dirname "$0")/.."

# The player opens a window; without a display it could only fail. A video
# driver chosen by hand (SDL_VIDEODRIVER) is taken as the user's own choice.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "play.sh: no display to open the game's window in (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run it on a desktop session, or without a screen under a virtual X server:" >&2
  echo "  xvfb-run -a bash scripts/play.sh" >&2
  exit 1
fi

# One copy of the player runs per user; a second would only wait in front of
# its refusal. Found out before anything is installed or built.
bash scripts/play-checks.sh running-copy

bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/release -j "$(nproc)" --target lumox2run make_demo_scenario sound_check
demo="$(pwd)/build/release/demo"
build/release/tools/make_demo_scenario "$demo"

# Without a usable sound device the player would open with a box about it;
# the demo plays silently instead, through SDL's sound driver that plays
# nowhere. (A player started by hand still shows the box.)
if ! bash scripts/play-checks.sh sound build/release/tools/sound_check; then
  export SDL_AUDIODRIVER=dummy
fi

echo "Playing $demo/Main.lx2"
echo "Keys: arrows move and choose, Z confirms, X cancels (the README lists the others)."
echo "Escape or the window's close button ends the game."
exec build/release/lumox2run DMXSP6PMS_KBFN "$demo/Main.lx2"
