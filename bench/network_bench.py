#!/usr/bin/python3
"""push and network over a network of stations, timed: bench/network_bench.py BUILD/nimbrel-data [STATIONS [YEARS]].

Makes STATIONS logs (100 by default) of YEARS full years each (30 by default, about 1.1 million days in all) in a
temporary folder, starts a private PostgreSQL server (nimbrel-data/network/private_server.py, with its default,
durable settings), and times:
  - the first push of every station into the empty database, one after the other, and JOBS at a time (4);
  - a second push of every station, unchanged, which must send no day;
  - `network --month` for a month of the middle year, over all of them (the best of five runs).
Run by hand; it is no test. The figures go into bench/README.md.
"""
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "nimbrel-data", "network"))
import private_server  # noqa: E402

MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
JOBS = 4


def days_in(year, month):
    if month == 2:
        return 29 if year % 4 == 0 and (year % 100 != 0 or year % 400 == 0) else 28
    return 30 if month in (4, 6, 9, 11) else 31


def make_log(folder, station, years, rng):
    os.makedirs(folder)
    with open(os.path.join(folder, "NIMB.CFG"), "wb") as f:
        f.write(f'"Station {station}","XX","n","1"\r\n'.encode())
    metric = station % 3 == 0
    count = 0
    for year in range(1991, 1991 + years):
        for month in range(1, 13):
            records = []
            for n in range(1, days_in(year, month) + 1):
                high = rng.randint(-5, 30) if metric else rng.randint(20, 95)
                low = high - rng.randint(3, 15)
                baro = rng.uniform(990, 1030) if metric else rng.uniform(29.2, 30.6)
                rain = rng.choice([0.0, 0.0, 0.0, rng.uniform(0.1, 20.0) if metric else rng.uniform(0.01, 0.8)])
                records.append(struct.pack("<hhhhhfhhfchh", 0, n, 0, high, low, baro, high - 2, high - 4, rain,
                                           b"Y" if rain > 0 and low < (0 if metric else 32) else b"N",
                                           rng.randint(0, 100), 0))
            count += len(records)
            with open(os.path.join(folder, f"NIM-{year}.{MONTHS[month - 1]}"), "wb") as f:
                f.write(b"".join(records))
    return count


def push(binary, url, folder):
    done = subprocess.run([binary, "push", url, "--folder", folder], capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"push {folder}: {done.stderr.strip()}")
    return int(done.stdout.split()[0])


def timed_pushes(binary, url, folders, jobs):
    started = time.monotonic()
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        sent = sum(pool.map(lambda folder: push(binary, url, folder), folders))
    return sent, time.monotonic() - started


def main():
    binary = os.path.abspath(sys.argv[1])
    stations = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    years = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    root = tempfile.mkdtemp(prefix="nimbrel-network-bench-")
    try:
        rng = random.Random(1992)
        folders = [os.path.join(root, f"station{s:03d}") for s in range(stations)]
        total = sum(make_log(folder, s, years, rng) for s, folder in enumerate(folders))
        print(f"{stations} stations x {years} years: {total} days")
        with private_server.PrivateServer() as server:
            for jobs in (1, JOBS):
                url = server.create_database(f"bench{jobs}")
                sent, seconds = timed_pushes(binary, url, folders, jobs)
                assert sent == total, (sent, total)
                print(f"first push, {jobs} at a time: {sent} days in {seconds:.1f} s, {sent / seconds:,.0f} days/s")
                sent, seconds = timed_pushes(binary, url, folders, jobs)
                assert sent == 0, sent
                print(f"second push, {jobs} at a time: {sent} days sent in {seconds:.1f} s "
                      f"({seconds / stations * 1000:.0f} ms a station)")
            month = f"{1991 + years // 2}-06"
            best = None
            for _ in range(5):
                started = time.monotonic()
                done = subprocess.run([binary, "network", url, "--month", month], capture_output=True, text=True)
                elapsed = time.monotonic() - started
                assert done.returncode == 0, done.stderr
                best = elapsed if best is None else min(best, elapsed)
            rows = len(done.stdout.splitlines()) - 3
            print(f"network --month {month}: {rows} stations in {best * 1000:.0f} ms")
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
