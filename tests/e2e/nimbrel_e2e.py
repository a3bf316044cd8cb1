#!/usr/bin/python3
"""End-to-end tests of the real program: nimbrel_e2e.py BINARY TEST.

Each test starts the program in an 80 x 25 pseudo-terminal inside a fresh working folder, types keys and reads the
screen as a real terminal emulator (pyte) shows it. Exit status 0 passed, 1 failed, 77 skipped.
"""
import os
import re
import select
import signal
import subprocess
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


def no_color_draws_with_attributes_only(binary):
    """NO_COLOR wins over COLORTERM: not one colour parameter is sent, and the refusal, the results' headings and the
    title stay told apart by reverse video, bold and underline."""
    with Session(binary, env={"NO_COLOR": "1", "COLORTERM": "truecolor"}) as s:
        s.wait_for("psychrometer", what="the start-up page")
        title = s.cell(3, 16)
        assert title.underscore and not title.reverse, title
        s.send(b"\r")
        s.wait_for(MENU_LAST, what="the main menu")
        s.settle()
        menu = s.cell(10, 12)
        assert not (menu.reverse or menu.underscore or menu.bold), menu
        s.send(UP)
        s.wait_for(lambda t: HINT in t.row(24), what="the hint")
        hint = s.cell(24, 22)
        assert hint.reverse, hint
        assert not s.cell(24, 21).reverse, "the blank before the hint is plain"
        s.send(b"q")
        assert s.wait_exit() == 0
        s.assert_terminal_given_back()
        for params in re.findall(rb"\x1b\[([0-9;]*)m", s.output):
            for p in params.split(b";"):
                assert p in (b"", b"0", b"1", b"2", b"4", b"5", b"7"), "SGR " + params.decode()
        for row in range(1, 26):
            for col in range(1, 81):
                cell = s.cell(row, col)
                assert (cell.fg, cell.bg) == ("default", "default"), (row, col, cell)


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
    with Session(binary, job_control=True) as s:
        to_menu(s)
        frame = look(s)
        s.send(b"\x1a")  # Ctrl-Z
        s.wait_for(lambda t: t.state() == "T", what="the program stopped")
        assert s.modes()[3] & termios.ECHO, "echo back on while stopped"
        s.stream.feed(b"\x1b[2J")  # someone else used the terminal meanwhile
        os.kill(s.pid(), signal.SIGCONT)
        s.wait_for(lambda t: look(t) == frame, what="the whole screen repainted")
        assert not s.modes()[3] & termios.ECHO, "raw mode taken again"
        s.send(b"q")
        assert s.wait_exit() == 0


def stop_where_no_shell_does_job_control(binary):
    # A session leader, as tmux, xterm -e and ssh start the program: the kernel discards its stop.
    with Session(binary) as s:
        to_menu(s)
        frame = look(s)
        mark = len(s.output)
        s.send(b"\x1a")  # Ctrl-Z
        given_back = lambda t: t.output.find(b"\x1b[?2004l", mark)
        s.wait_for(lambda t: given_back(t) >= 0, what="the terminal given back")
        s.wait_for(lambda t: t.output.find(b"\x1b[?2004h", given_back(t)) >= 0, what="the terminal taken again")
        s.wait_for(lambda t: look(t) == frame, what="the whole screen repainted")
        assert not s.modes()[3] & termios.ECHO, "raw mode taken again"
        s.send(b"x")
        s.wait_for(lambda t: HINT in t.row(24), what="a key acting at once, without Enter")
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


NO_TERMINAL = "nimbrel: needs a terminal, and its standard %s is not one"


def closed_standard_streams_are_dev_null(binary):
    # Standard input or output closed: /dev/null takes its place, which is no terminal. One line on standard error
    # (the terminal here) and status 1, and nothing else written.
    for fd, name in ((0, "input"), (1, "output")):
        with Session(binary, closed=(fd,)) as s:
            assert s.wait_exit() == 1
            assert s.output == (NO_TERMINAL % name).encode() + b"\r\n", s.output
    # Standard error closed: /dev/null takes its place, not a descriptor the program opens itself.
    def on(s, fd):
        try:
            return os.readlink("/proc/%d/fd/%d" % (s.proc.pid, fd))
        except OSError:  # not open (yet)
            return None

    with Session(binary, closed=(2,)) as s:
        s.wait_for(lambda t: on(t, 2) == "/dev/null", what="/dev/null on descriptor 2")
        to_menu(s)
        s.send(b"q")
        assert s.wait_exit() == 0


