#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Both programs as a screen reader's tools see them over AT-SPI.

Run by CTest as
  xvfb-run -a dbus-run-session -- python3 atspi_check.py PUNCTDRILL_DIR RULETEST_DIR
Each program is started on the virtual screen with its accessibility bridge on,
walked through the accessibility bus, checked once through its own controls
(text set and buttons pressed through AT-SPI, as a screen reader would do them)
and read again. Exit 0: all well; 1: a fault (each is printed); 77: skipped,
when this machine has no accessibility bus to talk to.
"""
import os
import subprocess
import sys
import time

SKIP = 77

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi
except Exception as error:  # no pyatspi: nothing to check with
    print("SKIPPED: python3-pyatspi is not installed:", error)
    sys.exit(SKIP)

faults = []


def fault(message):
    faults.append(message)
    print("FAULT:", message)


def children(obj):
    try:
        return [obj.getChildAtIndex(i) for i in range(obj.childCount)]
    except Exception:
        return []


def walk(obj, depth=0):
    """Every object below obj, as (object, role name, name, description)."""
    found = []
    if obj is None or depth > 40:
        return found
    try:
        found.append((obj, obj.getRoleName(), obj.name or "", obj.description or ""))
    except Exception:
        return found
    for child in children(obj):
        found.extend(walk(child, depth + 1))
    return found


def find_app(name, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app is not None and app.name == name and app.childCount > 0:
                    return app
            except Exception:
                pass
        time.sleep(0.3)
    return None


def pump(seconds, action=None):
    """Runs the event loop for a while, doing `action` first."""
    loop = GLib.MainLoop()
    if action:
        GLib.idle_add(lambda: (action(), False)[1])
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


heard = []


def on_showing(event):
    try:
        if event.detail1 == 1 and event.source.getRoleName() == "notification":
            heard.append(event.source.name)
    except Exception:
        pass


def start(program, folder):
    env = dict(os.environ)
    env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                "QT_ACCESSIBILITY": "1", "LC_ALL": "C.UTF-8"})
    return subprocess.Popen([os.path.join(folder, program)], cwd=folder, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def common_checks(app, program):
    nodes = walk(app)
    for obj, role, name, description in nodes:
        states = obj.getState()
        if obj is not app and not states.contains(pyatspi.STATE_VISIBLE) and role not in ("frame", "dialog"):
            fault(f"{program}: hidden {role} «{name}» is exposed")
        if role == "filler" and obj.parent is app:
            fault(f"{program}: window «{name}» has the role filler")
        if name.startswith("Label") or name.startswith("Form"):
            fault(f"{program}: «{name}» is read out")
    return nodes


def drill(folder):
    process = start("punctdrill", folder)
    try:
        app = find_app("punctdrill")
        if app is None:
            return "punctdrill never appeared on the accessibility bus"
        nodes = common_checks(app, "punctdrill")
        frames = [n for n in nodes if n[1] == "frame" and n[2].startswith("Знаки препинания")]
        if not frames:
            fault("punctdrill: the test window is not a frame")
        blanks = [n[0] for n in nodes if n[2].startswith("Пропуск ")]
        if len(blanks) != 10:
            fault(f"punctdrill: {len(blanks)} blanks exposed, not 10")
        for blank in blanks:
            blank.queryEditableText().setTextContents("?")
        check = [n[0] for n in nodes if n[1] == "push button" and n[2] == "Проверить!"]
        if not check:
            return "punctdrill: no button «Проверить!»"
        pump(3, lambda: check[0].queryAction().doAction(0))
        nodes = walk(app)
        for obj, role, name, description in nodes:
            # The sign in words, the verdict, the words around the blank.
            if name.startswith("Пропуск ") and description.split(". ")[1:2] != ["при проверке: неверно"]:
                fault(f"punctdrill: «{name}» has the description «{description}»")
        expected = "Всего ошибок: 10. Ваша оценка: 2"
        if not any(n[1] == "notification" and n[2] == expected for n in nodes):
            fault(f"punctdrill: no notification «{expected}» in the window")
        if expected not in heard:
            fault(f"punctdrill: «{expected}» was not announced (heard {heard})")
        if not any(n[1] == "label" and n[2] == "Всего ошибок: 10" for n in nodes):
            fault("punctdrill: the error count is not read with its heading")
        common_checks(app, "punctdrill")
        print(f"punctdrill: {len(nodes)} objects read; windows:",
              [(n[1], n[2]) for n in nodes if n[0].parent is app], "; heard:", heard)
    finally:
        process.terminate()
        process.wait(10)
    return None


def rules(folder):
    process = start("ruletest", folder)
    try:
        app = find_app("ruletest")
        if app is None:
            return "ruletest never appeared on the accessibility bus"
        nodes = common_checks(app, "ruletest")
        if not any(n[1] == "frame" and n[2] == "Бессоюзное сложное предложение" for n in nodes):
            fault("ruletest: the question window is not a frame")
        if any(n[2] == "12" for n in nodes):
            fault("ruletest: the hidden total «12» is exposed")
        options = [n[0] for n in nodes if n[1] == "check box" and n[2][:1].isdigit()]
        if len(options) != 40:
            fault(f"ruletest: {len(options)} options exposed, not 40")
            return None
        ready = [n[0] for n in nodes if n[1] == "push button" and n[2] == "Готово"]
        toggle = options[2].queryAction()
        toggle.doAction(0)
        pump(3, lambda: ready[0].queryAction().doAction(0))
        description = options[2].description
        if description not in ("при проверке: верно", "при проверке: неверно"):
            fault(f"ruletest: a ticked option has the description «{description}»")
        dialogs = [n[0] for n in walk(app) if n[1] == "dialog" and n[2] == "Оценка знаний"]
        if not dialogs:
            fault("ruletest: the result window is not a dialog")
        # The result is read in its own window, once: no announcement repeats it.
        elif not any(n[1] == "label" and n[2].startswith("Правильных ответов - ") for n in walk(dialogs[0])):
            fault("ruletest: the result window does not read the result")
        if any(h.startswith("Правильных ответов - ") for h in heard):
            fault(f"ruletest: the result was announced as well as shown (heard {heard})")
        nodes = common_checks(app, "ruletest")
        print(f"ruletest: {len(nodes)} objects read; windows:",
              [(n[1], n[2]) for n in nodes if n[0].parent is app], "; heard:", heard)
    finally:
        process.terminate()
        process.wait(10)
    return None


def main():
    drill_folder, rules_folder = sys.argv[1:3]
    try:
        pyatspi.Registry.getDesktop(0).childCount
        pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    except Exception as error:
        print("SKIPPED: no accessibility bus:", error)
        return SKIP
    for run in (lambda: drill(drill_folder), lambda: rules(rules_folder)):
        problem = run()
        if problem:
            fault(problem)
    print(f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
