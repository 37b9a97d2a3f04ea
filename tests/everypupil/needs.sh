#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test where the programs it starts are installed; otherwise reports it
# skipped (exit 77) naming what is missing and the packages that bring it:
#   needs.sh PROGRAM=PACKAGE... -- COMMAND [ARGUMENTS...]
# Looked for when the test runs, so that tools installed after the build
# folder was configured count.
set -u
missing=""
packages=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    program=${1%%=*}
    if ! command -v "$program" >/dev/null 2>&1; then
        missing="$missing $program"
        packages="$packages ${1#*=}"
    fi
    shift
done
[ $# -gt 0 ] && shift
if [ -n "$missing" ]; then
    echo "SKIPPED: not installed:$missing (apt-get install$packages)"
    exit 77
fi
exec "$@"
