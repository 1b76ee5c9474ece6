#!/usr/bin/env bash
# Another program destroys the game's window, six times in a row and at different moments, maybe
# under openbox. Each time the game says so in one line and ends by itself within five seconds, as
# if the player had closed it, and the progress is still there. Needs an X display of its own:
#   tools/with_display.sh 1366x768x24 closed_window.sh BUILD_FOLDER [openbox]
set -euo pipefail

source "$(dirname "$0")/real_game.sh"

[ -z "${2:-}" ] || manage

# The first time, in a level that has just been solved.
start "$1/vesk"
solve_first_level
quit

shown() { window=$(xdotool search --onlyvisible --name '^Vesk$'); }

for time in $(seq 6); do
  "$1/vesk" 2>"$log" &
  game=$!
  await shown
  sleep "0.$((time * 15))"
  xdotool windowclose "$window"
  for _ in $(seq 50); do
    running || break
    sleep 0.1
  done
  running && fail "the game went on for 5 s after its window was closed, time $time"
  await_end
  [ $status = 0 ] || fail "the game ended with $status when its window was closed, time $time"
  [ "$(wc -l <"$log")" = 1 ] && grep -q 'another program closed the window' "$log" ||
    fail "no clear line when its window was closed, time $time"
done

start "$1/vesk"
logged 'levelcount 1' || fail "the progress is gone after another program closed the window"
quit