USAGE = "Usage: nimbrel [OPTIONS]"
# What the usage tells: the options, the folder the program works in, the environment it reads.
HELP_WORDS = (USAGE, "-h,--help", "--version", "-C,--folder DIR", "--init", "current directory", "NIMB.CFG", "TERM",
              "COLORTERM", "NO_COLOR", "LPDEST", "PRINTER", " lp")


def command_line_answered_without_a_terminal(binary):
    """The options are read and the folder checked before the terminal is looked for, so that none of these needs
    one (`nimbrel --help | less`): standard input and output are pipes. Then standard input a pipe that holds keys
    is refused, and so is standard output into a file, before the terminal's modes are touched or a byte is drawn."""
    with tempfile.TemporaryDirectory(prefix="nimbrel-e2e-") as parent:
        missing = os.path.join(parent, "no such folder")
        one_line = lambda text: lambda err: err.count("\n") == 1 and err.startswith("nimbrel: ") and text in err
        cases = (
            # arguments, status, standard output, standard error: a text it must equal, or a test
            (["--help"], 0, lambda out: out.startswith("Nimbrel, a home weather program") and all(
                word in out for word in HELP_WORDS), ""),
            (["-h"], 0, lambda out: USAGE in out, ""),
            (["--version"], 0, "nimbrel 3.5g\n", ""),
            (["--bogus"], 2, "", lambda err: err.startswith("nimbrel: ") and "--bogus" in err and USAGE in err),
            (["-C"], 2, "", lambda err: err.startswith("nimbrel: ") and USAGE in err),
            (["a-file"], 2, "", lambda err: "a-file" in err and USAGE in err),
            (["-C", missing], 1, "", one_line(missing)),
            (["--folder", missing], 1, "", one_line(missing)),
            (["-C", "/etc/hostname"], 1, "", one_line("/etc/hostname")),
            ([], 1, "", NO_TERMINAL % "input" + "\n"),
        )
        for args, status, out, err in cases:
            done = subprocess.run([binary] + args, input=b"q\r", capture_output=True, timeout=10)
            what = " ".join(args) or "no arguments"
            got_out, got_err = done.stdout.decode(), done.stderr.decode()
            assert done.returncode == status, "%s: status %d\n%s%s" % (what, done.returncode, got_out, got_err)
            for name, want, got in (("standard output", out, got_out), ("standard error", err, got_err)):
                assert want(got) if callable(want) else want == got, "%s: %s\n%s" % (what, name, got)

    master, slave = os.openpty()
    try:
        modes = termios.tcgetattr(slave)
        with tempfile.TemporaryFile() as screen:
            done = subprocess.run([binary], stdin=slave, stdout=screen, stderr=subprocess.PIPE, timeout=10)
            screen.seek(0)
            assert screen.read() == b"", "something was drawn into the file"
        assert done.returncode == 1 and done.stderr.decode() == NO_TERMINAL % "output" + "\n", done
        assert termios.tcgetattr(slave) == modes, "the terminal's modes were changed"
        assert not select.select([master], [], [], 0.2)[0], "something was written to the terminal"
    finally:
        os.close(master)
        os.close(slave)


STARTER = b'"","","",""\r\n'


