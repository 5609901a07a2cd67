#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target for the given number of seconds (default 60) on a corpus seeded by
# the test-data writer. Expects the fuzz preset to be built.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bin=build/fuzz/fuzz
corpus=build/fuzz/corpus
for target in "$bin"/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  mkdir -p "$corpus/$name"
  if [ -x "$bin/make_seeds" ]; then "$bin/make_seeds" "$name" "$corpus/$name"; fi
  echo "-- $name for ${seconds}s"
  dict=(); [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  "$target" "${dict[@]}" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 "$corpus/$name" 2>&1 | tail -n 12
done
