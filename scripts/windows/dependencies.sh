#!/usr/bin/env bash
# Builds the libraries Knobwright for Windows links with, into OUT/prefix:
# zlib from Debian's libz-mingw-w64-dev, and libpng, libjpeg-turbo, TinyXML
# and wxWidgets (static, MSW, base and core) from Debian's source packages,
# as Debian patched them, cross-compiled with MinGW-w64.
#   dependencies.sh OUT_DIR
# Each library is built once per OUT_DIR: it is built again only when its key
# changes, which holds the versions of its source and of what it links with,
# the options it is built with (this script and the files it reads), the
# compiler and CMake. Sources are fetched once per OUT_DIR (with a private apt
# configuration under it, so that the machine's sources stay as they are); a
# later run needs no network. Remove OUT_DIR to take newer Debian sources.
set -euo pipefail
out=$(realpath -m -- "$1")
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
toolchain="$source_dir/examples/plugin/cmake/mingw-w64-x86_64.cmake"
prefix="$out/prefix"
sources="$out/sources"
mingw_root=/usr/x86_64-w64-mingw32
jobs="${KW_WINDOWS_JOBS:-$(nproc)}"
mkdir -p "$prefix/.keys" "$sources"

say() { printf 'windows dependencies: %s\n' "$*"; }

# A private apt for source packages: deb-src entries for the suites the
# machine's own deb entries name, and lists of its own.
apt_dir="$out/apt"
apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o "APT::Sandbox::User=root")
apt_ready=no
prepare_apt() {
  [ "$apt_ready" = yes ] && return
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local found=no file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    grep -q '^Types:.*\bdeb\b' "$file" || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$file" > "$apt_dir/sources.list.d/${file##*/}"
    found=yes
  done
  if [ -f /etc/apt/sources.list ] && grep -qE '^deb ' /etc/apt/sources.list; then
    sed -nE 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list > "$apt_dir/sources.list.d/machine.list"
    found=yes
  fi
  [ "$found" = yes ] || { echo "no Debian package sources configured in /etc/apt" >&2; exit 1; }
  apt-get "${apt_options[@]}" -qq update
  apt_ready=yes
}

# fetch PACKAGE: unpacks Debian's source of PACKAGE, with Debian's patches,
# into $sources/PACKAGE (once) and sets src to it.
fetch() {
  local package=$1 dir="$sources/$1"
  if [ ! -f "$dir/.version" ]; then
    prepare_apt
    say "fetching the source of $package"
    local work
    work=$(mktemp -d "$sources/.fetch.XXXXXX")
    (cd "$work" && apt-get "${apt_options[@]}" -qq --download-only source "$package" > /dev/null &&
       dpkg-source --no-check -x ./*.dsc unpacked > /dev/null)
    sed -n 's/^Version: //p' "$work"/*.dsc | head -1 > "$work/unpacked/.version"
    rm -rf "$dir"
    mv "$work/unpacked" "$dir"
    rm -rf "$work"
  fi
  src=$dir
  # The terms the library is shipped under, for the zip.
  mkdir -p "$prefix/share/licences"
  cp "$dir/debian/copyright" "$prefix/share/licences/$package.txt"
}
version_of() { cat "$sources/$1/.version"; }

tools_key="$(x86_64-w64-mingw32-g++-posix --version | head -1); $(cmake --version | head -1); $(sha256sum "$toolchain" "$here/prefix-root.cmake" | cut -c1-64 | tr '\n' ' ')"
zlib_version=$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)
zlib_library="$mingw_root/lib/libz.a"
[ -f "$zlib_library" ] || { echo "no $zlib_library: install libz-mingw-w64-dev" >&2; exit 1; }

# built NAME KEY: true when NAME was built with KEY already.
built() { [ "$(cat "$prefix/.keys/$1" 2>/dev/null)" = "$(sha256sum <<<"$2" | cut -c1-64)" ]; }
mark_built() { sha256sum <<<"$2" | cut -c1-64 > "$prefix/.keys/$1"; }

# cmake_build NAME SOURCE ARGS...: a fresh Release build of SOURCE, installed
# into the prefix, static, with the C and C++ runtimes linked in.
cmake_build() {
  local name=$1 source=$2; shift 2
  local build="$out/build/$name"
  rm -rf "$build"
  say "building $name"
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release --toolchain "$toolchain" \
        -DCMAKE_PROJECT_INCLUDE="$here/prefix-root.cmake" -DKW_WINDOWS_PREFIX="$prefix" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DZLIB_LIBRARY="$zlib_library" -DZLIB_INCLUDE_DIR="$mingw_root/include" \
        "$@" > "$out/build-$name.log" 2>&1 || { tail -40 "$out/build-$name.log"; exit 1; }
  { cmake --build "$build" --parallel "$jobs" && cmake --install "$build"; } >> "$out/build-$name.log" 2>&1 ||
    { tail -40 "$out/build-$name.log"; exit 1; }
}

fetch libpng1.6; png_src=$src
png_key="libpng $(version_of libpng1.6); zlib $zlib_version; $tools_key; $(sha256sum "$0" | cut -c1-64)"
if ! built libpng "$png_key"; then
  cmake_build libpng "$png_src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -Dld-version-script=OFF
  mark_built libpng "$png_key"
fi

fetch libjpeg-turbo; jpeg_src=$src
jpeg_key="libjpeg-turbo $(version_of libjpeg-turbo); $tools_key; $(sha256sum "$0" | cut -c1-64)"
if ! built libjpeg "$jpeg_key"; then
  # Without SIMD: no NASM needed, and a design's pictures are small.
  cmake_build libjpeg "$jpeg_src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DWITH_SIMD=OFF -DWITH_JAVA=OFF
  mark_built libjpeg "$jpeg_key"
fi

fetch tinyxml; tinyxml_src=$src
tinyxml_key="tinyxml $(version_of tinyxml); $tools_key; $(sha256sum "$0" "$here/tinyxml/CMakeLists.txt" | cut -c1-64 | tr '\n' ' ')"
if ! built tinyxml "$tinyxml_key"; then
  cmake_build tinyxml "$here/tinyxml" -DTINYXML_SOURCE_DIR="$tinyxml_src"
  mark_built tinyxml "$tinyxml_key"
fi

fetch wxwidgets3.2; wx_src=$src
wx_key="wxwidgets $(version_of wxwidgets3.2); $png_key; $jpeg_key; $tools_key; $(sha256sum "$0" "$here/wx-options.cmake" | cut -c1-64 | tr '\n' ' ')"
if ! built wxwidgets "$wx_key"; then
  cmake_build wxwidgets "$wx_src" -C "$here/wx-options.cmake" \
    -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
    -DJPEG_LIBRARY="$prefix/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$prefix/include"
  mark_built wxwidgets "$wx_key"
fi
say "ready in $prefix"
