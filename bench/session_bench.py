#!/usr/bin/python3
"""Whole scripted sessions of the real program in an 80 x 25 pseudo-terminal (xterm-256color, read through the
terminal emulator of the end-to-end tests), each step measured when the screen is still:
   session_bench.py BINARY [FRAMES_FILE] [--session NAME] [--show]
NAME is one of the sessions below (scripted, the default; pages; log). Each starts in a fresh folder with the fact
files and a finished NIMB.CFG, and ends with the exit screen, measured like the other steps; the bytes that give the
terminal back after its last frame are counted apart. Prints the bytes the program wrote for each step; with
FRAMES_FILE, writes every still frame there, for `vs_ncurses --frames FRAMES_FILE` to paint with our renderer and
with ncurses side by side. --show prints each still screen too."""
import os
import re
import struct
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import Session  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
VGA = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
       "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"]
QUIET = 0.25  # the screen is still when nothing more comes for this long
MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
# What the program writes when it gives the terminal back: the keyboard enhancement popped (when it was pushed),
# then the colours reset and bracketed paste off; the rest of what follows the last frame belongs to it too.
GIVE_BACK = re.compile(rb"(\x1b\[<u)?\x1b\[0m\x1b\[\?2004l")


def day(n):
    """Day n of the month as the 27-byte record of a month file."""
    return struct.pack("<hhhhhfhhfchh", 0, n, 0, 30 + n % 9, 15 + n % 7, 29.5 + n / 50.0, 40 + n % 5, 35 + n % 4,
                       (n % 4) * 0.1, b"N" if n % 3 else b"Y", 10 * (n % 11), 0)


def month(days):
    return b"".join(day(n) for n in range(1, days + 1))


def folder_files(months=(("1992", "JAN"),)):
    """The fact files, a finished NIMB.CFG and the month files named, each of 31 days."""
    files = {name: open(os.path.join(DATA, name), "rb").read() for name in os.listdir(DATA)}
    files["NIMB.CFG"] = b'"Millbrook","IL","n","1"\r\n'
    for year, abbreviation in months:
        files["NIM-%s.%s" % (year, abbreviation)] = month(31)
    return files


class Pages:
    """A space at each page until `last` is on the screen (the page that ends what is being read)."""

    def __init__(self, last):
        self.last = last


def forecast(pressure, tendency, temperature, humidity, winds, skies):
    """A metric forecast, not printed: the wind and the sky answered in turn, each refused answer (all but the
    last) followed by the space that takes its hint away; the refusals scroll the screen, as a long session does."""
    steps = ["g", "M", " ", pressure + "\r", tendency, temperature + "\r", humidity + "\r"]
    for answers in (winds, skies):
        for refused in answers[:-1]:
            steps += [refused + "\r", " "]
        steps.append(answers[-1] + "\r")
    return steps + ["n\r", " "]


def month_report(month_number, year, first=False):
    """The month chosen (from the log menu unless `first`), its report shown, not printed, and both its pages."""
    return ([] if first else ["c"]) + [month_number + "\r", year + "\r", "d", "n", " ", "q"]


def fact_topic(key):
    """A topic of the fact viewer read to its end, not printed, and back to the topics."""
    return [key, "\r", Pages("Press any key for menu..."), " "]


# The sessions: files in the folder, then the steps, keys typed at once; the program is then ended by q at the main
# menu, which is measured too.
SESSIONS = {
    # A forecast with a refused wind, the humidity calculator with a refused entry, wind chill, a fact page read to
    # its end, and the month report. The month file is there so that the report scrolls as a full month does: its
    # space turns the page, its q is the key that ends the report, and the last q leaves the log menu.
    "scripted": (folder_files(), [
        " ", "g", "M", " ", "1030\r", "R", "45\r", "50\r", "9\r", " ", "3\r", "1\r", "n\r", " ",
        "r", "abc\r", "70\r", "60\r", " ", "w", "20\r", "15\r", " ", "v", "t", "\r", Pages("Press any key for menu..."),
        " ", "q", "a", "1\r", "1992\r", "d", "n", " ", "q", "q"]),
    # Pages read forward and back to their menus: four fact topics (the record temperatures, the hurricanes, the
    # full-screen humidity map, the bibliography), the equipment pages and the documentation.
    "pages": (folder_files(), [" ", "v"] + fact_topic("r") + fact_topic("h") + fact_topic("n") + fact_topic("b") +
              ["q", "e", Pages("Press any key for menu..."), " ", "d", Pages("Press any key for menu..."), " "]),
    # Ten years of months: two forecasts whose refusals scroll the screen, the reports of three months, and the
    # listing of the 120 month files, which scrolls the whole screen.
    "log": (folder_files([(str(y), m) for y in range(1992, 2002) for m in MONTHS]),
            [" "] + forecast("1030", "R", "45", "50", ["9", "0", "3"], ["7", "1"]) +
            forecast("995", "F", "5", "95", ["12", "5"], ["0", "5"]) +
            ["a"] + month_report("1", "1992", first=True) + month_report("2", "1993") + month_report("7", "1996") +
            ["f", " ", "q"]),
}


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


def run(binary, session, colorterm, show=False):
    """Runs the session; returns the bytes written at each step, the still frames, and the bytes that gave the
    terminal back."""
    env = {"COLORTERM": colorterm} if colorterm else None
    files, script = SESSIONS[session]
    steps, frames = [], []
    with Session(binary, files=files, env=env) as s:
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
        for keys in script:
            if not isinstance(keys, Pages):
                press(keys)
                continue
            while keys.last not in s.text():
                press(" ")
        before = len(s.output)
        s.send(b"q")
        s.wait_exit()
        steps.append(("q (exit)", len(s.output) - before))
        frames.append(frame_text(s))
        last = list(GIVE_BACK.finditer(s.output))
        given_back = len(s.output) - last[-1].start() if last else 0
    return steps, frames, given_back


def main():
    args = sys.argv[1:]
    session = "scripted"
    if "--session" in args:
        at = args.index("--session")
        session = args[at + 1]
        del args[at:at + 2]
    if session not in SESSIONS:
        raise SystemExit("session_bench.py: no session %r (one of: %s)" % (session, ", ".join(SESSIONS)))
    binary = os.path.abspath(args[0])
    out = next((a for a in args[1:] if not a.startswith("--")), None)
    show = "--show" in args
    began = time.monotonic()
    steps, _, given_back = run(binary, session, None, show)
    if out:
        # The frames are taken from a run in 24-bit colour, where the emulator tells all sixteen colours apart.
        _, frames, _ = run(binary, session, "truecolor")
        with open(out, "w", encoding="utf-8") as f:
            f.write("".join(frames))
    total = sum(n for _, n in steps)
    print("%-12s %8s" % ("step", "bytes"))
    for step, n in steps:
        print("%-12s %8d" % (repr(step), n))
    print("%s: %d still frames, %d bytes in all (%.1f per frame), of which %d give the terminal back after the last "
          "frame; %.1f s" % (session, len(steps), total, total / len(steps), given_back, time.monotonic() - began))


if __name__ == "__main__":
    main()
