#!/usr/bin/env bash
# Builds the Debian source and binary packages twice with scripts/package.sh,
# in folders of this test's own and without calling apt, from two trees that
# differ as much as two users' can: one with its git history and one without
# (a release tarball), one with the tests on and one without, under umask 0022
# and 0002, with the second tree's files group-writable and older than the
# changelog's date, in two folders, two time zones and two locales; both must
# give the same bytes. Then checks them as a Debian maintainer would: lintian,
# the control fields, the changelog and the manual page, the binary's place,
# hardening and debug symbols, and an install, a start and a purge in a
# throw-away root.
#   check-package.sh <source-dir>
set -euo pipefail
src="$1"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

in_git() { [ "$(git -c safe.directory='*' -C "$1" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$1" && pwd -P)" ]; }
copy_tree() {  # copy_tree <dest> with-git|without-git
    mkdir -p "$1"
    if [ "$2" = without-git ] && in_git "$src"; then
        # A release tarball holds the project's files alone.
        git -c safe.directory='*' -C "$src" ls-files -z | tar -C "$src" --null --no-recursion --verbatim-files-from \
            -T - -cf - | tar -xf - -C "$1"
        return
    fi
    local skip=(--exclude=./build --exclude=./obj-\*)
    [ "$2" = with-git ] || skip+=(--exclude=./.git)
    tar -C "$src" "${skip[@]}" -cf - . | tar -xf - -C "$1"
}
build() {  # build <name> <tree> <umask> <tz> <locale> <extra DEB_BUILD_OPTIONS>
    (
        umask "$3"
        export TZ="$4" LC_ALL="$5" LANG="$5" KESTRUNE_NO_INSTALL=1
        export DEB_BUILD_OPTIONS="$6${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
        "$2/scripts/package.sh" "$tmp/$1" >"$tmp/$1.log" 2>&1
    ) || { cat "$tmp/$1.log"; fail "package.sh ($1)"; }
}
copy_tree "$tmp/a/kestrune" with-git
copy_tree "$tmp/elsewhere/b/deeper/src" without-git
# Both trees have a build folder of another name than build/, with a binary
# in it, that git does not know (cmake -B build-stable); the checkout has a
# file of the user's own besides. Neither goes into the source package.
for tree in "$tmp/a/kestrune" "$tmp/elsewhere/b/deeper/src"; do
    mkdir -p "$tree/build-stable/app"
    echo "CMAKE_PROJECT_NAME:STATIC=kestrune" >"$tree/build-stable/CMakeCache.txt"
    cp "$(type -P true)" "$tree/build-stable/app/kestrune"
done
strays='/build-stable(/|$)'
if in_git "$tmp/a/kestrune"; then
    echo "to do" >"$tmp/a/kestrune/my-notes.txt"
    strays='/build-stable(/|$)|/my-notes\.txt$'
fi
# A tree unpacked long ago by a user whose group may write.
find "$tmp/elsewhere/b/deeper/src" -exec touch --no-dereference --date=2001-02-03T04:05:06Z {} +
chmod -R g+w "$tmp/elsewhere/b/deeper/src"
# The first build runs the package's own tests, as Debian's build machines do.
build first "$tmp/a/kestrune" 0022 UTC C.UTF-8 ""
build second "$tmp/elsewhere/b/deeper/src" 0002 Pacific/Kiritimati C nocheck
grep -q "100% tests passed" "$tmp/first/kestrune.build.log" || fail "the package's tests did not run in the first build"
for one in "$tmp"/first/kestrune_*.deb "$tmp"/first/kestrune-dbgsym_*.*deb "$tmp"/first/kestrune_*.dsc \
    "$tmp"/first/kestrune_*.tar.*; do
    two="$tmp/second/${one##*/}"
    [ -f "$two" ] || fail "the second build made no ${one##*/}"
    cmp -s "$one" "$two" || fail "${one##*/}: the two builds gave different bytes"
done
in_source="$(tar -tJf "$(ls "$tmp"/first/kestrune_*.tar.xz)")"
! grep -E "$strays" <<<"$in_source" || fail "files that are not the project's went into the source package"
echo "ok - a build folder of another name and other files unknown to git stay out of the source package"
echo "ok - the same source and binary packages with and without .git and the tests, umask 0022 and 0002, old and group-writable files, two folders, time zones and locales"
deb="$(ls "$tmp"/first/kestrune_*.deb)"; dbgsym="$(ls "$tmp"/first/kestrune-dbgsym_*.*deb)"

lintian --pedantic --display-info --tag-display-limit 0 "$deb" "$dbgsym" "$(ls "$tmp"/first/*.dsc)" "$(ls "$tmp"/first/*.changes)" \
    >"$tmp/lintian" 2>&1 || true
if grep -E '^[EWIP]: ' "$tmp/lintian"; then fail "lintian reports tags without an override"; fi
echo "ok - lintian --pedantic: no tag"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kestrune ] || fail "Package: $(field Package)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends="$(field Depends)"
for need in libqt6widgets6 libqt6gui6 fonts-dejavu-core; do
    grep -q "$need" <<<"$depends" || fail "Depends lacks $need: $depends"
