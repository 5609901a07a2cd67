#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings resources/translations/*.ts up to date with the sources, for every language:
#   valdix_<lang>.ts        the texts of tr() in src/ and of the .ui forms, by context
#   valdix_texts_<lang>.ts  the string table and the report designs' own texts, by id
#                           (valdix-<n>, valdix-<page>-<memo>) and the Translated() texts
#                           of the layers below Qt (scripts/text_ids.py)
# A new text comes in unfinished, a vanished one is dropped. Then translate the unfinished
# entries (Qt Linguist, or by hand) and run scripts/check_translations.sh.
# Also: cmake --build --preset dev --target update-translations
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
OUT=${1:-resources/translations}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 scripts/text_ids.py resources/strings.txt resources/reports/*.design \
  --scan src --output "$tmp/text_ids.cpp"
mkdir -p "$OUT"
for lang in ru de; do
  "$LUPDATE" -silent -locations none -no-obsolete -extensions cpp,h,ui -target-language "$lang" \
    src resources/ui -ts "$OUT/valdix_$lang.ts"
  "$LUPDATE" -silent -locations none -no-obsolete -target-language "$lang" \
    "$tmp/text_ids.cpp" -ts "$OUT/valdix_texts_$lang.ts"
done
