#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the programs and starts the desktop program. On a machine
# without a display it runs the command-line tool over the sample files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target valdix valdix-cli
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/src/valdix "$@"
fi
echo "No display found: running valdix-cli over samples/ instead of the desktop program."
shopt -s nullglob
exec build/release/src/valdix-cli --settings samples/valdix.ini samples/*.det samples/vial-*.chr samples/archive-*.chr "$@"
