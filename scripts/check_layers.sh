#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source includes a header from a layer above its own. Layers, lowest first:
#   base < chrom < calc < report < history < platform < report/qt < ui, cli
# and valdix-cli never includes the desktop program (ui/), nor ui/ the tool (cli/).
set -euo pipefail
cd "$(dirname "$0")/../src"

rank() {
  case "$1" in
    base/*) echo 0 ;;
    chrom/*) echo 1 ;;
    calc/*) echo 2 ;;
    report/qt/*) echo 6 ;;
    report/*) echo 3 ;;
    history/*) echo 4 ;;
    platform/*) echo 5 ;;
    ui/*) echo 7 ;;
    cli/*) echo 8 ;;
    *) echo -1 ;;
  esac
}

bad=0
while IFS= read -r line; do
  file=${line%%:*}
  header=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${line#*:}")
  [ "$(rank "$header")" -ge 0 ] || continue  # generated (ui_*.h) and local headers
  from=$(rank "$file")
  to=$(rank "$header")
  # ui and cli stand side by side: neither may include the other.
  if [ "$to" -gt "$from" ] || { [ "$from" -ge 7 ] && [ "$to" -ge 7 ] && [ "${file%%/*}" != "${header%%/*}" ]; }; then
    echo "upward include: $file -> $header"
    bad=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' . | sed -E 's#^\./##; s#:[0-9]+:#:#')
if [ "$bad" -ne 0 ]; then exit 1; fi
echo "layers: no include points up a layer"
