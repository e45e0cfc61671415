#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Screen-reader check: one whole run of a program through AT-SPI alone, reading every screen as
# a screen reader does and pressing its buttons by their accessible action. What Orca speaks of
# each screen is checked by hear-a-run.py; this checks that one dialog shows at a time and that
# every button answers its press action, as for a user who presses through the screen reader.
#   read-screens.py anxiety|depression PROGRAM
# Run it on a display of its own with a session bus (with-display.sh, dbus-run-session).
import os
import subprocess
import sys
import time

import pyatspi

TIMEOUT = 20  # seconds to wait for any one screen


def fail(message):
    sys.exit(message)


def role_name(node):
    """A node's role by its name, a push button named so whatever the release: at-spi2-core 2.46
    (Debian 12) calls it "push button", 2.56 (Debian 13) "button"."""
    return "push button" if node.getRole() == pyatspi.ROLE_PUSH_BUTTON else node.getRoleName()


def read(node, lines):
    """What a screen reader says of a node and what it holds, one line per named thing. Flat
    review reads every showing thing: each must take room on the screen."""
    role, name = role_name(node), node.name
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if node.getState().contains(pyatspi.STATE_SHOWING) and (extents.width <= 0 or
                                                            extents.height <= 0):
        fail(f"{role} {name!r} shows but takes no room on the screen")
    if role == "text":
        text = node.queryText()
        name = text.getText(0, text.characterCount)
    if name:
        lines.append(f"{role}: {name}")
    # Every label declares its text Russian, whatever the locale.
    if role == "label" and "language:ru" not in node.queryText().getAttributes(0)[0]:
        fail(f"label {name!r} declares no Russian: {node.queryText().getAttributes(0)}")
    if role != "text":
        for child in node:
            if child is not None:
                read(child, lines)
    return lines


class Program:
    def __init__(self, path):
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.process = subprocess.Popen([path], env=environment)
        self.name = os.path.basename(path)

    def application(self):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == self.name:
                return application
        return None

    def screen(self, caption):
        """Waits for the one showing dialog, with this caption, and reads it."""
        deadline = time.monotonic() + TIMEOUT
        seen = None
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                fail(f"the program ended early, waiting for {caption!r}")
            application = self.application()
            if application is not None:
                showing = [w for w in application if w is not None and
                           w.getState().contains(pyatspi.STATE_SHOWING)]
                seen = [(role_name(w), w.name) for w in showing]
                if seen == [("dialog", caption)]:
                    lines = read(showing[0], [])
                    print("\n".join(lines) + "\n")
                    return Screen(showing[0], lines)
            time.sleep(0.02)
        fail(f"no dialog {caption!r}; showing: {seen}")

    def end(self):
        try:
            if self.process.wait(timeout=TIMEOUT) != 0:
                fail(f"the program ended with {self.process.returncode}")
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail("the program did not end")


class Screen:
    def __init__(self, node, lines):
        self.node, self.lines = node, lines

    def expect(self, *lines):
        for line in lines:
            if line not in self.lines:
                fail(f"{self.node.name!r} does not read {line!r}; it reads {self.lines}")
        return self

    def labels(self):
        return [line[len("label: "):] for line in self.lines if line.startswith("label: ")]

    def press(self, caption):
        """Presses the button with this caption by its action, as a screen-reader user does."""
        buttons = pyatspi.findAllDescendants(
            self.node, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == caption)
        if len(buttons) != 1:
            fail(f"{self.node.name!r} has {len(buttons)} buttons {caption!r}")
        action = buttons[0].queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        if "press" not in names:
            fail(f"button {caption!r} offers no press, only {names}")
        action.doAction(names.index("press"))


# Every OK caption, in whatever letters it is drawn, is named in Cyrillic ones.
SPOKEN_OK = "\u041e\u043a"
STATE_ANSWERS = ["Нет, это не так", "Пожалуй, так", "Верно", "Совершенно верно"]
TRAIT_ANSWERS = ["Почти никогда", "Иногда", "Часто", "Почти всегда"]


