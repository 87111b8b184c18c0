#!/usr/bin/env bash
# Installs what is missing, builds K7 ZEL and runs every test. The tests run in a virtual display
# made for the run, whatever display the session names. A folder that holds no tests (configured
# with -DK7_BUILD_TESTS=OFF) fails.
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
export K7_REQUIRE_DISPLAY=1
# The window-manager tests meet the screen and the window manager they were written for, and
# their windows stay off the user's desktop; nor do the desktop's choices of how Qt draws
# (theme, style, scaling) reach any window test.
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
  QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY \
  QT_FONT_DPI XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION WAYLAND_DISPLAY
scripts/with-x.sh env QT_QPA_PLATFORM=offscreen \
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$(nproc)"
