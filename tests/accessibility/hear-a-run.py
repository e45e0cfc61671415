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


def main():
    workdir = tempfile.mkdtemp(prefix="hear-a-run-")
    session = Session(workdir, os.environ.get("ORCA_DEBUG_FILE"))
    try:
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            session.speech.poll()
            if session.speech.heard:
                break
            time.sleep(0.1)
        print(session.speech.heard)
        program = session.start([os.path.abspath(sys.argv[2])], "program")
        keys = sys.argv[3:]
        time.sleep(5)
        for key in keys:
            subprocess.run(["xdotool", "key", key], check=True)
            time.sleep(1.5)
        session.speech.poll()
        for u in session.speech.heard:
            print(u)
    finally:
        session.end()


if __name__ == "__main__":
    main()
