#!/usr/bin/env bash
# Installs the build into a staging folder and checks the tree a desktop needs.
#   check-install.sh <build-dir> <app-id> <source-dir> <version>
set -euo pipefail
build="$1"; id="$2"; src="$3"; version="$4"
stage="$(mktemp -d)"; trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/usr" >/dev/null
fail() { echo "FAIL: $*"; exit 1; }
for f in bin/kestrune "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$id.svg" share/doc/kestrune/copyright; do
    [ -e "$stage/usr/$f" ] || fail "missing $f"
    echo "ok - $f"
done
for size in 16 22 24 32 48 64 128 256; do
    png="$stage/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -e "$png" ] || fail "missing ${size}px icon"
    file "$png" | grep -q "$size x $size" || fail "${size}px icon has the wrong size"
done
echo "ok - icons from 16 to 256 px"
# desktop-file-validate exits 0 even on errors: judge it by what it prints.
out="$(desktop-file-validate "$stage/usr/share/applications/$id.desktop" 2>&1)"
[ -z "$out" ] || fail "desktop-file-validate: $out"
echo "ok - the desktop entry validates"
grep -q "^Icon=$id$" "$stage/usr/share/applications/$id.desktop" || fail "desktop entry names another icon"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml" >/dev/null \
    || fail "appstreamcli: $(appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml")"
echo "ok - the AppStream metadata validates"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$stage/usr/share/metainfo/$id.metainfo.xml" \
    || fail "metainfo does not launch the desktop entry"
grep -q "<release version=\"$version\"" "$stage/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo names another version"
grep -q "<id>$id</id>" "$stage/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo names another id"
appstreamcli validate-tree --no-net "$stage" >"$stage/tree.log" 2>&1 || fail "validate-tree: $(cat "$stage/tree.log")"
echo "ok - the installed tree validates as one application, version $version"

# Another application id: every file is named and filled with it.
other="$stage/other"
cmake -S "$src" -B "$other/build" -G Ninja -DBUILD_TESTING=OFF -DKESTRUNE_APP_ID=org.example.KestruneCheck >/dev/null
tree="$other/usr/share"
mkdir -p "$tree/applications" "$tree/metainfo" "$tree/icons/hicolor/scalable/apps"
cp "$other/build/resources/org.example.KestruneCheck.desktop" "$tree/applications/"
cp "$other/build/resources/org.example.KestruneCheck.metainfo.xml" "$tree/metainfo/"
cp "$src/resources/icons/kestrune.svg" "$tree/icons/hicolor/scalable/apps/org.example.KestruneCheck.svg"
if grep -rl "$id" "$tree" >/dev/null; then fail "files made for another id still name $id"; fi
appstreamcli validate-tree --no-net "$other" >"$other/tree.log" 2>&1 || fail "validate-tree with another id: $(cat "$other/tree.log")"
echo "ok - with another application id the files carry that id and validate"
echo "1 passed, 0 failed"
