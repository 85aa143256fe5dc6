#!/usr/bin/env bash
# Configures and builds into ./build (or $VELORA_BUILD_DIR), through ccache when installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELORA_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
launcher=()
if command -v ccache >/dev/null; then
  # Paths relative to the tree, so that a fresh clone elsewhere hits the same cache entries.
  export CCACHE_BASEDIR="$root"
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  export CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
