#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's commands on a machine that has no make yet (a fresh Debian has
# none): installs make with apt-get, through sudo when not root, and hands the
# arguments over to it. Where make is installed this only passes them on.
#   ./make run      ./make test      ./make package
cd "$(dirname "$0")" || exit 1
self=$(readlink -f -- "$0")

# make on the PATH, but never this script (a PATH holding "." would find it).
find_make() {
    old_ifs=$IFS
    IFS=:
    for dir in $PATH; do
        if [ -x "${dir:-.}/make" ] && [ ! -d "${dir:-.}/make" ] \
            && [ "$(readlink -f -- "${dir:-.}/make")" != "$self" ]; then
            IFS=$old_ifs
            echo "${dir:-.}/make"
            return 0
        fi
    done
    IFS=$old_ifs
    return 1
}

if ! found=$(find_make); then
    if [ "$(id -u)" = 0 ]; then
        as_root=""
    elif command -v sudo >/dev/null 2>&1; then
        as_root="sudo"
    else
        echo "make is missing, and installing it needs root: run this as root, or install sudo." >&2
        exit 1
    fi
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "make is missing: install it with your system's package manager." >&2
        exit 1
    fi
    echo "Installing: make"
    $as_root apt-get update -qq &&
        $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends make ||
        exit 1
    found=$(find_make) || { echo "make is still missing after its installation." >&2; exit 1; }
fi
exec "$found" "$@"
