"""Runs the real program in a pseudo-terminal and reads its screen through a terminal emulator (pyte)."""
import fcntl
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import traceback

SKIP = 77

try:
    import pyte
except ImportError:
    if os.environ.get("CI") == "true":
        raise
    print("SKIPPED: the terminal emulator pyte is missing (apt-get install python3-pyte, or run ./test.sh)")
    sys.exit(SKIP)


class Skip(Exception):
    """The test cannot run yet (a screen it needs is not built); it reports itself skipped."""


def run_test(tests):
    """The command line of a test file: SCRIPT BINARY TEST. Exit status 0 passed, 1 failed, 77 skipped."""
    table = {test.__name__: test for test in tests}
    if len(sys.argv) != 3 or sys.argv[2] not in table:
        print("usage: %s BINARY TEST, TEST one of: %s" % (sys.argv[0], " ".join(table)))
        return 2
    try:
        table[sys.argv[2]](os.path.abspath(sys.argv[1]))
    except Skip as skip:
        print("SKIPPED: %s" % skip)
        return SKIP
    except Exception:
        traceback.print_exc()
        return 1
    print("passed")
    return 0

STARTER_CFG = b'"","","",""\r\n'

# A stand-in for a shell with job control: it runs the program (argv[1:]) in a process group of its own in the
# foreground, and stays its parent in the same session, so that a stop really stops the program (the process group
# of a session leader started without a shell is orphaned, and the kernel discards its stops). Ends with the
# program's status.
JOB_SHELL = r"""
import os, signal, sys
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    os.tcsetpgrp(0, os.getpid())
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
    os.execv(sys.argv[1], sys.argv[1:])
while True:
    _, status = os.waitpid(pid, os.WUNTRACED)
    if not os.WIFSTOPPED(status):
        sys.exit(os.WEXITSTATUS(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status))
"""


def fill_cells(screen):
    """Gives every cell of a pyte screen an entry. pyte erases only cells that have one, so without this an erase in
    a background colour (as every real terminal does it) would leave never-written cells in the default colours."""
    for y in range(screen.lines):
        line = screen.buffer[y]
        for x in range(screen.columns):
            if x not in line:
                line[x] = line[x]


class Terminal(pyte.Screen):
    """pyte as the terminals the program meets. "CSI r" gives back the whole screen as the scroll region (pyte keeps
    the old bottom margin). With `bce` (xterm, VTE, the Linux console) erased cells and rows scrolled in take the
    background in force; without it (GNU screen) both take the terminal's default colours, as pyte's own scrolling
    does."""

    def __init__(self, columns, lines, bce=True):
        super().__init__(columns, lines)
        self.bce = bce
        self.answer = None  # where the terminal's answers to queries (device attributes) go

    def write_process_input(self, data):
        if self.answer:
            self.answer(data.encode())

    def set_margins(self, top=None, bottom=None):
        if (top or 1) <= 1 and (bottom or self.lines) >= self.lines:
            self.margins = None
            self.cursor_position()
            return
        super().set_margins(top or 1, bottom or self.lines)

    def _region(self):
        return self.margins or pyte.screens.Margins(0, self.lines - 1)

    def _blank(self, rows):
        fill = self.cursor.attrs._replace(data=" ") if self.bce else self.default_char
        for y in rows:
            line = self.buffer[y]
            for x in range(self.columns):
                line[x] = fill

    def index(self):
        self._at_margin(self._region().bottom, super().index)

    def reverse_index(self):
        self._at_margin(self._region().top, super().reverse_index)

    def _at_margin(self, margin, move):
        """A line feed or reverse index, which scrolls the region when the cursor stands on its margin."""
        scrolls = self.cursor.y == margin
        move()
        if scrolls:
            self._blank([margin])

    def insert_lines(self, count=None):
        top, bottom = self._region()
        y, count = self.cursor.y, count or 1
        super().insert_lines(count)
        if top <= y <= bottom:
            self._blank(range(y, min(y + count, bottom + 1)))

    def delete_lines(self, count=None):
        top, bottom = self._region()
        y, count = self.cursor.y, count or 1
        super().delete_lines(count)
        if top <= y <= bottom:
            self._blank(range(max(bottom - count + 1, y), bottom + 1))

    def erase_in_line(self, how=0, private=False):
        self._erase(super().erase_in_line, how)

    def erase_in_display(self, how=0, *args, **kwargs):
        self._erase(super().erase_in_display, how)

    def _erase(self, erase, how):
        if self.bce:
            erase(how)
            return
        attrs = self.cursor.attrs
        self.cursor.attrs = self.default_char
        erase(how)
        self.cursor.attrs = attrs


