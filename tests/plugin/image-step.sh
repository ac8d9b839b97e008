#!/usr/bin/env bash
# The example's image step (examples/plugin/cmake/KnobwrightImages.cmake) on
# designs with odd file names, moved files, pictures VSTGUI cannot load and
# designs that change between builds, run through the small project in
# images/ that stands in for the SDK's plug-in target. Every resource file is
# compared byte for byte with the file its "// image" line names.
#   image-step.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
project="$source_dir/tests/plugin/images"
top=$(mktemp -d "${TMPDIR:-/tmp}/kw-images.XXXXXX")
trap 'rm -rf "$top"' EXIT
failures=0
fail() { echo "FAIL ($generator, $case): $*"; failures=$((failures + 1)); }

# Pictures of each kind, each with bytes of its own.
png() { mkdir -p "$(dirname "$1")"; { printf '\x89PNG\r\n\x1a\n'; printf '%s' "${2:-$1}"; } > "$1"; }
jpeg() { mkdir -p "$(dirname "$1")"; { printf '\xff\xd8\xff\xe0'; printf '%s' "$1"; } > "$1"; }
bmp() { mkdir -p "$(dirname "$1")"; { printf 'BM'; printf '%s' "$1"; } > "$1"; }

# A generated source as Knobwright writes it: the enum, then a line
# "// image kBack BACK" when BACK is set (the design's background), and one
# line "// image kimageN FILE" for each file given.
source_of() {  # [BACK=FILE] source_of OUT FILE...
  local out=$1 i=1
  shift
  mkdir -p "$(dirname "$out")"
  {
    printf '// written by Knobwright\nenum ImageTag : int32_t\n{\n    kBack = 128,\n'
    for _ in "$@"; do printf '    kimage%d,\n' "$i"; i=$((i + 1)); done
    printf '};\n\n// The file chosen in Knobwright for each image tag above, in the same order:\n'
    [ -z "${BACK:-}" ] || printf '// image kBack %s\n' "$BACK"
    i=1
    for file in "$@"; do printf '// image kimage%d %s\n' "$i" "$file"; i=$((i + 1)); done
    printf '\nnamespace {}\n'
  } > "$out"
}

configure() {  # configure BUILD SOURCE BACKGROUND [IMAGE_DIR]
  # Typed, as a user with a ';' in a folder's name must give them: CMake takes
  # an untyped path apart at each ';' when the project declares it a path.
  cmake -S "$project" -B "$1" -G "$generator" -DEDITOR_SOURCE:FILEPATH="$2" -DEDITOR_BACKGROUND:FILEPATH="$3" \
        -DEDITOR_IMAGE_DIR:PATH="${4:-}" > "$1.configure.log" 2>&1 || { cat "$1.configure.log"; return 1; }
}
build() { cmake --build "$1" > "$1.build.log" 2>&1; }
resources() { echo "$1/Plugin.vst3/Contents/Resources"; }

# The bundle holds bmp00128.png for the background and one file per image,
# each with the bytes of the file that stands at its place in the list, and
# nothing else.
expect_bundle() {  # expect_bundle BUILD BACKGROUND FILE...
  local dir id=128 name
  dir=$(resources "$1")
  shift
  for file in "$@"; do
    name=$(printf 'bmp%05d.png' "$id")
    if [ ! -f "$dir/$name" ]; then fail "no $name for $file"
    elif ! cmp -s "$dir/$name" "$file"; then fail "$name does not hold the bytes of $file"; fi
    id=$((id + 1))
  done
  local count
  count=$(find "$dir" -type f | wc -l)
  [ "$count" -eq "$#" ] || fail "the bundle holds $count files, not $#: $(ls "$dir" | tr '\n' ' ')"
}
stamps() { find "$(resources "$1")" -type f -printf '%f %T@\n' | sort; }
expect_failure() {  # expect_failure BUILD TEXT...: the build fails and says each TEXT
  local build_dir=$1
  shift
  rm -f "$build_dir/Plugin.vst3/Contents/built"
  if build "$build_dir"; then fail "the build succeeded"; return; fi
  for text in "$@"; do
    grep -qF -- "$text" "$build_dir.build.log" || fail "the build did not say '$text': $(cat "$build_dir.build.log")"
  done
  [ ! -e "$build_dir/Plugin.vst3/Contents/built" ] || fail "the plug-in was built after the image step failed"
}

