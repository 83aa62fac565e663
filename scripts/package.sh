#!/usr/bin/env bash
# Makes Kestrune's Debian packages, the program and its debug symbols, with
# dpkg-buildpackage from debian/: from a copy of the source tree in a folder
# of its own, so that nothing is built in the tree and no git history is
# needed (every date comes from debian/changelog). The packages, with their
# .buildinfo and .changes, go to build/package/ (or the folder given).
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
tar -C "$root" --exclude=./build --exclude=./.git --exclude=./obj-\* --exclude=./debian/.debhelper \
    --exclude=./debian/kestrune --exclude=./debian/kestrune-dbgsym --exclude=./debian/tmp \
    --exclude=./debian/files --exclude=./debian/\*.substvars --exclude=./debian/\*.log -cf - . | tar -xf - -C "$src"

case " ${DEB_BUILD_OPTIONS:-} " in
    *" parallel="*) ;;
    *) DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(kestrune_jobs)" ;;
esac
export DEB_BUILD_OPTIONS
echo "==> dpkg-buildpackage -us -uc -b (DEB_BUILD_OPTIONS=$DEB_BUILD_OPTIONS)"
(cd "$src" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
rm -f "$out"/kestrune_* "$out"/kestrune-dbgsym_*
# No debug symbols with DEB_BUILD_OPTIONS=nostrip.
for made in "$work"/kestrune_*.deb "$work"/kestrune-dbgsym_*.*deb "$work"/kestrune_*.buildinfo "$work"/kestrune_*.changes; do
    [ ! -e "$made" ] || cp "$made" "$out/"
done
ls "$out"/*deb
