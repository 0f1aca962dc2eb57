#!/usr/bin/env bash
# Sets up, builds and runs the game. Without a display the autopilot plays two simulated minutes
# headless instead and the report is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default
exec build/default/src/app/tidepaws play --headless-fallback 120 "$@"
