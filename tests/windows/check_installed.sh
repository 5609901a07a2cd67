#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Valdix as the Windows installer left it in a wine prefix: the installed files (with the licence
# and notices) and nothing of the Linux desktop, the Start-menu entry, the file types and the
# uninstall key; both programs start; the settings round trip through the registry; a PDF saved
# by valdix-cli carries its fonts and the same text as the Linux build's; it is signed twice and
# verified, and its pages show the signatures as the Linux build's signing draws them; both
# programs speak Russian with LANG=ru_RU.UTF-8 and with General/Language=ru in the registry.
#   check_installed.sh <wine prefix> <source dir> [<Linux binary dir>]
# VALDIX_SCREENSHOT and VALDIX_SIGNED_PAGE: where to keep the desktop program's screenshot and
# the signed report's first page (PNG); VALDIX_SCREENSHOT_RU: the desktop program in Russian
# from the setting (from LANG beside it, "-lang" added to its name).
set -uo pipefail
export WINEPREFIX="$1"
src="$2"
linux="${3:-}"
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
# Wine takes command-line texts in the Unix locale's encoding: UTF-8, for the Cyrillic serial.
export LC_ALL=C.UTF-8
dir="$WINEPREFIX/drive_c/Program Files/Valdix"
bin="$dir/bin"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Registry output of wine's reg comes in UTF-16 console text; keep the plain lines.
reg() { wine reg "$@" 2>/dev/null | tr -d '\r'; }
cli() { wine "$bin/valdix-cli.exe" "$@"; }

for f in valdix.exe valdix-cli.exe valdix-cli-report.dll Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll \
  qpdf29.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll \
  styles/qwindowsvistastyle.dll valdix.ico LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  [ -f "$bin/$f" ] || fail "not installed: bin/$f"
done
# The notices name every library shipped, and the Debian source package each Windows build
# came from, with its version filled in.
for want in 'qt6-base, version [0-9]' 'qpdf, version [0-9]' 'libjpeg-turbo, version [0-9]' \
  'sqlite3, version [0-9]' 'openssl, version [0-9]' 'freetype, version [0-9]' \
  'brotli, version [0-9]' 'nlohmann-json3-dev, version [0-9]' 'libstdc++-6.dll' \
  'libwinpthread-1.dll' 'Apache License' 'GNU LESSER GENERAL PUBLIC LICENSE'; do
  grep -q -- "$want" "$bin/THIRD-PARTY-NOTICES.txt" 2>/dev/null ||
    fail "THIRD-PARTY-NOTICES.txt does not name: $want"
done
grep -q '@[A-Z_]*@' "$bin/THIRD-PARTY-NOTICES.txt" 2>/dev/null && fail "THIRD-PARTY-NOTICES.txt has unfilled versions"
leftovers=$(find "$dir" \( -name '*.desktop' -o -name '*.svg' -o -name 'valdix-mime.xml' \
  -o -name 'qoffscreen.dll' -o -name 'Qt6Test.dll' \) | head -n 5)
[ -z "$leftovers" ] || fail "installed but not for Windows: $leftovers"
[ -f "$dir/Uninstall.exe" ] || fail "no uninstaller"
find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Valdix/Valdix.lnk' | grep . >/dev/null ||
  fail "no Start-menu shortcut"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Valdix'
reg query "$uninstall" /v DisplayVersion | grep "1\.2\.0\.1" >/dev/null || fail "no uninstall key"
reg query 'HKLM\Software\Classes\.chr' | grep 'Valdix.Chromatogram' >/dev/null || fail "no .chr file type"
reg query 'HKLM\Software\Classes\.det' | grep 'Valdix.DetectorRecord' >/dev/null || fail "no .det file type"
reg query 'HKLM\Software\Classes\Valdix.Chromatogram\shell\open\command' | grep 'valdix.exe" "%1"' >/dev/null ||
  fail "the .chr file type does not start Valdix"

