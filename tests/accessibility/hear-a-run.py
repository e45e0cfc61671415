#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# What a blind user hears: one whole run of a program taken by key presses alone, with Debian's
# Orca reading it through speech-dispatcher into a file, checked utterance by utterance.
#   hear-a-run.py [--locale ru_RU.UTF-8] anxiety|depression PROGRAM [TRANSCRIPT]
# Run it on a display of its own (with-display.sh); it starts a session bus of its own. The
# whole session runs in the locale given (the environment's otherwise), built into a folder of
# the test's own when the system lacks it. After every answer it measures what is said between
# the key's echo and the next statement, in characters and, from the voice's own audio lengths,
# in seconds; the transcript ends with these figures. No screen may be read before the echo of
# the Return that opened it: the echo stops all speech, so a voice would leave it unfinished.
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 30  # seconds to wait for any one expected utterance
MOST_BEFORE_STATEMENT = 20  # characters said between the key's echo and the statement, median


def orca_release():
    """The major release of the Orca installed."""
    from orca import orca_platform
    return int(orca_platform.version.split(".")[0])


ORCA_48 = orca_release() >= 48
# Orca's words for the roles it names, by the language of its messages: a push button is a
# "push button" to Orca 43 (Debian 12) and a "button" to Orca 48 (Debian 13).
ROLES = {"en": {"dialog": "dialog", "push button": "button" if ORCA_48 else "push button",
                "notification": "notification", "list of 22": "List with 22 items"},
         "ru": {"dialog": "диалог",
                "push button": "кнопка" if ORCA_48 else "нажимаемая кнопка",
                "notification": "уведомление", "list of 22": "Список с 22 элементами"}}
# Orca 48 says a list's name and its size in one utterance, Orca 43 in two.
LIST_SAID_AT_ONCE = ORCA_48


class Failure(Exception):
    pass


class Speech:
    """The utterances captured so far, read as they arrive."""

    def __init__(self, path):
        self.path, self.heard, self.seen, self.offset = path, [], 0, 0

    def poll(self):
        with open(self.path, encoding="utf-8") as capture:
            capture.seek(self.offset)
            chunk = capture.read()
        complete = chunk[:chunk.rfind("\n") + 1]
        self.offset += len(complete.encode("utf-8"))
        for line in complete.splitlines():
            self.heard.append(json.loads(line))

    def since(self):
        return [u["text"] for u in self.heard[self.seen:]]


