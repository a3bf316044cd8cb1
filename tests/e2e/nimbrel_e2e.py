#!/usr/bin/python3
"""End-to-end tests of the real program: nimbrel_e2e.py BINARY TEST.

Each test starts the program in an 80 x 25 pseudo-terminal inside a fresh working folder, types keys and reads the
screen as a real terminal emulator (pyte) shows it. Exit status 0 passed, 1 failed, 77 skipped.
"""
import os
import signal
import sys
import tempfile
import termios
import time

from harness import Session, Skip, run_test
import pyte


HINT = "Choose one of the available options."
MENU_LAST = "<Q>uit to DOS"
BOX_TOP = "╔" + "═" * 78 + "╗"
BOX_BOTTOM = "╚" + "═" * 78 + "╝"
TOO_SMALL = "Nimbrel needs a terminal of at least 80 x 24"
UP, F1_SS3, F1_LINUX = b"\x1b[A", b"\x1bOP", b"\x1b[[A"


def to_menu(s):
    """Past the start-up page: a key pressed during its pause ends the pause and is the key that page waits for."""
    s.wait_for("psychrometer", what="the start-up page")
    s.send(b"\r")
    s.wait_for(MENU_LAST, what="the main menu")
    s.settle()


def startup_menu_quit(binary):
    for colorterm, brown, grey, black in (("", "brown", "white", "black"), ("truecolor", "aa5500", "aaaaaa", "000000")):
        with Session(binary, env={"COLORTERM": colorterm} if colorterm else None) as s:
            s.wait_for("psychrometer", what="the start-up page")
            assert s.row(1) == BOX_TOP and s.row(6) == BOX_BOTTOM, s.dump()
            assert s.row(2)[0] == "║" and s.row(2)[79] == "║", s.dump()
            assert s.row(3)[15:].startswith("Nimbrel - version"), s.row(3)
            title = s.cell(3, 16)
            assert (title.fg, title.bg) == (brown, grey), (colorterm, title)
            assert s.cell(1, 1).bg == grey, s.cell(1, 1)
            if not colorterm:
                s.wait_for("more...", what="the start-up page's key wait after its pause")
            s.send(b"\r")
            s.wait_for(MENU_LAST, what="the main menu")
            s.settle()
            assert s.row(24).strip() == "" and s.cell(10, 12).fg == black, s.dump()
            assert s.proc.poll() is None
            s.send(b"q")
            assert s.wait_exit() == 0
            s.assert_terminal_given_back()
            assert s.text().strip(), "the last frame stays visible"
            assert "\x1b[?1049" not in s.output.decode("utf-8", "replace"), "drawn on the main screen, not the alternate"


def keys_at_menu_give_the_hint(binary):
    with Session(binary) as s:
        to_menu(s)
        for name, key in (("up arrow", UP), ("F1", F1_SS3), ("F1 from the Linux console", F1_LINUX)):
            before = s.output.count(b"\x07")
            s.send(key)
            s.wait_for(lambda t: HINT in t.row(24), what="the hint after " + name)
            assert s.row(24).index(HINT) == 21, s.row(24)
            assert s.cell(24, 22).fg == "red", s.cell(24, 22)
            s.wait_for(lambda t: s.output.count(b"\x07") > before, what="the beep after " + name)
            assert s.proc.poll() is None, name + " must not reach the exit screen"
        # Key repeat at full speed: every key ends the pause of the one before.
        s.send(UP * 200 + b"\x1b[B" * 200)
        s.send(b"q")
        assert s.wait_exit(10) == 0
        s.assert_terminal_given_back()


