#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# valdix-cli in Russian (the system's language) and German (General/Language of the user's
# settings, as English is there for the English run, all three in the same regional form):
# each command's output and errors hold none of the English words the same command prints in
# English, apart from what is not text of the program's (file contents, option and command
# names, setting keys, formats); the JSON and the CSV stay the same bytes as in English.
#   test_cli_languages.sh <binary dir> <source dir>      (exit 77: skipped)
set -uo pipefail
bin="$1/src/valdix-cli"
[ -x "$bin" ] || { echo "no valdix-cli in $1"; exit 77; }
command -v python3 >/dev/null || { echo "python3 is needed"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
export VALDIX_HISTORY="$work/history.sqlite"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="$work/runtime"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=ru_RU.UTF-8
mkdir -p "$HOME" "$work/ru" "$work/en/Tarnwel" "$work/de/Tarnwel" "$work/out"
chmod 700 "$work" && mkdir -m 700 "$XDG_RUNTIME_DIR"
# The setting over the system's language.
printf '[General]\nLanguage=en\n' >"$work/en/Tarnwel/Valdix.ini"
printf '[General]\nLanguage=de\n' >"$work/de/Tarnwel/Valdix.ini"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# speak <language> command...: the user's settings that make valdix-cli speak it
speak() {
  local language="$1"
  shift
  XDG_CONFIG_HOME="$work/$language" "$@"
}
# run <name> <expected status> args...: in each language; output in $work/out/<name>.<lang>;
# standard input from the file $input, when it is set
run() {
  local name="$1" expected="$2" language status
  shift 2
  for language in en ru de; do
    speak "$language" "$bin" "$@" >"$work/out/$name.$language" 2>&1 <"${input:-/dev/null}"
    status=$?
    [ "$status" -eq "$expected" ] ||
      fail "$name ($language): exit $status, expected $expected: $(head -c 400 "$work/out/$name.$language")"
  done
}

samples=("$2"/samples/vial-[1-3].chr "$2/samples/detector.det")
settings="$2/samples/valdix.ini"

# ---- usage, arguments, settings ----------------------------------------------------------
run help 0 --help
run unknown-option 2 --colour "${samples[0]}"
run no-file 2 --settings "$settings"
run report-extension 2 --report "$work/r.doc" "${samples[@]}"
run blank-and-detector 2 --blank "$work/b.chr" --detector "$work/b.chr" "${samples[@]}"
run settings-missing 1 --settings "$work/none.ini" "${samples[@]}"
printf 'junk\n' >"$work/junk.ini"
run settings-empty 1 --settings "$work/junk.ini" "${samples[@]}"
run description-missing 1 --description "$work/none.ini" "${samples[@]}"
{ cat "$settings"; printf '\n[History]\nLockTimeout=soon\n'; } >"$work/timeout.ini"
run timeout-setting 1 --settings "$work/timeout.ini" "${samples[@]}"

# ---- a run, recorded, and the history commands ---------------------------------------------
run history-none 0 history
run verify-none 1 history verify
run summary 0 --settings "$settings" "${samples[@]}"
run history-listing 0 history
run history-verify 0 history verify
run history-anchor 0 history anchor
run history-usage 2 history --json --csv
run history-since 2 history --since yesterday
run history-listing-options 2 history verify --sn X
printf 'zzz\n' >"$work/anchors.txt"
run anchors-bad 1 history verify --anchors "$work/anchors.txt"
run find-report-missing 1 history find-report "$work/none.pdf"
run find-report-unknown 1 history find-report "$settings"
speak en "$bin" history anchor >"$work/good-anchors.txt" 2>/dev/null
# JSON and CSV are read by programs: the same bytes whatever the language.
run json 0 --json --no-history --settings "$settings" "${samples[@]}"
run csv 0 history --csv
for language in ru de; do
  for name in json csv; do
    cmp -s "$work/out/$name.en" "$work/out/$name.$language" ||
      fail "$name differs in $language: $(diff "$work/out/$name.en" "$work/out/$name.$language" | head -5)"
  done
done

# A changed entry, a dropped trigger and a removed entry: the findings in the language too.
python3 - "$VALDIX_HISTORY" <<'EOF' || fail "tampering"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("DROP TRIGGER valdix_history_no_update")
db.execute("DROP TRIGGER valdix_history_no_delete")
db.execute("UPDATE valdix_history SET payload = replace(payload, '\"failed\":false', '\"failed\":true') WHERE seq = 1")
db.execute("DELETE FROM valdix_history WHERE seq = (SELECT max(seq) FROM valdix_history)")
db.commit()
EOF
run verify-tampered 1 history verify --anchors "$work/good-anchors.txt"
run anchor-broken 1 history anchor

# ---- signing: the command's own refusals ---------------------------------------------------
run sign-usage 2 sign --meaning performed "$work/r.pdf"
run sign-meaning 2 sign --p12 "$work/k.p12" --meaning witnessed "$work/r.pdf"
run sign-password 2 sign --p12 "$work/k.p12" --meaning performed --password x "$work/r.pdf"
run sign-no-report 1 sign --p12 "$work/k.p12" --meaning performed "$work/r.pdf"
printf '%%PDF-1.4\n' >"$work/r.pdf"
run sign-no-p12 1 sign --p12 "$work/k.p12" --meaning performed --password-stdin "$work/r.pdf"
run verify-report-usage 2 verify-report
if [ -f "$1/src/valdix-cli-sign.so" ] || [ -f "$1/src/valdix-cli-sign.dll" ]; then
  run report 0 --settings "$settings" --report "$work/r.pdf" "${samples[@]}"
  run verify-unsigned 1 verify-report --settings "$settings" "$work/r.pdf"
  # The signing module's own texts: it speaks the program's language.
  if ! command -v openssl >/dev/null; then
    echo "note: openssl makes the test PKI; the signing module's texts are not checked"
  elif mkdir "$work/pki" && bash "$2/tests/support/make_pki.sh" "$work/pki"; then
    pki="$work/pki"
    { cat "$settings"; printf '\n[Signatures]\nTrustAnchors=%s\n' "$pki/ca.pem"; } >"$work/lab.ini"
    printf 'wrong\n' >"$work/wrong.txt"
    printf 'pw-expired\n' >"$work/expired.txt"
    printf 'pw-operator\n' >"$work/operator.txt"
    sign=(sign --settings "$work/lab.ini" --meaning performed --password-stdin)
    input="$work/wrong.txt" run sign-wrong-password 1 "${sign[@]}" --p12 "$pki/operator.p12" "$work/r.pdf"
    input="$work/expired.txt" run sign-expired 1 "${sign[@]}" --p12 "$pki/expired.p12" "$work/r.pdf"
    input="$work/operator.txt" run sign-no-anchors 1 sign --settings "$settings" --meaning performed \
      --password-stdin --p12 "$pki/operator.p12" "$work/r.pdf"
    cp "$work/r.pdf" "$work/s.pdf"
    speak en "$bin" "${sign[@]}" --p12 "$pki/operator.p12" "$work/s.pdf" <"$work/operator.txt" \
      >/dev/null 2>&1 || fail "the operator could not sign"
    run verify-no-anchors 1 verify-report --settings "$settings" "$work/s.pdf"
    # A byte flipped inside the signed range: verify names it, and a further signing refuses.
    python3 -c '
import re, sys
data = bytearray(open(sys.argv[1], "rb").read())
data[int(re.search(rb"/ByteRange \[ ?\d+ (\d+)", data).group(1)) // 2] ^= 1
open(sys.argv[2], "wb").write(data)' "$work/s.pdf" "$work/flipped.pdf" || fail "flipping a byte"
    run verify-tampered 1 verify-report --settings "$work/lab.ini" "$work/flipped.pdf"
    input="$work/operator.txt" run sign-tampered 1 "${sign[@]}" --p12 "$pki/operator.p12" \
      "$work/flipped.pdf"
  else
    fail "the test PKI could not be made"
  fi
fi

# ---- the language of a --settings file, over the user's, for every command -------------------
printf '[General]\nLanguage=de\n' >"$work/de-file.ini"
for cmd in "history" "history verify" "history anchor"; do
  # shellcheck disable=SC2086
  speak en "$bin" $cmd --settings "$work/de-file.ini" >"$work/file-language.out" 2>&1
  # shellcheck disable=SC2086
  speak de "$bin" $cmd >"$work/user-language.out" 2>&1
  cmp -s "$work/file-language.out" "$work/user-language.out" ||
    fail "$cmd --settings with General/Language=de: $(head -c 300 "$work/file-language.out")"
done

# ---- no English left ------------------------------------------------------------------------
python3 - "$work/out" "$(id -un)" "$(hostname)" <<'EOF' || failures=$((failures + 1))
import glob, os, re, sys
folder, user, host = sys.argv[1], sys.argv[2], sys.argv[3]
# Not the program's text: names of commands, options' values, setting keys, formats, terms.
kept = set("""valdix cli history verify anchor find report sign performed reviewed approved
password stdin json csv pdf rtf html htm chr cdf det pem ini INI JSON CSV PDF AIA ANDI UTC SHA
SQLite PostgreSQL libpq README Valdix Description FlowRate Wavelength SampleVolume Operator
SampleName EluentA EluentB ColumnNumber ColumnDescription Temperature Pressure MeasureTime
TwoBeam LowerCell Linearity Gradient SignalFactor History Connection ConnectTimeout LockTimeout
StatementTimeout Signatures TrustAnchors Detection Drift Limits Path General USP Eur YYYY
HH MM DD SS DDTHH RSD SD BROKEN witnessed yesterday soon zzz Test Laboratory Ivan Petrov
Olga Staraya PEM""".split()) | {user, host}
# German words that English spells the same.
kept_de = {"Server", "Port", "Hash", "Trigger", "Format", "Drift", "Signal", "Peak", "Option",
           "Terminal", "min", "Warnung", "Integrität", "Logbuch", "Build", "Linux", "Superuser"}
ignore = re.compile(r"\S*[/\\]\S*|--[\w-]+|\b[0-9a-f]{8,}\b|\"[^\"\n]*\"|\w*_\w*|«[^»\n]*»|„[^“\n]*“")
word = re.compile(r"[A-Za-z][A-Za-z']{2,}")
def words(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return set(word.findall(ignore.sub(" ", f.read())))
ok = True
for en in sorted(glob.glob(folder + "/*.en")):
    name = os.path.basename(en)[:-3]
    if name in ("json", "csv"):
        continue
    english = words(en) - kept
    for language in ("ru", "de"):
        other = en[:-3] + "." + language
        text = open(other, encoding="utf-8", errors="replace").read()
        left = english & words(other)
        if language == "de":
            left -= kept_de
        if left:
            print(f"FAIL: {name} ({language}) keeps English: {' '.join(sorted(left))}\n"
                  + text[:600])
            ok = False
        if english and text == open(en, encoding="utf-8", errors="replace").read():
            print(f"FAIL: {name} ({language}) is the English text")
            ok = False
        if language == "ru" and english and not re.search("[А-Яа-я]", text):
            print(f"FAIL: {name} (ru) holds no Russian: {text[:300]}")
            ok = False
sys.exit(0 if ok else 1)
EOF

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "valdix-cli languages: all checks passed"
