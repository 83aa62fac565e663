#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Kestrune needs,
# but only those that are missing, and builds a release build. Sourced by the
# other scripts.
# The package lists are read by the scripts that source this one.
# shellcheck disable=SC2034
set -euo pipefail

kestrune_build_packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
    libgl-dev libxcb1-dev fonts-dejavu-core)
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

# kestrune_copy_source <tree> <folder>: copies the project's files, and only
# them, from the source tree into the folder (which exists), for a source
# package. When the tree is a git checkout (the top of its own work tree),
# they are the files git tracks, as they are in the tree (edits not yet
# committed included, files deleted left out): no build folder of any name and
# no other untracked file goes in. Otherwise (an unpacked release tarball, or
# no git on the machine) the whole tree goes, less what builds leave in it:
# build/, obj-*/, any other CMake build folder (one that holds a
# CMakeCache.txt), .git, and debhelper's folders and files in debian/.
kestrune_copy_source() {
    local tree="$1" dest="$2" top=""
    if command -v git >/dev/null; then
        # Files owned by another user are read as they are: only their names
        # are taken.
        top="$(git -c safe.directory='*' -C "$tree" rev-parse --show-toplevel 2>/dev/null || true)"
    fi
    if [ -n "$top" ] && [ "$(cd "$top" && pwd -P)" = "$(cd "$tree" && pwd -P)" ]; then
        (
            cd "$tree"
            git -c safe.directory='*' ls-files -z --cached | while IFS= read -r -d '' file; do
                if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
            done
        ) | tar -C "$tree" --null --no-recursion --verbatim-files-from -T - -cf - | tar -xf - -C "$dest"
        return
    fi
    local skip=(--exclude=./build --exclude=./.git --exclude=./obj-\* --exclude=./debian/.debhelper
        --exclude=./debian/kestrune --exclude=./debian/kestrune-dbgsym --exclude=./debian/tmp
        --exclude=./debian/files --exclude=./debian/\*.substvars --exclude=./debian/\*.log
        --exclude=./debian/debhelper-build-stamp) cache
    while IFS= read -r -d '' cache; do
        skip+=("--exclude=${cache%/CMakeCache.txt}")
    done < <(cd "$tree" && find . -name CMakeCache.txt -type f -print0)
    tar -C "$tree" "${skip[@]}" -cf - . | tar -xf - -C "$dest"
}