done
[ "$(field Recommends)" = "qt6-wayland, xdg-utils" ] || fail "Recommends: $(field Recommends)"
[ "$(field Description | wc -l)" -ge 3 ] || fail "no extended description"
echo "ok - Section games; Depends: $depends; Recommends: $(field Recommends)"

dpkg-deb -x "$deb" "$tmp/root"
version="$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)"
[ "$version" = "$(field Version)" ] || fail "debian/changelog's version $version is not the package's $(field Version)"
zcat "$tmp/root/usr/share/doc/kestrune/changelog.gz" | dpkg-parsechangelog -l - -S Version | grep -qx "$version" \
    || fail "the shipped changelog does not end at $version"
echo "ok - the changelog ends at version $version"
zcat "$tmp/root/usr/share/man/man6/kestrune.6.gz" >"$tmp/kestrune.6"
grep -q "^\.TH KESTRUNE 6 .*kestrune $version" "$tmp/kestrune.6" || fail "no manual page kestrune(6) for $version"
if command -v mandoc >/dev/null; then
    lint="$(mandoc -T lint -W warning "$tmp/kestrune.6" 2>&1 || true)"
    [ -z "$lint" ] || fail "mandoc -T lint: $lint"
fi
echo "ok - the manual page kestrune(6) passes mandoc's lint"
[ -f "$tmp/root/usr/share/doc/kestrune/copyright" ] || fail "no copyright file"

bin="$tmp/root/usr/games/kestrune"
[ -x "$bin" ] || fail "the program is not /usr/games/kestrune"
[ ! -e "$tmp/root/usr/bin" ] || fail "something in /usr/bin"
# Read whole, not piped into grep -q, which would cut readelf short.
segments="$(readelf -lW "$bin")"; dynamic="$(readelf -dW "$bin")"; symbols="$(readelf -W --dyn-syms "$bin")"
grep -q GNU_RELRO <<<"$segments" || fail "no RELRO"
grep -q 'BIND_NOW' <<<"$dynamic" || fail "not linked with -z now"
grep -q 'PIE' <<<"$dynamic" || fail "not PIE"
! grep -qE 'RUNPATH|RPATH' <<<"$dynamic" || fail "the binary carries a run path: $(grep -E 'RUNPATH|RPATH' <<<"$dynamic")"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -qE '__[a-z_]+_chk@' <<<"$symbols" || fail "no fortified functions (_FORTIFY_SOURCE)"
echo "ok - hardened: RELRO, bind now, PIE, stack protector, fortified functions; no run path"
id="$(readelf -nW "$bin" | sed -n 's/.*Build ID: //p')"
[ -n "$id" ] || fail "no build id"
debug_files="$(dpkg-deb -c "$dbgsym")"
grep -q "usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" <<<"$debug_files" \
    || fail "the debug symbols are not those of build id $id"
echo "ok - kestrune-dbgsym carries the symbols of build id $id"
"$bin" --version | grep -qx "kestrune $version" || fail "--version: $("$bin" --version)"
echo "ok - the packaged program says its version"

# Installed, started and purged in a root of its own.
if [ "$(id -u)" -eq 0 ]; then
    r="$tmp/throwaway"
    mkdir -p "$r/var/lib/dpkg/info" "$r/var/lib/dpkg/updates" "$r/var/lib/dpkg/triggers"
    touch "$r/var/lib/dpkg/status"
    dpkg --root="$r" --force-depends --force-script-chrootless -i "$deb" >"$tmp/dpkg.log" 2>&1 \
        || { cat "$tmp/dpkg.log"; fail "dpkg -i"; }
    "$r/usr/games/kestrune" --version | grep -qx "kestrune $version" || fail "the installed program does not start"
    dpkg --root="$r" --force-script-chrootless --purge kestrune >>"$tmp/dpkg.log" 2>&1 \
        || { cat "$tmp/dpkg.log"; fail "dpkg --purge"; }
    left="$(find "$r/usr" -type f 2>/dev/null || true)"
    [ -z "$left" ] || fail "the purge left files: $left"
    echo "ok - installed, started and purged in a throw-away root"
else
    echo "skip - installing in a throw-away root needs root"
fi
echo "1 passed, 0 failed"
