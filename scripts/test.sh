#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build, then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"
for preset in default asan; do
  echo "== $preset: build"
  scripts/build.sh "$preset"
  echo "== $preset: test"
  ctest --preset "$preset" --parallel "$jobs"
done
echo "== benchmarks (smoke run)"
scripts/bench.sh --smoke
