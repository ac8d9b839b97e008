#!/usr/bin/env bash
# smoke-test.sh [--wm] KNOBWRIGHT DEFAULT_CONTROLS_XML
# Starts the real program on an X server of its own in a folder holding only
# the shipped DefaultControls.xml, waits for its main window, then quits it
# from the keyboard (File > Exit) and expects exit status 0 and not a word
# on its standard error: GTK's warnings and criticals go there. With --wm,
# openbox manages the window as a desktop's window manager does.
set -euo pipefail
server=(--screen 1280x1024x24)
if [ "${1:-}" = --wm ]; then
  command -v openbox >/dev/null || { echo "openbox is not installed: skipped"; exit 77; }
  server+=(--wm)
  shift
fi
program="$1"
config="$2"
# Keys go to whichever window has the focus, and on a display shared with
# other tests that can be one of their frames (same title): so the program
# gets a display of its own.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xserver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wait.sh"
xserver_start "${server[@]}"

work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  xserver_stop
  rm -rf "$work"
}
trap cleanup EXIT

cp "$config" "$work/DefaultControls.xml"
cd "$work"
"$program" 2> "$work/stderr.log" &
pid=$!

# Every wait is for a state, polled with a limit; a wait also ends as soon as
# the program has gone, which the caller then looks at.
wait_watch "$pid" knobwright
visible_windows() { xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null | wc -l; }
window=""
main_window() {
  window="$(xdotool search --onlyvisible --pid "$pid" --name '^Knobwright$' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ]
}
more_windows_than() { [ "$(visible_windows)" -gt "$1" ]; }
program_gone() { ! kill -0 "$pid" 2>/dev/null; }

wait_for "the main window" main_window || { echo "$wait_failure" >&2; exit 1; }
echo "window $window is mapped"

# F10 opens the File menu (its title has no mnemonic), Up reaches its last
# item, "E&xit". Menus open asynchronously, and keys sent between the menu's
# map and its keyboard grab go to the frame: so the whole sequence is tried
# again, after closing whatever a missed key left open, until the program
# has gone.
before="$(visible_windows)"
for (( attempt = 0; attempt < 20; attempt++ )); do
  program_gone && break
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers Escape Escape F10 2>/dev/null || true
  wait_for --limit 5 "the File menu" more_windows_than "$before" || continue
  xdotool key --clearmodifiers Up Return 2>/dev/null || true
  wait_for --limit 5 "knobwright to end" program_gone && break
done
program_gone || { echo "knobwright still runs after $attempt tries of File > Exit" >&2; exit 1; }

if wait "$pid"; then status=0; else status=$?; fi
pid=""
echo "knobwright exited with status $status"
if [ -s "$work/stderr.log" ]; then
  echo "knobwright wrote to its standard error:" >&2
  cat "$work/stderr.log" >&2
  exit 1
fi
exit "$status"
