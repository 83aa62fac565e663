#!/usr/bin/env bash
# Installs what is missing, builds Kestrune for release and makes its Debian
# package under build/package/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
kestrune_install_missing "${kestrune_build_packages[@]}" dpkg-dev file
build="$root/build/package"
echo "==> Configuring in $build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
echo "==> Building"
cmake --build "$build" --parallel
echo "==> Packaging"
(cd "$build" && cpack -G DEB)
ls "$build"/*.deb
