#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Checks that documents state a questionnaire's scoring as the program scores.

usage: check-scoring.py [--brief] FACTS-PROGRAM... -- DOCUMENT...
Each FACTS-PROGRAM prints its program's scoring facts (tests/documents/ScoringFacts.h); each
DOCUMENT is a manual page (roff source) or README.md, whose "Instruments" section is read.
A document states, in English or Russian:
  "Reversed items: 1, 2, 5." / "Обратные пункты: 1, 2, 5."
                                              (and "Direct items", "Прямые пункты")
  a formula line holding "=" and ending "+ 50"                   (the constant)
  "1 → 4, 2 → 3, 3 → 2, 4 → 1"                                  (what an answer counts reversed)
  "20–30" then ":", "|" or a new line, then the level text,      (a band of scores)
      quoted or up to the line's end
Every such statement must be one of the facts, and every fact must be stated; with --brief
(the README) only the bands must all be there, and whatever else is stated must be true.
"""
import re
import subprocess
import sys

ROFF_GLYPHS = {r"\-": "-", r"\(en": "–", r"\(em": "—", r"\(mi": "−", r"\(->": "→",
               r"\(Fo": "«", r"\(Fc": "»", r"\(lq": "“", r"\(rq": "”", r"\(*S": "Σ",
               r"\(mu": "×", r"\ ": " ", r"\~": " ", r"\&": "", r"\e": "\\", r"\c": ""}


def roff_text(source):
    """The text of a roff source: requests' arguments kept, escapes turned into characters."""
    lines = []
    for line in source.splitlines():
        if line.startswith(('.\\"', "'\\\"")):
            continue
        if line.startswith((".", "'")):
            request, _, rest = line[1:].partition(" ")
            fonted = request in ("B", "I", "BR", "IR", "RB", "BI", "IB", "RI", "SM", "SH", "SS",
                                 "IP")
            line = rest.replace('"', "") if fonted else ""
        line = re.sub(r"\\f(\[[^]]*\]|\(..|.)", "", line)
        for escape, glyph in ROFF_GLYPHS.items():
            line = line.replace(escape, glyph)
        lines.append(line)
    return "\n".join(lines)


def readme_text(source):
    """The README's Instruments section."""
    match = re.search(r"^## Instruments\n(.*?)(?=^## |\Z)", source, re.S | re.M)
    if not match:
        sys.exit("README.md has no \"## Instruments\" section")
    return match.group(1).replace("**", "").replace("`", "")


def numbers(text):
    return tuple(int(n) for n in re.findall(r"\d+", text))


ITEM_LIST = r"[^:\n]*:\s*(\d+(?:\s*,\s*\d+)*)"


def stated(text):
    """The scoring statements of a document's text, by kind."""
    found = {"direct": set(), "reversed": set(), "constant": set(), "counts": set(),
             "band": set()}
    for match in re.finditer(r"(?i)(?:direct items|прямые пункты)" + ITEM_LIST, text):
        found["direct"].add(numbers(match.group(1)))
    for match in re.finditer(r"(?i)(?:reversed items|обратные пункты)" + ITEM_LIST, text):
        found["reversed"].add(numbers(match.group(1)))
    for line in text.splitlines():
        if "=" in line and (match := re.search(r"\+\s*(\d+)\s*[.;]?\s*$", line)):
            found["constant"].add(int(match.group(1)))
    for match in re.finditer(r"\b([1-9])\s*→\s*(\d+)\b", text):
        found["counts"].add((int(match.group(1)), int(match.group(2))))
    band = r"\b(\d+)\s*[–-]\s*(\d+)[ \t]*(?::|\||\n)\s*(?:[«\"“]([^»\"”\n]+)[»\"”]|([^|\n]+))"
    for match in re.finditer(band, text):
        level = match.group(3) or match.group(4).strip().rstrip(".;,")
        found["band"].add((int(match.group(1)), int(match.group(2)), level))
    return found


def facts(programs):
    """The facts the programs print, by kind."""
    known = {"direct": set(), "reversed": set(), "constant": set(), "counts": set(),
             "band": set()}
    for program in programs:
        output = subprocess.run([program], capture_output=True, text=True, check=True).stdout
        for line in output.splitlines():
            kind, _, value = line.partition(" ")
            if kind in ("direct", "reversed"):
                known[kind].add(numbers(value))
            elif kind == "constant":
                known[kind].add(int(value))
            elif kind == "counts":
                known[kind].add(numbers(value))
            elif kind == "band":
                low, high, level = value.split(" ", 2)
                known[kind].add((int(low), int(high), level))
    return known


def main(argv):
    brief = "--brief" in argv
    argv = [arg for arg in argv[1:] if arg != "--brief"]
    if "--" not in argv:
        sys.exit(__doc__)
    split = argv.index("--")
    known = facts(argv[:split])
    failed = False
    for path in argv[split + 1:]:
        with open(path, encoding="utf-8") as document:
            source = document.read()
        text = readme_text(source) if path.endswith(".md") else roff_text(source)
        found = stated(text)
        wrong_here = False
        for kind in known:
            wrong = found[kind] - known[kind]
            missing = known[kind] - found[kind] if kind == "band" or not brief else set()
            for fact in sorted(wrong):
                print(f"FAIL {path}: states {kind} {fact}, which the program does not have")
            for fact in sorted(missing):
                print(f"FAIL {path}: does not state {kind} {fact}")
            wrong_here |= bool(wrong or missing)
        failed |= wrong_here
        if not wrong_here:
            print(f"ok   {path}: " + "; ".join(f"{len(found[k])} {k}" for k in known))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
