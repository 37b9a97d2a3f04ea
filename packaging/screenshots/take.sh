#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots named in the metainfo, from the programs in the build
# tree, on a virtual screen:
#   punctdrill.png  the test window after a check (some signs right, some wrong)
#   ruletest.png    the question window after a check, with the result window
# Needs xvfb, xdotool, x11-utils and imagemagick:
#   packaging/screenshots/take.sh [build folder]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)

if [ -z "$SCREENSHOT_DISPLAY_READY" ]; then
    export SCREENSHOT_DISPLAY_READY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi

# The id of the newest visible top-level window titled $1.
window_titled() {
    for i in 1 2 3 4 5 6 7 8 9 10; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.5
    done
    echo "no window titled $1" >&2
    return 1
}

# punctdrill: a sign into each of the ten blanks (one of them wrong for today's
# answer key), Enter after each, then the check.
(cd "$build/run/punctdrill" && exec ./punctdrill) &
drill=$!
form1=$(window_titled "Знаки препинания в бессоюзном сложном предложении")
sleep 1
for sign in ";" : ";" : - ";" - - , :; do
    xdotool type --window "$form1" --delay 50 "$sign"
    xdotool key --window "$form1" Return
done
xdotool key --window "$form1" space
sleep 1
import -window "$form1" "$here/punctdrill.png"
kill "$drill"

# ruletest: a few options ticked, then "Готово".
(cd "$build/run/ruletest" && exec ./ruletest) &
test=$!
form1=$(window_titled "Бессоюзное сложное предложение")
sleep 1
# Option boxes by their place in the window: 1.1, 1.3, 2.1 and 2.4.
for place in "56 218" "328 218" "56 338" "328 382"; do
    set -- $place
    xdotool mousemove --window "$form1" "$1" "$2" click 1
    sleep 0.2
done
xdotool mousemove --window "$form1" 323 435 click 1
sleep 1
# Both windows on the black ground of the virtual screen, cut to what they cover.
import -window root -trim +repage "$here/ruletest.png"
kill "$test"
