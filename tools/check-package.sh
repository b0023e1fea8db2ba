#!/usr/bin/env bash
# Builds the Debian package as the README says (Release build, `cpack -G DEB`) and checks it as a packager
# would: lintian shows no error and no warning but dir-or-file-in-opt (the package is installed outside the
# archive, under /opt), and the program is stripped and hardened (PIE, RELRO, BIND_NOW, stack protector).
# Usage: tools/check-package.sh          (prints lintian's report and ends with one line: OK or what is wrong)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"

install_missing_packages "${VIRESKA_BUILD_PACKAGES[@]}" "${VIRESKA_PACKAGING_PACKAGES[@]}" \
    "${VIRESKA_PACKAGE_CHECK_PACKAGES[@]}"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target Vireska
rm -f "$build"/vireska_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package="$(ls "$build"/vireska_*.deb)"
echo "Package: $package"

problems=()
# lintian warns when it runs as root; its report goes to standard output.
report="$(lintian --display-info --tag-display-limit 0 "$package" 2>/dev/null || true)"
[ -n "$report" ] && echo "$report"
while read -r line; do
    [ -n "$line" ] && problems+=("lintian: $line")
done < <(grep -E '^[EW]: ' <<<"$report" | grep -v -E '^[EW]: [^ ]+ dir-or-file-in-opt( |$)' || true)

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$package" "$unpacked"
program="$unpacked/opt/vireska/Vireska"
# Read whole first: grep -q ending a pipe early would fail it under pipefail.
sections="$(readelf -W -S "$program")"
header="$(readelf -W -h "$program")"
segments="$(readelf -W -l "$program")"
dynamic="$(readelf -W -d "$program")"
symbols="$(nm -D "$program")"
grep -q '\.symtab' <<<"$sections" && problems+=("the program is not stripped")
grep -q 'DYN (' <<<"$header" || problems+=("the program is not position-independent (PIE)")
grep -q 'GNU_RELRO' <<<"$segments" || problems+=("the program has no RELRO segment")
grep -q 'BIND_NOW' <<<"$dynamic" || problems+=("the program is not bound now (BIND_NOW)")
grep -q '__stack_chk_fail' <<<"$symbols" || problems+=("the program has no stack protector")

if [ ${#problems[@]} -gt 0 ]; then
    printf '%s\n' "${problems[@]}" >&2
    echo "NOT OK: ${#problems[@]} problem(s)" >&2
    exit 1
fi
echo "OK: lintian reports nothing but dir-or-file-in-opt; the program is stripped and hardened."
