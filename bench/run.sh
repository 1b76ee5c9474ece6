#!/usr/bin/env bash
# Builds and runs the benchmark, on a virtual display of its own that is large enough for its windows,
# and then its figure for an ordinary laptop's screen, on a display of that size under openbox. With
# "neighbours", only how long other X programs wait, in both; with "laptop", only the last. The
# build folder is build, or VESK_BUILD.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh

folder=${VESK_BUILD:-build}
need "${game_packages[@]}" "${test_packages[@]}"
build "$folder" vesk_bench -DCMAKE_BUILD_TYPE=Release -DVESK_TESTS=ON
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

if [ "${1:-}" != laptop ]; then
  tools/with_display.sh 1200x1900x24 "$folder/vesk_bench" "$@"
fi

# Starts openbox, waits until it manages the display, and runs the command under it.
under_openbox() {
  local manager status=0
  openbox --startup "touch $HOME/managed" >/dev/null 2>&1 &
  manager=$!
  for _ in $(seq 300); do
    [ ! -e "$HOME/managed" ] || break
    sleep 0.1
  done
  if [ ! -e "$HOME/managed" ]; then
    echo "openbox did not start" >&2
    status=1
  else
    "$@" || status=$?
  fi
  kill "$manager" 2>/dev/null || true
  wait "$manager" || true
  return "$status"
}

# openbox reads its settings and themes from a home and writes there, so the run has one of its own.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
  XDG_DATA_HOME=$home/.local/share \
  tools/with_display.sh 1366x768x24 \
  bash -c "$(declare -f under_openbox); "'under_openbox "$@"' bash "$folder/vesk_bench" laptop