# The desktop program's window under Xvfb with wine's X11 driver, opened on a file as the file
# type opens it; a screenshot of it in <png> once the window titled <title> shows.
#   show_window <title> <png> <file>
show_window() {
  cat >"$work/show.sh" <<'EOF'
wine "$1/valdix.exe" "$3" &
pid=$!
for _ in $(seq 60); do
  sleep 1
  xwininfo -root -tree 2>/dev/null | grep -F "\"$4\"" >/dev/null && break
done
sleep 2
xwd -root -silent >"$2/valdix.xwd"
xwininfo -root -tree >"$2/windows.txt" 2>&1
kill "$pid" 2>/dev/null
wineserver -k 2>/dev/null
EOF
  # The wine session so far had no display; the program must start in one that has.
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  rm -f "$work/valdix.xwd" "$work/windows.txt"
  xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/show.sh" "$bin" "$work" "$3" "$1" \
    >/dev/null 2>&1
  grep -qF "\"$1\"" "$work/windows.txt" 2>/dev/null || return 1
  if command -v xwdtopnm >/dev/null && [ -s "$work/valdix.xwd" ]; then
    xwdtopnm "$work/valdix.xwd" 2>/dev/null | pnmtopng >"$2" 2>/dev/null
  fi
  return 0
}

# The programs as Windows sees them: valdix a window program (no console opens), valdix-cli a
# console one; both with the manifest (long paths, UTF-8, DPI awareness), version and icon.
objdump=x86_64-w64-mingw32-objdump
windres=x86_64-w64-mingw32-windres
if command -v "$objdump" >/dev/null && command -v "$windres" >/dev/null; then
  "$objdump" -p "$bin/valdix.exe" | grep 'Subsystem.*(Windows GUI)' >/dev/null || fail "valdix.exe is no window program"
  "$objdump" -p "$bin/valdix-cli.exe" | grep 'Subsystem.*(Windows CUI)' >/dev/null || fail "valdix-cli.exe is no console program"
  for exe in valdix valdix-cli; do
    "$windres" -i "$bin/$exe.exe" -O rc >"$work/$exe.rc" 2>/dev/null
    for want in '<longPathAware' '<activeCodePage' 'PerMonitorV2' 'RT_GROUP_ICON' \
      '"FileVersion", "1.2.0.1"' '"ProductName", "Valdix"'; do
      grep -qF -- "$want" "$work/$exe.rc" || fail "$exe.exe has no $want in its resources"
    done
  done
fi

# Both programs start. The CLI draws on the windows platform, which needs no display.
cli --help >"$work/help.out" 2>&1 || fail "valdix-cli --help: $(cat "$work/help.out")"
grep -q '^usage: valdix-cli' "$work/help.out" || fail "valdix-cli --help: $(head -3 "$work/help.out")"
grep -q $'\r' "$work/help.out" && fail "valdix-cli writes CRLF line ends"

# The desktop program under Xvfb with wine's X11 driver, opened on a chromatogram as the file
# type opens it: its window shows, with a screenshot.
if command -v xvfb-run >/dev/null && command -v xwd >/dev/null; then
  show_window "Metrological calculations" "${VALDIX_SCREENSHOT:-$work/valdix.png}" \
    "$src/samples/vial-1.chr" || fail "the desktop program's window did not show"
fi

# The settings round trip through the registry, in the key the program reads.
key='HKCU\Software\Tarnwel\Valdix'
serial='K-2024/117 Проба'
reg add "$key" /v SN /t REG_SZ /d "$serial" /f >/dev/null
reg add "$key\\Limits" /v Noise /t REG_SZ /d 0.0002 /f >/dev/null
data="$src/samples"
cp "$data"/vial-1.chr "$data"/vial-2.chr "$data"/detector.det "$work/"
(cd "$work" && cli --json vial-1.chr vial-2.chr detector.det >"$work/run.json" 2>"$work/run.err") ||
  fail "valdix-cli --json: $(cat "$work/run.err")"
