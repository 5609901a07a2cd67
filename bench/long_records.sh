#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak memory of a run over long records: two chromatograms and a detector record of HOURS
# (default 200) each, four channels at ten scans per second (bench/make_long_records.py),
# through valdix-cli with --json (so the digests are computed too) and with the plain summary.
#
#   bash bench/long_records.sh CLI [HOURS] [RUNS]
#
# Needs python3-numpy to write the files and GNU time; the files (about 290 MB each for
# 200 h) live in a temporary folder for the length of the run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cli="$1"
hours="${2:-200}"
runs="${3:-3}"
python=/usr/bin/python3  # Debian's, with its numpy
[ -x "$python" ] || python=python3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export VALDIX_HISTORY="$work/history.sqlite"  # the runs' records stay out of the user's history

"$python" "$here/make_long_records.py" "$work" "$hours"
printf '[Detection]\nWavelength=250\nLevel=0.005\nWidth=3\nMinimalArea=20\nNumberOfPeaks=3\n' \
  >"$work/settings.ini"
files=("$work/long.det" "$work/long1.chr" "$work/long2.chr")
cat "${files[@]}" >/dev/null
echo "files: $(du -ch "${files[@]}" | tail -1 | cut -f1) in all, $hours h each"
for mode in json summary; do
  args=(--settings "$work/settings.ini")
  [ "$mode" = json ] && args+=(--json)
  for _ in $(seq 1 "$runs"); do
    t0=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/rss" "$cli" "${args[@]}" "${files[@]}" >"$work/out" 2>"$work/err"
    t1=$(date +%s%N)
    echo "$mode: peak RSS $(( $(cat "$work/rss") / 1024 )) MiB, wall $(( (t1 - t0) / 1000000 )) ms"
  done
done
if [ -s "$work/err" ]; then echo "messages:"; cat "$work/err"; fi
echo "summary of the last run:"
cat "$work/out"
