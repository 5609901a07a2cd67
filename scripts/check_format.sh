#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ source differs from what clang-format makes of it (style in .clang-format),
# or when a source, script or CMake file lacks its licence line (SPDX, first after any shebang).
set -euo pipefail
cd "$(dirname "$0")/.."
in_git=0
git rev-parse --is-inside-work-tree >/dev/null 2>&1 && in_git=1
if [ "$in_git" -eq 1 ]; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench fuzz tools -name '*.cpp' -o -name '*.h')
fi

# The licence line. The Windows dependency builds are left out: their text keys a cache.
spdx='SPDX-License-Identifier: GPL-3.0-or-later'
if [ "$in_git" -eq 1 ]; then
  mapfile -t scripts < <(git ls-files '*.sh' '*.py' '*.sh.in' ':!scripts/build-*-mingw.sh')
  mapfile -t cmake_files < <(git ls-files '*CMakeLists.txt' '*.cmake')
else
  mapfile -t scripts < <(find . -path ./build -prune -o \( -name '*.sh' -o -name '*.py' -o \
    -name '*.sh.in' \) ! -name 'build-*-mingw.sh' -print)
  mapfile -t cmake_files < <(find . -path ./build -prune -o \( -name CMakeLists.txt -o \
    -name '*.cmake' \) -print)
fi
missing=()
for f in "${files[@]}"; do [ "$(head -n 1 "$f")" = "// $spdx" ] || missing+=("$f"); done
for f in "${cmake_files[@]}"; do [ "$(head -n 1 "$f")" = "# $spdx" ] || missing+=("$f"); done
for f in "${scripts[@]}"; do
  line=1
  [ "$(head -c 2 "$f")" = '#!' ] && line=2
  [ "$(sed -n "${line}p" "$f")" = "# $spdx" ] || missing+=("$f")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "no '$spdx' line (first, or after the shebang):"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi

clang-format --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files as clang-format has them, each with its licence line"
