#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The width at half height of valdix's system-suitability figures against
# scipy.signal.peak_widths(rel_height=0.5), on the sample set (samples/*.chr with
# samples/valdix.ini). Prints every peak of every injection and the largest difference.
#
#   bash bench/compare_widths.sh [BUILD_DIR]
#
# BUILD_DIR needs valdix-cli; when it is missing the script configures and builds
# build/compare. The Python side needs Debian's numpy and scipy:
#   sudo apt-get install python3-numpy python3-scipy
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/.." && pwd)"
build="${1:-$source_dir/build/compare}"

python=/usr/bin/python3
[ -x "$python" ] || python=python3
if ! "$python" -c 'import numpy, scipy' 2>/dev/null; then
  echo "numpy and scipy are missing: sudo apt-get install python3-numpy python3-scipy" >&2
  exit 1
fi

cli="$build/src/valdix-cli"
if [ ! -x "$cli" ]; then
  cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVALDIX_BUILD_GUI=ON >/dev/null
  cmake --build "$build" --target valdix-cli >/dev/null
fi

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# A comparison is no qualification run: it leaves the user's history alone.
history_dir="$(mktemp -d)"
trap 'rm -rf "$history_dir"' EXIT
export VALDIX_HISTORY="$history_dir/history.sqlite"
LC_ALL=C.UTF-8 "$python" "$here/compare_widths.py" "$cli" "$source_dir/samples/valdix.ini" \
  "$source_dir"/samples/*.chr
