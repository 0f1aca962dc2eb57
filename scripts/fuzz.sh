#!/usr/bin/env bash
# Fuzzes the readers of outside input (the targets in tests/fuzz) with libFuzzer.
#
#   scripts/fuzz.sh                        every target briefly, as ./scripts/test.sh does
#   scripts/fuzz.sh --long [TARGET...]     every target (or the named ones) for 10 minutes each
#   scripts/fuzz.sh --long --minutes N ... the same for N minutes each
#
# A long run keeps the inputs it finds in build/fuzz/corpus/<target>/ for the next long run; the
# seeds in tests/fuzz/corpus/<target>/ are only read. An input that crashes is written to
# build/fuzz/fuzz-artifacts/<target>/; once the fault is mended, copy it into the target's seed
# folder under a name that says what it was, so that every later run tries it first.
set -euo pipefail
cd "$(dirname "$0")/.."

long=0
minutes=10
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --long) long=1 ;;
    --minutes) minutes="${2:?fuzz.sh: --minutes needs a number}"; shift ;;
    -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1") ;;
  esac
  shift
done

scripts/setup.sh
scripts/build.sh fuzz
if [ "$long" = 0 ]; then
  exec ctest --preset fuzz
fi

if [ ${#targets[@]} -eq 0 ]; then
  for b in build/fuzz/tests/fuzz/fuzz_*; do
    [ -x "$b" ] && targets+=("$(basename "$b" | sed 's/^fuzz_//')")
  done
fi
for t in "${targets[@]}"; do
  bin="build/fuzz/tests/fuzz/fuzz_$t"
  [ -x "$bin" ] || { echo "fuzz.sh: no fuzz target named $t" >&2; exit 2; }
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/fuzz-artifacts/$t"
  echo "== fuzz $t for $minutes minutes"
  "$bin" -max_total_time=$((minutes * 60)) -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/fuzz-artifacts/$t/" "build/fuzz/corpus/$t" "tests/fuzz/corpus/$t"
done
