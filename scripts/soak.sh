#!/usr/bin/env bash
# Lets the autopilot play for a long time and checks that the game stays sane: no position that
# is not a number, money never negative and never more than the sales brought in (a wrapped sum
# would be one or the other), the frame and time counts right, and memory bounded (the long run's
# peak may not grow much past a ten-minute run's: pools and lists that grew without end would show
# here). Prints the peak memory and the speed.
#
#   scripts/soak.sh                  a simulated day (86400 s), the long form
#   scripts/soak.sh --seconds 3600   a shorter one, as ./scripts/test.sh runs it
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=86400
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="${2:?soak.sh: --seconds needs a number}"; shift ;;
    -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

game=build/default/src/app/tidepaws
[ -x "$game" ] || scripts/build.sh default
work="$(mktemp -d "${TMPDIR:-/tmp}/tidepaws-soak-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Runs the autopilot for $1 seconds on a fresh data directory; leaves the report in $work/$1.json
# and prints "peak-KiB wall-seconds".
run() {
  /usr/bin/time -f "%M %e" -o "$work/$1.time" \
    "$game" sim --autopilot --seconds "$1" --data-dir "$work/data-$1" --report "$work/$1.json" >/dev/null ||
    { echo "soak: the $1 s run failed" >&2; exit 1; }
  cat "$work/$1.time"
}

fail() {
  echo "soak: $*" >&2
  exit 1
}

read -r base_kib _ <<<"$(run 600)"
read -r peak_kib wall <<<"$(run "$seconds")"
report="$work/$seconds.json"

# Every check names what broke; the report's own keys are described in docs/report.md.
problems="$(jq -r --argjson seconds "$seconds" '
  def number: type == "number";
  [ (if (.player.position | length == 3 and all(number)) then empty else "player position \(.player.position)" end),
    (if (.money | number) and .money >= 0 then empty else "money \(.money)" end),
    (if ([.sales[] | .money, .fish] | all(number and . >= 0)) then empty else "a sale of negative money or fish" end),
    (if (.money | number) and .money <= 25 + ([.sales[].money] | add // 0) then empty
     else "money \(.money) is more than the start and every sale together" end),
    (if .frames == ($seconds / .dt | round) then empty else "frames \(.frames) for \($seconds) s of \(.dt) s" end),
    (if ((.simulatedTime - $seconds) | fabs) < 1 then empty else "simulated time \(.simulatedTime)" end),
    (if ([.fishCarried.boat, .fishCarried.shop] | all(number and . >= 0 and . <= 4096)) then empty
     else "fish carried \(.fishCarried)" end)
  ] | join("; ")' "$report")"
[ -z "$problems" ] || fail "the report of $seconds s is not sane: $problems"
# A little room for what a longer game legitimately keeps (its sales, its design events).
limit_kib=$((base_kib + base_kib / 4 + 8192))
[ "$peak_kib" -le "$limit_kib" ] ||
  fail "peak memory grew from $((base_kib / 1024)) MB (600 s) to $((peak_kib / 1024)) MB ($seconds s): something keeps growing"

summary="$(jq -r '"money \(.money), \(.sales | length) sales, autopilot \(.autopilot.trips) trips, frame mean \(.perf.frameMeanMicros) us"' "$report")"
echo "soak: $seconds s simulated in $wall s wall, peak memory $((peak_kib / 1024)) MB ($((base_kib / 1024)) MB for 600 s); $summary"
