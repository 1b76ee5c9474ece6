#!/usr/bin/env bash
# Another program destroys the game's window, a window that SDL makes for it, or the frame round it,
# at each of the moments below, maybe under a window manager; or first unmaps the window, changes
# the screen's colour profile, kills the window manager, or tells the game of a drag. Each time the
# game says so in one line and ends by itself within five seconds of the window's destruction, as
# if the player had closed it, and the progress is still there. The moments that a debugger makes
# certain, and the drags, are tried twice; the others, which are races, many times, so that across
# the trial's runs a fault that shows one time in twenty would show. Needs an X display of its own:
#   tools/with_display.sh 1366x768x24 closed_window.sh BUILD_FOLDER [openbox|twm-random|9wm]
# With MOMENTS set to some of their names, it tries only those; with SDL_RENDER_DRIVER set, only
# those that need no debugger, which stops the game in calls of the OpenGL renderer's. RACES sets
# how many times each race is run. With MEMCHECK set to a folder, each game that a debugger stops
# runs in valgrind's memcheck instead, which the debugger drives through valgrind's own server, and
# memcheck's report of each time is left in that folder; every wait is then twenty times as long.
set -euo pipefail

[ -z "${MEMCHECK:-}" ] || export PATIENCE=${PATIENCE:-20}

source "$(dirname "$0")/real_game.sh"

build=$1
managed_by=${2:-}
[ -z "$managed_by" ] || manage "$build" "$managed_by"

start "$build/vesk"
await drawn "$build"
solve_first_level
quit

# The witness that the unmap rows below go by says nothing of a window destroyed directly, here
# the game's, by another program: as it is first called for.
witness_of_a_direct_destroy() {
  trusted=yes
  witness
  start "$build/vesk"
  xdotool windowclose "$window"
  await_end
  sleep 0.5 # for the witness to hear of it
  ! grep "^$window " "$work/witness" ||
    fail "the witness took the window destroyed directly for one destroyed inside another"
  send TERM "$witnessing"
}

# Tries a command again and again, without a pause, for up to half a minute.
at_once() {
  local until=$((SECONDS + 30))
  until "$@"; do
    [ $SECONDS -lt $until ] || fail "waited in vain for: $*"
  done
}

# With Ctrl-C at its default, as from a terminal, rather than ignored, as in a job of a script.
play() {
  : >"$log" # as launch does
  env --default-signal=INT "$build/vesk" 2>>"$log" &
  game=$!
}

# Plays under a debugger, which stops the game as it first calls the given functions, each after
# the one before, and destroys the window at the last. Given "N FUNCTION", it stops at the Nth call
# of a function that makes a window, lets it return, and destroys that window as soon as Xlib has
# sent the server the request to make it.
play_until_the_call() {
  rm -f "$work/closed"
  stops "$@" >"$work/debugger"
  debug
}

# Runs the game under the debugger's commands in $work/debugger, as `game`.
debug() {
  : >"$log" # as launch does
  if [ -z "${MEMCHECK:-}" ]; then
    gdb -q -batch -return-child-result -x "$work/debugger" "$build/vesk" >"$work/debugger.out" 2>&1 &
    game=$!
    return
  fi
  (
    valgrind --tool=memcheck --vgdb=yes --vgdb-error=1000000 --vgdb-stop-at=startup \
      --track-origins=yes --log-file="$MEMCHECK/$moment.$time" "$build/vesk" 2>>"$log" &
    checked=$!
    await grep -qs 'vgdb me' "$MEMCHECK/$moment.$time" # at its start, waiting for the debugger
    { echo "target remote | vgdb --pid=$checked"; sed 's/^run .*/continue/' "$work/debugger"; } \
      >"$work/remote"
    gdb -q -batch -x "$work/remote" "$build/vesk" >"$work/debugger.out" 2>&1 &
    wait $checked || exit $?
  ) &
  game=$!
}

# The debugger's part in that. What another program does at the last function is `to_it`, as a
# command.
stops() {
  local go="run 2>>$log" function
  echo 'set breakpoint pending on'
  for function in "$@"; do
    if [[ $function == [0-9]*" "* ]]; then
      printf 'break %s\n%s\n' "${function#* }" "$go"
      for _ in $(seq 2 "${function%% *}"); do echo continue; done
      # Xlib has no debugging symbols, so the window is where x86-64 returns a value.
      printf 'delete\nfinish\nset $made = $rax\nbreak xcb_writev\ncontinue\ndelete\nfinish\n'
      echo "eval \"shell xdotool windowclose %lu && touch $work/closed\", \$made"
      echo continue
      return
    fi
    printf 'break %s\n%s\ndelete\n' "$function" "$go"
    go=continue
  done
  echo "shell ${to_it:-xdotool search --name '^Vesk\$' windowclose} && sleep ${settle:-0} && touch $work/closed"
  echo continue
}