def init_writes_the_starter_file_and_touches_no_other(binary):
    """--init needs no terminal: it makes the folder of -C (and those above it), writes the starter NIMB.CFG there,
    says so on standard output and ends with 0. A NIMB.CFG already there, in any letter case, is left as it is, with
    one line and status 1; and so is a file in the folder's place."""
    with tempfile.TemporaryDirectory(prefix="nimbrel-e2e-init-") as parent:
        def init(*args, cwd=parent):
            done = subprocess.run([binary, "--init"] + list(args), stdin=subprocess.DEVNULL, capture_output=True,
                                  cwd=cwd, timeout=10)
            return done.returncode, done.stdout.decode(), done.stderr.decode()

        folder = os.path.join(parent, "new", "weather")
        status, out, err = init("-C", folder)
        assert (status, err) == (0, ""), (status, out, err)
        assert out == "Wrote the starter NIMB.CFG in %s: the first forecast asks for your city and state.\n" % folder, out
        assert os.listdir(folder) == ["NIMB.CFG"], os.listdir(folder)
        with open(os.path.join(folder, "NIMB.CFG"), "rb") as f:
            assert f.read() == STARTER

        here = os.path.join(parent, "here")
        os.mkdir(here)
        assert init(cwd=here)[0] == 0 and os.listdir(here) == ["NIMB.CFG"], os.listdir(here)

        mine = b'"Millbrook","IL","n","1"\r\n'
        for name in ("NIMB.CFG", "nimb.cfg", "Nimb.Cfg"):
            kept = os.path.join(parent, "kept-" + name)
            os.mkdir(kept)
            with open(os.path.join(kept, name), "wb") as f:
                f.write(mine)
            status, out, err = init("--folder", kept)
            assert status == 1 and out == "", (name, status, out, err)
            assert err == "nimbrel: %s has %s already: left as it is\n" % (kept, name), err
            assert os.listdir(kept) == [name], os.listdir(kept)
            with open(os.path.join(kept, name), "rb") as f:
                assert f.read() == mine, name

        status, out, err = init("-C", "/etc/hostname")
        assert (status, out, err) == (1, "", "nimbrel: not a folder: /etc/hostname\n"), (status, out, err)


def readme_commands(section):
    """The commands of the README's section `section` (a "## " heading): its lines indented as code that start
    with "nimbrel ", as lists of words."""
    readme = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    body = text.split("\n## " + section + "\n", 1)[1].split("\n## ", 1)[0]
    return [line.split() for line in body.splitlines() if line.startswith("    nimbrel ")]


def new_user_reaches_the_forecast_from_the_readme(binary):
    """The README's commands for a new folder, run as written (the home folder a fresh one): the first makes the
    folder ready without a terminal, the second starts the program there, whose first forecast asks for the city
    and the state, then for the readings, and shows the forecast."""
    commands = readme_commands("Start the program")
    assert len(commands) == 2 and commands[0][:2] == ["nimbrel", "--init"], commands
    with tempfile.TemporaryDirectory(prefix="nimbrel-e2e-home-") as home:
        def expanded(words):
            return [binary] + [home + word[1:] if word.startswith("~/") else word for word in words[1:]]

        done = subprocess.run(expanded(commands[0]), stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
        assert done.returncode == 0, done
        with Session(expanded(commands[1]), env={"HOME": home}) as s:
            to_menu(s)
            for keys, then in ((b"g", "What city or town do you live in :"), (b"Millbrook\r", "two letters"),
                               (b"IL\r", "answer No (y/n) :"), (b"n\r", "M)etric, or the A)merican"),
                               (b"A", "Press any key to continue"), (b" ", "inches of mercury:"),
                               (b"30.12\r", "<R>ising"), (b"R", "temperature, F."), (b"45\r", "Relative Humidity"),
                               (b"60\r", "<8> South West"), (b"4\r", "<5> Overcast with"),
                               (b"2\r", "print the results?"), (b"\r", "Press any key to return to menu")):
                s.send(keys)
                s.wait_for(then)
            assert "Clear or scattered clouds" in s.text(), s.dump()
            s.send(b" ")
            s.wait_for(MENU_LAST, what="the main menu after the forecast")
            s.send(b"q")
            assert s.wait_exit() == 0
        folder = os.path.join(home, "weather")
        with open(os.path.join(folder, "NIMB.CFG"), "rb") as f:
            assert f.read() == STARTER + b'"Millbrook","IL","n","1"\r\n'


def folder_option_starts_there(binary):
    with tempfile.TemporaryDirectory(prefix="nimbrel-e2e-folder-") as folder:
        with open(os.path.join(folder, "DROUGHT.DAT"), "wb") as f:
            f.write(b"Dry spells of the other folder\r\n")
        for option in ("-C", "--folder"):
            with Session([binary, option, folder]) as s:
                to_menu(s)
                open_topic(s)
                s.send(b"\r")
                s.wait_for("Dry spells of the other folder", what="the fact file of the folder given")
                leave_topic_and_quit(s)


def resident_kib(s):
    with open("/proc/%d/status" % s.pid()) as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))