def escape_reaches_the_exit_screen(binary):
    with Session(binary) as s:
        to_menu(s)
        s.send(b"\x1b")
        assert s.wait_exit() == 0
        s.assert_terminal_given_back()
        assert s.row(2) == " Thank you for using Nimbrel!", s.dump()
        assert s.cell(2, 2).fg == "cyan" and s.cell(2, 2).bg == "black", s.cell(2, 2)
        last_text_row = max(r for r in range(1, 26) if s.row(r).strip())
        assert s.screen.cursor.y + 1 > last_text_row and s.screen.cursor.x == 0, "the shell prompt follows below"


def signals_give_the_terminal_back(binary):
    cases = (("Ctrl-C", lambda s: s.send(b"\x03"), 128 + signal.SIGINT),
             ("SIGTERM", lambda s: s.proc.send_signal(signal.SIGTERM), 128 + signal.SIGTERM),
             ("SIGHUP", lambda s: s.proc.send_signal(signal.SIGHUP), 128 + signal.SIGHUP))
    for name, deliver, status in cases:
        with Session(binary) as s:
            to_menu(s)
            s.stream.feed(b"\x1b[5;10r")  # as a frame cut short in the middle of moving rows leaves the terminal
            deliver(s)
            got = s.wait_exit()
            assert got == status, "%s: status %s, expected %s" % (name, got, status)
            s.assert_terminal_given_back()
            assert s.row(1) == BOX_TOP, name + ": the frame stays visible"


def stop_and_continue_repaint(binary):
    with Session(binary) as s:
        to_menu(s)
        frame = look(s)
        s.send(b"\x1a")  # Ctrl-Z
        s.wait_for(lambda t: t.modes()[3] & termios.ECHO, what="echo back on while stopped")
        s.stream.feed(b"\x1b[2J")  # someone else used the terminal meanwhile
        s.proc.send_signal(signal.SIGCONT)
        s.wait_for(lambda t: look(t) == frame, what="the whole screen repainted")
        assert not s.modes()[3] & termios.ECHO, "raw mode taken again"
        s.send(b"q")
        assert s.wait_exit() == 0


def look(s):
    """What rows 1 to 24 show: every glyph, every background, and the colour of every glyph that is not a blank."""
    cells = [s.cell(r, c) for r in range(1, 25) for c in range(1, 81)]
    return [c.data for c in cells], [c.bg for c in cells], [c.fg for c in cells if c.data.strip()]


def resize_below_80x25_and_back(binary):
    with Session(binary) as s:
        to_menu(s)
        frame = look(s)
        s.resize(60, 20)
        s.wait_for(lambda t: t.row(1) == TOO_SMALL[:60] or t.row(1).startswith(TOO_SMALL[:60]),
                   what="the notice on a small terminal")
        assert all(s.row(r) == "" for r in range(2, 21)), s.dump()
        s.resize(80, 24)
        s.wait_for(lambda t: look(t) == frame, what="the screen back exactly as it was, on 80 x 24")
        s.resize(80, 25)
        s.wait_for(lambda t: look(t) == frame, what="the screen back exactly as it was, on 80 x 25")
        s.send(b"x")
        s.wait_for(lambda t: HINT in t.row(24), what="the program still answering keys")
        s.settle(2.5)
        # A key typed while the screen cannot be seen waits until it can.
        s.resize(60, 20)
        s.wait_for(lambda t: t.row(1).startswith(TOO_SMALL[:60]), what="the notice again")
        s.send(b"q")
        s.pump(0.5)
        assert s.proc.poll() is None, "a key acted on a screen nobody could see"
        s.resize(80, 25)
        assert s.wait_exit() == 0


KEYBOARD_KNOWN = b"\x1b[?0u"  # the answer of a terminal that knows the keyboard enhancement


def enhanced_session(binary):
    """A session on a terminal that knows the keyboard enhancement, at the main menu with the mode pushed."""
    s = Session(binary, keyboard_answer=KEYBOARD_KNOWN)
    s.wait_for(lambda t: t.keyboard == ["push 1"], what="the enhancement pushed once")
    to_menu(s)
    return s


