#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# valdix-cli side by side with what a Python user would write instead (numpy + scipy), over
# the same files: one detector record of 1 h and ten chromatograms of 30 min, instrument
# format, four channels, ten scans per second (written by valdix_bench, see bench_run.cpp).
#
#   bash bench/compare_python.sh [BUILD_DIR] [RUNS] [COUNTS]
#
# COUNTS (default "10"): the numbers of chromatograms to run over, e.g. "10 40 200 1000"; the
# chromatograms beyond the ten written are copies of them under other names. For every count,
# each run takes valdix-cli, the Python side and a plain read of the same files (cat, from the
# page cache) in turn, so that the figures of one count are paired.
#
# BUILD_DIR needs valdix-cli and valdix_bench (GUI and benchmarks on); when they are missing
# the script configures and builds build/compare. RUNS (default 5): each side runs that many
# times; the median is reported. The Python side needs Debian's numpy and scipy:
#   sudo apt-get install python3-numpy python3-scipy
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/.." && pwd)"
build="${1:-$source_dir/build/compare}"
runs="${2:-5}"
counts="${3:-10}"

python=/usr/bin/python3
[ -x "$python" ] || python=python3
if ! "$python" -c 'import numpy, scipy' 2>/dev/null; then
  echo "numpy and scipy are missing: sudo apt-get install python3-numpy python3-scipy" >&2
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  echo "GNU time is missing: sudo apt-get install time" >&2
  exit 1
fi

cli="$build/src/valdix-cli"
bench="$build/bench/valdix_bench"
if [ ! -x "$cli" ] || [ ! -x "$bench" ]; then
  cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVALDIX_BUILD_GUI=ON -DVALDIX_BUILD_BENCH=ON -DVALDIX_BUILD_TESTS=ON >/dev/null
  cmake --build "$build" --target valdix-cli valdix_bench >/dev/null
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files"
# Every valdix-cli run is recorded in the qualification history: keep the benchmark's records in
# its own scratch store, never in the user's.
export VALDIX_HISTORY="$work/history.sqlite"

# The files, and the in-process figure for the whole run.
VALDIX_BENCH_DIR="$work/files" "$bench" --benchmark_filter='BM_WholeRun' \
  --benchmark_format=json >"$work/bench.json" 2>/dev/null
# The list for a count: the detector record, then that many chromatograms.
list_for() {
  local n="$1" i
  echo "$work/files/zero.det"
  for i in $(seq 1 "$n"); do
    if [ "$i" -gt 10 ] && [ ! -e "$work/files/inj$i.chr" ]; then
      cp "$work/files/inj$(((i - 1) % 10 + 1)).chr" "$work/files/inj$i.chr"
    fi
    echo "$work/files/inj$i.chr"
  done
}

# The same settings on both sides (bench_run.cpp's BenchSettings).
cat >"$work/settings.ini" <<'EOF'
[Detection]
Wavelength=250
Level=0.005
Width=3
MinimalArea=20
NumberOfPeaks=3
[Drift]
MeasureStart=0
EOF
py_args=(--wavelength 250 --level 0.005 --width 3 --minimal-area 20 --peaks 3 --measure-start 0)

# Wall time (microseconds) and peak resident memory (KiB) of one process; its output goes to
# the file named first.
measure() {
  local out="$1" t0 t1
  shift
  t0=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/time.txt" "$@" >"$out" 2>"$work/stderr.txt"
  t1=$(date +%s%N)
  echo "$(((t1 - t0) / 1000)) $(cat "$work/time.txt")"
}

: >"$work/counts.times"
for n in $counts; do
  list=()
  while IFS= read -r f; do list+=("$f"); done < <(list_for "$n")
  cat "${list[@]}" >/dev/null  # into the page cache
  bytes=$(cat "${list[@]}" | wc -c)
  for _ in $(seq 1 "$runs"); do
    cli_t=$(LC_ALL=C.UTF-8 measure "$work/cli-$n.json" "$cli" --settings "$work/settings.ini" \
      --json "${list[@]}")
    py_t=$(measure "$work/py-$n.json" "$python" "$here/python_equivalent.py" "${py_args[@]}" \
      "${list[@]}")
    cat_t=$(measure /dev/null cat "${list[@]}")
    echo "$n $bytes $cli_t $py_t $cat_t" >>"$work/counts.times"
    if [ "$n" = 10 ]; then
      echo "$cli_t" >>"$work/cli.times"
      echo "$py_t" >>"$work/py.times"
      cp "$work/cli-$n.json" "$work/cli.json"
      cp "$work/py-$n.json" "$work/py.json"
    fi
  done
