#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a cross-built test program under Wine, in the prefix that test.sh made
# ($WINEPREFIX): CTest's emulator for the Windows build. A QtTest program's
# report is written to a file and shown, since its own output may not come
# through Wine's console.
: "${WINEPREFIX:?WINEPREFIX names no Wine prefix: run the Windows tests through ./make test-windows}"
export WINEDEBUG=${WINEDEBUG:--all}
report=$(mktemp)
wine "$@" -o "$(winepath -w "$report" 2>/dev/null),txt"
status=$?
cat "$report"
rm -f "$report"
exit $status
