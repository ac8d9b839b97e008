#!/usr/bin/env bash
# under-window-manager.sh PROGRAM [ARGS...]
# Runs a GUI test program on an X server of its own with openbox managing its
# windows, as on a user's desktop: a window manager places new windows by its
# own rules, which a bare X server never does. Exits 77 (skipped) without
# openbox.
set -euo pipefail
command -v openbox >/dev/null || { echo "openbox is not installed: skipped"; exit 77; }

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT

# The server picks a free display itself and names it on the pipe.
coproc XSERVER { exec Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp 2>/dev/null; }
pids+=("$XSERVER_PID")
read -r number <&"${XSERVER[0]}" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

openbox --sm-disable >/dev/null 2>&1 & pids+=($!)
# openbox manages windows once it has named itself on the root window.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  kill -0 "${pids[1]}" 2>/dev/null || { echo "openbox ended before managing the screen" >&2; exit 1; }
  sleep 0.05
done

status=0
"$@" || status=$?
exit "$status"
