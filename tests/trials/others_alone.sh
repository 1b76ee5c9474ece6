#!/usr/bin/env bash
# As a trial ends, however it ends, it stops what it started that still runs, and nothing else. A
# process that has ended leaves its number for the system to give to any other program's, maybe
# another trial's game or X server, and the numbers come round again within minutes when many
# trials run at once. Here a helper of a trial's, a trial's game and a trial's X server each end
# early, and a stranger then takes each one's number: the trial must not take the stranger for its
# game, and the stranger must outlive the trial. Needs root, for a table of process numbers of its
# own, in which the next number can be chosen.
#   others_alone.sh
set -euo pipefail

if [ "${1:-}" != inside ]; then
  if [ "$(id -u)" != 0 ] || ! unshare --pid --fork --mount-proc true 2>/dev/null; then
    echo "SKIPPED: needs root, for a table of process numbers of its own"
    exit 77
  fi
  exec unshare --pid --fork --mount-proc "$0" inside
fi
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# Starts a stranger, no process of the trial's, with the given number. The shell's process for
# setsid takes the number before it, and setsid's own child the number itself.
stranger_at() {
  echo $(($1 - 2)) >/proc/sys/kernel/ns_last_pid
  env -u VESK_TRIAL setsid -f sleep 600 # no process of the trial's, nor marked as one
  for _ in $(seq 500); do # setsid does not wait for its child to become sleep
    [ "$(cat "/proc/$1/comm" 2>/dev/null)" != sleep ] || return 0
    sleep 0.01
  done
  echo "FAILED: could not start a stranger with the number $1"
  exit 1
}
export -f stranger_at
# Waits until the system has let go of an ended process's number.
let_go() {
  while [ -e "/proc/$1" ]; do sleep 0.05; done
}
export -f let_go
alive() { [ -e "/proc/$1" ] && [ "$(ps -o stat= -p "$1" | cut -c1)" != Z ]; }

# A helper that the trial stops itself, as it stops the unmapper.
(
  source "$here/real_game.sh"
  sleep 600 &
  helpers+=($!)
  # Once it is the helper, rather than the trial's shell on its way to become it.
  until [ "$(cat "/proc/${helpers[-1]}/comm")" = sleep ]; do sleep 0.01; done
  kill "${helpers[-1]}"
  let_go "${helpers[-1]}"
  stranger_at "${helpers[-1]}"
  echo "${helpers[-1]}" >"$folder/helper"
)
# The trial's game, which ends by itself before the trial looks whether it still runs, and which
# the trial then asks to end, as it does a game that plays on.
(
  source "$here/real_game.sh"
  sleep 0.1 &
  game=$!
  let_go "$game"
  stranger_at "$game"
  echo "$game" >"$folder/game"
  ! running || : >"$folder/game.taken"
  send TERM "$game"
)
# The trial's X server, which ends before the trial does.
"$here/../../tools/with_display.sh" 320x240x24 bash -c \
  'server=$(pgrep -x Xvfb); kill "$server"; let_go "$server"; stranger_at "$server"
   echo "$server" >"$0/server"' "$folder"

failed=0
for whose in helper game server; do
  if [ ! -s "$folder/$whose" ]; then
    echo "FAILED: no stranger took the number of the trial's $whose"
    failed=1
  elif ! alive "$(cat "$folder/$whose")"; then
    echo "FAILED: the trial stopped a stranger that had the number of its $whose"
    failed=1
  fi
done
if [ -e "$folder/game.taken" ]; then
  echo "FAILED: the trial took the stranger that had the number of its game for the game"
  failed=1
fi
[ $failed = 0 ] && echo "the strangers outlived the trials"
