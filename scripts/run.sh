#!/usr/bin/env bash
# Installs what is missing, builds Kestrune and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
kestrune_install_missing "${kestrune_build_packages[@]}"

kestrune_build_release
echo "==> Starting $root/build/release/app/kestrune"
exec "$root/build/release/app/kestrune"
