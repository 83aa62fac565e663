#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Kestrune needs,
# but only those that are missing, and builds a release build. Sourced by the
# other scripts.
# The package lists are read by the scripts that source this one.
# shellcheck disable=SC2034
set -euo pipefail

kestrune_build_packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
    libgl-dev fonts-dejavu-core)
# What scripts/package.sh needs on top of the build's packages.
kestrune_package_packages=(build-essential dpkg-dev debhelper fakeroot)
kestrune_test_packages=(xvfb xauth dbus dbus-x11 at-spi2-core python3 python3-pyatspi
    xdotool x11-utils openbox desktop-file-utils appstream dpkg-dev file procps
    lintian git weston qt6-wayland orca speech-dispatcher build-essential debhelper fakeroot mandoc
    shellcheck pyflakes3 xserver-xephyr x11-xserver-utils poppler-utils locales cups printer-driver-cups-pdf)

# The number of jobs for builds: CMAKE_BUILD_PARALLEL_LEVEL, or every processor.
kestrune_jobs() {
    echo "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
}

# Configures and builds the release build of CMakePresets.json (no tests) in
# build/release.
kestrune_build_release() {
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    echo "==> Configuring in $root/build/release"
    (cd "$root" && cmake --preset release >/dev/null)
    echo "==> Building"
    (cd "$root" && cmake --build --preset release --parallel "$(kestrune_jobs)")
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
    # Another package manager at work (unattended upgrades on a fresh
    # desktop) holds apt's locks for a while: wait for it, and say so.
    local wait=(-o DPkg::Lock::Timeout=900)
    local tries=0
    until "${sudo[@]}" apt-get "${wait[@]}" update -qq; do
        tries=$((tries + 1))
        [ "$tries" -lt 90 ] || { echo "==> apt-get update kept failing; giving up"; return 1; }
        echo "==> Waiting for another package manager to finish (apt-get update failed, try $tries of 90)"
        sleep 10
    done
    # apt says "Waiting for cache lock ... held by process ..." while it waits.
    echo "==> (if another package manager holds apt's lock, this waits for it up to 15 minutes)"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}
