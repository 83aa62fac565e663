#!/usr/bin/env bash
# Installs what is missing, builds Kestrune and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
kestrune_install_missing "${kestrune_build_packages[@]}"

build="$root/build/release"
echo "==> Configuring in $build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
echo "==> Building"
cmake --build "$build" --parallel
echo "==> Starting $build/app/kestrune"
exec "$build/app/kestrune"
