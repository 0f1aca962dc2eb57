#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build, the sanitizer build, a short run of every
# fuzz target, the browser build (WebAssembly: the game's tests under node, the page in chromium),
# then the short forms of the kill test and the soak on the release build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
jobs="$(nproc)"
for preset in default asan fuzz; do
  echo "== $preset: build"
  scripts/build.sh "$preset"
  echo "== $preset: test"
  ctest --preset "$preset" --parallel "$jobs"
done
echo "== web: build"
scripts/build-web.sh
echo "== web: test"
ctest --preset web --parallel "$jobs"
echo "== web: the page in chromium"
(cd tests/web && node --test)
echo "== kill test (short form; scripts/kill-test.sh --kills 1000 is the long one)"
scripts/kill-test.sh --kills 100
echo "== soak (short form; scripts/soak.sh plays a whole simulated day)"
scripts/soak.sh --seconds 3600
echo "== benchmarks (smoke run)"
scripts/bench.sh --smoke