grep -q "\"$serial\"" "$work/run.json" || fail "the stored serial number is not in the JSON"
grep -q $'\r' "$work/run.json" && fail "the JSON has CRLF line ends"
# The same bytes as the Linux build's JSON, but for the native paths, the regional dates and
# the history entry's hash (it covers the time, user, host and paths of the run). Both runs
# start a history of their own: the Windows one in the fresh prefix's application data.
same_text() { # <file>: paths in one form, dates and times as DATE and TIME, the run's hash as HASH
  sed -E 's#Z:\\\\#/#g; s#Z:\\#/#g; s#\\\\#/#g; s#\\#/#g;
    s#[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}|[0-9]{1,2} [A-Z][a-z]{2} [0-9]{4}#DATE#g;
    s#[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?:?( ?[AP]M)?#TIME#g;
    s#"hash": "[0-9a-f]{64}"#"hash": "HASH"#; s|(Record #[0-9]+) [0-9a-f]{16}|\1 HASH|g' "$1" | tr -s ' '
}
if [ -x "$linux/src/valdix-cli" ]; then
  (cd "$work" && XDG_CONFIG_HOME="$work/linux-config" QT_QPA_PLATFORM=offscreen \
    VALDIX_HISTORY="$work/linux-history.sqlite" \
    "$linux/src/valdix-cli" --settings "$src/tests/windows/round_trip.ini" --sn "$serial" \
    --json vial-1.chr vial-2.chr detector.det >"$work/linux.json" 2>/dev/null) ||
    fail "the Linux valdix-cli gave no JSON"
  diff <(same_text "$work/linux.json") <(same_text "$work/run.json") >"$work/json.diff" ||
    fail "the Windows JSON differs from Linux's: $(head -20 "$work/json.diff")"
fi
# The run went into the history in the user's application data, in SQLite; a PostgreSQL
# history is refused, naming the server without its password.
grep -q '"seq": 1' "$work/run.json" || fail "the run was not recorded in the history"
[ -n "$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Tarnwel/Valdix/history.sqlite')" ] ||
  fail "no history.sqlite in the application data"
cli history verify >"$work/verify.out" 2>&1 || fail "history verify: $(cat "$work/verify.out")"
grep -q "every chain intact" "$work/verify.out" || fail "history verify said: $(cat "$work/verify.out")"
VALDIX_HISTORY="postgresql:host=qc-db dbname=valdix password=secret" cli history verify \
  >"$work/pg.out" 2>&1 && fail "a PostgreSQL history was opened"
grep -q "PostgreSQL (host=qc-db dbname=valdix).*SQLite only" "$work/pg.out" &&
  ! grep -q secret "$work/pg.out" || fail "the PostgreSQL refusal said: $(cat "$work/pg.out")"
reg add "$key\\Detection" /v Level /t REG_DWORD /d 5 /f >/dev/null
(cd "$work" && cli --json vial-1.chr >"$work/dword.out" 2>"$work/dword.err")
status=$?
[ "$status" -eq 1 ] || fail "a REG_DWORD Level: exit $status, expected 1"
grep -q "Invalid data type for 'Level'" "$work/dword.err" ||
  fail "a REG_DWORD Level: $(cat "$work/dword.err")"
reg delete "$key\\Detection" /v Level /f >/dev/null

# A PDF saved by the Windows CLI: fonts embedded, and the text of the Linux build's report.
(cd "$work" && cli --sn K-17 --report report.pdf vial-1.chr vial-2.chr detector.det \
  >"$work/pdf.out" 2>&1) || fail "valdix-cli --report: $(cat "$work/pdf.out")"
