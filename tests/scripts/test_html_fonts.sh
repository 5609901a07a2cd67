#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Saved HTML reports in a browser that has none of the fonts the texts were measured in:
# headless Chromium with a font configuration of DejaVu alone. Every memo must be drawn in the
# face the report embeds, every line of it inside its box: neither wider than the box nor
# pushed below the lines the box shows by a line the browser wrapped.
#   test_html_fonts.sh <binary dir> <source dir>      (exit 77: skipped)
# VALDIX_KEEP=<folder> keeps the reports and the pages as checked there.
set -uo pipefail
bin="$1/src/valdix-cli"
[ -x "$bin" ] || { echo "no valdix-cli in $1"; exit 77; }
make="$1/tools/valdix-make-chrom"
[ -x "$make" ] || { echo "no valdix-make-chrom in $1/tools"; exit 77; }
browser="$(command -v chromium || command -v chromium-browser)" || { echo "no chromium"; exit 77; }
command -v fc-list >/dev/null || { echo "no fontconfig tools"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
export HOME="$work/home"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export LC_ALL=C.UTF-8
mkdir -p "$HOME"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# ---- the reports: ordinary texts, and long Cyrillic ones that the layout shrinks and cuts ---
d="$work/data"
mkdir -p "$d"
fields=(--measure-time-code 0 --linearity 1 --pressure 12.5 --temperature 40
  --gradient 0,5,1000 --gradient 500,60,1000 --date 20.4.2016 --weekday 3 --time 9:5:0
  --scan-period 100 --channel-lag 10)
chromatograms() { # <folder> <texts...>: three runs of three peaks and a blank
  local folder="$1" vial t
  shift
  mkdir -p "$folder"
  for vial in 5 7 9; do
    t="1.00$((vial - 5))"
    "$make" instrument "$folder/run_$vial.chr" --vial "$vial" --wavelength 250,300 "${fields[@]}" \
      "$@" --scans 3000 --peak "$t,0.5,0.05" --peak "2${t#1},0.5,0.05" --peak "3${t#1},0.5,0.05" \
      --gain 1,0.5 || fail "writing $folder/run_$vial.chr"
  done
  awk 'BEGIN { for (j = 0; j < 3000; j++) print (int(j / 10) % 2 ? 100 : -100), 0 }' |
    "$make" instrument "$folder/blank.chr" --vial 12 --wavelength 250,300 "${fields[@]}" "$@" \
      --samples - || fail "writing $folder/blank.chr"
  awk 'BEGIN { for (j = 0; j < 6000; j++) print 1000 + int(j / 1000) + (j * 7919) % 5 - 2 }' |
    "$make" instrument "$folder/zero_drift.det" --type 7 --vial -1 --two-beam 1 --lower-cell 1 \
      "${fields[@]}" "$@" --samples - || fail "writing $folder/zero_drift.det"
}
chromatograms "$d/plain" --operator Petrov --column-number 17 --eluent-a Water --sample "Mix A"
long="$d/$(printf 'очень_длинная_папка_с_данными_валидации_%.0s' 1 2 3)_drift_ru"
chromatograms "$long" --operator "Иванова Мария Александровна, старший научный сотрудник лаборатории" \
  --column-number 17 --eluent-a "Ацетонитрил : вода : фосфорная кислота 70 : 29,9 : 0,1" \
  --sample "Кофеин-Теобромин-Теофиллин, серия 0412-2016/Б, стандартный образец для проверки"
cat >"$work/settings.ini" <<'EOF'
[Detection]
Level=0.01
Width=2
[Limits]
Drift=0.001
Noise=0.001
[Suitability]
Plates=300
SymmetryMin=0.8
SymmetryMax=1.8
Resolution=1.5
SignalToNoise=1000
RSDTime=0.05
B=2
Page=1
EOF
reports=()
for set in plain long; do
  folder="$d/plain"
  [ "$set" = long ] && folder="$long"
  "$bin" --no-history --settings "$work/settings.ini" --sn "K17-0412" --blank "$folder/blank.chr" \
    --report "$work/$set.html" "$folder/zero_drift.det" "$folder"/run_*.chr \
    >"$work/$set.out" 2>"$work/$set.err" || fail "$set report: $(head -c 400 "$work/$set.err")"
  [ -s "$work/$set.html" ] && reports+=("$set")
done
# Every page with the design texts, and with the long texts of the layout's own test (long
# names, Cyrillic, many files), as that test keeps them.
fit="$1/tests/tst_report_fit"
if [ -x "$fit" ]; then
  mkdir -p "$work/fit"
  VALDIX_TEST_OUTPUT="$work/fit" "$fit" >"$work/fit.log" 2>&1 || fail "tst_report_fit: $(tail -5 "$work/fit.log")"
  for set in design long; do
    [ -s "$work/fit/$set.html" ] && cp "$work/fit/$set.html" "$work/fit-$set.html" && reports+=("fit-$set")
  done
fi

# ---- a font configuration without the report's fonts -------------------------------------
dejavu="$(fc-match -f '%{file}' 'DejaVu Sans')"
case "$dejavu" in *DejaVu*) ;; *) echo "DejaVu Sans is not installed"; exit 77 ;; esac
mkdir -p "$work/fonts" "$work/fc-cache"
cp "$(dirname "$dejavu")"/DejaVu*.ttf "$work/fonts/"
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$work/fonts</dir>
  <cachedir>$work/fc-cache</cachedir>
