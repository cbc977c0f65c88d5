#!/usr/bin/env bash
# Sets up a Debian 12 machine for Kelvora, builds it, and then runs it or its tests.
#   scripts/kelvora.sh run    install what is missing, build, prepare the working directory, install the
#                             desktop entry and icon for the user, start
#   scripts/kelvora.sh test   the same set-up, then every test (plain and sanitized builds); fails on a source
#                             file that differs from .clang-format and on any compiler warning
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
packages=(g++ make cmake pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-liberation2
          fonts-dejavu-core xvfb xauth libgl-dev desktop-file-utils clang-format libical-dev
          libwmf-dev fonts-urw-base35 appstream dpkg-dev lintian groff-base man-db clang-14 libclang-rt-14-dev python3
          qt6-tools-dev qt6-l10n-tools dbus at-spi2-core dbus-daemon python3-dbus)
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
workdir="$data_home/kelvora"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

build() {
    local dir=$1; shift
    cmake -S "$root" -B "$root/$dir" "$@" >/dev/null
    cmake --build "$root/$dir" -j "$jobs"
}

# The working directory gets the delivered data (not the desktop files beside it); a file the user already
# has is never replaced. The desktop entry and the icon go where the user's desktop looks for them.
prepare_workdir() {
    mkdir -p "$workdir"
    find "$root/data" -maxdepth 1 -type f -exec cp -n -t "$workdir/" {} +
    install -D -m 644 "$root/build/app/kelvora.desktop" "$data_home/applications/kelvora.desktop"
    install -D -m 644 "$root/data/desktop/kelvora.svg" "$data_home/icons/hicolor/scalable/apps/kelvora.svg"
    # The daily notification's user units, where systemd looks for the user's own; never enabled here.
    mkdir -p "$data_home/systemd/user"
    sed "s|^ExecStart=/usr/bin/kelvora |ExecStart=\"$root/build/app/kelvora\" |" \
        "$root/data/systemd/kelvora-upcoming.service" > "$data_home/systemd/user/kelvora-upcoming.service"
    install -m 644 "$root/data/systemd/kelvora-upcoming.timer" "$data_home/systemd/user/kelvora-upcoming.timer"
    local store="${XDG_CONFIG_HOME:-$HOME/.config}/Tevrin/Kelvora/2.0"
    if [ ! -e "$store" ]; then
        mkdir -p "$(dirname "$store")"
        : > "$store"
    fi
}

# Every source file must already be as clang-format would write it; the list names the ones that are not.
check_format() {
    local files unformatted=()
    mapfile -t files < <(cd "$root" && find core ui app tests bench fuzz tools -type f \
        \( -name '*.cpp' -o -name '*.h' \) | sort)
    for f in "${files[@]}"; do
        (cd "$root" && clang-format --style=file --dry-run -Werror "$f" >/dev/null 2>&1) || unformatted+=("$f")
    done
    if [ ${#unformatted[@]} -gt 0 ]; then
        echo "Not formatted as .clang-format says (clang-format -i fixes them):" >&2
        printf '  %s\n' "${unformatted[@]}" >&2
        return 1
    fi
}

run_tests() {
    local dir=$1
    (cd "$root/$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
}

# The end-to-end road once more on a real X server, whose windows, focus and input offscreen only imitates;
# like every test it gets a home of its own.
run_xvfb_test() {
    local dir=$1
    sh "$root/tests/WithOwnHome.sh" "$root/$dir/tests/homes/tst_endtoend_xvfb" \
        xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb "$root/$dir/tests/ui/tst_endtoend"
}

case "${1:-}" in
run)
    install_packages
    build build -DKELVORA_WORKDIR="$workdir"
    prepare_workdir
    cd "$workdir"
    exec "$root/build/app/kelvora"
    ;;
test)
    install_packages
    check_format
    # A warning stops the test builds, so none slips in unnoticed.
    build build -DKELVORA_WORKDIR="$workdir" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    prepare_workdir
    run_tests build
    run_xvfb_test build
    build build-asan -DKELVORA_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    run_tests build-asan
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
