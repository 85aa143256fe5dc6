#!/usr/bin/env bash
# Configures and builds into ./build (or $VELORA_BUILD_DIR), as a unity build, through ccache when
# installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELORA_BUILD_DIR:-$root/build}
# .ci/run has just run setup.sh itself (VELORA_SETUP_DONE=1).
[ -n "${VELORA_SETUP_DONE:-}" ] || "$root/scripts/setup.sh"
launcher=()
if command -v ccache >/dev/null; then
  # Paths relative to the tree, so that a fresh clone elsewhere hits the same cache entries.
  export CCACHE_BASEDIR="$root"
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  export CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
generator=()
if command -v ninja >/dev/null; then
  generator=(-G Ninja)
  # A tree configured earlier with another generator is configured afresh.
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  fi
fi
# The published schemas of the schema tests lie outside the tree: ../shared/xsd unless
# VELORA_XSD_DIR names their folder (kept in the build's cache once given).
xsd=()
[ -z "${VELORA_XSD_DIR:-}" ] || xsd=(-DVELORA_XSD_DIR="$VELORA_XSD_DIR")
# A unity build compiles the sources of a library in batches: on two cores a clean build takes
# little more than half the time.
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
  "${launcher[@]}" "${xsd[@]}" >/dev/null
cmake --build "$build" -j"${VELORA_JOBS:-$(nproc)}"
