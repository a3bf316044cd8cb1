#!/usr/bin/python3
"""How the bytes of a key sequence arrive at a program reached through ssh: the terminal side (a pseudo-terminal
here, written to as a terminal emulator writes a key, all its bytes at once) sends cursor-up, ESC [ A, ROUNDS
times; the program at the far end, in raw mode on its own pseudo-terminal, times every read. A sequence that
arrives in more than one read is split, and the gap between its first and last byte is what the lone-Escape wait
must cover.
   ssh_key_gaps.py [--rounds N] [--every MS] [--relay DELAY_MS JITTER_MS] -- SSH ARGUMENTS...
With --relay, ssh reaches the host through a relay on this machine that holds every chunk it forwards for
DELAY_MS plus up to JITTER_MS more, each way, as a slow and uneven link does (no tc needed): give ssh
"-o ProxyCommand=..." yourself, or let the script add it (the relay is this script run as --proxy HOST PORT)."""
import os
import random
import select
import shlex
import socket
import subprocess
import sys
import threading
import time

# The far end: raw mode, then the time and size of every read until "q"; then the reads as lines on stdout.
PROBE = r"""
import os, sys, termios, time, tty
fd = sys.stdin.fileno()
saved = termios.tcgetattr(fd)
tty.setraw(fd)
reads = []
try:
    os.write(1, b"ready\r\n")
    while True:
        data = os.read(fd, 1024)
        reads.append((time.monotonic(), data))
        if b"q" in data:
            break
finally:
    termios.tcsetattr(fd, termios.TCSADRAIN, saved)
for t, data in reads:
    os.write(1, ("%.6f %s\r\n" % (t, data.hex())).encode())
os.write(1, b"done\r\n")
"""


def proxy(host, port, delay_ms, jitter_ms):
    """Forwards standard input to host:port and back, each chunk held for the delay and a random part of the
    jitter, in order."""
    conn = socket.create_connection((host, int(port)))
    delay, jitter = float(delay_ms) / 1000, float(jitter_ms) / 1000

    def pump(read, write):
        due = 0.0
        while True:
            data = read()
            if not data:
                break
            due = max(due, time.monotonic() + delay + random.random() * jitter)  # never overtakes the chunk before
            time.sleep(max(0.0, due - time.monotonic()))
            write(data)

    up = threading.Thread(target=pump, args=(lambda: os.read(0, 65536), conn.sendall), daemon=True)
    up.start()
    pump(lambda: conn.recv(65536), lambda data: os.write(1, data))


def main():
    args = sys.argv[1:]
    if args[:1] == ["--proxy"]:
        return proxy(*args[1:5])
    rounds, every, relay = 500, 20.0, None
    while args and args[0] != "--":
        if args[0] == "--rounds":
            rounds, args = int(args[1]), args[2:]
        elif args[0] == "--every":
            every, args = float(args[1]), args[2:]
        elif args[0] == "--relay":
            relay, args = (args[1], args[2]), args[3:]
        else:
            raise SystemExit(__doc__)
    ssh = args[1:]
    if relay:
        ssh = ["-o", "ProxyCommand=%s %s --proxy %%h %%p %s %s" % (sys.executable, os.path.abspath(__file__),
                                                                  relay[0], relay[1])] + ssh
    master, slave = os.openpty()
    # ssh hands the far end one command line, read by its shell.
    proc = subprocess.Popen(["ssh", "-tt"] + ssh + ["python3 -c " + shlex.quote(PROBE)], stdin=slave, stdout=slave,
                            stderr=slave, close_fds=True)
    os.close(slave)
    seen = b""

    def read_until(marker, timeout=30):
        nonlocal seen
        end = time.monotonic() + timeout
        while marker not in seen:
            if time.monotonic() > end:
                raise SystemExit("timed out; got %r" % seen[-400:])
            if select.select([master], [], [], 0.5)[0]:
                try:
                    seen += os.read(master, 65536)
                except OSError:
                    raise SystemExit("ssh ended: %r" % seen[-400:])

    read_until(b"ready")
    for _ in range(rounds):
        os.write(master, b"\x1b[A")
        time.sleep(every / 1000)
    os.write(master, b"q")
    read_until(b"done")
    proc.wait(timeout=10)
    reads = []
    for line in seen.split(b"ready", 1)[1].splitlines():
        parts = line.strip().split()
        if len(parts) == 2 and parts[0][:1].isdigit():
            reads.append((float(parts[0]), bytes.fromhex(parts[1].decode())))

    # Walk the bytes in order: each ESC starts a sequence, which ends at its third byte.
    split, gaps, sequences, start, count = 0, [], 0, None, 0
    for t, data in reads:
        for b in data:
            if b == 0x1B:
                start, count = t, 0
            if start is None:
                continue
            count += 1
            if count == 3:
                sequences += 1
                if t > start:
                    split += 1
                    gaps.append((t - start) * 1000)
                start = None
    print("%d sequences in %d reads, %d split%s" % (sequences, len(reads), split,
                                                   (", gaps %.2f ms at most, %.2f ms median" %
                                                    (max(gaps), sorted(gaps)[len(gaps) // 2])) if gaps else ""))


if __name__ == "__main__":
    main()
