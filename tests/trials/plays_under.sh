#!/usr/bin/env bash
# Starts the game under a window manager, sees it drawn, solves the first level with taps and drags,
# and finds the progress at the next start. For window managers that speak no EWMH, and for those
# with a rule of the player's to start the window minimised: there it must stay so, unseen, until it
# is restored, and only then does the game go on. Meanwhile it answers the window manager as a shown
# window does: a ping at once, and a close, from the window manager or from a task bar, by ending
# as at any close. And where the window manager is killed meanwhile, the server shows the window,
# and the game is drawn in it. Needs an X display of its own:
#   tools/with_display.sh 1366x768x24 plays_under.sh BUILD_FOLDER \
#     twm|twm-random|9wm|openbox-minimised|icewm-minimised|fvwm-minimised
set -euo pipefail

source "$(dirname "$0")/real_game.sh"

viewable() { xwininfo -id "$window" | grep -q 'Map State: IsViewable'; }

# Starts the program where the window manager starts it minimised, and sees that the window has
# waited so for a while, unseen, with the game not yet gone on.
starts_minimised() {
  launch "$1/vesk"
  sleep 3
  window=$(xdotool search --name '^Vesk$') || fail "no window after 3 s"
  xprop -id "$window" WM_STATE | grep -qx $'\t\twindow state: Iconic' ||
    fail "the window was not minimised after 3 s: $(xprop -id "$window" WM_STATE)"
  ! viewable || fail "the window showed by itself"
  ! logged gittim || fail "the game went on before the window was restored"
}

# Starts the program, and waits until its window shows: where the window manager starts it
# minimised, once the window has waited so for a while and is then restored.
starts() {
  if [[ $2 != *-minimised ]]; then
    start "$1/vesk"
    return
  fi
  starts_minimised "$1"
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
[[ $2 == *-minimised ]] || exit 0

for closing in close taskbar; do
  starts_minimised "$1"
  "$1/vesk_desktop" asker "$window" ping >/dev/null ||
    fail "the window, minimised, did not answer a ping within 1 s"
  "$1/vesk_desktop" asker "$window" $closing
  within 2 eval '! running'
  await_end
  [ $status = 0 ] || fail "the game ended with $status when closed ($closing) while minimised"
done

starts_minimised "$1"
send KILL "$manager"
wait "$manager" 2>/dev/null || true
soon viewable
await drawn "$1"
logged 'levelcount 1' || fail "the progress is gone after the closes while minimised"
quit
