#!/usr/bin/env bash
# Installs the Debian packages that are missing for what is asked, in sets:
#
#   scripts/setup.sh play        building and playing the game (the desktop window, or headless)
#   scripts/setup.sh play web    ... and the browser build, to play it in a browser
#   scripts/setup.sh             everything: the two above and all the tests need (the test command)
set -euo pipefail

# Building the game and running it.
PLAY=(
  cmake ninja-build g++ pkg-config
  libglm-dev libcereal-dev nlohmann-json3-dev libsqlite3-dev
  libglfw3-dev libgl-dev libgl1-mesa-dri libstb-dev fonts-dejavu-core
  libopenal-dev
)
# The browser build: the compiler (it brings its clang, binaryen and node: Debian's nodejs, or
# whichever nodejs package is installed already), GoogleTest's sources, which the browser build's
# configure compiles for its tests (its build folder is the test command's too), and fonttools to
# cut the HUD font down for the page.
WEB=(emscripten googletest fonttools)
# The tests and benchmarks, the fuzz targets, the window's tests under a virtual display, the
# scripts of the kill test and the soak, and the browser the page is tested in.
TEST=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool
  clang libclang-rt-14-dev
  sqlite3 jq time
  chromium
)

sets=("$@")
if [ ${#sets[@]} -eq 0 ]; then
  sets=(play web test)
fi
wanted=()
with_tests=0
for set in "${sets[@]}"; do
  case "$set" in
    play) wanted+=("${PLAY[@]}") ;;
    web) wanted+=("${WEB[@]}") ;;
    test) wanted+=("${PLAY[@]}" "${WEB[@]}" "${TEST[@]}"); with_tests=1 ;;
    *) echo "setup.sh: unknown set '$set' (play, web, test)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
  fi
done

# npm, for the browser tests' one package, comes with Debian's nodejs as its own package; a
# nodejs from elsewhere brings its own npm, and Debian's would conflict with it.
if [ "$with_tests" -eq 1 ] && ! command -v npm >/dev/null 2>&1; then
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
if [ "$with_tests" -eq 1 ]; then
  web_tests="$(dirname "$0")/../tests/web"
  if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
     ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.package-lock.json.installed" 2>/dev/null; then
    echo "setup: installing the browser tests' node packages"
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$web_tests/package-lock.json" "$web_tests/node_modules/.package-lock.json.installed"
  fi
fi
