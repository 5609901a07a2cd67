#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak memory of a run over long records: two chromatograms and a detector record of HOURS
# (default 200) each, four channels at ten scans per second, through valdix-cli with --json (so
# the digests are computed too) and with the plain summary.
#
#   bash bench/long_records.sh BUILD_DIR [HOURS] [RUNS]
#
# BUILD_DIR needs valdix-cli and valdix-make-chrom (the programs and the tests on), and GNU
# time; the files (about 290 MB each for 200 h) live in a temporary folder for the length of
# the run.
set -euo pipefail
build="$1"
hours="${2:-200}"
runs="${3:-3}"
cli="$build/src/valdix-cli"
make="$build/tools/valdix-make-chrom"
for program in "$cli" "$make"; do
  [ -x "$program" ] || { echo "no $program" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export VALDIX_HISTORY="$work/history.sqlite"  # the runs' records stay out of the user's history

# The files: 250, 210, 230 and 280 nm recorded 20 ms apart. The detector's zero drifts by
# 3e-5 AU/h; each chromatogram has three broad peaks, at a fifth, half and four fifths of the
# record, weaker at the other wavelengths than at 280 nm.
fields=(--wavelength 250,210,230,280 --scan-period 100 --channel-lag 20 --hours "$hours"
  --operator Bench --column-number 1 --eluent-a Water --eluent-b Acetonitrile
  --date 0.0.0 --weekday 0 --time 0:0:0)
"$make" instrument "$work/long.det" --type 7 --vial 0 "${fields[@]}" \
  --baseline 0.001 --drift 3e-5 --noise 1e-5 --seed 1
read -ra peaks < <(awk -v h="$hours" 'BEGIN { m = h * 60
  printf "--peak %.6f,0.3,0.5 --peak %.6f,0.5,0.6 --peak %.6f,0.2,0.7\n", 0.2 * m, 0.5 * m, 0.8 * m }')
for vial in 1 2; do
  "$make" instrument "$work/long$vial.chr" --type 1 --vial "$vial" "${fields[@]}" \
    "${peaks[@]}" --noise 3e-6 --seed $((vial + 1)) --gain 0.4,0.6,0.8,1
done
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