if command -v pdffonts >/dev/null && [ -s "$work/report.pdf" ]; then
  pdffonts "$work/report.pdf" >"$work/fonts.txt" 2>&1
  [ "$(tail -n +3 "$work/fonts.txt" | wc -l)" -gt 0 ] || fail "the PDF has no fonts"
  tail -n +3 "$work/fonts.txt" | awk '$(NF-4) != "yes"' | grep . >/dev/null &&
    fail "fonts not embedded: $(cat "$work/fonts.txt")"
  if [ -x "$linux/src/valdix-cli" ]; then
    (cd "$work" && XDG_CONFIG_HOME="$work/linux-config" QT_QPA_PLATFORM=offscreen \
      VALDIX_HISTORY="$work/linux-history.sqlite" \
      "$linux/src/valdix-cli" --settings "$src/tests/windows/round_trip.ini" --sn K-17 \
      --report linux.pdf vial-1.chr vial-2.chr detector.det >/dev/null 2>&1) ||
      fail "the Linux valdix-cli saved no report"
    # Dates and times are the regional forms of each system, paths the native ones; the rest
    # is the same text.
    for f in report linux; do
      pdftotext -layout "$work/$f.pdf" "$work/$f.raw"
      same_text "$work/$f.raw" >"$work/$f.txt"
    done
    diff "$work/linux.txt" "$work/report.txt" >"$work/text.diff" ||
      fail "the Windows PDF's text differs from Linux's: $(head -20 "$work/text.diff")"
  fi
fi

# The installed signing module, stripped by the installer as it was at link time, holds the
# bytes valdix-cli was built with and loads: the unsigned report is read and found unsigned.
if [ -f "$bin/valdix-cli-sign.dll" ] && [ -s "$work/report.pdf" ]; then
  (cd "$work" && cli verify-report report.pdf >"$work/verify-report.out" 2>&1)
  grep -q "No signature\." "$work/verify-report.out" ||
    fail "valdix-cli verify-report: $(cat "$work/verify-report.out")"
fi

