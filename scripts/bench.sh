#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release (no sanitizer)
# and prints the table of our figures beside their floors, measured on a
# private X server. Extra arguments go to the benchmark binary (for example
# --benchmark_filter=drag).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKW_SANITIZE=OFF \
  -DKW_BUILD_TESTS=OFF -DKW_BUILD_BENCH=ON > /dev/null
cmake --build build-bench -j "$(nproc)" > /dev/null
echo "cores: $(nproc)" >&2
xvfb-run -a -s "-screen 0 3840x1200x24" ./build-bench/bench/kw_bench "$@"
