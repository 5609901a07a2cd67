#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# valdix-cli and the AIA/ANDI exchange format end to end: the sample run exported, the exports
# valid for netCDF's own ncdump, the same figures from them with the operator's description
# and detector mark, that description's origins in the JSON and its marks on the report, and
# the description's refusals.
#   test_cli_aia.sh <binary dir> <source dir>      (exit 77: skipped)
set -uo pipefail
bin="$1/src/valdix-cli"
src="$2"
[ -x "$bin" ] || { echo "no valdix-cli in $1"; exit 77; }
command -v python3 >/dev/null || { echo "python3 is needed"; exit 77; }
command -v ncdump >/dev/null || { echo "ncdump (netcdf-bin) is needed"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" HOME="$work/home" VALDIX_HISTORY="$work/history.sqlite"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" LC_ALL=C.UTF-8
mkdir -p "$HOME"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() {
  local name="$1" expected="$2"
  shift 2
  "$bin" "$@" >"$work/$name.out" 2>"$work/$name.err"
  local status=$?
  [ "$status" -eq "$expected" ] || fail "$name: exit $status, expected $expected: $(head -c 400 "$work/$name.err")"
}

s="$src/samples"
ini="$s/valdix.ini"
run native 0 --settings "$ini" --no-history --json --export-aia "$work/Экспорт" \
  "$s/vial-1.chr" "$s/vial-2.chr" "$s/vial-3.chr" "$s/detector.det"
for f in "$work/Экспорт"/*.cdf; do
  ncdump "$f" >"$work/dump.txt" 2>&1 || fail "ncdump $f: $(head -c 300 "$work/dump.txt")"
done
[ "$(ls "$work/Экспорт" | wc -l)" -eq 4 ] || fail "exports: $(ls "$work/Экспорт")"

cat >"$work/description.ini" <<'INI'
[Description]
FlowRate=1000
EluentA=Вода
EluentB=Ацетонитрил
ColumnNumber=12
INI
e="$work/Экспорт"
run exchange 0 --settings "$ini" --no-history --json --description "$work/description.ini" \
  --detector "$e/detector_250nm.cdf" "$e/vial-1_250nm.cdf" "$e/vial-2_250nm.cdf" "$e/vial-3_250nm.cdf"
python3 - "$work/native.out" "$work/exchange.out" <<'PY' || fail "exchange figures differ"
import json, sys
native, exchange = (json.load(open(p)) for p in sys.argv[1:3])
for key in ("noiseDrift", "repeatability", "detectorEvidence"):
    assert native[key] == exchange[key], (key, native[key], exchange[key])
for a, b in zip(native["files"], exchange["files"]):
    assert a["peaks"] == b["peaks"] and a["vial"] == b["vial"], (a, b)
    assert a["format"] == "instrument" and b["format"] == "aia", (a["format"], b["format"])
first = exchange["files"][0]
assert first["description"]["FlowRate"] == "operator", first["description"]
assert first["description"]["Operator"] == "file", first["description"]
assert first["filePeaks"] == [{"area": p["area"], "retentionTime": p["retentionTime"]}
                              for p in first["peaks"]], first["filePeaks"]
trace = exchange["trace"]["files"][0]
assert trace["format"] == "aia" and trace["description"]["EluentA"] == "operator", trace
assert len(trace["sha256"]) == 64
PY

# Without the description the exports lack a flow rate: no area above the minimum.
run bare 0 --settings "$ini" --no-history --json "$e/vial-1_250nm.cdf"
python3 -c "import json,sys; f=json.load(open(sys.argv[1]))['files'][0]; assert f['status']==-11, f" \
  "$work/bare.out" || fail "an export without flow rate loaded with peaks"

# A contradiction is refused naming both; a description that does not read is a failure.
printf '[Description]\nWavelength=254\n' >"$work/contra.ini"
run contra 0 --settings "$ini" --no-history --json --description "$work/contra.ini" "$e/vial-1_250nm.cdf"
grep -q "gives Wavelength 254 nm, the file 250 nm" "$work/contra.out" || fail "contradiction: $(cat "$work/contra.out" | head -c 300)"
printf '[Description]\nFlowRate=many\n' >"$work/bad.ini"
run badini 1 --settings "$ini" --no-history --description "$work/bad.ini" "$e/vial-1_250nm.cdf"
grep -q "line 2: FlowRate must be" "$work/badini.err" || fail "bad description: $(cat "$work/badini.err")"

run same 2 --settings "$ini" --no-history --blank "$e/vial-1_250nm.cdf" --detector "$e/vial-1_250nm.cdf" \
  "$e/vial-2_250nm.cdf"
grep -q "name the same file" "$work/same.err" || fail "blank and detector alike: $(cat "$work/same.err")"

# The report marks what the operator typed, with one footnote line.
run report 0 --settings "$ini" --no-history --report "$work/report.html" --description "$work/description.ini" \
  --detector "$e/detector_250nm.cdf" "$e/vial-1_250nm.cdf" "$e/vial-2_250nm.cdf" "$e/vial-3_250nm.cdf"
grep -q "entered by the operator, not read from the data file" "$work/report.html" || fail "no footnote"
grep -q "Вода" "$work/report.html" && grep -q "N=12\*" "$work/report.html" || fail "no marks on the supplied values"
# A saved PDF's trace says, per exchange file, where each description field came from, and stays
# valid PDF/A-1b (its metadata schema declares the fields) where PDFBox is installed.
if command -v pdfinfo >/dev/null; then
  run report-pdf 0 --settings "$ini" --no-history --report "$work/report.pdf" \
    --description "$work/description.ini" --detector "$e/detector_250nm.cdf" \
    "$e/vial-1_250nm.cdf" "$e/vial-2_250nm.cdf"
  pdfinfo -meta "$work/report.pdf" >"$work/report.xmp" 2>/dev/null
  grep -q "<valdixFile:format>aia</valdixFile:format>" "$work/report.xmp" &&
    grep -q "<valdixFile:description>[^<]*=operator" "$work/report.xmp" &&
    grep -q "<valdixFile:description>[^<]*=file" "$work/report.xmp" ||
    fail "the PDF's trace lacks the description's origins"
  jars=""
  for jar in preflight pdfbox2 xmpbox fontbox2 commons-logging javax.activation jaxb-api; do
    if [ -f "/usr/share/java/$jar.jar" ]; then jars="$jars${jars:+:}/usr/share/java/$jar.jar"; else jars=""; break; fi
  done
  if command -v java >/dev/null && [ -n "$jars" ]; then
    java -cp "$jars" org.apache.pdfbox.preflight.Validator_A1b "$work/report.pdf" 2>&1 |
      grep -q "is a valid PDF/A-1b file" || fail "the PDF with description origins is not PDF/A-1b"
  fi
fi

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
