#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds FreeType for 64-bit Windows from Debian's own freetype source package with the
# mingw-w64 cross compiler, and keeps it in a cache outside the work tree, as
# build-openssl-mingw.sh does for libcrypto. Prints the prefix on stdout; everything else goes
# to stderr. A static libfreetype.a (no DLL to ship): the signatures link it into the signing
# library to draw the manifestation's glyph outlines.
#
# The outlines come from the WOFF2 font the report embeds, and FreeType reads WOFF2 only with
# brotli's decoder: that one, from Debian's brotli source package, is built in as well (into
# libfreetype.a itself, so that CMake's FindFreetype, which knows no dependencies, links it).
# Nothing else: no zlib (FreeType's gzip module has its own inflate), bzip2, libpng or
# HarfBuzz, and of FreeType's own modules only the two that a TrueType font's outlines need.
#
# The cache key is the installed freetype and brotli versions, the mingw GCC version and the
# hash of this script and of the toolchain file; .complete names the Debian versions built
# (the installer's notices read them there).
#   VALDIX_CACHE_DIR  where the builds are kept (default ${XDG_CACHE_HOME:-~/.cache}/valdix)
#   VALDIX_QT_JOBS    parallel compile jobs (default: nproc)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
cache_dir=${VALDIX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/valdix}
jobs=${VALDIX_QT_JOBS:-$(nproc 2>/dev/null || echo 2)}

freetype_version=$(dpkg-query -W -f='${Version}' libfreetype-dev)
brotli_version=$(dpkg-query -W -f='${Version}' libbrotli-dev)
gcc_version=$(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix)
script_hash=$(cat "$0" "$toolchain" | sha256sum | cut -c1-12)
key=$(printf '%s' "freetype-${freetype_version}-brotli-${brotli_version}-gcc-${gcc_version}-${script_hash}" |
  tr -c 'A-Za-z0-9._-' '_')
prefix="$cache_dir/freetype-mingw/$key"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$cache_dir/freetype-mingw"
exec 9>"$cache_dir/freetype-mingw/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_dir/freetype-mingw/$key.work"
rm -rf "$work" "$prefix"
mkdir -p "$work"
echo "== FreeType for Windows: building $key (once per machine)" >&2

# Debian's source packages through a private apt state with deb-src entries for the machine's
# own Debian suites; the system's apt setup stays untouched.
apt_dir="$work/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
: >"$apt_dir/sources.list"
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
fi
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
          -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists"
          -o "Dir::Cache::Archives=$apt_dir/archives"
          -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
apt-get "${apt_opts[@]}" update -qq >&2
# The installed versions' sources when the archive still has them, else the newest ones it has
# (a security update replaces the older source); .complete names the ones built.
fetch() { # <source package> <version>
  (cd "$work" && { apt-get "${apt_opts[@]}" source -qq "$1=$2" >&2 ||
    apt-get "${apt_opts[@]}" source -qq "$1" >&2; })
}
fetch freetype "$freetype_version"
fetch brotli "$brotli_version"
freetype_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'freetype-*' | head -n1)
brotli_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'brotli-*' | head -n1)
[ -n "$freetype_src" ] && [ -n "$brotli_src" ] || { echo "sources not unpacked" >&2; exit 1; }
built_freetype=$(find "$work" -maxdepth 1 -name 'freetype_*.dsc' | head -n1 | sed 's/.*freetype_\(.*\)\.dsc$/\1/')
built_brotli=$(find "$work" -maxdepth 1 -name 'brotli_*.dsc' | head -n1 | sed 's/.*brotli_\(.*\)\.dsc$/\1/')

# No pkg-config: it would answer with the build machine's libraries.
mkdir -p "$work/no-pkgconfig"
export PKG_CONFIG_LIBDIR="$work/no-pkgconfig" PKG_CONFIG_PATH=""

# brotli: the decoder and its common part only, static.
cmake -G Ninja -S "$brotli_src" -B "$work/brotli-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DBROTLI_DISABLE_TESTS=ON >&2
cmake --build "$work/brotli-build" -j "$jobs" --target brotlidec-static brotlicommon-static >&2

# FreeType: static, its optional libraries off but brotli, which is required. Of its modules
# only the TrueType driver and the SFNT tables (where WOFF2 is read): the outlines are taken
# unscaled and unhinted, which needs no hinter, rasteriser or other font format. The modules
# list is the header FreeType's CMake build reads it from (docs/CUSTOMIZE).
cat >"$freetype_src/include/freetype/config/ftmodule.h" <<'EOF'
/* The modules of FreeType in Valdix's Windows build (scripts/build-freetype-mingw.sh). */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
EOF
cmake -G Ninja -S "$freetype_src" -B "$work/freetype-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_REQUIRE_BROTLI=ON -DBROTLIDEC_INCLUDE_DIRS="$brotli_src/c/include" \
  -DBROTLIDEC_LIBRARIES="$work/brotli-build/libbrotlidec-static.a" >&2
grep -q '^#define FT_CONFIG_OPTION_USE_BROTLI' "$work/freetype-build/include/freetype/config/ftoption.h" ||
  { echo "FreeType was configured without brotli: it would not read WOFF2" >&2; exit 1; }
cmake --build "$work/freetype-build" -j "$jobs" >&2
cmake --install "$work/freetype-build" >&2
# The package files name the work tree's brotli; CMake's FindFreetype needs neither.
rm -rf "$prefix/lib/cmake" "$prefix/lib/pkgconfig"
mkdir -p "$work/brotli-objects"
(cd "$work/brotli-objects" &&
  x86_64-w64-mingw32-ar x "$work/brotli-build/libbrotlidec-static.a" &&
  x86_64-w64-mingw32-ar x "$work/brotli-build/libbrotlicommon-static.a")
x86_64-w64-mingw32-ar rs "$prefix/lib/libfreetype.a" "$work/brotli-objects"/* >&2

{
  echo "freetype $built_freetype"
  echo "brotli $built_brotli"
  echo "mingw gcc $gcc_version"
  echo "script $script_hash"
} >"$prefix/.complete"
rm -rf "$work"
echo "$prefix"
