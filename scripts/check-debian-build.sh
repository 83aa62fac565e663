#!/usr/bin/env bash
# Builds the Debian packages as Debian's build machines do, and tests them as
# Debian's CI does: in a minimal Debian 12 root (debootstrap --variant=minbase)
# that has build-essential and the Build-Depends and nothing else, without
# /proc, as a user that is not root, with the package's own tests on; then
# installs autopkgtest there and runs the package's autopkgtests on the result.
# Needs root (debootstrap, chroot) and the configured Debian mirror.
#   check-debian-build.sh [root-folder]
# The root is made in the folder given (or a new temporary one) when it holds
# none yet; one made before is used again, as it is.
set -euo pipefail
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$src/scripts/deps.sh"
[ "$(id -u)" -eq 0 ] || { echo "check-debian-build.sh needs root (debootstrap and chroot)"; exit 1; }
root="${1:-$(mktemp -d)}"
mounted=()
cleanup() {
    local m
    for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null || true; done
}
trap cleanup EXIT
in_root() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 "$@"; }

mirror="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)"
[ -n "$mirror" ] || mirror="$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null)"
[ -n "$mirror" ] || { echo "no Debian mirror is configured on this machine"; exit 1; }
if [ ! -x "$root/usr/bin/apt-get" ]; then
    command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
    echo "==> debootstrap --variant=minbase bookworm $root"
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 \
        || { tail -n 20 "$root.debootstrap.log"; exit 1; }
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount --bind /dev "$root/dev"; mounted=("$root/dev" "${mounted[@]}")
mount -t devpts -o newinstance devpts "$root/dev/pts"; mounted=("$root/dev/pts" "${mounted[@]}")

version="$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)"
build="$root/build"
rm -rf "$build"
mkdir -p "$build/kestrune-$version"
# The project's files only, as scripts/package.sh takes them.
kestrune_copy_source "$src" "$build/kestrune-$version"

echo "==> build-essential and the Build-Depends, nothing else"
in_root apt-get update -qq
DEBIAN_FRONTEND=noninteractive in_root apt-get install -y -qq --no-install-recommends build-essential dpkg-dev >/dev/null
DEBIAN_FRONTEND=noninteractive in_root sh -c "cd /build/kestrune-$version && apt-get build-dep -y -qq ./" >/dev/null
in_root sh -c 'id builder >/dev/null 2>&1 || useradd --create-home builder'
in_root chown -R builder: /build

echo "==> dpkg-buildpackage -us -uc, as a user, without /proc"
[ ! -e "$root/proc/self" ] || { echo "the root has /proc mounted: unmount it first"; exit 1; }
if ! in_root su builder -s /bin/sh -c "cd /build/kestrune-$version && DEB_BUILD_OPTIONS=parallel=$(nproc) dpkg-buildpackage -us -uc" \
    >"$build/build.log" 2>&1; then
    tail -n 60 "$build/build.log"
    echo "FAIL: dpkg-buildpackage in a minimal root"
    exit 1
fi
grep -E "tests passed|tests failed" "$build/build.log"
ls "$build"/*.deb "$build"/*.dsc

echo "==> autopkgtest on the result"
mount -t proc proc "$root/proc"; mounted=("$root/proc" "${mounted[@]}")
DEBIAN_FRONTEND=noninteractive in_root apt-get install -y -qq --no-install-recommends autopkgtest >/dev/null
if ! in_root sh -c "cd /build && autopkgtest kestrune_${version}_*.changes -- null" >"$build/autopkgtest.log" 2>&1; then
    tail -n 60 "$build/autopkgtest.log"
    echo "FAIL: autopkgtest"
    exit 1
fi
sed -n '/@@@@@@@@@@@@@@@@@@@@ summary/,/Binaries:/p' "$build/autopkgtest.log"
echo "ok - built with its Build-Depends only and its tests on; autopkgtest passes"
