#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release (no sanitizer)
# in build-bench and prints the table of our figures beside their floors,
# measured on a private X server. Extra arguments go to the benchmark
# program (--rounds=N, --only=TEXT). GTK's chatter goes to
# build-bench/bench-stderr.log.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh scripts/packages/base.txt scripts/packages/test.txt \
  scripts/packages/bench.txt scripts/packages/sdk.txt  # sdk.txt: the loop builds the SDK, with lld
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKW_SANITIZE=OFF \
  -DKW_BUILD_TESTS=OFF -DKW_BUILD_BENCH=ON > /dev/null
cmake --build build-bench -j "$(nproc)" --target kw_bench > /dev/null
# The load says how far to trust the spread: other work shares the machine.
echo "cores (nproc): $(nproc); load before: $(cut -d' ' -f1-3 /proc/loadavg)"
if ! bash scripts/lib/with-xserver.sh --screen 2800x1800x24 -- ./build-bench/bench/kw_bench "$@" \
    2> build-bench/bench-stderr.log; then
  cat build-bench/bench-stderr.log >&2
  exit 1
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
