#!/usr/bin/env bash
# Resizes the game's window a hundred times to some size within the screen and at once far beyond
# it, faster than SDL hears of each size. The game must live through it, end within the screen, draw
# again and quit cleanly. Without a window manager the sizes beyond stop short of the largest that X
# allows, which is left to the graphics driver; under openbox they are that largest, which openbox
# holds to the window's own limit. Needs an X display of its own, larger than any of those sizes
# within the screen:
#   tools/with_display.sh 1920x1200x24 resize_storm.sh BUILD_FOLDER [openbox]
set -euo pipefail

source "$(dirname "$0")/real_game.sh"

beyond=(32767 16384)
if [ -n "${2:-}" ]; then
  manage "$1" "$2"
  beyond=(32767 32767)
fi
read -r screen_width screen_height < <(xdotool getdisplaygeometry)

start "$1/vesk"

# A pack's page has many numbers, which the game draws anew for each size, so that a frame takes a
# while to reach the graphics driver.
press 240 590 # play
press 240 260 # the first pack
sleep 1.5

# The same sizes every time. Another size beyond the screen follows each size within it a little
# later, as the game is drawing for the first.
RANDOM=1
for batch in $(seq 10); do
  steps=()
  for _ in $(seq 10); do
    steps+=(windowsize "$window" $((RANDOM % (screen_width - 20) + 1))
      $((RANDOM % screen_height + 1)) sleep 0.004 windowsize "$window" "${beyond[@]}" sleep 0.03)
  done
  xdotool "${steps[@]}" 2>/dev/null || true # it fails once the window is gone
  running || fail "the game ended in the storm's pairs $((batch * 10 - 9)) to $((batch * 10))"
done

await eval 'place; [ "$width" -le "$screen_width" ] && [ "$height" -le "$screen_height" ]'
# And it goes on drawing.
xdotool windowsize "$window" 1 1 sleep 0.5 windowsize "$window" 480 800
await drawn "$1"
quit
