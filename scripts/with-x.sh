#!/usr/bin/env bash
# Runs a command inside a virtual X display of its own (Xvfb, 1024 x 768) with a window manager
# (openbox), both started for it and ended after it. The window tests that only a window manager
# can show (stacking, focus after a dialog, restoring a minimized window) need one.
set -euo pipefail
work=$(mktemp -d)
xvfb=
wm=
stop() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wm=
  xvfb=
}
cleanup() {
  stop
  rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb and openbox; false (with both stopped) when either does not come up.
start() {
  rm -f "$work/display"
  # Xvfb picks a free display number itself and writes it once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$work/display" ] || { stop; return 1; }
  export DISPLAY=":$(head -n1 "$work/display")"

  # openbox keeps its log under XDG_CACHE_HOME and reads its settings from XDG_CONFIG_HOME: both
  # in this run's folder, so that nothing is left in the user's home and no settings of the
  # user's change how it places the windows.
  XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
    openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm=$!
  # The window manager is there once it names its check window on the root window.
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.05
  done
  stop
  return 1
}

# Another display starting at the same moment can take the number Xvfb chose, so a failed start
# is tried again before giving up.
for attempt in 1 2 3 4 5; do
  start && break
  if [ "$attempt" = 5 ]; then
    echo "no virtual display with a window manager could be started:" >&2
    cat "$work/xvfb.log" "$work/wm.log" >&2 2>/dev/null || true
    exit 1
  fi
  sleep 1
done

"$@"
