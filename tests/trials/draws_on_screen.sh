#!/usr/bin/env bash
# Starts the game on a screen of some size, maybe under openbox, and checks that its window
# opens within the screen and draws there. Then it stops the game in the middle of a drag, as Ctrl-Z
# or a debugger would, and checks that other programs still get answers from the display. Needs an
# X display of its own, and the folder with the pixel counter:
#   xvfb-run -a -s '-screen 0 800x600x24' draws_on_screen.sh BUILD_FOLDER [openbox]
set -euo pipefail

source "$(dirname "$0")/real_game.sh"

if [ -n "${2:-}" ]; then
  "$2" --startup "touch $work/managed" >/dev/null 2>&1 &
  helpers+=($!)
  await test -e "$work/managed"
fi

read -r screen_width screen_height < <(xdotool getdisplaygeometry)
start "$1/vesk"

# The window, with the frame that a window manager puts round it, whole on the screen.
within_screen() {
  local x y width height left=0 right=0 top=0 bottom=0 extents
  read -r x y width height < <(xwininfo -id "$window" | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS)
  [[ $extents != *=* ]] || IFS=', ' read -r left right top bottom <<<"${extents#*= }"
  [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
    [ $((x + width + right)) -le "$screen_width" ] && [ $((y + height + bottom)) -le "$screen_height" ]
}

await within_screen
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
  kill -STOP "$game"
  timeout 5 xdotool getdisplaygeometry >/dev/null ||
    fail "the display froze while the game was stopped, at stop $stop"
  kill -CONT "$game"
done
kill "${helpers[-1]}"
xdotool mouseup 1
quit
