#!/bin/sh
# SystemdUnits.sh SYSTEMD-ANALYZE PROGRAM UNIT-DIR: the user units verify without a word, with their ExecStart
# pointing at PROGRAM (the installed path does not exist where the tests run).
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed "s|^ExecStart=/usr/bin/kelvora |ExecStart=$2 |" "$3/kelvora-upcoming.service" > "$work/kelvora-upcoming.service"
cp "$3/kelvora-upcoming.timer" "$work/"
grep -q "^ExecStart=$2 upcoming --notify\$" "$work/kelvora-upcoming.service" || {
    echo "kelvora-upcoming.service: ExecStart does not run /usr/bin/kelvora upcoming --notify"; exit 1; }
cd "$work" || exit 1
# Documentation names the manual page, which is not installed here.
out=$("$1" --user --man=no verify kelvora-upcoming.service kelvora-upcoming.timer 2>&1)
status=$?
[ -n "$out" ] && printf '%s\n' "$out"
[ "$status" -eq 0 ] && [ -z "$out" ]
