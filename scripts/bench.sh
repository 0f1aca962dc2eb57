#!/usr/bin/env bash
# Runs every benchmark program of the default build. --smoke runs each briefly, to prove they work.
set -euo pipefail
cd "$(dirname "$0")/.."
args=()
if [ "${1:-}" = "--smoke" ]; then
  args=(--benchmark_min_time=0.01)
fi
status=0
for b in build/default/bench/bench_*; do
  [ -x "$b" ] || continue
  extra=()
  # The fish count benchmark runs a whole game per size; its smallest size proves it works.
  if [ ${#args[@]} -gt 0 ] && [ "$(basename "$b")" = bench_fish_count ]; then
    extra=(--benchmark_filter='/1000/')
  fi
  echo "-- $(basename "$b")"
  "$b" "${args[@]}" "${extra[@]}" || status=1
done
exit $status