# Signing under Windows, by the test PKI's operator (performed) and then its approver: both
# verified, and drawn on the pages as the Linux build draws them. The Linux build signs a copy
# of the same report, with the Windows history (which has its run) beside it, so that the
# renders differ in nothing but the seconds of the time line.
if [ -f "$bin/valdix-cli-sign.dll" ] && [ -s "$work/report.pdf" ] && command -v openssl >/dev/null; then
  mkdir -p "$work/pki"
  bash "$src/tests/support/make_pki.sh" "$work/pki" || fail "the test PKI could not be made"
  printf '[Signatures]\nTrustAnchors=Z:%s\n' "$work/pki/ca.pem" >"$work/sign-win.ini"
  printf '[Signatures]\nTrustAnchors=%s\n' "$work/pki/ca.pem" >"$work/sign-linux.ini"
  cp "$work/report.pdf" "$work/signed-win.pdf"
  cp "$work/report.pdf" "$work/signed-linux.pdf"
  for step in operator:performed approver:approved; do
    who=${step%:*} meaning=${step#*:}
    printf 'pw-%s\n' "$who" | (cd "$work" && cli sign --settings sign-win.ini --p12 "pki/$who.p12" \
      --meaning "$meaning" --password-stdin signed-win.pdf >"$work/sign-$who.out" 2>&1) ||
      fail "valdix-cli sign as $who: $(cat "$work/sign-$who.out")"
  done
  (cd "$work" && cli verify-report --settings sign-win.ini signed-win.pdf >"$work/verify-signed.out" 2>&1) ||
    fail "valdix-cli verify-report of the signed report: $(cat "$work/verify-signed.out")"
  for want in "1. Performed by Ivan Petrov" "2. Approved by Анна Смирнова" \
    "Every signature is intact and trusted."; do
    grep -qF "$want" "$work/verify-signed.out" ||
      fail "verify-report does not say \"$want\": $(cat "$work/verify-signed.out")"
  done
  if command -v pdfsig >/dev/null; then
    pdfsig "$work/signed-win.pdf" >"$work/pdfsig.out" 2>&1
    [ "$(grep -c "Signature is Valid" "$work/pdfsig.out")" -eq 2 ] ||
      fail "pdfsig does not find the Windows build's two signatures valid: $(cat "$work/pdfsig.out")"
  fi
  linux_signed=()
  if [ -x "$linux/src/valdix-cli" ] && [ -f "$linux/src/valdix-cli-sign.so" ]; then
    history=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Tarnwel/Valdix/history.sqlite' | head -n1)
    cp "$history" "$work/sign-history.sqlite"
    for step in operator:performed approver:approved; do
      who=${step%:*} meaning=${step#*:}
      printf 'pw-%s\n' "$who" | XDG_CONFIG_HOME="$work/linux-config" QT_QPA_PLATFORM=offscreen \
        VALDIX_HISTORY="$work/sign-history.sqlite" "$linux/src/valdix-cli" sign \
        --settings "$work/sign-linux.ini" --p12 "$work/pki/$who.p12" --meaning "$meaning" \
        --password-stdin "$work/signed-linux.pdf" >"$work/sign-linux-$who.out" 2>&1 ||
        fail "the Linux valdix-cli sign as $who: $(cat "$work/sign-linux-$who.out")"
    done
    linux_signed=("$work/signed-linux.pdf")
  fi
  if command -v pdftoppm >/dev/null && command -v python3 >/dev/null; then
    if python3 "$src/tests/windows/compare_signed_pages.py" "$work/report.pdf" "$work/signed-win.pdf" \
      "${linux_signed[@]}" >"$work/pages.out" 2>&1; then
      cat "$work/pages.out"
    else
      fail "the signed pages: $(cat "$work/pages.out")"
    fi
    [ -n "${VALDIX_SIGNED_PAGE:-}" ] && pdftoppm -r 110 -png -f 1 -l 1 -singlefile \
      "$work/signed-win.pdf" "${VALDIX_SIGNED_PAGE%.png}"
  else
    echo "note: pdftoppm (poppler-utils) or python3 is missing; the signed pages are not compared"
  fi
fi

# Russian from the system's language (wine takes it from LANG) and from General/Language in
# the registry: valdix-cli's help and summary, and the desktop program's window.
run_in() { # <name> args...: valdix-cli in the work folder; its output in $work/<name>.out
  local name="$1"
  shift
  (cd "$work" && cli "$@" >"$work/$name.out" 2>&1) ||
    fail "valdix-cli $* ($name): $(head -5 "$work/$name.out")"
}
russian() { # <name>: the help's or the summary's first line, in Russian
  grep -qE '^(вызов: valdix-cli|Файл детектора: )' "$work/$1.out" ||
    fail "$1 is not in Russian: $(head -3 "$work/$1.out")"
}
unset LC_ALL
export LANG=ru_RU.UTF-8
run_in help-lang --help
run_in summary-lang --no-history vial-1.chr vial-2.chr detector.det
ru_png=${VALDIX_SCREENSHOT_RU:-$work/valdix-ru.png}
if command -v xvfb-run >/dev/null && command -v xwd >/dev/null; then
  show_window "Метрологические расчёты" "${ru_png%.png}-lang.png" "$src/samples/vial-1.chr" ||
    fail "the desktop program's window did not show in Russian with LANG=ru_RU.UTF-8"
fi
unset LANG
export LC_ALL=C.UTF-8
russian help-lang
russian summary-lang
reg add "$key\\General" /v Language /t REG_SZ /d ru /f >/dev/null
run_in help-setting --help
run_in summary-setting --no-history vial-1.chr vial-2.chr detector.det
russian help-setting
russian summary-setting
if command -v xvfb-run >/dev/null && command -v xwd >/dev/null; then
  show_window "Метрологические расчёты" "$ru_png" "$src/samples/vial-1.chr" ||
    fail "the desktop program's window did not show in Russian with General/Language=ru"
fi
reg delete "$key\\General" /v Language /f >/dev/null

# The uninstaller takes the programs and the file types and leaves the operator's settings.
wine "$dir/Uninstall.exe" /S
wineserver -w
[ -e "$bin/valdix.exe" ] && fail "valdix.exe is still there after uninstalling"
reg query 'HKLM\Software\Classes\.chr' >/dev/null 2>&1 && fail "the .chr file type outlived the uninstall"
reg query "$uninstall" >/dev/null 2>&1 && fail "the uninstall key outlived the uninstall"
reg query "$key" /v SN | grep "K-2024" >/dev/null || fail "uninstalling took the settings"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "installed Valdix checks passed"
