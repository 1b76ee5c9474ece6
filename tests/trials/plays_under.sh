#!/usr/bin/env bash
# Starts the game under a window manager, sees it drawn, solves the first level with taps and drags,
# and finds the progress at the next start. For window managers that speak no EWMH. Needs an X
# display of its own:
#   tools/with_display.sh 1366x768x24 plays_under.sh BUILD_FOLDER twm|twm-random|9wm
set -euo pipefail

source "$(dirname "$0")/real_game.sh"

manage "$1" "$2"
start "$1/vesk"
await drawn "$1"
solve_first_level
quit
start "$1/vesk"
logged 'levelcount 1' || fail "the progress is gone at the next start"
quit
