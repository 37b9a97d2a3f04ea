#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a window test on a virtual X screen of its own with the openbox window
# manager managing it, as on a lab's desktop:
#   under_openbox.sh WIDTHxHEIGHT command [arguments...]
# Exit code 77 (skipped, with the reason) where Xvfb or openbox is missing.
set -u
size=$1
shift
for tool in xvfb-run openbox xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (apt-get install xvfb openbox x11-utils)"
        exit 77
    fi
done
# The inner part runs with DISPLAY set by xvfb-run.
exec xvfb-run -a -s "-screen 0 ${size}x24" sh -c '
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    # Ready once it names itself on the root window.
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ]; then
            echo "openbox did not start"; kill $wm 2>/dev/null; exit 1
        fi
        sleep 0.1
    done
    QT_QPA_PLATFORM=xcb WINDOW_MANAGER=openbox "$@"
    status=$?
    kill $wm 2>/dev/null
    wait $wm 2>/dev/null
    exit $status
' under_openbox "$@"
