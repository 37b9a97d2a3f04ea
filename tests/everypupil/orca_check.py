#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind pupil hears: both programs driven by keys under the Orca screen
reader, checked on what Orca says.

Run by CTest as
  dbus-run-session -- python3 orca_check.py PUNCTDRILL_DIR RULETEST_DIR TRAINING_FILE LOCALE [drill|rules]
(both programs when none is named).
On a virtual screen of its own (Xvfb), Orca, speech-dispatcher (speaking into libao's null driver, so no sound device
is needed) and openbox run with a private home. Keys are typed with xdotool, as
a pupil types them; each step waits (a minute at most) until Orca has said what
the pupil needs, read from the `SPEECH OUTPUT` lines of Orca's debug log.
Exit 0: all heard; 1: something was not heard (each is printed with what was
heard instead); 77: skipped, when Orca or its helpers cannot start here.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
STEP_SECONDS = 60      # a watchdog per step, not a timing requirement
QUIET_SECONDS = 2.5    # how long Orca is silent before a step counts as said
# How Orca tells a disabled control, in English and in Russian.
DISABLED = r"недоступ|неактивн|unavailable|dimmed|grayed"

HERE = os.path.dirname(os.path.abspath(__file__))
faults = []


def fault(message):
    faults.append(message)
    print("FAULT:", message, flush=True)


def skip(message):
    print("SKIPPED:", message, flush=True)
    sys.exit(SKIP)


