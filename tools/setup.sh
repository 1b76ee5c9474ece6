# Shared by run.sh, test.sh and bench/run.sh, which source it from the project's root.

game_packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libsdl2-mixer-dev fonts-quicksand libgl1 libegl1 libgles2 libgl1-mesa-dri xdg-utils)
test_packages=(libgtest-dev libgmock-dev libx11-dev libxtst-dev xvfb xauth xdotool x11-utils
  openbox twm 9wm icewm fvwm dbus-daemon gdb)

# Installs those of the given Debian packages that are missing.
need() {
  local package missing=() as_root=()
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian. Please see to it that you have the likes of: $*"
    return
  fi
  for package in "$@"; do
    dpkg-query --show --showformat='${db:Status-Status}\n' "$package" 2>/dev/null |
      grep -qx installed || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  [ "$(id -u)" = 0 ] || as_root=(sudo)
  echo "Installing${as_root[*]:+ with sudo}: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build FOLDER TARGET [CMAKE_OPTION...]
build() {
  CMAKE_GENERATOR=Ninja cmake -S . -B "$1" --log-level=WARNING "${@:3}" >/dev/null
  cmake --build "$1" --target "$2" --parallel "$(nproc)"
}
