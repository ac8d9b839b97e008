#!/usr/bin/env bash
# Validates a configured menu entry and checks that it starts the program in
# the folder that holds the catalogue, with the design file it is given.
set -euo pipefail
entry="$1"
command -v desktop-file-validate > /dev/null || { echo "desktop-file-validate missing: skipped"; exit 77; }
[ -f "$entry" ] || { echo "no menu entry at $entry"; exit 1; }
desktop-file-validate "$entry"
grep -qx 'Path=/.*/knobwright' "$entry" || { echo "Path= is not an absolute share/knobwright folder:"; grep '^Path=' "$entry"; exit 1; }
grep -qx 'Exec=/.*/knobwright %f' "$entry" || { echo "Exec= does not name the installed program and the file it opens:"; grep '^Exec=' "$entry"; exit 1; }
grep -qx 'MimeType=application/x-knobwright;' "$entry" || { echo "the entry does not open designs:"; grep '^MimeType=' "$entry"; exit 1; }
