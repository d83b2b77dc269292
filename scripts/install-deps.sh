#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  cmake g++ make ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev
  # MIDI music is synthesised by FluidSynth itself, so that the soundfont
  # stays loaded between tracks.
  libfluidsynth-dev
  libfreetype-dev libfontconfig-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  fluid-soundfont-gm
  xvfb
  # The window check sends keys to the real player through the X server.
  xdotool
  # The system message boxes are drawn by SDL with the X server's own core
  # fonts: the base set and the Japanese set, or their texts come out garbled.
  xfonts-base xfonts-intl-japanese
  # The message-box test takes its screenshot of the virtual X server with xwd.
  x11-apps
  # Benchmark tool: bench/compare-lua.sh runs the interpreter's programs
  # beside the same programs in Lua.
  lua5.4
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
