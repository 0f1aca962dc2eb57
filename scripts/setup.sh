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
  sqlite3 jq time
  # The browser build: the compiler (it brings its clang, binaryen and node: Debian's nodejs, or
  # whichever nodejs package is installed already), GoogleTest's sources to build the tests, and
  # fonttools to cut the HUD font down for the page; the browser its page is tested in.
  emscripten googletest fonttools chromium
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# npm, for the browser tests' one package, comes with Debian's nodejs as its own package; a
# nodejs from elsewhere brings its own npm, and Debian's would conflict with it.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' node packages, exactly as locked (playwright-core, which drives the chromium
# installed above; it never downloads a browser of its own).
web_tests="$(dirname "$0")/../tests/web"
if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
   ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.package-lock.json.installed" 2>/dev/null; then
  echo "setup: installing the browser tests' node packages"
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web_tests/package-lock.json" "$web_tests/node_modules/.package-lock.json.installed"
fi
