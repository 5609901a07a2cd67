#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check_layers.sh on a copy of the source tree: it passes the clean tree and fails each
# planted fault (includes across the link graph, Qt in the plain C++ layers, a link or a source
# moved in src/CMakeLists.txt), naming the place.
#   test_check_layers.sh <binary dir> <source dir>      (exit 77: skipped)
set -uo pipefail
source_dir="$2"
command -v python3 >/dev/null || { echo "python3 is needed"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir "$tree"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$tree" -xf -
cp -a "$tree/src" "$work/clean"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { bash "$tree/scripts/check_layers.sh" --root "$tree" "$@" >"$work/out" 2>&1; }

check || fail "clean tree: $(cat "$work/out")"

# An include appended to a file: file | header | what the message names.
while IFS='|' read -r file header expect; do
  [ -n "$file" ] || continue
  printf '#include %s\n' "$header" >>"$tree/src/$file"
  if check --no-cmake; then
    fail "$file including $header passed"
  elif ! grep -qF "$expect" "$work/out"; then
    fail "$file including $header: no '$expect' in: $(cat "$work/out")"
  fi
  cp "$work/clean/$file" "$tree/src/$file"
done <<'EOF'
platform/dialogs.cpp|"history/store.h"|platform/dialogs.cpp:
platform/regional.cpp|"platform/dialogs.h"|which valdix_platform_core does not link
report/qt/renderer.cpp|"history/listing.h"|report/qt/renderer.cpp:
ui/app.cpp|"cli/cli.h"|ui/app.cpp:
cli/main.cpp|"ui/app.h"|cli/main.cpp:
cli/cli_view.cpp|"platform/window_place.h"|which valdix-cli does not link
calc/stats.cpp|"report/document.h"|calc/stats.cpp:
cli/report_module.h|"report/qt/renderer.h"|which valdix-cli does not link
report/document.cpp|<QString>|plain C++
EOF

# src/CMakeLists.txt changed: a link the layers do not allow, a source built into another
# library than its folder's. Both the written and CMake's evaluated graph must see the link.
cmakelists="$tree/src/CMakeLists.txt"
sed -i 's/target_link_libraries(valdix_platform PUBLIC valdix_platform_core/& valdix_history/' "$cmakelists"
if check; then
  fail "valdix_platform linking valdix_history passed"
else
  for where in "src/CMakeLists.txt: valdix_platform links valdix_history" \
               "cmake: valdix_platform links valdix_history"; do
    grep -qF "$where" "$work/out" || grep -qF "CMake could not configure" "$work/out" ||
      fail "no '$where' in: $(cat "$work/out")"
  done
fi
cp "$work/clean/CMakeLists.txt" "$cmakelists"
sed -i -e 's#^    platform/regional.cpp platform/regional.h)#    platform/regional.cpp platform/regional.h platform/dialogs.cpp)#' \
  -e 's#^    platform/dialogs.cpp platform/dialogs.h#    platform/dialogs.h#' "$cmakelists"
if check --no-cmake; then
  fail "platform/dialogs.cpp built into valdix_platform_core passed"
elif ! grep -qF "platform/dialogs.cpp is built into valdix_platform_core" "$work/out"; then
  fail "dialogs.cpp moved: $(cat "$work/out")"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "check_layers: clean tree passes, every planted fault fails"
