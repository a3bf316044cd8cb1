#!/usr/bin/python3
"""nimbrel-data's start beside a C++ program that prints one line.

companion_start_bench.py NIMBREL_DATA ONE_LINE_CPP [STARTS] [--before OLD_NIMBREL_DATA]

For `--version`, `export` and `check` in an empty folder: the instructions of one run from exec to exit (valgrind's
callgrind, which the machine's load does not change), the shared libraries loaded (LD_DEBUG=files), and the wall and
CPU time of STARTS (300) starts, each beside a start of the one-line program (and of the old command, with
--before), as medians with the median of the pairs' ratios.
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

COMMANDS = (["--version"], ["export"], ["check"])


def instructions(command, folder):
    with tempfile.TemporaryDirectory() as out:
        done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + os.path.join(out, "cg")]
                              + command, cwd=folder, capture_output=True, text=True, check=True)
    return int(re.search(r"Collected : (\d+)", done.stderr).group(1))


def objects(command, folder):
    done = subprocess.run(command, cwd=folder, capture_output=True, text=True, env=dict(os.environ, LD_DEBUG="files"))
    return len(re.findall(r"file=\S+ \[0\];  generating link map", done.stderr))


def start(command):
    """Wall and CPU seconds of one start, its output thrown away."""
    before = time.perf_counter()
    pid = os.posix_spawn(command[0], command, os.environ,
                         file_actions=[(os.POSIX_SPAWN_OPEN, 1, "/dev/null", os.O_WRONLY, 0)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - before
    assert os.waitstatus_to_exitcode(status) == 0, command
    return wall, usage.ru_utime + usage.ru_stime


def main():
    args = sys.argv[1:]
    before = None
    if "--before" in args:
        at = args.index("--before")
        before = os.path.abspath(args[at + 1])
        del args[at:at + 2]
    ours, floor = os.path.abspath(args[0]), os.path.abspath(args[1])
    starts = int(args[2]) if len(args) > 2 else 300
    with tempfile.TemporaryDirectory() as folder:
        os.chdir(folder)  # an empty folder: every run starts there
        floor_ir = instructions([floor], folder)
        print(f"one line from C++: {floor_ir / 1e6:.2f} million instructions, {objects([floor], folder)} libraries")
        for words in COMMANDS:
            programs = {"ours": [ours] + words, "floor": [floor]}
            if before:
                programs["before"] = [before] + words
            figures = {name: instructions(command, folder) for name, command in programs.items()}
            loaded = {name: objects(command, folder) for name, command in programs.items()}
            times = {name: [] for name in programs}
            for _ in range(starts):
                for name, command in programs.items():
                    times[name].append(start(command))
            line = [" ".join(["nimbrel-data"] + words) + ":"]
            for name in programs:
                wall = statistics.median(t[0] for t in times[name]) * 1000
                cpu = statistics.median(t[1] for t in times[name]) * 1000
                line.append(f"{name} {figures[name] / 1e6:.2f} M instructions ({figures[name] / floor_ir:.2f}), "
                            f"{loaded[name]} libraries, {wall:.2f} ms wall, {cpu:.2f} ms CPU")
            for name in [n for n in programs if n != "floor"]:
                ratio = statistics.median(a[0] / b[0] for a, b in zip(times[name], times["floor"]))
                line.append(f"{name}/floor wall, median of pairs {ratio:.2f}")
            print("\n  ".join(line))


if __name__ == "__main__":
    main()
