#!/usr/bin/env bash
# Validates a configured menu entry and checks that it starts the program in
# the folder that holds the catalogue.
set -euo pipefail
entry="$1"
command -v desktop-file-validate > /dev/null || { echo "desktop-file-validate missing: skipped"; exit 77; }
[ -f "$entry" ] || { echo "no menu entry at $entry"; exit 1; }
desktop-file-validate "$entry"
grep -qx 'Path=/.*/knobwright' "$entry" || { echo "Path= is not an absolute share/knobwright folder:"; grep '^Path=' "$entry"; exit 1; }
grep -qx 'Exec=/.*/knobwright' "$entry" || { echo "Exec= does not name the installed program:"; grep '^Exec=' "$entry"; exit 1; }