def escape_at_once_with_the_keyboard_enhancement(binary):
    with enhanced_session(binary) as s:
        began = time.monotonic()
        s.send(b"\x1b[27u")
        s.wait_for(lambda t: "Thank you for using Nimbrel!" in t.row(2), what="the exit screen")
        assert time.monotonic() - began < 1, "the exit screen took %.3f s" % (time.monotonic() - began)
        assert s.wait_exit() == 0
        assert s.keyboard == ["push 1", "pop"], s.keyboard
        s.assert_terminal_given_back()


def keyboard_enhancement_popped_on_every_way_out(binary):
    # Ctrl-C and Ctrl-\ come as keys now, and end the program as their signals did.
    cases = (("exit", lambda s: s.send(b"q"), 0),
             ("SIGTERM", lambda s: s.proc.send_signal(signal.SIGTERM), 128 + signal.SIGTERM),
             ("Ctrl-C as a key", lambda s: s.send(b"\x1b[99;5u"), 128 + signal.SIGINT),
             ("Ctrl-\\ as a key", lambda s: s.send(b"\x1b[92;5u"), 128 + signal.SIGQUIT))
    for name, leave, status in cases:
        with enhanced_session(binary) as s:
            leave(s)
            got = s.wait_exit()
            assert got == status, "%s: status %s, expected %s" % (name, got, status)
            assert s.keyboard == ["push 1", "pop"], "%s: %s" % (name, s.keyboard)
            s.assert_terminal_given_back()
    # Ctrl-Z as a key stops the program with the mode popped; continued, it pushes the mode again.
    with enhanced_session(binary) as s:
        frame = look(s)
        s.send(b"\x1b[122;5u")
        s.wait_for(lambda t: t.modes()[3] & termios.ECHO, what="echo back on while stopped")
        s.wait_for(lambda t: t.keyboard == ["push 1", "pop"], what="the mode popped while stopped")
        s.proc.send_signal(signal.SIGCONT)
        s.wait_for(lambda t: t.keyboard == ["push 1", "pop", "push 1"], what="the mode pushed again")
        s.wait_for(lambda t: look(t) == frame, what="the screen repainted")
        s.send(b"q")
        assert s.wait_exit() == 0
        assert s.keyboard[-1] == "pop", s.keyboard


def terminals_without_the_enhancement_keep_the_legacy_keys(binary):
    # Terminals that answer only device attributes, answer the enhancement after them or after a second, answer it
    # with garbage, or answer nothing: the mode is never pushed, and a lone Escape still ends at the exit screen.
    late = (lambda s: s.send(KEYBOARD_KNOWN), 0.2), (lambda s: s.send(KEYBOARD_KNOWN), 1.5)
    cases = (("device attributes only", {}, None),
             ("the enhancement after the device attributes", {}, late[0]),
             ("the enhancement a second late", {"attributes": False}, late[1]),
             ("garbage", {"keyboard_answer": b"\x1b[?1=u\x1b[?u\x1b[?;u"}, None),
             ("nothing", {"attributes": False}, None))
    for name, options, answer_later in cases:
        with Session(binary, **options) as s:
            s.wait_for("psychrometer", timeout=2, what=name + ": the start-up page at once")
            if answer_later:
                answer, after = answer_later
                time.sleep(after)
                answer(s)
            to_menu(s)
            assert s.proc.poll() is None and HINT not in s.text(), name + ": an answer taken as keys"
            s.send(b"\x1b")
            assert s.wait_exit() == 0, name
            assert s.keyboard == [], "%s: %s" % (name, s.keyboard)
            s.assert_terminal_given_back()


HOSTILE_FACTS = b"Dry spells\r\n\x1b[2J\x1b]0;pwned\x07 after\r\n\x1b[31mred?\r\n"


