#!/usr/bin/python3
"""End-to-end tests of the stored-months listing and of long forecasts: listing_forecast_e2e.py BINARY TEST.

Each test starts the program in an 80 x 25 pseudo-terminal inside a fresh working folder, types keys and reads the
screen as a real terminal emulator (pyte) shows it. Exit status 0 passed, 1 failed, 77 skipped.
"""
import struct
import sys

from harness import Session, run_test
from nimbrel_e2e import to_menu

MENU_FIRST = "           <G>et a Forecast               <A>dd/Search Database"
MENU_LAST = "           <Q>uit to DOS"
LOCATION = b'"Millbrook","IL","n","1"\r\n'
RETURN_PROMPT = " " * 17 + "  Press any key to return to menu..."


def title_box(s):
    """Rows 1 to 6 as shown: every glyph, every background, and the colour of every glyph that is not a blank."""
    cells = [s.cell(r, col) for r in range(1, 7) for col in range(1, 81)]
    return [(c.data, c.bg, c.fg if c.data.strip() else None) for c in cells]


def day(n):
    """A 27-byte day record: 70 and 50 degrees F, 30 inches, dry 60, wet 55, no precipitation, 10 percent cloud."""
    return struct.pack("<5hf2hfc2h", 0, n, 0, 70, 50, 30.0, 60, 55, 0.0, b"N", 10, 0)


def months_of_2000_and_later_listed(binary):
    files = {"NIMB.CFG": LOCATION, "NIM-2026.DEC": b"".join(day(n) for n in range(1, 8)),
             "NIM-1992.JAN": day(1), "NOYEAR.JAN": day(1)}
    with Session(binary, files=files) as s:
        to_menu(s)
        s.send(b"a12\r2026\r")
        s.wait_for("This month has 7 day(s) of record.", what="the LogMenu of December 2026")
        s.send(b"f")
        s.wait_for("Bytes free", what="the listing")
        s.settle()
        assert s.row(8) == " " * 18 + "Months of data that has been entered:", s.dump()
        assert s.row(11) == s.dir, s.dump()
        row = s.row(12).ljust(80)
        cells = sorted(row[at:at + 18] for at in range(0, 72, 18) if row[at:at + 18].strip())
        assert cells == ["NIM-1992.JAN      ", "NIM-2026.DEC      "], s.dump()
        assert "No months entered yet." not in s.text() and "NOYEAR" not in s.text(), s.dump()
        assert s.row(13).endswith("Bytes free"), s.dump()
        s.send(b" ")
        s.wait_for("<F>iles info", what="the LogMenu again")
        s.send(b"q")
        s.wait_for(lambda t: t.row(22) == MENU_LAST, what="the main menu")
        s.send(b"q")
        assert s.wait_exit() == 0


# The worked example: 1012 millibars, rising, 35 degrees, west wind, clear sky; three rules give eleven lines.
ELEVEN_LINES = [
    "    Clear or scattered clouds",
    "    The temperature is 35 degrees",
    "    Continued cool or cold",
    "    Increasing clouds",
    "    Slowly rising temperatures",
    "If dry climate summer, then     Clear or scattered clouds",
    "    Continued mild or warm",
    "    Precipitation possible within 24 hours",
    "    Possible thunder storms",
    "    The temperature is 35 degrees",
    "    Little temperature change",
]


def long_forecast_read_whole(binary):
    with Session(binary, files={"NIMB.CFG": LOCATION}) as s:
        to_menu(s)
        whole = title_box(s)
        # Metric, 1012, rising, 35 degrees, 50 percent, west, clear, no printing.
        s.send(b"gM 1012\rR35\r50\r4\r1\r\r")
        s.wait_for(lambda t: t.row(24) == RETURN_PROMPT, what="the return prompt on row 24")
        s.settle()
        assert [s.row(r) for r in range(13, 24)] == ELEVEN_LINES, s.dump()
        assert s.cell(24, 20).fg == "black", s.cell(24, 20)
        assert title_box(s) == whole, "nothing scrolled:\n" + s.dump()
        s.send(b" ")
        s.wait_for(lambda t: t.row(22) == MENU_LAST, what="the main menu")
        s.settle()
        assert s.row(10) == MENU_FIRST and title_box(s) == whole, s.dump()

        # Overcast with precipitation and a south-west wind at 1000 millibars: twelve lines, one row scrolled.
        s.send(b"gM 1000\rR35\r50\r8\r5\r\r")
        s.wait_for(lambda t: t.row(24) == RETURN_PROMPT, what="the return prompt on row 24")
        s.settle()
        assert s.row(11).startswith("   ---") and s.row(23) == "    Possible period of heavy precip", s.dump()
        assert s.row(6) == "", "the TitleBox scrolled up by one row:\n" + s.dump()
        s.send(b" ")
        s.wait_for(lambda t: t.row(22) == MENU_LAST, what="the main menu")
        s.settle()
        assert s.row(10) == MENU_FIRST and title_box(s) == whole, s.dump()
        s.send(b"q")
        assert s.wait_exit() == 0


if __name__ == "__main__":
    sys.exit(run_test((months_of_2000_and_later_listed, long_forecast_read_whole)))
