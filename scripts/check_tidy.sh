#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails on any clang-tidy finding (checks in .clang-tidy) in the sources under src/ and tests/.
# Reads the compile commands of a built release preset (build/release; the build generates
# the uic headers the sources include):
#   cmake --preset release && cmake --build --preset release && bash scripts/check_tidy.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build/release
jobs=${1:-$(nproc 2>/dev/null || echo 2)}

if [ ! -f "$build/compile_commands.json" ]; then
  echo "check_tidy: no $build/compile_commands.json; configure and build the release preset" >&2
  exit 1
fi
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)
runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)

# Only our own sources, each once: a source built into several targets (the Qt tests' helpers)
# would otherwise be analysed once per target. The moc, uic, rcc and embedded-file sources
# live under the build folder and are left out. The commands are GCC's: clang must not stop
# at a warning option it does not know (-Wno-restrict).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$build/compile_commands.json" "$root" "$work/compile_commands.json" <<'PY'
import json, os, sys
commands, root, out = sys.argv[1], sys.argv[2], sys.argv[3]
ours = (os.path.join(root, "src") + os.sep, os.path.join(root, "tests") + os.sep)
seen, kept = set(), []
for entry in json.load(open(commands)):
    name = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if name.startswith(ours) and name.endswith(".cpp") and name not in seen:
        seen.add(name)
        kept.append(entry)
json.dump(kept, open(out, "w"), indent=1)
PY
log=$work/log
status=0
"$runner" -quiet -j "$jobs" -p "$work" -clang-tidy-binary "$tidy" \
  -header-filter="^$root/(src|tests)/" \
  -extra-arg=-Wno-unknown-warning-option >"$log" 2>&1 || status=$?
# run-clang-tidy always asks for colour; the log is read by people and grep.
sed -i 's/\x1b\[[0-9;]*m//g' "$log"
if [ "$status" -ne 0 ]; then
  # The findings with their source lines, without the commands and the counts between them.
  grep -v -E "^$tidy |^[0-9]+ warnings? (and [0-9]+ errors? )?generated|^Suppressed [0-9]+ warnings|^Use -header-filter|^Use -system-headers" "$log" >&2 || true
  echo "check_tidy: clang-tidy findings (see .clang-tidy; fix them or mark a wrong one with" \
    "// NOLINT(check): reason)" >&2
  exit 1
fi
count=$(grep -c -E "^$tidy " "$log" || true)
echo "tidy: $count sources without findings"
