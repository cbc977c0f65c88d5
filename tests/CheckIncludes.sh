#!/usr/bin/env bash
# The circle check on small trees: each case lays out files, runs the check, and wants its exit code and a
# line of its output.
#   bash tests/CheckIncludes.sh scripts/check-includes.sh
set -u
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
cases=0

# put FILE INCLUDE...: a file that includes the given names.
put() {
    file="$tree/$1"
    shift
    mkdir -p "$(dirname "$file")"
    : >"$file"
    for name in "$@"; do
        printf '#include "%s"\n' "$name" >>"$file"
    done
}

# expect NAME RC LINE [ALLOW...]: runs the check over the tree with each ALLOW as an allowed circle; LINE is
# one whole line of what it prints.
expect() {
    local name=$1 rc=$2 line=$3 args=() allow out got
    shift 3
    for allow in "$@"; do
        args+=(--allow "$allow")
    done
    out=$(bash "$check" "${args[@]+"${args[@]}"}" "$tree" 2>&1)
    got=$?
    cases=$((cases + 1))
    if [ "$got" -ne "$rc" ] || ! printf '%s\n' "$out" | grep -qxF -- "$line"; then
        failures=$((failures + 1))
        printf 'FAIL %s: wanted exit %s and "%s", got exit %s:\n%s\n' "$name" "$rc" "$line" "$got" "$out"
    else
        printf 'ok   %s\n' "$name"
    fi
}

fresh() {
    tree="$work/$1"
    mkdir -p "$tree/core" "$tree/ui"
}

fresh oneway
put core/A.h B.h
put core/A.cpp A.h C.h
put core/B.h
put core/C.h B.h
put ui/W.cpp W.h A.h
put ui/W.h A.h
expect "units that depend one way" 0 "no circle between units"

fresh headers
put core/A.h B.h
put core/A.cpp A.h
put core/B.h
put core/B.cpp B.h A.h
expect "a source including the header of a unit that includes it" 1 "circle between units: core/A core/B"
expect "the edge that closes it is named" 1 "  core/B.cpp includes A.h"

fresh part
put ui/Main.h
put ui/Main.cpp Main.h
put ui/MainLines.cpp Main.h Dialog.h
put ui/Dialog.h
put ui/Dialog.cpp Dialog.h Main.h
expect "a source without a header of its own belongs to the unit it is named after" 1 \
    "circle between units: ui/Dialog ui/Main"

fresh folders
put core/x/P.h Q.h
put core/y/Q.h
put core/y/Q.cpp Q.h ../x/P.h
put ui/Unrelated.cpp QWidget.h missing/Nothing.h
expect "an include found in another folder or by a relative path" 1 "circle between units: core/x/P core/y/Q"

fresh three
put core/A.h B.h
put core/B.h C.h
put core/C.cpp A.h
put core/C.h
put core/D.cpp A.h
expect "a circle of three, and the unit outside it left out" 1 "circle between units: core/A core/B core/C"
expect "an allowed circle passes" 0 "known circle, allowed: core/A core/B core/C" "core/C core/A core/B"
put core/D.h
put core/C.cpp A.h D.h
put core/D.cpp A.h
expect "an allowed circle grown by a unit fails" 1 "circle between units: core/A core/B core/C core/D" \
    "core/A core/B core/C"

fresh gone
put core/A.h B.h
put core/B.h
expect "an allowed circle that is gone fails" 1 "no longer a circle, take it off the allowed list: core/A core/B" \
    "core/A core/B"

echo "$((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
