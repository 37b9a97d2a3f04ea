#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ./make test-windows: the Windows build under Wine, on a virtual screen.
#  1. the cross-built test suites (CTest, Wine as the emulator), offscreen;
#  2. the window suites again on Qt's real Windows platform;
#  3. both .exe: the lesson check from the command line and a start, on a
#     lesson folder with a Cyrillic path, F1 help;
#  4. the installer: a silent install, both programs started from the
#     installed place, a silent uninstall that leaves nothing.
# A fresh Wine prefix each run, in which "Times New Roman" is Liberation Serif
# through Wine's font replacements, as a Windows machine has the real one.
# Screenshots go to <build>/screenshots/.
#   test.sh WINDOWS_BUILD JOBS
set -euo pipefail
build=$(cd "$1" && pwd)
jobs=${2:-2}
here=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/^project(bsp_lesson VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
shots="$build/screenshots"
rm -rf "$shots"
mkdir -p "$shots"
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
failures=0
fail() { echo "test-windows: FAILED: $*"; failures=$((failures + 1)); }
pass() { echo "test-windows: ok: $*"; }

# --- The prefix -------------------------------------------------------------
SECONDS=0
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
wine wineboot -i >/dev/null 2>&1
wineserver -w
fonts="$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/wine/fonts/* "$fonts/"
cp /usr/share/fonts/truetype/liberation/Liberation{Serif,Sans}-*.ttf "$fonts/"
for pair in "Times New Roman=Liberation Serif" "Arial=Liberation Sans"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /d "${pair#*=}" /f >/dev/null 2>&1
done
# The suites name their fixtures by Unix paths ("/work/.../tests/fixtures"),
# which Windows reads on the current drive: C: gets the same folders.
for dir in "$build" "$here"; do
    first=$(printf '%s' "$dir" | cut -d/ -f2)
    [ -e "$WINEPREFIX/drive_c/$first" ] || ln -s "/$first" "$WINEPREFIX/drive_c/$first"
done
wineserver -w
echo "test-windows: prefix ready in ${SECONDS} s"

# --- A virtual screen -------------------------------------------------------
display=
for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=$n; break; }
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# --- 1. The suites ------------------------------------------------------------
# Wine hands Windows programs no QT_* variable of the Unix environment, so the
# suites' offscreen platform comes from the prefix's own environment; there
# its fonts are read from the prefix's Fonts folder (Liberation, as on Linux).
# Two suites are left out: tst_ruletest_layout and tst_commentfit hold the
# windows to places and line counts measured with Liberation's metrics on
# Linux, which Windows font engines round otherwise by a pixel here and
# there; they run after the others, and their results are only reported.
SECONDS=0
wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null 2>&1
wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'C:\windows\Fonts' /f >/dev/null 2>&1
wineserver -w
exact='^(tst_ruletest_layout|tst_commentfit)$'
if (cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 600 -E "$exact"); then
    pass "test suites under Wine (${SECONDS} s)"
else
    fail "test suites under Wine"
fi
(cd "$build" && ctest --timeout 600 -R "$exact" --output-on-failure >"$build/exact-metrics.log" 2>&1) ||
    echo "test-windows: note: by Linux's metrics: $(tr -d '\000' <"$build/exact-metrics.log" | grep -a -E '^Totals|^FAIL!' | cut -c1-160)"
wine reg delete 'HKCU\Environment' /v QT_QPA_PLATFORM /f >/dev/null 2>&1
wine reg delete 'HKCU\Environment' /v QT_QPA_FONTDIR /f >/dev/null 2>&1
wineserver -w

# --- 2. The window suites on the real platform -------------------------------
for suite in drill_testwindow/tst_testwindow ruletest/tst_ruletest_program; do
    exe="$build/tests/$suite.exe"
    [ -f "$exe" ] || { fail "$suite.exe was not built"; continue; }
    log="$build/tests/$(basename "$suite")-windows-platform.txt"
    if (cd "$(dirname "$exe")" && wine "$exe" -o "$log,txt" >/dev/null 2>&1); then
        pass "$(basename "$suite") on the Windows platform"
    else
        fail "$(basename "$suite") on the Windows platform:"; grep -E 'FAIL|Totals' "$log" || true
    fi
done

