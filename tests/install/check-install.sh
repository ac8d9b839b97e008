#!/usr/bin/env bash
# Installs a configured build tree into a temporary prefix and checks what a
# desktop user relies on: the program, its catalogue in the folder the menu
# entry starts it in, the sample skin beside it, the icon at every theme
# size, and an entry that names the prefix given at install time. A DESTDIR-staged install must name the
# final prefix, not the staging folder.
# Usage: check-install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
source "$source/scripts/lib/wait.sh"

png_size() {  # prints WIDTHxHEIGHT from the PNG header
  local b
  read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(( (b[0]<<24) + (b[1]<<16) + (b[2]<<8) + b[3] ))x$(( (b[4]<<24) + (b[5]<<16) + (b[6]<<8) + b[7] ))"
}

entry_value() {  # entry_value FILE KEY
  sed -n "s/^$2=//p" "$1"
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; exit 1; }

[ -x "$prefix/bin/knobwright" ] || fail "bin/knobwright missing or not executable"
if [ -f "$prefix/share/knobwright/DefaultControls.xml" ]; then
  cmp -s "$source/DefaultControls.xml" "$prefix/share/knobwright/DefaultControls.xml" \
    || fail "installed DefaultControls.xml differs from the shipped one"
else
  fail "share/knobwright/DefaultControls.xml missing"
fi
skins=0
for picture in "$source"/examples/sample-skin/*.png; do
  installed="$prefix/share/knobwright/examples/sample-skin/$(basename "$picture")"
  skins=$((skins + 1))
  cmp -s "$picture" "$installed" || fail "sample skin picture missing or changed: ${installed#"$prefix"/}"
done
[ "$skins" -gt 0 ] || fail "no sample skin in the source tree"
for size in 16 32 48 128; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/knobwright.png"
  if [ -f "$icon" ]; then
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
  else
    fail "icon missing: share/icons/hicolor/${size}x${size}/apps/knobwright.png"
  fi
done

entry="$prefix/share/applications/knobwright.desktop"
if [ -f "$entry" ]; then
  if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$entry" || fail "installed menu entry does not validate"
  fi
  [ "$(entry_value "$entry" Path)" = "$prefix/share/knobwright" ] \
    || fail "Path= is '$(entry_value "$entry" Path)', not the installed share/knobwright"
  [ "$(entry_value "$entry" Exec)" = "$prefix/bin/knobwright" ] \
    || fail "Exec= is '$(entry_value "$entry" Exec)', not the installed program"
  [ -f "$(entry_value "$entry" Path)/DefaultControls.xml" ] \
    || fail "the entry's working directory holds no DefaultControls.xml"
else
  fail "share/applications/knobwright.desktop missing"
fi

# xdotool's own name match can take a window whose title is not set yet, so
# the title is read back and compared whole.
window_titled() {  # window_titled PID TITLE: prints the id of a visible window of that title
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" --name '' 2> /dev/null); do
    [ "$(xdotool getwindowname "$w" 2> /dev/null)" = "$2" ] && { echo "$w"; return 0; }
  done
  return 0
}

# Start the installed program the way the menu does and see which window
# comes first: a catalogue error box always comes before the main window.
started_from_entry() {
  local dir="$1" program="$2" pid window="" box=""
  (cd "$dir" && exec "$program" > "$work/program.log" 2>&1) &
  pid=$!
  # Polled until one of them shows, the program has gone, or a long while
  # has passed.
  first_window() {
    box="$(window_titled "$pid" 'Please!  Not the glass figurine!')"
    window="$(window_titled "$pid" Knobwright)"
    [ -n "$window" ] || [ -n "$box" ]
  }
  wait_watch "$pid" "the program"
  wait_for --limit 120 "its first window" first_window || true
  wait_watch
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  [ -n "$box" ] && { echo "the program started from the menu entry could not read its catalogue"; return 1; }
  [ -n "$window" ] || { cat "$work/program.log"; echo "the program started from the menu entry showed no window"; return 1; }
}
if [ -f "$entry" ] && [ -n "${DISPLAY:-}" ] && command -v xdotool > /dev/null; then
  started_from_entry "$(entry_value "$entry" Path)" "$(entry_value "$entry" Exec)" || fail "menu start"
fi

stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /opt/knobwright > "$work/staged.log" \
  || { cat "$work/staged.log"; exit 1; }
staged_entry="$stage/opt/knobwright/share/applications/knobwright.desktop"
if [ -f "$staged_entry" ]; then
  [ "$(entry_value "$staged_entry" Path)" = /opt/knobwright/share/knobwright ] \
    || fail "staged entry's Path= is '$(entry_value "$staged_entry" Path)'"
else
  fail "staged install has no menu entry"
fi

[ "$failures" -eq 0 ] || exit 1
echo "install tree ok"
