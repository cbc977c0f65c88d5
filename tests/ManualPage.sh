#!/bin/sh
# ManualPage.sh GROFF MAN PAGE: the page renders through groff and man with every warning on, and says nothing.
out=$(LC_ALL=C.UTF-8 "$1" -k -Tutf8 -man -ww -z "$3" 2>&1
      LC_ALL=C.UTF-8 MANWIDTH=80 "$2" --warnings -l "$3" 2>&1 >/dev/null)
[ -z "$out" ] || { printf '%s\n' "$out"; exit 1; }
