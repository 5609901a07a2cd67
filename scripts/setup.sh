#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing Valdix need.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev clang-format clang-tidy lld
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libssl-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools libqpdf-dev
  libqt6svg6 qt6-qpa-plugins libgl-dev
  # Translations: lupdate and lrelease, and Qt's own dialogs in Russian and German.
  qt6-l10n-tools qt6-translations-l10n
  fonts-liberation fonts-dejavu-core fontconfig
  # The HTML report's embedded fonts: subsets of fonts-liberation made at build time (fontTools,
  # brotli for WOFF2); Chromium to test the saved reports in a browser without those fonts.
  python3-fonttools python3-brotli chromium
  xvfb xauth poppler-utils locales
  cups cups-client cups-bsd printer-driver-cups-pdf
  # The qualification history: SQLite and libpq to build; the PostgreSQL server binaries for
  # the tests' private server (initdb, pg_ctl).
  libsqlite3-dev libpq-dev postgresql
  # Electronic signatures: FreeType for the signature's outlines on the page, openssl(1) to
  # make the tests' PKI, util-linux's script(1) for the terminal password prompt's test, gdb
  # for the core of a signing that the test searches for the password.
  libfreetype-dev openssl util-linux gdb
  # PDFBox's PDF/A-1b validator (preflight) for the tests of saved PDFs.
  default-jre-headless libpdfbox2-java libactivation-java libjaxb-api-java
  # The Windows build: cross compiler, wine to run it, the installer maker; dpkg-dev for the
  # qt6-base, qpdf, libjpeg-turbo and sqlite3 source packages, zlib for qpdf, tclsh for
  # SQLite's one-file source; a screenshot of the installed program under Xvfb.
  g++-mingw-w64-x86-64-posix wine wine64 nsis dpkg-dev xz-utils libz-mingw-w64-dev tcl
  x11-apps x11-utils netpbm
  # ncgen and ncdump: the exchange-format tests make their files from CDL text and check the
  # reader and writer against netCDF's own decoding.
  netcdf-bin
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Decimal-comma locales for the tests of regional number forms.
need_locale=0
for l in de_DE.utf8 ru_RU.utf8 en_US.utf8; do
  locale -a 2>/dev/null | grep -qi "^$l$" || need_locale=1
done
if [ "$need_locale" -eq 1 ]; then
  for l in "de_DE.UTF-8 UTF-8" "ru_RU.UTF-8 UTF-8" "en_US.UTF-8 UTF-8"; do
    grep -q "^$l" /etc/locale.gen 2>/dev/null || echo "$l" | $SUDO tee -a /etc/locale.gen >/dev/null
  done
  $SUDO locale-gen >/dev/null
fi