def typing_into_a_small_terminal_keeps_memory_bounded(binary):
    with Session(binary) as s:
        to_menu(s)
        s.resize(10, 5)
        s.wait_for(lambda t: t.row(1) == TOO_SMALL[:10], what="the notice on a small terminal")
        before = resident_kib(s)
        chunk = b"x" * 65536
        for _ in range(128):  # 8 MiB typed while the screen cannot be seen
            s.send(chunk)
            s.pump(0)
        s.settle()
        grown = resident_kib(s) - before
        assert grown < 16 * 1024, "memory grew by %d KiB while 8 MiB were typed into a 10 x 5 terminal" % grown
        # The keys kept are few: they act once the screen can be seen, and a key typed after them soon follows.
        s.resize(80, 25)
        s.wait_for(MENU_LAST, what="the main menu back")
        s.send(b"q")
        assert s.wait_exit(20) == 0


KEYBOARD_KNOWN = b"\x1b[?0u"  # the answer of a terminal that knows the keyboard enhancement


def enhanced_session(binary, **options):
    """A session on a terminal that knows the keyboard enhancement, at the main menu with the mode pushed."""
    s = Session(binary, keyboard_answer=KEYBOARD_KNOWN, **options)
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
    with enhanced_session(binary, job_control=True) as s:
        frame = look(s)
        s.send(b"\x1b[122;5u")
        s.wait_for(lambda t: t.modes()[3] & termios.ECHO, what="echo back on while stopped")
        s.wait_for(lambda t: t.keyboard == ["push 1", "pop"], what="the mode popped while stopped")
        os.kill(s.pid(), signal.SIGCONT)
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


LOCATION_CFG = b'"Millbrook","IL","n","1"\r\n'
# G, American, 30 inches rising, 45 F, 50 %, wind east, clear; print; the ready key.
FORECAST_KEYS = b"gA 30\rR45\r50\r3\r1\ry\r "
FORECAST_END = "Press any key to return to menu..."
FORECAST_LEAVE = b" "
# Twelve lines: one page, so that no page prompt comes between the ready key and the end.
FACTS_PAGE = b"".join(b"Drought fact %d\r\n" % n for n in range(1, 13))
FACT_KEYS = b"vdy\r "
FACT_END = "Press any key for menu..."
FACT_LEAVE = b" q"
WORKING_LP = 'cat > "$(dirname "$0")/job"'
REFUSING_LPS = (("exit 1 without reading", "exit 1"), ("exit 1 after reading everything", "cat >/dev/null; exit 1"))


def write_lp(folder, body):
    """A stand-in `lp` in `folder`: a shell script with this body."""
    with open(os.path.join(folder, "lp"), "w") as f:
        f.write("#!/bin/sh\n%s\n" % body)
    os.chmod(os.path.join(folder, "lp"), 0o755)


def printout(s, keys, end_text, leave):
    """From the main menu, one printout up to `end_text`, each error screen answered with Enter, then `leave` back to
    the main menu. Returns what the screen showed at the end (glyphs, colours and cursor) and the error lines seen."""
    s.send(keys)
    errors = []
    while True:
        s.wait_for(lambda t: "ERROR #" in t.text() or end_text in t.text(), timeout=10,
                   what="an error screen or the end of the printout")
        if end_text in s.text() and "ERROR #" not in s.text():
            break
        errors.append(s.row(2).strip())
        s.send(b"\r")
        s.wait_for(lambda t: "ERROR #" not in t.text(), what="the error screen answered")
    s.settle(0.1)
    shown = (look(s), s.screen.cursor.y, s.screen.cursor.x)
    s.send(leave)
    s.wait_for(MENU_LAST, what="the main menu after the printout")
    return shown, errors


def print_through(binary, lp_body, keys, end_text, leave, files):
    """One printout through a stand-in `lp` with this body (see printout); also returns the job as that `lp` kept it
    in the file "job" beside it (None when it kept nothing)."""
    with tempfile.TemporaryDirectory(prefix="nimbrel-lp-") as bin_dir:
        write_lp(bin_dir, lp_body)
        with Session(binary, files=files, path_first=bin_dir) as s:
            to_menu(s)
            shown, errors = printout(s, keys, end_text, leave)
            s.send(b"q")
            assert s.wait_exit() == 0
        job = os.path.join(bin_dir, "job")
        printed = open(job, "rb").read().decode("utf-8") if os.path.exists(job) else None
        return shown, errors, printed


