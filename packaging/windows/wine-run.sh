#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a cross-built program under Wine, in the prefix that test.sh made
# ($WINEPREFIX). CTest's emulator for the Windows build.
: "${WINEPREFIX:?WINEPREFIX names no Wine prefix: run the Windows tests through ./make test-windows}"
export WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
