#!/usr/bin/env bash
# run-xcb.sh [--no-wm] program [argument ...]
# Runs a program on the xcb platform under an X server of its own (Xvfb, on the first free display)
# with a window manager (openbox), so that the desktop's key bindings, focus and activation apply;
# with --no-wm on the bare server. PELAPAD_XCB_WM tells the program which ("openbox" or "none").
# Exits with the program's status; the server and the window manager go with it.
set -uo pipefail

manager=openbox
if [ "${1:-}" = --no-wm ]; then
  manager=none
  shift
fi

work=$(mktemp -d)
xvfb='' wm=''
cleanup() {
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

fail() {
  echo "run-xcb.sh: $1" >&2
  [ -f "$2" ] && cat "$2" >&2
  exit 1
}

# The server writes its display number into the pipe once it takes connections; if it fails, the
# pipe closes empty.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
display=''
read -r display <"$work/display"
[ -n "$display" ] || fail "Xvfb did not start" "$work/xvfb.log"
export DISPLAY=":$display"

# openbox runs its start-up command once it manages the screen: the command puts a line into a
# pipe that is read here with a time limit, in case openbox fails first.
if [ "$manager" = openbox ]; then
  mkfifo "$work/wm-ready"
  echo >"$work/line"
  exec 4<>"$work/wm-ready"
  XDG_CACHE_HOME="$work" XDG_CONFIG_HOME="$work" \
    openbox --sm-disable --startup "cp '$work/line' '$work/wm-ready'" >"$work/wm.log" 2>&1 &
  wm=$!
  read -r -t 60 -u 4 _ || fail "openbox did not start" "$work/wm.log"
  exec 4<&-
fi

export QT_QPA_PLATFORM=xcb PELAPAD_XCB_WM=$manager
"$@"
