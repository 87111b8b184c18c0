#!/usr/bin/env bash
# Installs the Debian packages that building and testing K7 ZEL need, when they are missing.
# Given a file, it checks only when that file does not hold the current package list, and
# writes the list there once every package is installed, so that later builds skip the check
# (delete the file to check again).
#
#   scripts/setup.sh [checked-file]
set -euo pipefail

packages=(g++ cmake ninja-build make qt6-base-dev qt6-serialport-dev libgl-dev libgtest-dev
          libgmock-dev libbenchmark-dev python3 clang libclang-rt-14-dev xvfb openbox x11-utils
          pkg-config libfluidsynth-dev timgm6mb-soundfont libxcb1-dev)
checked=${1:-}
if [ -n "$checked" ] && [ "$(cat "$checked" 2>/dev/null)" = "${packages[*]}" ]; then
  exit 0
fi

echo "Checking the Debian packages that K7 ZEL needs..."
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ -n "$checked" ]; then
  mkdir -p "$(dirname "$checked")"
  echo "${packages[*]}" >"$checked"
fi
