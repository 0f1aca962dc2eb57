#!/bin/sh
# Runs a command on a virtual X server of its own, as `xvfb-run -s ARGS COMMAND...` does, for the
# tests that open the game's window. The server picks a free display itself (-displayfd), where
# `xvfb-run -a` looks for one first and then starts the server on it: two tests starting at once
# can pick the same one, and the second fails to start.
set -u
server_args=""
if [ "${1:-}" = "-s" ]; then
  server_args="$2"
  shift 2
fi
dir="$(mktemp -d)"
# shellcheck disable=SC2086  # the server's arguments are words, as xvfb-run takes them
Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$dir/display" 2>"$dir/log" &
server=$!
display=""
tries=0
while [ -z "$display" ]; do
  if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 200 ]; then
    echo "in_xvfb: the X server did not start:" >&2
    cat "$dir/log" >&2
    kill "$server" 2>/dev/null
    rm -rf "$dir"
    exit 125
  fi
  sleep 0.05
  tries=$((tries + 1))
  display="$(head -n 1 "$dir/display" 2>/dev/null)"
  case "$display" in *[!0-9]*) display="" ;; esac
done
DISPLAY=":$display" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit "$status"
