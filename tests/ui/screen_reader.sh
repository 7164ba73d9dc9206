#!/bin/sh
# Starts the game under a private X server with the accessibility bus a
# screen reader uses (AT-SPI, in a D-Bus session of its own) and runs
# screen_reader.py against it. Exits 77 (a skip for ctest) where a tool is
# missing. Usage: screen_reader.sh GAME_DIR SCRIPT
set -eu
game_dir=$1
script=$2
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-run-session xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
done
[ -x "$launcher" ] || { echo "at-spi2-core is not installed: skipped"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is not installed: skipped"; exit 77; }

work=$(mktemp -d)
xpid=
cleanup() {
    [ -z "$xpid" ] || kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# A game folder of its own: the test's game must not touch the build's saves.
cp -r "$game_dir" "$work/game"
rm -f "$work/game"/SFile.dat "$work/game"/SavePlay*.dat "$work/game"/SaveLog*.dat \
      "$work/game"/SaveTab?.dat "$work/game"/PlayTab.dat "$work/game"/Varkonda.lock
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$work/display" 2>/dev/null &
xpid=$!
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY WORK="$work" SCRIPT="$script" LAUNCHER="$launcher"
rc=0
dbus-run-session -- sh -c '
    "$LAUNCHER" --launch-immediately >/dev/null 2>&1 &
    bus=$!
    cd "$WORK/game"
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb ./varkonda >"$WORK/game.log" 2>&1 &
    game=$!
    rc=0
    /usr/bin/python3 "$SCRIPT" || rc=$?
    kill "$game" "$bus" 2>/dev/null || true
    exit $rc
' 2>"$work/dbus.err" || rc=$?
exit $rc
