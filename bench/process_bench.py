#!/usr/bin/python3
"""Whole-process figures of the real program in an 80 x 25 pseudo-terminal:
   process_bench.py BINARY [IDLE_SECONDS] [STARTS] [--ncurses FIRST_FRAME_NCURSES] [--cpp FIRST_GLYPH_CPP]
time from start to the first painted frame (median of STARTS runs), peak memory, and the CPU used and wake-ups
made while idle at the main menu for IDLE_SECONDS. With --ncurses, the first frame of the minimal ncurses program
(bench/first_frame_ncurses.cpp) is timed the same way, and with --cpp the one glyph of a C++ program
(bench/first_glyph_cpp.cpp); each start of one is beside a start of the others."""
import fcntl
import os
import select
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time


def start(binary, folder):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

    def controlling_terminal():
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

    began = time.monotonic()
    proc = subprocess.Popen([binary], cwd=folder, stdin=slave, stdout=slave, stderr=slave, close_fds=True,
                            env={"PATH": os.environ["PATH"], "TERM": "xterm-256color", "LANG": "C.UTF-8"},
                            preexec_fn=controlling_terminal)
    return proc, master, slave, began


def read_until(master, marker, seen=b"", timeout=10):
    end = time.monotonic() + timeout
    while marker not in seen:
        if time.monotonic() > end:
            raise SystemExit("timed out waiting for %r" % marker)
        ready, _, _ = select.select([master], [], [], 0.5)
        if ready:
            seen += os.read(master, 65536)
    return seen, time.monotonic()


def status(pid, field):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def first_frame(binary, folder):
    """Milliseconds from starting `binary` to the last corner of its title box on the terminal."""
    proc, master, slave, began = start(binary, folder)
    _, painted = read_until(master, "╝".encode())
    proc.kill()
    proc.wait()
    os.close(master)
    os.close(slave)
    return (painted - began) * 1000


def main():
    args = sys.argv[1:]
    peers = {}
    for option in ("--ncurses", "--cpp"):
        if option in args:
            at = args.index(option)
            peers[option] = os.path.abspath(args[at + 1])
            del args[at:at + 2]
    binary = os.path.abspath(args[0])
    idle = float(args[1]) if len(args) > 1 else 10.0
    starts = int(args[2]) if len(args) > 2 else 20
    folder = tempfile.mkdtemp(prefix="nimbrel-bench-")
    with open(os.path.join(folder, "NIMB.CFG"), "wb") as f:
        f.write(b'"","","",""\r\n')

    firsts, theirs = [], {option: [] for option in peers}
    for _ in range(starts):
        firsts.append(first_frame(binary, folder))
        for option, peer in peers.items():
            theirs[option].append(first_frame(peer, folder))

    proc, master, slave, began = start(binary, folder)
    seen, _ = read_until(master, b"psychrometer")
    os.write(master, b"\r")
    seen, _ = read_until(master, b"<Q>uit to DOS", seen)
    time.sleep(0.5)
    while select.select([master], [], [], 0)[0]:
        os.read(master, 65536)
    ticks, switches = cpu_ticks(proc.pid), status(proc.pid, "voluntary_ctxt_switches")
    time.sleep(idle)
    ticks, switches = cpu_ticks(proc.pid) - ticks, status(proc.pid, "voluntary_ctxt_switches") - switches
    peak_kb = status(proc.pid, "VmHWM")
    os.write(master, b"q")
    proc.wait(timeout=5)
    os.close(master)
    os.close(slave)

    hz = os.sysconf("SC_CLK_TCK")
    print("start to first painted frame: median %.2f ms, best %.2f ms (%d starts)" %
          (statistics.median(firsts), min(firsts), starts))
    for option, name in (("--ncurses", "the minimal ncurses program"), ("--cpp", "one glyph from a C++ program")):
        if option in peers:
            times = theirs[option]
            # Each start beside its peer's, so that the ratio of a pair is taken under the same load.
            ratio = statistics.median(ours / peer for ours, peer in zip(firsts, times))
            print("%s: median %.2f ms, best %.2f ms; ours / it, median of the pairs: %.2f" %
                  (name, statistics.median(times), min(times), ratio))
    print("idle at the main menu for %.0f s: CPU %.1f %% (%d ticks of 1/%d s), %d wake-ups" %
          (idle, 100.0 * ticks / hz / idle, ticks, hz, switches))
    print("peak memory (VmHWM): %.1f MB" % (peak_kb / 1024.0))


if __name__ == "__main__":
    main()
