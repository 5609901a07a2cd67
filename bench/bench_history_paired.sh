#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two builds of valdix-cli on the same histories, paired: in every round each history command
# runs once with each build, in alternating order, so that both see the same load. Prints the
# median wall time and peak RSS of each build and command, and the machine's load per history.
#
#   bash bench/bench_history_paired.sh OLD_CLI NEW_CLI ROUNDS HISTORY...
#
# HISTORY is what VALDIX_HISTORY takes: a SQLite file, or "postgresql:" and a libpq connection
# string (bench_history builds both kinds, at 100 000 and 1 000 000 runs). COMMANDS (default
# "verify list json") picks the commands: history verify, history (the listing of every serial
# number) and history --json, each with its output thrown away.
set -euo pipefail
old="$1"
new="$2"
rounds="$3"
shift 3
commands="${COMMANDS:-verify list json}"
for program in "$old" "$new"; do
  [ -x "$program" ] || { echo "no $program" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "no /usr/bin/time" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

args_of() {
  case "$1" in
    verify) echo "history verify" ;;
    list) echo "history" ;;
    json) echo "history --json" ;;
  esac
}

# One run: "seconds kilobytes" into the file named $3.
run_once() {
  local cli="$1" command="$2" out="$3" status=0
  # shellcheck disable=SC2046 # the command's words
  /usr/bin/time -f "%e %M" -o "$out" "$cli" $(args_of "$command") >/dev/null 2>"$scratch/err" ||
    status=$?
  if [ "$status" -ne 0 ]; then
    echo "$cli $(args_of "$command") failed ($status):" >&2
    cat "$scratch/err" >&2
    exit 1
  fi
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for history in "$@"; do
  export VALDIX_HISTORY="$history"
  echo "== $history"
  echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  for command in $commands; do
    : >"$scratch/old.t"
    : >"$scratch/new.t"
    : >"$scratch/old.m"
    : >"$scratch/new.m"
    for round in $(seq 1 "$rounds"); do
      if [ $((round % 2)) -eq 1 ]; then order="old new"; else order="new old"; fi
      for which in $order; do
        if [ "$which" = old ]; then cli="$old"; else cli="$new"; fi
        run_once "$cli" "$command" "$scratch/one"
        read -r seconds kilobytes <"$scratch/one"
        echo "$seconds" >>"$scratch/$which.t"
        echo "$kilobytes" >>"$scratch/$which.m"
      done
    done
    printf '%-7s old %7.2f s %7.0f MB   new %7.2f s %7.0f MB   (%s rounds; new/old %.2f)\n' \
      "$command" "$(median <"$scratch/old.t")" "$(($(median <"$scratch/old.m" | cut -d. -f1) / 1024))" \
      "$(median <"$scratch/new.t")" "$(($(median <"$scratch/new.m" | cut -d. -f1) / 1024))" \
      "$rounds" "$(awk -v a="$(median <"$scratch/old.t")" -v b="$(median <"$scratch/new.t")" \
      'BEGIN { print (a > 0) ? b / a : 0 }')"
  done
  echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
done
