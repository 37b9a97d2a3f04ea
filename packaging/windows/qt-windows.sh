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

# The folder's name covers the version and everything that shapes the build:
# the options below, the toolchain file and this script.
options_file="$here/qt-options.txt"
toolchain="$here/mingw-toolchain.cmake"
hash=$(cat "$options_file" "$toolchain" "$0" | sha256sum | cut -c1-12)
cache_root=${QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bsp-lesson}
prefix="$cache_root/qt-windows-$version-$hash"
if [ -f "$prefix/.complete" ]; then
    echo "qt-windows: reusing $prefix" >&2
    echo "$prefix"
    exit 0
fi

work="$cache_root/work-$version-$hash"
apt_dir="$work/apt"
mkdir -p "$work"

# --- The source, through an apt set-up of our own -------------------------
# deb-src lines for the suites the system already uses, in a list of our own:
# apt's lists, cache and state for this live under $work/apt, and the
# system's sources, lists and caches are neither read for sources nor written.
src_dir="$work/src"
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
cmake --install "$build_dir" >&2
# The licence texts of Qt and of what it bundles go with the programs.
mkdir -p "$prefix/licenses"
cp "$src_dir"/LICENSE* "$prefix/licenses/" 2>/dev/null || true
cp "$src_dir/debian/copyright" "$prefix/licenses/debian-copyright"
for f in "$apt_dir"/dl/qt6-base_*; do
    [ -f "$f" ] || continue
    mkdir -p "$prefix/source"; cp "$f" "$prefix/source/"
done
echo "$version" >"$prefix/.complete"
rm -rf "$build_dir"
echo "$prefix"
