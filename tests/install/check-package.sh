#!/usr/bin/env bash
# Makes the Debian package the way scripts/package.sh does, twice, and checks
# it as a Debian maintainer would: lintian, the control fields, the changelog
# and the manual page, the hardening of the binary, and that the two runs gave
# the same bytes.
#   check-package.sh <source-dir>
set -euo pipefail
src="$1"
out="$(mktemp -d)"; trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
"$src/scripts/package.sh" "$out/first" >"$out/build.log" 2>&1 || { cat "$out/build.log"; fail "package.sh"; }
"$src/scripts/package.sh" "$out/second" >>"$out/build.log" 2>&1 || { cat "$out/build.log"; fail "package.sh, again"; }
deb="$(ls "$out"/first/*.deb)"
[ "$(sha256sum <"$deb")" = "$(sha256sum <"$(ls "$out"/second/*.deb)")" ] || fail "two runs gave different packages"
echo "ok - two runs on the same commit give the same bytes"

lintian --pedantic --tag-display-limit 0 "$deb" >"$out/lintian" 2>&1 || true
if grep -E '^[EW]: ' "$out/lintian"; then fail "lintian reports errors or warnings"; fi
echo "ok - lintian --pedantic: no error, no warning"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kestrune ] || fail "Package: $(field Package)"
depends="$(field Depends)"
for need in libqt6widgets6 libqt6gui6 fonts-dejavu-core; do
    grep -q "$need" <<<"$depends" || fail "Depends lacks $need: $depends"
done
! grep -q qt6-qpa-plugins <<<"$depends" || fail "Depends names qt6-qpa-plugins, which the program does not use"
[ "$(field Recommends)" = "qt6-wayland, xdg-utils" ] || fail "Recommends: $(field Recommends)"
[ "$(field Description | wc -l)" -ge 3 ] || fail "no extended description"
echo "ok - Depends: $depends; Recommends: $(field Recommends)"

dpkg-deb -x "$deb" "$out/root"
version="$(zcat "$out/root/usr/share/doc/kestrune/changelog.gz" | dpkg-parsechangelog -l - -S Version)"
[ "$version" = "$(field Version)" ] || fail "the changelog's last version $version is not the package's $(field Version)"
echo "ok - the changelog ends at version $version"
zcat "$out/root/usr/share/man/man6/kestrune.6.gz" | grep -q "^\.TH KESTRUNE 6 .*kestrune $version" \
    || fail "no manual page kestrune(6) for $version"
echo "ok - the manual page kestrune(6)"
[ -f "$out/root/usr/share/doc/kestrune/copyright" ] || fail "no copyright file"

bin="$out/root/usr/bin/kestrune"
# Read whole, not piped into grep -q, which would cut readelf short.
segments="$(readelf -lW "$bin")"; dynamic="$(readelf -dW "$bin")"; symbols="$(readelf -W --dyn-syms "$bin")"
grep -q GNU_RELRO <<<"$segments" || fail "no RELRO"
grep -q 'BIND_NOW' <<<"$dynamic" || fail "not linked with -z now"
grep -q 'PIE' <<<"$dynamic" || fail "not PIE"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -qE '__[a-z_]+_chk@' <<<"$symbols" || fail "no fortified functions (_FORTIFY_SOURCE)"
echo "ok - hardened: RELRO, bind now, PIE, stack protector, fortified functions"
"$bin" --version | grep -qx "kestrune $version" || fail "--version: $("$bin" --version)"
echo "ok - the packaged program says its version"
echo "1 passed, 0 failed"
