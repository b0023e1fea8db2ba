#!/usr/bin/env bash
# Makes an installation medium in the given folder: the installer `setup` beside the folder DataFile, which
# holds everything setup installs. The medium runs on a computer without Qt: DataFile carries the program
# Vireska, its icon, an empty data folder, the Qt libraries both programs load (lib, found through their
# relative run path), Qt's plugins (display, pictures, printing, keyboard input), Qt's French texts, the fonts
# the program draws with, and the licences of all of them.
#
# Usage: tools/make-medium.sh [--from-build <build folder>] <folder>
#   Without --from-build, Vireska and setup are built in Release (build/release) first; with it, the programs
#   of that build are gathered as they are (the tests gather their own build this way).
set -euo pipefail
usage() {
    echo "usage: tools/make-medium.sh [--from-build <build folder>] <folder>" >&2
    exit 2
}
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"

build=""
if [ "${1:-}" = "--from-build" ]; then
    [ $# -eq 3 ] || usage
    build="$(cd "$2" && pwd)"
    shift 2
fi
[ $# -eq 1 ] && [ -n "$1" ] || usage
medium="$1"

install_missing_packages "${VIRESKA_MEDIUM_PACKAGES[@]}"
if [ -z "$build" ]; then
    install_missing_packages "${VIRESKA_BUILD_PACKAGES[@]}" "${VIRESKA_PACKAGING_PACKAGES[@]}"
    build="$root/build/release"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target Vireska setup
fi
for program in "$build/src/Vireska" "$build/src/installer/setup"; do
    [ -x "$program" ] || { echo "make-medium: $program is missing: build Vireska and setup first." >&2; exit 1; }
done

# The medium folder is made afresh, so nothing of an earlier medium (PathFile.txt, old libraries) stays in it.
# A folder that is not empty and is not a medium is left alone.
if [ -e "$medium" ]; then
    if [ -n "$(ls -A "$medium" 2>/dev/null)" ] && ! { [ -f "$medium/setup" ] && [ -d "$medium/DataFile" ]; }; then
        echo "make-medium: $medium is not empty and is not an installation medium; choose another folder." >&2
        exit 1
    fi
    # Its contents only: the folder itself may be where a removable disk is mounted.
    find "$medium" -mindepth 1 -maxdepth 1 -exec rm -rf {} +
fi
mkdir -p "$medium"
medium="$(cd "$medium" && pwd)"
files="$medium/DataFile"
mkdir -p "$files/lib" "$files/plugins" "$files/translations" "$files/fonts" "$files/licences"

install -m 755 "$build/src/installer/setup" "$medium/setup"
install -m 755 "$build/src/Vireska" "$files/Vireska"
strip --strip-unneeded "$medium/setup" "$files/Vireska"
install -m 644 "$root/assets/pictures/program-icon.png" "$files/Vireska.png"
mkdir -m 700 "$files/data"

# Where this machine's Qt keeps its plugins and texts.
qtpaths=/usr/lib/qt6/bin/qtpaths6
if [ -x "$qtpaths" ]; then
    qt_plugins="$("$qtpaths" --query QT_INSTALL_PLUGINS)"
    qt_translations="$("$qtpaths" --query QT_INSTALL_TRANSLATIONS)"
else
    qt_core="$(ldd "$files/Vireska" | awk '$1 ~ /^libQt6Core/ {print $3}')"
    qt_plugins="$(dirname "$qt_core")/qt6/plugins"
    qt_translations=/usr/share/qt6/translations
fi

# Display (X11, and Wayland desktops through XWayland or their own plugin when this Qt has it; offscreen for
# checks without a screen), pictures (the installer's JPEG banner), printing and keyboard input (dead keys).
plugin_sources=()
for kind in platforms xcbglintegrations platforminputcontexts imageformats printsupport \
    wayland-shell-integration wayland-decoration-client wayland-graphics-integration-client; do
    [ -d "$qt_plugins/$kind" ] || continue
    mkdir -p "$files/plugins/$kind"
    for plugin in "$qt_plugins/$kind"/*.so; do
        [ -e "$plugin" ] || continue
        case "$kind/$(basename "$plugin")" in
        platforms/libqxcb.so | platforms/libqoffscreen.so | platforms/libqwayland*) ;;
        platforms/*) continue ;;
        esac
        install -m 644 "$plugin" "$files/plugins/$kind/"
        plugin_sources+=("$plugin")
    done
done
cp "$qt_translations/qtbase_fr.qm" "$files/translations/"

# Every library these programs and plugins load, except those of the system itself, which every Linux desktop
# has and which must match its kernel, drivers, services and configuration: the C and C++ libraries, OpenGL,
# the X connection, fontconfig and freetype, zlib and expat, and the printing service's client (whose own
# libraries then come with it from the system). What those system libraries load comes with them on every
# computer, so it is not carried either: the system's own copy is the one they find.
system_library='^(ld-linux.*|libc|libm|libmvec|libdl|libpthread|librt|libresolv|libutil|libanl|libnsl|libnss_.*|libstdc\+\+|libgcc_s|libGL|libGLX|libGLdispatch|libOpenGL|libEGL|libGLESv2|libdrm|libgbm|libglapi|libX11|libX11-xcb|libxcb|libfontconfig|libfreetype|libz|libexpat|libcups)\.so'
mapfile -t elf_files < <(printf '%s\n' "$medium/setup" "$files/Vireska"; find "$files/plugins" -name '*.so')
declare -A found=()   # every library name the loader resolves, with its file
for elf in "${elf_files[@]}"; do
    while read -r name path; do found[$name]="$path"; done < <(ldd "$elf" | awk '$2 == "=>" && $3 ~ /^\// {print $1, $3}')
done
needed() { objdump -p "$1" | awk '$1 == "NEEDED" {print $2}'; }
declare -A system=()
pending=()
for name in "${!found[@]}"; do [[ "$name" =~ $system_library ]] && pending+=("${found[$name]}") && system[$name]=1; done
while [ ${#pending[@]} -gt 0 ]; do
    elf="${pending[0]}"
    pending=("${pending[@]:1}")
    for name in $(needed "$elf"); do
        [ -n "${system[$name]:-}" ] && continue
        system[$name]=1
        [ -n "${found[$name]:-}" ] && pending+=("${found[$name]}")
    done
done
declare -A carried=()
pending=("${elf_files[@]}")
while [ ${#pending[@]} -gt 0 ]; do
    elf="${pending[0]}"
    pending=("${pending[@]:1}")
    for name in $(needed "$elf"); do
        [ -n "${system[$name]:-}" ] || [ -n "${carried[$name]:-}" ] && continue
        path="${found[$name]:-}"
        if [ -z "$path" ] || [ ! -f "$path" ]; then
            echo "make-medium: $(basename "$elf") needs $name, which this machine does not have." >&2
            exit 1
        fi
        carried[$name]="$path"
        install -m 644 "$(readlink -f "$path")" "$files/lib/$name"
        pending+=("$files/lib/$name")
    done
done

# Each file finds the carried libraries through a run path relative to itself.
patchelf --set-rpath '$ORIGIN/DataFile/lib' "$medium/setup"
patchelf --set-rpath '$ORIGIN/lib' "$files/Vireska"
for library in "$files"/lib/*; do patchelf --set-rpath '$ORIGIN' "$library"; done
find "$files/plugins" -name '*.so' -exec patchelf --set-rpath '$ORIGIN/../../lib' {} +

# Qt reads its folders from qt.conf beside the running program.
printf '[Paths]\nPrefix=.\nLibraries=lib\nPlugins=plugins\nTranslations=translations\n' >"$files/qt.conf"
printf '[Paths]\nPrefix=DataFile\nLibraries=lib\nPlugins=plugins\nTranslations=translations\n' >"$medium/qt.conf"

# The fonts the program's screens and documents are drawn with; setup adds them to the user's fonts.
for package in "${VIRESKA_FONT_PACKAGES[@]}"; do
    dpkg -L "$package" | grep -E '\.(ttf|otf)$' | while read -r font; do install -m 644 "$font" "$files/fonts/"; done
done

# The licences of what the medium carries, from the Debian packages it was taken from.
mapfile -t sources < <(printf '%s\n' "${carried[@]}" "$qt_translations/qtbase_fr.qm" "${plugin_sources[@]}")
owners="$(for path in "${sources[@]}"; do
    readlink -f "$path"
    echo "$path"
done | sort -u | xargs dpkg -S 2>/dev/null | cut -d: -f1 | tr ', ' '\n\n' | sort -u || true)"
for package in $owners "${VIRESKA_FONT_PACKAGES[@]}"; do
    [ -f "/usr/share/doc/$package/copyright" ] && install -m 644 "/usr/share/doc/$package/copyright" \
        "$files/licences/$package.copyright"
done

# The oldest C library the medium runs with: the newest symbol version any of its files asks for.
glibc="$(find "$medium" -type f \( -name '*.so*' -o -name setup -o -name Vireska \) -exec objdump -T {} + 2>/dev/null |
    grep -o 'GLIBC_[0-9][0-9.]*' | sort -u -V | tail -n 1)"
libstdcxx="$(find "$medium" -type f \( -name '*.so*' -o -name setup -o -name Vireska \) -exec objdump -T {} + 2>/dev/null |
    grep -o 'GLIBCXX_[0-9][0-9.]*' | sort -u -V | tail -n 1)"
echo "Installation medium ready in $medium: start $medium/setup"
echo "It needs ${glibc/_/ } and ${libstdcxx/_/ } or later (the system's C and C++ libraries)."
