#!/usr/bin/env bash
# smoke-test.sh KNOBWRIGHT DEFAULT_CONTROLS_XML
# Starts the real program on the current X display in a folder holding only
# the shipped DefaultControls.xml, waits for its main window, then quits it
# from the keyboard (File > Exit) and expects exit status 0.
set -euo pipefail
# Keys go to whichever window has the focus, and on a display shared with
# other tests that can be one of their frames (same title): so the program
# gets a display of its own.
if [ -z "${KW_SMOKE_OWN_DISPLAY:-}" ]; then
  export KW_SMOKE_OWN_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
program="$1"
config="$2"

work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cp "$config" "$work/DefaultControls.xml"
cd "$work"
"$program" &
pid=$!

# Wait for the window as long as the program runs; a program that dies
# before showing it fails at once.
window=""
while [ -z "$window" ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "knobwright exited before showing its window" >&2
    exit 1
  fi
  # Only this program's window: tests on the same display show frames of
  # the same title, and keys sent to one of them would close it.
  window="$(xdotool search --onlyvisible --pid "$pid" --name '^Knobwright$' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] || sleep 0.2
done
echo "window $window is mapped"

# F10 opens the File menu (its title has no mnemonic), Up reaches its last
# item, "E&xit". Menus open asynchronously: repeat, after closing whatever a
# missed key left open, until the program has gone.
while kill -0 "$pid" 2>/dev/null; do
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers Escape Escape F10 2>/dev/null || true
  sleep 0.3
  xdotool key --clearmodifiers Up Return 2>/dev/null || true
  sleep 0.5
done

if wait "$pid"; then status=0; else status=$?; fi
pid=""
echo "knobwright exited with status $status"
exit "$status"
