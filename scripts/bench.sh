#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release (no sanitizer)
# in build-bench and prints the table of our figures beside their floors,
# measured on a private X server. Extra arguments go to the benchmark binary
# (for example --benchmark_filter=drag). GTK's chatter goes to
# build-bench/bench-stderr.log.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKW_SANITIZE=OFF \
  -DKW_BUILD_TESTS=OFF -DKW_BUILD_BENCH=ON > /dev/null
cmake --build build-bench -j "$(nproc)" > /dev/null
echo "cores (nproc): $(nproc)"
# Wide enough for the design window and the floor's window side by side.
if ! xvfb-run -a -s "-screen 0 3840x1200x24" ./build-bench/bench/kw_bench "$@" \
    2> build-bench/bench-stderr.log; then
  cat build-bench/bench-stderr.log >&2
  exit 1
fi
