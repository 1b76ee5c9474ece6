# What the trials that play the real program share; each sources it. The records and the log go to
# a folder of its own, which goes, with any game still running, when the trial ends.

work=$(mktemp -d)
game=
trap '[ -z "$game" ] || kill "$game" 2>/dev/null; rm -rf "$work"' EXIT
log=$work/log
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=none
unset SDL_VIDEODRIVER WAYLAND_DISPLAY VESK_DEBUG

fail() {
  echo "FAILED: $1"
  cat "$log"
  exit 1
}

# Waits up to half a minute for a command to succeed.
await() {
  for _ in $(seq 300); do
    "$@" && return
    sleep 0.1
  done
  fail "waited in vain for: $*"
}

logged() { grep -qxF "$1" "$log"; }

# Starts the program, and waits until its window shows.
start() {
  VESK_DEBUG=1 "$1" 2>"$log" &
  game=$!
  await logged gittim
  window=$(xdotool search --onlyvisible --name '^Vesk$')
}

quit() {
  kill "$game"
  wait "$game" || fail "the game did not end cleanly"
  game=
}

drag() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1 sleep 0.1 \
    mousemove --window "$window" "$3" "$4" sleep 0.1 mouseup 1
}

# Each screen gets time to appear before it is touched.
press() {
  sleep 1.5
  drag "$1" "$2" "$1" "$2"
}