# The moments. Each starts the game, and destroys its window.
found() { window=$(xdotool search --name '^Vesk$' 2>/dev/null); }
shown() { window=$(xdotool search --onlyvisible --name '^Vesk$' 2>/dev/null); }
# As soon as it is ready to be shown, before it is: SDL has set up its drawing, and the game has
# told the window manager how large the window may grow. Before that is a moment that the game
# leaves to SDL and the graphics driver.
before_it_shows() {
  play
  until at_once limited && xdotool windowclose "$window" 2>/dev/null; do :; done
}
limited() {
  found || return
  # SDL may have destroyed a window itself first, to make it anew for another renderer.
  window=${window##*$'\n'}
  xprop -id "$window" WM_NORMAL_HINTS 2>/dev/null | grep -q 'maximum size'
}
# As the game asks the server whether the window still stands, last thing before SDL makes the
# renderer, which reads of the window what the server does not tell of a gone one.
as_the_game_asks_whether_it_stands() {
  play_until_the_call vesk::XServer::stands
  await test -e "$work/closed"
}
# As SDL maps it.
as_sdl_maps_it() {
  play_until_the_call XMapRaised
  await test -e "$work/closed"
}
# As the server is first asked how the window stands once it is to be shown: as the game asks
# whether it can be seen yet, or, under a window manager that speaks EWMH, as SDL asks on hearing
# what that window manager says of the window's state.
as_the_game_asks_whether_it_is_seen() {
  play_until_the_call SDL_SetEventFilter XGetWindowAttributes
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
# and before the game has heard of a new size or place, or just after; and as it goes on to ask
# where the frame round it lies, which a window manager destroys along with the window.
where_it_is() {
  play_until_the_call "$1"
  # A window manager moves the window as it takes it; without one, a resize makes SDL ask.
  await eval 'test -e "$work/closed" || shown'
  [ -e "$work/closed" ] || xdotool sleep 0.5 windowsize "$window" 410 700 2>/dev/null || true
  await test -e "$work/closed"
}
as_sdl_asks_where_it_is() { where_it_is XQueryTree; }
as_sdl_asks_where_its_frame_is() { settle=1 where_it_is XTranslateCoordinates; }
# As SDL makes the second of its windows, the game's, after one to learn what OpenGL can do.
as_sdl_makes_its_second_window() {
  play_until_the_call "2 XCreateWindow"
  await test -e "$work/closed"
}
# As the first frame is put on the screen.
as_it_swaps() {
  play_until_the_call glXSwapBuffers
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
  send STOP "$game"
  xdotool windowclose "$window"
  send CONT "$game"
}
resized_while_stopped() {
  play
  await shown
  sleep 0.5
  send STOP "$game"
  xdotool windowsize "$window" 410 700 sleep 0.3 windowclose "$window"
  send CONT "$game"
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

# As the screen's colour profile changes just after it is closed, back to back or while it is
# stopped. SDL would ask the server about its gone window at the change. With SCREEN set, the
# window must stand on that screen.
after_the_close_the_profile_changes() {
  play
  await shown
  on_its_screen
  xdotool sleep 0.5
  "$build/vesk_desktop" closer "$window"
}
stopped_after_the_close_the_profile_changes() {
  play
  await shown
  on_its_screen
  sleep 0.5
  send STOP "$game"
  xdotool windowclose "$window"
  xprop -root -f _ICC_PROFILE 8s -set _ICC_PROFILE x
  send CONT "$game"
}

root_of() { xwininfo -tree "$@" | awk '/^  Root window id:/ { print $4 }'; }
on_its_screen() {
  [ -n "${SCREEN:-}" ] || return 0
  local expected
  expected=$(root_of -root -display "${DISPLAY%.*}.$SCREEN")
  [ "$(root_of -id "$window")" = "$expected" ] ||
    fail "the window stands on $(root_of -id "$window") rather than screen $SCREEN's root $expected"
}

# Another program unmaps the window the moment that it is mapped, or as SDL gives it the input
# focus, which it no longer takes then. The game plays on unseen, and shows again once the window
# is mapped again: by itself where it still waits to be seen, or else by that program. A window
# manager that hears of the unmap may also destroy its frame with the window still in it, as twm
# does where it finds word of a reparent waiting; then the game ends as at any other destroy. The
# witness, from the server's own record, tells which.
unmapped_as_soon_as_mapped() {
  witness
  desktop "$build" unmapper
  play
  await grep -q unmapped "$work/unmapper"
  send TERM "${helpers[-1]}"
  unmapped=$(awk '/unmapped/ { print $1 }' "$work/unmapper")
  shows_again
}
unmapped_as_it_takes_the_focus() {
  witness
  local unmap="tee $work/unmapped | xargs -I{} xdotool windowunmap --sync {}"
  to_it="xdotool search --name '^Vesk\$' | $unmap" play_until_the_call XSetInputFocus
  await test -e "$work/closed"
  unmapped=$(cat "$work/unmapped")
  shows_again
}
shows_again() {
  sleep 1.5 # past the game's next reminder
  shown || xdotool windowmap "$unmapped" 2>/dev/null || soon destroyed_with_its_frame
  soon eval 'shown || destroyed_with_its_frame'
  destroyed_with_its_frame || xdotool sleep 0.5 windowclose "$window" 2>/dev/null ||
    soon destroyed_with_its_frame
  ! destroyed_with_its_frame || echo "its frame was destroyed with it, $moment time $time:" \
    "$(grep "^$unmapped " "$work/witness")"
  send TERM "$witnessing"
}
witness() {
  [ -n "${trusted:-}" ] || witness_of_a_direct_destroy
  desktop "$build" witness
  witnessing=${helpers[-1]}
}
destroyed_with_its_frame() { grep -q "^$unmapped destroyed inside " "$work/witness"; }

# Another program tells the game that a drag of a type that no program knows enters its window,
# with the type named in the message or in a list on a window of the program's own; or that the
# drag's data is ready, in a type that names nothing. The game takes no drops, and plays on.
dragged() {
  play
  await shown
  desktop "$build" dragger "$window" "$1"
  sleep 1
  running || fail "the game ended when another program dragged over it ($1), time $time"
  send TERM "${helpers[-1]}"
  xdotool windowclose "$window"
}
after_a_drag_named_in_the_message() { dragged message; }
after_a_drag_named_in_a_list() { dragged list; }
after_a_drop_named_nothing() { dragged drop; }

# The window manager stops as the game starts, holding the request to map the window, and is then
# killed. The window shows within a few seconds, with no window manager left, or under the next
# one.
dying_window_manager() {
  send STOP "$manager"
  play
  await found
  sleep 0.5
  send KILL "$manager"
  wait "$manager" 2>/dev/null || true
}
its_window_manager_dies_holding_it() {
  dying_window_manager
  soon shown
  xdotool sleep 0.5 windowclose "$window"
  manage "$build" "$managed_by"
}
its_window_manager_is_replaced_holding_it() {
  dying_window_manager
  manage "$build" "$managed_by"
  soon shown
  xdotool sleep 0.5 windowclose "$window"
}
# The window manager is killed as SDL asks where the frame round the window lies, and replaced.
# That destroys the frame but not the window, and the game plays on.
its_window_manager_dies_as_sdl_asks_where_its_frame_is() {
  to_it="kill -KILL $manager" where_it_is XTranslateCoordinates
  wait "$manager" 2>/dev/null || true
  manage "$build" "$managed_by"
  sleep 1
  running && found || fail "the game ended when its window manager was replaced, time $time"
  xdotool windowclose "$window"
}

# Resized and destroyed while the game stands still in a debugger, in the menu. Once it goes on
# and says that the window is gone, which it follows by asking itself to quit, it must draw
# nothing more: the driver would draw at the new size into what it cannot learn of a gone window.
# A frame that it was drawing as it was stopped may still be finished.
resized_and_closed_in_a_debugger() {
  rm -f "$work/drew"
  {
    echo 'handle SIGSTOP stop print nopass'
    echo "run 2>>$log"
    echo "shell xdotool search --name '^Vesk\$' windowsize 410 700 sleep 0.3 windowclose"
    echo 'set breakpoint pending on'
    printf 'set $told = 0\nbreak SDL_PushEvent\ncommands\nset $told = 1\ncontinue\nend\n'
    printf 'break glXSwapBuffers if $told\ncommands\nshell touch %s\ncontinue\nend\n' "$work/drew"
    echo continue
  } >"$work/debugger"
  debug
  await shown
  sleep $((5 * patience)) # past the splash
  # A game in memcheck is stopped through the debugger, which hears no signal of it.
  if [ -n "${MEMCHECK:-}" ]; then
    kill -INT "$(pgrep -P "$game" -x gdb)"
  else
    kill -STOP "$(pgrep -P "$game" -x vesk)"
  fi
}

debugged=(as_sdl_makes_its_second_window as_sdl_maps_it as_the_game_asks_whether_it_is_seen
  unmapped_as_it_takes_the_focus as_it_swaps as_sdl_asks_where_it_is as_sdl_asks_where_its_frame_is
  its_window_manager_dies_as_sdl_asks_where_its_frame_is resized_and_closed_in_a_debugger
  as_the_game_asks_whether_it_stands)
# A window manager that holds the request to map the window is no race with the game, nor is a
# message that waits for the game.
held=(its_window_manager_dies_holding_it its_window_manager_is_replaced_holding_it)
told=(after_a_drag_named_in_the_message after_a_drag_named_in_a_list after_a_drop_named_nothing)
races=(before_it_shows as_it_shows once_it_shows in_a_resize after_a_resize after_a_move
  while_stopped resized_while_stopped after_the_close_the_profile_changes
  stopped_after_the_close_the_profile_changes unmapped_as_soon_as_mapped mid_play)
# These need a window manager to kill.
killing=("${held[@]}" its_window_manager_dies_as_sdl_asks_where_its_frame_is)
among() { [[ " ${*:2} " == *" $1 "* ]]; }
tried_here=()
for moment in ${MOMENTS:-${debugged[*]} ${held[*]} ${told[*]} ${races[*]}}; do
  ! among "$moment" "${debugged[@]}" || [ -z "${SDL_RENDER_DRIVER:-}" ] || continue
  ! among "$moment" "${killing[@]}" || [ -n "$managed_by" ] || continue
  # SDL gives the window the input focus itself only without a window manager that speaks EWMH.
  [ "$moment" != unmapped_as_it_takes_the_focus ] || [ "$managed_by" != openbox ] || continue
  tried_here+=("$moment")
done
moments=("${tried_here[@]}")
[ ${#moments[@]} -gt 0 ] || fail "no moment to try"

tried=0
for moment in "${moments[@]}"; do
  times=${RACES:-12}
  ! among "$moment" "${debugged[@]}" || times=$([ -n "${MEMCHECK:-}" ] && echo 1 || echo 2)
  ! among "$moment" "${held[@]}" || times=5
  ! among "$moment" "${told[@]}" || times=2
  [ "$moment" != mid_play ] || times=3 # a drag is not a race with the game; it is slow to reach
  for time in $(seq "$times"); do
    $moment
    for _ in $(seq $((50 * patience))); do
      running || break
      sleep 0.1
    done
    running && fail "the game went on for 5 s after its window was closed $moment, time $time"
    await_end
    # The server may not yet have let go of the ended game's windows, which the next one's search
    # for its own would find.
    await eval '! found'
    [ ! -e "$work/drew" ] || fail "the game drew after its window was closed $moment, time $time"
    [ $status = 0 ] || fail "the game ended with $status when its window was closed $moment, time $time"
    [ "$(wc -l <"$log")" = 1 ] && grep -qx 'vesk: another program closed the window' "$log" ||
      fail "no clear line when its window was closed $moment, time $time"
    tried=$((tried + 1))
  done
done
[ $tried -gt 0 ] || fail "no moment was tried"
echo "tried ${#moments[@]} moments, $tried times in all"

# Another program may also end the game's connection to the X server, as xkill does: at any time
# in the menu, or as the game sends the server a request, once it has found that the connection
# can take one, where a debugger stops it. The game can no longer draw, but it saves what is
# unsaved, says so, and ends. The last time, a change to the progress is unsaved, as its save
# failed: a folder stood at the name of the save's draft.
data=$XDG_DATA_HOME/vesk
change_the_theme_unsaved() {
  theme_was=$(grep -x 'temacount=.*' "$data/vesk_local_data")
  mkdir -p "$data/vesk_local_data.new/in the way"
  sleep 4.5 # past the splash, and the menu in place
  press 240 735 # the theme
  await grep -q '^vesk: could not save .*/vesk_local_data: ' "$log"
  rm -r "$data/vesk_local_data.new"
}
theme_saved() { ! grep -qx "$theme_was" "$data/vesk_local_data"; }
killed_in_the_menu() { xdotool sleep 0.5 windowkill "$window"; }
killed_as_it_sends() {
  gdb -q -batch -p "$game" -ex 'break writev' -ex continue \
    -ex "shell xdotool windowkill $window" -ex detach >"$work/debugger.out" 2>&1
}
for moment in killed_in_the_menu killed_as_it_sends; do
  times=$([ $moment = killed_as_it_sends ] && echo 2 || echo 3)
  for time in $(seq $times); do
    start "$build/vesk"
    [ "$time" != "$times" ] || change_the_theme_unsaved
    $moment
    await_end
    await eval '! found'
    [ $status = 0 ] || fail "the game ended with $status when its connection was $moment, time $time"
    [ "$(tail -n 1 "$log")" = 'vesk: the X server closed the connection to the window' ] ||
      fail "no clear line when its connection was $moment, time $time"
  done
  theme_saved || fail "the change of theme was lost when the game's connection was $moment"
done

# And the X server may refuse what no other program's doing explains, as if SDL had asked amiss:
# here for a window of no size, to put the window into itself, or to delete a property by a name's
# number that names nothing, which a debugger asks for from within the game. The game saves what is
# unsaved, the change of theme again, says so in its own words, and ends with status 1, within half
# a minute.
for refusal in of_no_size into_itself of_no_name; do
  start "$build/vesk"
  change_the_theme_unsaved
  case $refusal in
    of_no_size)
      call="XMoveResizeWindow(\$rdi, (unsigned long) $window, 0, 0, 0u, 0u)"
      words='BadValue (integer parameter out of range for operation)'
      ;;
    into_itself)
      call="XReparentWindow(\$rdi, (unsigned long) $window, (unsigned long) $window, 0, 0)"
      words='BadMatch (invalid parameter attributes)'
      ;;
    of_no_name)
      call="XDeleteProperty(\$rdi, (unsigned long) $window, 0x1fffffffUL)"
      words='BadAtom (invalid Atom parameter)'
      ;;
  esac
  gdb -q -batch -p "$game" -ex 'break XCheckIfEvent' -ex continue -ex "call (int) $call" \
    -ex detach >"$work/debugger.out" 2>&1 &
  helpers+=($!)
  # The game looks at the connection once something happens, such as a move of the mouse.
  sleep 1
  until=$((SECONDS + 30 * patience))
  while running; do
    [ $SECONDS -lt $until ] ||
      fail "the game played on for 30 s when the X server refused it $refusal"
    xdotool mousemove --window "$window" 100 100 sleep 0.1 mousemove --window "$window" 120 120 \
      2>/dev/null || true
    sleep 0.2
  done
  await_end
  [ $status = 1 ] || fail "the game ended with $status when the X server refused it $refusal"
  [ "$(tail -n 1 "$log")" = "vesk: the X server refused the window ($words)" ] ||
    fail "no clear line when the X server refused the game $refusal"
  theme_saved || fail "the change of theme was lost when the X server refused the game $refusal"
done

# Nor does a window manager that never shows the window keep the game from ending when asked to,
# by the system or by Ctrl-C.
if [ -z "$managed_by" ]; then
  desktop "$build" hoarder
  for signal in TERM INT; do
    play
    await found
    sleep 0.5
    send $signal "$game"
    for _ in $(seq 50); do
      running || break
      sleep 0.1
    done
    running && fail "the game went on for 5 s after SIG$signal, its window never shown"
    await_end
    [ $status = 0 ] || fail "the game ended with $status on SIG$signal, its window never shown"
    await eval '! found'
  done
  send TERM "${helpers[-1]}"

  # The game starts and ends under a window manager that maps the window a while before its frame:
  # the window, mapped but not yet to be seen, cannot take the input focus, which the game gives it
  # without a window manager that speaks EWMH. And under one that leaves the request to map the
  # window unread until its connection stirs, as 9wm may: the game reminds it.
  for manager in framer sleeper; do
    desktop "$build" $manager
    start "$build/vesk"
    sleep 1
    quit
    send TERM "${helpers[-1]}"
  done
fi

# And the player closes the window as the game plays: through the window manager, by its key for
# it, or, with none, as a window manager would.
start "$build/vesk"
logged 'levelcount 1' || fail "the progress is gone after another program closed the window"
sleep 1
if [ "$managed_by" = openbox ]; then
  xdotool windowactivate --sync "$window" key alt+F4
else
  "$build/vesk_desktop" asker "$window" close
fi
soon eval '! running'
await_end
[ $status = 0 ] || fail "the game ended with $status when the player closed the window"
