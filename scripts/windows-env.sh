#!/usr/bin/env bash
# What building and testing Kestrune for Windows shares: the packages, the
# places under build/windows/, Qt for Windows built from Debian's qt6-base
# source, the program's build, its packages, and Wine. Sourced by
# scripts/build-windows.sh and the Windows round of scripts/test.sh.
# The lists and places are read by the scripts that source this one.
# shellcheck disable=SC2034
set -euo pipefail

kestrune_windows_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kestrune_windows_dir="$kestrune_windows_root/build/windows"
kestrune_mingw=x86_64-w64-mingw32
# Debian's packages only: the compiler, Wine (64-bit alone), NSIS, zip, what
# unpacking and building Qt's source takes, and what the scenario under Wine
# drives and reads the program with (xclip for the message box's text).
kestrune_windows_packages=(g++-mingw-w64-x86-64-posix wine64 nsis zip dpkg-dev cmake ninja-build
    perl python3 xvfb xauth openbox xdotool x11-utils procps poppler-utils xclip)

# The host's Qt, whose tools (moc, rcc, uic) the Windows build runs: the
# Windows Qt is built from the same source version.
kestrune_qt_debian_version() {
    dpkg-query -W -f='${Version}' qt6-base-dev
}
kestrune_qt_version() {
    local v
    v="$(kestrune_qt_debian_version)"
    v="${v%%+*}"
    echo "${v%%-*}"
}

# Qt's configure options for Windows. Changing them (or the toolchain file)
# gives another folder, so a build with other options is never taken for this one.
kestrune_qt_options=(-release -shared -nomake examples -nomake tests
    -no-feature-network -no-feature-sql -no-feature-concurrent -no-feature-xml
    -no-dbus -no-opengl -no-feature-tabletevent -no-icu -no-openssl
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
    -qt-host-path /usr)

kestrune_qt_prefix() {
    local hash
    hash="$({ kestrune_qt_debian_version; printf '%s\n' "${kestrune_qt_options[@]}";
        cat "$kestrune_windows_root/cmake/mingw-w64-x86_64.cmake"; } | sha256sum | cut -c1-12)"
    echo "$kestrune_windows_dir/qt-$(kestrune_qt_version)-$hash"
}

