#!/usr/bin/python3
"""Feeds the renderer's bytes to a terminal emulator (pyte, 80 x 25) and checks that after every frame the emulated
terminal shows exactly the model: every glyph, colour and the cursor (a blank shows only its background). It does so
for a seeded run of random frames and for the frames whose rows move (moved_rows.h), on a terminal that erases in
the background colour and on one that does not, with every way of moving rows, with the shorter sequences (erase
characters, a column or a row named) and without them.
   renderer_replay.py PAINT_FRAMES [SEED FRAMES]"""
import json
import subprocess
import sys

from harness import Terminal, fill_cells
import pyte

VGA = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
       "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"]


def replay(lines, bce, what):
    """None when every frame came out right, else what went wrong."""
    screen = Terminal(80, 25, bce=bce)
    fill_cells(screen)
    screen.set_mode(pyte.modes.DECAWM)
    stream = pyte.ByteStream(screen)
    stream.feed(b"\x1b[?7l")  # the terminal backend turns autowrap off first
    for number, line in enumerate(lines, 1):
        frame = json.loads(line)
        stream.feed(bytes.fromhex(frame["out"]))
        where = "%s, frame %d" % (what, number)
        for r in range(25):
            # A blank shows only its background: a no-break space looks like any other.
            want = bytes.fromhex(frame["text"][r]).decode("utf-8").replace("\xa0", " ")
            got = "".join(screen.buffer[r][c].data for c in range(80)).replace("\xa0", " ")
            if got != want:
                return "%s row %d\n got: %r\nwant: %r" % (where, r + 1, got, want)
            for c in range(80):
                cell = screen.buffer[r][c]
                fg = VGA[ord(frame["fg"][r * 80 + c]) - 65]
                bg = VGA[ord(frame["bg"][r * 80 + c]) - 65]
                if cell.bg != bg or (cell.data not in " \xa0" and cell.fg != fg):
                    return "%s row %d col %d: %s on %s, want %s on %s" % (where, r + 1, c + 1, cell.fg, cell.bg, fg,
                                                                          bg)
        row, col = frame["cursor"]
        if (screen.cursor.y + 1, screen.cursor.x + 1) != (row, min(col, 80)):
            return "%s: cursor at %d,%d, want %d,%d" % (where, screen.cursor.y + 1, screen.cursor.x + 1, row, col)
        if screen.margins is not None:
            return "%s: a scroll region left set: %s" % (where, screen.margins)
    return None


def main():
    program = sys.argv[1]
    seed, frames = (sys.argv[2], sys.argv[3]) if len(sys.argv) == 4 else ("7", "400")
    for erase in ("bce", "blanks"):
        for scroll in ("none", "region", "lines"):
            for moves in ("shortcuts", "plain"):
                for args in (["random", seed, frames], ["moved"]):
                    what = "%s frames, %s, scroll %s, %s" % (args[0], erase, scroll, moves)
                    run = subprocess.run([program] + args + [erase, scroll, moves], check=True, capture_output=True)
                    fault = replay(run.stdout.decode().splitlines(), erase == "bce", what)
                    if fault:
                        print(fault)
                        return 1
    print("passed: %s random frames and the moved rows, each on 12 kinds of terminal" % frames)
    return 0


if __name__ == "__main__":
    sys.exit(main())
