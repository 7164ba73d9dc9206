#!/bin/sh
# Runs a command under a private X server (Xvfb) with a window manager
# (openbox), as on a desktop, so windows get frames and title bars. Exits 77
# (a skip for ctest) where either is not installed.
set -eu
if ! command -v Xvfb >/dev/null 2>&1 || ! command -v openbox >/dev/null 2>&1; then
    echo "Xvfb or openbox is not installed: skipped (apt-get install xvfb openbox)"
    exit 77
fi
work=$(mktemp -d)
xpid=
wpid=
cleanup() {
    [ -z "$wpid" ] || kill "$wpid" 2>/dev/null || true
    [ -z "$xpid" ] || kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# The server picks a free display and writes its number once it is ready.
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$work/display" 2>/dev/null &
xpid=$!
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
openbox --sm-disable >/dev/null 2>&1 &
wpid=$!
# Time for openbox to take the screen over before the first window maps.
sleep 1
QT_QPA_PLATFORM=xcb VARKONDA_WINDOW_MANAGER_TEST=1 "$@"