# Writes the deb-src entries of the configured Debian mirror (read from the
# system's own apt sources, one-line or deb822) into a private sources folder.
kestrune_write_private_sources() {
    local out="$1" codename
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    local entry
    entry="$(
        {
            # deb822 stanzas: the first "deb" one with the release's suite and main.
            for f in /etc/apt/sources.list.d/*.sources; do
                [ -r "$f" ] && { cat "$f"; echo; }
            done
        } | awk -v suite="$codename" '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") &&
                    (" " comps " ") ~ / main / && uri != "" && found == "") {
                    split(uri, u, " "); found = u[1] "\t" key
                }
                types = ""; suites = ""; comps = ""; uri = ""; key = ""
            }
            /^[ \t]*$/ { flush(); next }
            /^#/ { next }
            /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
            /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uri = $0 }
            /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
            /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
            /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); key = $0 }
            END { flush(); if (found != "") print found }'
    )"
    if [ -z "$entry" ] && [ -r /etc/apt/sources.list ]; then
        # One-line form: "deb [options] URI suite components".
        entry="$(awk -v suite="$codename" '
            $1 == "deb" { i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                if ($(i + 1) == suite) { print $i "\t"; exit } }' /etc/apt/sources.list)"
    fi
    [ -n "$entry" ] || { echo "==> No Debian $codename mirror in the system's apt sources" >&2; return 1; }
    local uri="${entry%%$'\t'*}" key="${entry#*$'\t'}"
    {
        echo "Types: deb-src"
        echo "URIs: $uri"
        echo "Suites: $codename $codename-updates"
        echo "Components: main"
        [ -z "$key" ] || echo "Signed-By: $key"
    } >"$out/debian-src.sources"
}

# Fetches Debian's qt6-base source of the host's version into $1 and unpacks it
# there with Debian's patches applied, through an apt configuration of its own:
# the system's apt sources and lists are left as they are.
kestrune_fetch_qt_source() {
    local work="$1" apt="$kestrune_windows_dir/apt" version
    version="$(kestrune_qt_debian_version)"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$work"
    : >"$apt/sources.list"
    kestrune_write_private_sources "$apt/sources.list.d"
    local conf=(-o Dir::Etc::SourceList="$apt/sources.list"
        -o Dir::Etc::SourceParts="$apt/sources.list.d"
        -o Dir::State::Lists="$apt/lists"
        -o Dir::Cache="$apt/cache")
    echo "==> Reading the source lists of the configured Debian mirror (private apt configuration in $apt)"
    apt-get "${conf[@]}" update -qq
    echo "==> Fetching the source of qt6-base $version"
    (cd "$work" && apt-get "${conf[@]}" source --download-only -qq "qt6-base=$version")
    local dsc
    dsc="$(find "$work" -maxdepth 1 -name 'qt6-base_*.dsc' -print -quit)"
    echo "==> Unpacking it with Debian's patches"
    rm -rf "$work/src"
    (cd "$work" && dpkg-source --no-check -x "$(basename "$dsc")" src >/dev/null)
}

# Builds Qt for Windows once: Core, Gui, Widgets, PrintSupport and Test, with
# its own zlib, png, jpeg, freetype, harfbuzz and pcre2; reused when it is there.
kestrune_windows_build_qt() {
    local prefix
    prefix="$(kestrune_qt_prefix)"
    if [ -f "$prefix/.complete" ]; then
        echo "==> Qt for Windows is there: $prefix"
        return 0
    fi
    local work="$kestrune_windows_dir/qt-source" build
    build="$kestrune_windows_dir/qt-build-$(basename "$prefix")"
    kestrune_fetch_qt_source "$work"
    rm -rf "$build" "$prefix"
    mkdir -p "$build" "$prefix"
    # The toolchain file is kept with the Qt it built: the program's build
    # goes through Qt's own toolchain file, which loads this one.
    cp "$kestrune_windows_root/cmake/mingw-w64-x86_64.cmake" "$prefix/mingw-w64-x86_64.cmake"
    echo "==> Configuring Qt $(kestrune_qt_version) for Windows in $build"
    local start=$SECONDS
    (cd "$build" && "$work/src/configure" -prefix "$prefix" -xplatform win32-g++ \
        "${kestrune_qt_options[@]}" -- -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DBUILD_WITH_PCH=OFF >"$build/configure.log" 2>&1) ||
        { tail -40 "$build/configure.log"; return 1; }
    echo "==> Building Qt for Windows ($(kestrune_jobs) jobs; about 2,300 s of processor time)"
    cmake --build "$build" --parallel "$(kestrune_jobs)" >"$build/build.log" 2>&1 ||
        { grep -B2 -A8 -m5 'error' "$build/build.log" | head -60; return 1; }
    cmake --install "$build" >"$build/install.log" 2>&1 || { tail -20 "$build/install.log"; return 1; }
    echo "$((SECONDS - start))" >"$prefix/.build-seconds"
    touch "$prefix/.complete"
    rm -rf "$build"
    echo "==> Qt for Windows built in $((SECONDS - start)) s: $prefix"
}

# Wine: the 64-bit loader itself (/usr/bin/wine wants the 32-bit one), quiet,
# without the browser and .NET engines it would offer to download, in the
# prefix given.
kestrune_wine=/usr/lib/wine/wine64
kestrune_wine_env() {
    export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}
# Makes the prefix once, before anything runs in it side by side.
kestrune_wine_boot() {
    kestrune_wine_env "$1"
    mkdir -p "$1"
    "$kestrune_wine" wineboot --init >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver -w 2>/dev/null || true
}

kestrune_mingw_runtime_dir() {
    dirname "$("$kestrune_mingw-g++-posix" -print-file-name=libstdc++-6.dll)"
}

# What the program loads, put beside it as Windows finds it: Qt's DLLs, the
# windows platform and style plugins, and the MinGW runtime. With "tests",
# what the unit tests load too (Qt Test, the offscreen platform).
kestrune_windows_deploy_runtime() {
    local to="$1" with="${2:-}" qt rt
    qt="$(kestrune_qt_prefix)"
    rt="$(kestrune_mingw_runtime_dir)"
    mkdir -p "$to/platforms" "$to/styles"
    local dlls=(Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport)
    [ "$with" = tests ] && dlls+=(Qt6Test)
    local d
    for d in "${dlls[@]}"; do
        cp -u "$qt/bin/$d.dll" "$to/"
    done
    cp -u "$qt/plugins/platforms/qwindows.dll" "$to/platforms/"
    [ "$with" = tests ] && cp -u "$qt/plugins/platforms/qoffscreen.dll" "$to/platforms/"
    cp -u "$qt/plugins/styles/qwindowsvistastyle.dll" "$to/styles/"
    cp -u "$rt/libstdc++-6.dll" "$rt/libgcc_s_seh-1.dll" "/usr/$kestrune_mingw/lib/libwinpthread-1.dll" "$to/"
}

kestrune_windows_app_dir="$kestrune_windows_dir/app"
# The unit tests' offscreen platform reads its fonts from a folder, with no
# fallback for a family it lacks: DejaVu Sans alone (fonts-dejavu-core), which every family
# resolves to as on Linux, in a folder of the build's own.
kestrune_test_fonts_dir="$kestrune_windows_app_dir/test-fonts"
kestrune_make_test_fonts() {
    mkdir -p "$kestrune_test_fonts_dir"
    cp -u /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
        "$kestrune_test_fonts_dir/"
}
kestrune_windows_build_prefix="$kestrune_windows_dir/wine-build"

# The program and its unit tests for Windows, warnings as errors.
kestrune_windows_build_app() {
    local prefix
    prefix="$(kestrune_qt_prefix)"
    kestrune_wine_boot "$kestrune_windows_build_prefix"
    echo "==> Configuring the Windows build in $kestrune_windows_app_dir"
    cmake -S "$kestrune_windows_root" -B "$kestrune_windows_app_dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_WERROR=ON \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$kestrune_wine" \
        -DKESTRUNE_TEST_ENVIRONMENT="WINEPREFIX=$WINEPREFIX;WINEDEBUG=-all;WINEDLLOVERRIDES=$WINEDLLOVERRIDES;KESTRUNE_TEST_FONTDIR=Z:$kestrune_test_fonts_dir" \
        >/dev/null
    # The build runs its icon tool under Wine: the DLLs go beside it first.
    kestrune_windows_deploy_runtime "$kestrune_windows_app_dir" tests
    kestrune_make_test_fonts
    echo "==> Building for Windows"
    QT_QPA_PLATFORM=offscreen cmake --build "$kestrune_windows_app_dir" --parallel "$(kestrune_jobs)"
}

# The deployed files, stripped, in build/windows/stage/Kestrune; the installer
# (NSIS) and the portable zip of the same files in build/windows/.
kestrune_windows_package() {
    local version stage="$kestrune_windows_dir/stage" out="$kestrune_windows_dir"
    version="$(sed -n 's/^project(kestrune VERSION \([0-9.]*\).*/\1/p' "$kestrune_windows_root/CMakeLists.txt")"
    rm -rf "$stage"
    mkdir -p "$stage/Kestrune"
    cp "$kestrune_windows_app_dir/kestrune.exe" "$stage/Kestrune/"
    kestrune_windows_deploy_runtime "$stage/Kestrune"
    find "$stage/Kestrune" -type f \( -name '*.exe' -o -name '*.dll' \) -exec "$kestrune_mingw-strip" --strip-unneeded {} +
    cp "$kestrune_windows_app_dir/resources/kestrune.ico" "$stage/"
    # The uninstaller removes what was installed, file by file, folders last
    # ($INSTDIR is NSIS's, not the shell's).
    # shellcheck disable=SC2016
    (cd "$stage/Kestrune" && {
        find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|^|  Delete "$INSTDIR\\|; s|$|"|'
        find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|^|  RMDir "$INSTDIR\\|; s|$|"|'
    }) >"$stage/uninstall-files.nsh"
    local setup="$out/kestrune-$version-setup.exe" zip="$out/kestrune-$version-windows-x64.zip"
    echo "==> Making the installer $setup"
    rm -f "$setup" "$zip"
    makensis -V2 -DVERSION="$version" -DSTAGE="$stage/Kestrune" -DOUTFILE="$setup" \
        "$kestrune_windows_root/resources/windows/kestrune.nsi"
    echo "==> Making the portable zip $zip"
    (cd "$stage" && rm -rf "Kestrune-$version" && cp -r Kestrune "Kestrune-$version" &&
        TZ=UTC find "Kestrune-$version" -exec touch -d @0 {} + && zip -qrX "$zip" "Kestrune-$version" && rm -rf "Kestrune-$version")
    echo "==> $(du -k "$setup" | cut -f1) KiB installer, $(du -k "$zip" | cut -f1) KiB zip, $(du -sk "$stage/Kestrune" | cut -f1) KiB installed"
}
