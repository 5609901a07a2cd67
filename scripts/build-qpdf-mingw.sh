#!/usr/bin/env bash
# Builds qpdf for 64-bit Windows from Debian's own qpdf source package (with libjpeg-turbo, also
# from Debian's sources, linked in; zlib from libz-mingw-w64-dev, linked in too) with the
# mingw-w64 cross compiler, and keeps it in a cache outside the work tree. Prints the prefix on
# stdout; everything else goes to stderr. One DLL (qpdf29.dll) that needs only the GCC
# runtime.
#
# The cache key is the qpdf and libjpeg-turbo versions, the mingw GCC version and the hash of
# this script and of the toolchain file.
#   VALDIX_CACHE_DIR  where the builds are kept (default ${XDG_CACHE_HOME:-~/.cache}/valdix)
#   VALDIX_QT_JOBS    parallel compile jobs (default: nproc)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
cache_dir=${VALDIX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/valdix}
jobs=${VALDIX_QT_JOBS:-$(nproc 2>/dev/null || echo 2)}

qpdf_version=$(dpkg-query -W -f='${Version}' libqpdf-dev)
jpeg_version=$(dpkg-query -W -f='${Version}' libjpeg62-turbo-dev)
gcc_version=$(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix)
script_hash=$(cat "$0" "$toolchain" | sha256sum | cut -c1-12)
key=$(printf '%s' "qpdf-${qpdf_version}-jpeg-${jpeg_version}-gcc-${gcc_version}-${script_hash}" |
  tr -c 'A-Za-z0-9._-' '_')
prefix="$cache_dir/qpdf-mingw/$key"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$cache_dir/qpdf-mingw"
exec 9>"$cache_dir/qpdf-mingw/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_dir/qpdf-mingw/$key.work"
rm -rf "$work" "$prefix"
mkdir -p "$work"
echo "== qpdf for Windows: building $key (once per machine)" >&2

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
(cd "$work" && apt-get "${apt_opts[@]}" source -qq "libjpeg-turbo=$jpeg_version" "qpdf=$qpdf_version" >&2)
jpeg_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n1)
qpdf_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qpdf-*' | head -n1)
[ -n "$jpeg_src" ] && [ -n "$qpdf_src" ] || { echo "sources not unpacked" >&2; exit 1; }

# libjpeg-turbo: static, no SIMD (no nasm needed), only the library qpdf links.
cmake -G Ninja -S "$jpeg_src" -B "$work/jpeg-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work/jpeg" -DENABLE_SHARED=OFF \
  -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
  -DCMAKE_POSITION_INDEPENDENT_CODE=ON >&2
cmake --build "$work/jpeg-build" -j "$jobs" --target jpeg-static >&2
mkdir -p "$work/jpeg/lib" "$work/jpeg/include"
cp "$work/jpeg-build/libjpeg.a" "$work/jpeg/lib/"
cp "$jpeg_src"/jpeglib.h "$jpeg_src"/jmorecfg.h "$jpeg_src"/jerror.h "$work/jpeg-build/jconfig.h" \
  "$work/jpeg/include/"

# qpdf: the shared library only, with its own crypto, jpeg and zlib linked in statically. No
# pkg-config: it would answer with the build machine's libraries. One header of qpdf 11.3 uses
# uint32_t without including it, which only glibc's headers forgive.
mkdir -p "$work/no-pkgconfig"
PKG_CONFIG_LIBDIR="$work/no-pkgconfig" PKG_CONFIG_PATH="" cmake -G Ninja -S "$qpdf_src" -B "$work/qpdf-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=ON -DBUILD_STATIC_LIBS=OFF -DBUILD_DOC=OFF \
  -DCMAKE_CXX_FLAGS="-include cstdint" \
  -DREQUIRE_CRYPTO_NATIVE=ON -DUSE_IMPLICIT_CRYPTO=OFF -DREQUIRE_CRYPTO_OPENSSL=OFF \
  -DREQUIRE_CRYPTO_GNUTLS=OFF -DINSTALL_EXAMPLES=OFF -DINSTALL_MANUAL=OFF \
  -DLIBJPEG_H_PATH="$work/jpeg/include" -DLIBJPEG_LIB_PATH="$work/jpeg/lib/libjpeg.a" \
  -DZLIB_H_PATH=/usr/x86_64-w64-mingw32/include -DZLIB_LIB_PATH=/usr/x86_64-w64-mingw32/lib/libz.a \
  >&2
cmake --build "$work/qpdf-build" -j "$jobs" --target libqpdf >&2
# qpdf's own install rules miss a DLL's runtime and import parts and then write no package
# files: the headers come from them, the rest is put in place here.
cmake --install "$work/qpdf-build" --component dev >&2
mkdir -p "$prefix/bin" "$prefix/lib/cmake/qpdf"
dll=$(cd "$work/qpdf-build/libqpdf" && ls qpdf*.dll)
cp "$work/qpdf-build/libqpdf/$dll" "$prefix/bin/"
cp "$work/qpdf-build/libqpdf/libqpdf.a" "$prefix/lib/libqpdf.dll.a"
cat >"$prefix/lib/cmake/qpdf/qpdfConfig.cmake" <<EOF
# qpdf $qpdf_version cross-built for Windows (scripts/build-qpdf-mingw.sh).
if(NOT TARGET qpdf::libqpdf)
  get_filename_component(_qpdf_prefix "\${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
  add_library(qpdf::libqpdf SHARED IMPORTED)
  set_target_properties(qpdf::libqpdf PROPERTIES
    IMPORTED_LOCATION "\${_qpdf_prefix}/bin/$dll"
    IMPORTED_IMPLIB "\${_qpdf_prefix}/lib/libqpdf.dll.a"
    INTERFACE_INCLUDE_DIRECTORIES "\${_qpdf_prefix}/include")
endif()
EOF

{
  echo "qpdf $qpdf_version"
  echo "libjpeg-turbo $jpeg_version"
  echo "mingw gcc $gcc_version"
  echo "script $script_hash"
} >"$prefix/.complete"
rm -rf "$work"
echo "$prefix"
