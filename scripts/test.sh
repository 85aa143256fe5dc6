#!/usr/bin/env bash
# Builds Velora and runs every test, those needing PostgreSQL included.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELORA_BUILD_DIR:-$root/build}
# .ci/run has just built the tree (VELORA_BUILT=1); on its own this script builds first.
[ -n "${VELORA_BUILT:-}" ] || "$root/scripts/build.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"${VELORA_JOBS:-$(nproc)}" "$@"
