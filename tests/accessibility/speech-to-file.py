#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# A speech-dispatcher output module that speaks into a file: each utterance becomes one JSON line
# {"text": ..., "language": ..., "time": ...} in the file named by SPEECH_CAPTURE_FILE, instead
# of sound; the time is when the utterance reached the module, on the system's monotonic clock.
# The server talks to its modules by lines on standard input and output.
import html
import json
import os
import re
import sys
import time

settings = {}


def reply(*lines):
    sys.stdout.write("".join(line + "\n" for line in lines))
    sys.stdout.flush()


def read_block():
    """The lines up to a lone full stop; a doubled leading full stop stands for one."""
    lines = []
    for line in sys.stdin:
        line = line.rstrip("\n")
        if line == ".":
            break
        lines.append(line[1:] if line.startswith("..") else line)
    return lines


def spoken(lines):
    """The text a synthesiser would say: the speech markup's tags dropped, its entities read."""
    text = re.sub(r"<[^>]*>", "", "\n".join(lines))
    return html.unescape(text).strip()


def main():
    capture = open(os.environ["SPEECH_CAPTURE_FILE"], "a", encoding="utf-8")
    for command in sys.stdin:
        command = command.strip()
        if command == "INIT":
            reply("299-capture: ready", "299 OK LOADED SUCCESSFULLY")
        elif command in ("AUDIO", "LOGLEVEL"):
            reply(f"207 OK RECEIVING {command} SETTINGS")
            read_block()
            reply("203 OK AUDIO INITIALIZED" if command == "AUDIO" else "203 OK LOGLEVEL SET")
        elif command == "SET":
            reply("203 OK RECEIVING SETTINGS")
            for line in read_block():
                key, _, value = line.partition("=")
                settings[key] = value
            reply("203 OK SETTINGS RECEIVED")
        elif command in ("SPEAK", "CHAR", "KEY", "SOUND_ICON"):
            reply("202 OK RECEIVING MESSAGE")
            text = spoken(read_block())
            reply("200 OK SPEAKING")
            if command != "SOUND_ICON" and text:
                entry = {"text": text, "language": settings.get("language", ""),
                         "time": time.monotonic()}
                if command != "SPEAK":
                    entry["kind"] = command.lower()
                capture.write(json.dumps(entry, ensure_ascii=False) + "\n")
                capture.flush()
            reply("701 BEGIN", "702 END")
        elif command == "LIST VOICES":
            reply("200-capture\tru\tnone", "200-capture\ten\tnone", "200 OK VOICE LIST SENT")
        elif command.startswith("DEBUG"):
            reply("200 OK DEBUGGING " + command.split()[1])
        elif command in ("STOP", "PAUSE"):
            pass
        elif command == "QUIT":
            reply("210 OK QUIT")
            return
        else:
            reply("300 ERR UNKNOWN COMMAND")


if __name__ == "__main__":
    main()
