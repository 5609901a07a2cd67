#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Electronic signatures end to end, over a PKI made here with openssl: valdix-cli sign by each
# certificate, two signatures in a row, every tampering that verify-report must catch, and
# poppler's pdfsig, openssl cms and PDFBox preflight as outside witnesses of the signed files.
#   test_sign.sh <binary dir> <source dir>      (exit 77: skipped)
set -uo pipefail
bin="$1/src/valdix-cli"
[ -x "$bin" ] || { echo "no valdix-cli in $1"; exit 77; }
[ -f "$1/src/valdix-cli-sign.so" ] || { echo "this build cannot sign"; exit 77; }
command -v openssl >/dev/null || { echo "openssl is needed"; exit 77; }
command -v python3 >/dev/null || { echo "python3 is needed"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
export HOME="$work/home"
export VALDIX_HISTORY="$work/history.sqlite"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export LC_ALL=C.UTF-8
mkdir -p "$HOME" "$work/pki"
bash "$2/tests/support/make_pki.sh" "$work/pki" || { echo "the test PKI could not be made"; exit 1; }
pki="$work/pki"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# run <name> <expected status> args...: output in $work/<name>.out and .err
run() {
  local name="$1" expected="$2"
  shift 2
  "$bin" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null
  local status=$?
  [ "$status" -eq "$expected" ] || fail "$name: exit $status, expected $expected: $(head -c 600 "$work/$name.err" "$work/$name.out")"
}
# sign_as <name> <expected status> <p12 name> <meaning> <file> [settings]: the password on stdin
sign_as() {
  local name="$1" expected="$2" who="$3" meaning="$4" file="$5" settings="${6:-$work/lab.ini}"
  printf 'pw-%s\n' "$who" | "$bin" sign --settings "$settings" --p12 "$pki/$who.p12" \
    --meaning "$meaning" --password-stdin "$file" >"$work/$name.out" 2>"$work/$name.err"
  local status=$?
  [ "$status" -eq "$expected" ] || fail "$name: exit $status, expected $expected: $(head -c 600 "$work/$name.err")"
}
says() {  # says <name> <text>: the command's output or error names it
  grep -qF -- "$2" "$work/$1.out" "$work/$1.err" || fail "$1 does not say \"$2\": $(head -c 3000 "$work/$1.err" "$work/$1.out")"
}

cat "$2/samples/valdix.ini" >"$work/lab.ini"
printf '\n[Signatures]\nTrustAnchors=%s\n' "$pki/ca.pem" >>"$work/lab.ini"
{ cat "$2/samples/valdix.ini"; printf '\n[Signatures]\nTrustAnchors=%s\nSeparateApprover=0\n' "$pki/ca.pem"; } >"$work/lax.ini"
samples=("$2"/samples/*.chr "$2/samples/detector.det")
run report 0 --settings "$work/lab.ini" --report "$work/r.pdf" "${samples[@]}"
run report-html 0 --settings "$work/lab.ini" --report "$work/r.html" "${samples[@]}"
run report-rtf 0 --settings "$work/lab.ini" --report "$work/r.rtf" "${samples[@]}"
cp "$work/r.pdf" "$work/unsigned.pdf"

# Refusals before anything is signed: each leaves the file as it was.
sign_as no-anchors 1 operator performed "$work/r.pdf" "$2/samples/valdix.ini"
says no-anchors "TrustAnchors in the section [Signatures]"
sign_as expired 1 expired performed "$work/r.pdf"
says expired "expired on 2021-01-01 00:00:00 UTC"
sign_as nokey 1 nokey performed "$work/r.pdf"
says nokey "lacks the digitalSignature and nonRepudiation key usages"
sign_as self 1 self performed "$work/r.pdf"
says self "does not chain to the trust anchors"
sign_as approve-first 1 approver approved "$work/r.pdf"
says approve-first "pproval needs a \"performed\" signature before it"
printf 'wrong\n' | "$bin" sign --settings "$work/lab.ini" --p12 "$pki/operator.p12" \
  --meaning performed --password-stdin "$work/r.pdf" >"$work/wrong.out" 2>"$work/wrong.err" &&
  fail "a wrong password signed"
says wrong "The password does not open the certificate file"
for f in r.html r.rtf; do
  sign_as "sign-$f" 1 operator performed "$work/$f"
  says "sign-$f" "Only a PDF report can be signed"
done
run password-argument 2 sign --p12 "$pki/operator.p12" --meaning performed --password pw-operator "$work/r.pdf"
run bad-meaning 2 sign --p12 "$pki/operator.p12" --meaning witnessed "$work/r.pdf"
cmp -s "$work/r.pdf" "$work/unsigned.pdf" || fail "a refused signing changed the report"
run verify-unsigned 1 verify-report --settings "$work/lab.ini" "$work/r.pdf"
says verify-unsigned "the report carries no signature"

# Performed, then approved by another person: two updates, each verified.
sign_as performed 0 operator performed "$work/r.pdf"
says performed "Performed by Ivan Petrov"
cp "$work/r.pdf" "$work/performed.pdf"
sign_as self-approval 1 operator approved "$work/r.pdf"
says self-approval "pprover must not be the performer: Ivan Petrov"
sign_as approved 0 approver approved "$work/r.pdf"
says approved "Approved by Анна Смирнова"
run verify 0 verify-report --settings "$work/lab.ini" "$work/r.pdf"
says verify "1. Performed by Ivan Petrov"
says verify "2. Approved by Анна Смирнова"
says verify "Run #1 of BT-4417"
says verify "$(sha256sum "$work/unsigned.pdf" | cut -c1-64)"
run verify-untrusted 1 verify-report --settings "$work/lab.ini" --trust "$pki/self.pem" "$work/r.pdf"
says verify-untrusted "not trusted"
run history 0 history --settings "$work/lab.ini"
says history "signatures 2"
# The listing's JSON and CSV carry each signing with its run; the unsigned runs as ever.
run history-json 0 history --settings "$work/lab.ini" --json
run history-csv 0 history --settings "$work/lab.ini" --csv
if [ -x "$1/tests/json_layout_check" ]; then
  "$1/tests/json_layout_check" "$work/history-json.out" || fail "history JSON not in nlohmann's layout"
fi
python3 - "$work" "$(sha256sum "$work/unsigned.pdf" | cut -c1-64)" "$(sha256sum "$work/performed.pdf" | cut -c1-64)" \
  "$(sha256sum "$work/r.pdf" | cut -c1-64)" <<'PY' || fail "the signatures in the history's JSON and CSV"
import csv, json, sys
w, unsigned, performed, final = sys.argv[1:]
runs = json.load(open(f"{w}/history-json.out"))
signed = [r for r in runs if "signatures" in r]
assert len(runs) == 3 and len(signed) == 1, [sorted(r) for r in runs]
s = signed[0]["signatures"]
assert [x["meaning"] for x in s] == ["performed", "approved"], s
assert [x["seq"] for x in s] == [7, 8] and all(x["runHash"] == signed[0]["hash"] for x in s), s
assert [x["beforeSha256"] for x in s] == [unsigned, performed], s
assert [x["sha256"] for x in s] == [performed, final] and s[0]["unsignedSha256"] == unsigned, s
assert "CN=Ivan Petrov" in s[0]["signerSubject"] and "CN=Анна Смирнова" in s[1]["signerSubject"], s
assert all(len(x["certSha256"]) == 64 for x in s) and s[0]["certSha256"] != s[1]["certSha256"], s
assert s[1]["signingTime"][:2] == "20" and s[1]["hash"] != s[0]["hash"], s
rows = list(csv.reader(open(f"{w}/history-csv.out", newline="", encoding="utf-8")))
header, body = rows[0], rows[1:]
assert len(header) == 26 and header[19:] == ["signed_run_hash", "unsigned_sha256", "before_sha256",
    "meaning", "signer_subject", "cert_sha256", "signing_time"], header
assert [len(r) for r in body].count(19) == 3, [len(r) for r in body]
sig = [dict(zip(header, r)) for r in body if len(r) == 26]
assert [x["meaning"] for x in sig] == ["performed", "approved"], sig
assert [x["report_sha256"] for x in sig] == [performed, final], sig
assert [x["cert_sha256"] for x in sig] == [x["certSha256"] for x in s], sig
assert [x["seq"] for x in sig] == ["7", "8"] and sig[1]["signer_subject"] == s[1]["signerSubject"], sig
PY
run history-verify 0 history --settings "$work/lab.ini" verify
says history-verify "8 entries of 1 serial number, every chain intact"
run find-signed 0 history --settings "$work/lab.ini" find-report "$work/r.pdf"
run find-unsigned 0 history --settings "$work/lab.ini" find-report "$work/unsigned.pdf"
# The history as the second witness. A copy cut back to its first signature passes every check
# of the file alone; the history names the approval it lacks. A signature made where another
# history (here one that does not know the report) took no record of it has no entry.
python3 - "$work/r.pdf" "$work/cut.pdf" <<'PY' || fail "the cut-back copy could not be made"
import re, sys
data = open(sys.argv[1], "rb").read()
a, b, c, d = map(int, re.search(rb"/ByteRange \[ ?(\d+) (\d+) (\d+) (\d+)", data).groups())
open(sys.argv[2], "wb").write(data[:c + d])
PY
run verify-cut 1 verify-report --settings "$work/lab.ini" "$work/cut.pdf"
says verify-cut "recorded as history entry #7 of BT-4417"
says verify-cut "FAILED: history entry #8 of BT-4417 records a signature that this file does not carry: approved by Анна Смирнова, "
[ "$(grep -c "^FAILED" "$work/verify-cut.out")" -eq 1 ] || fail "verify-cut: $(cat "$work/verify-cut.out")"
cp "$work/unsigned.pdf" "$work/elsewhere.pdf"
VALDIX_HISTORY="$work/elsewhere.sqlite" sign_as elsewhere 1 approver reviewed "$work/elsewhere.pdf"
says elsewhere "not recorded in the history"
run verify-elsewhere 1 verify-report --settings "$work/lab.ini" "$work/elsewhere.pdf"
says verify-elsewhere "FAILED: signature 1 (Reviewed by Анна Смирнова, "
says verify-elsewhere ") has no entry in the history at $work/history.sqlite"
says verify-elsewhere "records a signature that this file does not carry: performed by Ivan Petrov"
VALDIX_HISTORY="$work/elsewhere.sqlite" run verify-elsewhere-alone 0 verify-report --settings "$work/lab.ini" "$work/elsewhere.pdf"
says verify-elsewhere-alone "No run of the history at $work/elsewhere.sqlite saved the unsigned report"
grep -qa "pw-" "$work/history.sqlite" && fail "a password reached the history"
grep -qa "pw-" "$work/r.pdf" && fail "a password reached the signed report"
cat "$work"/*.out "$work"/*.err | grep -q "pw-" && fail "a password reached a message"

# The password asked on a terminal (a pseudo-terminal of script(1)) is not echoed. The answer
# comes after the prompt: the prompt discards what was typed ahead of it.
if command -v script >/dev/null; then
  cp "$work/unsigned.pdf" "$work/tty.pdf"
  (sleep 2; printf 'pw-operator\n') | script -qec "'$bin' sign --settings '$work/lab.ini' \
    --p12 '$pki/operator.p12' --meaning performed '$work/tty.pdf'" /dev/null >"$work/tty.out" 2>&1 ||
    fail "signing with the password from the terminal: $(cat "$work/tty.out")"
  says tty "Password for"
  says tty "Performed by Ivan Petrov"
  grep -q "pw-" "$work/tty.out" && fail "the terminal echoed the password"
fi

# The outside witnesses: pdfsig, openssl cms over each signature's byte ranges, PDFBox.
if command -v pdfsig >/dev/null; then
  pdfsig "$work/r.pdf" >"$work/pdfsig.out" 2>&1
  [ "$(grep -c "Signature is Valid" "$work/pdfsig.out")" -eq 2 ] ||
    fail "pdfsig does not find two valid signatures: $(cat "$work/pdfsig.out")"
  grep -q "Total document signed" "$work/pdfsig.out" || fail "pdfsig: the last signature does not cover the file"
else
  echo "note: pdfsig (poppler-utils) is not installed; skipped"
fi
python3 - "$work/r.pdf" "$work" <<'PY' || fail "the signatures could not be taken out for openssl cms"
import re, sys
data = open(sys.argv[1], "rb").read()
for n, m in enumerate(re.finditer(rb"/ByteRange \[ ?(\d+) (\d+) (\d+) (\d+) *\]", data), 1):
    a, b, c, d = map(int, m.groups())
    open(f"{sys.argv[2]}/signed{n}.bin", "wb").write(data[a:a + b] + data[c:c + d])
    hexed = data[a + b + 1:c - 1].decode()
    open(f"{sys.argv[2]}/sig{n}.der", "wb").write(bytes.fromhex(hexed))
PY
for n in 1 2; do
  openssl cms -verify -binary -inform DER -in "$work/sig$n.der" -content "$work/signed$n.bin" \
    -CAfile "$pki/ca.pem" -purpose any -out /dev/null 2>"$work/cms$n.err" ||
    fail "openssl cms does not verify signature $n: $(cat "$work/cms$n.err")"
  openssl cms -cmsout -print -inform DER -in "$work/sig$n.der" >"$work/cms$n.txt" 2>&1
  grep -q "id-smime-aa-signingCertificateV2" "$work/cms$n.txt" || fail "signature $n lacks signing-certificate-v2"
  grep -q "signingTime" "$work/cms$n.txt" || fail "signature $n lacks the signing time"
done
jars=""
for jar in preflight pdfbox2 xmpbox fontbox2 commons-logging javax.activation jaxb-api; do
  if [ -f "/usr/share/java/$jar.jar" ]; then jars="$jars${jars:+:}/usr/share/java/$jar.jar"; else jars=""; break; fi
done
if command -v java >/dev/null && [ -n "$jars" ]; then
  java -cp "$jars" org.apache.pdfbox.preflight.Validator_A1b "$work/r.pdf" >"$work/preflight.out" 2>&1
  grep -q "is a valid PDF/A-1b file" "$work/preflight.out" ||
    fail "the signed report is not PDF/A-1b: $(head -c 600 "$work/preflight.out")"
else
  echo "note: PDFBox preflight is not installed; the PDF/A-1b validation is skipped"
fi

# Tampering: each copy is caught by verify-report and refused for a further signature.
python3 - "$work" <<'PY' || fail "the tampered copies could not be made"
import re, sys
w = sys.argv[1]
data = open(f"{w}/r.pdf", "rb").read()
first = re.search(rb"/ByteRange \[ ?(\d+) (\d+)", data)
at = int(first.group(2)) // 2  # inside the first range, in the report's own bytes
flipped = bytearray(data)
flipped[at] ^= 0x01
open(f"{w}/flipped.pdf", "wb").write(flipped)
# A byte flipped inside the second signature's own update, after its /Contents.
last = list(re.finditer(rb"/ByteRange \[ ?(\d+) (\d+) (\d+) (\d+)", data))[-1]
late = bytearray(data)
late[int(last.group(3)) + 5] ^= 0x01
open(f"{w}/flipped-late.pdf", "wb").write(late)
open(f"{w}/appended.pdf", "wb").write(data + b"% appended\n")
# The approval removed: an update that lists only the first signature field in the form.
catalogs = list(re.finditer(rb"\n(\d+) 0 obj\n(<< /AcroForm << /Fields \[ (\d+ 0 R) [^\]]*\](.*?))\nendobj", data, re.S))
num, body = catalogs[-1].group(1), catalogs[-1].group(2)
body = re.sub(rb"/Fields \[ [^\]]*\]", b"/Fields [ " + catalogs[-1].group(3) + b" ]", body)
prev = int(data[data.rindex(b"startxref") + 10:].split()[0])
size = int(re.findall(rb"/Size (\d+)", data)[-1])
at = len(data)
update = num + b" 0 obj\n" + body + b"\nendobj\n"
xref = len(data) + len(update)
trailer = re.findall(rb"trailer\n(<<.*?>>)\nstartxref", data, re.S)[-1]
trailer = re.sub(rb"/Prev \d+", b"/Prev " + str(prev).encode(), trailer)
update += (b"xref\n" + num + b" 1\n" + b"%010d 00000 n \n" % at + b"trailer\n" + trailer +
           b"\nstartxref\n" + str(xref).encode() + b"\n%%EOF\n")
open(f"{w}/removed.pdf", "wb").write(data + update)
PY
for copy in flipped flipped-late appended removed; do
  run "verify-$copy" 1 verify-report --settings "$work/lab.ini" "$work/$copy.pdf"
  cp "$work/$copy.pdf" "$work/$copy-signed.pdf"
  sign_as "sign-$copy" 1 approver reviewed "$work/$copy-signed.pdf"
  cmp -s "$work/$copy.pdf" "$work/$copy-signed.pdf" || fail "signing $copy changed it"
done
says verify-flipped "the signed bytes do not match the signature"
says verify-flipped-late "the signed bytes do not match the signature"
says verify-appended "bytes follow the last signature"
says verify-removed "bytes follow the last signature"
says sign-flipped "The report cannot be signed"

# An approval by the performer where the laboratory allows it is still caught where it does not.
cp "$work/performed.pdf" "$work/own.pdf"
sign_as own-approval 0 operator approved "$work/own.pdf" "$work/lax.ini"
run verify-own 1 verify-report --settings "$work/lab.ini" "$work/own.pdf"
says verify-own "the approver must not be the performer"
# Where the laboratory allows it the approval itself passes; the history still names the approval
# of the other copy (r.pdf) that this one lacks.
run verify-own-lax 1 verify-report --settings "$work/lax.ini" "$work/own.pdf"
grep -q "approver must not be the performer" "$work/verify-own-lax.out" && fail "verify-own-lax: the lax rule was not applied"
says verify-own-lax "records a signature that this file does not carry: approved by Анна Смирнова"

# The password in a core of the signing process, taken where the signing is done and the
# history is about to record it, and again at the exit: searched for in every form that the
# program or OpenSSL makes of it (UTF-8 as typed, UTF-16 as PKCS#12's BMPString and Qt hold
# text, UTF-32). One password of Cyrillic letters, one short ASCII one (which a std::string
# keeps inside itself); from standard input, and the first also from the terminal.
if ! command -v gdb >/dev/null; then
  echo "note: gdb is not installed; the core file check is skipped"
elif grep -q __asan_init "$bin"; then
  # The sanitizer's shadow memory makes a core of gigabytes, and its quarantine keeps freed
  # memory back from reuse for as long as the signing runs.
  echo "note: a sanitized build; the core file check is skipped"
elif ! gdb -q -batch -nx -ex run --args /bin/true 2>&1 | grep -q "exited normally"; then
  echo "note: gdb cannot start a process here (ptrace is not permitted); the core file check is skipped"
else
  core_pw=('Zq7-Пароль-кварц-4711' 'pw-k7Qx2')
  for i in 0 1; do
    openssl pkcs12 -export -inkey "$pki/operator.key" -in "$pki/operator.pem" -certfile "$pki/ca.pem" \
      -out "$work/core$i.p12" -passout "pass:${core_pw[$i]}" || fail "the certificate file for the core check"
    printf '%s\n' "${core_pw[$i]}" >"$work/core$i.pw"
  done
  # gdb_sign <name> <p12> [stdin file]: signs a copy of the unsigned report under gdb with cores
  # at the two points, searches them, and removes them (a core is some tens of megabytes).
  gdb_sign() {
    local name="$1" p12="$2"
    cp "$work/unsigned.pdf" "$work/$name.pdf"
    local stops=(-q -batch -nx -ex 'set breakpoint pending on' -ex 'break valdix::history::RecordSigning'
      -ex 'break exit')
    local cores=(-ex "gcore $work/$name.at-record" -ex continue -ex "gcore $work/$name.at-exit" -ex kill)
    if [ $# -eq 3 ]; then
      # "run" with arguments replaces those of --args: all of them, and the redirection, here.
      gdb "${stops[@]}" -ex "run sign --settings '$work/lab.ini' --p12 '$p12' --meaning performed \
        --password-stdin '$work/$name.pdf' <'$3'" "${cores[@]}" "$bin" >"$work/$name.gdb" 2>&1
    else
      (sleep 3; cat "$work/core0.pw") | script -qec "gdb -q -batch -nx -ex 'set breakpoint pending on' \
        -ex 'break valdix::history::RecordSigning' -ex 'break exit' -ex run -ex 'gcore $work/$name.at-record' \
        -ex continue -ex 'gcore $work/$name.at-exit' -ex kill --args '$bin' sign --settings '$work/lab.ini' \
        --p12 '$p12' --meaning performed '$work/$name.pdf'" /dev/null >"$work/$name.gdb" 2>&1
    fi
    grep -aq "Signed $work/$name.pdf" "$work/$name.gdb" || fail "$name: not signed under gdb: $(tail -c 600 "$work/$name.gdb")"
    python3 - "$work/$name" "${core_pw[@]}" <<'PY' || fail "$name: a password is in a core of the signing process"
import os, sys
base, passwords = sys.argv[1], sys.argv[2:]
found = []
for point in ("record", "exit"):
    core = f"{base}.at-{point}"
    assert os.path.exists(core), f"no core at {point}"
    data = open(core, "rb").read()
    for pw in passwords:
        for form in ("utf-8", "utf-16-be", "utf-16-le", "utf-32-le", "utf-32-be"):
            if pw.encode(form) in data:
                found.append(f"{point}: {form}")
assert not found, found
PY
    rm -f "$work/$name".at-*
  }
  gdb_sign core-stdin0 "$work/core0.p12" "$work/core0.pw"
  gdb_sign core-stdin1 "$work/core1.p12" "$work/core1.pw"
  command -v script >/dev/null && gdb_sign core-tty0 "$work/core0.p12"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "signatures: all checks passed"
