#!/usr/bin/env bash
# Kills the autopilot game with SIGKILL at random moments, over and over, on one data directory,
# and checks after every kill that nothing it had saved was lost or torn: the database passes
# SQLite's integrity check, no value was set aside as damaged, the progress record still decodes
# (the game itself reads it back, in a run of no frames), progress never went back (money never
# went down unless a purchase raised a level at the same time), and the tutorial's saved progress
# is in step with it (the first node is finished exactly when an animal is bought: both are saved
# in one transaction).
#
#   scripts/kill-test.sh                 100 kills, as ./scripts/test.sh runs it
#   scripts/kill-test.sh --kills 1000    the long form
#   scripts/kill-test.sh --seed N        other random moments (every run prints its seed)
#   scripts/kill-test.sh --max-ms N      kill at most N ms after the start (default 300)
set -euo pipefail
cd "$(dirname "$0")/.."

kills=100
seed="$(( $(date +%s) % 32768 ))"
max_ms=300
while [ $# -gt 0 ]; do
  case "$1" in
    --kills) kills="${2:?kill-test.sh: --kills needs a number}"; shift ;;
    --seed) seed="${2:?kill-test.sh: --seed needs a number}"; shift ;;
    --max-ms) max_ms="${2:?kill-test.sh: --max-ms needs a number}"; shift ;;
    -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    *) echo "kill-test.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

game=build/default/src/app/tidepaws
[ -x "$game" ] || scripts/build.sh default
work="$(mktemp -d "${TMPDIR:-/tmp}/tidepaws-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
data="$work/data"
RANDOM=$seed

fail() {
  echo "kill-test: after kill $k of $kills (seed $seed): $*" >&2
  echo "kill-test: the data directory is kept in $work.kept" >&2
  cp -r "$work" "$work.kept"
  exit 1
}

# The saved progress as "zoneLevel fishLevel zooLevels money", read by the game itself; "none"
# before the first save. Fails when the tutorial's first node and the first animal are not saved
# together.
saved_progress() {
  local report="$work/check.json"
  "$game" sim --seconds 0 --data-dir "$data" --report "$report" >/dev/null 2>"$work/check.err" ||
    fail "the game could not read the data directory back: $(cat "$work/check.err")"
  if grep -q "damaged" "$work/check.err"; then fail "the game found damage: $(cat "$work/check.err")"; fi
  [ "$(jq -r '((([.zoo[]?.level] | add // 0) > 0) == (.tutorialNodes | any(. == "FirstAnimal")))' "$report")" = true ] ||
    fail "the tutorial is out of step with the progress: $(jq -c '{zoo, tutorialNodes}' "$report")"
  jq -r 'if .money == null then "none"
         else "\(.zoneLevel) \(.fishLevel) \([.zoo[]?.level] | add // 0) \(.money)" end' "$report"
}

start=$SECONDS
rises=0
previous="none"
for ((k = 1; k <= kills; k++)); do
  "$game" sim --autopilot --seconds 86400 --seed "$k" --data-dir "$data" >/dev/null 2>>"$work/games.err" &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % max_ms)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  if [ -f "$data/settings.db" ]; then
    integrity="$(sqlite3 "$data/settings.db" "PRAGMA integrity_check")" || fail "sqlite3 could not open the database"
    [ "$integrity" = "ok" ] || fail "the database fails its integrity check: $integrity"
    damaged="$(sqlite3 "$data/settings.db" "SELECT group_concat(key) FROM settings WHERE key LIKE '%.damaged'")"
    [ -z "$damaged" ] || fail "values were set aside as damaged: $damaged"
    saved="$(sqlite3 "$data/settings.db" "SELECT count(*) FROM settings WHERE key = 'saveKey'")"
  else
    saved=0
  fi
  progress="$(saved_progress)"
  if [ "$saved" != 0 ] && [ "$progress" = "none" ]; then fail "the progress record is saved but does not decode"; fi
  if [ "$previous" != "none" ]; then
    [ "$progress" != "none" ] || fail "the progress record was lost"
    read -r zone fish zoo money <<<"$progress"
    read -r zone0 fish0 zoo0 money0 <<<"$previous"
    if [ "$zone" -lt "$zone0" ] || [ "$fish" -lt "$fish0" ] || [ "$zoo" -lt "$zoo0" ]; then
      fail "a level went down: $previous -> $progress (zone, fish, zoo levels, money)"
    fi
    if [ "$money" -lt "$money0" ] && [ "$zone $fish $zoo" = "$zone0 $fish0 $zoo0" ]; then
      fail "money went down without a purchase: $money0 -> $money"
    fi
    [ "$progress" = "$previous" ] || rises=$((rises + 1))
  fi
  previous="$progress"
done
echo "kill-test: $kills kills within ${max_ms} ms of the start (seed $seed) in $((SECONDS - start)) s: database intact," \
     "record decoded, progress never back and the tutorial in step after every one; progress rose across $rises of them, to" \
     "(zone, fish, zoo levels, money) $previous"
