#!/usr/bin/python3
"""How soon the real program acts on Escape at the main menu: the time from writing the key to the first byte of
the exit screen, on a terminal that knows the keyboard enhancement (Escape comes as CSI 27 u) and on ones that do
not (a lone ESC, decided by the wait for more bytes):
   escape_latency.py BINARY [ROUNDS]
Each round is a fresh start of the program in an 80 x 25 pseudo-terminal (the end-to-end tests' emulator)."""
import os
import select
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import Session  # noqa: E402

MENU_LAST = "<Q>uit to DOS"

# What the terminal answers at start, and how it sends Escape.
KINDS = (("keyboard enhancement (CSI 27 u)", {"keyboard_answer": b"\x1b[?0u"}, b"\x1b[27u"),
         ("device attributes only (lone ESC)", {}, b"\x1b"),
         ("no answer at all (lone ESC)", {"attributes": False}, b"\x1b"))


def once(binary, options, key):
    with Session(binary, **options) as s:
        s.wait_for("psychrometer")
        s.send(b"\r")
        s.wait_for(MENU_LAST)
        s.settle(0.2)
        # A terminal that answers nothing leaves the answer due for a second after start: Escape is pressed later.
        time.sleep(max(0.0, 1.2 - (time.monotonic() - s.started)))
        s.pump(0.05)
        sent = time.monotonic()
        os.write(s.master, key)
        select.select([s.master], [], [], 5)
        answered = time.monotonic()
        if s.wait_exit() != 0:
            raise SystemExit("the program did not end at the exit screen")
        return (answered - sent) * 1000


def main():
    binary = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    for name, options, key in KINDS:
        times = [once(binary, options, key) for _ in range(rounds)]
        print("%-36s median %6.2f ms, best %6.2f ms, worst %6.2f ms (%d rounds)" %
              (name, statistics.median(times), min(times), max(times), rounds))


if __name__ == "__main__":
    main()