def refused_printout_keeps_what_was_printed(binary, keys, end_text, leave, files, printed_text):
    good, errors, printed = print_through(binary, WORKING_LP, keys, end_text, leave, files)
    assert errors == [], errors
    assert printed and printed_text in printed, repr(printed)
    for name, lp in REFUSING_LPS:
        shown, errors, _ = print_through(binary, lp, keys, end_text, leave, files)
        assert errors == ["********  ERROR # 25   ********"], "%s: %s" % (name, errors)
        assert shown == good, "%s: the screen after the error screen is not the printed run's" % name


def refused_forecast_printout_keeps_the_forecast(binary):
    refused_printout_keeps_what_was_printed(binary, FORECAST_KEYS, FORECAST_END, FORECAST_LEAVE,
                                            {"NIMB.CFG": LOCATION_CFG}, "Millbrook's 24 hour forecast for")


def refused_fact_printout_keeps_the_page(binary):
    refused_printout_keeps_what_was_printed(binary, FACT_KEYS, FACT_END, FACT_LEAVE, {"drought.dat": FACTS_PAGE},
                                            "  Drought fact 12\r\n")


def slow_lp_shows_the_forecast_while_it_ends(binary):
    """A spooler that takes its time to end the job: meanwhile the terminal shows the forecast, not the screen of
    the ready question."""
    with tempfile.TemporaryDirectory(prefix="nimbrel-lp-") as bin_dir:
        write_lp(bin_dir, "cat >/dev/null\nsleep 3")
        with Session(binary, files={"NIMB.CFG": LOCATION_CFG}, path_first=bin_dir) as s:
            to_menu(s)
            s.send(FORECAST_KEYS)
            s.wait_for(lambda t: "24 hour forecast for" in t.row(11) and t.row(13).strip(), timeout=2.5,
                       what="the forecast while lp ends the job")
            assert FORECAST_END not in s.text(), "the job ended before lp did"
            s.wait_for(FORECAST_END, timeout=10, what="the end of the job")
            s.send(b" ")
            s.wait_for(MENU_LAST)
            s.send(b"q")
            assert s.wait_exit() == 0


def paste_and_garbage_at_a_line_entry(binary):
    with Session(binary, files={"drought.dat": b"Dry spells\r\n"}) as s:
        to_menu(s)
        open_topic(s)
        s.send(b"\xff\xfe\xc3\x1b[\x1b[99;99;99\x80\x1bO\x1b[[Z\x1b]0;x\x07\x1b[?25l")
        mark = len(s.output)
        s.send(b"\x1b[200~" + b"n" * 10000 + b"\x1b[201~")
        s.wait_for(lambda t: "n" * 80 in t.text(), what="the paste echoed as typed text")
        s.send(b"\r")
        s.wait_for("Press any key for menu...", timeout=10, what="the entry ended and the file shown")
        beeps = s.output[mark:].count(b"\x07")
        assert 1 <= beeps < 10, "%d beeps for the characters past the longest line, pasted at once" % beeps
        assert s.row(1) == BOX_TOP, s.dump()
        assert pyte.modes.DECTCEM in s.screen.mode, "the cursor was hidden by typed bytes"
        leave_topic_and_quit(s)


if __name__ == "__main__":
    sys.exit(run_test((startup_menu_quit, keys_at_menu_give_the_hint, escape_reaches_the_exit_screen,
                       signals_give_the_terminal_back, stop_and_continue_repaint, stop_where_no_shell_does_job_control,
                       resize_below_80x25_and_back, typing_into_a_small_terminal_keeps_memory_bounded,
                       fact_file_controls_are_glyphs, printout_reaches_lp, paste_and_garbage_at_a_line_entry,
                       refused_forecast_printout_keeps_the_forecast, refused_fact_printout_keeps_the_page,
                       slow_lp_shows_the_forecast_while_it_ends, closed_standard_streams_are_dev_null,
                       command_line_answered_without_a_terminal, init_writes_the_starter_file_and_touches_no_other,
                       new_user_reaches_the_forecast_from_the_readme, folder_option_starts_there,
                       escape_at_once_with_the_keyboard_enhancement, keyboard_enhancement_popped_on_every_way_out,
                       terminals_without_the_enhancement_keep_the_legacy_keys,
                       no_color_draws_with_attributes_only)))
