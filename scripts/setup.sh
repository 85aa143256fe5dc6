#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velora need, when missing.
set -euo pipefail
packages=(g++ cmake make ninja-build pkg-config qt6-base-dev libgl-dev libsqlite3-dev sqlite3 libpq-dev libssl-dev
          postgresql postgresql-contrib libsodium-dev libgtest-dev libzint-dev poppler-utils ccache qt6-translations-l10n fonts-liberation2
          xvfb xauth libxml2-utils locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The login and keyboard tests run under the locales Belgian users have.
for l in fr_BE nl_BE; do
  locale -a 2>/dev/null | grep -qix "$l.utf-\?8" || $sudo localedef -i "$l" -f UTF-8 "$l.UTF-8"
done
