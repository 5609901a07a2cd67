#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds OpenSSL's libcrypto for 64-bit Windows from Debian's own openssl source package with
# the mingw-w64 cross compiler, and keeps it in a cache outside the work tree, as
# build-qpdf-mingw.sh does for qpdf. Prints the prefix on stdout; everything else goes to
# stderr. A static libcrypto.a (no DLL to ship, no provider modules): the signatures link it
# into the signing library, and it needs only the system's ws2_32 and crypt32.
#
# The cache key is the installed openssl version, the mingw GCC version and the hash of this
# script; .complete names the Debian version built (the installer's notices read it there).
#   VALDIX_CACHE_DIR  where the builds are kept (default ${XDG_CACHE_HOME:-~/.cache}/valdix)
#   VALDIX_QT_JOBS    parallel compile jobs (default: nproc)
set -euo pipefail

cache_dir=${VALDIX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/valdix}
jobs=${VALDIX_QT_JOBS:-$(nproc 2>/dev/null || echo 2)}

openssl_version=$(dpkg-query -W -f='${Version}' libssl-dev)
gcc_version=$(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix)
script_hash=$(sha256sum <"$0" | cut -c1-12)
key=$(printf '%s' "openssl-${openssl_version}-gcc-${gcc_version}-${script_hash}" |
  tr -c 'A-Za-z0-9._-' '_')
prefix="$cache_dir/openssl-mingw/$key"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$cache_dir/openssl-mingw"
exec 9>"$cache_dir/openssl-mingw/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_dir/openssl-mingw/$key.work"
rm -rf "$work" "$prefix"
mkdir -p "$work"
echo "== OpenSSL for Windows: building $key (once per machine)" >&2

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
# The installed version's source when the archive still has it, else the newest one it has
# (a security update replaces the older source); .complete names the one built.
(cd "$work" && { apt-get "${apt_opts[@]}" source -qq "openssl=$openssl_version" >&2 ||
  apt-get "${apt_opts[@]}" source -qq openssl >&2; })
openssl_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'openssl-*' | head -n1)
[ -n "$openssl_src" ] || { echo "sources not unpacked" >&2; exit 1; }
built_version=$(find "$work" -maxdepth 1 -name 'openssl_*.dsc' | head -n1 | sed 's/.*openssl_\(.*\)\.dsc$/\1/')

# Only what the signatures use: libcrypto, static, without the TLS library's protocols that
# nothing here speaks, the engines, the provider modules and the command-line program.
cd "$openssl_src"
./Configure mingw64 --cross-compile-prefix=x86_64-w64-mingw32- --prefix="$prefix" \
  --libdir=lib no-shared no-module no-engine no-dso no-tests no-ui-console \
  no-legacy no-ssl3 no-dtls no-srp no-sctp no-comp >&2
make -j "$jobs" build_generated >&2
make -j "$jobs" libcrypto.a >&2
mkdir -p "$prefix/lib" "$prefix/include"
cp libcrypto.a "$prefix/lib/"
cp -r include/openssl "$prefix/include/"

{
  echo "openssl $built_version"
  echo "mingw gcc $gcc_version"
  echo "script $script_hash"
} >"$prefix/.complete"
echo "$prefix"
