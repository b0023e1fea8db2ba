#!/usr/bin/env bash
# Runs a command of an installation medium as on a computer without Qt: inside a private mount namespace
# (started by the caller with unshare), every library the medium carries is hidden from the system's library
# folders, and so are Qt's plugins, Qt's texts and the fonts the medium carries.
# Usage: unshare -m without-system-qt.sh <medium> <command> [arguments...]
set -euo pipefail
medium="$1"
shift

mount --make-rprivate / 2>/dev/null || true
hide_dir="$(mktemp -d)"
hide_file="$(mktemp)"
# The mounts are listed first and made by one mount process at the end, since mount itself loads some of
# the libraries hidden.
mounts="$(mktemp)"
hide_folder() { [ -d "$1" ] && echo "$hide_dir $1 none bind 0 0" >>"$mounts"; }
hide_files() {
    local file
    for file in "$@"; do [ -f "$file" ] && echo "$hide_file $(readlink -f "$file") none bind 0 0" >>"$mounts"; done
}

# An empty file in place of a library: a program that still reaches the system's copy fails to load it.
declare -A hidden=()
for folder in /lib /usr/lib /lib64 /usr/lib64 /lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu \
    /lib/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu; do
    [ -d "$folder" ] || continue
    for carried in "$medium"/DataFile/lib/* "$folder"/libQt6*; do
        for file in "$folder/$(basename "$carried")"*; do
            [ -f "$file" ] || continue
            real="$(readlink -f "$file")"
            [ -n "${hidden[$real]:-}" ] && continue
            hidden[$real]=1
            hide_files "$real"
        done
    done
    hide_folder "$folder/qt6" || true
done
hide_folder /usr/share/qt6 || true
# Whole font folders, so that fontconfig reads them anew instead of trusting its cache.
declare -A font_folders=()
for font in "$medium"/DataFile/fonts/*; do
    while read -r file; do font_folders[$(dirname "$file")]=1; done < <(find /usr/share/fonts -name "$(basename "$font")")
done
for folder in "${!font_folders[@]}"; do hide_folder "$folder"; done
mount -a --fstab "$mounts"

exec "$@"
