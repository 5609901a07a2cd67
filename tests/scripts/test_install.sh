#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed tree: the programs, the menu entry, the icon, the file types and the licence
# notices, that the installed tool saves a report, and that the file types are told apart by the
# files' content as the program does it.
#   test_install.sh <binary dir> <source dir>      (exit 77: skipped)
set -uo pipefail
build="$1"
[ -x "$build/src/valdix" ] || { echo "no valdix in $build"; exit 77; }
make="$build/tools/valdix-make-chrom"
[ -x "$make" ] || { echo "no valdix-make-chrom in $build/tools"; exit 77; }
command -v update-mime-database >/dev/null || { echo "update-mime-database is needed"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

prefix="$work/prefix"
# Stripped as the packages strip it, except a Debug build, whose modules keep their symbols and
# would no longer be the files valdix-cli was built with.
strip=(--strip)
grep -qx 'CMAKE_BUILD_TYPE:STRING=Debug' "$build/CMakeCache.txt" 2>/dev/null && strip=()
cmake --install "$build" --prefix "$prefix" "${strip[@]}" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  exit 1
}
for f in bin/valdix bin/valdix-cli share/applications/valdix.desktop \
  share/icons/hicolor/scalable/apps/valdix.svg share/mime/packages/valdix.xml \
  share/doc/valdix/copyright; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
# The licence and notices in Debian's machine-readable copyright format.
head -n 1 "$prefix/share/doc/valdix/copyright" 2>/dev/null |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "share/doc/valdix/copyright is not in the machine-readable format"
# The installed tool finds its report module where it was installed, and saves a report.
src="$2"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
XDG_CONFIG_HOME="$work/config" "$prefix/bin/valdix-cli" --no-history --settings "$src/samples/valdix.ini" \
  --report "$work/report.html" "$src/samples/detector.det" "$src/samples"/vial-*.chr \
  >"$work/cli.log" 2>&1 || fail "the installed valdix-cli saves no report: $(head -c 400 "$work/cli.log")"
[ -s "$work/report.html" ] || fail "the installed valdix-cli wrote no report"
# And its signing module: the report saved as a PDF is read and found unsigned.
if [ -f "$build/src/valdix-cli-sign.so" ]; then
  XDG_CONFIG_HOME="$work/config" "$prefix/bin/valdix-cli" --no-history --settings "$src/samples/valdix.ini" \
    --report "$work/report.pdf" "$src/samples/detector.det" >"$work/cli-pdf.log" 2>&1 ||
    fail "the installed valdix-cli saves no PDF: $(head -c 400 "$work/cli-pdf.log")"
  XDG_CONFIG_HOME="$work/config" VALDIX_HISTORY="$work/history.sqlite" "$prefix/bin/valdix-cli" \
    verify-report "$work/report.pdf" >"$work/verify.log" 2>&1 </dev/null
  grep -q "^No signature\.$" "$work/verify.log" ||
    fail "the installed valdix-cli verifies no report: $(head -c 400 "$work/verify.log")"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/valdix.desktop" >"$work/desktop.log" 2>&1 ||
    fail "menu entry: $(cat "$work/desktop.log")"
  [ -s "$work/desktop.log" ] && fail "menu entry: $(cat "$work/desktop.log")"
fi
update-mime-database "$prefix/share/mime" >"$work/mime.log" 2>&1 ||
  fail "update-mime-database: $(cat "$work/mime.log")"

# The file headers as the readers look at them: type at offset 2, signature at 6; nothing but
# zero bytes after them.
data="$work/data"
mkdir -p "$data"
instrument() { # <name> <file type> <signature>
  "$make" instrument "$data/$1" --type "$2" --signature "$3" --header-only 218 ||
    fail "writing $1"
}
instrument chromatogram 1 "Qaldor-Scope"
instrument gradient-run 2 "QALDOR-SCOPE"
instrument detector 7 "qaldor-SCOPE"
instrument detector-as.chr 7 "Qaldor-Scope"
instrument unknown-type 5 "Qaldor-Scope"
"$make" archive "$data/archive" --header-only 420 || fail "writing archive"
cp "$data/archive" "$data/archive.chr"
# An exchange file's signature, under a neutral name.
printf 'CDF\002\0\0\0\0' >"$data/exchange"

export XDG_DATA_DIRS="$prefix/share:/usr/share"
export XDG_DATA_HOME="$work/home-data"
checked=0
check() { # <tool> <file> <expected type>
  local got
  case "$1" in
    gio) got="$(gio info -a standard::content-type "$data/$2" 2>/dev/null | awk '/content-type/ {print $2}')" ;;
    mimetype) got="$(mimetype -b "$data/$2")" ;;
  esac
  [ "$got" = "$3" ] || fail "$1 $2: $got, expected $3"
  checked=$((checked + 1))
}
v=application/x-valdix
# gio, as GNOME's file manager sees them; a name that only one type claims (*.txt, *.det)
# wins there whatever the content, so the names here are neutral or shared.
if command -v gio >/dev/null; then
  check gio chromatogram $v-chromatogram
  check gio gradient-run $v-chromatogram
  check gio detector $v-detector-record
  check gio detector-as.chr $v-detector-record
  check gio archive $v-archive-chromatogram
  check gio archive.chr $v-archive-chromatogram
  check gio unknown-type application/octet-stream
  check gio exchange application/x-netcdf
fi
# File::MimeInfo, which xdg-mime uses outside the big desktops, looks at reliable content
# rules before names: a misleading name does not matter.
if command -v mimetype >/dev/null; then
  cp "$data/detector" "$data/detector.txt"
  cp "$data/archive" "$data/archive.det"
  check mimetype detector.txt $v-detector-record
  check mimetype archive.det $v-archive-chromatogram
  check mimetype gradient-run $v-chromatogram
fi
[ "$checked" -gt 0 ] || echo "no gio and no mimetype: file types not checked"

[ "$failures" -eq 0 ] || exit 1
echo "installed tree as expected ($checked file-type checks)"
