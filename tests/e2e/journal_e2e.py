#!/usr/bin/python3
"""End-to-end tests of the forecast journal: journal_e2e.py BINARY TEST.

Each test runs the program in an 80 x 25 pseudo-terminal inside a fresh working folder, makes a forecast and looks at
the folder and at what the terminal was sent. Exit status 0 passed, 1 failed, 77 skipped.
"""
import datetime
import json
import os
import re
import shutil
import sys

from harness import Session, run_test
from nimbrel_e2e import to_menu

LOCATION = b'"Millbrook","IL","n","1"\r\n'
RETURN_PROMPT = " " * 17 + "  Press any key to return to menu..."
MENU_LAST = "           <Q>uit to DOS"


def forecast(binary, files=None, command=None):
    """American, 30.12 inches, rising, 45 degrees, 60 percent, wind from the west, high clouds, not printed: each
    answer typed once the program waits for it. Returns the bytes the terminal was sent from the main menu on, up to
    the main menu after the forecast, and the folder's files with their contents."""
    with Session(command or binary, files=dict({"NIMB.CFG": LOCATION}, **(files or {}))) as s:
        to_menu(s)
        start = len(s.output)
        for keys, then in ((b"g", "M)etric, or the A)merican"), (b"A", "Press any key to continue"),
                           (b" ", "inches of mercury:"), (b"30.12\r", "<R>ising"), (b"R", "temperature, F."),
                           (b"45\r", "Relative Humidity"), (b"60\r", "<8> South West"), (b"4\r", "<5> Overcast with"),
                           (b"2\r", "print the results?"), (b"\r", RETURN_PROMPT), (b" ", MENU_LAST)):
            if then == MENU_LAST:
                assert s.row(13) == "    Clear or scattered clouds", s.dump()
            s.send(keys)
            s.wait_for(then)
            s.settle()
        folder = {}
        for name in os.listdir(s.dir):
            path = os.path.join(s.dir, name)
            folder[name] = open(path, "rb").read() if os.path.isfile(path) else None
        return s.output[start:], folder


def journal_line_appended(binary):
    before = datetime.datetime.now()
    _, folder = forecast(binary, files={"nimbfcst.log": b""})
    after = datetime.datetime.now()
    assert set(folder) == {"NIMB.CFG", "nimbfcst.log"}, folder
    lines = folder["nimbfcst.log"].decode().splitlines(keepends=True)
    assert len(lines) == 1 and lines[0].endswith("}\n"), lines
    entry = json.loads(lines[0])
    assert re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d", entry["time"]), entry
    made = datetime.datetime.fromisoformat(entry["time"])
    assert before.replace(microsecond=0) <= made <= after, (before, made, after)
    del entry["time"]
    assert entry == {"unit": "A", "inHg": 30.12, "mb": 1020, "tendency": "R", "temperature": 45, "humidity": 60,
                     "wind": 4, "sky": 2, "band": 2, "rules": [2, 8], "printed": False,
                     "phrases": [[1], [29, 33], [18], [18], [20, 27], [1]]}, entry


def no_journal_changes_nothing(binary):
    """Without a journal no file appears; with one, or with one that cannot be written, the terminal is sent the
    very same bytes."""
    without, folder = forecast(binary)
    assert set(folder) == {"NIMB.CFG"} and folder["NIMB.CFG"] == LOCATION, folder

    kept, folder = forecast(binary, files={"NIMBFCST.LOG": b""})
    assert folder["NIMBFCST.LOG"].count(b"\n") == 1, folder
    assert kept == without, "the terminal was sent other bytes while the journal was kept"

    # A journal the program may only read: the superuser gives up its rights first.
    if os.geteuid() == 0:
        if not shutil.which("setpriv"):
            print("SKIPPED the read-only journal: no setpriv to run the program as another user")
            return
        wrapper = ["/bin/sh", "-c", 'chmod 755 . && exec setpriv --reuid=65534 --regid=65534 --clear-groups -- "$0"',
                   binary]
    else:
        wrapper = ["/bin/sh", "-c", 'chmod 444 NIMBFCST.LOG && exec "$0"', binary]
    old = b'{"earlier":1}\n'
    read_only, folder = forecast(binary, files={"NIMBFCST.LOG": old}, command=wrapper)
    assert folder["NIMBFCST.LOG"] == old, folder
    assert read_only == without, "the terminal was sent other bytes while the journal could not be written"


if __name__ == "__main__":
    sys.exit(run_test((journal_line_appended, no_journal_changes_nothing)))
