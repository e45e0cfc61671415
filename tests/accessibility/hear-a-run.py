#!/usr/bin/python3
# What a blind user hears: one whole run of a program taken by key presses alone, with Debian's
# Orca reading it through speech-dispatcher into a file, checked utterance by utterance.
#   hear-a-run.py anxiety|depression PROGRAM [TRANSCRIPT]
# Run it on a display of its own with a session bus (with-display.sh, dbus-run-session).
import json
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 30  # seconds to wait for any one expected utterance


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

    def __init__(self, session, path):
        self.session, self.speech = session, session.speech
        self.process = session.start([path], "program")
        self.step = "the program starts"

    def press(self, *keys):
        for key in keys:
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)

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
        self.speech.seen += position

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
    return re.escape(" ".join(text.split())).replace("№", "(№|No)")


def button(caption):
    return "^" + spoken(caption) + " push button"


def item(title, number, statement):
    return f"^({spoken(title)} : Пункт {number} dialog|Пункт {number}\\.) {spoken(statement)}"


class Answers:
    """Four answer buttons in a row, the focus on one of them, pressed by Tab and Return."""

    def __init__(self, run, captions):
        self.run, self.captions, self.focus = run, captions, 0

    def press(self, choice, step, *then):
        while self.focus != choice:
            self.focus = (self.focus + 1) % len(self.captions)
            self.run.press("Tab")
            self.run.hear(f"{step}, Tab", button(self.captions[self.focus]))
        self.run.press("Return")
        self.run.hear(step, *then)


ANXIETY = "Тест Спилбергера-Ханина"
STATE_ANSWERS = ["Нет, это не так", "Пожалуй, так", "Верно", "Совершенно верно"]
TRAIT_ANSWERS = ["Почти никогда", "Иногда", "Часто", "Почти всегда"]


def anxiety(run):
    texts = item_texts("anxiety/global.cpp")
    run.hear("start screen", f"^{ANXIETY} dialog Тест Спилбергера-Ханина\\. Данный тест является "
             "надежным и информативным способом самооценки .* русская адаптация: Ю\\. Л\\. Ханин",
             button("Начать"))
    run.press("Return")
    # Part one answered 1, 2, 3, 4 in turn, part two always 1: state 46, trait 41.
    parts = [("Первая часть", "КАК ВЫ ЧУВСТВУЕТЕ СЕБЯ В ДАННЫЙ МОМЕНТ\\.", range(1, 21),
              STATE_ANSWERS, lambda i: (i - 1) % 4),
             ("Вторая часть", "КАК ВЫ ЧУВСТВУЕТЕ СЕБЯ ОБЫЧНО\\.", range(21, 41), TRAIT_ANSWERS,
              lambda i: 0)]
    for heading, differs, items, captions, choice in parts:
        run.hear(f"instructions {heading!r}", f"^{ANXIETY}\\s+dialog {heading}\\. Вам будут "
                 f"предлагаться по очереди .*{differs} .*ответов здесь просто нет\\.",
                 button("Ок"))
        run.press("Return")
        run.hear(f"item {items[0]} appears", item(ANXIETY, items[0], texts[items[0] - 1]),
                 button(captions[0]))
        answers = Answers(run, captions)
        for number in items:
            if number == items[-1]:
                then = []
            else:
                then = [item(ANXIETY, number + 1, texts[number]),
                        f"^{spoken(captions[choice(number)])}\\.?$"]
            answers.press(choice(number), f"item {number} answered", *then)
    run.hear("result screen", f"^{ANXIETY} - результат dialog Результаты теста: Реактивная "
             "тревожность: 46 \\(высокая тревожность\\)\\. Личностная тревожность: 41 "
             "\\(умеренная тревожность\\)", button("Ок"))
    run.press("Return")
    run.hear("back at the start", f"^{ANXIETY} dialog", button("Начать"))
    run.press("Tab")
    run.hear("to the exit", button("Выход"))
    run.press("Return")


DEPRESSION = "Шкала Депрессии"
# Answers pressed item by item; they score 51.
DEPRESSION_RUN = [2, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4]
DEPRESSION_ANSWERS = ["Никогда или изредка", "Иногда", "Часто", "Почти всегда или постоянно"]
DEPRESSION_LEVEL = "легкая депрессия ситуативного или невротического генеза"


def depression(run):
    texts = item_texts("depression/main.cpp")
    run.hear("start screen", f"^{DEPRESSION} dialog Прочитайте внимательно каждое из приведенных "
             "ниже предложений .* правильных или неправильных ответов нет\\.", button("Начать"))
    run.press("Return")
    run.hear("item 1 appears", item(DEPRESSION, 1, texts[0]), button(DEPRESSION_ANSWERS[0]))
    answers = Answers(run, DEPRESSION_ANSWERS)
    for number, code in enumerate(DEPRESSION_RUN, start=1):
        then = [] if number == len(DEPRESSION_RUN) else [
            item(DEPRESSION, number + 1, texts[number]),
            f"^{spoken(DEPRESSION_ANSWERS[code - 1])}\\.?$"]
        answers.press(code - 1, f"item {number} answered", *then)
    run.hear("result screen", f"^{DEPRESSION} - результат dialog Уровень Депрессии : 51\\.?$",
             button("Ок"))
    run.press("Tab")
    run.hear("to the key", button("Ключ"))
    run.press("Return")
    rows = "".join(f"{number}\\. {spoken(text)}\\. Ответ {code}\\. "
                   for number, (text, code) in enumerate(zip(texts, DEPRESSION_RUN), start=1))
    run.hear("key screen", f"^{DEPRESSION} - подробнее dialog {rows}"
             f"Уровень Депрессии : 51\\. {DEPRESSION_LEVEL}\\.?$", button("Ок"))
    run.press("Return")
    run.hear("back at the start", f"^{DEPRESSION} dialog", button("Начать"))
    run.press("Tab")
    run.hear("to the exit", button("Выход"))
    run.press("Return")


def on_bus(program, path, transcript):
    workdir = tempfile.mkdtemp(prefix="hear-a-run-", dir=os.environ.get("XDG_RUNTIME_DIR"))
    session = Session(workdir, os.environ.get("ORCA_DEBUG_FILE"))
    try:
        deadline = time.monotonic() + 60
        while not session.speech.heard:
            if time.monotonic() > deadline:
                raise Failure("Orca said nothing as it started")
            time.sleep(0.1)
            session.speech.poll()
        session.speech.seen = len(session.speech.heard)
        run = Run(session, path)
        {"anxiety": anxiety, "depression": depression}[program](run)
        run.end()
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


def main():
    program, path = sys.argv[1], os.path.abspath(sys.argv[2])
    transcript = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    if os.environ.get("HEAR_A_RUN_ON_BUS"):
        on_bus(program, path, transcript)
        return
    # A private session bus, and private folders for whatever the desktop's services write.
    home = tempfile.mkdtemp(prefix="hear-a-run-home-", dir=os.environ.get("XDG_RUNTIME_DIR"))
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                       XDG_CACHE_HOME=os.path.join(home, "cache"),
                       XDG_DATA_HOME=os.path.join(home, "data"), HEAR_A_RUN_ON_BUS="1")
    command = ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), program, path]
    if transcript:
        command.append(transcript)
    sys.exit(subprocess.run(command, env=environment).returncode)


if __name__ == "__main__":
    main()