class Orca:
    """Orca with a private home, its speech and its log."""

    def __init__(self, locale):
        self.root = tempfile.mkdtemp(prefix="orca-check-")
        self.log = os.path.join(self.root, "orca.log")
        self.env = dict(os.environ)
        dirs = {"HOME": "home", "XDG_CONFIG_HOME": "config", "XDG_DATA_HOME": "data",
                "XDG_CACHE_HOME": "cache", "XDG_RUNTIME_DIR": "runtime"}
        for variable, name in dirs.items():
            path = os.path.join(self.root, name)
            os.makedirs(path, mode=0o700)
            self.env[variable] = path
        for variable in ("LANGUAGE", "LC_MESSAGES", "LC_CTYPE"):
            self.env.pop(variable, None)
        self.env.update({"LANG": locale, "LC_ALL": locale, "NO_AT_BRIDGE": "0",
                         "GTK_MODULES": "", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                         "QT_ACCESSIBILITY": "1", "QT_QPA_PLATFORM": "xcb"})
        # Speech goes nowhere: libao's null driver plays it into nothing.
        with open(os.path.join(self.env["HOME"], ".libao"), "w") as f:
            f.write("default_driver=null\n")
        speechd = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(speechd)
        with open(os.path.join(speechd, "speechd.conf"), "w") as f:
            f.write('AudioOutputMethod "libao"\n'
                    'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                    'DefaultModule espeak-ng\n'
                    f'LogDir "{self.root}"\n')
        self.processes = []
        self.position = 0
        self.share_with_bus(*dirs)

    def share_with_bus(self, *names):
        """Tells the session bus the private folders (and screen), so the
        accessibility bus it starts keeps its socket here: runs side by side
        must never share one."""
        subprocess.run(["dbus-update-activation-environment"] + [f"{n}={self.env[n]}" for n in names],
                       env=self.env, check=False, capture_output=True)

    def start(self):
        # A virtual screen of its own: Xvfb picks a free display number itself,
        # so tests running side by side never reach for the same one.
        read, write = os.pipe()
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write)
        with os.fdopen(read) as displays:
            number = displays.readline().strip()
        if not number:
            return False
        self.env["DISPLAY"] = ":" + number
        self.share_with_bus("DISPLAY")
        self.processes.append(subprocess.Popen(
            ["openbox", "--sm-disable"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        prefs = os.path.join(self.root, "prefs")
        os.makedirs(prefs)
        self.orca = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(HERE, "orca_logged.py"), self.log, prefs],
            env=self.env, stdout=open(os.path.join(self.root, "orca.out"), "w"),
            stderr=subprocess.STDOUT)
        self.processes.append(self.orca)
        end = time.time() + STEP_SECONDS
        while time.time() < end:
            if self.orca.poll() is not None:
                return False
            if self.utterances():
                self.wait_quiet()
                return True
            time.sleep(0.3)
        return False

    def program(self, path, *args):
        folder, name = os.path.split(path)
        self.program_log = os.path.join(self.root, name + ".log")
        process = subprocess.Popen([path, *args], cwd=folder, env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=open(self.program_log, "w"))
        self.processes.append(process)
        self.last_program = process
        # Its first window gets the focus, as a desktop gives it to a program
        # just started; a busy window manager may not, so it is asked to.
        found = subprocess.run(["timeout", str(STEP_SECONDS), "xdotool", "search", "--sync", "--onlyvisible",
                                "--pid", str(process.pid)], env=self.env, capture_output=True, text=True)
        self.window = (found.stdout.split() or [None])[0]
        if self.window:
            subprocess.run(["xdotool", "windowactivate", self.window], env=self.env, capture_output=True)
        return process

    def wait_for_window(self, what, pattern):
        """Waits until Orca names the program's first window. The program
        joins the accessibility bus while that window opens; on a loaded
        machine the window can become active before it has joined, and that
        activation reaches no one. A pupil then brings the window forward
        again, as the window manager is asked to here, once."""
        if self.wait_for(what, pattern, seconds=20, report=False):
            return True
        print(f"{what}: not named within 20 s; the window is brought forward again", flush=True)
        if self.window:
            for action in ("windowminimize", "windowactivate"):
                subprocess.run(["timeout", str(STEP_SECONDS), "xdotool", action, "--sync", self.window],
                               env=self.env, capture_output=True, check=False)
        return self.wait_for(what, pattern)

    def program_state(self):
        """Whether the last program runs, and what it wrote, for a fault's message."""
        with open(self.program_log, errors="replace") as f:
            written = f.read()[-1500:]
        code = self.last_program.poll()
        return ("running" if code is None else f"ended with {code}") + (f"; it wrote: {written}" if written else "")

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
        # speech-dispatcher was started by Orca's client; it ends with the session
        # bus's processes, but its socket folder goes with our home.
        shutil.rmtree(self.root, ignore_errors=True)

    def utterances(self):
        """Everything Orca has said so far, in order."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            return []
        said = []
        # An entry starts with a time stamp; a spoken text may run over lines.
        for entry in re.split(r"\n(?=\d\d:\d\d:\d\d\.\d+ - |\n)", text):
            # The text, then the voice it is spoken in, if any.
            match = re.search(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*(?:\[?\{.*\}\]?)?\s*$", entry, re.S)
            if match:
                said.append(match.group(1))
        return said

    def mark(self):
        self.position = len(self.utterances())

    def since_mark(self):
        return self.utterances()[self.position:]

    def wait_quiet(self):
        """Until Orca has said nothing new for a moment (a minute at most)."""
        end = time.time() + STEP_SECONDS
        count = len(self.utterances())
        quiet_since = time.time()
        while time.time() < end:
            time.sleep(0.2)
            now = len(self.utterances())
            if now != count:
                count, quiet_since = now, time.time()
            elif time.time() - quiet_since >= QUIET_SECONDS:
                return

    def keys(self, *names, until=None):
        """Presses keys in turn, as xdotool names them, and waits for Orca's
        answer: until it says something matching `until` (a minute at most),
        then until it is quiet."""
        self.mark()
        for name in names:
            subprocess.run(["xdotool", "key", "--clearmodifiers", name], env=self.env, check=False)
            time.sleep(0.15)
        end = time.time() + STEP_SECONDS
        while until and time.time() < end and not re.search(until, " | ".join(self.since_mark())):
            time.sleep(0.3)
        self.wait_quiet()

    def heard(self, what, pattern):
        """Checks that what Orca said since the last keys, read in one, matches `pattern`."""
        said = " | ".join(self.since_mark())
        if re.search(pattern, said):
            print(f"heard {what}: {said}", flush=True)
            return True
        fault(f"{what}: not heard /{pattern}/; heard: {said}")
        return False

    def not_heard(self, what, pattern):
        said = " | ".join(self.since_mark())
        if re.search(pattern, said):
            fault(f"{what}: heard /{pattern}/ in: {said}")

    def wait_for(self, what, pattern, seconds=STEP_SECONDS, report=True):
        """Waits (a minute at most) until Orca says something matching `pattern`."""
        end = time.time() + seconds
        while time.time() < end:
            if re.search(pattern, " | ".join(self.since_mark())):
                self.wait_quiet()
                print(f"heard {what}: {' | '.join(self.since_mark())}", flush=True)
                return True
            time.sleep(0.3)
        if report:
            fault(f"{what}: not heard /{pattern}/; heard: {' | '.join(self.since_mark())}")
        return False

    def tab_to(self, what, pattern, key="Tab", most=25):
        """Presses `key` until Orca names something matching `pattern`; all it said on the way."""
        said = []
        for _ in range(most):
            self.keys(key)
            said += self.since_mark()
            if re.search(pattern, " | ".join(self.since_mark())):
                print(f"reached {what}: {' | '.join(said)}", flush=True)
                return " | ".join(said)
        fault(f"{what}: never reached with {key}; heard: {' | '.join(said)}")
        return " | ".join(said)


def training_keys(path):
    """The right sign of each training blank, in order, from the lesson file."""
    signs = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or line[:1].isspace():
                continue
            signs += re.findall(r"\[([^\]]*)\]", line)
    return signs


def sign_key(sign):
    return {",": "comma", ";": "semicolon", ":": "colon", "-": "minus", "_": "underscore"}[sign]


def help_topic(folder, number):
    """Topic `number` of the help file beside the program: its title, its text as
    shown (links by their words, no marks) and the topic its first link goes to."""
    with open(os.path.join(folder, "QORT.hlp"), encoding="utf-8") as f:
        text = f.read()
    title, body = text.split(f"[topic {number}]", 1)[1].split("\n", 1)
    body = re.split(r"^\[topic \d+\]", body, flags=re.M)[0]
    link = re.search(r"\[\[(\d+)\|", body)
    lines = [re.sub(r"\[\[\d+\|([^\]]*)\]\]|\*+", lambda m: m.group(1) or "", line).strip(" -")
             for line in body.splitlines() if not line.startswith("#")]
    return title.strip(), "\n".join(line for line in lines if line), int(link.group(1)) if link else None


def help_titles(folder):
    """The titles of all topics of the help file beside the program."""
    with open(os.path.join(folder, "QORT.hlp"), encoding="utf-8") as f:
        return re.findall(r"^\[topic \d+\] *(.+?) *$", f.read(), flags=re.M)


# What a screen reader would say of a selection in a blank: the program selects
# a blank's sign for the keyboard, which the ear is not told.
SELECTION = r"выделен|Выбранное удалено|[Ss]elected|[Ss]election deleted"


def help_words(folder):
    """The first words of the pop-up topic (1) of the help file beside the program."""
    return " ".join(help_topic(folder, 1)[1].split()[:3])


def words(text):
    return re.findall(r"\w+", text)


def heard_line_of(orca, what, text):
    """Checks that Orca said, since the last keys, a line of `text`: its words
    as they stand in a row there (a line may hold a single word)."""
    body = " " + " ".join(words(text)) + " "
    said = orca.since_mark()
    for utterance in said:
        line = " ".join(words(utterance))
        if len(line) >= 5 and " " + line + " " in body:
            print(f"heard {what}: {' | '.join(said)}", flush=True)
            return
    fault(f"{what}: no line of it heard; heard: {' | '.join(said)}")


def comment_text(folder, number):
    """The comment file of test blank `number`, as the window shows it."""
    with open(os.path.join(folder, "text", f"k{number}.txt"), "rb") as f:
        data = f.read()
    for encoding in ("utf-8", "cp1251"):
        try:
            return " ".join(data.decode(encoding).split())
        except UnicodeDecodeError:
            pass
    return ""


def said_once(orca, what, text):
    """Checks that `text` was said exactly once since the last keys."""
    said = " | ".join(orca.since_mark())
    count = said.count(text)
    if count != 1:
        fault(f"{what}: «{text}» said {count} times: {said}")


def said_before(orca, what, first, then):
    """Checks that `first` was said, and before `then`, since the last keys."""
    said = " | ".join(orca.since_mark())
    a, b = re.search(first, said), re.search(then, said)
    if not a or not b or a.start() > b.start():
        fault(f"{what}: /{first}/ not said before /{then}/: {said}")


def flat_review(orca, until, most=30):
    """Flat review, line by line up from the bottom, until `until` is heard
    (or `most` lines): all it read."""
    orca.keys("KP_Up")
    orca.keys("Insert+KP_Home")
    said = " | ".join(orca.since_mark())
    for _ in range(most):
        if until and re.search(until, said):
            break
        orca.keys("KP_Page_Up")
        said += " | " + " | ".join(orca.since_mark())
    print(f"heard in flat review: {said}", flush=True)
    return said


def drill(orca, folder, training, variant=None):
    orca.mark()
    orca.program(os.path.join(folder, "punctdrill"), *([folder + "-variant-2"] if variant else []))
    title = r"Знаки препинания" + (r"[^|]* — " + variant if variant else "")
    if not orca.wait_for_window("punctdrill's window", title):
        fault("punctdrill: " + orca.program_state())
        return
    orca.wait_quiet()
    if variant:
        # Another variant is told by its title; its walk is the same.
        orca.heard("the variant in the title", r"Знаки препинания[^|]* — " + variant + r" рамка|frame")
        orca.keys("alt+F4")
        return
    # The instruction, with the keyboard's ways first, once on opening.
    orca.heard("the test window's instruction", r"Shift\+F10")
    orca.heard("how to type the dash", r"минус")
    said_before(orca, "the keyboard's way before the designed instruction", r"Знак набирают", r"Вставьте пропущенный")
    said_once(orca, "the instruction on opening", "Вставьте пропущенный")
    # The first blank, once, its place among all and its whole sentence.
    orca.heard("the first blank", r"Пропуск 1 из \d+ после слова «[^»]+»")
    said_once(orca, "the first blank on opening", "Пропуск 1 из")
    orca.heard("the words around the first blank", r"знака нет\. \w+.* …")
    orca.heard("the first blank's whole sentence", r"Дорога вилась[^|]* …")
    # Before any check, flat review reads no count and no grade.
    said = flat_review(orca, r"Вставьте пропущенный", most=14)
    if re.search(r"Всего ошибок: \d|Ваша оценка: \d", said):
        fault(f"flat review reads a count or grade before the check: {said}")
    orca.keys("Escape")

    # The sign of each blank, in words, after Enter, on return and after the help.
    orca.keys("comma", "Return", until=r"Пропуск 2 ")
    orca.heard("the second blank after Enter", r"Пропуск 2 из \d+.*знака нет")
    # No word of the selection on each blank.
    orca.not_heard("a selection told on a blank", SELECTION)
    orca.keys("shift+Tab", until=r"Пропуск 1 ")
    orca.heard("the first blank's sign on return", r"Пропуск 1 из \d+.*запятая")
    # The help pop-up reads its text, and Down reads on.
    orca.keys("F1", until=r"Справка")
    orca.heard("the help pop-up's text", re.escape(help_words(folder)))
    orca.keys("Down", until=r"\w{3,}")
    orca.heard("the next line of help on Down", r"\w{3,}")
    orca.keys("Escape", until=r"Пропуск 1 ")
    orca.heard("the first blank's sign after the help", r"Пропуск 1 из \d+.*запятая")
    orca.not_heard("a selection told on return to a blank", SELECTION)
    # Enter in the pop-up away from a link opens the whole reference there.
    orca.keys("F1", until=r"Справка")
    orca.keys("Return", until=r"Справка — ")
    orca.heard("the reference opened by Enter in the pop-up", r"Справка — " + re.escape(help_topic(folder, 1)[0]))
    orca.keys("Escape", until=r"Пропуск 1 ")
    orca.not_heard("the instruction again on return to the window", r"Вставьте пропущенный")
    # A link in the pop-up, followed by Enter: its topic, then Down reads on in it.
    orca.keys("F1", until=r"Справка")
    said = orca.tab_to("the pop-up's link", r"Ссылка: \w+", most=4)
    # Tab in the pop-up goes to the link; the text is not read again.
    if help_words(folder) in said:
        fault(f"Tab in the pop-up reads its text again: {said}")
    title, text, _ = help_topic(folder, help_topic(folder, 1)[2])
    orca.keys("Return", until=re.escape(title))
    orca.heard("the topic of the pop-up's link", re.escape(title))
    orca.keys("Down", until=r"\w{3,}")
    heard_line_of(orca, "the next line of the linked topic on Down", text)
    orca.keys("Escape", until=r"Пропуск 1 ")

    # On through the blanks to the check.
    orca.tab_to("the check button", r"Проверить", key="Return")
    orca.keys("space", until=r"Всего ошибок")
    orca.heard("the result", r"Всего ошибок: \d+\. Ваша оценка: \d")
    # The focus moves on to a named control; the disabled button is not heard.
    orca.wait_for("the control the focus moves to after the check", r"Работа над ошибками")
    orca.not_heard("the disabled check button", DISABLED)

    # The verdict is the check's, and a blank changed since says so.
    orca.tab_to("a blank after the check", r"Пропуск 1 ")
    orca.heard("the verdict as the check's", r"при проверке: (не)?верно")
    orca.keys("semicolon", "Tab", until=r"Пропуск 2 ")
    orca.keys("shift+Tab", until=r"Пропуск 1 ")
    orca.heard("a blank changed after the check", r"при проверке: неверно, изменено после проверки")
    # The comment of a blank is read once when it opens, this blank's, named.
    orca.keys("Menu", until=r"Комментарий")
    orca.heard("the comment window", r"Комментарий")
    orca.heard("the comment text, with the blank it is about", r"Комментарий.*Пропуск 1\. \W*\w+ \w+ \w+ \w+ \w+")
    said_once(orca, "the comment of blank 1", comment_text(folder, 1)[:40])
    orca.not_heard("the comment window's notification", r"уведомление|notification")
    orca.keys("Escape", until=r"Пропуск")
    orca.keys("Tab", until=r"Пропуск 2 ")
    orca.keys("shift+F10", until=r"Комментарий")
    orca.heard("the blank the comment is about, by Shift+F10", r"Комментарий.*Пропуск 2\. ")
    said_once(orca, "the comment of blank 2", comment_text(folder, 2)[:40])
    orca.not_heard("another blank's comment", re.escape(comment_text(folder, 1)[:40]))
    orca.keys("Escape", until=r"Пропуск")

    # Flat review, line by line from the top, reads each heading once.
    said = flat_review(orca, r"Всего ошибок(?s:.*)Ваша оценка|Ваша оценка(?s:.*)Всего ошибок")
    if not re.search(r"Всего ошибок: \d", said) or not re.search(r"Ваша оценка: \d", said):
        fault(f"flat review does not read the result: {said}")
    if re.search(r"(Всего ошибок:|Ваша оценка:) \1", said):
        fault(f"flat review reads a heading twice: {said}")

    # The reference window reads the topic chosen in its contents.
    orca.tab_to("«СПРАВОЧНИК»", r"СПРАВОЧНИК")
    orca.keys("space", until=r"Справка")
    orca.tab_to("a link in the topic", r"Ссылка: \w+", most=4)
    # A link that would sound like the others is named by what it stands beside.
    orca.heard("the link named", r"Ссылка: \w+ — подробнее")
    # A link followed by Enter: its topic is read, and Down reads on in it.
    title, text, _ = help_topic(folder, help_topic(folder, 5)[2])
    orca.keys("Return", until=re.escape(title))
    orca.heard("the topic of the link", re.escape(title) + r"[^|]*\w+ \w+ \w+")
    orca.keys("Down", until=r"\w{3,}")
    heard_line_of(orca, "the next line of the linked topic on Down", text)
    orca.tab_to("the help contents", r"Содержание")
    orca.keys("Down", until=r"уведомление|notification")
    orca.heard("the topic chosen in the contents", r"(уведомление|notification) [^|]*\w+ \w+ \w+")
    # Its title once.
    said = " | ".join(orca.since_mark())
    chosen = [t for t in help_titles(folder) if t in said]
    if chosen:
        said_once(orca, "the title of the topic chosen in the contents", max(chosen, key=len))
    else:
        fault(f"no topic title heard from the contents: {said}")
    orca.keys("Escape", until=r"Знаки препинания")

    # Training answers, then the switch to the control set.
    orca.tab_to("«Работа над ошибками»", r"Работа над ошибками")
    orca.keys("space", until=r"Работа над ошибками")
    orca.heard("the initial result on opening", r"Первоначальный результат - [2-5]")
    orca.heard("the work-on-errors instruction", r"Shift\+F10")
    said_before(orca, "the keyboard's way before the designed instruction", r"Знак набирают", r"Сначала выполните")
    said_once(orca, "the first training blank on opening", "Пропуск 1 из")
    signs = training_keys(training)
    for index, sign in enumerate(signs):
        if sign == "_" and index == 4:
            # A sign typed and deleted again means no sign.
            orca.keys("comma", "Return", until=r"Ошибка!")
            orca.keys("BackSpace", "Return", until=r"Молодец!|Ошибка!")
            orca.heard("a deleted sign where none is needed", r"Молодец!")
            orca.not_heard("a deleted sign where none is needed", r"Ошибка!")
            continue
        orca.keys(sign_key(sign), "Return", until=r"Пропуск|Ошибка")
        if index == 0:
            orca.heard("the training verdict", r"Молодец!|Ошибка!")
            # The verdict first, then the next blank.
            said_before(orca, "the training verdict before the next blank", r"Молодец!", r"Пропуск 2 из")
            # The next blank's sentence tells the sign typed in this one.
            orca.heard("the sign typed so far in another blank", r"Пропуск 2 из.*пропуск 1, запятая")
    orca.heard("the switch to the control set", r"Контрольные задания")
    said_before(orca, "the last training verdict before the control set", r"Молодец!", r"Пропуск 13")
    said_once(orca, "the control set's heading", "Контрольные задания")
    said_once(orca, "the first control blank", "Пропуск 13")
    # Esc closes the work-on-errors window.
    orca.keys("Escape", until=r"Знаки препинания")
    orca.heard("the test window after Esc in work on errors", r"Знаки препинания")
    orca.keys("alt+F4")


def rules(orca, folder):
    orca.mark()
    orca.program(os.path.join(folder, "ruletest"))
    if not orca.wait_for_window("ruletest's window", r"Бессоюзное сложное предложение"):
        fault("ruletest: " + orca.program_state())
        return
    walk_from = orca.position
    orca.wait_quiet()
    # The keys come first, then the instruction, without its empty brackets; once.
    orca.heard("ruletest's instruction, keys first", r"Tab переходит[^|]*пробел[^|]*Выбрав вариант")
    orca.not_heard("the instruction's empty brackets", r"\(\s*\)")
    heard_once(orca, "the instruction on opening", r"Выбрав вариант")
    # The window opens on the first option, and a space ticks it: no check.
    orca.heard("the first option at the start", r"1\.1\. [^|]*" + CHECK_BOX)
    heard_once(orca, "the first option on opening", r"1\.1\. подчинительным")
    orca.not_heard("«Готово» at the start", r"Готово " + BUTTON)
    orca.keys("space", until=CHECKED)
    orca.heard("the first option ticked by a space", CHECKED)
    orca.not_heard("a result after one space", r"Правильных|Оценка знаний")

    # «Выход» with ticks unchecked asks first, and the safe answer stays.
    orca.tab_to("«Выход»", r"Выход", key="shift+Tab", most=3)
    orca.keys("space", until=r"Остаться")
    heard_once(orca, "the question before leaving", r"Ответы ещё не проверены[^|]*пропадут")
    orca.heard("the question's default answer", r"Остаться " + BUTTON)
    orca.keys("space", until=r"Выход")
    still_running(orca, "after «Остаться»")
    # ... and so does closing the window.
    orca.keys("alt+F4", until=r"Остаться")
    # The question opens once; on a loaded machine the window manager may hand
    # the focus to the question box a second time after Alt+F4, and Orca then
    # presents the box again: heard, and never more than that second time.
    heard_between(orca, "the question on closing the window", r"Ответы ещё не проверены[^|]*пропадут", 1, 2)
    orca.keys("Escape", until=r"Выход")
    still_running(orca, "after Escape in the question")

    # The question is heard on entering its options; the samples are no stops.
    said = orca.tab_to("the first option", r"1\.1\.")
    if "Образец" in said:
        fault(f"the sample boxes are in the Tab order: {said}")
    # The question is the name of its options' group, read just before the first.
    if not re.search(r"(^|\| )1\. \w+[^|]*\| 1\.1\.", said):
        fault(f"the first question is not read with its first option: {said}")
    orca.keys("Tab")
    orca.not_heard("the question again within its options", r"(^|\| )1\. \w+")
    orca.keys("space")
    orca.tab_to("the lower «Готово»", r"Готово", key="shift+Tab")
    orca.keys("space", until=r"Оценка знаний|Правильных")
    # The result once, whole, with a button named in Russian.
    heard_once(orca, "ruletest's result", r"Правильных ответов - \d+")
    orca.heard("the whole result", r"Правильных ответов - \d+[^|]*Всего ошибок - \d+[^|]*"
               r"Процент правильных ответов - \d+%[^|]*Ваша оценка - \d")
    orca.heard("the result window's button", r"Закрыть " + BUTTON)
    orca.not_heard("the button's Latin caption", r"\bOK\b")
    # Escape closes the result window.
    orca.keys("Escape", until=r"Результат")
    # The focus has moved on from the disabled «Готово» to «Результат».
    orca.heard("the question window after Escape, on «Результат»", r"Результат")
    orca.not_heard("the disabled «Готово»", r"Готово|" + DISABLED)

    # After the check an option says the check's verdict, and when its tick
    # changed since.
    orca.keys("Tab", until=r"1\.1\.")
    orca.heard("the check's verdict on the first option", r"1\.1\.[^|]*(\| )?при проверке: (не)?верно")
    orca.not_heard("a verdict for a tick never changed", r"изменено после проверки")
    orca.keys("space", until=NOT_CHECKED)
    orca.heard("an option unticked after the check", NOT_CHECKED)
    orca.not_heard("the old verdict as if still true", r"при проверке: (не)?верно\.?( \||$)")
    orca.keys("Tab", until=r"1\.2\.")
    orca.keys("shift+Tab", until=r"1\.1\.")
    orca.heard("the changed option on return", r"1\.1\.[^|]*" + NOT_CHECKED +
               r"[^|]*(\| )?при проверке: (не)?верно, изменено после проверки")

    # «Помощь» tells which right options were missed.
    orca.tab_to("«Помощь»", r"Помощь", key="shift+Tab")
    orca.keys("space", until=r"Не выбраны верные|Все верные")
    orca.heard("the missed right options", r"Не выбраны верные ответы: \d+\.\d+|Все верные ответы выбраны")
    print("ruletest, all Orca said:\n  " + "\n  ".join(orca.utterances()[walk_from:]), flush=True)

    # After the check «Выход» quits at once.
    orca.tab_to("«Выход» after the check", r"Выход", key="shift+Tab")
    orca.keys("space")
    orca.not_heard("a question after the check", r"Ответы ещё не проверены")
    ended(orca, "«Выход» after the check")
    rules_second_variant(orca, folder)


# Orca's words for roles and states, in English and in Russian.
BUTTON = r"(нажимаемая кнопка|push button)"
CHECK_BOX = r"(кнопка-флажок|check box)"
NOT_CHECKED = r"(не отмечено|not checked)"
CHECKED = r"(?<!не )(?<!not )(отмечено|checked)"


def heard_once(orca, what, pattern):
    """Checks that what Orca said since the last keys holds `pattern` exactly once."""
    said = " | ".join(orca.since_mark())
    count = len(re.findall(pattern, said))
    if count == 1:
        print(f"heard {what} once: {said}", flush=True)
    else:
        fault(f"{what}: heard /{pattern}/ {count} times, not once; heard: {said}")


def heard_between(orca, what, pattern, least, most):
    """Checks that what Orca said since the last keys holds `pattern` from
    `least` to `most` times."""
    said = " | ".join(orca.since_mark())
    count = len(re.findall(pattern, said))
    if least <= count <= most:
        print(f"heard {what} {count} time(s): {said}", flush=True)
    else:
        fault(f"{what}: heard /{pattern}/ {count} times, not {least} to {most}; heard: {said}")


def rules_second_variant(orca, folder):
    """The second variant, by keys alone: its own questions, the same reading."""
    lesson = os.path.join(HERE, "..", "..", "ruletest", "content", "variant2")
    with open(os.path.join(lesson, "questions.txt"), encoding="utf-8") as f:
        # Not comments, nor the line that names the variant.
        lines = [line.rstrip() for line in f if line.strip() and not line.startswith(("#", "@"))]
    question, option = lines[0], lines[1].lstrip(" +-")
    orca.mark()
    orca.program(os.path.join(folder, "ruletest"), os.path.abspath(lesson))
    # The variant is told by its title.
    if not orca.wait_for_window("ruletest's second variant", r"Бессоюзное сложное предложение — Вариант 2"):
        fault("ruletest, second variant: " + orca.program_state())
        return
    walk_from = orca.position
    orca.wait_quiet()
    orca.heard("the second variant's first question", re.escape(question))
    orca.heard("the second variant's first option at the start", re.escape(option) + r"[^|]*" + CHECK_BOX)
    heard_once(orca, "the instruction on opening the second variant", r"Tab переходит")
    orca.keys("space", until=CHECKED)
    orca.tab_to("the lower «Готово»", r"Готово", key="shift+Tab", most=2)
    orca.keys("space", until=r"Оценка знаний|Правильных")
    heard_once(orca, "the second variant's result", r"Правильных ответов - \d+")
    orca.keys("Escape", until=r"Результат")
    orca.tab_to("«Выход»", r"Выход", key="shift+Tab", most=4)
    orca.keys("space")
    print("ruletest, second variant, all Orca said:\n  " + "\n  ".join(orca.utterances()[walk_from:]), flush=True)
    ended(orca, "«Выход» in the second variant after the check")


def ended(orca, what):
    try:
        orca.last_program.wait(STEP_SECONDS)
    except subprocess.TimeoutExpired:
        fault(f"ruletest: {what} did not end the program")


def still_running(orca, when):
    if orca.last_program.poll() is not None:
        fault(f"ruletest ended {when}: " + orca.program_state())


def main():
    drill_folder, rules_folder, training, locale = sys.argv[1:5]
    programs = sys.argv[5:] or ["drill", "rules"]
    for tool in ("Xvfb", "openbox", "xdotool", "speech-dispatcher"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    # Only looked for: importing it would start the accessibility bus too early.
    probe = subprocess.run(["/usr/bin/python3", "-c",
                            "import importlib.util, sys; sys.exit(importlib.util.find_spec('orca') is None)"])
    if probe.returncode != 0:
        skip("Orca is not installed (package orca)")
    if subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower() \
            .replace("utf-8", "utf8").find(locale.lower().replace("utf-8", "utf8")) < 0:
        skip(f"the locale {locale} is not installed (locale-gen)")
    orca = Orca(locale)
    try:
        if not orca.start():
            with open(os.path.join(orca.root, "orca.out")) as f:
                skip("Orca did not start or never spoke:\n" + f.read()[-2000:])
        print("Orca says:", orca.utterances(), flush=True)
        if "drill" in programs:
            drill(orca, drill_folder, training)
            if os.path.isdir(drill_folder + "-variant-2"):
                drill(orca, drill_folder, training, variant="Вариант 2")
        if "rules" in programs:
            rules(orca, rules_folder)
    finally:
        orca.stop()
    print(f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