# The keyboard enhancement's query, push and pop (CSI ? u, CSI > flags u, CSI < u), which pyte does not know.
KEYBOARD_MODE = re.compile(rb"\x1b\[([?<>=])([0-9;]*)u")
UNFINISHED = re.compile(rb"\x1b(\[([?<>=][0-9;]*)?)?$")


class Session:
    """One run of the program (a path, or a list of the path and its arguments) in a fresh working folder, on an
    emulated terminal of cols x rows; the standard descriptors listed in `closed` are closed when it starts. The
    program leads a session of its own, as under tmux, xterm -e or ssh, unless `job_control` runs it from a
    stand-in for a shell that does job control. The terminal answers device attributes as every terminal does (unless
    `attributes` is false); the keyboard enhancement's query it answers with `keyboard_answer` (a terminal that knows
    the enhancement answers b"\x1b[?0u"), or not at all when that is None. The pushes and pops of the enhancement
    are kept in `keyboard`, as "push FLAGS" and "pop"."""

    def __init__(self, binary, cols=80, rows=25, env=None, files=None, path_first=None, closed=(), job_control=False,
                 attributes=True, keyboard_answer=None):
        self.dir = tempfile.mkdtemp(prefix="nimbrel-e2e-")
        with open(os.path.join(self.dir, "NIMB.CFG"), "wb") as f:
            f.write(STARTER_CFG)
        for name, data in (files or {}).items():
            with open(os.path.join(self.dir, name), "wb") as f:
                f.write(data)
        self.master, self.slave = os.openpty()
        self._set_size(cols, rows)
        self.cooked = termios.tcgetattr(self.slave)
        self.screen = Terminal(cols, rows)
        fill_cells(self.screen)
        self.stream = pyte.ByteStream(self.screen)
        self.output = b""
        self.keyboard = []
        self.keyboard_answer = keyboard_answer
        self._held = b""
        if attributes:
            self.screen.answer = self.send
        environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.dir,
                       "TERM": "xterm-256color", "LANG": "C.UTF-8"}
        if path_first:
            environment["PATH"] = path_first + ":" + environment["PATH"]
        environment.update(env or {})
        slave = self.slave

        def controlling_terminal():
            os.setsid()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
            for fd in closed:
                os.close(fd)

        command = binary if isinstance(binary, list) else [binary]
        self.job_control = job_control
        if job_control:
            command = [sys.executable, "-c", JOB_SHELL] + command
        self.started = time.monotonic()
        self.proc = subprocess.Popen(command, cwd=self.dir, stdin=slave, stdout=slave, stderr=slave,
                                     env=environment, preexec_fn=controlling_terminal, close_fds=True)

    def pid(self):
        """The program's process id (under job control, that of the stand-in shell's child)."""
        if not self.job_control:
            return self.proc.pid
        with open("/proc/%d/task/%d/children" % (self.proc.pid, self.proc.pid)) as f:
            return int(f.read().split()[0])

    def state(self):
        """The program's process state as /proc shows it: R running, S sleeping, T stopped..."""
        with open("/proc/%d/stat" % self.pid()) as f:
            return f.read().rsplit(")", 1)[1].split()[0]

    def _set_size(self, cols, rows):
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))

    def pump(self, seconds):
        """Reads what the program writes for up to `seconds`; returns as soon as nothing more comes for 50 ms."""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return
            ready, _, _ = select.select([self.master], [], [], min(left, 0.05))
            if not ready:
                if self.proc.poll() is not None:
                    return
                continue
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            self.output += data
            self.stream.feed(self._keyboard_modes(data))

    def wait_for(self, condition, timeout=5.0, what=None):
        """Waits until condition(self) holds (a text: shown anywhere on the screen)."""
        test = condition if callable(condition) else (lambda s: condition in s.text())
        end = time.monotonic() + timeout
        while not test(self):
            if time.monotonic() > end:
                raise AssertionError("timed out waiting for %s; screen:\n%s" % (what or repr(condition), self.dump()))
            self.pump(0.05)

    def settle(self, quiet=0.3):
        """Reads until the program has written nothing for `quiet` seconds."""
        while True:
            before = len(self.output)
            self.pump(quiet)
            if len(self.output) == before:
                return

    def _keyboard_modes(self, data):
        """Takes the keyboard enhancement's sequences out of what the program wrote, answering and recording them."""
        data = self._held + data
        unfinished = UNFINISHED.search(data)
        self._held = data[unfinished.start():] if unfinished else b""
        data = data[:unfinished.start()] if unfinished else data

        def act(match):
            kind, flags = match.group(1), match.group(2).decode()
            if kind == b"?" and self.keyboard_answer is not None:
                self.send(self.keyboard_answer)
            elif kind == b">":
                self.keyboard.append("push " + flags)
            elif kind == b"<":
                self.keyboard.append("pop")
            return b""

        return KEYBOARD_MODE.sub(act, data)

    def send(self, data):
        os.write(self.master, data if isinstance(data, bytes) else data.encode())

    def resize(self, cols, rows):
        self.screen.resize(rows, cols)
        fill_cells(self.screen)
        self._set_size(cols, rows)  # the kernel sends SIGWINCH to the program

    def row(self, n):
        line = self.screen.buffer[n - 1]
        return "".join(line[x].data for x in range(self.screen.columns)).rstrip()

    def cell(self, row, col):
        return self.screen.buffer[row - 1][col - 1]

    def text(self):
        return "\n".join(self.row(r) for r in range(1, self.screen.lines + 1))

    def dump(self):
        return "\n".join("%2d|%s" % (r, self.row(r)) for r in range(1, self.screen.lines + 1))

    def wait_exit(self, timeout=5.0):
        end = time.monotonic() + timeout
        while self.proc.poll() is None:
            if time.monotonic() > end:
                raise AssertionError("the program did not end; screen:\n" + self.dump())
            self.pump(0.05)
        self.pump(0.2)
        return self.proc.returncode

    def modes(self):
        return termios.tcgetattr(self.slave)

    def assert_terminal_given_back(self):
        """Cooked mode with echo as it was found, and the emulated terminal back in its usual modes."""
        now = self.modes()
        for index, name in ((0, "iflag"), (1, "oflag"), (3, "lflag")):
            if now[index] != self.cooked[index]:
                raise AssertionError("terminal %s not restored: %o, was %o" % (name, now[index], self.cooked[index]))
        lflag = now[3]
        assert lflag & termios.ECHO and lflag & termios.ICANON, "echo or line mode left off"
        assert pyte.modes.DECAWM in self.screen.mode, "autowrap left off"
        assert pyte.modes.DECTCEM in self.screen.mode, "cursor left hidden"
        assert (2004 << 5) not in self.screen.mode, "bracketed paste left on"
        assert self.screen.margins is None, "a scroll region left set: %s" % (self.screen.margins,)
        attrs = self.screen.cursor.attrs
        assert attrs.fg == "default" and attrs.bg == "default", "colours not reset: %s on %s" % (attrs.fg, attrs.bg)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        if self.job_control and self.proc.poll() is None:
            try:
                os.kill(self.pid(), signal.SIGKILL)
            except (OSError, IndexError):  # the program has ended already
                pass
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait()
        os.close(self.master)
        os.close(self.slave)
        shutil.rmtree(self.dir, ignore_errors=True)
