#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Static Qt for Windows, built once from Debian's own qt6-base source of the
# same version as the installed qt6-base-dev (whose moc, rcc and uic the
# cross build uses), into a cache folder outside the clone. Prints that
# folder's path on the last line of its output. A second run finds it there.
#   qt-windows.sh [JOBS]
# QT_WINDOWS_CACHE overrides the cache root.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
jobs=${1:-2}

version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) || {
    echo "qt-windows: qt6-base-dev is not installed; its host tools must match the Qt built for Windows." >&2
    exit 1
}
upstream=${version%%+*}
upstream=${upstream#*:}

# The folder's name covers the version and what shapes the build: the
# options and the toolchain file.
options_file="$here/qt-options.txt"
toolchain="$here/mingw-toolchain.cmake"
hash=$(cat "$options_file" "$toolchain" | sha256sum | cut -c1-12)
cache_root=${QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bsp-lesson}
prefix="$cache_root/qt-windows-$version-$hash"
work="$cache_root/work-$version-$hash"
apt_dir="$work/apt"
src_dir="$work/src"

# What goes beside the programs: the licences of Qt and of the parts of it
# that the static programs contain, those of the mingw-w64 run-time, and the
# source tarballs the build was made from (a copy of the corresponding
# source). Also the toolchain file, so that the folder stands on its own.
finish() {
    lic="$prefix/licenses"
    rm -rf "$lic" "$prefix/source"
    mkdir -p "$lic/qt" "$prefix/source"
    cp "$src_dir"/LICENSES/* "$lic/qt/"
    cp "$src_dir/debian/copyright" "$lic/qt/debian-copyright.txt"
    # Bundled libraries built into Qt Core and Qt Gui for Windows; the others
    # of src/3rdparty (JPEG, XCB, D-Bus, Android, WebAssembly, ...) are not.
    for part in freetype harfbuzz-ng md4c libpng zlib pcre2 double-conversion pixman easing icc \
                blake2 md4 md5 sha1 sha3 rfc6234 tinycbor; do
        [ -d "$src_dir/src/3rdparty/$part" ] || continue
        mkdir -p "$lic/3rdparty/$part"
        for f in "$src_dir/src/3rdparty/$part"/*; do
            case "${f##*/}" in
                *LICEN[CS]E*|COPYING*|*_LICENSE|qt_attribution.json) cp "$f" "$lic/3rdparty/$part/" ;;
            esac
        done
    done
    mkdir -p "$lic/mingw-w64"
    cp /usr/share/doc/mingw-w64-common/copyright "$lic/mingw-w64/mingw-w64-copyright.txt"
    cp /usr/share/doc/gcc-mingw-w64-base/copyright "$lic/mingw-w64/gcc-runtime-copyright.txt"
    cp "$apt_dir"/dl/qt6-base_* "$prefix/source/"
    cp "$here/qt-windows.sh" "$options_file" "$toolchain" "$prefix/source/"
    # Qt's toolchain file loads ours from the folder, not from this clone.
    cp "$toolchain" "$prefix/lib/cmake/mingw-toolchain.cmake"
    sed -i 's|^\(set(__qt_chainload_toolchain_file\) "[^"]*")|\1 "${CMAKE_CURRENT_LIST_DIR}/../mingw-toolchain.cmake")|' \
        "$prefix/lib/cmake/Qt6/qt.toolchain.cmake"
    grep -q 'CMAKE_CURRENT_LIST_DIR}/../mingw-toolchain.cmake' "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" || {
        echo "qt-windows: could not point $prefix/lib/cmake/Qt6/qt.toolchain.cmake at its toolchain file" >&2
        exit 1
    }
    echo "$version" >"$prefix/.complete"
}

if [ -f "$prefix/.complete" ]; then
    echo "qt-windows: reusing $prefix" >&2
    echo "$prefix"
    exit 0
fi
mkdir -p "$work"

# --- The source, through an apt set-up of our own -------------------------
# deb-src lines for the suites the system already uses, in a list of our own:
# apt's lists, cache and state for this live under $work/apt, and the
# system's sources, lists and caches are neither read for sources nor written.
if [ ! -f "$src_dir/.unpacked" ]; then
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$apt_dir/dl"
    list="$apt_dir/sources.list"
    : >"$list"
    # One deb-src line per deb line of the system's set-up (one-line and
    # deb822 forms), so that the same mirror and suites serve the source.
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f" >>"$list"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk '
          function flush() { if (types ~ /deb/ && uris != "") {
              n = split(suites, s, " "); for (i = 1; i <= n; i++)
                printf "deb-src %s%s %s %s\n", (signed != "" ? "[signed-by=" signed "] " : ""), uris, s[i], comps } 
              types = uris = suites = comps = signed = "" }
          /^[[:space:]]*$/ { flush(); next }
          /^#/ { next }
          /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
          /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
          /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
          /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
          /^Signed-By:/ { sub(/^Signed-By:[[:space:]]*/, ""); signed = $0 }
          END { flush() }' "$f" >>"$list"
    done
    [ -s "$list" ] || { echo "qt-windows: no Debian sources found in /etc/apt to fetch qt6-base from." >&2; exit 1; }
    set -- -o Dir::Etc::SourceList="$list" -o Dir::Etc::SourceParts="$apt_dir/parts" \
           -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
           -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache="" \
           -o Debug::NoLocking=1 -o APT::Sandbox::User=root
    echo "qt-windows: fetching the qt6-base $version source list" >&2
    apt-get "$@" -qq update
    if ! apt-get "$@" -qq source --only-source --print-uris "qt6-base=$version" >/dev/null 2>&1; then
        echo "qt-windows: the source of qt6-base $version (the installed qt6-base-dev) is not to be had from" >&2
        echo "  the suites in /etc/apt. The Windows Qt must be the same version as the host tools:" >&2
        echo "  upgrade qt6-base-dev to the suite's version (apt-get install qt6-base-dev), then run again." >&2
        exit 1
    fi
    (cd "$apt_dir/dl" && apt-get "$@" -qq source --download-only --only-source "qt6-base=$version")
    rm -rf "$src_dir"
    dsc=$(ls "$apt_dir"/dl/qt6-base_*.dsc)
    dpkg-source --no-check -x "$dsc" "$src_dir" >&2
    touch "$src_dir/.unpacked"
fi

# --- The build ----------------------------------------------------------------
build_dir="$work/build"
# The options file holds one -D per line; comments and blank lines are skipped.
qt_options=$(grep -v '^[[:space:]]*\(#\|$\)' "$options_file")
# shellcheck disable=SC2086
cmake -S "$src_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    $qt_options >&2
cmake --build "$build_dir" -j "$jobs" >&2
rm -rf "$prefix"
cmake --install "$build_dir" >&2
finish
rm -rf "$build_dir"
echo "$prefix"
