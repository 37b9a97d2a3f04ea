#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# start_on_terminal.sh PATTERN COMMAND-LINE
# Runs COMMAND-LINE (one shell command line) on a terminal of its own, under
# script(1), until what it wrote matches the extended regular expression
# PATTERN or it ends by itself; prints all it wrote. Exits with its status, or
# 124 when it was still running once PATTERN showed and had to be ended. A slow
# machine only makes it wait longer: it gives up after a generous 120 s.
pattern=$1
command=$2
said=$(mktemp) || exit 1
trap 'rm -f "$said"' EXIT
script -q -f -e -c "$command" "$said" </dev/null >/dev/null 2>&1 &
pid=$!
waited=0
while kill -0 "$pid" 2>/dev/null; do
    if grep -Eq -- "$pattern" "$said" 2>/dev/null || [ "$waited" -ge 1200 ]; then
        # The program runs in a session of its own, under script.
        program=$(pgrep -P "$pid")
        kill -TERM $program "$pid" 2>/dev/null
        sleep 1
        kill -KILL $program "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        cat "$said"
        exit 124
    fi
    sleep 0.1
    waited=$((waited + 1))
done
wait "$pid"
status=$?
cat "$said"
exit "$status"
