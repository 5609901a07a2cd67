#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints both report pages through a private CUPS daemon to a cups-pdf queue, then checks the
# PDF that comes out: two pages, neither blank.
#   usage: test_cups_print.sh <binary dir> <source dir>
# Exit 77 (skipped, with the reason) where the print system or the PDF printer is missing.
# Every wait is bounded; the whole run stays under about a minute.
set -uo pipefail

BIN=${1:?binary dir}
PATH="$PATH:/usr/sbin:/sbin"

skip() {
  echo "SKIP: $*"
  exit 77
}

for tool in cupsd lpadmin lpstat pdfinfo pdftoppm timeout; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
BACKEND=/usr/lib/cups/backend/cups-pdf
PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -x "$BACKEND" ] || [ -f "$BACKEND" ] || skip "the cups-pdf backend is not installed"
[ -f "$PPD" ] || skip "the cups-pdf PPD is not installed"
# cups-pdf runs only as root and reads its queue's settings from /etc/cups.
[ "$(id -u)" -eq 0 ] || skip "needs root: the cups-pdf backend and its settings file"
[ -d /etc/cups ] && [ -w /etc/cups ] || skip "/etc/cups is not writable"
TEST_EXE="$BIN/tests/tst_print_cups"
[ -x "$TEST_EXE" ] || skip "$TEST_EXE is not built"

QUEUE="valdix_test_$$"
T=$(mktemp -d "${TMPDIR:-/tmp}/valdix-cups.XXXXXX") || exit 1
PDF_CONF="/etc/cups/cups-pdf-$QUEUE.conf"
CUPSD_PID=""

cleanup() {
  if [ -n "$CUPSD_PID" ]; then
    kill "$CUPSD_PID" 2>/dev/null
    for _ in $(seq 1 50); do
      kill -0 "$CUPSD_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$CUPSD_PID" 2>/dev/null
  fi
  rm -f "$PDF_CONF"
  rm -rf "$T"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for log in "$T"/log/error_log "$T"/log/cups-pdf*_log; do
    [ -f "$log" ] && { echo "--- $log"; tail -n 40 "$log"; }
  done
  exit 1
}

# The filters run as the daemon's user (lp): they must reach the spool through the temp dir.
chmod 755 "$T"
mkdir -p "$T"/etc "$T"/spool "$T"/tmp "$T"/cache "$T"/state "$T"/log "$T"/out "$T"/pdfspool
chmod 1777 "$T"/tmp "$T"/out "$T"/pdfspool
SOCKET="$T/cups.sock"

cat >"$T/etc/cupsd.conf" <<EOF
LogLevel warn
# A job that fails is dropped at once, so that the wait below ends early.
ErrorPolicy abort-job
Listen $SOCKET
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

cat >"$T/etc/cups-files.conf" <<EOF
ServerRoot $T/etc
RequestRoot $T/spool
TempDir $T/tmp
CacheDir $T/cache
StateDir $T/state
ErrorLog $T/log/error_log
AccessLog $T/log/access_log
PageLog $T/log/page_log
SystemGroup root
EOF

# The queue's own cups-pdf settings (the backend takes the name from its device URI).
cat >"$PDF_CONF" <<EOF
Out $T/out
AnonDirName $T/out
Spool $T/pdfspool
Grp root
UserUMask 0000
Log $T/log
LogType 1
EOF

export CUPS_SERVER="$SOCKET"
cupsd -f -c "$T/etc/cupsd.conf" -s "$T/etc/cups-files.conf" &
CUPSD_PID=$!

ready=0
for _ in $(seq 1 100); do
  if [ -S "$SOCKET" ] && timeout 5 lpstat -r >/dev/null 2>&1; then
    ready=1
    break
  fi
  kill -0 "$CUPSD_PID" 2>/dev/null || break
  sleep 0.1
done
[ "$ready" -eq 1 ] || fail "the private CUPS daemon did not start"

timeout 20 lpadmin -p "$QUEUE" -E -v "cups-pdf:/$QUEUE" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
  2>/dev/null ||
  timeout 20 lpadmin -p "$QUEUE" -E -v "cups-pdf:/$QUEUE" -P "$PPD" ||
  fail "the cups-pdf queue could not be added"
timeout 10 lpstat -p "$QUEUE" >/dev/null 2>&1 || fail "the queue $QUEUE is not listed"

VALDIX_TEST_PRINTER="$QUEUE" QT_QPA_PLATFORM=offscreen timeout 30 "$TEST_EXE" ||
  fail "printing from the program failed"

# Bounded wait until the job has left the queue.
gone=0
for _ in $(seq 1 40); do
  if [ -z "$(timeout 5 lpstat -o "$QUEUE" 2>/dev/null)" ]; then
    gone=1
    break
  fi
  sleep 1
done
[ "$gone" -eq 1 ] || fail "the print job did not leave the queue within 40 s"

pdf=""
for _ in $(seq 1 20); do
  pdf=$(find "$T/out" -name '*.pdf' -size +0 2>/dev/null | head -n 1)
  [ -n "$pdf" ] && break
  sleep 0.5
done
[ -n "$pdf" ] || fail "cups-pdf wrote no PDF"

pages=$(timeout 20 pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
[ "$pages" = "2" ] || fail "the printed PDF has '$pages' pages, not 2"

# cups-pdf embeds Type 3 fonts, so look at the ink rather than the text.
timeout 30 pdftoppm -r 20 -gray "$pdf" "$T/page" 2>/dev/null || fail "pdftoppm could not render the PDF"
for page in "$T"/page-*.pgm; do
  read -r width height < <(sed -n '2p' "$page")
  dark=$(tail -c $((width * height)) "$page" | od -An -v -tu1 | tr -s ' ' '\n' |
    awk '$1 != "" && $1 < 128 {n++} END {print n + 0}')
  [ "$dark" -gt 50 ] || fail "$(basename "$page") of the printed PDF is blank ($dark dark pixels)"
  echo "$(basename "$page"): $dark dark pixels"
done

echo "PASS: both pages printed on $QUEUE ($pdf, $pages pages)"
