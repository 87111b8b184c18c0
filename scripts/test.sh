#!/usr/bin/env bash
# Installs what is missing, builds K7 ZEL and runs every test. The window tests that need a
# window manager run in the display named by DISPLAY, or in a virtual one made for the run.
# A folder that holds no tests (configured with -DK7_BUILD_TESTS=OFF) fails.
#
#   scripts/test.sh [folder [cmake options...]]    (default folder: build)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
scripts/setup.sh "$dir/packages-checked"
scripts/build.sh "$dir" "$@"
source scripts/runtime-dir.sh
use_runtime_dir "$dir"
cd "$dir"
export K7_REQUIRE_DISPLAY=1
tests=(env QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$(nproc)")
if [ -z "${DISPLAY:-}" ]; then
  ../scripts/with-x.sh "${tests[@]}"
else
  "${tests[@]}"
fi
