#!/usr/bin/env bash
# Sets up, builds and runs the game: installs only what playing needs (scripts/setup.sh play, and
# web for --web) and builds the game alone, without the tests and benchmarks, in build/play (the
# play preset; the test command's build/default is left as it is). Without a display the
# autopilot plays two simulated minutes headless instead and the report is printed.
#
#   scripts/play.sh [play flags]                        the desktop window
#   scripts/play.sh --web [--host ADDRESS] [--port N]   the browser build, served on 127.0.0.1
#                                                       (--host: to phones on the same network)
#   scripts/play.sh --web --build-only                  the browser build into build/web, no server
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--web" ]; then
  scripts/setup.sh play
  scripts/build.sh play
  exec build/play/src/app/tidepaws play --headless-fallback 120 "$@"
fi

shift
serve_flags=()
build_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --host | --port)
      if [ $# -lt 2 ] || [ -z "$2" ]; then
        echo "play.sh: $1 needs a value" >&2
        exit 2
      fi
      serve_flags+=("$1" "$2")
      shift ;;
    --host=* | --port=*) serve_flags+=("$1") ;;
    *)
      echo "play.sh: unknown option '$1' (--web takes --host ADDRESS, --port N, --build-only)" >&2
      exit 2 ;;
  esac
  shift
done

scripts/setup.sh play web
scripts/build-web.sh --target tidepaws_page
if [ "$build_only" -eq 1 ]; then
  echo "tidepaws: the browser build is in build/web (index.html and the files it loads)"
  exit 0
fi
exec node scripts/serve-web.mjs "${serve_flags[@]}"
