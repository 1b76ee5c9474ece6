#!/usr/bin/env bash
# Starts the game on a screen of some size and depth, maybe under openbox and maybe with a panel,
# and checks that its window opens within the usable area, at the size asked for where that fits,
# and draws there in its own colours. Then it stops the game in the middle of a drag, as Ctrl-Z or
# a debugger would, and checks that other programs still get answers from the display. Needs an X
# display of its own, and the folder with the trials' helpers:
#   tools/with_display.sh 800x600x24 draws_on_screen.sh BUILD_FOLDER [openbox [panel]]
set -euo pipefail

source "$(dirname "$0")/real_game.sh"

[ -z "${2:-}" ] || manage "$1" "$2"
if [ -n "${3:-}" ]; then
  desktop "$1" panel 40
  await eval 'usable_area; [ $area_height -lt $(xdotool getdisplaygeometry | cut -d" " -f2) ]'
fi
desktop "$1" sizes
start "$1/vesk"

await within_area
# The whole frame would fit at the size asked for, so that is the size.
if [ $((480 + left + right)) -le "$area_width" ] && [ $((800 + top + bottom)) -le "$area_height" ]; then
  [ "$width" = 480 ] && [ "$height" = 800 ] || fail "the window is ${width}x$height, not 480x800"
fi
# Never larger than the usable area, not even before it was first fitted with its frame.
largest=$(awk -v w="$window" '$1 == w && $2 ~ /^[0-9]+$/ { if ($2 > x) x = $2; if ($3 > y) y = $3 } END { print x, y }' \
  "$work/sizes")
read -r widest highest <<<"$largest"
[ "$widest" -le "$area_width" ] && [ "$highest" -le "$area_height" ] ||
  fail "the window was ${widest} wide and ${highest} high at times, in a usable area of ${area_width}x$area_height"
# A window manager has the largest size before it takes the window, and holds any resize to it.
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
[ "$(grep -m1 "^$window mapped " "$work/sizes")" = "$window mapped $screen_width $screen_height" ] ||
  fail "the window was mapped before it told the window manager how large it may be"
await drawn "$1"

# Other programs must get an answer while the game stands still, even in the middle of a drag,
# when it draws a frame for each move. It is stopped thirty times while a piece is dragged to and fro.
open_level 120 220
read -r x y < <(at 97 420)
xdotool mousemove --window "$window" "$x" "$y" mousedown 1
for step in $(seq 1000); do
  xdotool mousemove --window "$window" $((x + step % 40)) $((y + step % 40))
done &
helpers+=($!)
for stop in $(seq 30); do
  sleep 0.05
  send STOP "$game"
  timeout 5 xdotool getdisplaygeometry >/dev/null ||
    fail "the display froze while the game was stopped, at stop $stop"
  send CONT "$game"
done
send TERM "${helpers[-1]}"
xdotool mouseup 1
quit
# A window manager learns that the window is withdrawn before it goes, as of any window that its
# program closes; one that is not told may keep the window's place, and not show the next one.
await grep -q "^$window destroyed" "$work/sizes"
[ "$(grep -E "^$window (withdrawn|destroyed)" "$work/sizes" | tail -n 2 | cut -d' ' -f2 | xargs)" = \
  "withdrawn destroyed" ] || fail "the window went without being withdrawn first"
