#!/usr/bin/env bash
# Start-up, memory and processor time of the player on the demo scenario.
#
# 1. Time from launch to the first presented title picture, beside the anchor
#    (bench_minimal_window: a program built with the project that opens the
#    same window and presents once through the same renderer), launched
#    alternately, several rounds each: the wall-clock time and the processor
#    time each had used by then; prints each round, the medians and their
#    ratios. On a busy machine the wall-clock times mostly measure waiting
#    for a processor; the processor times hold better. A probe preloaded
#    into both (bench_startup_probe) notes the first presented picture that
#    is not all black and the one presented just before it. In the player's
#    test play (as scripts/play.sh starts it) everything before the title is
#    black, and the title's reveal begins with an all-black frame (its band
#    starts above the screen), the next frame being its first lit one, one
#    title frame (1/30 s) later. So two figures: the title's first frame (the
#    picture before the first lit one) and the first lit title picture; each
#    also as the median of the rounds' own ratios, which a machine's load
#    drifting during the run moves less.
# 2. One more run of the player: its resident size split by mapping (the GL
#    and X libraries, the soundfont, the heap, the rest) at the title and
#    while walking in the town, and the busiest 10-second window of processor
#    time from launch on.
#
# Usage: bench/startup.sh [rounds]   (default 5; LUMOX_BUILD names the build
# folder, default build/release, built with the targets lumox2run,
# make_demo_scenario, bench_minimal_window and bench_startup_probe)
# Needs a display: without one it runs itself under xvfb-run.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${LUMOX_BUILD:-$here/../build/release}"
rounds="${1:-5}"
player="$build/lumox2run"
minimal="$build/bench/bench_minimal_window"
probe="$build/bench/libbench_startup_probe.so"
maker="$build/tools/make_demo_scenario"
for f in "$player" "$minimal" "$probe" "$maker"; do
  if [ ! -e "$f" ]; then
    echo "missing $f: build the targets lumox2run make_demo_scenario bench_minimal_window bench_startup_probe" >&2
    exit 1
  fi
done
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

work="$(mktemp -d)"
running=""
cleanup() {
  if [ -n "$running" ]; then kill "$running" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
"$maker" "$work/demo" >/dev/null
export SDL_AUDIODRIVER=dummy

# The player keeps to one copy per user through a lock file in the user's
# runtime folder, or else in ~/.lumox2run of the home the password database
# names. When another copy holds it, both programs run (alike, so the timing
# stays fair) in a private mount namespace where that folder is empty.
home="$(getent passwd "$(id -u)" | cut -d: -f6)"
lockdir="/run/user/$(id -u)"
[ -d "$lockdir" ] || lockdir="$home/.lumox2run"
prefix=()
if [ -e "$lockdir/lumox2run.lock" ] && ! flock -n "$lockdir/lumox2run.lock" true; then
  if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null; then
    echo "another copy of the player runs (it holds $lockdir/lumox2run.lock): close it first" >&2
    exit 1
  fi
  prefix=(unshare -m sh -c 'mount -t tmpfs lumox-lock "$0" && exec "$@"' "$lockdir")
fi

now_ns() { date +%s%N; }

# launch OUT PROGRAM ARGS...: starts the program with the probe writing to
# OUT; its process id goes to $running.
launch() {
  local out="$1"
  shift
  rm -f "$out"
  "${prefix[@]}" env LUMOX_PROBE_OUT="$out" LD_PRELOAD="$probe" "$@" &
  running=$!
}

# waits (60 s at most) for the probe's note; prints it
wait_for_picture() {
  local out="$1"
  for _ in $(seq 600); do
    if [ -s "$out" ]; then
      cat "$out"
      return 0
    fi
    sleep 0.1
  done
  echo "no picture within 60 s" >&2
  return 1
}

stop_running() {
  kill "$running" 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 "$running" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$running" 2>/dev/null || true
  wait "$running" 2>/dev/null || true
  running=""
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# --- 1. time to the first picture ---------------------------------------
# One run: sets $measured to "wall processor" in microseconds, from launch
# to the first lit picture, then the same for the picture before it (the
# first lit one again when fewer than SKIP black pictures came before it).
# (Not in a subshell: the program must stay ours.)
time_to_picture() {
  local out="$1" skip="$2" start shown
  shift 2
  start=$(now_ns)
  launch "$out" "$@"
  shown=$(wait_for_picture "$out")
  set -- $shown
  measured="$(( ($1 - start) / 1000 )) $(( $2 / 1000 ))"
  if [ "${5:-0}" -ge "$skip" ] && [ "$skip" -gt 0 ]; then
    measured="$measured $(( ($3 - start) / 1000 )) $(( $4 / 1000 ))"
  else
    [ "$skip" -gt 0 ] && echo "only ${5:-0} black pictures before the first lit one: the title's first frame is not told apart" >&2
    measured="$measured $(( ($1 - start) / 1000 )) $(( $2 / 1000 ))"
  fi
}

settle=0.5
ours=()
anchor=()
printf '%-6s %26s %26s %26s\n' round "title 1st frame wall/cpu" "first lit title wall/cpu" "minimal wall/cpu ms"
for ((i = 1; i <= rounds; ++i)); do
  # The window's first picture and the title's first frame are black.
  time_to_picture "$work/player.time" 2 "$player" DMXSP6PMS_KBFN "$work/demo/Main.lx2"
  ours+=("$measured")
  stop_running
  # The display server finishes with a window that went before it serves
  # the next one: each program starts on a settled server.
  sleep "$settle"
  time_to_picture "$work/minimal.time" 0 "$minimal"
  anchor+=("$measured")
  wait "$running" 2>/dev/null || true
  running=""
  sleep "$settle"
  awk -v r="$i" -v a="${ours[-1]}" -v b="${anchor[-1]}" 'BEGIN {
    split(a, x, " "); split(b, y, " ")
    printf "%-6s %17.1f / %6.1f %17.1f / %6.1f %17.1f / %6.1f\n", r, x[3] / 1000, x[4] / 1000, x[1] / 1000, x[2] / 1000, y[1] / 1000, y[2] / 1000 }'
done
column() { for row in "$@"; do echo "$row"; done | awk -v k="$field" '{ print $k }' | median; }
field=1; litWall=$(column "${ours[@]}"); anchorWall=$(column "${anchor[@]}")
field=2; litCpu=$(column "${ours[@]}"); anchorCpu=$(column "${anchor[@]}")
field=3; firstWall=$(column "${ours[@]}")
field=4; firstCpu=$(column "${ours[@]}")
awk -v fw="$firstWall" -v fc="$firstCpu" -v lw="$litWall" -v lc="$litCpu" -v c="$anchorWall" -v d="$anchorCpu" 'BEGIN {
  printf "%-6s %17.1f / %6.1f %17.1f / %6.1f %17.1f / %6.1f\n", "median", fw / 1000, fc / 1000, lw / 1000, lc / 1000, c / 1000, d / 1000
  printf "title first frame / minimal: wall-clock %.2fx, processor %.2fx\n", fw / c, fc / d
  printf "first lit title picture / minimal: wall-clock %.2fx, processor %.2fx\n", lw / c, lc / d }'
