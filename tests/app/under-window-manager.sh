#!/usr/bin/env bash
# under-window-manager.sh PROGRAM [ARGS...]
# Runs a GUI test program on an X server of its own with openbox managing its
# windows, as on a user's desktop: a window manager places new windows by its
# own rules, which a bare X server never does. Exits 77 (skipped) without
# openbox.
set -euo pipefail
command -v openbox >/dev/null || { echo "openbox is not installed: skipped"; exit 77; }

# The server picks a free display itself, and openbox has taken over the
# screen before the program maps its first window.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xserver.sh"
xserver_start --wm --screen 1920x1200x24

status=0
"$@" || status=$?
exit "$status"