class Session:
    """A private speech server and Orca, and the program under test, all ended by PID."""

    def __init__(self, workdir, debug_file=None):
        self.workdir = workdir
        self.processes = []
        capture = os.path.join(workdir, "speech.jsonl")
        open(capture, "w").close()
        self.speech = Speech(capture)
        config = os.path.join(workdir, "speechd")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write(f'AddModule "capture" "{HERE}/speech-to-file.py" "capture.conf"\n'
                       'DefaultModule capture\nLogLevel 1\n')
        open(os.path.join(config, "modules", "capture.conf"), "w").close()
        socket = os.path.join(workdir, "speechd.sock")
        self.env = dict(os.environ, SPEECHD_ADDRESS=f"unix_socket:{socket}",
                        SPEECH_CAPTURE_FILE=capture, XDG_CONFIG_HOME=workdir,
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                    "--socket-path", socket, "--pid-file", os.path.join(workdir, "speechd.pid"),
                    "--log-dir", workdir], "speech-dispatcher")
        prefs = os.path.join(workdir, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as settings:
            json.dump({"general": {}, "profiles": {"default": {"profile": ["Default", "default"]}},
                       "pronunciations": {}, "keybindings": {}}, settings)
        command = [sys.executable, os.path.join(HERE, "start-orca.py"), prefs]
        if debug_file:
            command.append(debug_file)
        self.start(command, "orca")

    def start(self, command, name):
        log = open(os.path.join(self.workdir, name + ".log"), "w")
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def end(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


class Run:
    """The program under test, driven by key presses, and what was heard since each."""

    def __init__(self, session, path, roles):
        self.session, self.speech, self.roles = session, session.speech, roles
        self.process = session.start([path], "program")
        self.step = "the program starts"
        self.answers = []  # each answer's press: the statement to come, and when and after what
        self.returns = []  # where each press of Return came among the utterances

    def press(self, *keys):
        for key in keys:
            if key == "Return":
                self.speech.poll()
                self.returns.append(len(self.speech.heard))
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)

    def press_twice(self, key):
        """A key pressed twice in one go, as Orca's double presses are meant."""
        subprocess.run(["xdotool", "key", "--clearmodifiers", key, key], check=True)

    def press_answer(self, statement):
        """Presses Return on an answer that brings this statement."""
        self.speech.poll()
        self.answers.append({"statement": statement, "pressed": time.monotonic(),
                             "first": len(self.speech.heard)})
        self.press("Return")

    def button(self, caption):
        return "^" + spoken(caption) + " " + self.roles["push button"]

    def item(self, title, number, statement):
        """A statement's screen as it appears: its caption, without the number sign, and role."""
        return f"^{spoken(title)} : Пункт {number} {self.roles['dialog']} {spoken(statement)}"

    def dialog(self, title):
        return f"^{spoken(title)}\\s+{self.roles['dialog']}"

    def hear(self, step, *patterns):
        """Waits until utterances matching the patterns have been heard, in this order, since the
        last step; fails naming the step and showing what was heard instead."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            self.speech.poll()
            heard = self.speech.since()
            position, matched = 0, 0
            for text in heard:
                if matched < len(patterns) and re.search(patterns[matched], text):
                    matched += 1
                    position += 1
                    if matched == len(patterns):
                        break
                else:
                    position += 1
            if matched == len(patterns):
                break
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise Failure(f"{step}: expected to hear {patterns[matched]!r}; heard {heard}")
            time.sleep(0.05)
        for text in heard[:position]:
            if DOTS.search(text):
                raise Failure(f"{step}: a run of dots was spoken: {text!r}")
            if re.search(f"\\b{self.roles['notification']}\\b", text, re.IGNORECASE):
                raise Failure(f"{step}: a notification was announced as one: {heard[:position]}")
        self.speech.seen += position

    def hear_alone(self, step, *patterns):
        """As hear, with nothing else said since the last step; with no pattern, nothing said
        within a second."""
        start = self.speech.seen
        if patterns:
            self.hear(step, *patterns)
        else:
            time.sleep(1)
            self.speech.poll()
            self.speech.seen = len(self.speech.heard)
        said = [u["text"] for u in self.speech.heard[start:self.speech.seen]]
        if len(said) != len(patterns):
            raise Failure(f"{step}: expected to hear {list(patterns)} alone; heard {said}")

    def end(self):
        try:
            if self.process.wait(timeout=TIMEOUT) != 0:
                with open(os.path.join(self.session.workdir, "program.log")) as log:
                    output = log.read()[-4000:]
                raise Failure(f"the program ended with {self.process.returncode}:\n{output}")
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")


# Leader dots, or Orca's words for a run of them.
DOTS = re.compile(r"\.\.\.|\bdots?\b|full stops?|точ(ка|ки|ек)\b", re.IGNORECASE)


def item_texts(source):
    """The statements as the program's source lists them."""
    with open(os.path.join(HERE, "..", "..", source), encoding="utf-8") as unit:
        table = unit.read().split("ItemTexts = {", 1)[1].split("};", 1)[0]
    return re.findall(r'"((?:[^"\\]|\\.)*)"', table)


def spoken(text):
    """A drawn text as a pattern for what Orca says of it."""
    return re.escape(" ".join(text.split()))


def next_item(number, statement):
    """The next statement after an answer: the statement first, then its number."""
    return f"^{spoken(statement)}\\.? Пункт {number}\\.?$"


class Answers:
    """Four answer buttons in a row, the focus on one of them, pressed by Tab and Return."""

    def __init__(self, run, captions):
        self.run, self.captions, self.focus = run, captions, 0

    def press(self, choice, step, *then, statement=None):
        while self.focus != choice:
            self.focus = (self.focus + 1) % len(self.captions)
            self.run.press("Tab")
            self.run.hear(f"{step}, Tab", self.run.button(self.captions[self.focus]))
        if statement:
            self.run.press_answer(statement)
        else:
            self.run.press("Return")
        self.run.hear(step, *then)


ANXIETY = "Тест Спилбергера-Ханина"
STATE_ANSWERS = ["Нет, это не так", "Пожалуй, так", "Верно", "Совершенно верно"]
TRAIT_ANSWERS = ["Почти никогда", "Иногда", "Часто", "Почти всегда"]


def anxiety(run):
    texts = item_texts("anxiety/Inventory.cpp")
    dialog = run.roles["dialog"]
    run.hear("start screen", f"{run.dialog(ANXIETY)} Тест Спилбергера-Ханина\\. Данный тест "
             "является надежным и информативным способом самооценки .* русская адаптация: "
             "Ю\\. Л\\. Ханин", run.button("Начать"))
    run.press("Return")
    # Part one answered 1, 2, 3, 4 in turn, part two always 1: state 46, trait 41.
    parts = [("Первая часть", "КАК ВЫ ЧУВСТВУЕТЕ СЕБЯ В ДАННЫЙ МОМЕНТ\\.", range(1, 21),
              STATE_ANSWERS, lambda i: (i - 1) % 4),
             ("Вторая часть", "КАК ВЫ ЧУВСТВУЕТЕ СЕБЯ ОБЫЧНО\\.", range(21, 41), TRAIT_ANSWERS,
              lambda i: 0)]
    for heading, differs, items, captions, choice in parts:
        run.hear(f"instructions {heading!r}", f"{run.dialog(ANXIETY)} {heading}\\. Вам будут "
                 f"предлагаться по очереди .*{differs} .*ответов здесь просто нет\\.",
                 run.button("Ок"))
        run.press("Return")
        run.hear(f"item {items[0]} appears", run.item(ANXIETY, items[0], texts[items[0] - 1]),
                 run.button(captions[0]))
        answers = Answers(run, captions)
        for number in items:
            if number == items[-1]:
                answers.press(choice(number), f"item {number} answered")
            else:
                answers.press(choice(number), f"item {number} answered",
                              next_item(number + 1, texts[number]),
                              row(spoken(captions[choice(number)])),
                              statement=texts[number])
    run.hear("result screen", f"^{ANXIETY} - результат {dialog} Результаты теста: Реактивная "
             "тревожность: 46 \\(высокая тревожность\\)\\. Личностная тревожность: 41 "
             "\\(умеренная тревожность\\)", run.button("Ок"))
    run.press("Return")
    run.hear("back at the start", run.dialog(ANXIETY), run.button("Начать"))
    run.press("Tab")
    run.hear("to the exit", run.button("Выход"))
    run.press("Return")


DEPRESSION = "Шкала Депрессии"
# Answers pressed item by item; they score 51.
DEPRESSION_RUN = [2, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4]
DEPRESSION_ANSWERS = ["Никогда или изредка", "Иногда", "Часто", "Почти всегда или постоянно"]
DEPRESSION_LEVEL = "легкая депрессия ситуативного или невротического генеза"
KEY_LIST = "Ключ по строкам: 20 пунктов с ответами, уровень депрессии и его оценка"


def row(text):
    """A text spoken alone, with or without a full stop after it."""
    return f"^{text}\\.?$"


def depression(run):
    texts = item_texts("depression/Scale.cpp")
    dialog = run.roles["dialog"]
    run.hear("start screen", f"{run.dialog(DEPRESSION)} Прочитайте внимательно каждое из "
             "приведенных ниже предложений .* правильных или неправильных ответов нет\\.",
             run.button("Начать"))
    run.press("Return")
    run.hear("item 1 appears", run.item(DEPRESSION, 1, texts[0]),
             run.button(DEPRESSION_ANSWERS[0]))
    answers = Answers(run, DEPRESSION_ANSWERS)
    for number, code in enumerate(DEPRESSION_RUN, start=1):
        if number == len(DEPRESSION_RUN):
            answers.press(code - 1, f"item {number} answered")
        else:
            answers.press(code - 1, f"item {number} answered", next_item(number + 1, texts[number]),
                          row(spoken(DEPRESSION_ANSWERS[code - 1])),
                          statement=texts[number])
    run.hear("result screen",
             f"^{DEPRESSION} - результат {dialog} Уровень Депрессии : 51\\.?$",
             run.button("Ок"))
    run.press("Tab")
    run.hear("to the key", run.button("Ключ"))
    run.press("Return")
    # On arrival the key is named, not read; it is a list after "Печать", read a row at a time.
    run.hear("key screen", f"^{DEPRESSION} - подробнее {dialog} {KEY_LIST}\\.?$",
             run.button("Ок"))
    run.press("Tab")
    run.hear("to the printing", run.button("Печать"))
    rows = [f"{number}\\. {spoken(text)}\\. Ответ {code}"
            for number, (text, code) in enumerate(zip(texts, DEPRESSION_RUN), start=1)]
    rows += ["Уровень Депрессии : 51", spoken(DEPRESSION_LEVEL)]
    run.press("Tab")
    size = run.roles["list of 22"]
    named = [f"^{KEY_LIST}\\.? {size}\\.?$"] if LIST_SAID_AT_ONCE else [row(KEY_LIST), row(size)]
    run.hear("to the key's rows", *named, row(rows[0]))
    for number, expected in enumerate(rows[1:], start=2):
        run.press("Down")
        run.hear_alone(f"down to row {number}", row(expected))
    for key, expected in [("Down", None), ("Up", rows[-2]), ("Home", rows[0]), ("Up", None),
                          ("End", rows[-1])]:
        run.press(key)
        run.hear_alone(f"{key} to {expected or 'nothing'}", *([row(expected)] if expected else []))
    # The whole key once, by Orca's review of the screen (the numeric keypad's plus, twice),
    # and then the buttons below it.
    run.press_twice("KP_Add")
    run.hear("the whole key read", *(row(text) for text in rows), "^Ок Печать$")
    # Enter and Escape in the list do nothing: the screen stays, and so does the row.
    run.press("Return", "Escape", "Up")
    run.hear_alone("Return and Escape in the list", "^return$", "^escape$", row(rows[-2]))
    run.press("Tab")
    run.hear("from the rows to the exit", run.button("Ок"))
    run.press("Return")
    run.hear("back at the start", run.dialog(DEPRESSION), run.button("Начать"))
    run.press("Tab")
    run.hear("to the exit", run.button("Выход"))
    run.press("Return")


class Voice:
    """The audio length of an utterance as espeak-ng, speech-dispatcher's voice, says it."""

    def __init__(self):
        self.lengths = {}

    def seconds(self, text, language):
        key = (text, language)
        if key not in self.lengths:
            voice = "ru" if language.startswith("ru") else "en-us"
            audio = subprocess.run(["espeak-ng", "-v", voice, "--stdout", text],
                                   capture_output=True, check=True).stdout
            self.lengths[key] = (len(audio) - 44) / 2 / 22050  # 16-bit mono at 22,050 Hz
        return self.lengths[key]


def after_answers(heard, answers, voice):
    """For each answer: the characters said between the key's echo and the statement's first
    word, and the seconds from the press to that word when each utterance is spoken whole
    after the one before it (Orca's interruptions could only make that sooner)."""
    figures = []
    for answer in answers:
        said = heard[answer["first"]:]
        pattern = re.compile(spoken(answer["statement"]))
        for index, utterance in enumerate(said):
            found = pattern.search(utterance["text"])
            if found:
                break
        else:
            raise Failure(f"the statement {answer['statement']!r} was not heard")
        # Orca stops all speech as it echoes a key: a statement said before the echo of the press
        # that brought it is cut off (the capture keeps what a voice would not finish).
        if index == 0:
            raise Failure(f"the statement {answer['statement']!r} came before the key's echo")
        before = [u["text"] for u in said[1:index]] + [utterance["text"][:found.start()]]
        start = said[0]["time"]
        for previous, current in zip(said[:index], said[1:index + 1]):
            start = max(current["time"],
                        start + voice.seconds(previous["text"], previous["language"]))
        rest = utterance["text"][found.start():]
        lead = voice.seconds(utterance["text"], utterance["language"]) - voice.seconds(
            rest, utterance["language"]) if found.start() else 0
        figures.append({"statement": answer["statement"], "echo": said[0]["text"],
                        "before": " / ".join(t.strip() for t in before if t.strip()),
                        "characters": sum(len(t.strip()) for t in before),
                        "seconds": start + lead - answer["pressed"]})
    return figures


def read_before_echo(heard, returns, dialog):
    """The screens read after a press of Return and before Orca's echo of it. Orca stops all
    speech as it echoes a key, so a voice leaves these unfinished (the capture keeps them)."""
    cut = []
    for first in returns:
        for utterance in heard[first:]:
            if utterance["text"] == "return":
                break
            if f" {dialog} " in utterance["text"]:
                cut.append(utterance["text"])
    return cut


def summary(figures):
    lines = ["", "After each answer: characters between the key's echo and the statement, "
             "seconds from the press to its first word (echo, what came between)"]
    for figure in figures:
        lines.append(f"  {figure['characters']:3d} chars {figure['seconds']:5.2f} s  "
                     f"({figure['echo']!r}, {figure['before']!r}) {figure['statement'][:40]}")
    if figures:
        lines.append(f"Median: {statistics.median(f['characters'] for f in figures)} characters, "
                     f"{statistics.median(f['seconds'] for f in figures):.2f} s")
    return lines


def check_heard(heard, figures, titles):
    """What no utterance may hold, and what may come between an answer and the statement."""
    for utterance in heard:
        if re.search(r"\bNo\b", utterance["text"]):
            raise Failure(f"the number sign reached the voice as 'No': {utterance['text']!r}")
    for figure in figures:
        if any(title in figure["before"] for title in titles):
            raise Failure(f"the program's title came before {figure['statement']!r}: "
                          f"{figure['before']!r}")
    median = statistics.median(f["characters"] for f in figures)
    if median > MOST_BEFORE_STATEMENT:
        raise Failure(f"{median} characters came between the echo and the statement, median")


def on_bus(program, path, transcript):
    workdir = tempfile.mkdtemp(prefix="hear-a-run-", dir=os.environ.get("XDG_RUNTIME_DIR"))
    session = Session(workdir, os.environ.get("ORCA_DEBUG_FILE"))
    language = "ru" if os.environ.get("LANG", "").startswith("ru") else "en"
    figures, report = [], []
    try:
        deadline = time.monotonic() + 60
        while not session.speech.heard:
            if time.monotonic() > deadline:
                raise Failure("Orca said nothing as it started")
            time.sleep(0.1)
            session.speech.poll()
        session.speech.seen = len(session.speech.heard)
        run = Run(session, path, ROLES[language])
        {"anxiety": anxiety, "depression": depression}[program](run)
        run.end()
        figures = after_answers(session.speech.heard, run.answers, Voice())
        report = summary(figures)
        cut = read_before_echo(session.speech.heard, run.returns, run.roles["dialog"])
        report.append(f"Screens read before the echo of the Return that opened them: {len(cut)}")
        report += [f"  {text[:60]}" for text in cut]
        print("\n".join(report))
        check_heard(session.speech.heard, figures, ["Тест Спилбергера", "Шкала Депрессии"])
        if cut:
            raise Failure(f"{len(cut)} screens were read before the echo of the Return that "
                          f"opened them, and a voice stops there: {cut}")
    except Failure as failure:
        sys.exit(f"FAIL: {failure}")
    finally:
        session.end()
        session.speech.poll()
        if transcript:
            os.makedirs(os.path.dirname(transcript), exist_ok=True)
            with open(transcript, "w", encoding="utf-8") as out:
                for utterance in session.speech.heard:
                    out.write(f"[{utterance['language']}] {utterance['text']}\n")
                out.write("".join(line + "\n" for line in report))


def with_locale(environment, name, folder):
    """The environment with every locale setting made this one; a locale the system lacks is
    built into the folder first."""
    for variable in [v for v in environment if v.startswith("LC_") or v == "LANGUAGE"]:
        del environment[variable]
    environment["LANG"] = name
    normal = name.lower().replace("-", "")
    known = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if normal not in [known_name.lower().replace("-", "") for known_name in known]:
        source, _, charmap = name.partition(".")
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["localedef", "-i", source, "-f", charmap or "UTF-8",
                        os.path.join(folder, name)], check=False, capture_output=True)
        if not os.path.isdir(os.path.join(folder, name)):
            sys.exit(f"FAIL: the locale {name} could not be built")
        environment["LOCPATH"] = folder
    return environment


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--locale")
    parser.add_argument("program", choices=["anxiety", "depression"])
    parser.add_argument("path")
    parser.add_argument("transcript", nargs="?")
    args = parser.parse_args()
    path = os.path.abspath(args.path)
    transcript = os.path.abspath(args.transcript) if args.transcript else None
    if os.environ.get("HEAR_A_RUN_ON_BUS"):
        on_bus(args.program, path, transcript)
        return
    # A private session bus, and private folders for whatever the desktop's services write.
    home = tempfile.mkdtemp(prefix="hear-a-run-home-", dir=os.environ.get("XDG_RUNTIME_DIR"))
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                       XDG_CACHE_HOME=os.path.join(home, "cache"),
                       XDG_DATA_HOME=os.path.join(home, "data"), HEAR_A_RUN_ON_BUS="1")
    if args.locale:
        environment = with_locale(environment, args.locale, os.path.join(home, "locale"))
    command = ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), args.program,
               path]
    if transcript:
        command.append(transcript)
    sys.exit(subprocess.run(command, env=environment).returncode)


if __name__ == "__main__":
    main()
