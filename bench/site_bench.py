#!/usr/bin/env python3
"""`nimbrel-data site` over a long log, beside `export` on the same folder, in one run.

    site_bench.py BINARY [--years N] [--rounds R]

Makes a log of N years (default 30: 360 months, each day logged, one month a year in metric units, a forecast
journal of 60 days; nimbrel-data/site/testing/site_log.py) and times, each as the median of R rounds (default 5):
`export` (CSV and NDJSON, written to a file beside the site), a first `site` into a new folder, a second `site` with
nothing changed, and one after a day is added to the latest month, whose rewritten files are listed.
"""
import argparse
import glob
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "nimbrel-data", "site", "testing"))
import site_log  # noqa: E402


def timed(args, stdout=subprocess.DEVNULL):
    started = time.perf_counter()
    done = subprocess.run(args, stdout=stdout, stderr=subprocess.PIPE, check=True)
    return time.perf_counter() - started, done


def median(times):
    return statistics.median(times) * 1000


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--years", type=int, default=30)
    parser.add_argument("--rounds", type=int, default=5)
    o = parser.parse_args()
    binary = os.path.abspath(o.binary)
    with tempfile.TemporaryDirectory(dir=os.environ.get("TMPDIR")) as work:
        log = os.path.join(work, "log")
        year, month, _ = site_log.write_log(log, 2026 - o.years, o.years)
        rows = []
        for form in ["csv", "ndjson"]:
            times = []
            for _ in range(o.rounds):
                with open(os.path.join(work, "export." + form), "wb") as out:
                    times.append(timed([binary, "export", "--folder", log, "--format", form], stdout=out)[0])
            rows.append(("export --format " + form, median(times), ""))
        export = rows[0][1]

        first = []
        for n in range(o.rounds):
            site = os.path.join(work, "site%d" % n)
            seconds, done = timed([binary, "site", site, "--folder", log], stdout=subprocess.PIPE)
            first.append(seconds)
            said = done.stdout.decode().strip()
        rows.append(("site, first run", median(first), said))
        site = os.path.join(work, "site0")
        again = []
        for _ in range(o.rounds):
            seconds, done = timed([binary, "site", site, "--folder", log], stdout=subprocess.PIPE)
            again.append(seconds)
        rows.append(("site, nothing changed", median(again), done.stdout.decode().strip()))

        before = site_log.files_of(site)
        site_log.add_day(log, year, month)
        seconds, done = timed([binary, "site", site, "--folder", log], stdout=subprocess.PIPE)
        after = site_log.files_of(site)
        changed = sorted(name for name in after if before.get(name) != after[name])
        rows.append(("site, one day added", seconds * 1000, done.stdout.decode().strip()))

        pages = len(glob.glob(os.path.join(site, "**", "*.html"), recursive=True))
        print("%d years, %d months, %d pages, %.1f MB of site" % (
            o.years, 12 * o.years, pages, sum(os.path.getsize(p) for p in glob.glob(
                os.path.join(site, "**", "*"), recursive=True) if os.path.isfile(p)) / 1e6))
        print("| run | median ms | x export (CSV) | says |")
        print("|---|---:|---:|---|")
        for name, ms, said in rows:
            print("| %s | %.0f | %.1f | %s |" % (name, ms, ms / export, said))
        print("files rewritten after one day added: " + ", ".join(changed))
        shutil.rmtree(site, ignore_errors=True)


if __name__ == "__main__":
    main()
