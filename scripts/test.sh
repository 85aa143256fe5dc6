#!/usr/bin/env bash
# Builds Velora and runs every test, those needing PostgreSQL included.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELORA_BUILD_DIR:-$root/build}
# .ci/run has just built the tree (VELORA_BUILT=1); on its own this script builds first.
[ -n "${VELORA_BUILT:-}" ] || "$root/scripts/build.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"${VELORA_JOBS:-$(nproc)}" "$@"
# Without the published schemas the cases that validate against them were skipped: say so last.
xsd=$(sed -n 's/^VELORA_XSD_DIR:PATH=//p' CMakeCache.txt)
case "$xsd" in /*) ;; *) xsd="$root/$xsd" ;; esac
if [ ! -d "$xsd" ]; then
  echo "Skipped: the cases that check files against the published schemas (label schema and a few more):"
  echo "  no schema folder at $xsd. It holds the ISO 20022 pain.001 schemas (iso20022.org) as"
  echo "  ISO20022/pain/001/001/ and the Intervat v0_9 schemas of the FPS Finance as intervat/v0_9/;"
  echo "  put it there or name it: VELORA_XSD_DIR=<folder> ./scripts/test.sh (see README, Run every test)."
fi
