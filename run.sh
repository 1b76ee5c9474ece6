#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

need "${game_packages[@]}"
build build vesk -DCMAKE_BUILD_TYPE=Release -DVESK_TESTS=OFF
exec build/vesk