def anxiety(program):
    title = "Тест Спилбергера-Ханина"
    start = program.screen(title).expect("label: " + title, "push button: Начать",
                                         "push button: Выход")
    start.press("Начать")
    # Part one answered 1, 2, 3, 4 in turn, part two always 1: state 46, trait 41.
    parts = [("Первая часть", range(1, 21), STATE_ANSWERS, lambda i: (i - 1) % 4),
             ("Вторая часть", range(21, 41), TRAIT_ANSWERS, lambda i: 0)]
    for heading, items, answers, choice in parts:
        program.screen(title + " ").expect("label: " + heading, f"push button: {SPOKEN_OK}",
                                           "push button: Отмена").press(SPOKEN_OK)
        for item in items:
            # The number sign is not given to the screen reader: its speech server says "No".
            screen = program.screen(f"{title} : Пункт {item}")
            screen.expect(*(f"push button: {answer}" for answer in answers))
            if len(screen.labels()) != 1 or not screen.labels()[0]:
                fail(f"item {item} reads no one statement: {screen.labels()}")
            screen.press(answers[choice(item)])
    result = program.screen(title + " - результат")
    result.expect("label: Результаты теста:", "label: Реактивная тревожность: ", "label: 46",
                  "label: (высокая тревожность)", "label: Личностная тревожность: ",
                  "label: 41", "label: (умеренная тревожность)")
    result.press(SPOKEN_OK)
    program.screen(title).press("Выход")


# Answers pressed item by item; they score 51.
DEPRESSION_RUN = [2, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4]
DEPRESSION_ANSWERS = ["Никогда или изредка", "Иногда", "Часто", "Почти всегда или постоянно"]
DEPRESSION_LEVEL = "легкая депрессия ситуативного или невротического генеза"


def depression(program):
    title = "Шкала Депрессии"
    program.screen(title).expect("push button: Начать", "push button: Выход").press("Начать")
    texts = []  # the statements as their screens read them
    for item, code in enumerate(DEPRESSION_RUN, start=1):
        screen = program.screen(f"{title} : Пункт {item}")
        screen.expect(*(f"push button: {answer}" for answer in DEPRESSION_ANSWERS))
        if len(screen.labels()) != 1 or not screen.labels()[0]:
            fail(f"item {item} reads no one statement: {screen.labels()}")
        texts.append(" ".join(screen.labels()[0].split()))
        screen.press(DEPRESSION_ANSWERS[code - 1])
    result = program.screen(title + " - результат")
    result.expect("label: Уровень Депрессии : 51", f"push button: {SPOKEN_OK}",
                  "push button: Ключ")
    result.press("Ключ")
    # The key is a list of its rows, each with its answer and no leader, where it is drawn; the
    # answer column is not read apart. What Orca speaks of it is checked by hear-a-run.py.
    key = program.screen(title + " - подробнее")
    key.expect(f"push button: {SPOKEN_OK}", "push button: Печать")
    lists = pyatspi.findAllDescendants(key.node, lambda n: n.getRoleName() == "list")
    if len(lists) != 1 or [line for line in key.lines if line.startswith("label")]:
        fail(f"the key is not one list and no label: {key.lines}")
    rows = [(item.name, item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
            for item in lists[0]]
    expected = [f"{number}. {text}. Ответ {code}"
                for number, (text, code) in enumerate(zip(texts, DEPRESSION_RUN), 1)]
    expected += ["Уровень Депрессии : 51", DEPRESSION_LEVEL]
    if [name for name, _ in rows] != expected:
        fail(f"the key's rows read {[name for name, _ in rows]}")
    whole = lists[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    line = rows[0][1].height
    for index, (name, place) in enumerate(rows):
        below = rows[index - 1][1] if index else None
        if (place.x, place.width) != (whole.x, whole.width) or place.y < whole.y or \
                place.y + place.height > whole.y + whole.height or \
                (below and place.y < below.y + below.height) or \
                place.height != (2 * line if name.startswith("6. ") else line):
            fail(f"row {name!r} is not where its lines are drawn: {place}")
    key.press(SPOKEN_OK)
    program.screen(title).press("Выход")


def main():
    run = {"anxiety": anxiety, "depression": depression}[sys.argv[1]]
    program = Program(os.path.abspath(sys.argv[2]))
    try:
        run(program)
        program.end()
    finally:
        if program.process.poll() is None:
            program.process.kill()


if __name__ == "__main__":
    main()
