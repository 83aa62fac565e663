#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks its control fields.
#   check-package.sh <build-dir>
set -euo pipefail
build="$1"
out="$(mktemp -d)"; trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack"; }
deb="$(ls "$out"/*.deb | head -n1)"
[ -f "$deb" ] || fail "no package was made"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kestrune ] || fail "Package: $(field Package)"
[ "$(field Section)" != games ] || fail "Section games without /usr/games"

field Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries: $(field Depends)"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 3 ] || fail "no extended description"
echo "ok - control fields: $(field Package) $(field Version), Section $(field Section)"
dpkg-deb -c "$deb" > "$out/contents"
for f in ./usr/bin/kestrune ./usr/share/doc/kestrune/copyright ./usr/share/applications/ ./usr/share/metainfo/; do
    grep -q " $f" "$out/contents" || fail "package lacks $f"
done
echo "ok - the package holds the program, its desktop files and its copyright"
echo "1 passed, 0 failed"
