#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test:
#   the source checks (formatting, one-way layers), the programs with all their tests and
#   clang-tidy over their sources, all tests again under ASan+UBSan (clang), a plain Release
#   build as a distribution would make it (with the benchmarks), and each fuzz target for a
#   short time (FUZZ_SECONDS, 60 by default), and the Windows cross-build with its tests under
#   wine and its installer (scripts/test-windows.sh; VALDIX_WINDOWS=0 leaves it out).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${FUZZ_SECONDS:-60}

echo "== check: formatting and layers"
bash scripts/check_format.sh
bash scripts/check_layers.sh
bash scripts/check_translations.sh

echo "== build and test: programs and all tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
echo "== check: clang-tidy over the sources of that build"
bash scripts/check_tidy.sh "$jobs"
ctest --preset release

echo "== build and test: all tests under ASan+UBSan (clang)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan

echo "== build: plain Release configuration with the benchmarks (no presets, warnings not errors)"
cmake -S . -B build/plain -G Ninja -DCMAKE_BUILD_TYPE=Release -DVALDIX_BUILD_BENCH=ON >/dev/null
cmake --build build/plain -j "$jobs"

if [ "$fuzz_seconds" -gt 0 ] && [ -n "$(ls fuzz/fuzz_*.cpp 2>/dev/null)" ]; then
  echo "== fuzz: ${fuzz_seconds}s per target"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  bash scripts/fuzz.sh "$fuzz_seconds"
fi
if [ "${VALDIX_WINDOWS:-1}" != 0 ]; then
  echo "== Windows: cross-build, tests under wine, installer"
  bash scripts/test-windows.sh
else
  echo "== Windows: not run (VALDIX_WINDOWS=0)"
fi
echo "all tests passed"
