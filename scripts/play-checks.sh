#!/usr/bin/env bash
# The machine checks that scripts/play.sh makes before it starts the player,
# so that the player never waits in front of a box that nobody sees:
#
#   play-checks.sh running-copy [LOCK]
#       Ends with status 1, saying so in one line, when another copy of the
#       player runs (it holds its lock file, LOCK or the player's own);
#       status 0 and nothing said otherwise. Builds and writes nothing.
#   play-checks.sh lock-path
#       Prints the player's lock file; status 1 when it keeps none.
#   play-checks.sh sound CHECKER
#       Runs CHECKER (the project's sound_check) under the environment the
#       player would get. Status 0 when a sound device opens; otherwise one
#       line saying that the demo will be silent, and status 1.
set -euo pipefail

# A folder of the user's alone, as the player requires of its lock's folder:
# a real folder, owned by the user, writable by nobody else.
private_folder() {
  local folder="$1"
  [ -d "$folder" ] && [ ! -L "$folder" ] || return 1
  [ "$(stat -c %u "$folder")" = "$(id -u)" ] || return 1
  local mode
  mode="$(stat -c %a "$folder")"
  (( (8#$mode & 8#022) == 0 ))
}

# The player keeps its lock in the user's runtime folder, or else in
# ~/.lumox2run, the home taken from the password database as it does.
lock_path() {
  local runtime="/run/user/$(id -u)"
  if private_folder "$runtime"; then
    echo "$runtime/lumox2run.lock"
    return 0
  fi
  local home
  home="$(getent passwd "$(id -u)" | cut -d: -f6)"
  if [ -n "$home" ] && private_folder "$home/.lumox2run"; then
    echo "$home/.lumox2run/lumox2run.lock"
    return 0
  fi
  return 1
}

# The lock is an advisory lock on the file: whoever cannot take it at once
# meets a running copy. A missing file is never made here.
running_copy() {
  local lock="${1:-}"
  if [ -z "$lock" ]; then
    lock="$(lock_path)" || return 0
  fi
  [ -f "$lock" ] || return 0
  command -v flock > /dev/null || return 0
  if ! flock -n "$lock" true 2> /dev/null; then
    echo "play.sh: another copy of the player is running (it holds the lock $lock); one copy per user may run at a time: close it, then run play.sh again." >&2
    return 1
  fi
}

sound() {
  local checker="$1" reason
  if reason="$("$checker" 2>&1)"; then return 0; fi
  reason="${reason//$'\n'/ }"
  echo "play.sh: no usable sound device (${reason:-no reason given}): the demo will be silent." >&2
  return 1
}

case "${1:-}" in
  running-copy) running_copy "${2:-}" ;;
  lock-path) lock_path ;;
  sound) sound "${2:?the sound checker to run}" ;;
  *)
    echo "usage: play-checks.sh running-copy [LOCK] | lock-path | sound CHECKER" >&2
    exit 2
    ;;
esac
