#!/usr/bin/env bash
# Installs what is missing, builds Kestrune for release and makes its Debian
# package under build/package/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
kestrune_install_missing "${kestrune_build_packages[@]}" dpkg-dev file
build="$root/build/package"
kestrune_build_release "$build"
echo "==> Packaging"
(cd "$build" && cpack -G DEB)
ls "$build"/*.deb
