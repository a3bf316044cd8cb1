#!/usr/bin/python3
"""Feeds the renderer's bytes for a seeded run of random frames to a terminal emulator (pyte, 80 x 25) and checks
that after every frame the emulated terminal shows exactly the model: every glyph, colour and the cursor (a blank
shows only its background).
   renderer_replay.py PAINT_FRAMES [SEED FRAMES]"""
import json
import subprocess
import sys

from harness import fill_cells
import pyte

VGA = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
       "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"]


def main():
    program = sys.argv[1]
    seed, frames = (sys.argv[2], sys.argv[3]) if len(sys.argv) == 4 else ("7", "400")
    run = subprocess.run([program, seed, frames], check=True, capture_output=True)
    screen = pyte.Screen(80, 25)
    fill_cells(screen)
    screen.set_mode(pyte.modes.DECAWM)
    stream = pyte.ByteStream(screen)
    stream.feed(b"\x1b[?7l")  # the terminal backend turns autowrap off first
    for number, line in enumerate(run.stdout.decode().splitlines(), 1):
        frame = json.loads(line)
        stream.feed(bytes.fromhex(frame["out"]))
        for r in range(25):
            # A blank shows only its background: a no-break space looks like any other.
            want = bytes.fromhex(frame["text"][r]).decode("utf-8").replace("\xa0", " ")
            got = "".join(screen.buffer[r][c].data for c in range(80)).replace("\xa0", " ")
            if got != want:
                print("frame %d row %d\n got: %r\nwant: %r" % (number, r + 1, got, want))
                return 1
            for c in range(80):
                cell = screen.buffer[r][c]
                fg = VGA[ord(frame["fg"][r * 80 + c]) - 65]
                bg = VGA[ord(frame["bg"][r * 80 + c]) - 65]
                if cell.bg != bg or (cell.data not in " \xa0" and cell.fg != fg):
                    print("frame %d row %d col %d: %s on %s, want %s on %s" % (number, r + 1, c + 1, cell.fg,
                                                                               cell.bg, fg, bg))
                    return 1
        row, col = frame["cursor"]
        if (screen.cursor.y + 1, screen.cursor.x + 1) != (row, min(col, 80)):
            print("frame %d: cursor at %d,%d, want %d,%d" % (number, screen.cursor.y + 1, screen.cursor.x + 1, row,
                                                             col))
            return 1
    print("passed: %s frames" % frames)
    return 0


if __name__ == "__main__":
    sys.exit(main())
