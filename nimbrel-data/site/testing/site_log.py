"""A weather log made up for the site's tests and benchmark: month files of whole years, written record by record
as the program writes them (27 bytes a day), a NIMB.CFG, and a forecast journal of the last days.

The weather follows the seasons with a seeded random walk, so that every run makes the same bytes. One month of each
year is entered in metric units (millibars, C, mm), the latest month stops part of the way through, and the place
has a name that must be escaped in a page.
"""
import glob
import hashlib
import json
import math
import os
import random
import struct

MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
CITY = "<Millbrook> & \"Co\""


def days_in(year, month):
    if month == 2:
        return 29 if year % 4 == 0 and (year % 100 != 0 or year % 400 == 0) else 28
    return [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1]


def record(day, high, low, barometer, dry, wet, precipitation, snow, cloud):
    return struct.pack("<hhhhhfhhfchh", 0, day, 0, high, low, barometer, dry, wet, precipitation, snow, cloud, 0)


def month_bytes(rng, year, month, days, metric):
    out = b""
    for day in range(1, days + 1):
        season = -math.cos((month - 1 + (day - 1) / 31) / 12 * 2 * math.pi)
        mean = 52 + 24 * season + rng.gauss(0, 6)
        high, low = round(mean + 9 + rng.random() * 4), round(mean - 9 - rng.random() * 4)
        wet_day = rng.random() < 0.3
        precipitation = max(0.01, round(rng.expovariate(4), 2)) if wet_day else 0.0
        barometer = round(29.4 + rng.random() * 1.2, 2)
        dry = round(mean)
        wet = dry - rng.randint(1, 8)
        snow = b"Y" if wet_day and low <= 30 else b"N"
        cloud = rng.randint(50, 100) if wet_day else rng.randint(0, 60)
        if metric:
            c = lambda f: round((f - 32) * 5 / 9)
            high, low, dry, wet = c(high), c(low), c(dry), c(wet)
            barometer = round(barometer * 33.863864, 1)
            precipitation = round(precipitation * 25.4, 1)
        out += record(day, high, low, barometer, dry, wet, precipitation, snow, cloud)
    return out


def journal_lines(rng, last_year, last_month, last_day, count):
    """One forecast a day for the `count` days up to the last day logged, in the journal's own form."""
    lines = []
    year, month, day = last_year, last_month, last_day
    dates = []
    for _ in range(count):
        dates.append((year, month, day))
        day -= 1
        if day == 0:
            month -= 1
            if month == 0:
                year, month = year - 1, 12
            day = days_in(year, month)
    for year, month, day in reversed(dates):
        rain = rng.random() < 0.4
        entry = {
            "time": "%04d-%02d-%02dT07:30:00" % (year, month, day), "unit": "A",
            "inHg": 29.8 if rain else 30.2, "mb": 1009 if rain else 1023, "tendency": "F" if rain else "R",
            "temperature": 50, "humidity": 70, "wind": 4, "sky": 3 if rain else 1, "band": 2,
            "rules": [2] if rain else [8], "printed": False,
            "phrases": [[5], [24]] if rain else [[1], [18]],
        }
        lines.append(json.dumps(entry, separators=(",", ":")))
    return lines


def write_log(folder, first_year, years, journal_days=60, seed=7):
    """The months of `years` years from January `first_year` into `folder`; the last month holds 20 days."""
    rng = random.Random(seed)
    os.makedirs(folder, exist_ok=True)
    last = None
    for year in range(first_year, first_year + years):
        for month in range(1, 13):
            final = year == first_year + years - 1 and month == 12
            days = 20 if final else days_in(year, month)
            metric = month == 5
            with open(os.path.join(folder, "NIM-%d.%s" % (year, MONTHS[month - 1])), "wb") as f:
                f.write(month_bytes(rng, year, month, days, metric))
            last = (year, month, days)
    with open(os.path.join(folder, "NIMB.CFG"), "wb") as f:
        f.write(('"%s","IL","y","1"\r\n' % CITY.replace('"', "'")).encode())
    if journal_days:
        with open(os.path.join(folder, "NIMBFCST.LOG"), "w") as f:
            f.write("\n".join(journal_lines(rng, *last, journal_days)) + "\n")
    return last


def add_day(folder, year, month):
    """Adds the next day to the month file of `month` of `year`, as the program's day entry does."""
    path = os.path.join(folder, "NIM-%d.%s" % (year, MONTHS[month - 1]))
    days = os.path.getsize(path) // 27
    with open(path, "ab") as f:
        f.write(record(days + 1, 40, 28, 30.05, 35, 31, 0.12, b"N", 80))


def files_of(site):
    """Every file of the site and a digest of its bytes."""
    found = {}
    for path in glob.glob(os.path.join(site, "**", "*"), recursive=True):
        if os.path.isfile(path):
            with open(path, "rb") as f:
                found[os.path.relpath(path, site)] = hashlib.sha256(f.read()).hexdigest()
    return found