done

"$python" - "$work" "$runs" <<'EOF'
import json, os, statistics, sys
work, runs = sys.argv[1], int(sys.argv[2])
rows = {}
for line in open(f"{work}/counts.times"):
    n, size, cw, cr, pw, pr, tw, tr = (int(x) for x in line.split())
    rows.setdefault(n, []).append((size, cw / 1e6, cr, pw / 1e6, pr, tw / 1e6))
print(f"paired runs, median of {runs} each (wall seconds; peak RSS MiB)")
print(f"{'files':>6}{'MB':>8}{'valdix':>9}{'Python':>9}{'speed-up':>10}{'cat':>8}{'/cat':>7}"
      f"{'RSS':>7}{'Py RSS':>8}")
for n, r in sorted(rows.items()):
    med = lambda k: statistics.median(x[k] for x in r)
    cw, pw, tw = med(1), med(3), med(5)
    print(f"{n + 1:6d}{r[0][0] / 1e6:8.1f}{cw:9.3f}{pw:9.3f}{pw / cw:10.1f}{tw:8.3f}"
          f"{cw / tw:7.1f}{max(x[2] for x in r) / 1024:7.1f}{max(x[4] for x in r) / 1024:8.1f}")
print()
if not os.path.exists(f"{work}/cli.times"):
    sys.exit(0)
def times(name):
    rows = [line.split() for line in open(f"{work}/{name}.times")]
    return statistics.median(float(r[0]) / 1e6 for r in rows), max(int(r[1]) for r in rows)
bench = json.load(open(f"{work}/bench.json"))["benchmarks"][0]
cli = json.load(open(f"{work}/cli.json"))
py = json.load(open(f"{work}/py.json"))
cli_wall, cli_rss = times("cli")
py_wall, py_rss = times("py")
run_ms = bench["real_time"] if bench["time_unit"] == "ms" else bench["real_time"] / 1e6
print(f"files: 1 detector record (1 h) + 10 chromatograms (30 min), 4 channels, 10 scans/s")
print(f"median of {runs} runs each")
print(f"{'':34}{'valdix':>14}{'Python':>14}{'ratio':>9}")
print(f"{'whole process, wall (s)':34}{cli_wall:14.3f}{py_wall:14.3f}{py_wall / cli_wall:9.1f}")
print(f"{'the work alone (ms)':34}{run_ms:14.2f}{py['seconds'] * 1000:14.2f}"
      f"{py['seconds'] * 1000 / run_ms:9.1f}")
print(f"{'peak resident memory (MiB)':34}{cli_rss / 1024:14.1f}{py_rss / 1024:14.1f}"
      f"{py_rss / cli_rss:9.1f}")
print("valdix in-process: peak RSS %.1f MiB, chromatogram samples kept after selection: %d"
      % (bench["peakRSS_MiB"], bench["keptChromSamples"]))
print()
print("results side by side (valdix | Python):")
nd_c, nd_p = cli["noiseDrift"], py["noiseDrift"]
for key in ("drift", "driftUncertainty", "noise"):
    print(f"  {key:28}{nd_c[key]:14.4e}{nd_p[key]:14.4e}")
rep_c, rep_p = cli["repeatability"], py["repeatability"]
for k, peak in enumerate(rep_c["perPeak"]):
    print(f"  {'mean area, peak ' + str(k + 1):28}{peak['meanArea']:14.4f}{rep_p['meanArea'][k]:14.4f}")
    print(f"  {'mean time, peak ' + str(k + 1):28}{peak['meanRetentionTime']:14.4f}"
          f"{rep_p['meanRetentionTime'][k]:14.4f}")
for key in ("rsdAreaTotal", "rsdRetentionTimeTotal"):
    print(f"  {key:28}{rep_c[key]:14.4f}{rep_p[key]:14.4f}")
print(f"  {'messages':28}{len(cli['messages']):14d}{len(py['messages']):14d}")
EOF
