#!/usr/bin/python3
"""nimbrel-data export beside the time to read its month files:
   export_bench.py NIMBREL_DATA [YEARS ...] [--runs N]
For each number of years (default 1 10 100 1000) a log of that many years is laid down in a temporary folder, every
day of every month logged (most days American, one month in twelve metric), and then, side by side in one run,
N times each (default 5): `cat` of every month file into /dev/null, and `nimbrel-data export --folder DIR` in CSV,
NDJSON and JSON, with the default units (one system, converted) and with --units as-stored, its output into
/dev/null. Prints the median wall time and the largest peak memory (maximum resident set) of each, and the ratio of
each export's time to cat's. Needs GNU time (/usr/bin/time) for the memory."""
import calendar
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time


def record(day, metric, n):
    """A 27-byte day record, field by field, with readings that vary from day to day."""
    if metric:
        high, low, barometer, precipitation = 5 + n % 20, -3 + n % 15, 1000.0 + (n % 37) * 0.7, (n % 9) * 1.3
    else:
        high, low, barometer, precipitation = 40 + n % 45, 25 + n % 30, 29.5 + (n % 40) * 0.03, (n % 11) * 0.07
    snow = b"Y" if precipitation > 0 and high < 35 else b"N"
    return struct.pack("<hhhhhfhhfchh", 0, day, 0, high, low, barometer, high - 2, low, precipitation, snow,
                       (n * 7) % 101, 0)


def lay_down(folder, years):
    names = []
    n = 0
    for year in range(1900, 1900 + years):
        for month in range(1, 13):
            metric = (year * 12 + month) % 12 == 0
            days = calendar.monthrange(year, month)[1]
            data = b"".join(record(day, metric, n + day) for day in range(1, days + 1))
            n += days
            name = "NIM-%d.%s" % (year, calendar.month_abbr[month].upper())
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
            names.append(name)
    return names, n


def timed(command, cwd):
    """Wall seconds and peak memory in MB of one run of `command`, its output into /dev/null. The memory is the one
    GNU time (/usr/bin/time, Debian package time) reports, whose small process starts the command: a process
    started from this one would count the memory of Python's process too."""
    with open(os.devnull, "wb") as sink, tempfile.NamedTemporaryFile("r") as peak:
        began = time.monotonic()
        done = subprocess.run(["/usr/bin/time", "-o", peak.name, "-f", "%M"] + command, cwd=cwd, stdout=sink,
                              stderr=subprocess.PIPE)
        elapsed = time.monotonic() - began
        if done.returncode != 0:
            raise SystemExit("%s failed: %s" % (" ".join(command[:3]), done.stderr.decode(errors="replace")))
        return elapsed, int(peak.read().split()[-1]) / 1024.0


def main():
    args = sys.argv[1:]
    runs = 5
    if "--runs" in args:
        at = args.index("--runs")
        runs = int(args[at + 1])
        del args[at:at + 2]
    binary = os.path.abspath(args[0])
    years_list = [int(y) for y in args[1:]] or [1, 10, 100, 1000]
    cat = shutil.which("cat")
    print("| years | days | work | median s | peak MB | / cat |")
    print("|---:|---:|---|---:|---:|---:|")
    for years in years_list:
        folder = tempfile.mkdtemp(prefix="nimbrel-export-bench-")
        try:
            names, days = lay_down(folder, years)
            works = [("cat of the month files", [cat] + names)]
            for fmt in ("csv", "ndjson", "json"):
                works.append(("export %s" % fmt, [binary, "export", "--folder", ".", "--format", fmt]))
                works.append(("export %s --units as-stored" % fmt,
                              [binary, "export", "--folder", ".", "--format", fmt, "--units", "as-stored"]))
            times = {label: [] for label, _ in works}
            peaks = {label: 0.0 for label, _ in works}
            timed(works[0][1], folder)  # the files into the page cache first
            for _ in range(runs):
                for label, command in works:  # side by side: each run of each in turn
                    seconds, peak = timed(command, folder)
                    times[label].append(seconds)
                    peaks[label] = max(peaks[label], peak)
            floor = statistics.median(times[works[0][0]])
            for label, _ in works:
                median = statistics.median(times[label])
                print("| %d | %d | %s | %.3f | %.1f | %.2f |" % (years, days, label, median, peaks[label],
                                                                 median / floor))
        finally:
            shutil.rmtree(folder)


if __name__ == "__main__":
    main()
