#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, and stops that server by its process id when the
# command ends, however it ends. The server takes the first free display number itself and says
# which, so that any number of these can start at once; and only a client that holds the cookie in
# XAUTHORITY may connect to it. The command runs with a session bus of its own, as a desktop gives
# its programs, so that no library starts one for the display that would outlive it; and whatever
# the command left running as it ended is named and killed, and this fails. Exits as the command
# does otherwise.
#   with_display.sh [--second-screen] [--without-randr] WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
# With --second-screen the server has two screens of that size, and DISPLAY names the second one;
# with --without-randr it lacks the RandR extension. Where the server has come up otherwise than
# asked, the command does not run: this says so in one line and exits with 77, as a trial that is
# skipped does.
set -euo pipefail

screens=1
without=()
while [[ ${1:-} == --* ]]; do
  case $1 in
    --second-screen) screens=2 ;;
    --without-randr) without=(-extension RANDR) ;;
    *)
      echo "with_display.sh: no such option: $1" >&2
      exit 2
      ;;
  esac
  shift
done
screen=$1
shift
folder=$(mktemp -d)
server=
stop_server() {
  # Only while it runs: once it has ended, the system may give its number to another program's.
  if [ -n "$server" ] && [[ $'\n'$(jobs -rp)$'\n' == *$'\n'"$server"$'\n'* ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true # it removes its lock and its socket as it ends
  fi
}
stop() {
  stop_server
  rm -rf "$folder"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The server takes every cookie in its file, whatever display the entry names.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$folder/server"
: >"$folder/client"
xauth -q -f "$folder/server" add :0 . "$cookie"
mkfifo "$folder/number"
second=()
[ $screens = 1 ] || second=(-screen 1 "$screen")
Xvfb -displayfd 3 -auth "$folder/server" -nolisten tcp -noreset -screen 0 "$screen" "${second[@]}" \
  "${without[@]}" 3>"$folder/number" 2>"$folder/log" &
server=$!
# It writes the number once it takes connections, and ends the line only then.
if ! read -r -t 30 number <"$folder/number"; then
  echo "with_display.sh: the X server did not start" >&2
  cat "$folder/log" >&2
  exit 1
fi

export DISPLAY=:$number XAUTHORITY=$folder/client
[ $screens = 1 ] || DISPLAY+=.1
xauth -q add "$DISPLAY" . "$cookie"
if [ $screens != 1 ] || [ ${#without[@]} -gt 0 ]; then
  # A client cannot open a display whose screen the server lacks.
  if ! extensions=$(xdpyinfo -queryExtensions 2>/dev/null); then
    echo "SKIPPED: the X server made no screen $DISPLAY"
    exit 77
  elif [ ${#without[@]} -gt 0 ] && grep -qw RANDR <<<"$extensions"; then
    echo "SKIPPED: the X server has RandR, which it was asked to leave out"
    exit 77
  fi
fi
# Each of the command's processes, and of theirs, inherits this mark, unless it sets its own
# environment; none of them is to outlive the command and its display. A client that ends only
# once its connection does, such as a window manager that waits for the server to stir before it
# heeds a signal, ends with the server.
mark=$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')
status=0
# The bus listens in the folder too, and keeps its complaints, such as that it may not have as
# many files open as it would as root, to a log there.
sed -e "s|<listen>.*</listen>|<listen>unix:dir=$folder</listen>|" \
  -e 's|>session|>/usr/share/dbus-1/session|' /usr/share/dbus-1/session.conf >"$folder/bus.conf"
printf '#!/bin/sh\nexec dbus-daemon "$@" 2>>"%s/bus.log"\n' "$folder" >"$folder/bus"
chmod +x "$folder/bus"
VESK_TRIAL=$mark dbus-run-session --config-file="$folder/bus.conf" --dbus-daemon="$folder/bus" \
  -- "$@" || status=$?
stop_server
left_behind() { grep -lsxzF "VESK_TRIAL=$mark" /proc/[0-9]*/environ || true; }
left=$(left_behind)
for _ in $(seq 10); do # a bus or a client may take a moment to end
  [ -n "$left" ] || break
  sleep 0.1
  left=$(left_behind)
done
if [ -n "$left" ]; then
  pids=$(sed 's|^/proc/||; s|/environ$||' <<<"$left")
  echo "with_display.sh: the command left these running:"
  ps -o pid=,args= -p "$(paste -sd, <<<"$pids")" || true
  for pid in $pids; do # each only while it is still one of them
    ! grep -qsxzF "VESK_TRIAL=$mark" "/proc/$pid/environ" || kill -KILL "$pid" 2>/dev/null || true
  done
  exit 1
fi
exit $status
