# What the trials that play the real program share; each sources it. The records and the log go to
# a folder of its own, which goes, with whatever the trial started that still runs, when the trial
# ends.

work=$(mktemp -d)
game=
helpers=()
# Whether a process that the trial started in the background still runs. The system may give the
# number of one that has ended to any other program's process, such as another trial's game: the
# numbers come round within minutes when many trials run at once. So the trial signals only its own.
ours() { [ -n "$1" ] && [[ $'\n'$(jobs -rp)$'\n' == *$'\n'"$1"$'\n'* ]]; }
# Sends the signal to each of the processes that is still the trial's own.
send() {
  local pid
  for pid in "${@:2}"; do
    ! ours "$pid" || kill "-$1" "$pid" 2>/dev/null || true # or it has just ended
  done
}
leave() {
  local pid
  for pid in $(jobs -rp); do
    kill "$pid" 2>/dev/null || true
    kill -CONT "$pid" 2>/dev/null || true # a stopped process takes the signal only then
  done
  rm -rf "$work"
}
trap leave EXIT
log=$work/log
# Whatever the game or a window manager keeps in the home goes there too.
export HOME=$work/home XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=none
mkdir "$HOME"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY VESK_DEBUG

fail() {
  trap - ERR
  echo "FAILED: $1"
  [ ! -e "$work/debugger.out" ] || grep -v "New Thread\|exited\|LWP" "$work/debugger.out" | tail -15
  # Where the game's windows stood, and whether they could be seen.
  local shown
  for shown in $(xdotool search --name '^Vesk$' 2>/dev/null); do
    xwininfo -id "$shown" 2>/dev/null | grep -E 'Window id|Map State|geometry' || true
    xwininfo -tree -id "$shown" 2>/dev/null | grep -E 'Parent window id' || true
    xprop -id "$shown" WM_STATE 2>/dev/null | grep -E 'state' || true
  done
  # And where a game still running was, in case it is stuck rather than idle; or how it ended.
  if [ -n "$game" ] && running; then
    gdb -q -batch -p "$(pgrep -x vesk -P "$game" || echo "$game")" -ex 'thread apply 1 bt 12' \
      2>/dev/null | grep '^#' || true
  elif [ -n "$game" ]; then
    local status=0
    wait "$game" || status=$?
    echo "the game had ended with $status"
  fi
  cat "$log"
  exit 1
}

# A command that fails where nothing looks at how it ended ends the trial too, and says which.
set -E
trap 'fail "stopped at line $LINENO of ${BASH_SOURCE[0]##*/}, where this failed: $BASH_COMMAND"' ERR

# Waits up to half a minute for a command to succeed; `soon` only five seconds. Each waits PATIENCE
# times as long where that is set, for a game that runs slowly under a tool.
patience=${PATIENCE:-1}
await() { within 30 "$@"; }
soon() { within 5 "$@"; }
within() {
  for _ in $(seq $(($1 * 10 * patience))); do
    "${@:2}" && return
    sleep 0.1
  done
  fail "waited $1 s in vain for: ${*:2}"
}

logged() { grep -qxF "$1" "$log"; }

running() { ours "$game"; }

# Waits for the game to end by itself, and sets `status` to how it ended.
await_end() {
  await eval '! running'
  status=0
  wait "$game" || status=$?
  game=
}

# Starts the program, with its debug lines in the log. The log is emptied here rather than by the
# redirection, which the program's process makes only once it runs: till then, a look at the log
# would find the last game's lines.
launch() {
  : >"$log"
  VESK_DEBUG=1 "$1" 2>>"$log" &
  game=$!
}

# Starts the program, and waits until its window shows.
start() {
  launch "$1"
  shows
}
shows() {
  await logged gittim
  window=$(xdotool search --onlyvisible --name '^Vesk$')
}

# Whether the screen shows the window drawn, and in its own colours. The dark theme leaves about a
# tenth of the pixels of the menu or a pack's page other than black. A window not drawn has none,
# and one drawn in colours that the screen does not take has far more.
drawn() {
  local share
  share=$("$1/vesk_drawn_pixels" "$window")
  [ "$share" -ge 5 ] && [ "$share" -le 25 ]
}

# Sets area_x, area_y, area_width and area_height to the usable area of the screen: all of it, less
# whatever panels a window manager keeps windows off.
usable_area() {
  local area
  area=$(xprop -root _NET_WORKAREA)
  if [[ $area == *=* ]]; then
    IFS=', ' read -r area_x area_y area_width area_height _ <<<"${area#*= }"
  else
    area_x=0 area_y=0
    read -r area_width area_height < <(xdotool getdisplaygeometry)
  fi
}