# The same designs with each generator a user may build with.
run_cases() {
  local generator=$1 work="$top/$2"
  case="names"
  # Every character a file name can hold on Linux, in folders and names.
  dir="$work/skin [a];b"
  names=(
    "$dir/brackets [1].png"
    "$dir/semi;colon.png"
    "$dir/back\\slash.png"
    "$dir/jörg/knöb.png"
    "$dir/  two  spaces .png"
    "$dir/\$dollar \${x} @y@ %z%.png"
    "$dir/hash#.png"
    "$dir/quote'\"s.png"
    "$dir/bracket ]=] ]] ]==].png"
    "$dir/a;b;c/[x]/d.png"
    "$dir/tab	in.png"
  )
  for file in "${names[@]}"; do png "$file"; done
  png "$dir/back [ground];.png"
  png "$work/editor [1]/rel;ative/knöb ].png"  # named relative to the source's folder
  source_of "$work/editor [1]/SampleEditor.cpp" "${names[@]}" "rel;ative/knöb ].png"
  configure "$work/b1" "$work/editor [1]/SampleEditor.cpp" "$dir/back [ground];.png"
  build "$work/b1" || fail "the build failed: $(cat "$work/b1.build.log")"
  expect_bundle "$work/b1" "$dir/back [ground];.png" "${names[@]}" "$work/editor [1]/rel;ative/knöb ].png"

  case="unchanged"
  before=$(stamps "$work/b1")
  build "$work/b1" || fail "the second build failed"
  [ "$(stamps "$work/b1")" = "$before" ] || fail "an unchanged image was copied again"

  case="changed"
  png "${names[2]}" "new bytes"
  build "$work/b1" || fail "the build failed"
  expect_bundle "$work/b1" "$dir/back [ground];.png" "${names[@]}" "$work/editor [1]/rel;ative/knöb ].png"
  [ "$(stamps "$work/b1" | grep -v bmp00131)" = "$(grep -v bmp00131 <<<"$before")" ] ||
    fail "images other than the changed one were copied again"

  case="design loses and gains images"
  source_of "$work/editor [1]/SampleEditor.cpp" "${names[@]:0:3}"
  build "$work/b1" || fail "the build failed"
  expect_bundle "$work/b1" "$dir/back [ground];.png" "${names[@]:0:3}"
  png "$dir/added.png"
  source_of "$work/editor [1]/SampleEditor.cpp" "${names[@]:0:3}" "$dir/added.png"
  build "$work/b1" || fail "the build failed"
  expect_bundle "$work/b1" "$dir/back [ground];.png" "${names[@]:0:3}" "$dir/added.png"
  ! grep -qE "Re-running CMake|Configuring done" "$work/b1.build.log" || fail "the build configured again"

  case="line ends of Windows"
  sed -i 's/$/\r/' "$work/editor [1]/SampleEditor.cpp"
  build "$work/b1" || fail "the build failed: $(cat "$work/b1.build.log")"
  expect_bundle "$work/b1" "$dir/back [ground];.png" "${names[@]:0:3}" "$dir/added.png"

  case="moved"
  # The design's files are gone from where it has them; another folder has
  # files of the same names, which must not be taken unless it is named.
  png "$work/old/knob.png"; png "$work/old/handle.png"; png "$work/old/strip.png"
  source_of "$work/moved/SampleEditor.cpp" "$work/old/knob.png" "$work/old/handle.png" "$work/old/strip.png"
  png "$work/back.png"
  configure "$work/b2" "$work/moved/SampleEditor.cpp" "$work/back.png"
  build "$work/b2" || fail "the build failed"
  mkdir -p "$work/new"
  mv "$work/old/knob.png" "$work/old/strip.png" "$work/new/"
  expect_failure "$work/b2" "kimage1: $work/old/knob.png is not there" "kimage3: $work/old/strip.png is not there" \
    "-DEDITOR_IMAGE_DIR="
  grep -qF "kimage2" "$work/b2.build.log" && fail "the file still in place was reported"
  [ -z "$(ls "$(resources "$work/b2")")" ] || fail "the bundle kept the pictures of the last build"
  configure "$work/b2" "$work/moved/SampleEditor.cpp" "$work/back.png" "$work/new"
  build "$work/b2" || fail "the build with EDITOR_IMAGE_DIR failed: $(cat "$work/b2.build.log")"
  expect_bundle "$work/b2" "$work/back.png" "$work/new/knob.png" "$work/old/handle.png" "$work/new/strip.png"
  grep -qF "kimage1: $work/old/knob.png is not there; took $work/new/knob.png" "$work/b2.build.log" &&
    grep -qF "kimage3: $work/old/strip.png is not there; took $work/new/strip.png" "$work/b2.build.log" ||
    fail "the build did not say which files it took from EDITOR_IMAGE_DIR: $(cat "$work/b2.build.log")"
  rm "$work/new/strip.png"
  expect_failure "$work/b2" "kimage3: $work/old/strip.png is not there, nor by its name in $work/new"

  case="not PNG"
  jpeg "$work/fmt/photo.jpg"; bmp "$work/fmt/disguised.png"; png "$work/fmt/fine.png"
  source_of "$work/fmt/SampleEditor.cpp" "$work/fmt/fine.png" "$work/fmt/photo.jpg" "$work/fmt/disguised.png"
  configure "$work/b3" "$work/fmt/SampleEditor.cpp" "$work/back.png"
  expect_failure "$work/b3" "kimage2: $work/fmt/photo.jpg is a JPEG picture, and VSTGUI on Linux loads only PNG" \
    "kimage3: $work/fmt/disguised.png is a BMP picture"
  [ -z "$(ls "$(resources "$work/b3")" 2>/dev/null)" ] || fail "pictures went into the bundle"
  jpeg "$work/fmt/back.jpg"
  source_of "$work/fmt/SampleEditor.cpp" "$work/fmt/fine.png"
  configure "$work/b3" "$work/fmt/SampleEditor.cpp" "$work/fmt/back.jpg"
  expect_failure "$work/b3" "kBack: $work/fmt/back.jpg is a JPEG picture"

  case="no background"
  configure "$work/b4" "$work/fmt/SampleEditor.cpp" "$work/nowhere/back.png"
  expect_failure "$work/b4" "kBack: the background picture $work/nowhere/back.png is not there"

  case="background from the source"
  # Named relative to the source's folder, as the other files may be.
  png "$work/src/back.png"; png "$work/src/knob.png"
  BACK=back.png source_of "$work/src/SampleEditor.cpp" "$work/src/knob.png"
  configure "$work/b6" "$work/src/SampleEditor.cpp" ""
  build "$work/b6" || fail "the build failed: $(cat "$work/b6.build.log")"
  expect_bundle "$work/b6" "$work/src/back.png" "$work/src/knob.png"

  case="background given in place of the source's"
  png "$work/given-back.png"
  configure "$work/b6" "$work/src/SampleEditor.cpp" "$work/given-back.png"
  build "$work/b6" || fail "the build failed: $(cat "$work/b6.build.log")"
  expect_bundle "$work/b6" "$work/given-back.png" "$work/src/knob.png"

  case="the source's background moved"
  mkdir -p "$work/moved-back"
  mv "$work/src/back.png" "$work/moved-back/"
  configure "$work/b6" "$work/src/SampleEditor.cpp" ""
  expect_failure "$work/b6" "kBack: back.png is not there" "-DEDITOR_IMAGE_DIR="
  grep -qF "kimage1" "$work/b6.build.log" && fail "the file still in place was reported"
  configure "$work/b6" "$work/src/SampleEditor.cpp" "" "$work/moved-back"
  build "$work/b6" || fail "the build with EDITOR_IMAGE_DIR failed: $(cat "$work/b6.build.log")"
  expect_bundle "$work/b6" "$work/moved-back/back.png" "$work/src/knob.png"
  grep -qF "kBack: back.png is not there; took $work/moved-back/back.png" "$work/b6.build.log" ||
    fail "the build did not say which background it took: $(cat "$work/b6.build.log")"

  case="no background named anywhere"
  # A design generated without one: the sample skin's is never taken for it.
  source_of "$work/src/SampleEditor.cpp" "$work/src/knob.png"
  configure "$work/b6" "$work/src/SampleEditor.cpp" ""
  expect_failure "$work/b6" "kBack: $work/src/SampleEditor.cpp names no background picture" \
    "-DEDITOR_BACKGROUND=<picture>"
}
run_cases Ninja ninja
run_cases "Unix Makefiles" make

case="no editor of that name" generator=-
work=$top
mkdir -p "$work/other-editor"
source_of "$work/other-editor/MyEditor.cpp"
if cmake -S "$source_dir/examples/plugin" -B "$work/b5" -DEDITOR_DIR="$work/other-editor" \
     > "$work/b5.log" 2>&1; then
  fail "the example configured without SampleEditor.cpp"
fi
grep -qF "holds no SampleEditor.cpp" "$work/b5.log" && grep -qF "MyEditor.cpp" "$work/b5.log" ||
  fail "the example did not say it expects SampleEditor: $(cat "$work/b5.log")"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