# The load of a shared machine drifts from moment to moment, and a player
# round and the minimal round after it share the load of theirs: the median
# of the rounds' own ratios holds better across runs than the ratio of the
# medians above.
round_ratio() {
  local i
  for ((i = 0; i < rounds; ++i)); do
    awk -v a="${ours[i]}" -v b="${anchor[i]}" -v k="$1" 'BEGIN { split(a, x, " "); split(b, y, " "); print x[k] / y[1] }'
  done | median
}
printf "median of the rounds' own wall-clock ratios: title first frame %.2fx, first lit title picture %.2fx\n" \
  "$(round_ratio 3)" "$(round_ratio 1)"

# --- 2. memory and processor time ---------------------------------------
# Resident kB of a process by kind of mapping. The soundfont's samples are
# the memory FluidSynth locks (its synth.lock-memory default); where locking
# is not allowed they count as heap.
memory_report() {
  awk -v label="$2" '
    /^[0-9a-f]+-[0-9a-f]+ / {
      path = (NF >= 6) ? $6 : ""
      if (path ~ /(libGL|libGLX|libGLdispatch|libEGL|libgbm|libglapi|libLLVM|_dri\.so|libdrm|libX|libxcb|libxshmfence|libz3|libsensors|libedit|libelf|libwayland|libvulkan|libxkbcommon)/) kind = "glx"
      else if (path == "" || path == "[heap]") kind = "heap"
      else kind = "rest"
      next
    }
    /^Rss:/ { kb[kind] += $2; total += $2 }
    /^Locked:/ { if (kind == "heap") { kb["heap"] -= $2; kb["font"] += $2 } }
    END {
      printf "%-8s resident %6.1f MB: GL and X libraries %5.1f, soundfont %5.1f, heap %5.1f, rest %5.1f; apart from GL and X %5.1f MB\n",
        label, total / 1024, kb["glx"] / 1024, kb["font"] / 1024, kb["heap"] / 1024, kb["rest"] / 1024, (total - kb["glx"]) / 1024
    }' "/proc/$1/smaps"
}

# Processor ticks (user + system) of the process, once every 0.5 s, with
# the milliseconds since launch.
sample_processor() {
  local pid="$1" start="$2" line
  while line=$(cat "/proc/$pid/stat" 2>/dev/null); do
    line="${line##*) }"
    set -- $line
    echo "$(( ($(now_ns) - start) / 1000000 )) $(( ${12} + ${13} ))"
    sleep 0.5
  done
}

# A key held for the given seconds (0.2 by default), in one xdotool run so
# that a busy machine does not stretch the hold into the menus' key repeat.
key() {
  xdotool keydown "$1" sleep "${2:-0.2}" keyup "$1"
  sleep 0.3
}

start=$(now_ns)
launch "$work/memory.time" "$player" DMXSP6PMS_KBFN "$work/demo/Main.lx2"
sample_processor "$running" "$start" >"$work/processor" &
sampler=$!
wait_for_picture "$work/memory.time" >/dev/null
sleep 5
echo
memory_report "$running" title
# Z brings the title menu, Up chooses New Game, Z starts it in the town.
key z
sleep 1.5
key Up
sleep 0.5
key z
sleep 3
for direction in Right Left Right Left; do key "$direction" 2.5; done
memory_report "$running" walking
stop_running
wait "$sampler" 2>/dev/null || true
awk -v hz="$(getconf CLK_TCK)" '
  { t[NR] = $1; c[NR] = $2 }
  END {
    worst = 0; at = 0
    for (i = 1; i <= NR; ++i)
      for (j = i + 1; j <= NR; ++j)
        if (t[j] - t[i] >= 10000) {
          share = (c[j] - c[i]) / hz / ((t[j] - t[i]) / 1000) * 100
          if (share > worst) { worst = share; at = t[i] }
          break
        }
    printf "busiest 10 s window from launch: %.1f %% of a core (from %.1f s); whole run %.1f s, %.1f %%\n",
      worst, at / 1000, t[NR] / 1000, (c[NR] - c[1]) / hz / ((t[NR] - t[1]) / 1000) * 100
  }' "$work/processor"
