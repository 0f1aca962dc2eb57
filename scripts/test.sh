#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build, the sanitizer build, then a short run of
# every fuzz target.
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
echo "== benchmarks (smoke run)"
scripts/bench.sh --smoke
