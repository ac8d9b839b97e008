#!/usr/bin/env bash
# Installs a configured build tree into a temporary prefix and checks what a
# desktop user relies on: the program, its catalogue in the folder the menu
# entry starts it in, the sample skin and its design beside it, the icon at
# every theme size, an entry that names the prefix given at install time and
# opens the design it is given, and the design file's MIME type, which the
# desktop's own tools (GIO, as file managers use it) then tell and send to
# Knobwright. A DESTDIR-staged install must name the final prefix, not the
# staging folder.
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
sample="$prefix/share/knobwright/examples/sample-skin/SampleEditor.knobwright"
cmp -s "$source/examples/sample-skin/SampleEditor.knobwright" "$sample" \
  || fail "the sample skin's design is missing or changed: ${sample#"$prefix"/}"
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
  [ "$(entry_value "$entry" Exec)" = "$prefix/bin/knobwright %f" ] \
    || fail "Exec= is '$(entry_value "$entry" Exec)', not the installed program with the file it opens"
  [ "$(entry_value "$entry" TryExec)" = "$prefix/bin/knobwright" ] \
    || fail "TryExec= is '$(entry_value "$entry" TryExec)', not the installed program"
  [ "$(entry_value "$entry" MimeType)" = "application/x-knobwright;" ] \
    || fail "MimeType= is '$(entry_value "$entry" MimeType)', not the design file's"
  [ -f "$(entry_value "$entry" Path)/DefaultControls.xml" ] \
    || fail "the entry's working directory holds no DefaultControls.xml"
else
  fail "share/applications/knobwright.desktop missing"
fi

# The design file's type: declared where shared-mime-info looks, known to the
# database the install brought up to date, and told by GIO from a design's
# name and from its content, with Knobwright as the program that opens it.
mime="$prefix/share/mime/packages/knobwright.xml"
if [ -f "$mime" ]; then
  xmllint --noout "$mime" || fail "share/mime/packages/knobwright.xml is not well-formed XML"
  grep -q '<mime-type type="application/x-knobwright">' "$mime" || fail "knobwright.xml declares no application/x-knobwright"
  grep -q '<glob pattern="\*.knobwright"/>' "$mime" || fail "knobwright.xml has no *.knobwright glob"
else
  fail "share/mime/packages/knobwright.xml missing"
fi
if command -v update-mime-database > /dev/null && command -v gio > /dev/null; then
  grep -qx 'application/x-knobwright:\*.knobwright' "$prefix/share/mime/globs" 2> /dev/null \
    || fail "the install did not bring the prefix's MIME database up to date"
  cp "$sample" "$work/no-extension"
  for file in "$sample" "$work/no-extension"; do
    type="$(XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$file" |
            sed -n 's/^ *standard::content-type: //p')"
    [ "$type" = application/x-knobwright ] || fail "GIO takes ${file##*/} for '$type'"
  done
  XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS=/usr/share gio mime application/x-knobwright > "$work/handlers" 2>&1
  grep -q 'knobwright.desktop' "$work/handlers" || { cat "$work/handlers"; fail "GIO knows no program for designs"; }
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

# Start the installed program the way the menu does, with the file a file
# manager hands it for %f (none from the menu), and see which window comes
# first: a catalogue error box, or one about the design, always comes before
# the main window is titled as it wants.
started_from_entry() {  # started_from_entry FILE TITLE
  local dir program pid window="" box="" args=() title="$2"
  dir="$(entry_value "$entry" Path)"
  program="$(entry_value "$entry" Exec)"
  program="${program% %f}"
  [ -z "$1" ] || args=("$1")
  (cd "$dir" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" exec "$program" "${args[@]}" > "$work/program.log" 2>&1) &
  pid=$!
  # Polled until one of them shows, the program has gone, or a long while
  # has passed.
  first_window() {
    box="$(window_titled "$pid" 'Please!  Not the glass figurine!')$(window_titled "$pid" 'Mind the gap!')"
    window="$(window_titled "$pid" "$title")"
    [ -n "$window" ] || [ -n "$box" ]
  }
  wait_watch "$pid" "the program"
  wait_for --limit 120 "its first window" first_window || true
  wait_watch
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  [ -n "$box" ] && { echo "the program started from the menu entry ${1:+with $1 }showed an error box"; return 1; }
  [ -n "$window" ] || { cat "$work/program.log"; echo "the program started from the menu entry ${1:+with $1 }showed no window '$2'"; return 1; }
}
if [ -f "$entry" ] && [ -n "${DISPLAY:-}" ] && command -v xdotool > /dev/null; then
  mkdir -p "$work/home"
  started_from_entry "" Knobwright || fail "menu start"
  # Its pictures are found and its types match: no box, and the title names it.
  started_from_entry "$sample" "SampleEditor.knobwright - Knobwright" || fail "start with the sample design"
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
