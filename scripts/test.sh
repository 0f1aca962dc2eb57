#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build, the sanitizer build, a short run of every
# fuzz target, then the browser build (WebAssembly: the game's tests under node, the page in
# chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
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
ctest --test-dir build/web --output-on-failure --parallel "$jobs"
echo "== web: the page in chromium"
(cd tests/web && node --test --test-reporter=spec)
echo "== benchmarks (smoke run)"
scripts/bench.sh --smoke
