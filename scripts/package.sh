#!/usr/bin/env bash
# Makes Kestrune's Debian packages, the source package, the program and its
# debug symbols, with dpkg-buildpackage from debian/: from a copy of the source tree in a folder
# of its own, so that nothing is built in the tree and no git history is
# needed (every date comes from debian/changelog). The packages, with their
# .buildinfo, .changes and the build's log, go to build/package/ (or the
# folder given).
#   package.sh [output-folder]
# DEB_BUILD_OPTIONS (parallel=, nocheck, nostrip) are passed on; without
# parallel=, the build uses CMAKE_BUILD_PARALLEL_LEVEL or every processor.
# KESTRUNE_NO_INSTALL=1 installs nothing (the suite's package test).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
if [ "${KESTRUNE_NO_INSTALL:-0}" != 1 ]; then
    kestrune_install_missing "${kestrune_build_packages[@]}" "${kestrune_package_packages[@]}"
fi
out="${1:-$root/build/package}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
src="$work/kestrune-$version"
mkdir "$src"
echo "==> Copying the source tree to $src"
# The project's files only: in a git checkout those git tracks, so that no
# build folder of another name (cmake -B build-stable) nor any other untracked
# file goes into the source package (kestrune_copy_source in deps.sh).
kestrune_copy_source "$root" "$src"

# The same bytes from every tree: whatever times and modes its files have (a
# checkout older than the changelog's date, a umask of 0002), the copy's are
# the changelog's date and 0644 or 0755. dpkg only pulls newer times down, and
# the source tarball keeps the modes it finds.
epoch="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)"
find "$src" -exec touch --no-dereference --date="@$epoch" {} +
chmod -R u+rwX,go+rX,go-w "$src"

case " ${DEB_BUILD_OPTIONS:-} " in
    *" parallel="*) ;;
    *) DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(kestrune_jobs)" ;;
esac
export DEB_BUILD_OPTIONS
echo "==> dpkg-buildpackage -us -uc (DEB_BUILD_OPTIONS=$DEB_BUILD_OPTIONS)"
(cd "$src" && dpkg-buildpackage -us -uc) >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
rm -f "$out"/kestrune_* "$out"/kestrune-dbgsym_*
cp "$work/build.log" "$out/kestrune.build.log"
# No debug symbols with DEB_BUILD_OPTIONS=nostrip.
for made in "$work"/kestrune_*.deb "$work"/kestrune-dbgsym_*.*deb "$work"/kestrune_*.buildinfo "$work"/kestrune_*.changes \
    "$work"/kestrune_*.dsc "$work"/kestrune_*.tar.*; do
    [ ! -e "$made" ] || cp "$made" "$out/"
done
ls "$out"/*deb
