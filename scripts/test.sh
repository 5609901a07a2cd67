#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   the programs with all their tests, the core tests under ASan+UBSan, and each fuzz target
#   for a short time (FUZZ_SECONDS, 60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${FUZZ_SECONDS:-60}

echo "== build and test: programs and all tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release

echo "== build and test: core under ASan+UBSan"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan

echo "== build: benchmarks (built so they keep compiling; run them by hand)"
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs"

if [ "$fuzz_seconds" -gt 0 ] && [ -n "$(ls fuzz/fuzz_*.cpp 2>/dev/null)" ]; then
  echo "== fuzz: ${fuzz_seconds}s per reader"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  bash scripts/fuzz.sh "$fuzz_seconds"
fi
echo "all tests passed"