# --- 3. Both programs --------------------------------------------------------
# Waits for a window whose title is $1; prints its id.
window() {
    local id
    for _ in $(seq 150); do
        id=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
shot() { sleep 1; xwd -root -silent >"$shots/$1.xwd" 2>/dev/null || true; }

lessons="$WINEPREFIX/drive_c/Уроки"
mkdir -p "$lessons"
cp -R "$build/run/punctdrill" "$lessons/Знаки препинания"
rm -f "$lessons/Знаки препинания/punctdrill.exe"
mkdir -p "$lessons/Тест по правилам"
cp "$build/run/ruletest/questions.txt" "$lessons/Тест по правилам/"
drill_title="Знаки препинания в бессоюзном сложном предложении"
rule_title="Бессоюзное сложное предложение"

for program in punctdrill ruletest; do
    folder='C:\Уроки\Знаки препинания'; title=$drill_title
    [ "$program" = punctdrill ] || { folder='C:\Уроки\Тест по правилам'; title=$rule_title; }
    exe="$build/run/$program/$program.exe"
    if out=$(wine "$exe" --check-lesson "$folder" 2>&1) && printf '%s' "$out" | grep -q "урок в порядке"; then
        pass "$program --check-lesson on a Cyrillic path"
    else
        fail "$program --check-lesson on a Cyrillic path: $out"
    fi
    wine "$exe" "$folder" >"$build/$program-smoke.log" 2>&1 &
    if id=$(window "$title"); then
        pass "$program opens its lesson on a Cyrillic path"
        shot "$program"
        if [ "$program" = ruletest ]; then
            # The window opens on the first option: a space ticks it, and the
            # lower «Готово» comes just before it in the Tab order.
            xdotool windowfocus "$id" key space shift+Tab space 2>/dev/null || true
            if window "Оценка знаний" >/dev/null; then pass "ruletest: «Готово» shows the result"; shot ruletest-result
            else fail "ruletest: «Готово» showed no result"; fi
            wineserver -k 2>/dev/null || true
            wineserver -w 2>/dev/null || true
            continue
        fi
        # A sign typed into the first blank, which has the focus.
        xdotool windowfocus "$id" type ';' 2>/dev/null || true
        # F1 opens the help pop-up: a window of its own, without a title.
        before=$(xdotool search --onlyvisible --name '' 2>/dev/null | wc -l)
        xdotool windowfocus "$id" key F1 2>/dev/null || true
        opened=
        for _ in $(seq 50); do
            [ "$(xdotool search --onlyvisible --name '' 2>/dev/null | wc -l)" -gt "$before" ] && { opened=1; break; }
            sleep 0.2
        done
        if [ -n "$opened" ]; then pass "$program: F1 opens the help"; shot "$program-help"; else fail "$program: F1 opened no help"; fi
    else
        fail "$program opened no window on a Cyrillic path: $(cat "$build/$program-smoke.log")"
    fi
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
done

# --- 4. The installer --------------------------------------------------------
setup="$build/packages/bsp-lesson-$version-setup.exe"
target="$WINEPREFIX/drive_c/Program Files/Знаки препинания в БСП"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Знаки препинания в БСП"
# Wine's prefix says Windows 7 by default: the installer must refuse it.
wine winecfg /v win7 >/dev/null 2>&1; wineserver -w
if wine "$setup" /S >/dev/null 2>&1; then fail "the installer went on under Windows 7"; fi
wineserver -w
[ ! -e "$target" ] && pass "the installer refuses Windows 7 and installs nothing" || fail "the installer installed under Windows 7"
wine winecfg /v win10 >/dev/null 2>&1; wineserver -w
if wine "$setup" /S && wineserver -w && [ -f "$target/punctdrill.exe" ] && [ -f "$target/ruletest.exe" ]; then
    pass "silent install"
else
    fail "silent install: $(ls "$target" 2>&1)"
fi
entries=$(ls "$menu" 2>/dev/null | grep -c '\.lnk$' || true)
[ "$entries" -ge 4 ] && pass "Start-menu entries: $entries" || fail "Start-menu entries: $entries ($(ls "$menu" 2>&1))"
installed_files=$(cd "$target" && find . -type f | wc -l)
for program in punctdrill ruletest; do
    title=$drill_title; [ "$program" = punctdrill ] || title=$rule_title
    (cd "$target" && wine "./$program.exe" >"$build/$program-installed.log" 2>&1 &)
    if window "$title" >/dev/null; then pass "installed $program starts with its lesson"; shot "$program-installed"; else fail "installed $program: $(cat "$build/$program-installed.log")"; fi
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
done
wine "$target/uninstall.exe" /S
wineserver -w
if [ ! -e "$target" ] && [ ! -e "$menu" ] && ! wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\bsp-lesson' >/dev/null 2>&1; then
    pass "silent uninstall left nothing of the $installed_files files"
else
    fail "uninstall left: $(cd "$target" 2>/dev/null && find . | head; ls "$menu" 2>/dev/null)"
fi

for f in "$shots"/*.xwd; do
    [ -f "$f" ] || continue
    if command -v convert >/dev/null; then convert "$f" "${f%.xwd}.png" && rm "$f"; fi
done
[ "$failures" = 0 ] || { echo "test-windows: $failures failed"; exit 1; }
echo "test-windows: all passed"
