#!/usr/bin/python3
"""A whole scripted session of the real program in an 80 x 25 pseudo-terminal (xterm-256color, read through the
terminal emulator of the end-to-end tests), each step measured when the screen is still:
   session_bench.py BINARY [FRAMES_FILE] [--show]
From start-up in a fresh folder with the fact files, a finished NIMB.CFG and a January 1992 of 31 days: a forecast
with a refused wind, the humidity calculator with a refused entry, wind chill, a fact page read to its end, and the
month report. Prints the bytes the program wrote for each step; with FRAMES_FILE, writes every still frame there,
for `vs_ncurses --frames FRAMES_FILE` to paint with our renderer and with ncurses side by side. --show prints each
still screen too."""
import os
import struct
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import Session  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
VGA = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
       "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"]
QUIET = 0.25  # the screen is still when nothing more comes for this long


def day(n):
    """Day n of the month as the 27-byte record of a month file."""
    return struct.pack("<hhhhhfhhfchh", 0, n, 0, 30 + n % 9, 15 + n % 7, 29.5 + n / 50.0, 40 + n % 5, 35 + n % 4,
                       (n % 4) * 0.1, b"N" if n % 3 else b"Y", 10 * (n % 11), 0)


def folder_files():
    files = {name: open(os.path.join(DATA, name), "rb").read() for name in os.listdir(DATA)}
    files["NIMB.CFG"] = b'"Millbrook","IL","n","1"\r\n'
    files["NIM-1992.JAN"] = b"".join(day(n) for n in range(1, 32))
    return files


# The steps: keys typed at once. "FACT PAGES" stands for a space at each page of the fact file up to its end. The
# month report takes two pages for 31 days: its space turns the page, its q is the key that ends the report, and the
# last q leaves the log menu; the program is then ended unmeasured.
STEPS = [" ", "g", "M", " ", "1030\r", "R", "45\r", "50\r", "9\r", " ", "3\r", "1\r", "n\r", " ",
         "r", "abc\r", "70\r", "60\r", " ", "w", "20\r", "15\r", " ", "v", "t", "\r", "FACT PAGES", " ", "q",
         "a", "1\r", "1992\r", "d", "n", " ", "q", "q"]


def frame_text(s):
    """The still screen as vs_ncurses reads it: the cursor, 25 rows of glyphs, the colours of every cell."""
    rows, fg, bg = [], [], []
    for r in range(25):
        line = s.screen.buffer[r]
        rows.append("".join(line[c].data or " " for c in range(80)))
        for c in range(80):
            cell = line[c]
            f = VGA.index(cell.fg) if cell.fg in VGA else 7
            b = VGA.index(cell.bg) if cell.bg in VGA else 0
            fg.append(chr(65 + f))  # the emulator keeps no blink
            bg.append(chr(65 + b))
    cursor = "frame %d %d" % (s.screen.cursor.y + 1, s.screen.cursor.x + 1)
    return "\n".join([cursor] + rows + ["".join(fg), "".join(bg)]) + "\n"


def run(binary, colorterm, show=False):
    """Runs the session; returns the bytes written at each step and the still frames."""
    env = {"COLORTERM": colorterm} if colorterm else None
    steps, frames = [], []
    with Session(binary, files=folder_files(), env=env) as s:
        def still(name, before):
            s.settle(QUIET)
            steps.append((name, len(s.output) - before))
            frames.append(frame_text(s))
            if show:
                print("=== %r: %d bytes\n%s" % (name, steps[-1][1], s.dump()))

        def press(keys):
            before = len(s.output)
            s.send(keys.encode())
            still(keys, before)

        s.wait_for("psychrometer")
        still("start-up", 0)
        for keys in STEPS:
            if keys != "FACT PAGES":
                press(keys)
                continue
            while "Press any key for menu..." not in s.text():
                press(" ")
        s.send(b"q")
        s.wait_exit()
    return steps, frames


def main():
    binary = os.path.abspath(sys.argv[1])
    out = next((a for a in sys.argv[2:] if not a.startswith("--")), None)
    show = "--show" in sys.argv
    began = time.monotonic()
    steps, _ = run(binary, None, show)
    if out:
        # The frames are taken from a run in 24-bit colour, where the emulator tells all sixteen colours apart.
        _, frames = run(binary, "truecolor")
        with open(out, "w", encoding="utf-8") as f:
            f.write("".join(frames))
    total = sum(n for _, n in steps)
    print("%-12s %8s" % ("step", "bytes"))
    for step, n in steps:
        print("%-12s %8d" % (repr(step), n))
    print("%d still frames, %d bytes in all (%.1f per frame); %.1f s" % (len(steps), total, total / len(steps),
                                                                       time.monotonic() - began))


if __name__ == "__main__":
    main()
