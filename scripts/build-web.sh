#!/usr/bin/env bash
# Configures (the "web" preset: Debian's emscripten toolchain) and builds the browser build
# (WebAssembly) into build/web. Extra arguments go to `cmake --build` (for example
# `--target test_platform`).
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten runs its JS tools with the system node, which must find Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
if [ ! -f build/web/CMakeCache.txt ]; then
  cmake --preset web >/dev/null
fi
cmake --build --preset web --parallel "$(nproc)" "$@"