# Sets x, y, width and height to the window's place on the screen, and left, right, top and bottom
# to the frame that a window manager puts round it.
place() {
  local extents
  read -r x y width height < <(xwininfo -id "$window" | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
  left=0 right=0 top=0 bottom=0
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS)
  [[ $extents != *=* ]] || IFS=', ' read -r left right top bottom <<<"${extents#*= }"
}

# Whether the window, frame and all, lies whole within the usable area.
within_area() {
  usable_area
  place
  [ $((x - left)) -ge "$area_x" ] && [ $((y - top)) -ge "$area_y" ] &&
    [ $((x + width + right)) -le $((area_x + area_width)) ] &&
    [ $((y + height + bottom)) -le $((area_y + area_height)) ]
}

# Starts a window manager, and waits until it manages the screen: openbox, twm with its own
# placement or with RandomPlacement, or 9wm. The last three neither speak EWMH nor say when they are
# ready. Or openbox, icewm or fvwm with a rule of the player's to start the game's window minimised;
# icewm and fvwm do not say when they are ready either. Sets `manager` to its process.
#   manage BUILD_FOLDER openbox|twm|twm-random|9wm|openbox-minimised|icewm-minimised|fvwm-minimised
manage() {
  case $2 in
    openbox | openbox-minimised)
      local rules=()
      if [ "$2" = openbox-minimised ]; then
        sed 's|^<applications>$|&<application title="Vesk"><iconic>yes</iconic></application>|' \
          /etc/xdg/openbox/rc.xml >"$HOME/openbox.xml"
        grep -q '<iconic>yes' "$HOME/openbox.xml" || fail "no place for the rule in openbox's rules"
        rules=(--config-file "$HOME/openbox.xml")
      fi
      rm -f "$work/managed"
      openbox "${rules[@]}" --startup "touch $work/managed" >/dev/null 2>&1 &
      manager=$!
      helpers+=($!)
      await test -e "$work/managed"
      return
      ;;
    twm) twm >/dev/null 2>&1 & ;;
    twm-random)
      sed '/^NoGrabServer/a RandomPlacement' /etc/X11/twm/system.twmrc >"$HOME/.twmrc"
      twm >/dev/null 2>&1 &
      ;;
    9wm) 9wm >/dev/null 2>&1 & ;;
    icewm-minimised)
      mkdir -p "$HOME/.icewm"
      echo 'vesk.startMinimized: 1' >"$HOME/.icewm/winoptions"
      icewm >/dev/null 2>&1 &
      ;;
    fvwm-minimised)
      mkdir -p "$HOME/.fvwm"
      echo 'Style vesk StartIconic' >"$HOME/.fvwm/config"
      fvwm >/dev/null 2>&1 &
      ;;
    *) fail "no such window manager: $2" ;;
  esac
  manager=$!
  helpers+=($!)
  desktop "$1" managed
}

# Starts one of the parts of a desktop that the folder's vesk_desktop plays, and waits until it is
# in place. Its lines go to $work/NAME.
desktop() {
  : >"$work/$2" # as launch does the log
  "$1/vesk_desktop" "${@:2}" >>"$work/$2" &
  helpers+=($!)
  await grep -qx ready "$work/$2"
}

quit() {
  send TERM "$game"
  await_end
  [ $status = 0 ] || fail "the game did not end cleanly"
}

# The place in the window of a place on the stage, which is 480 x 800 and shown whole in its middle.
at() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  if [ $((WIDTH * 800)) -le $((HEIGHT * 480)) ]; then
    echo $(($1 * WIDTH / 480)) $(((HEIGHT - 800 * WIDTH / 480) / 2 + $2 * WIDTH / 480))
  else
    echo $(((WIDTH - 480 * HEIGHT / 800) / 2 + $1 * HEIGHT / 800)) $(($2 * HEIGHT / 800))
  fi
}

# Between two places on the stage.
drag() {
  xdotool mousemove --window "$window" $(at "$1" "$2") mousedown 1 sleep 0.1 \
    mousemove --window "$window" $(at "$3" "$4") sleep 0.1 mouseup 1
}

# Each screen gets time to appear before it is touched.
press() {
  sleep 1.5
  drag "$1" "$2" "$1" "$2"
}

# The level at the given place on the first pack's first page.
open_level() {
  press 240 590 # play
  press 240 260 # the first pack
  press "$1" "$2"
  await logged 'The animation has finished!'
}

# Solves the first level, and waits until the progress says so.
solve_first_level() {
  open_level 120 220
  drag 97 420 220 535
  drag 237 610 180 528
  drag 377 420 255 585
  await logged 'levelcount= 1'
}
