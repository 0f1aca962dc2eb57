#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, if any are missing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libcereal-dev nlohmann-json3-dev libsqlite3-dev
  libglfw3-dev libgl-dev libgl1-mesa-dri libstb-dev fonts-dejavu-core
  libopenal-dev
  xvfb xauth xdotool
  clang libclang-rt-14-dev
  sqlite3
  # The browser build: the compiler (it brings its clang, binaryen and node: Debian's nodejs, or
  # whichever nodejs package is installed already), and GoogleTest's sources to build the tests.
  emscripten googletest
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
