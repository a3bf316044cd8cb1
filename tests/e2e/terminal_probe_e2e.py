#!/usr/bin/python3
"""End-to-end tests of the terminal backend through terminal_probe: terminal_probe_e2e.py PROBE TEST."""
import signal
import sys
import time

from harness import Session, run_test


def run(binary, mode):
    s = Session([binary, mode])
    s.wait_for("probe " + mode)
    return s


def keys_on_screen(s):
    return [s.row(r)[4:].strip() for r in range(1, 26) if s.row(r).startswith("key ")]


def lone_escape_and_split_sequences(binary):
    with run(binary, "keys") as s:
        # A sequence split across two writes, the second 5 ms later, is still one key.
        s.send(b"\x1b[")
        time.sleep(0.005)
        s.send(b"A")
        s.wait_for(lambda t: len(keys_on_screen(t)) == 1)
        # A lone Escape is decided within about 20 ms; what follows later is typed text.
        began = time.monotonic()
        s.send(b"\x1b")
        s.wait_for(lambda t: len(keys_on_screen(t)) == 2)
        waited = time.monotonic() - began
        time.sleep(0.1)
        s.send(b"[A")
        s.wait_for(lambda t: len(keys_on_screen(t)) == 4)
        assert keys_on_screen(s) == ["00 48", "1b", "5b", "41"], keys_on_screen(s)
        assert waited < 0.5, "the lone Escape took %.3f s" % waited
        s.send(b"q")
        assert s.wait_exit() == 0
        s.assert_terminal_given_back()


def pause_times_out_or_takes_the_key(binary):
    with run(binary, "pause") as s:
        s.wait_for("timeout", timeout=2)
        s.send(b"q")
        assert s.wait_exit() == 0
    with Session([binary, "pause"]) as s:
        s.send(b"x")
        s.wait_for("key 78", timeout=2)
        assert "timeout" not in s.text()
        s.send(b"q")
        assert s.wait_exit() == 0


def crash_gives_the_terminal_back(binary):
    # std::terminate's own message follows the frame, below it.
    for mode, sig, shown in (("terminate", signal.SIGABRT, "terminate called"), ("segv", signal.SIGSEGV, "probe segv"),
                             ("overflow", signal.SIGSEGV, "probe overflow")):
        with Session([binary, mode]) as s:
            status = s.wait_exit()
            assert status == -sig, "%s: status %s" % (mode, status)
            s.assert_terminal_given_back()
            assert shown in s.text(), s.dump()


if __name__ == "__main__":
    sys.exit(run_test((lone_escape_and_split_sequences, pause_times_out_or_takes_the_key,
                       crash_gives_the_terminal_back)))
