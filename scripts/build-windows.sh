#!/usr/bin/env bash
# Builds Kestrune for 64-bit Windows on Debian 12, with Debian's MinGW-w64
# compiler (posix threads) and a Qt built here from Debian's own qt6-base
# source, and leaves the installer and a portable zip in build/windows/.
#   build-windows.sh          Qt (once), the program and its tests, both packages
#   build-windows.sh qt       only Qt for Windows
#   build-windows.sh app      Qt (once), then the program and its tests
# Qt is built once and kept in build/windows/qt-<version>-<hash of its options>/;
# a later run with the same version and options reuses it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
# shellcheck source=windows-env.sh
source "$root/scripts/windows-env.sh"

what="${1:-all}"
case "$what" in
    all | qt | app) ;;
    *) echo "usage: $0 [all|qt|app]" >&2; exit 2 ;;
esac

kestrune_install_missing "${kestrune_build_packages[@]}" "${kestrune_windows_packages[@]}"
kestrune_windows_build_qt
[ "$what" = qt ] && exit 0
kestrune_windows_build_app
[ "$what" = app ] && exit 0
kestrune_windows_package
