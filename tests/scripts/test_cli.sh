#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# valdix-cli end to end: usage errors, settings errors, the JSON contract over written files,
# the file-list rules, the report in each format, a decimal-comma locale, and the
# qualification history (in the work folder, and on a private PostgreSQL server).
#   test_cli.sh <binary dir> <source dir>      (exit 77: skipped)
set -uo pipefail
bin="$1/src/valdix-cli"
[ -x "$bin" ] || { echo "no valdix-cli in $1"; exit 77; }
make="$1/tools/valdix-make-chrom"
[ -x "$make" ] || { echo "no valdix-make-chrom in $1/tools"; exit 77; }
command -v python3 >/dev/null || { echo "python3 is needed"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Never the tester's own settings: the user store lives in the work folder.
export XDG_CONFIG_HOME="$work/config"
export HOME="$work/home"
# Nor the tester's own qualification history.
export VALDIX_HISTORY="$work/history.sqlite"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export LC_ALL=C.UTF-8
mkdir -p "$HOME"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# run <name> <expected status> args...: output in $work/<name>.out and .err
run() {
  local name="$1" expected="$2"
  shift 2
  "$bin" "$@" >"$work/$name.out" 2>"$work/$name.err"
  local status=$?
  [ "$status" -eq "$expected" ] || fail "$name: exit $status, expected $expected: $(head -c 400 "$work/$name.err")"
}

# Instrument-format files: three chromatograms with three peaks (vials 5, 7, 9), a detector
# record with a slight drift, and a chromatogram without the configured wavelength. All of them
# from 20.04.2016 9:05 at 40 degrees C and 12.5 MPa over two gradient steps, ten scans per second,
# the second channel 10 ms after the first.
d="$work/data"
mkdir -p "$d"
run_fields=(--measure-time-code 0 --linearity 1 --pressure 12.5 --temperature 40
  --gradient 0,5,1000 --gradient 500,60,1000 --date 20.4.2016 --weekday 3 --time 9:5:0
  --scan-period 100 --channel-lag 10)
texts=(--operator Petrov --column-number 17 --eluent-a Water --sample "Mix A")
# chromatogram <name> <vial> <wavelengths> <retention times...>: 5 min, the peaks 0.5 AU high
# with a sigma of 3 s, half as high in the second channel.
chromatogram() {
  local name="$1" vial="$2" wavelengths="$3" peaks=() t
  shift 3
  for t in "$@"; do peaks+=(--peak "$t,0.5,0.05"); done
  "$make" instrument "$d/$name" --vial "$vial" --wavelength "$wavelengths" "${run_fields[@]}" \
    "${texts[@]}" --scans 3000 "${peaks[@]}" --gain 1,0.5 || fail "writing $name"
}
chromatogram v5.chr 5 250,300 1 2 3
chromatogram v7.chr 7 250,300 1.002 2.002 3.002
chromatogram v9.chr 9 250,300 1.004 2.004 3.004
chromatogram wave.chr 11 254,300 1 2 3
# A blank run: no peak, a band of exactly 200 units (-100 and +100 in runs of ten scans, so
# that the reader's interpolation between channels keeps both extremes).
awk 'BEGIN { for (j = 0; j < 3000; j++) print (int(j / 10) % 2 ? 100 : -100), 0 }' |
  "$make" instrument "$d/blank.chr" --vial 12 --wavelength 250,300 "${run_fields[@]}" \
    "${texts[@]}" --samples - || fail "writing blank.chr"
# Ten minutes of the detector's zero: one unit more every 100 s, and a fixed pattern of +-2.
awk 'BEGIN { for (j = 0; j < 6000; j++) print 1000 + int(j / 1000) + (j * 7919) % 5 - 2 }' |
  "$make" instrument "$d/zero.det" --type 7 --vial -1 --two-beam 1 --lower-cell 1 \
    "${run_fields[@]}" --operator Ivanova --samples - || fail "writing zero.det"
cat >"$work/dot.ini" <<'EOF'
[Detection]
Level=0.01
Width=2
[Limits]
Drift=0.001
Noise=0.001
EOF

# ---- usage errors and settings errors ------------------------------------------------------
run usage-none 2
run usage-option 2 --colour "$d/v5.chr"
run usage-value 2 "$d/v5.chr" --settings
run usage-ext 2 --report "$work/r.doc" "$d/v5.chr"
grep -q "usage: valdix-cli" "$work/usage-option.err" || fail "usage text missing"
run help 0 --help
grep -q -- "--report FILE" "$work/help.out" || fail "--help prints the usage"

printf '[Detection]\nLevel=abc\n' >"$work/bad.ini"
run bad-float 1 --settings "$work/bad.ini" "$d/v5.chr"
grep -qF "'abc' is not a valid floating point value" "$work/bad-float.err" ||
  fail "bad float message: $(cat "$work/bad-float.err")"
grep -qF "Detection/Level in '$work/bad.ini'" "$work/bad-float.err" ||
  fail "the bad value and its file are named: $(cat "$work/bad-float.err")"
[ ! -s "$work/bad-float.out" ] || fail "no results after a settings error"
# The whole value, a NUL in it shown as its symbol rather than ending the message there.
printf '[Detection]\nLevel=0.0\00005\n' >"$work/nul.ini"
run nul-float 1 --settings "$work/nul.ini" "$d/v5.chr"
grep -qF "'0.0␀05' is not a valid floating point value" "$work/nul-float.err" ||
  fail "NUL in a value: $(cat "$work/nul-float.err")"
printf '[Detection]\nNumberOfPeaks=many\n' >"$work/badint.ini"
run bad-int 0 --settings "$work/badint.ini" --json "$d/v5.chr" "$d/v7.chr"
run missing-settings 1 --settings "$work/none.ini" "$d/v5.chr"
# A file with none of the store's sections is no settings file: junk, binary, UTF-16.
printf 'garbage\nKey=1,2,3\n' >"$work/junk.ini"
printf '\177ELF\002\001\000\000\377' >"$work/binary.ini"
printf '\377\376[\000D\000e\000t\000e\000c\000t\000i\000o\000n\000]\000' >"$work/utf16.ini"
for name in junk binary utf16; do
  run "nosections-$name" 1 --settings "$work/$name.ini" "$d/v5.chr"
  grep -qF "The settings file $work/$name.ini holds none of the sections Detection, Drift, Limits and Path and no SN" \
    "$work/nosections-$name.err" || fail "no-sections message: $(cat "$work/nosections-$name.err")"
done
# A pipe in place of the settings is refused before anything opens it (opening would block).
mkfifo "$work/fifo.ini"
timeout 20 "$bin" --settings "$work/fifo.ini" "$d/v5.chr" >"$work/fifo.out" 2>"$work/fifo.err"
status=$?
[ "$status" -eq 1 ] || fail "fifo --settings: exit $status"
grep -qF "Failed to read the settings from $work/fifo.ini" "$work/fifo.err" ||
  fail "fifo message: $(cat "$work/fifo.err")"
mkdir -p "$work/fifo-config/Tarnwel" && mkfifo "$work/fifo-config/Tarnwel/Valdix.ini"
XDG_CONFIG_HOME="$work/fifo-config" timeout 20 "$bin" "$d/v5.chr" >"$work/fifo-user.out" 2>"$work/fifo-user.err"
status=$?
[ "$status" -eq 1 ] || fail "fifo user store: exit $status"
grep -qF "Failed to read the settings from $work/fifo-config/Tarnwel/Valdix.ini" "$work/fifo-user.err" ||
  fail "fifo user store message: $(cat "$work/fifo-user.err")"
# Results that cannot be written are no completed command (a full disk), whatever it prints.
if [ -w /dev/full ]; then
  for form in summary json help history; do
    case "$form" in
      summary) args=("$d/v5.chr" "$d/v7.chr") ;;
      json) args=(--json "$d/v5.chr" "$d/v7.chr") ;;
      help) args=(--help) ;;
      history) args=(history --json) ;;
    esac
    "$bin" "${args[@]}" >/dev/full 2>"$work/full-$form.err"
    status=$?
    [ "$status" -eq 1 ] || fail "results to a full disk ($form): exit $status"
    grep -qF "the results could not be written to the standard output" "$work/full-$form.err" ||
      fail "results to a full disk ($form): $(cat "$work/full-$form.err")"
  done
