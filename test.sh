#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests. It needs no display and no sound
# card. With --strict, as in CI, warnings are errors, the format is checked and the tests also run
# under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

strict=OFF
[ "${1:-}" != --strict ] || strict=ON

check() {
  build "$1" all -DCMAKE_BUILD_TYPE=Release -DVESK_TESTS=ON -DVESK_WERROR=$strict "${@:2}"
  ctest --test-dir "$1" --parallel "$(nproc)" --output-on-failure --no-tests=error --timeout 600
}

need "${game_packages[@]}" "${test_packages[@]}"
if [ $strict = ON ]; then
  need clang-format
  find src tests bench tools \( -name '*.h' -o -name '*.cpp' \) \
    -exec clang-format --dry-run --Werror {} +
  check build-sanitized -DVESK_SANITIZE=ON
fi
check build
