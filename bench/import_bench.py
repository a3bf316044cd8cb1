#!/usr/bin/python3
"""The whole log brought in again, beside its export:
   import_bench.py NIMBREL_DATA [YEARS] [ROUNDS] [--one-call-a-month | --before-many-months] [--folder DIR]
makes a log of YEARS years (100) of month files, every day of every month logged, in a folder under DIR (the
system's temporary folder), then times, ROUNDS times each (5) and one beside the other, the CSV export of the whole
log (`export --units as-stored`, into a file), `cat` of the month files (the floor of reading them), and `import` of
that export into an empty folder in one call, the months one by one; prints the medians and the ratio of import to
export. Every import is checked to have made the same month files byte for byte. With --one-call-a-month it also
times the loop of one import a month (each month's rows in a file of their own, --month and --year given), as the
log was brought in before one call could take many months; --before-many-months times only that loop, for a build
of that time."""
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time


def day_record(year, month, day):
    """A 27-byte record of an American day, its readings varying with the date."""
    seed = (year * 372 + month * 31 + day) % 997
    high = 30 + seed % 60
    low = high - 5 - seed % 15
    dry = low + (high - low) // 2
    wet = dry - seed % 6
    barometer = 29.0 + (seed % 200) / 100
    precipitation = (seed % 7) / 4 if seed % 3 == 0 else 0.0
    snow = b"Y" if precipitation > 0 and high < 34 else b"N"
    return struct.pack("<hhhhhfhhfchh", 0, day, 0, high, low, barometer, dry, wet, precipitation, snow,
                       seed % 101, 0)


def days_in_month(year, month):
    if month == 2:
        return 29 if year % 4 == 0 and (year % 100 != 0 or year % 400 == 0) else 28
    return 30 if month in (4, 6, 9, 11) else 31


MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]


def make_log(folder, years):
    for year in range(1900, 1900 + years):
        for month in range(1, 13):
            with open(os.path.join(folder, "NIM-%d.%s" % (year, MONTHS[month - 1])), "wb") as f:
                f.write(b"".join(day_record(year, month, d) for d in range(1, days_in_month(year, month) + 1)))


def timed(args, stdout=subprocess.DEVNULL, cwd=None):
    began = time.monotonic()
    done = subprocess.run(args, stdout=stdout, stderr=subprocess.PIPE, cwd=cwd)
    elapsed = time.monotonic() - began
    if done.returncode != 0:
        raise SystemExit("%s failed: %s" % (" ".join(args), done.stderr.decode(errors="replace")))
    return elapsed


def same_files(a, b):
    names = sorted(n for n in os.listdir(a) if n.startswith("NIM-"))
    if names != sorted(n for n in os.listdir(b) if n.startswith("NIM-")):
        return False
    for name in names:
        with open(os.path.join(a, name), "rb") as x, open(os.path.join(b, name), "rb") as y:
            if x.read() != y.read():
                return False
    return True


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    per_month = "--one-call-a-month" in sys.argv or "--before-many-months" in sys.argv
    # A build from before one call took many months: only the loop of one call a month.
    before_many_months = "--before-many-months" in sys.argv
    parent = None
    if "--folder" in sys.argv:
        parent = sys.argv[sys.argv.index("--folder") + 1]
        args.remove(parent)
    if not args:
        raise SystemExit(__doc__)
    binary = os.path.abspath(args[0])
    years = int(args[1]) if len(args) > 1 else 100
    rounds = int(args[2]) if len(args) > 2 else 5

    top = tempfile.mkdtemp(prefix="nimbrel-import-bench-", dir=parent)
    try:
        log = os.path.join(top, "log")
        os.mkdir(log)
        make_log(log, years)
        months = sorted(n for n in os.listdir(log) if n.startswith("NIM-"))
        csv = os.path.join(top, "log.csv")
        with open(csv, "wb") as f:
            subprocess.run([binary, "export", "--units", "as-stored", "--folder", log], stdout=f, check=True)
        month_csvs = []
        if per_month:
            with open(csv, "rb") as f:
                header, *rows = f.read().split(b"\r\n")
            by_month = {}
            for row in rows:
                if row:
                    by_month.setdefault(row[:7], []).append(row)
            for key, month_rows in sorted(by_month.items()):
                path = os.path.join(top, "month-%s.csv" % key.decode())
                with open(path, "wb") as f:
                    f.write(b"\r\n".join([header] + month_rows) + b"\r\n")
                month_csvs.append((path, (key[:4].decode(), str(int(key[5:7])))))

        figures = {"export": [], "cat": [], "import": [], "one call a month": []}
        for n in range(rounds):
            with open(os.path.join(top, "out.csv"), "wb") as out:
                figures["export"].append(timed([binary, "export", "--units", "as-stored", "--folder", log], out))
            with open(os.path.join(top, "out.cat"), "wb") as out:
                figures["cat"].append(timed(["cat"] + months, out, cwd=log))
            fresh = os.path.join(top, "fresh%d" % n)
            if not before_many_months:
                os.mkdir(fresh)
                figures["import"].append(timed([binary, "import", csv, "--folder", fresh]))
                if not same_files(log, fresh):
                    raise SystemExit("the import did not make the same month files")
                shutil.rmtree(fresh)
            if per_month:
                os.mkdir(fresh)
                began = time.monotonic()
                for path, (year, month) in month_csvs:
                    timed([binary, "import", path, "--folder", fresh, "--month", month, "--year", year])
                figures["one call a month"].append(time.monotonic() - began)
                if not same_files(log, fresh):
                    raise SystemExit("the imports did not make the same month files")
                shutil.rmtree(fresh)

        with open(csv, "rb") as f:
            days = f.read().count(b"\n") - 1
        print("%d years, %d month files, %d days; medians of %d rounds" % (years, len(months), days, rounds))
        export = statistics.median(figures["export"])
        for name, values in figures.items():
            if values:
                median = statistics.median(values)
                print("%-18s %8.3f s   %5.2f x export" % (name, median, median / export))
    finally:
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    main()
