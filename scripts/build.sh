#!/usr/bin/env bash
# Configures and builds into the given folder (default: build): everything, or the targets that
# K7_BUILD_TARGETS names. Extra arguments go to cmake. Without them a folder configured before
# is not configured again: its build does that itself when a CMakeLists.txt changes. A new
# folder is made for Ninja (CMAKE_GENERATOR names another): its build of an up-to-date tree takes
# a fraction of a second, where Make's took seconds, re-running each target's moc step.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
if [ $# -gt 0 ] || ! { [ -f "$dir/build.ninja" ] || [ -f "$dir/Makefile" ]; }; then
  echo "Configuring the build in $dir..."
  cmake -S . -B "$dir" "$@" >/dev/null
fi
source scripts/runtime-dir.sh
use_runtime_dir "$dir"
targets=()
[ -z "${K7_BUILD_TARGETS:-}" ] || read -ra targets <<<"--target $K7_BUILD_TARGETS"
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
