#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# valdix-cli --json against the floor of any run over the same files: a parallel read +
# SHA-256 of every byte (valdix_read_sha, 16 threads). Four sets, instrument format, four
# channels at ten scans per second, each a detector record followed by chromatograms with
# three peaks:
#   10 x 30 min, 1000 x 30 min, 5000 x 30 min and 10 x 3000 min.
# Each round runs both programs on a set from the page cache, in alternating order, so that
# the figures are paired; the medians and their ratio are printed with the machine's load.
#
#   bash bench/floor.sh BUILD_DIR [ROUNDS] [SETS]
#
# BUILD_DIR needs valdix-cli, valdix-make-chrom and valdix_read_sha (programs, tests and
# benchmarks on). SETS (default "10x30 1000x30 5000x30 10x3000") picks sets by name. The files
# (about 5 GB for all four) live in a temporary folder, or in VALDIX_FLOOR_DIR when set (kept
# there for the next run). VALDIX_FLOOR_BASELINE=<another valdix-cli> runs that one too in
# every round (an earlier build, to compare before and after under the same load).
set -euo pipefail
build="$1"
rounds="${2:-15}"
sets="${3:-10x30 1000x30 5000x30 10x3000}"
cli="$build/src/valdix-cli"
make="$build/tools/valdix-make-chrom"
floor="$build/bench/valdix_read_sha"
base="${VALDIX_FLOOR_BASELINE:-}"
for program in "$cli" "$make" "$floor" ${base:+"$base"}; do
  [ -x "$program" ] || { echo "no $program" >&2; exit 1; }
done
if [ -n "${VALDIX_FLOOR_DIR:-}" ]; then
  work="$VALDIX_FLOOR_DIR"
  mkdir -p "$work"
else
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"; [ -n "${VALDIX_FLOOR_DIR:-}" ] || rm -rf "$work"' EXIT
export VALDIX_HISTORY="$scratch/history.sqlite"  # the runs' records stay out of the user's history

printf '[Detection]\nWavelength=250\nLevel=0.005\nWidth=3\nMinimalArea=20\nNumberOfPeaks=3\n' \
  >"$scratch/settings.ini"

# The ten distinct files of a length (minutes): the detector record and nine chromatograms;
# larger sets repeat the chromatograms under other names.
make_originals() {
  local minutes="$1" dir="$work/orig-$minutes" hours vial
  [ -e "$dir/done" ] && return
  mkdir -p "$dir"
  hours=$(awk -v m="$minutes" 'BEGIN { printf "%.6f", m / 60 }')
  local fields=(--wavelength 220,250,280,300 --scan-period 100 --channel-lag 20 --hours "$hours"
    --operator Bench --column-number 1 --eluent-a Water --eluent-b Acetonitrile
    --date 1.1.2027 --weekday 5 --time 9:0:0)
  "$make" instrument "$dir/zero.det" --type 7 --vial 0 "${fields[@]}" \
    --baseline 0.001 --drift 3e-5 --noise 1e-5 --seed 1
  for vial in 1 2 3 4 5 6 7 8 9; do
    read -ra peaks < <(awk -v m="$minutes" -v j="$vial" 'BEGIN { d = 0.0001 * j * m
      printf "--peak %.6f,0.3,%.6f --peak %.6f,0.5,%.6f --peak %.6f,0.2,%.6f\n",
        0.2 * m + d, m / 300, 0.5 * m + d, m / 250, 0.8 * m + d, m / 200 }')
    "$make" instrument "$dir/inj$vial.chr" --type 1 --vial "$vial" "${fields[@]}" \
      "${peaks[@]}" --noise 3e-6 --seed $((vial + 1)) --gain 0.4,0.6,0.8,1
  done
  touch "$dir/done"
}

# The list of set COUNTxMINUTES, one path a line.
make_set() {
  local count="${1%x*}" minutes="${1#*x}" dir="$work/set-$1" i
  make_originals "$minutes"
  if [ ! -e "$dir/done" ]; then
    mkdir -p "$dir"
    cp "$work/orig-$minutes/zero.det" "$dir/zero.det"
    for i in $(seq 1 $((count - 1))); do
      cp "$work/orig-$minutes/inj$(((i - 1) % 9 + 1)).chr" "$dir/inj$i.chr"
    done
    touch "$dir/done"
  fi
  {
    echo "$dir/zero.det"
    for i in $(seq 1 $((count - 1))); do echo "$dir/inj$i.chr"; done
  } >"$scratch/list-$1"
}

now_ns() { date +%s%N; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

echo "machine: $(nproc) processors; load at start: $(load)"
if [ -n "$base" ]; then
  printf '%-9s%9s%12s%12s%8s%12s%8s%22s\n' set MB valdix-cli floor ratio baseline ratio \
    "load before-after"
else
  printf '%-9s%9s%12s%12s%8s%22s\n' set MB valdix-cli floor ratio "load before-after"
fi
for set in $sets; do
  make_set "$set"
  mapfile -t files <"$scratch/list-$set"
  cat "${files[@]}" >/dev/null  # into the page cache
  bytes=$(du -cb "${files[@]}" | tail -1 | cut -f1)
  "$cli" --settings "$scratch/settings.ini" --json "${files[@]}" >"$scratch/out.json" 2>/dev/null || true
  : >"$scratch/times"
  before=$(load)
  for r in $(seq 1 "$rounds"); do
    order=(cli floor ${base:+base})
    [ $((r % 2)) -eq 0 ] && order=(${base:+base} floor cli)
    for side in "${order[@]}"; do
      t0=$(now_ns)
      if [ "$side" = cli ]; then
        "$cli" --settings "$scratch/settings.ini" --json "${files[@]}" >/dev/null 2>&1 || true
      elif [ "$side" = base ]; then
        "$base" --settings "$scratch/settings.ini" --json "${files[@]}" >/dev/null 2>&1 || true
      else
        "$floor" "@$scratch/list-$set" >/dev/null
      fi
      t1=$(now_ns)
      echo "$side $(((t1 - t0) / 1000))" >>"$scratch/times"
    done
  done
  after=$(load)
  median() {
    grep "^$1 " "$scratch/times" | cut -d' ' -f2 | sort -n |
      awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
  }
  c=$(median cli)
  f=$(median floor)
  if [ -n "$base" ]; then
    o=$(median base)
    awk -v s="$set" -v b="$bytes" -v c="$c" -v f="$f" -v o="$o" -v lb="${before%% *}" \
      -v la="${after%% *}" 'BEGIN { printf "%-9s%9.1f%11.3fs%11.3fs%8.2f%11.3fs%8.2f%14s-%s\n",
        s, b / 1e6, c / 1e6, f / 1e6, c / f, o / 1e6, o / f, lb, la }'
  else
    awk -v s="$set" -v b="$bytes" -v c="$c" -v f="$f" -v lb="${before%% *}" -v la="${after%% *}" \
      'BEGIN { printf "%-9s%9.1f%11.3fs%11.3fs%8.2f%14s-%s\n", s, b / 1e6, c / 1e6, f / 1e6, c / f, lb, la }'
  fi
done
echo "medians of $rounds paired rounds, wall time of the whole process; load: 1-minute average"