</fontconfig>
EOF
export FONTCONFIG_FILE="$work/fonts.conf"
if fc-list | grep -qi -e liberation -e arial -e courier -e times -e tahoma; then
  fail "the private font configuration still has the report's fonts: $(fc-list | head -5)"
fi

# The check runs in the page once its fonts are in; its verdict becomes the title.
cat >"$work/check.js" <<'EOF'
document.fonts.ready.then(() => {
  const faults = [];  // where the text does not hold its place
  const unembedded = [];
  const faces = [...document.fonts];
  if (faces.length === 0) unembedded.push('no face embedded');
  for (const face of faces) {
    if (face.status !== 'loaded') unembedded.push(`${face.family} ${face.weight} ${face.status}`);
  }
  const slack = 0.5;  // px: rounding of the box edges
  for (const box of document.querySelectorAll('.m')) {
    const lines = box.querySelector('.t');
    if (!lines || lines.textContent.trim() === '') continue;
    if (!/^"Liberation [A-Za-z ]+ embedded"/.test(getComputedStyle(box).fontFamily)) {
      unembedded.push(box.id);
    }
    // The box, cut at the bottom where the writer cuts it: at the last line it shows.
    const edge = box.getBoundingClientRect();
    const bottom = Math.min(edge.bottom, lines.getBoundingClientRect().bottom);
    const walker = document.createTreeWalker(lines, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.textContent.trim() === '') continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      for (const r of range.getClientRects()) {
        if (r.width === 0) continue;
        const text = `${box.id}: "${node.textContent.slice(0, 40)}"`;
        if (r.left < edge.left - slack || r.right > edge.right + slack) {
          const by = Math.max(edge.left - r.left, r.right - edge.right);
          faults.push(`${text} leaves its box by ${by.toFixed(1)} px`);
        }
        if ((r.top + r.bottom) / 2 > bottom + slack) faults.push(`${text} falls below its box`);
      }
    }
  }
  if (unembedded.length > 0) faults.push('not in an embedded face: ' + unembedded.join(', '));
  document.title = faults.length === 0 ? 'PASS' : 'FAIL ' + faults.join(' | ');
});
EOF
flags=(--headless --disable-gpu --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --disable-dev-shm-usage
  --run-all-compositor-stages-before-draw --virtual-time-budget=15000)
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
for set in "${reports[@]}"; do
  page="$work/$set.checked.html"
  { sed 's#</body>#<script>#' "$work/$set.html"; cat "$work/check.js"; echo '</script></body></html>'; } |
    sed '/^<\/html>$/d' >"$page"
  "$browser" "${flags[@]}" --user-data-dir="$work/profile-$set" --dump-dom "file://$page" \
    >"$work/$set.dom" 2>"$work/$set.browser.err"
  title="$(sed -n 's#.*<title>\(.*\)</title>.*#\1#p' "$work/$set.dom" | head -1)"
  case "$title" in
    PASS) echo "ok: $set.html ($(wc -c <"$work/$set.html") bytes)" ;;
    FAIL*) fail "$set.html: ${title#FAIL }" ;;
    *) fail "$set.html: the check did not run: $(tail -c 600 "$work/$set.browser.err")" ;;
  esac
done
if [ -n "${VALDIX_KEEP:-}" ]; then cp "$work"/*.html "$VALDIX_KEEP"/; fi
[ "${#reports[@]}" -ge 2 ] || fail "only ${#reports[@]} reports written"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all HTML font checks passed"
