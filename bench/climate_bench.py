#!/usr/bin/python3
"""The climate answers of nimbrel-data against export, side by side: climate_bench.py BINARY PEAK_MEMORY [ROUNDS].

Lays down logs of 10 and 100 years (every day of every month logged, a day in twenty in the other unit system), then
runs `export --format ndjson`, `summary --year`, `normals`, `records` and `season` on each, in turn, ROUNDS times
(default 9): the median wall time of each, its ratio to export's on the same folder, and the peak memory (the
largest resident set) of each run, which PEAK_MEMORY (bench/peak_memory.cpp) measures.
"""
import re
import calendar
import math
import os
import random
import statistics
import struct
import subprocess
import sys
import tempfile
import time

ABBREVIATIONS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]


def lay_down(folder, first, years):
    """Days of a temperate climate: seasonal highs and lows with a spread about them, rain on a day in three."""
    rng = random.Random(years)
    for year in range(first, first + years):
        for month in range(1, 13):
            records = []
            season = math.cos((month - 7) * math.pi / 6)
            for day in range(1, calendar.monthrange(year, month)[1] + 1):
                high = round(rng.gauss(58 + 25 * season, 8))
                low = high - max(2, round(rng.gauss(16, 5)))
                rain = round(rng.expovariate(4), 2) if rng.random() < 0.3 else 0
                barometer = round(rng.gauss(30.0, 0.2), 2)
                if rng.random() < 0.05:  # a day entered in metric units
                    records.append(struct.pack("<hhhhhfhhfchh", 0, day, 0, round((high - 32) / 1.8),
                                               round((low - 32) / 1.8), round(barometer * 33.863864, 1),
                                               round((high - 34) / 1.8), round((high - 38) / 1.8),
                                               round(rain * 25.4, 1), b"N", 50, 0))
                else:
                    records.append(struct.pack("<hhhhhfhhfchh", 0, day, 0, high, low, barometer, high - 2,
                                               high - 6, rain, b"N", rng.randint(0, 100), 0))
            with open(os.path.join(folder, "NIM-%d.%s" % (year, ABBREVIATIONS[month - 1])), "wb") as f:
                f.write(b"".join(records))


def run(binary, peak_memory, args):
    """Wall time in seconds of one run, its output thrown away, and the peak resident memory in kB of another."""
    start = time.perf_counter()
    done = subprocess.run([binary] + args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    assert done.returncode == 0 and not done.stderr, (args, done.returncode, done.stderr)
    measured = subprocess.run([peak_memory, binary] + args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    found = re.fullmatch(rb"status 0 peak (\d+)\n", measured.stderr)
    assert found, (args, measured.stderr)
    return elapsed, int(found.group(1))


def main():
    binary, peak_memory = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 9
    first = 1926
    print("| years | command | median time | / export | peak memory |")
    print("|---:|---|---:|---:|---:|")
    for years in (10, 100):
        with tempfile.TemporaryDirectory() as folder:
            lay_down(folder, first, years)
            middle = str(first + years // 2)
            commands = {
                "export --format ndjson": ["export", "--format", "ndjson"],
                "summary --year " + middle: ["summary", "--year", middle],
                "normals": ["normals"],
                "records": ["records"],
                "season --year " + middle: ["season", "--year", middle],
                "summary --year --json": ["summary", "--year", middle, "--json"],
                "normals --json": ["normals", "--json"],
                "records --json": ["records", "--json"],
            }
            times = {name: [] for name in commands}
            memory = {name: 0 for name in commands}
            for name, args in commands.items():  # a round first, to have the files in the page cache
                run(binary, peak_memory, args + ["--folder", folder])
            for _ in range(rounds):
                for name, args in commands.items():
                    elapsed, peak = run(binary, peak_memory, args + ["--folder", folder])
                    times[name].append(elapsed)
                    memory[name] = max(memory[name], peak)
            export = statistics.median(times["export --format ndjson"])
            for name in commands:
                median = statistics.median(times[name])
                print("| %d | %s | %.1f ms | %.2f | %.1f MB |" % (years, name, median * 1000, median / export,
                                                                  memory[name] / 1024))


if __name__ == "__main__":
    main()