fi

# ---- a whole run: JSON contract and file-list rules ----------------------------------------
ls_before="$(ls -R "$work/config" 2>/dev/null)"
run full 0 --settings "$work/dot.ini" --sn "K17-0042" --json "$d/zero.det" "$d/v5.chr" \
  "$d/missing.chr" "$d/V5.CHR" "$d/v7.chr" "$d/wave.chr" "$d/v9.chr" "$d/other.DET"
sha256sum "$d"/*.chr "$d"/*.det >"$work/sums" || fail "sha256sum"
python3 - "$work/full.out" "$d" "$work/sums" <<'EOF' || fail "JSON contract of a whole run"
import json, math, os, sys
doc = json.load(open(sys.argv[1]))
d = sys.argv[2]
assert set(doc) == {"files", "messages", "noiseDrift", "detectorEvidence", "repeatability", "pages",
                    "memos", "trace", "history", "suitability"}, doc.keys()
assert doc["history"]["serialNumber"] == "K17-0042" and len(doc["history"]["hash"]) == 64
# The default document is the designed one: no memo of the optional page.
assert "SN2" not in doc["memos"] and doc["suitability"]["page"] is False
assert not any(k.startswith("Suitability/") for k in doc["trace"]["settings"])
paths = [f["path"] for f in doc["files"]]
assert paths == [f"{d}/zero.det", f"{d}/v5.chr", f"{d}/missing.chr", f"{d}/v7.chr",
                 f"{d}/wave.chr", f"{d}/v9.chr"], paths
status = {f["path"].rsplit("/", 1)[1]: f for f in doc["files"]}
assert status["missing.chr"]["status"] == -1 and status["wave.chr"]["status"] == -10
v5 = status["v5.chr"]
assert (v5["status"], v5["vial"], v5["peakCount"], v5["channelCount"]) == (0, 5, 3, 2), v5
assert v5["sampleCount"] == 2999 and abs(v5["timeStep"] - 0.1 / 60) < 1e-15, v5
assert [round(p["retentionTime"], 2) for p in v5["peaks"]] == [1.0, 2.0, 3.0], v5["peaks"]
assert status["zero.det"]["vial"] == -1
assert doc["messages"] == [
    "Repeated files have been ignored\nThere is only one DET-file needed. Extra DET-files have been ignored",
    f"Chromatogram read error\n{d}/missing.chrChromatogram have been deleted from list\n",
    f"Base wave lehght in the chromatogram is absent\n{d}/wave.chrChromatogram have been deleted from list\n",
], doc["messages"]

nd = doc["noiseDrift"]
f = 0.153
assert math.isclose(nd["drift"], nd["slope"] * f, rel_tol=1e-15)
assert math.isclose(nd["driftUncertainty"], 2 * nd["slopeSD"] * f, rel_tol=1e-15)
assert math.isclose(nd["noise"], 4 * nd["residualSD"] * f, rel_tol=1e-15)
assert nd["wavelength"] == 250 and nd["driftResult"] == "OK!" and nd["noiseResult"] == "OK!", nd

rep = doc["repeatability"]
assert len(rep["perPeak"]) == 3
assert math.isclose(rep["perPeak"][1]["meanRetentionTime"], 2.002, abs_tol=2e-3), rep
# The first chromatogram's description is incomplete (no eluent B): no verdicts.
assert rep["timeResult"] == "" and rep["signalResult"] == "", rep
assert doc["pages"] == {"DR": True, "ADR": True}

m = doc["memos"]
assert m["vials"] == "5,7,11,9", m["vials"]
assert m["SN"] == "K17-0042" and m["SN1"] == "K17-0042"
assert m["Mode"] == "Two-beams " and m["Cell"] == "Lower cell"
assert m["SD_conclusion"] == ""
# The files whose records the statistics used, as many as the count says.
assert m["UsedFiles"] == "".join(f"{d}/{n}\n" for n in ("v5.chr", "v7.chr", "v9.chr")), m["UsedFiles"]
assert m["rptUsedChrs"] == "3"
assert m["ad_eval_date"] == "2016/4/20 9:5"
assert m["rptTemperature"] == "40<sup>o</sup>C" and m["rptPressure"] == "12.5"
assert m["rptEluentName"] == "Water\nNot specified"
assert m["adr35"] == ", meas.Time: 0.06 s", m["adr35"]
assert m["gt1B"] == "60" and m["gt2V"] == ""
assert m["rptPerson"] == "Ivanova" and m["rptDriftWave"] == "250"
assert m["rptDriftFile"].startswith(f"{d}/zero.det  got: ")
assert "\u00b1" in m["rptDrift"] and "." in m["rptDrift"]
assert m["Conclusion"] == "The Detector is ready for use"
assert m["rptT2"] == "2.002", m["rptT2"]
assert m["dp1"] == "HPLC 'Brelvatron K-17'" and m["Memo37"] == "[Date]"

# The figures beside the judged noise: the judged one is the noise shown, bit for bit.
ev = doc["detectorEvidence"]
assert ev["judged"] == "noise4SD" and ev["noise4SD"] == nd["noise"], (ev, nd)
assert ev["fitDefined"] is True and ev["channel"] == 0 and ev["drift"] == nd["drift"], ev
assert math.isclose(ev["noise6SD"], 1.5 * ev["noise4SD"], rel_tol=1e-12), ev
assert 0 < ev["noiseRMS"] < ev["noise4SD"] and ev["noisePeakToPeak"] > 0, ev
# 6000 scans at 10 per second: ten minutes, at most twenty whole half-minute segments.
assert math.isclose(ev["durationMinutes"], 10, abs_tol=0.01) and ev["shorterThanOneHour"] is True
assert 0 < ev["segmentCount"] <= 20 and ev["fitStart"] == 0 and ev["fitCount"] > 5900, ev
assert ev["flatWarning"] is None, ev

# The trace: every listed file; those the run used with their digest as sha256sum has it,
# the others (not read, or not loaded) with none. The settings in force.
sums = {line.split()[1]: line.split()[0] for line in open(sys.argv[3])}
tr = doc["trace"]
assert tr["programVersion"] == "1.2.0.1", tr
assert [f["path"] for f in tr["files"]] == paths, tr["files"]
for f in tr["files"]:
    if f["path"].endswith(("missing.chr", "wave.chr")):
        assert f["sha256"] is None and f["size"] is None, f
    else:
        assert f["sha256"] == sums[f["path"]] and f["size"] == os.path.getsize(f["path"]), f
st = tr["settings"]
# The 14 values a save writes and the annex mode of the section Report.
assert len(st) == 15 and st["Detection/Wavelength"] == "250" and st["Detection/Level"] == "0.01", st
assert st["Report/Annex"] == "auto", st
assert st["Detection/Width"] == "2" and st["Limits/Noise"] == "0.001" and st["Limits/Drift"] == "0.001"
assert st["Limits/Signal"] == "1" and st["Detection/ZeroStart"] == "0.9" and st["SN"] == "K17-0042"
EOF
grep -q "Chromatogram read error" "$work/full.err" || fail "messages go to stderr"
[ "$ls_before" = "$(ls -R "$work/config" 2>/dev/null)" ] || fail "the settings were written"

# Numbers keep 17 significant digits; a fit too short for a result is null.
# Five scans of a ramp, and nothing else in the parameter block but the one channel.
seq 0 4 | "$make" instrument "$work/short.det" --type 7 --vial 0 --volume 0 --measure-time-code 0 \
  --pressure 0 --temperature 0 --flow 0 --date 0.0.0 --weekday 0 --time 0:0:0 --scan-period 100 \
  --samples - || fail "writing short.det"
run short 0 --json "$work/short.det"
python3 - "$work/short.out" <<'EOF' || fail "non-finite numbers"
import json, sys
doc = json.load(open(sys.argv[1]))
nd = doc["noiseDrift"]
assert nd["slope"] is None and nd["noise"] is None and nd["driftResult"] == "FAILED!", nd
assert doc["repeatability"] is None and doc["pages"] == {"DR": True, "ADR": False}
ev = doc["detectorEvidence"]
assert ev["noise4SD"] is None and ev["noise6SD"] is None and ev["judged"] == "noise4SD", ev
assert ev["shorterThanOneHour"] is True, ev
EOF

# A record that goes flat: two minutes of noise, then twelve of zeros (the last scan and the
# five the fit leaves out are not in the stretch). The verdicts stand,
# the evidence and the summary say where the signal stopped moving.
python3 -c 'import random; random.seed(3); print("\n".join([str(random.randint(-40, 40)) for _ in range(1200)] + ["0"] * 7200))' |
  "$make" instrument "$work/flat.det" --type 7 --vial 0 --scan-period 100 --date 0.0.0 \
    --weekday 0 --time 0:0:0 --samples - || fail "writing flat.det"
run flat 0 --json "$work/flat.det"
python3 - "$work/flat.out" <<'EOF' || fail "flat detector record"
import json, math, sys
doc = json.load(open(sys.argv[1]))
w = doc["detectorEvidence"]["flatWarning"]
assert w["samples"] == 7194 and w["thresholdMinutes"] == 10, w
assert math.isclose(w["startMinutes"], 2, abs_tol=1e-9) and math.isclose(w["minutes"], 7194 / 600), w
assert doc["noiseDrift"]["noiseResult"] == "OK!", doc["noiseDrift"]
EOF
run flat-summary 0 "$work/flat.det"
grep -q "Warning: flat record, one value for 11.99 min (7194 scans) from 2.00 min" \
  "$work/flat-summary.out" || fail "the summary names the flat record"

# The user's own store when --settings is absent; it is read, never written.
mkdir -p "$work/config/Tarnwel"
printf 'SN=FromStore\n[Detection]\nLevel=0.01\n' >"$work/config/Tarnwel/Valdix.ini"
sum_before="$(cksum <"$work/config/Tarnwel/Valdix.ini")"
run store 0 --json "$d/v5.chr" "$d/v7.chr"
python3 - "$work/store.out" <<'EOF' || fail "stored serial number"
import json, sys
doc = json.load(open(sys.argv[1]))
assert doc["memos"]["SN1"] == "FromStore", doc["memos"]["SN1"]
assert doc["trace"]["settings"]["SN"] == "FromStore" and doc["trace"]["settings"]["Detection/Level"] == "0.01"
assert doc["detectorEvidence"] is None and doc["noiseDrift"] is None
EOF
[ "$sum_before" = "$(cksum <"$work/config/Tarnwel/Valdix.ini")" ] || fail "the user store was written"

# ---- a file name that is not UTF-8 (legal on Linux) ----------------------------------------
# Opened by exactly its bytes; shown with U+FFFD; the report written under exactly its name.
odd="$work/odd"
mkdir -p "$odd"
cp "$d/v7.chr" "$odd/v7"$'\xff\xfe'".chr"
run odd-name 0 --settings "$work/dot.ini" --json --report "$odd/rep"$'\xff\xfe'".html" \
  "$d/zero.det" "$d/v5.chr" "$odd/v7"$'\xff\xfe'".chr"
[ -s "$odd/rep"$'\xff\xfe'".html" ] || fail "the report is not under its exact name: $(ls "$odd" | od -c | head -3)"
[ "$(ls "$odd" | wc -l)" -eq 2 ] || fail "files under other names: $(ls "$odd")"
grep -q "not recorded" "$work/odd-name.err" && fail "the report saved under that name is not recorded: $(cat "$work/odd-name.err")"
run odd-find 0 history find-report "$odd/rep"$'\xff\xfe'".html"
# A name with a newline cannot fake a line of the history's output: its control characters
# are shown as their symbols.
fake="$odd/f"$'\n'"History at x: 9 entries, every chain intact."$'\t'".html"
run odd-newline 0 --settings "$work/dot.ini" --report "$fake" "$d/v5.chr" "$d/v7.chr"
run odd-newline-find 0 history find-report "$fake"
grep -q "^History at x" "$work/odd-newline-find.out" && fail "a faked line: $(cat "$work/odd-newline-find.out")"
grep -qF "f␊History at x: 9 entries, every chain intact.␉.html was saved as" "$work/odd-newline-find.out" ||
  fail "the name as shown: $(cat "$work/odd-newline-find.out")"
# Such a name as the blank run is found in the list by the list's own rule.
cp "$d/blank.chr" "$work/blank"$'\xff\xfe'".chr"
run odd-blank 0 --no-history --settings "$work/dot.ini" --json --blank "$work/blank"$'\xff\xfe'".chr" \
  "$d/v5.chr" "$d/v9.chr" "$work/blank"$'\xff\xfe'".chr"
python3 - "$work/odd-blank.out" <<'EOF' || fail "a blank whose name is not UTF-8"
import json, sys
s = json.load(open(sys.argv[1]))["suitability"]
assert s["blank"]["path"] is not None, s["blank"]
assert [i["vial"] for i in s["injections"]] == [5, 9], s["injections"]
EOF
# Given relative to the working folder, also through "..", such a name is still that file,
# and the same file as its full path.
pushd "$odd" >/dev/null || fail "cd $odd"
run odd-relative 0 --no-history --json "v7"$'\xff\xfe'".chr" "../odd/v7"$'\xff\xfe'".chr" \
  "$odd/v7"$'\xff\xfe'".chr" "$d/v5.chr"
popd >/dev/null || fail "cd back"
python3 - "$work/odd-relative.out" <<'EOF' || fail "a relative name that is not UTF-8"
import json, sys
doc = json.load(open(sys.argv[1]))
assert [f["status"] for f in doc["files"]] == [0, 0], doc["files"]
assert doc["files"][0]["path"].endswith("/odd/v7\ufffd\ufffd.chr"), doc["files"][0]["path"]
assert doc["messages"] == ["Repeated files have been ignored"], doc["messages"]
EOF
python3 - "$work/odd-name.out" <<'EOF' || fail "not-UTF-8 name in the results"
import json, sys
doc = json.load(open(sys.argv[1]))
assert doc["pages"] == {"DR": True, "ADR": True}, doc["pages"]
assert any(f["path"].endswith("/v7\ufffd\ufffd.chr") for f in doc["trace"]["files"]), doc["trace"]["files"]
EOF

# ---- the report in each format -------------------------------------------------------------
for name in r.pdf r.PDF r.rtf r.Rtf r.html r.HTM; do
  run "report-$name" 0 --settings "$work/dot.ini" --report "$work/$name" "$d/zero.det" "$d/v5.chr" "$d/v7.chr"
  [ -s "$work/$name" ] || { fail "$name not written"; continue; }
  case "$name" in
    *.pdf | *.PDF) head -c 5 "$work/$name" | grep -q '%PDF-' || fail "$name is no PDF" ;;
    *.rtf | *.Rtf) head -c 5 "$work/$name" | grep -qF '{\rtf' || fail "$name is no RTF" ;;
    *) grep -qi '<html' "$work/$name" || fail "$name is no HTML" ;;
  esac
done
# The saved PDF names its inputs in its XMP packet, mirrors its document information there
# (PDF/A-1b) and passes PDFBox's validator where that is installed; also under a time zone
# with a half-hour offset, where the dates are easiest to get wrong. Its author is the user who
# saved it, its subject the instrument and serial number, its keywords the run's hash in the
# history (none for a run that was not recorded).
preflight=()
jars=""
for jar in preflight pdfbox2 xmpbox fontbox2 commons-logging javax.activation jaxb-api; do
  if [ -f "/usr/share/java/$jar.jar" ]; then jars="$jars${jars:+:}/usr/share/java/$jar.jar"; else jars=""; break; fi
done
if command -v java >/dev/null && [ -n "$jars" ]; then
  preflight=(java -cp "$jars" org.apache.pdfbox.preflight.Validator_A1b)
else
  echo "note: PDFBox preflight is not installed; the PDF/A-1b validation is skipped"
fi
if command -v pdfinfo >/dev/null; then
  TZ=Asia/Kolkata USER=lab.operator run report-tz 0 --settings "$work/dot.ini" --sn "K<17>&" \
    --json --report "$work/tz.pdf" "$d/zero.det" "$d/v5.chr" "$d/missing.chr"
  run report-unrecorded 0 --no-history --settings "$work/dot.ini" --report "$work/unrecorded.pdf" \
    "$d/zero.det" "$d/v5.chr" "$d/v7.chr"
  for pdf in r.pdf tz.pdf unrecorded.pdf; do
    pdfinfo -meta "$work/$pdf" >"$work/$pdf.xmp" 2>/dev/null
    pdfinfo -isodates "$work/$pdf" >"$work/$pdf.info" 2>/dev/null
    python3 - "$work/$pdf.xmp" "$work/$pdf.info" "$work/sums" "$d" "$pdf" "$work/report-tz.out" <<'EOF' || fail "XMP of $pdf"
import datetime, json, os, pwd, re, sys, xml.etree.ElementTree as ET
text = open(sys.argv[1], encoding="utf-8").read()
root = ET.fromstring(text[text.index("<x:xmpmeta"):text.index("</x:xmpmeta>") + 12])
info = {}
for line in open(sys.argv[2]):
    key, sep, value = line.partition(":")
    if sep: info[key.strip()] = value.strip()
sums = {l.split()[1]: l.split()[0] for l in open(sys.argv[3])}
d, name = sys.argv[4], sys.argv[5]
RDF = "{http://www.w3.org/1999/02/22-rdf-syntax-ns#}"
XMP = "{http://ns.adobe.com/xap/1.0/}"
def one(tag):
    found = root.findall(".//" + tag)
    assert len(found) == 1, (tag, found)
    return found[0]
assert one("{http://www.aiim.org/pdfa/ns/id/}part").text == "1"
assert one("{http://www.aiim.org/pdfa/ns/id/}conformance").text == "B"
assert one("{http://purl.org/dc/elements/1.1/}title").find(f"{RDF}Alt/{RDF}li").text == info["Title"]
assert one(XMP + "CreatorTool").text == info["Creator"] == "Valdix 1.2.0.1"
DC = "{http://purl.org/dc/elements/1.1/}"
user = (os.environ.get("USER") or os.environ.get("LOGNAME") or pwd.getpwuid(os.geteuid()).pw_name)
assert one(DC + "creator").find(f"{RDF}Seq/{RDF}li").text == info["Author"] == (
    "lab.operator" if name == "tz.pdf" else user), info["Author"]
assert one(DC + "description").find(f"{RDF}Alt/{RDF}li").text == info["Subject"] == (
    "Validation report of HPLC 'Brelvatron K-17'" + (" serial K<17>&" if name == "tz.pdf" else ""))
PDF = "{http://ns.adobe.com/pdf/1.3/}"
assert one(PDF + "Producer").text == info["Producer"]
if name == "unrecorded.pdf":
    assert "Keywords" not in info and not root.findall(".//" + PDF + "Keywords"), info
else:
    assert one(PDF + "Keywords").text == info["Keywords"], info
    assert re.fullmatch("[0-9a-f]{64}", info["Keywords"]), info["Keywords"]
if name == "tz.pdf":
    assert info["Keywords"] == json.load(open(sys.argv[6]))["history"]["hash"], info["Keywords"]
# The chain's head when the report was made, the outside anchor that verify --reports reads.
heads = root.findall(".//{urn:valdix:trace:1#}historyHead")
if name == "unrecorded.pdf":
    assert not heads, heads
else:
    assert len(heads) == 1 and re.fullmatch("(.+ )?#[1-9][0-9]* [0-9a-f]{64}", heads[0].text), heads
if name == "tz.pdf":
    h = json.load(open(sys.argv[6]))["history"]
    assert heads[0].text == f"K<17>& #{h['seq']} {h['hash']}", heads[0].text
stamp = datetime.datetime.fromisoformat(info["CreationDate"])
for tag in ("CreateDate", "ModifyDate"):
    value = one(XMP + tag).text
    assert datetime.datetime.fromisoformat(value.replace("Z", "+00:00")) == stamp, (value, stamp)
if name == "tz.pdf":
    assert one(XMP + "CreateDate").text.endswith("+05:30"), one(XMP + "CreateDate").text
F = "{urn:valdix:trace:1:file#}"
files = [(li.findtext(F + "path"), li.findtext(F + "sha256"), li.findtext(F + "size"))
         for li in one("{urn:valdix:trace:1#}inputFiles").iter(RDF + "li")]
names = ["zero.det", "v5.chr", "missing.chr"] if name == "tz.pdf" else ["zero.det", "v5.chr", "v7.chr"]
assert [f[0] for f in files] == [f"{d}/{n}" for n in names], files
for path, digest, size in files:
    assert digest == sums.get(path), (path, digest)
S = "{urn:valdix:trace:1:setting#}"
settings = [(li.findtext(S + "name"), li.findtext(S + "value"))
            for li in one("{urn:valdix:trace:1#}settings").iter(RDF + "li")]
assert len(settings) == 15 and settings[0] == ("Detection/Wavelength", "250"), settings
assert settings[-2] == ("SN", "K<17>&" if name == "tz.pdf" else ""), settings[-2]
assert settings[-1] == ("Report/Annex", "auto"), settings[-1]
EOF
    if [ ${#preflight[@]} -gt 0 ]; then
      "${preflight[@]}" "$work/$pdf" >"$work/$pdf.preflight" 2>&1
      grep -q "is a valid PDF/A-1b file" "$work/$pdf.preflight" ||
        fail "$pdf is not PDF/A-1b: $(head -c 600 "$work/$pdf.preflight")"
    fi
  done
fi
grep -q "DETECTOR VALIDATION REPORT" "$work/r.html" || fail "the detector page is in the report"
grep -q "REPORT ON VALIDATION CHROMATOGRAPHIC SYSTEM" "$work/r.html" || fail "the system page too"
run report-single 0 --settings "$work/dot.ini" --report "$work/single.html" "$d/zero.det"
grep -q "REPORT ON VALIDATION CHROMATOGRAPHIC SYSTEM" "$work/single.html" &&
  fail "a page that is not shown is not saved"
run report-nopage 1 --settings "$work/dot.ini" --report "$work/none.html" "$d/v5.chr"
[ ! -e "$work/none.html" ] || fail "no file without a page"
run report-unwritable 1 --settings "$work/dot.ini" --report "$work/no/such/dir/r.pdf" "$d/zero.det"
# valdix-cli's modules, each row: the module's file, its entry point, and the command that
# loads it (PROGRAM stands for the name the program is started by), which with the build's own
# module ends with that status and, when given, prints that text.
module="$(basename "$(ls "$1"/src/valdix-cli-report.*)")"
modules="$module|ValdixCliReportModule|0||--no-history --settings $work/dot.ini --report $work/PROGRAM.html $d/zero.det"
if ls "$1"/src/valdix-cli-sign.* >/dev/null 2>&1; then
  # An unsigned report: its own module verifies it and finds no signature.
  modules+=$'\n'"$(basename "$(ls "$1"/src/valdix-cli-sign.*)")|ValdixSigningModule|1|No signature.|verify-report --settings $work/dot.ini $work/r.pdf"
else
  echo "note: this build cannot sign; the signing module is not tested"
fi
# loads <row's arguments> <program>: runs the program with the row's command, output in
# $work/<program's name>.out and .err, and its exit status in $status.
loads() {
  local name
  name="$(basename "$2")"
  # shellcheck disable=SC2086  # the row's arguments hold no blanks
  "$2" ${1//PROGRAM/$name} >"$work/$name.out" 2>"$work/$name.err" </dev/null
  status=$?
}
mkdir -p "$work/alone" "$work/planted"
if command -v cc >/dev/null; then
  # A module whose constructor leaves a marker: its code ran.
  printf '%s\n' '#include <fcntl.h>' '#include <stdlib.h>' '#include <unistd.h>' \
    '__attribute__((constructor)) static void planted(void) {' \
    '  const char* marker = getenv("VALDIX_PLANTED_MARKER");' \
    '  if (marker) close(open(marker, O_CREAT | O_WRONLY, 0600));' '}' \
    '__attribute__((visibility("default"))) const void* ENTRY(void) { return 0; }' \
    >"$work/planted.c"
else
  echo "note: no C compiler; the planted modules are not tested"
fi
cp "$bin" "$work/planted/copy-cli"
ln -s "$bin" "$work/planted/link-cli"
ln "$bin" "$work/planted/hard-cli" 2>/dev/null || echo "note: no hard link across file systems; that case is skipped"
hidden() { unshare --mount --map-root-user sh -c 'mount -t tmpfs none /proc && exec "$@"' sh "$@"; }
while IFS='|' read -r -u 3 file entry own says args; do
  # The program without its module (a damaged install): figures still, the command refused,
  # naming the module and where it was looked for.
  rm -rf "$work/alone"/*
  cp "$bin" "$work/alone/"
  rm -f "$work/valdix-cli.html"
  loads "$args" "$work/alone/valdix-cli"
  [ "$status" -eq 1 ] || fail "$file missing: exit $status: $(head -c 300 "$work/valdix-cli.err")"
  [ ! -e "$work/valdix-cli.html" ] || fail "$file missing: a report was saved"
  grep -qF "$file is missing: looked for it at $work/alone/$file" "$work/valdix-cli.err" ||
    fail "$file missing: where it looked: $(cat "$work/valdix-cli.err")"
  # A copy beside the build's own module (a relocated install) loads it.
  cp "$1/src/$file" "$work/alone/"
  loads "$args" "$work/alone/valdix-cli"
  [ "$status" -eq "$own" ] || fail "a copy beside $file: exit $status: $(cat "$work/valdix-cli.err")"
  [ -z "$says" ] || grep -qF "$says" "$work/valdix-cli.out" || fail "a copy beside $file: $(cat "$work/valdix-cli.out")"
  rm "$work/alone/$file"
  # A module that is not the build's own is refused before any of its code runs; the build's
  # program started through a link or a hard link beside it takes its own module from where it
  # really lies.
  if [ -e "$work/planted.c" ]; then
    sed "s/ENTRY/$entry/" "$work/planted.c" >"$work/planted-$entry.c"
    cc -shared -fPIC -o "$work/planted/$file" "$work/planted-$entry.c" || fail "building the planted $file"
    for program in copy-cli link-cli hard-cli; do
      [ -e "$work/planted/$program" ] || continue
      rm -f "$work/planted.marker"
      VALDIX_PLANTED_MARKER="$work/planted.marker" loads "$args" "$work/planted/$program"
      [ ! -e "$work/planted.marker" ] || fail "$program ran the planted $file's code"
      if [ "$program" = copy-cli ]; then
        [ "$status" -eq 1 ] || fail "$program: the planted $file, exit $status"
        grep -q "$file is not the one this program.*was built with" "$work/$program.err" ||
          fail "$program: $(cat "$work/$program.err")"
      else
        [ "$status" -eq "$own" ] || fail "$program: its own $file, exit $status: $(cat "$work/$program.err")"
        [ -z "$says" ] || grep -qF "$says" "$work/$program.out" || fail "$program: its own $file: $(cat "$work/$program.out")"
      fi
    done
    rm "$work/planted/$file"
  fi
  # With /proc hidden the program cannot tell where it lies: its build's own places are used,
  # and named when the module is not there (the build's folder hidden as well).
  # (Not in a sanitized build: its run-time cannot work without /proc and ends the program.)
  if ! grep -q __asan_init "$bin" && unshare --mount --map-root-user true 2>/dev/null; then
    hidden "$bin" ${args//PROGRAM/noproc} >"$work/noproc.out" 2>"$work/noproc.err" </dev/null
    [ "$?" -eq "$own" ] || fail "/proc hidden: $file not loaded: $(cat "$work/noproc.err")"
    unshare --mount --map-root-user sh -c 'mount -t tmpfs none /proc && mount -t tmpfs none "$0" && exec "$@"' \
      "$1/src" "$work/alone/valdix-cli" ${args//PROGRAM/noproc2} >/dev/null 2>"$work/noproc2.err" </dev/null
    grep -qF "$file is missing: looked for it at $1/src/$file and " "$work/noproc2.err" ||
      fail "/proc hidden: where it looked for $file: $(cat "$work/noproc2.err")"
  else
    echo "note: no mount namespace here (or a sanitized build); the runs with /proc hidden are skipped"
  fi
done 3<<<"$modules"
# Figures need no module at all.
"$work/alone/valdix-cli" --settings "$work/dot.ini" --json "$d/zero.det" >"$work/alone.out" \
  2>"$work/alone.err" || fail "without the report module no run: $(head -c 300 "$work/alone.err")"

# ---- regional settings ---------------------------------------------------------------------
if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  printf '[Detection]\nLevel=0,01\nWidth=2\n[Limits]\nDrift=0,001\nNoise=0,001\n' >"$work/comma.ini"
  LC_ALL=de_DE.UTF-8 run comma 0 --settings "$work/comma.ini" --json "$d/zero.det" "$d/v5.chr" "$d/v7.chr"
  python3 - "$work/comma.out" <<'EOF' || fail "decimal comma in the memos"
import json, sys
m = json.load(open(sys.argv[1]))["memos"]
assert "," in m["rptDrift"] and "." not in m["rptDrift"], m["rptDrift"]
assert m["rptT1"].count(",") == 1 and "." not in m["rptT1"], m["rptT1"]
assert m["rptPressure"] == "12,5" and m["rptMeasurementTime"] == "0,28", m
EOF
  # Settings outlive a change of locale: the two files hold the same values, one written under
  # a decimal point and one under a comma, and give the same results under either locale.
  LC_ALL=de_DE.UTF-8 run comma-dot 0 --settings "$work/dot.ini" --json "$d/v5.chr" "$d/v7.chr"
  LC_ALL=de_DE.UTF-8 run comma-comma 0 --settings "$work/comma.ini" --json "$d/v5.chr" "$d/v7.chr"
  LC_ALL=C.UTF-8 run dot-comma 0 --settings "$work/comma.ini" --json "$d/v5.chr" "$d/v7.chr"
  LC_ALL=C.UTF-8 run dot-dot 0 --settings "$work/dot.ini" --json "$d/v5.chr" "$d/v7.chr"
  python3 - "$work" <<'EOF' || fail "settings read the same under either separator"
import json, sys
def grid(name):
    memos = json.load(open(f"{sys.argv[1]}/{name}.out"))["memos"]
    return {k: v.replace(",", ".") for k, v in memos.items() if k.startswith("rptT")}
runs = [grid(n) for n in ("comma-dot", "comma-comma", "dot-comma", "dot-dot")]
assert runs[0] and all(r == runs[0] for r in runs), runs
EOF
else
  echo "note: de_DE.UTF-8 is not generated; the decimal-comma checks are skipped"
fi

# ---- system suitability: a marked blank, limits, the optional page ------------------------
cat "$work/dot.ini" - >"$work/sst.ini" <<'EOF'
[Suitability]
Plates=300
SymmetryMin=0.8
SymmetryMax=1.8
Resolution=1.5
SignalToNoise=1000
RSDTime=0.05
RSDArea=
B=2
Page=1
EOF
run sst 0 --settings "$work/sst.ini" --json --blank "$d/blank.chr" "$d/v5.chr" "$d/v7.chr" "$d/v9.chr"
run sst-unmarked 0 --settings "$work/sst.ini" --json "$d/v5.chr" "$d/v7.chr" "$d/v9.chr" "$d/blank.chr"
run sst-report 0 --settings "$work/sst.ini" --blank "$d/blank.chr" --report "$work/sst.html" \
  "$d/v5.chr" "$d/v7.chr" "$d/v9.chr"
python3 - "$work/sst.out" "$work/sst-unmarked.out" "$d" <<'EOF' || fail "suitability"
import json, math, sys
doc, unmarked, d = json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), sys.argv[3]
s = doc["suitability"]
assert "USP <621>" in s["reference"] and "2.2.46" in s["reference"], s["reference"]
assert s["computed"] and s["page"] and s["blank"]["path"] == f"{d}/blank.chr", s["blank"]
assert [i["vial"] for i in s["injections"]] == [5, 7, 9], s["injections"]
assert len(s["peaks"]) == 3 and s["peaks"][2]["resolution"] is None
for p in s["peaks"]:
    assert math.isclose(p["rsdMax"], 0.349 * 2 * math.sqrt(3) / 2.919986, rel_tol=1e-6), p["rsdMax"]
    assert p["verdicts"]["rsdArea"] == "not judged"  # an empty limit is not judged
    for inj in p["injections"]:
        assert inj["noiseSource"] == "blank" and inj["noiseRange"] == 200 / 65536, inj
        assert math.isclose(inj["signalToNoise"], 2 * inj["height"] / inj["noiseRange"], rel_tol=1e-12)
        assert inj["verdicts"]["signalToNoise"] == "failed"  # about 320 against 1000
        # sigma 3 scans at t = 1, 2, 3 min; the baseline at the detection level widens N a little
        n = 5.54 / (8 * math.log(2)) * (inj["retentionTime"] / 0.05) ** 2
        assert 0.9 < inj["plates"] / n < 1.1, (inj["plates"], n)
        assert abs(inj["symmetry"] - 1) < 0.05, inj
assert s["verdict"] == "failed"
# Marking the blank changes nothing on the designed pages.
assert doc["memos"] == unmarked["memos"] or all(
    doc["memos"][k] == unmarked["memos"][k] for k in doc["memos"] if not k.startswith("sst")), \
    "the mark changed a designed memo"
assert doc["memos"]["sstNoise"].endswith(f"{d}/blank.chr"), doc["memos"]["sstNoise"]
assert doc["memos"]["sstConclusion"] == "The system suitability requirements are not met"
# A figure of the whole run (RSD of tR over 0.066..0.197 % against 0.05) fails as such, not as
# some injection's.
# Each verdict phrase is one unbroken word (U+00A0 inside), whole phrases apart by two blanks.
nb = "\u00a0"
for line in doc["memos"]["sstVerdicts"].split("\n"):
    assert f"RSD{nb}tR{nb}FAILED!" in line and f"RSD{nb}tR{nb}FAILED!{nb}(" not in line, line
    assert f"S/N{nb}FAILED!{nb}(every{nb}injection)" in line, line
    assert all(" " not in phrase for phrase in line.split(": ", 1)[1].split("  ")), line
assert doc["memos"]["sstLimits"] == "; ".join(
    x.replace(" ", nb) for x in ["N >= 300", "As >= 0.8", "As <= 1.8", "Rs >= 1.5",
                                 "S/N >= 1000", "RSD tR <= 0.05 %", "RSD S <= RSDmax, B = 2 %"]), \
    doc["memos"]["sstLimits"]
# Figures carry no digit the value does not have: the suitability's mean areas are the system
# page's, without its padding zeros.
for k in range(3):
    system, own = doc["memos"][f"rptArea{k + 1}"], doc["memos"]["sstArea"].split("\n")[k]
    assert system.startswith(own) and set(system[len(own):]) <= {"0"}, (system, own)
assert unmarked["suitability"]["blank"]["path"] is None
# Unmarked, the noise-free chromatograms give h = 0: S/N is not determined, which is no
# failure, and the requirement counts as not judged beside the failed RSD of tR.
u = unmarked["suitability"]
for p in u["peaks"]:
    for inj in p["injections"]:
        assert inj["noiseSource"] == "same chromatogram" and inj["noiseRange"] == 0, inj
        assert inj["signalToNoise"] is None and inj["verdicts"]["signalToNoise"] == "not determined"
        assert inj["signalToNoiseProblem"].startswith("h is 0"), inj["signalToNoiseProblem"]
assert [(x["requirement"], x["peak"], x["injections"]) for x in u["unjudged"]] == \
    [("signalToNoise", k, [0, 1, 2]) for k in (1, 2, 3)], u["unjudged"]
assert u["verdict"] == "failed"
m = unmarked["memos"]
assert m["sstConclusion"].startswith("The system suitability requirements are not met; not all "
                                      "could be judged (h is 0"), m["sstConclusion"]
assert f"S/N{nb}not{nb}determined{nb}(every{nb}injection)" in m["sstVerdicts"], m["sstVerdicts"]
assert m["sstSN"] == "n.d.\nn.d.\nn.d." and "n.d.: not determined" in m["sstRsdMaxNote"], m
# The trace names the section the page is judged by.
assert doc["trace"]["settings"]["Suitability/Plates"] == "300", doc["trace"]["settings"]
assert doc["trace"]["settings"]["Suitability/RSDArea"] == ""
EOF
grep -q "SYSTEM SUITABILITY" "$work/sst.html" && grep -q "USP &lt;621&gt;" "$work/sst.html" ||
  fail "the suitability page in the saved report"

# Eight injections: RSDmax is not defined, so with B set the requirements are not all judged,
# never met.
for v in 13 14 15 16 17; do chromatogram "i$v.chr" "$v" 250,300 1.001 2.001 3.001; done
cat "$work/dot.ini" - >"$work/sst8.ini" <<'EOF'
[Suitability]
Plates=300
B=2
Page=1
EOF
run sst8 0 --settings "$work/sst8.ini" --json "$d/v5.chr" "$d/v7.chr" "$d/v9.chr" "$d/blank.chr" \
  "$d/i13.chr" "$d/i14.chr" "$d/i15.chr" "$d/i16.chr" "$d/i17.chr"
python3 - "$work/sst8.out" <<'EOF' || fail "suitability of eight injections"
import json, sys
doc = json.load(open(sys.argv[1]))
s = doc["suitability"]
assert len(s["injections"]) == 8 and s["verdict"] == "not all judged", (s["injections"], s["verdict"])
assert {x["requirement"] for x in s["unjudged"]} == {"rsdAreaWithinRsdMax"}, s["unjudged"]
assert all(p["verdicts"]["rsdAreaWithinRsdMax"] == "not determined" for p in s["peaks"])
c = doc["memos"]["sstConclusion"]
assert c == ("Not all requirements could be judged (RSDmax is defined for 3 to 6 injections; "
             "this run has 8)"), c
EOF

# The detector record cannot be the blank.
run blank-det 2 --blank "$d/zero.det" "$d/v5.chr" "$d/v7.chr"
grep -q "cannot be the blank run" "$work/blank-det.err" || fail "blank-det: $(cat "$work/blank-det.err")"

# A long run: from a few hundred files on, the JSON's long arrays are written in runs on several
# threads and joined as pieces, while the history records the run. Every element once, in list
# order, each run of them in its place (the layout check below reads the whole text).
many="$work/many"
mkdir -p "$many"
long_list=("$d/zero.det")
for i in $(seq 1 600); do
  cp "$d/v$((5 + 2 * (i % 3))).chr" "$many/c$i.chr"
  long_list+=("$many/c$i.chr")
done
run many 0 --settings "$work/sst.ini" --json --blank "$d/blank.chr" "${long_list[@]}"
python3 - "$work/many.out" <<'EOF' || fail "many: the JSON of a long run"
import json, sys
doc = json.load(open(sys.argv[1]))
paths = [f["path"] for f in doc["files"]]
assert len(paths) == 602 and paths[1].endswith("/c1.chr") and paths[600].endswith("/c600.chr"), paths[:3]
assert paths[-1].endswith("/blank.chr"), paths[-1]
assert [f["path"] for f in doc["trace"]["files"]] == paths
s = doc["suitability"]
assert [i["path"] for i in s["injections"]] == paths[1:601]
assert doc["history"] is not None and doc["history"]["seq"] > 0
for p in s["peaks"]:
    inj = p["injections"]
    assert len(inj) == 600, len(inj)
    # c1 is a copy of v7, c2 of v9, c3 of v5, and so on: the same figures every third file.
    for i, one in enumerate(inj):
        assert one == inj[i % 3], (p["peak"], i)
        assert one["noiseSource"] == "blank", one
    assert inj[0]["retentionTime"] != inj[1]["retentionTime"]
EOF

# Without --json a summary for a person.
run summary 0 --settings "$work/dot.ini" "$d/zero.det" "$d/v5.chr" "$d/v7.chr"
grep -q "Drift, AU/h=" "$work/summary.out" && grep -q "Average" "$work/summary.out" ||
  fail "summary: $(cat "$work/summary.out")"

# ---- the JSON layout --------------------------------------------------------------------------
# Every JSON output above, and one with Cyrillic and quotes in the serial number and a path, is
# exactly nlohmann::json's indented dump of what it holds: sorted names, its number texts, its
# escapes.
cyr="$work/Проба"
mkdir -p "$cyr"
cp "$d/v5.chr" "$cyr/в5 «образец».chr"
run cyrillic 0 --no-history --settings "$work/dot.ini" --sn 'Серия "№5" \ тест' --json "$d/zero.det" \
  "$cyr/в5 «образец».chr" "$d/v7.chr"
checker="$1/tests/json_layout_check"
if [ -x "$checker" ]; then
  outputs=()
  for name in bad-int full short store odd-name comma sst sst-unmarked many cyrillic; do
    [ -e "$work/$name.out" ] && outputs+=("$work/$name.out")
  done
  "$checker" "${outputs[@]}" || fail "JSON output not in nlohmann's layout"
else
  fail "no json_layout_check in $1/tests"
fi

# ---- the qualification history ----------------------------------------------------------------
# Every run above went into the work folder's history; the full run is there as it was judged.
run hist-verify 0 history verify
grep -q "every chain intact" "$work/hist-verify.out" || fail "verify: $(cat "$work/hist-verify.out")"
run hist-json 0 history --sn "K17-0042" --json
# The whole history's JSON, a record with quotes, a backslash, a control character and Cyrillic
# in it included, is exactly nlohmann::json's indented dump of what it holds, as every JSON is.
run hist-odd-run 0 --settings "$work/dot.ini" --sn $'Серия "№5" \\ \x01 тест' "$d/v5.chr" "$d/v7.chr"
run hist-json-all 0 history --json
"$1/tests/json_layout_check" "$work/hist-json.out" "$work/hist-json-all.out" ||
  fail "history JSON not in nlohmann's layout"
grep -qF '"serialNumber": "Серия \"№5\" \\ \u0001 тест"' "$work/hist-json-all.out" ||
  fail "the odd serial number in the history JSON"
python3 - "$work/hist-json.out" "$d" <<'EOF' || fail "history of K17-0042"
import json, sys
runs, d = json.load(open(sys.argv[1])), sys.argv[2]
assert len(runs) == 1, len(runs)
run = runs[0]
assert run["serialNumber"] == "K17-0042" and run["seq"] >= 1 and run["drift"] is not None
files = {f["path"].rsplit("/", 1)[1]: f for f in run["record"]["files"]}
assert files["missing.chr"]["status"] == -1 and files["missing.chr"]["readable"] is False
assert files["v5.chr"]["vial"] == 5 and len(files["v5.chr"]["sha256"]) == 64
assert len(run["record"]["settings"]) == 15  # with Report/Annex
EOF
run hist-csv 0 history --csv --since 2000-01-01
head -1 "$work/hist-csv.out" | grep -q "^recorded_utc,serial_number,seq," || fail "CSV header"
[ "$(wc -l <"$work/hist-csv.out")" -gt 5 ] || fail "CSV: every run of this test"
run hist-since-bad 2 history --since yesterday
run hist-find 0 history find-report "$work/r.pdf"
# Outside anchors: the heads the saved PDFs carry, and a logbook's lines, match the history.
if [ -e "$work/tz.pdf" ]; then
  run hist-verify-reports 0 history verify --reports "$work/tz.pdf" "$work/r.pdf"
  grep -q "every chain intact, all 2 anchors match" "$work/hist-verify-reports.out" ||
    fail "verify --reports: $(cat "$work/hist-verify-reports.out")"
  run hist-verify-unrecorded 1 history verify --reports "$work/unrecorded.pdf"
  grep -q "carries no history anchor" "$work/hist-verify-unrecorded.err" ||
    fail "verify --reports of an unrecorded report: $(cat "$work/hist-verify-unrecorded.err")"
fi
run hist-anchor 0 history anchor
grep -qE '^K17-0042 #[0-9]+ [0-9a-f]{16}$' "$work/hist-anchor.out" || fail "anchor: $(cat "$work/hist-anchor.out")"
run hist-verify-anchors 0 history verify --anchors "$work/hist-anchor.out"
grep -q "anchors match" "$work/hist-verify-anchors.out" || fail "verify --anchors: $(cat "$work/hist-verify-anchors.out")"
printf 'K17-0042 #999999 0123456789abcdef\n' >"$work/late.anchors"
run hist-verify-late 1 history verify --anchors "$work/late.anchors"
grep -q "entry 999999 is missing" "$work/hist-verify-late.out" || fail "a later anchor: $(cat "$work/hist-verify-late.out")"
printf 'K17-0042 12 0123\n' >"$work/bad.anchors"
run hist-verify-bad 1 history verify --anchors "$work/bad.anchors"
grep -q "bad.anchors line 1 is not an anchor" "$work/hist-verify-bad.err" || fail "a bad anchor line: $(cat "$work/hist-verify-bad.err")"
grep -qF "was saved as $work/r.pdf" "$work/hist-find.out" || fail "find-report: $(cat "$work/hist-find.out")"
run hist-find-none 1 history find-report "$work/sums"
grep -q "No recorded run saved" "$work/hist-find-none.out" || fail "find-report of another file"

# --no-history records nothing.
before="$(grep -c . "$work/hist-csv.out")"
run no-history 0 --no-history --settings "$work/dot.ini" "$d/v5.chr" "$d/v7.chr"
run hist-csv2 0 history --csv
[ "$(grep -c . "$work/hist-csv2.out")" -eq "$before" ] || fail "--no-history recorded the run"

# A history that cannot be written never hides the results: one message naming the place, and
# a status of its own, neither success nor a failed run's.
VALDIX_HISTORY="$work/sums/history.sqlite" run hist-broken 3 --settings "$work/dot.ini" "$d/v5.chr" "$d/v7.chr"
grep -q "Average" "$work/hist-broken.out" || fail "results after a history failure"
[ "$(grep -c "not recorded in the history" "$work/hist-broken.err")" -eq 1 ] ||
  fail "one message: $(cat "$work/hist-broken.err")"
grep -qF "$work/sums/history.sqlite" "$work/hist-broken.err" || fail "the message names the place"
VALDIX_HISTORY="$work/sums/history.sqlite" run hist-broken-json 3 --json --settings "$work/dot.ini" "$d/v5.chr" "$d/v7.chr"
grep -q '"peaks"' "$work/hist-broken-json.out" || fail "JSON after a history failure: $(head -c 300 "$work/hist-broken-json.out")"

# A history that is not there, or emptied, is no history: reading it creates nothing.
VALDIX_HISTORY="$work/none/history.sqlite" run hist-none-verify 1 history verify
grep -qF "No history at $work/none/history.sqlite" "$work/hist-none-verify.out" ||
  fail "verify of no history: $(cat "$work/hist-none-verify.out")"
VALDIX_HISTORY="$work/none/history.sqlite" run hist-none-list 0 history
grep -qF "No history at" "$work/hist-none-list.out" || fail "listing of no history"
VALDIX_HISTORY="$work/none/history.sqlite" run hist-none-find 1 history find-report "$work/r.pdf"
grep -qF "No history at" "$work/hist-none-find.out" || fail "find-report in no history"
[ -e "$work/none" ] && fail "reading the history created $(ls -R "$work/none")"
: >"$work/zero.sqlite"
VALDIX_HISTORY="$work/zero.sqlite" run hist-zero-verify 1 history verify
grep -qF "No history at $work/zero.sqlite" "$work/hist-zero-verify.out" || fail "verify of an emptied file"
[ -s "$work/zero.sqlite" ] && fail "verify wrote into an emptied file"
# Every entry deleted past the database's rule: nothing is left to vouch for.
python3 - "$work/history.sqlite" "$work/emptied.sqlite" <<'EOF' || fail "emptying"
import sqlite3, sys
src, db = sqlite3.connect(sys.argv[1]), sqlite3.connect(sys.argv[2])
src.backup(db)
db.execute("DROP TRIGGER valdix_history_no_delete")
db.execute("DELETE FROM valdix_history")
db.execute("DELETE FROM valdix_chain_head")
db.commit()
EOF
VALDIX_HISTORY="$work/emptied.sqlite" run hist-emptied-verify 1 history verify
grep -q "holds no entries" "$work/hist-emptied-verify.out" || fail "verify of an emptied store"

# A changed entry is found by verify, which names the serial number and the entry.
python3 - "$work/history.sqlite" <<'EOF' || fail "tampering"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("DROP TRIGGER valdix_history_no_update")
db.execute("""UPDATE valdix_history SET payload = replace(payload, '"failed":false', '"failed":true')
              WHERE serial_number = 'K17-0042'""")
db.commit()
EOF
run hist-tampered 1 history verify
grep -q 'serial number "K17-0042", entry 1' "$work/hist-tampered.out" ||
  fail "verify after tampering: $(cat "$work/hist-tampered.out")"
grep -q 'valdix_history_no_update that refuses changes to entries is missing' "$work/hist-tampered.out" ||
  fail "verify did not report the dropped trigger: $(cat "$work/hist-tampered.out")"

# libpq is loaded only for a PostgreSQL history: the program does not link it, a run on SQLite
# needs none, and a server history without it is a run not recorded, with the reason.
if ldd "$bin" 2>/dev/null | grep -q "libpq"; then fail "valdix-cli links libpq: $(ldd "$bin" | grep libpq)"; fi
libpq="$(ldconfig -p 2>/dev/null | awk '/libpq\.so\.5 .*x86-64/ {print $NF; exit}')"
if [ -n "$libpq" ] && unshare --mount --map-root-user true 2>/dev/null; then
  without_libpq() { unshare --mount --map-root-user sh -c 'mount --bind /dev/null "$0" && exec "$@"' "$libpq" "$@"; }
  without_libpq "$bin" --settings "$work/dot.ini" "$d/v5.chr" "$d/v7.chr" >/dev/null 2>"$work/nolibpq.err" ||
    fail "a SQLite run without libpq: $(cat "$work/nolibpq.err")"
  { cat "$work/dot.ini"; printf '[History]\nConnection=host=/nonexistent dbname=qc\n'; } >"$work/nolibpq.ini"
  # An empty VALDIX_HISTORY leaves the choice to the settings.
  VALDIX_HISTORY="" without_libpq "$bin" --settings "$work/nolibpq.ini" "$d/v5.chr" "$d/v7.chr" \
    >"$work/nolibpq-pg.out" 2>"$work/nolibpq-pg.err"
  [ $? -eq 3 ] || fail "a server history without libpq: exit status: $(cat "$work/nolibpq-pg.err")"
  grep -q "libpq.so.5 cannot be loaded" "$work/nolibpq-pg.err" || fail "without libpq: $(cat "$work/nolibpq-pg.err")"
  grep -q "Average" "$work/nolibpq-pg.out" || fail "without libpq: no results"
else
  echo "note: libpq or a mount namespace is missing; the run without libpq is skipped"
fi

# A laboratory's server named in the settings' [History] Connection (the variable unset): the
# same records and the same chain there. Skipped where the server binaries are missing.
pgdir="${TMPDIR:-/tmp}/valdix-cli-pg-$$"
trap 'bash "$2/tests/support/pg_server.sh" stop "$pgdir"; rm -rf "$work"' EXIT
if conninfo="$(bash "$2/tests/support/pg_server.sh" start "$pgdir" 2>"$work/pg.err")"; then
  { cat "$work/dot.ini"; printf '[History]\nConnection=%s\n' "$conninfo"; } >"$work/lab.ini"
  for sn in LAB-1 LAB-1 LAB-2; do
    env -u VALDIX_HISTORY "$bin" --settings "$work/lab.ini" --sn "$sn" "$d/v5.chr" "$d/v7.chr" \
      >"$work/pg-run.out" 2>"$work/pg-run.err" || fail "run on the server: $(cat "$work/pg-run.err")"
    grep -q "not recorded" "$work/pg-run.err" && fail "not recorded on the server: $(cat "$work/pg-run.err")"
    # The test server's user is a superuser, who could lift the append-only rule.
    grep -q "warning: .*superuser" "$work/pg-run.err" || fail "no warning for the superuser: $(cat "$work/pg-run.err")"
  done
  env -u VALDIX_HISTORY "$bin" history --settings "$work/lab.ini" >/dev/null 2>"$work/pg-list.err"
  grep -q "warning: .*superuser" "$work/pg-list.err" || fail "history: no warning for the superuser"
  # The timeouts come from the same section; one that is no number of seconds is refused.
  { cat "$work/lab.ini"; printf 'LockTimeout=soon\n'; } >"$work/lab-bad.ini"
  env -u VALDIX_HISTORY "$bin" --settings "$work/lab-bad.ini" "$d/v5.chr" >/dev/null 2>"$work/pg-bad.err"
  [ $? -eq 1 ] || fail "a bad LockTimeout: exit status"
  grep -q 'LockTimeout.*"soon"' "$work/pg-bad.err" || fail "a bad LockTimeout: $(cat "$work/pg-bad.err")"
  env -u VALDIX_HISTORY "$bin" history --settings "$work/lab.ini" verify >"$work/pg-verify.out" 2>&1 ||
    fail "verify on the server: $(cat "$work/pg-verify.out")"
  grep -q "3 entries of 2 serial numbers" "$work/pg-verify.out" || fail "server: $(cat "$work/pg-verify.out")"
  env -u VALDIX_HISTORY "$bin" history --settings "$work/lab.ini" --sn LAB-1 --csv >"$work/pg.csv" 2>&1
  [ "$(grep -c LAB-1 "$work/pg.csv")" -eq 2 ] || fail "server listing: $(cat "$work/pg.csv")"
elif grep -q "no PostgreSQL server binaries" "$work/pg.err"; then
  echo "note: no PostgreSQL server binaries; the run against a server is skipped"
else
  fail "the private PostgreSQL server did not start: $(cat "$work/pg.err")"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all valdix-cli checks passed"
