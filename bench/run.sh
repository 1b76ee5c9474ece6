#!/usr/bin/env bash
# Builds and runs the benchmark, on a virtual display that is large enough for its windows.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh

need "${game_packages[@]}" "${test_packages[@]}"
build build vesk_bench -DCMAKE_BUILD_TYPE=Release -DVESK_TESTS=ON
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s '-screen 0 1200x1900x24 -noreset' build/vesk_bench "$@"
