#!/bin/sh
# Screenshot.sh SCRIPT PROGRAM FOLDER: the README's picture script draws the window the same way twice, and a
# program that never draws leaves an existing picture as it was.
set -u
script=$1 program=$2 out=$3
fail() { echo "$*" >&2; exit 1; }
rm -rf "$out" && mkdir -p "$out"
shoot() { bash "$script" "$program" "$out/shot$1.png" >/dev/null || fail "run $1 failed"; }
shot() { identify -format '%wx%h %k %#' "$out/shot$1.png"; }
shoot 1
shoot 2
first=$(shot 1)
second=$(shot 2)
# The present moment's mark may step to the next pixel column between two runs; then the next run must agree.
if [ "$first" != "$second" ]; then
    shoot 1
    first=$(shot 1)
fi
[ "$first" = "$second" ] || fail "two runs differ: $first / $second"
case $first in
1280x800\ *) ;;
*) fail "not the screen's size: $first" ;;
esac
# The chart's 19 coloured lines, its axis and its markers, not an empty window.
colours=$(echo "$first" | cut -d' ' -f2)
[ "$colours" -ge 20 ] || fail "only $colours colours"
cp "$out/shot1.png" "$out/old.png"
if bash "$script" /bin/true "$out/old.png" 2>"$out/err.txt"; then fail "a program that never draws succeeded"; fi
grep -q "ended before it was drawn" "$out/err.txt" || fail "unexpected message: $(cat "$out/err.txt")"
cmp -s "$out/shot1.png" "$out/old.png" || fail "the old picture was changed"
