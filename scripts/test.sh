#!/usr/bin/env bash
# Installs what is missing from every list in scripts/packages (the suite,
# the SDK build and EditorHost of the tests on the real VST3 SDK, the
# Windows cross-compiler and Wine of the Windows tests, the benchmarks it
# builds, and the fuzzing compiler that CI runs next), builds
# with AddressSanitizer and UBSan, and runs the whole test suite on a
# private X server.
# The tests on the real VST3 SDK take it from VST3_SDK_DIR (an unpacked SDK)
# or VST3_SDK_ARCHIVE (a .tar.xz of one); without either they are skipped.
set -euo pipefail
# Relative SDK paths are meant from where the script was started.
for var in VST3_SDK_DIR VST3_SDK_ARCHIVE; do
  if [ -n "${!var:-}" ]; then export "$var=$(realpath -m -- "${!var}")"; fi
done
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
# Both are passed even when empty, so that an SDK given to an earlier run is
# not kept in the cache behind the user's back.
if ! configured="$(cmake -S . -B build-test -G Ninja -DKW_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                     -DVST3_SDK_DIR="${VST3_SDK_DIR:-}" -DVST3_SDK_ARCHIVE="${VST3_SDK_ARCHIVE:-}")"; then
  printf '%s\n' "$configured"
  exit 1
fi
grep -F 'VST3 SDK' <<<"$configured" || true
cmake --build build-test
cd build-test
# The GUI test binaries share this server; the tests that type into windows
# of the real program start servers of their own.
bash ../scripts/lib/with-xserver.sh --screen 1920x1200x24 -- \
  ctest --output-on-failure --timeout 600 -j "$(nproc)"
