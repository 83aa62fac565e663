#!/usr/bin/env bash
# Installs what is missing and makes Kestrune's Debian package under
# build/package/ (or the folder given): built with the distribution's flags
# (dpkg-buildflags, all hardening on), every date in it taken from the last
# commit, so that two runs on the same commit give the same bytes.
#   package.sh [output-folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
kestrune_install_missing "${kestrune_build_packages[@]}" dpkg-dev file git
out="${1:-$root/build/package}"
mkdir -p "$out"

SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)"
export SOURCE_DATE_EPOCH QT_RCC_SOURCE_DATE_OVERRIDE="$SOURCE_DATE_EPOCH"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
flag() { dpkg-buildflags --get "$1"; }
cd "$root"
echo "==> Configuring in build/package"
cmake --preset package \
    -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" >/dev/null
echo "==> Building"
cmake --build --preset package --parallel
echo "==> Packaging"
cpack -G DEB -B "$out" --config build/package/CPackConfig.cmake >/dev/null
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb
