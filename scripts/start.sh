#!/usr/bin/env bash
# Installs what building and running need (scripts/packages/base.txt) if it
# is missing, builds Knobwright, and starts it beside the shipped
# DefaultControls.xml (it reads that file from its working directory).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh scripts/packages/base.txt
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKW_BUILD_TESTS=OFF -DKW_BUILD_BENCH=OFF > /dev/null
cmake --build build --target knobwright
exec ./build/app/knobwright
