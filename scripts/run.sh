#!/usr/bin/env bash
# Builds Velora and starts it on its default data folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELORA_BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Velora is a desktop program; run it under a virtual display with:"
  echo "  xvfb-run -a $build/bin/velora"
  exit 1
fi
exec "$build/bin/velora" "$@"
