#!/usr/bin/python3
"""nimbrel-data score beside a plain Python loop over the same journal:
   score_bench.py NIMBREL_DATA [LINES] [YEARS] [--keep DIR]
makes a folder with YEARS years of month files and a forecast journal of LINES lines (each a forecast the program
would have written, from readings drawn at random with a fixed seed, its rules and phrases as `nimbrel-data
forecast --json` gives them), then runs, one beside the other, `score`, `score --json`, `score --compare` and a
Python loop that reads the journal line by line, parses each line as JSON and counts the precipitation forecasts
against the next day's record, as the scorecard's first table does. Prints the wall time (median of three runs)
and the peak memory of each (/usr/bin/time -v)."""
import json
import os
import random
import re
import statistics
import struct
import subprocess
import sys
import tempfile
import time

PYTHON_LOOP = r'''
import json, struct, sys, os, datetime
folder = sys.argv[1]
wet = {}
for name in os.listdir(folder):
    if not name.startswith("NIM-"):
        continue
    year, month = int(name[4:8]), ["JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC"].index(name[9:12]) + 1
    data = open(os.path.join(folder, name), "rb").read()
    for n in range(len(data) // 27):
        precipitation, snow = struct.unpack_from("<fc", data, n * 27 + 18)
        wet[(year, month, n + 1)] = precipitation > 0 or snow == b"Y"
table = {}
with open(os.path.join(folder, "NIMBFCST.LOG"), encoding="utf-8") as journal:
    for line in journal:
        if not line.strip():
            continue
        entry = json.loads(line)
        day = datetime.date.fromisoformat(entry["time"][:10]) + datetime.timedelta(days=1)
        came = wet.get((day.year, day.month, day.day))
        if came is None:
            continue
        said = any(p in (5, 6, 7, 9, 19, 25, 26) for line in entry["phrases"] for p in line)
        table[(said, came)] = table.get((said, came), 0) + 1
print(table)
'''

MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]


def days_in(year, month):
    if month == 2:
        return 29 if (year % 4 == 0 and year % 100 != 0) or year % 400 == 0 else 28
    return [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1]


def record(day, rng):
    """A 27-byte American day record."""
    high = rng.randint(20, 95)
    wet = rng.random() < 0.3
    return struct.pack("<hhhhhfhhfchh", 0, day, 0, high, high - rng.randint(5, 25), rng.uniform(29.4, 30.6),
                       high - 5, high - 10, rng.uniform(0.01, 1.5) if wet else 0.0, b"N", rng.randint(0, 100), 0)


def make_folder(binary, folder, lines, years):
    rng = random.Random(1992)
    first = 2026 - years
    for year in range(first, 2026):
        for month in range(1, 13):
            with open(os.path.join(folder, "NIM-%d.%s" % (year, MONTHS[month - 1])), "wb") as f:
                for day in range(1, days_in(year, month) + 1):
                    f.write(record(day, rng))
    # The forecasts of a few hundred readings, each as the program's journal writes it.
    forecasts = []
    for _ in range(300):
        metric = rng.random() < 0.5
        barometer = str(rng.randint(985, 1035)) if metric else "%.2f" % rng.uniform(29.1, 30.6)
        args = [binary, "forecast", "--unit", "M" if metric else "A", "--barometer", barometer,
                "--tendency", rng.choice("RFS"), "--temp", str(rng.randint(-5, 90)), "--humidity",
                str(rng.randint(20, 100)), "--wind", str(rng.randint(1, 8)), "--sky", str(rng.randint(1, 5)), "--json"]
        got = json.loads(subprocess.run(args, capture_output=True, check=True).stdout)
        del got["lines"]
        forecasts.append(got)
    span = (2026 - first) * 365
    with open(os.path.join(folder, "NIMBFCST.LOG"), "w") as journal:
        for n in range(lines):
            day = n * span // lines
            year = first + day // 365
            date = "%04d-%02d-%02d" % (year, day % 365 // 31 + 1, day % 365 % 28 + 1)
            f = forecasts[rng.randrange(len(forecasts))]
            entry = {"time": "%sT%02d:00:00" % (date, n % 24)}
            entry.update((k, v) for k, v in f.items() if k not in ("rules", "phrases"))
            entry["rules"] = f["rules"]
            entry["printed"] = False
            entry["phrases"] = f["phrases"]
            journal.write(json.dumps(entry, separators=(",", ":")) + "\n")


def measure(args):
    """Median wall seconds of three runs, and the peak resident memory in MB of the last."""
    times = []
    for _ in range(3):
        began = time.monotonic()
        run = subprocess.run(["/usr/bin/time", "-v"] + args, capture_output=True, text=True)
        times.append(time.monotonic() - began)
        if run.returncode != 0:
            raise SystemExit("%s failed: %s" % (args, run.stderr[-2000:]))
    peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr).group(1))
    return statistics.median(times), peak / 1024


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--keep")]
    keep = None
    if "--keep" in sys.argv:
        keep = sys.argv[sys.argv.index("--keep") + 1]
        args.remove(keep)
    binary = os.path.abspath(args[0])
    lines = int(args[1]) if len(args) > 1 else 1000000
    years = int(args[2]) if len(args) > 2 else 30
    folder = keep or tempfile.mkdtemp(prefix="score-bench-")
    os.makedirs(folder, exist_ok=True)
    if not os.path.exists(os.path.join(folder, "NIMBFCST.LOG")):
        make_folder(binary, folder, lines, years)
    size = os.path.getsize(os.path.join(folder, "NIMBFCST.LOG")) / 1e6
    print("journal of %d lines (%.0f MB), log of %d years, in %s" % (lines, size, years, folder))
    loop = os.path.join(folder, "loop.py")
    with open(loop, "w") as f:
        f.write(PYTHON_LOOP)
    runs = [
        ("nimbrel-data score", [binary, "score", "--folder", folder]),
        ("nimbrel-data score --json", [binary, "score", "--json", "--folder", folder]),
        ("nimbrel-data score --compare", [binary, "score", "--compare", "--hemisphere", "north", "--folder", folder]),
        ("python3 loop (json.loads a line)", [sys.executable, loop, folder]),
    ]
    print("| run | seconds | peak MB |")
    print("|---|---:|---:|")
    for name, command in runs:
        seconds, peak = measure(command)
        print("| %s | %.2f | %.1f |" % (name, seconds, peak))


if __name__ == "__main__":
    main()
