#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Kestrune needs,
# but only those that are missing, and builds a release build. Sourced by the
# other scripts.
set -euo pipefail

kestrune_build_packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
    libgl-dev fonts-dejavu-core)
kestrune_test_packages=(xvfb xauth dbus dbus-x11 at-spi2-core python3 python3-pyatspi
    xdotool x11-utils openbox desktop-file-utils appstream dpkg-dev file procps
    lintian git weston qt6-wayland orca speech-dispatcher)

# Configures and builds the release build of CMakePresets.json (no tests) in
# build/release.
kestrune_build_release() {
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    echo "==> Configuring in $root/build/release"
    (cd "$root" && cmake --preset release >/dev/null)
    echo "==> Building"
    (cd "$root" && cmake --build --preset release --parallel)
}

kestrune_install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        echo "==> All needed packages are installed"
        return 0
    fi
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "==> Installing missing packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
