#!/usr/bin/env bash
# Another program destroys the game's window at each of the moments below, three times each, maybe
# under openbox. Each time the game says so in one line and ends by itself within five seconds, as
# if the player had closed it, and the progress is still there. Needs an X display of its own:
#   tools/with_display.sh 1366x768x24 closed_window.sh BUILD_FOLDER [openbox]
# With MOMENTS set to some of their names, it tries only those.
set -euo pipefail

source "$(dirname "$0")/real_game.sh"

[ -z "${2:-}" ] || manage

build=$1
start "$build/vesk"
solve_first_level
quit

# Tries a command again and again, without a pause, for up to half a minute.
at_once() {
  local until=$((SECONDS + 30))
  until "$@"; do
    [ $SECONDS -lt $until ] || fail "waited in vain for: $*"
  done
}

play() {
  "$build/vesk" 2>"$log" &
  game=$!
}

# Plays under a debugger, which stops the game as it first calls the given functions, each after
# the one before, and destroys the window at the last.
play_until_the_call() {
  local go="run 2>$log" function
  rm -f "$work/closed"
  {
    echo 'set breakpoint pending on'
    for function in "$@"; do
      printf 'break %s\n%s\ndelete\n' "$function" "$go"
      go=continue
    done
    echo "shell xdotool search --name '^Vesk\$' windowclose && touch $work/closed"
    echo continue
  } >"$work/debugger"
  gdb -q -batch -return-child-result -x "$work/debugger" "$build/vesk" >"$work/debugger.out" 2>&1 &
  game=$!
}

# The moments. Each starts the game, and destroys its window.
found() { window=$(xdotool search --name '^Vesk$' 2>/dev/null); }
shown() { window=$(xdotool search --onlyvisible --name '^Vesk$' 2>/dev/null); }
# As soon as it has a name, before it is shown.
before_it_shows() {
  play
  at_once found
  xdotool windowclose "$window"
}
# As SDL makes the renderer. Then its OpenGL renderer fails, and it makes a new window for another.
as_sdl_makes_the_renderer() {
  play_until_the_call SDL_CreateRenderer glXMakeCurrent
  await test -e "$work/closed"
}
# As SDL maps it.
as_sdl_maps_it() {
  play_until_the_call XMapRaised
  await test -e "$work/closed"
}
# As soon as it shows, before the first frames; and a little later, as it settles on the screen.
as_it_shows() {
  play
  at_once shown
  xdotool windowclose "$window"
}
once_it_shows() {
  play
  await shown
  xdotool sleep 0.08 windowclose "$window"
}
# As SDL asks the server where the window lies, as it does when it has moved or changed its size,
# and before the game has heard of a new size or place, or just after.
as_sdl_asks_where_it_is() {
  play_until_the_call XQueryTree
  # A window manager moves the window as it takes it; without one, a resize makes SDL ask.
  await eval 'test -e "$work/closed" || shown'
  [ -e "$work/closed" ] || xdotool sleep 0.5 windowsize "$window" 410 700 2>/dev/null || true
  await test -e "$work/closed"
}
in_a_resize() {
  play
  await shown
  xdotool sleep 0.5 windowsize "$window" 410 700 windowclose "$window"
}
after_a_resize() {
  play
  await shown
  xdotool sleep 0.5 windowsize "$window" 410 700 sleep 0.02 windowclose "$window"
}
after_a_move() {
  play
  await shown
  xdotool sleep 0.5 windowmove "$window" 30 20 sleep 0.02 windowclose "$window"
}
# While it is stopped, as by Ctrl-Z or a debugger, with and without a resize in between.
while_stopped() {
  play
  await shown
  sleep 0.5
  kill -STOP "$game"
  xdotool windowclose "$window"
  kill -CONT "$game"
}
resized_while_stopped() {
  play
  await shown
  sleep 0.5
  kill -STOP "$game"
  xdotool windowsize "$window" 410 700 sleep 0.3 windowclose "$window"
  kill -CONT "$game"
}
# In the middle of a drag in level 1, once the splash, the menus and the level's opening are over.
mid_play() {
  play
  await shown
  sleep 4.5
  press 240 590 # play
  press 240 260 # the first pack
  press 120 220
  sleep 4
  read -r x y < <(at 97 420)
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1 sleep 0.1 \
    mousemove --window "$window" $((x + 30)) $((y + 40)) windowclose "$window"
  xdotool mouseup 1
}

moments=(${MOMENTS:-before_it_shows as_sdl_makes_the_renderer as_sdl_maps_it as_it_shows
  once_it_shows as_sdl_asks_where_it_is in_a_resize after_a_resize after_a_move while_stopped
  resized_while_stopped mid_play})
for moment in "${moments[@]}"; do
  for time in 1 2 3; do
    $moment
    for _ in $(seq 50); do
      running || break
      sleep 0.1
    done
    running && fail "the game went on for 5 s after its window was closed $moment, time $time"
    await_end
    [ $status = 0 ] || fail "the game ended with $status when its window was closed $moment, time $time"
    [ "$(wc -l <"$log")" = 1 ] && grep -qx 'vesk: another program closed the window' "$log" ||
      fail "no clear line when its window was closed $moment, time $time"
  done
done

start "$build/vesk"
logged 'levelcount 1' || fail "the progress is gone after another program closed the window"
quit
