#!/bin/sh
# WithOwnHome.sh FOLDER COMMAND [ARGUMENT...]: runs COMMAND with HOME and the XDG folders inside FOLDER, which
# is emptied first, so that a test neither reads nor leaves anything in the user's own home.
set -eu
own=$1
shift
rm -rf "$own"
mkdir -p "$own/home/.config" "$own/home/.local/share" "$own/home/.cache" "$own/runtime"
chmod 700 "$own/runtime"
export HOME="$own/home"
export XDG_CONFIG_HOME="$own/home/.config"
export XDG_DATA_HOME="$own/home/.local/share"
export XDG_CACHE_HOME="$own/home/.cache"
export XDG_RUNTIME_DIR="$own/runtime"
exec "$@"
