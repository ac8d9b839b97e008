#!/usr/bin/env bash
# Runs a command on an X server of its own, for tests that read pixels back
# from the server: on the display the other tests share, another program's
# window could lie over theirs. Xvfb picks a free display and says which.
#   with-own-x-server.sh COMMAND [ARGS...]
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/kw-own-x.XXXXXX")
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3> "$work/display" 2> "$work/xvfb.out" &
xvfb=$!
# Blocks until the server is ready (it writes the number) or has died (the
# pipe closes empty).
if ! read -r number < "$work/display"; then
  echo "Xvfb did not start: $(cat "$work/xvfb.out")" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
