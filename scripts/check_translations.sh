#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every translation is complete and up to date with the sources:
#   - lupdate over the sources changes no .ts (no new text missing, no vanished one left);
#   - no entry is unfinished, vanished or obsolete, and lrelease reports nothing untranslated;
#   - the string table's numbers and the valdix-<n> ids of every id-based .ts agree.
# After new texts: scripts/update_translations.sh, translate, run this again.
set -euo pipefail
cd "$(dirname "$0")/.."
LRELEASE=${LRELEASE:-$(command -v lrelease || echo /usr/lib/qt6/bin/lrelease)}
dir=resources/translations
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cp "$dir"/*.ts "$tmp"/
bash scripts/update_translations.sh "$tmp" 2>/dev/null
for ts in "$dir"/*.ts; do
  if ! cmp -s "$ts" "$tmp/$(basename "$ts")"; then
    fail "$ts is not up to date with the sources (run scripts/update_translations.sh):"
    diff -u "$ts" "$tmp/$(basename "$ts")" | grep '^[-+] .*<source>' | head -20 >&2 || true
  fi
  for kind in unfinished vanished obsolete; do
    count=$(grep -c "type=\"$kind\"" "$ts" || true)
    if [ "$count" -gt 0 ]; then fail "$ts: $count $kind entries"; fi
  done
  idbased=()
  case "$ts" in *_texts_*) idbased=(-idbased) ;; esac
  report=$("$LRELEASE" "${idbased[@]}" "$ts" -qm "$tmp/check.qm" 2>&1)
  if grep -qiE 'untranslated|[1-9][0-9]* unfinished|error' <<<"$report"; then
    fail "$ts: lrelease says: $(tr '\n' ' ' <<<"$report")"
  fi
done

# The table's numbers against the ids: an entry without a translation, or a translation of an
# entry the table no longer has, shows here by number.
python3 - "$dir" resources/strings.txt <<'PY' || failures=$((failures + 1))
import glob, re, sys
import xml.etree.ElementTree as ET
folder, table = sys.argv[1], sys.argv[2]
numbers = set()
for line in open(table, encoding="utf-8").read().split("\n"):
    m = re.match(r"^(\d+)\t", line)
    if m:
        numbers.add(int(m.group(1)))
ok = True
for ts in sorted(glob.glob(folder + "/valdix_texts_*.ts")):
    ids = {m.get("id") for m in ET.parse(ts).iter("message")}
    found = {int(i.split("-")[1]) for i in ids if re.fullmatch(r"valdix-\d+", i or "")}
    for n in sorted(numbers - found):
        print(f"FAIL: {ts}: string table entry {n} has no id valdix-{n}", file=sys.stderr)
        ok = False
    for n in sorted(found - numbers):
        print(f"FAIL: {ts}: valdix-{n} is not in the string table", file=sys.stderr)
        ok = False
    if len(ids) != len([m for m in ET.parse(ts).iter("message")]):
        print(f"FAIL: {ts}: an id is used twice", file=sys.stderr)
        ok = False
sys.exit(0 if ok else 1)
PY

if [ "$failures" -gt 0 ]; then
  echo "translations: $failures problem(s)" >&2
  exit 1
fi
echo "translations: complete and up to date ($(ls "$dir"/*.ts | wc -l) files)"
