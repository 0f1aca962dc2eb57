#!/usr/bin/env bash
# A pacing sweep: the autopilot plays a new game on N seeds at once (every core busy, each game on
# a data directory of its own), and a table says, for each purchase in the order a player meets
# them, when it came and after how many boat trips (least, median and most over the seeds), then
# the longest wait between two purchases. What a designer changing a price wants to see moving.
#
#   scripts/pacing.sh [--seeds N] [--seconds S] [--level FILE] [--plot FILE.png]
#
#   --seeds N        seeds 0 to N-1 (default 16)
#   --seconds S      game seconds each plays (default 1200)
#   --level FILE     the level to play (default the shipped harbour)
#   --plot FILE.png  also draw every seed's money over time into one picture (tidepaws plot)
#
# Needs python3 (for the medians). The sweep of 16 seeds of 20 minutes takes a few seconds.
set -euo pipefail

seeds=16
seconds=1200
level=
plot=
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) seeds="${2:?pacing.sh: --seeds needs a number}"; shift ;;
    --seconds) seconds="${2:?pacing.sh: --seconds needs a number}"; shift ;;
    --level) level="${2:?pacing.sh: --level needs a file}"; shift ;;
    --plot) plot="${2:?pacing.sh: --plot needs a file name}"; shift ;;
    -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    *) echo "pacing.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
[[ "$seeds" =~ ^[1-9][0-9]*$ ]] || { echo "pacing.sh: --seeds wants a whole number from 1, not '$seeds'" >&2; exit 2; }
[ -z "$level" ] || [ -f "$level" ] || { echo "pacing.sh: no level file $level" >&2; exit 2; }
# Paths as given, from where the script was started; the game is found from the project's root.
[ -z "$level" ] || level="$(realpath "$level")"
[ -z "$plot" ] || plot="$(realpath -m "$plot")"
cd "$(dirname "$0")/.."

# TIDEPAWS names another build of the game (the tests give theirs).
game="${TIDEPAWS:-build/default/src/app/tidepaws}"
[ -x "$game" ] || scripts/build.sh default
work="$(mktemp -d "${TMPDIR:-/tmp}/tidepaws-pacing-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# One game per seed, as many at once as there are cores.
export game work seconds level
seq 0 $((seeds - 1)) | xargs -P "$(nproc)" -I{} sh -c '
  "$game" sim --autopilot --seconds "$seconds" --seed {} ${level:+--level "$level"} \
      --data-dir "$work/data-{}" --report "$work/seed-{}.json" > /dev/null 2> "$work/seed-{}.err" ||
    { echo "pacing.sh: the game of seed {} failed:" >&2; cat "$work/seed-{}.err" >&2; exit 255; }'

python3 - "$work" "$seeds" "$seconds" <<'EOF'
import json, statistics, sys

work, seeds, seconds = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
runs = [json.load(open(f"{work}/seed-{s}.json")) for s in range(seeds)]

def clock(t):
    t = round(t)
    return f"{t // 60}:{t % 60:02d}"

def name(e):
    if e["purchase"] == "zone":
        return e.get("title") or f"zone {e['level']}"
    return e["purchase"] + ("" if e["level"] == 1 else f" L{e['level']}")

# Each purchase by what it bought, over the seeds that made it.
bought = {}
waits = []
for run in runs:
    purchases = [e for e in run["timeline"]["events"] if "purchase" in e]
    for e in purchases:
        bought.setdefault(name(e), []).append(e)
    times = [0.0] + [e["time"] for e in purchases]
    gaps = [(b - a, purchases[i]) for i, (a, b) in enumerate(zip(times, times[1:]))]
    if gaps:
        waits.append(max(gaps, key=lambda g: g[0]))

def spread(values, show):
    return f"{show(min(values)):>6} {show(statistics.median(values)):>7} {show(max(values)):>6}"

level = runs[0]["level"]
print(f"Pacing of {level}: the autopilot from a new save, {seeds} seeds, {clock(seconds)} of game time each")
print()
print(f"{'':<14} {'':>6}   {'game time (m:ss)':^21}   {'boat trips before it':^21}".rstrip())
print(f"{'purchase':<14} {'price':>6}   {'least':>6} {'median':>7} {'most':>6}   {'least':>6} {'median':>7} {'most':>6}   seeds")
for key, events in sorted(bought.items(), key=lambda kv: statistics.median(e["time"] for e in kv[1])):
    prices = sorted({e["price"] for e in events})
    price = str(prices[0]) if len(prices) == 1 else f"{prices[0]}-{prices[-1]}"
    print(f"{key:<14} {price:>6}   {spread([e['time'] for e in events], clock)}   "
          f"{spread([e['trips'] for e in events], lambda v: f'{v:g}')}   {len(events)}/{seeds}")
if waits:
    longest = [w for w, _ in waits]
    before = statistics.mode(name(e) for _, e in waits)
    print()
    print(f"longest wait between purchases: {clock(min(longest))} least, {clock(statistics.median(longest))} median, "
          f"{clock(max(longest))} most (most often the wait for: {before})")
EOF

if [ -n "$plot" ]; then
  reports=()
  for s in $(seq 0 $((seeds - 1))); do reports+=("$work/seed-$s.json"); done
  "$game" plot "${reports[@]}" -o "$plot"
  echo "pacing.sh: every seed's money in $plot"
fi
