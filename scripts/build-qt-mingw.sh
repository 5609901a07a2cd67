#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (qtbase: Core, Gui, Widgets, PrintSupport, Test) from Debian's own
# qt6-base source package with the mingw-w64 cross compiler, and keeps it in a cache outside the
# work tree. Prints the Qt prefix on stdout; everything else goes to stderr.
#
# The cache key is the qt6-base version, the mingw GCC version and the hash of this script and of
# the toolchain file, so that only the first run on a machine pays for the build (about 35
# CPU-minutes). Host tools (moc, rcc, uic) are Debian's qt6-base-dev-tools of the same version.
#   VALDIX_CACHE_DIR  where the builds are kept (default ${XDG_CACHE_HOME:-~/.cache}/valdix)
#   VALDIX_QT_JOBS    parallel compile jobs (default: nproc)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
cache_dir=${VALDIX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/valdix}
jobs=${VALDIX_QT_JOBS:-$(nproc 2>/dev/null || echo 2)}

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
gcc_version=$(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix)
script_hash=$(cat "$0" "$toolchain" | sha256sum | cut -c1-12)
key=$(printf '%s' "qtbase-${qt_version}-gcc-${gcc_version}-${script_hash}" | tr -c 'A-Za-z0-9._-' '_')
prefix="$cache_dir/qt-mingw/$key"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache_dir/qt-mingw"
# One build at a time per cache; a second caller waits and then finds it done.
exec 9>"$cache_dir/qt-mingw/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_dir/qt-mingw/$key.work"
rm -rf "$work" "$prefix"
mkdir -p "$work"
echo "== Qt for Windows: building $key (once per machine)" >&2

# Debian's source package of the very version the host tools come from. A private apt state with
# deb-src entries for the machine's own Debian suites leaves the system's apt setup untouched.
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
(cd "$work" && apt-get "${apt_opts[@]}" source -qq "qt6-base=$qt_version" >&2)
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
[ -n "$src" ] || { echo "qt6-base source not unpacked" >&2; exit 1; }

# Modules the programs need, nothing else. Debian's tarball has no tablet sources, and OpenGL
# off needs INPUT_opengl=no; bundled third-party libraries so that no mingw system DLLs ship.
cmake -G Ninja -S "$src" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
  -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_tabletevent=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_pkg_config=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_freetype=ON >&2
cmake --build "$work/build" -j "$jobs" >&2
cmake --install "$work/build" >&2

{
  echo "qt6-base $qt_version"
  echo "mingw gcc $gcc_version"
  echo "script $script_hash"
} >"$prefix/.complete"
rm -rf "$work"
echo "$prefix"
