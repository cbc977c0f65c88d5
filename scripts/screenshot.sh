#!/usr/bin/env bash
# Takes the README's picture of the window: the built program on the delivered data with one person of the
# book, under Xvfb, in a working directory and a home of its own.
#   scripts/screenshot.sh [PROGRAM] [PICTURE]
#     PROGRAM  the built program (default build/app/kelvora); nothing is built here
#     PICTURE  where the picture goes (default docs/screenshot.png)
# Needs xvfb-run (xvfb, xauth) and imagemagick's import. The chart stands around today, so only the clock
# changes the picture between two runs of the same program.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=$(realpath -m "${1:-$root/build/app/kelvora}")
picture=$(realpath -m "${2:-$root/docs/screenshot.png}")
person="Ксения Орлова"
screen="1280x800x24"

for tool in xvfb-run import identify; do
    command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing (apt-get install xvfb xauth imagemagick)" >&2; exit 1; }
done
[ -x "$program" ] || { echo "screenshot.sh: no built program at $program" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The delivered data as a new user gets it, and one stored person to open.
work="$tmp/work"
mkdir -p "$work"
find "$root/data" -maxdepth 1 -type f -exec cp -t "$work/" {} +
cat >"$work/persons.ini" <<EOF
[Person1]
Name=$person
Year=1985
Month=6
Day=15
Hour=14
Min=05
Sec=30
Pol=1
EOF

# A home without a window-place store, so the window fills the screen and nothing of the user's is read.
home="$tmp/home"
mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$tmp/runtime"
chmod 700 "$tmp/runtime"

# Inside the X server: start the window, wait until two pictures in a row are the same and not blank.
shoot() {
    local program=$1 work=$2 person=$3 out=$4
    QT_QPA_PLATFORM=xcb "$program" --workdir "$work" --person "$person" &
    local pid=$! previous="" current
    for _ in $(seq 1 60); do
        sleep 0.5
        kill -0 "$pid" 2>/dev/null || { echo "screenshot.sh: the program ended before it was drawn" >&2; return 1; }
        import -window root "$out.next.png"
        # The pixels' signature and the number of colours: the same twice, and more than a blank screen.
        current=$(identify -format '%# %k' "$out.next.png")
        if [ "$current" = "$previous" ] && [ "${current##* }" -gt 1 ]; then
            kill "$pid"
            wait "$pid" 2>/dev/null || true
            mv "$out.next.png" "$out"
            return 0
        fi
        previous=$current
    done
    kill "$pid"
    echo "screenshot.sh: the window did not settle within 30 s" >&2
    return 1
}
# xvfb-run is a POSIX shell script, which drops exported functions: the function goes as a file.
{ declare -f shoot; echo 'shoot "$@"'; } >"$tmp/shoot.sh"

env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$tmp/runtime" LC_ALL=C.UTF-8 \
    xvfb-run -a -s "-screen 0 $screen" bash "$tmp/shoot.sh" "$program" "$work" "$person" "$tmp/shot.png"
mkdir -p "$(dirname "$picture")"
mv "$tmp/shot.png" "$picture"
echo "$picture"
