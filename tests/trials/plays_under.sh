#!/usr/bin/env bash
# Starts the game under a window manager, sees it drawn, solves the first level with taps and drags,
# and finds the progress at the next start. For window managers that speak no EWMH, and for those
# with a rule of the player's to start the window minimised: there it must stay so, unseen, until it
# is restored, and only then does the game go on. Needs an X display of its own:
#   tools/with_display.sh 1366x768x24 plays_under.sh BUILD_FOLDER \
#     twm|twm-random|9wm|openbox-minimised|icewm-minimised
set -euo pipefail

source "$(dirname "$0")/real_game.sh"

# Starts the program, and waits until its window shows: where the window manager starts it
# minimised, once the window has waited so for a while and is then restored.
starts() {
  if [[ $2 != *-minimised ]]; then
    start "$1/vesk"
    return
  fi
  launch "$1/vesk"
  sleep 3
  window=$(xdotool search --name '^Vesk$') || fail "no window after 3 s"
  xprop -id "$window" WM_STATE | grep -qx $'\t\twindow state: Iconic' ||
    fail "the window was not minimised after 3 s: $(xprop -id "$window" WM_STATE)"
  ! xwininfo -id "$window" | grep -q 'Map State: IsViewable' || fail "the window showed by itself"
  ! logged gittim || fail "the game went on before the window was restored"
  xdotool windowactivate "$window"
  shows
}

manage "$1" "$2"
starts "$1" "$2"
await drawn "$1"
solve_first_level
quit
starts "$1" "$2"
logged 'levelcount 1' || fail "the progress is gone at the next start"
quit
