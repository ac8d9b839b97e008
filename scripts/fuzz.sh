#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in fuzz-build and runs
# each for a bounded time: scripts/fuzz.sh [seconds per target, default 60].
# Starts from the seed corpus in fuzz/corpus/<target>; inputs the fuzzer
# finds go to fuzz-build/corpus/<target>, never into the repository. Fails
# on the first crash, leak or failed check, leaving the input in
# fuzz-build/artifacts/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-60}"
case "$seconds" in ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;; esac

bash scripts/install-deps.sh scripts/packages/base.txt scripts/packages/fuzz.txt
cmake -S fuzz -B fuzz-build -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 > /dev/null
cmake --build fuzz-build -j 4

mkdir -p fuzz-build/artifacts
for target in config_reader generator record_ops image_claim design_reader; do
  [ -x "fuzz-build/$target" ] || { echo "fuzz: $target was not built" >&2; exit 1; }
  work="fuzz-build/corpus/$target"
  mkdir -p "$work"
  # A picture that passes the image guard decodes in time in proportion to
  # its pixels, which the fuzzing limit keeps small: any input that takes
  # a second is a finding, as is any decode past that limit.
  timeout=10
  [ "$target" = image_claim ] && timeout=1
  args=(-max_total_time="$seconds" -print_final_stats=1 -timeout="$timeout" -rss_limit_mb=2048
        -artifact_prefix="fuzz-build/artifacts/$target-")
  [ -f "fuzz/dict/$target.dict" ] && args+=(-dict="fuzz/dict/$target.dict")
  [ "$target" = image_claim ] && args+=(-malloc_limit_mb=64)
  echo "== fuzzing $target for ${seconds}s"
  if ! "fuzz-build/$target" "${args[@]}" "$work" "fuzz/corpus/$target" > "fuzz-build/$target.log" 2>&1; then
    tail -n 60 "fuzz-build/$target.log" >&2
    echo "fuzz: $target failed; the input is in fuzz-build/artifacts/" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^Done ' "fuzz-build/$target.log" || true
done
