#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build, cross-compiled with mingw-w64 and tested under wine:
#   1. Qt, qpdf, SQLite, libcrypto and FreeType for Windows (built once per machine and cached:
#      scripts/build-qt-mingw.sh, scripts/build-qpdf-mingw.sh, scripts/build-sqlite-mingw.sh,
#      scripts/build-openssl-mingw.sh, scripts/build-freetype-mingw.sh),
#   2. GoogleTest from Debian's sources and the programs with their tests,
#   3. the core, history (SQLite; PostgreSQL is Linux only) and Qt tests under wine, in a wine
#      prefix of this run's own,
#   4. the installer (build/windows/valdix/valdix-<version>-win64.exe),
#   5. a silent install into a fresh wine prefix: the installed files, the Start-menu entry,
#      the file types and the uninstall key; both programs start there (a screenshot of the
#      desktop program under Xvfb); the settings round trip through the registry; a PDF saved
#      by the Windows valdix-cli against Linux's (fonts embedded, the same text), signed twice
#      and verified, its pages rendered against the Linux build's signing of the same report;
#      Russian from LANG and from the registry setting (screenshots in Russian too).
#   scripts/test-windows.sh [--package]     --package: steps 1, 2 and 4 only
# VALDIX_JOBS sets the parallel jobs (default: nproc); the Linux build in build/release is used
# for the PDF comparison when it is there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${VALDIX_JOBS:-$(nproc 2>/dev/null || echo 2)}
build=$root/build/windows
deps=$build/deps
package_only=0
[ "${1:-}" = "--package" ] && package_only=1

step() { echo "== windows: $*"; }
mkdir -p "$build"
work=$(mktemp -d)
cleanup() {
  # Each prefix has its wineserver; it goes with the prefix.
  for p in "$work"/prefix-*; do [ -d "$p" ] && WINEPREFIX="$p" wineserver -k 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

step "Qt, qpdf, SQLite, libcrypto and FreeType for Windows"
qt=$(VALDIX_QT_JOBS=$jobs bash scripts/build-qt-mingw.sh)
qpdf=$(VALDIX_QT_JOBS=$jobs bash scripts/build-qpdf-mingw.sh)
sqlite=$(VALDIX_QT_JOBS=$jobs bash scripts/build-sqlite-mingw.sh)
# libcrypto for the signatures (static; about a minute and a half on two cores, once).
openssl=$(VALDIX_QT_JOBS=$jobs bash scripts/build-openssl-mingw.sh)
# FreeType for the signature's visible manifestation (static; seconds, once). Its paths are
# given, not searched: a cache entry found once would outlive a newer build's prefix.
freetype=$(VALDIX_QT_JOBS=$jobs bash scripts/build-freetype-mingw.sh)

step "GoogleTest and the programs"
if [ ! -f "$deps/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -G Ninja -S /usr/src/googletest -B "$build/gtest" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" >"$build/gtest.log"
  cmake --build "$build/gtest" -j "$jobs" >>"$build/gtest.log"
  cmake --install "$build/gtest" >>"$build/gtest.log"
fi
# nlohmann-json is headers only: seen through a prefix of its own, so that the cross-build
# never searches the build machine's /usr/include.
mkdir -p "$deps/include" "$deps/share/cmake"
ln -sfn /usr/include/nlohmann "$deps/include/nlohmann"
rm -rf "$deps/share/cmake/nlohmann_json"
cp -r /usr/share/cmake/nlohmann_json "$deps/share/cmake/"

cmake -G Ninja -S . -B "$build/valdix" \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DQT_ADDITIONAL_PACKAGES_PREFIX_PATH="$deps;$qpdf;$sqlite;$openssl" \
  -DOPENSSL_ROOT_DIR="$openssl" -DOPENSSL_USE_STATIC_LIBS=TRUE \
  -DFREETYPE_INCLUDE_DIR_ft2build="$freetype/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_freetype2="$freetype/include/freetype2" \
  -DFREETYPE_LIBRARY_RELEASE="$freetype/lib/libfreetype.a" -DVALDIX_SIGN_FREETYPE_REQUIRED=ON \
  -DVALDIX_WINE_DLL_DIRS="$qt/bin;$qpdf/bin" -DVALDIX_WERROR=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/configure.log"
cmake --build "$build/valdix" -j "$jobs"

new_prefix() { # <name>: a fresh wine prefix, initialised
  local p="$work/prefix-$1"
  WINEPREFIX="$p" WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml=" \
    wineboot -i >/dev/null 2>&1
  WINEPREFIX="$p" wineserver -w
  echo "$p"
}

if [ "$package_only" -eq 0 ]; then
  step "core, history and Qt tests under wine"
  # Qt Test logs to stderr under wine only when told; offscreen has no fonts but these. Now and
  # then a wine process ends before the program has started, without a word: such a test is
  # run a second time (a failure of the test itself fails twice).
  WINEPREFIX=$(new_prefix tests)
  export WINEPREFIX
  QT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\liberation' QT_FORCE_STDERR_LOGGING=1 \
    ctest --test-dir "$build/valdix" -L 'core|history|qt' -j "$jobs" --output-on-failure --timeout 600 \
    --repeat until-pass:2
  wineserver -k 2>/dev/null || true
  unset WINEPREFIX
fi

step "installer"
(cd "$build/valdix" && cpack -G NSIS >"$build/cpack.log") || { cat "$build/cpack.log"; exit 1; }
version=$(sed -n 's/^project(Valdix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
installer="$build/valdix/valdix-$version-win64.exe"
[ -f "$installer" ] || { echo "no installer $installer"; exit 1; }
echo "$installer ($(du -h "$installer" | cut -f1))"
[ "$package_only" -eq 1 ] && exit 0

step "silent install into a fresh wine prefix"
export WINEPREFIX
WINEPREFIX=$(new_prefix install)
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
wine "$installer" /S
wineserver -w
VALDIX_SCREENSHOT="$build/valdix-under-wine.png" VALDIX_SCREENSHOT_RU="$build/valdix-under-wine-ru.png" \
  VALDIX_SIGNED_PAGE="$build/signed-under-wine.png" \
  bash tests/windows/check_installed.sh "$WINEPREFIX" "$root" "$root/build/release"
wineserver -k 2>/dev/null || true
echo "windows build, tests and installer passed"
