#!/usr/bin/env bash
# Installs the game, plays it with the mouse from the splash through level 1, starts it again and
# finds the progress. Also checks how it fails. Needs an X display of its own:
#   tools/with_display.sh 640x900x24 play_for_real.sh BUILD_FOLDER
set -euo pipefail

source "$(dirname "$0")/real_game.sh"
cmake --install "$1" --prefix "$work/prefix" >/dev/null
built=$(realpath "$1/vesk")
installed=$work/prefix/bin/vesk
cd "$work"

# The game must end with one line that holds the given words.
expect_refusal() {
  local words=$1
  shift
  if timeout 30 "$@" 2>"$log"; then fail "it started, though: $words"; fi
  [ "$(wc -l <"$log")" = 1 ] && grep -q "$words" "$log" || fail "no clear line for: $words"
}

start "$built"
solve_first_level
quit

# Larger than any display, though short of the largest size that X allows.
resize_beyond_the_screen() {
  xdotool windowsize "$window" 32767 16384
  sleep 1.5
  running || fail "the game ended when its window grew beyond the screen"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" -le 640 ] && [ "$HEIGHT" -le 900 ] || fail "the window stayed at ${WIDTH}x$HEIGHT"
  xdotool windowsize "$window" 480 800
}

start "$installed"
logged 'levelcount 1' || fail "the progress is gone"
resize_beyond_the_screen
open_level 240 220 # level 2 has lost its cover
quit

expect_refusal 'no display' env -u DISPLAY "$built"
expect_refusal 'no display: the graphics driver refused OpenGL' \
  env LIBGL_DRIVERS_PATH=/nonexistent "$built"
expect_refusal "'software' renderer" env SDL_RENDER_DRIVER=software "$built"
rm "$work/prefix/share/vesk/icons/Tema.svg"
expect_refusal 'Tema.svg' "$installed"
