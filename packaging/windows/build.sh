#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# ./make windows: Qt for Windows (built once, packaging/windows/qt-windows.sh),
# the programs cross-built with the native build's tools, then the installer
# and the portable zip (package.sh).
#   build.sh NATIVE_BUILD WINDOWS_BUILD JOBS [TESTS]
# TESTS=ON also builds the test suites, to run under Wine (test.sh).
set -eu
native=$(cd "$1" && pwd)
out=$2
jobs=$3
tests=${4:-OFF}
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)

qt=$("$here/qt-windows.sh" "$jobs" | tail -n 1)
toolchain="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
# A build folder made with another Qt starts again.
if [ -f "$out/CMakeCache.txt" ] && ! grep -qF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$toolchain" "$out/CMakeCache.txt"; then
    echo "windows: $out was configured with another Qt; building it anew"
    rm -rf "$out"
fi
gen=
[ -f "$out/CMakeCache.txt" ] || gen="-G Ninja"
# shellcheck disable=SC2086
cmake -S "$top" -B "$out" $gen -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DIMPORT_EXECUTABLES="$native/ImportExecutables.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DWARNINGS_AS_ERRORS=ON -DBUILD_TESTING="$tests" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine-run.sh" >/dev/null
cmake --build "$out" -j "$jobs"
"$here/package.sh" "$out" "$qt"
