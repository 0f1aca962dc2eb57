#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build, the sanitizer build, a short run of every
# fuzz target, then the browser build (WebAssembly, run under node).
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
echo "== benchmarks (smoke run)"
scripts/bench.sh --smoke
