#!/usr/bin/env bash
# Installs what is missing from every list in scripts/packages (the suite,
# the benchmarks it builds, and the fuzzing compiler that CI runs next),
# builds with AddressSanitizer and UBSan, and runs the whole test suite on a
# private X server.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DKW_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-test
cd build-test
xvfb-run -a -s "-screen 0 1920x1200x24" \
  ctest --output-on-failure --timeout 600 -j "$(nproc)"
