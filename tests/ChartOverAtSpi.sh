#!/bin/sh
# ChartOverAtSpi.sh PROGRAM DATA FOLDER: the program, started on the delivered data under Xvfb with its own session
# and accessibility bus, shows a screen reader its chart by name: the person, the current date and the scale.
set -u
program=$1 data=$2 out=$3
here=$(dirname "$0")
fail() { echo "$*" >&2; exit 1; }
if [ "${KELVORA_IN_SESSION:-}" != 1 ]; then
    rm -rf "$out" && mkdir -p "$out" || fail "cannot make $out"
    cp "$data"/kelvora.ini "$data"/*.bmp "$out"/ || fail "cannot copy the delivered data"
    KELVORA_IN_SESSION=1 exec xvfb-run -a dbus-run-session -- sh "$0" "$program" "$data" "$out"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
cd "$out" || fail "no folder $out"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$out/program.txt" 2>&1 &
app=$!
name=$(/usr/bin/python3 "$here/ChartOverAtSpi.py" 60)
read=$?
kill "$app" "$bus" 2>/dev/null
[ "$read" = 0 ] || fail "no chart on the accessibility bus"
echo "$name"
case $name in
"График: Человек 1, текущая дата "*", масштаб 50 пикс. на день") ;;
*) fail "not the chart's name: $name" ;;
esac