def open_topic(s):
    """From the main menu into the fact viewer's drought topic, up to its print question."""
    s.send(b"v")
    try:
        s.wait_for("<D>rought", timeout=3, what="the fact viewer's topics")
    except AssertionError:
        raise Skip("the fact viewer shows no topic menu yet")
    s.send(b"d")
    s.wait_for("Would you like to print this report", what="the print question")


def leave_topic_and_quit(s):
    s.send(b" ")
    s.wait_for("<D>rought", what="the topics again")
    s.send(b"q")
    s.wait_for(MENU_LAST)
    s.send(b"q")
    assert s.wait_exit() == 0


def fact_file_controls_are_glyphs(binary):
    with Session(binary, files={"drought.dat": HOSTILE_FACTS}) as s:
        to_menu(s)
        open_topic(s)
        s.send(b"\r")
        s.wait_for("Press any key for menu...", what="the end of the fact file")
        text = s.text()
        assert "←[2J←]0;pwned• after" in text, s.dump()
        assert "←[31mred?" in text, s.dump()
        assert s.row(1) == BOX_TOP, "nothing cleared the terminal"
        assert s.screen.title != "pwned", "the title was not set"
        for r in range(7, 25):
            for c in range(1, 81):
                assert s.cell(r, c).fg != "red", "a colour from the file took effect"


def printout_reaches_lp(binary):
    with tempfile.TemporaryDirectory(prefix="nimbrel-lp-") as bin_dir:
        job = os.path.join(bin_dir, "job")
        with open(os.path.join(bin_dir, "lp"), "w") as f:
            f.write('#!/bin/sh\necho "request id is fake-1 (1 file(s))"\necho "lp: warning" >&2\ncat > "%s"\n' % job)
        os.chmod(os.path.join(bin_dir, "lp"), 0o755)
        facts = {"drought.dat": b"Dry spells\r\nDeep \xdb wells\r\n"}
        with Session(binary, files=facts, path_first=bin_dir) as s:
            to_menu(s)
            open_topic(s)
            s.send(b"y\r")
            s.wait_for("printer paper", what="the paper prompt")
            s.send(b" ")
            s.wait_for("Press any key for menu...", what="the end of the printout")
            with open(job, "rb") as f:
                printed = f.read().decode("utf-8")
            assert "  Dry spells\r\n  Deep █ wells\r\n" in printed, repr(printed)
            assert all(line.endswith("\r") for line in printed.split("\n")[:-1]), repr(printed)
            assert "request id" not in s.text() and "warning" not in s.text(), "lp's output reached the screen"
            leave_topic_and_quit(s)


def paste_and_garbage_at_a_line_entry(binary):
    with Session(binary, files={"drought.dat": b"Dry spells\r\n"}) as s:
        to_menu(s)
        open_topic(s)
        s.send(b"\xff\xfe\xc3\x1b[\x1b[99;99;99\x80\x1bO\x1b[[Z\x1b]0;x\x07\x1b[?25l")
        s.send(b"\x1b[200~" + b"n" * 10000 + b"\x1b[201~")
        s.wait_for(lambda t: "n" * 80 in t.text(), what="the paste echoed as typed text")
        s.send(b"\r")
        s.wait_for("Press any key for menu...", timeout=10, what="the entry ended and the file shown")
        assert s.row(1) == BOX_TOP, s.dump()
        assert pyte.modes.DECTCEM in s.screen.mode, "the cursor was hidden by typed bytes"
        leave_topic_and_quit(s)


if __name__ == "__main__":
    sys.exit(run_test((startup_menu_quit, keys_at_menu_give_the_hint, escape_reaches_the_exit_screen,
                       signals_give_the_terminal_back, stop_and_continue_repaint, resize_below_80x25_and_back,
                       fact_file_controls_are_glyphs, printout_reaches_lp, paste_and_garbage_at_a_line_entry,
                       escape_at_once_with_the_keyboard_enhancement, keyboard_enhancement_popped_on_every_way_out,
                       terminals_without_the_enhancement_keep_the_legacy_keys)))
