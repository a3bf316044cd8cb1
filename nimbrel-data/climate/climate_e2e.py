#!/usr/bin/python3
"""End-to-end runs of the real nimbrel-data's climate answers: climate_e2e.py BINARY TEST.

The figures of summary, normals, records and season are checked against a computation of their own, made here from
the records as they were written, on logs of 1 to 30 years laid down at random (with a seed): months missing or cut
short, days entered in the other unit system, leap years, February files of 30 records, damaged days.
Exit status 0 passed, 1 failed, 77 skipped.
"""
import calendar
import datetime
import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import nimbrel_data_e2e  # noqa: E402 (the harness of nimbrel-data's end-to-end tests)

ABBREVIATIONS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def as_entered(stored):
    """The decimal a stored float was typed as: the fewest digits that give the same float."""
    for digits in range(1, 18):
        text = "%.*g" % (digits, stored)
        if f32(float(text)) == stored:
            return float(text)
    return stored


def rounded(value):
    """To the nearest whole number, halves away from zero."""
    return math.copysign(math.floor(abs(value) + 0.5), value)


MB_PER_INCH = f32(33.863864)
INCHES_PER_THOUSAND_MB = f32(29.53)
THRESHOLDS = {
    "american": {"hot": 90, "freezing": 32, "cold": 0, "wet": [0.01, 0.10, 1.00], "step": 0.01, "base": 65,
                 "gdd_base": 50, "gdd_cap": 86},
    "metric": {"hot": 30, "freezing": 0, "cold": -20, "wet": [0.3, 3, 30], "step": 0.1, "base": 18.3,
               "gdd_base": 10, "gdd_cap": 30},
}


class Day:
    """A record as written: its readings in the system it was entered in."""

    def __init__(self, date, metric, high, low, barometer, dry, wet, precipitation, snow, cloud, damaged=False):
        self.date, self.metric, self.damaged = date, metric, damaged
        self.high, self.low, self.barometer, self.dry, self.wet = high, low, barometer, dry, wet
        self.precipitation, self.snow, self.cloud = precipitation, snow, cloud

    def record(self, number):
        return struct.pack("<hhhhhfhhfchh", 0, number, 0, self.high, self.low, self.barometer, self.dry, self.wet,
                           self.precipitation, self.snow, self.cloud, 0)

    def units(self):
        return "metric" if self.metric else "american"

    def shown(self, units):
        """high, low, precipitation, barometer in `units`."""
        barometer, precipitation = as_entered(f32(self.barometer)), as_entered(f32(self.precipitation))
        if units == self.units():
            return float(self.high), float(self.low), precipitation, barometer
        if units == "metric":
            c = lambda f: (f - 32) * 5 / 9
            return c(self.high), c(self.low), precipitation * 25.4, barometer * MB_PER_INCH
        f = lambda c: c * 9 / 5 + 32
        return f(self.high), f(self.low), precipitation / 25.4, barometer * INCHES_PER_THOUSAND_MB / 1000


class Log:
    """A log laid down at random: `months[(year, month)]` is the list of days that count, or None without a file."""

    def __init__(self, folder, first_year, years, seed):
        rng = random.Random(seed)
        self.months = {}
        for year in range(first_year, first_year + years):
            for month in range(1, 13):
                self.lay_month(folder, rng, year, month)

    def lay_month(self, folder, rng, year, month):
        length = calendar.monthrange(year, month)[1]
        chance = rng.random()
        if chance < 0.04:
            self.months[(year, month)] = None
            return
        count = length if chance < 0.75 else rng.choice([length - 1, length - 4, length - 5, 12, 0])
        if month == 2 and chance > 0.95:
            count = 30  # a February file may hold 31 records, whatever the calendar
        mode = rng.choice(["american"] * 8 + ["metric", "mixed"])
        warmth = math.cos((month - 7) * math.pi / 6)
        days, counted = [], []
        for number in range(1, count + 1):
            metric = mode == "metric" or (mode == "mixed" and rng.random() < 0.5)
            high_f = round(45 + 35 * warmth + rng.randint(-12, 12))
            low_f = high_f - rng.randint(4, 25)
            if metric:
                high, low = round((high_f - 32) * 5 / 9), round((low_f - 32) * 5 / 9)
                barometer = rng.randint(9600, 10400) / 10
                precipitation = rng.choice([0, 0, 0, 0, 0.1, 0.2, 0.3, 1.5, 2.9, 3.0, 12.7, 30.0, 41.2])
            else:
                high, low = high_f, low_f
                barometer = rng.randint(2850, 3100) / 100
                precipitation = rng.choice([0, 0, 0, 0, 0.01, 0.02, 0.09, 0.10, 0.25, 0.99, 1.00, 1.37])
            dry = high - rng.randint(0, 4)
            wet = dry - rng.randint(0, 8)
            freezing = low <= (0 if metric else 32)
            snow = b"Y" if precipitation > 0 and freezing and rng.random() < 0.7 else b"N"
            date = datetime.date(year, month, number) if number <= length else None
            day = Day(date, metric, high, low, barometer, dry, wet, precipitation, snow, rng.randint(0, 100))
            damage = rng.random()
            if damage < 0.01:
                day.barometer, day.damaged = 0.0, True  # no day entry takes it: check reports it
            elif damage < 0.015:
                day.precipitation, day.damaged = float("nan"), True
            days.append(day)
            if date and not day.damaged:
                counted.append(day)
        with open(os.path.join(folder, "NIM-%d.%s" % (year, ABBREVIATIONS[month - 1])), "wb") as f:
            f.write(b"".join(day.record(n) for n, day in enumerate(days, 1)))
        self.months[(year, month)] = counted

    def days_of(self, keys):
        return [day for key in sorted(keys) for day in (self.months.get(key) or [])]

    def most_used_units(self, keys):
        days = self.days_of(keys)
        metric = sum(day.metric for day in days)
        if metric * 2 == len(days):
            return days[0].units() if days else "american"
        return "metric" if metric * 2 > len(days) else "american"


# The answers, worked out here.

def steps(amount, units):
    return rounded(amount / THRESHOLDS[units]["step"])


def month_totals(log, year, month, units, bases=None):
    t = THRESHOLDS[units]
    heating, cooling = bases or (t["base"], t["base"])
    days = log.months.get((year, month)) or []
    shown = [(day, *day.shown(units)) for day in days]
    length = calendar.monthrange(year, month)[1]
    totals = {"_length": length, "_recorded": len(days)}
    means = lambda values: sum(values) / len(values) if values else None
    totals["mean_high"] = means([s[1] for s in shown])
    totals["mean_low"] = means([s[2] for s in shown])
    totals["mean"] = means([(s[1] + s[2]) / 2 for s in shown])
    totals["hdd"] = sum(max(0, heating - (s[1] + s[2]) / 2) for s in shown)
    totals["cdd"] = sum(max(0, (s[1] + s[2]) / 2 - cooling) for s in shown)
    totals["precipitation"] = sum(s[3] for s in shown)

    def extreme(values, pick):
        if not values:
            return None
        best = pick(v for v, _ in values)
        return {"value": best, "days": [d.day for v, d in values if v == best]}

    totals["highest_high"] = extreme([(s[1], s[0].date) for s in shown], max)
    totals["lowest_low"] = extreme([(s[2], s[0].date) for s in shown], min)
    totals["wettest_day"] = extreme([(s[3], s[0].date) for s in shown if steps(s[3], units) > 0], max)
    totals["days_high_at_least_90"] = sum(rounded(s[1]) >= t["hot"] for s in shown)
    totals["days_high_at_most_32"] = sum(rounded(s[1]) <= t["freezing"] for s in shown)
    totals["days_low_at_most_32"] = sum(rounded(s[2]) <= t["freezing"] for s in shown)
    totals["days_low_at_most_0"] = sum(rounded(s[2]) <= t["cold"] for s in shown)
    totals["days_precipitation_at_least"] = [sum(steps(s[3], units) >= steps(w, units) for s in shown)
                                             for w in t["wet"]]
    totals["snow_days"] = sum(s[0].snow == b"Y" for s in shown)
    totals["mean_barometer"] = means([s[4] for s in shown])
    totals["mean_cloud_cover"] = means([s[0].cloud for s in shown])
    missing = length - len(days)
    totals["_temperature"] = (year, month) in log.months and log.months[(year, month)] is not None and missing <= 4
    totals["_precipitation"] = log.months.get((year, month)) is not None and missing == 0
    return totals


def normals_of(log, units, min_years):
    months = {m: {"t": [], "p": []} for m in range(1, 13)}
    year = {"t": [], "p": []}
    for y in sorted({y for y, _ in log.months}):
        of_year = [month_totals(log, y, m, units) for m in range(1, 13)]
        for m, totals in enumerate(of_year, 1):
            if totals["_temperature"]:
                months[m]["t"].append((y, totals["mean_high"], totals["mean_low"], totals["mean"]))
            if totals["_precipitation"]:
                months[m]["p"].append((y, totals["precipitation"], totals["days_precipitation_at_least"][0]))
        if all(t["_temperature"] for t in of_year):
            year["t"].append((y, sum(t["mean_high"] for t in of_year) / 12, sum(t["mean_low"] for t in of_year) / 12,
                              sum(t["mean"] for t in of_year) / 12))
        if all(t["_precipitation"] for t in of_year):
            year["p"].append((y, sum(t["precipitation"] for t in of_year),
                              sum(t["days_precipitation_at_least"][0] for t in of_year)))

    def normal(kept):
        n = {"temperature_years": len(kept["t"]), "precipitation_years": len(kept["p"])}
        for key, rows in (("temperature_span", kept["t"]), ("precipitation_span", kept["p"])):
            n[key] = {"first": rows[0][0], "last": rows[-1][0]} if rows else None
        enough_t, enough_p = len(kept["t"]) >= min_years, len(kept["p"]) >= min_years
        for i, key in enumerate(("mean_high", "mean_low", "mean"), 1):
            n[key] = sum(row[i] for row in kept["t"]) / len(kept["t"]) if enough_t else None
        for i, key in enumerate(("precipitation", "precipitation_days"), 1):
            n[key] = sum(row[i] for row in kept["p"]) / len(kept["p"]) if enough_p else None
        return n

    return {"units": units, "min_years": min_years,
            "months": [dict(month=m, **normal(months[m])) for m in range(1, 13)], "year": normal(year)}


def departure(totals, normal, temperature, complete):
    mean = totals["mean"] - normal["mean"] if temperature and normal["mean"] is not None else None
    precipitation = (totals["precipitation"] - normal["precipitation"]
                     if complete and normal["precipitation"] is not None else None)
    if mean is None and precipitation is None:
        return None
    return {"mean": mean, "precipitation": precipitation, "years": normal["temperature_years"],
            "precipitation_years": normal["precipitation_years"]}


def year_summary(log, year):
    keys = [(year, m) for m in range(1, 13)]
    units = log.most_used_units(keys)
    normals = normals_of(log, units, 3)
    months, of_year = [], []
    for m in range(1, 13):
        if log.months.get((year, m)) is None:
            continue
        totals = month_totals(log, year, m, units)
        of_year.append((m, totals))
        totals["departure"] = departure(totals, normals["months"][m - 1], totals["_temperature"],
                                        totals["_precipitation"])
        months.append({"month": "%04d-%02d" % (year, m), "days_in_month": totals["_length"],
                       "days_recorded": totals["_recorded"], "totals": totals})
    recorded = [t for _, t in of_year if t["_recorded"]]
    y = {"mean_high": sum(t["mean_high"] for t in recorded) / len(recorded) if recorded else None,
         "mean_low": sum(t["mean_low"] for t in recorded) / len(recorded) if recorded else None}
    y["mean"] = (y["mean_high"] + y["mean_low"]) / 2 if recorded else None
    for key in ("hdd", "cdd", "precipitation", "days_high_at_least_90", "days_high_at_most_32",
                "days_low_at_most_32", "days_low_at_most_0", "snow_days"):
        y[key] = sum(t[key] for _, t in of_year)
    y["days_precipitation_at_least"] = [sum(t["days_precipitation_at_least"][i] for _, t in of_year)
                                        for i in range(3)]
    for key, pick in (("highest_high", max), ("lowest_low", min), ("wettest_day", max)):
        found = [(m, t[key]) for m, t in of_year if t[key]]
        if not found:
            y[key] = None
            continue
        best = pick(e["value"] for _, e in found)
        y[key] = {"value": best, "dates": ["%04d-%02d-%02d" % (year, m, d) for m, e in found if e["value"] == best
                                           for d in e["days"]]}
    qualifies_t = len(of_year) == 12 and all(t["_temperature"] for _, t in of_year)
    qualifies_p = len(of_year) == 12 and all(t["_precipitation"] for _, t in of_year)
    y["departure"] = departure(y, normals["year"], qualifies_t, qualifies_p)
    return {"year": year, "units": units, "months": months, "totals": y}


def records_of(log, units, keys):
    best = {}

    def consider(name, value, date, pick):
        if name not in best or pick(value, best[name]["value"]) == value and value != best[name]["value"]:
            best[name] = {"value": value, "dates": [date]}
        elif value == best[name]["value"]:
            best[name]["dates"].append(date)

    for year, month in sorted(keys):
        days = log.months.get((year, month))
        if days is None:
            continue
        for day in days:
            high, low, precipitation, barometer = day.shown(units)
            date = day.date.isoformat()
            consider("highest_high", high, date, max)
            consider("lowest_low", low, date, min)
            consider("highest_low", low, date, max)
            consider("lowest_high", high, date, min)
            consider("greatest_range", high - low, date, max)
            if steps(precipitation, units) > 0:
                consider("wettest_day", precipitation, date, max)
            consider("highest_barometer", barometer, date, max)
            consider("lowest_barometer", barometer, date, min)
        totals = month_totals(log, year, month, units)
        if totals["_precipitation"]:
            date = "%04d-%02d" % (year, month)
            if steps(totals["precipitation"], units) > 0:
                consider("wettest_month", totals["precipitation"], date, max)
            consider("driest_month", totals["precipitation"], date, min)
            if totals["snow_days"] > 0:
                consider("most_snow_days", totals["snow_days"], date, max)
    names = ["highest_high", "lowest_low", "highest_low", "lowest_high", "greatest_range", "wettest_day",
             "wettest_month", "driest_month", "most_snow_days", "highest_barometer", "lowest_barometer"]
    return {name: best.get(name) for name in names}


def season_of(log, year, southern):
    first = datetime.date(year, 7, 1) if southern else datetime.date(year, 1, 1)
    last = datetime.date(year + 1, 6, 30) if southern else datetime.date(year, 12, 31)
    split = datetime.date(year + 1, 1, 1) if southern else datetime.date(year, 7, 1)
    keys = [(y, m) for y, m in log.months if first <= datetime.date(y, m, 1) <= last]
    units = log.most_used_units(keys)
    t = THRESHOLDS[units]
    days = {day.date: day for day in log.days_of(keys)}
    frosts = sorted(d for d, day in days.items() if rounded(day.shown(units)[1]) <= t["freezing"])
    spring = [d for d in frosts if d < split]
    autumn = [d for d in frosts if d >= split]

    def frost(date, gap):
        if date is None:
            return None
        return {"date": date.isoformat(), "low": days[date].shown(units)[1], "bound": gap}

    def all_recorded(start, end):  # every date from start up to, not with, end
        return all(start + datetime.timedelta(n) in days for n in range((end - start).days))

    s = spring[-1] if spring else None
    a = autumn[0] if autumn else None
    answer = {"units": units, "year": year, "hemisphere": "southern" if southern else "northern",
              "first": first.isoformat(), "last": last.isoformat(),
              "days_in_season": (last - first).days + 1, "days_recorded": len(days),
              "last_spring_frost": frost(s, "exact" if s is None or all_recorded(s + datetime.timedelta(1), split)
                                         else "not-earlier"),
              "first_autumn_frost": frost(a, "exact" if a is None or all_recorded(split, a) else "not-later"),
              "frost_free_days": (a - s).days - 1 if s and a else None}
    gdd, total = {}, 0
    for k in range(12):
        month = (first.month - 1 + k) % 12 + 1
        of_month = [day for d, day in days.items() if d.month == month]
        for day in of_month:
            high, low = day.shown(units)[:2]
            high = max(min(high, t["gdd_cap"]), t["gdd_base"])
            total += (high + max(low, t["gdd_base"])) / 2 - t["gdd_base"]
        gdd[str(month)] = total if of_month else None
    answer["gdd"] = gdd
    answer["gdd_season"] = total if days else None
    for key, holds in (("dry_spell", lambda p: steps(p, units) <= 0),
                       ("wet_spell", lambda p: steps(p, units) >= steps(t["wet"][0], units))):
        longest, run = None, None
        for d in sorted(days):
            if holds(days[d].shown(units)[2]):
                run = [run[0], d] if run and run[1] + datetime.timedelta(1) == d else [d, d]
                if longest is None or (run[1] - run[0]).days > (longest[1] - longest[0]).days:
                    longest = list(run)
            else:
                run = None
        answer[key] = ({"days": (longest[1] - longest[0]).days + 1, "first": longest[0].isoformat(),
                        "last": longest[1].isoformat()} if longest else None)
    return answer


# Comparing.

def same(expected, actual, where="", tolerance=1e-6):
    if isinstance(expected, dict):
        assert isinstance(actual, dict), f"{where}: {actual!r} is no object"
        for key, value in expected.items():
            if not key.startswith("_"):
                assert key in actual, f"{where}: no {key}"
                same(value, actual[key], f"{where}.{key}", tolerance)
    elif isinstance(expected, list):
        assert isinstance(actual, list) and len(actual) == len(expected), f"{where}: {actual!r}, not {expected!r}"
        for i, (e, a) in enumerate(zip(expected, actual)):
            same(e, a, f"{where}[{i}]", tolerance)
    elif isinstance(expected, float) and not isinstance(expected, bool):
        assert isinstance(actual, (int, float)) and abs(actual - expected) <= tolerance * max(1, abs(expected)), \
            f"{where}: {actual!r}, not {expected!r}"
    else:
        assert expected == actual, f"{where}: {actual!r}, not {expected!r}"


def answer(binary, folder, args):
    done = subprocess.run([binary] + args + ["--folder", folder, "--json"], capture_output=True, timeout=60,
                          env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": "/nonexistent"})
    assert done.returncode == 0, (args, done.returncode, done.stderr.decode())
    return json.loads(done.stdout)


def figures_equal_an_independent_computation(binary):
    for years, seed in ((1, 11), (5, 13), (30, 15)):
        with tempfile.TemporaryDirectory() as folder:
            first = 1990 if years < 30 else 1970
            log = Log(folder, first, years, seed)
            last = first + years - 1
            for units, min_years in ((None, 3), ("metric", 1)):
                args = ["normals", "--min-years", str(min_years)] + (["--units", units] if units else [])
                units = units or log.most_used_units(log.months)
                same(normals_of(log, units, min_years), answer(binary, folder, args), f"{years} years: normals")
            for year in sorted({first, last}):
                if any(log.months.get((year, m)) for m in range(1, 13)):
                    same(year_summary(log, year), answer(binary, folder, ["summary", "--year", str(year)]),
                         f"{years} years: summary {year}")
                same(season_of(log, year, False), answer(binary, folder, ["season", "--year", str(year)]),
                     f"{years} years: season {year}")
            if years > 1:
                same(season_of(log, first, True), answer(binary, folder, ["season", "--year", str(first),
                                                                          "--southern"]),
                     f"{years} years: southern season {first}")
            everything = answer(binary, folder, ["records"])
            units = log.most_used_units(log.months)
            same(records_of(log, units, log.months), everything, f"{years} years: records")
            for m in (2, 7):
                keys = [key for key in log.months if key[1] == m]
                same(records_of(log, units, keys), everything["calendar_months"][m - 1],
                     f"{years} years: records of month {m}")
                same(records_of(log, log.most_used_units(keys), keys),
                     answer(binary, folder, ["records", "--calendar-month", str(m)]),
                     f"{years} years: records --calendar-month {m}")
            keys = [key for key in log.months if key[0] == last]
            same(records_of(log, log.most_used_units(keys), keys), answer(binary, folder, ["records", "--year",
                                                                                          str(last)]),
                 f"{years} years: records --year {last}")


def the_days_of_a_month_and_their_humidity(binary):
    with tempfile.TemporaryDirectory() as folder:
        log = Log(folder, 1992, 1, 21)
        month = next(key for key, days in sorted(log.months.items()) if days and any(d.metric for d in days)
                     and any(not d.metric for d in days))  # a month of both systems
        units = log.most_used_units([month])
        got = answer(binary, folder, ["summary", "--month", "%04d-%02d" % month])
        t = THRESHOLDS[units]
        for day, shown in zip(log.months[month], got["days"]):
            high, low, precipitation, barometer = day.shown(units)
            mean = (high + low) / 2
            same({"day": day.date.day, "high": high, "low": low, "mean": mean, "hdd": max(0, t["base"] - mean),
                  "cdd": max(0, mean - t["base"]), "precipitation": precipitation, "snow": day.snow == b"Y",
                  "barometer": barometer, "cloud_cover": day.cloud}, shown, f"day {day.date}")
        # The humidity is the calculator's, from the bulbs in whole degrees F.
        checked = 0
        for day, shown in zip(log.months[month], got["days"]):
            to_f = (lambda c: rounded(c * 9 / 5 + 32)) if day.metric else (lambda f: f)
            dry, wet = to_f(day.dry), to_f(day.wet)
            if not 33 <= wet <= dry <= 120 or checked == 6:
                assert shown["relative_humidity"] is None or checked == 6, shown
                continue
            calc = subprocess.run([binary, "calc", "humidity", "--temp", str(int(dry)), "--wet-bulb", str(int(wet)),
                                   "--json"], capture_output=True, timeout=30)
            program = json.loads(calc.stdout)["results"][0]["program"]["value"]
            assert shown["relative_humidity"] == program, (day.date, dry, wet, shown, program)
            checked += 1


def lp_stand_in(folder, script):
    tools = os.path.join(folder, "tools")
    os.makedirs(tools, exist_ok=True)
    with open(os.path.join(tools, "lp"), "w") as f:
        f.write("#!/bin/sh\n" + script)
    os.chmod(os.path.join(tools, "lp"), 0o755)
    return {"PATH": tools + ":" + os.environ.get("PATH", "/usr/bin:/bin"), "HOME": "/nonexistent"}


def print_through_lp(binary):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "NIM-1992.JAN"), "wb") as f:
            f.write(b"".join(Day(None, False, 30 + n % 7, 20, 30.1, 30, 25, 0.1, b"N", 50).record(n)
                             for n in range(1, 32)))
        with open(os.path.join(folder, "NIMB.CFG"), "wb") as f:
            f.write(b'"Springfield","IL","n","1"\r\n')
        env = lp_stand_in(folder, 'printf "%s\\n" "$@" > "$(dirname "$0")/../args"\ncat > "$(dirname "$0")/../job"\n')
        for args, title, start in ((["summary", "--month", "1992-01"], "Nimbrel summary January 1992",
                                    b"MONTHLY CLIMATOLOGICAL SUMMARY for January 1992\nPlace: Springfield\n"),
                                   (["normals"], "Nimbrel normals", b"NORMALS of the observer's own log\n"),
                                   (["sheet", "--month", "1992-01"], "Nimbrel sheet January 1992", b"%PDF-")):
            done = subprocess.run([binary] + args + ["--folder", folder, "--print"], capture_output=True, env=env,
                                  timeout=30)
            assert done.returncode == 0 and done.stdout == b"" and done.stderr == b"", (args, done)
            with open(os.path.join(folder, "args")) as f:
                assert f.read() == "-t\n" + title + "\n", args
            with open(os.path.join(folder, "job"), "rb") as f:
                assert f.read().startswith(start), args
        env = lp_stand_in(folder, 'cat > /dev/null\necho "lp: Error - no default destination" >&2\nexit 1\n')
        done = subprocess.run([binary, "records", "--folder", folder, "--print"], capture_output=True, env=env,
                              timeout=30)
        assert done.returncode == 1 and done.stderr == b"nimbrel-data: records: lp: Error - no default destination\n", \
            done


def southern_from_the_stored_place(binary):
    with tempfile.TemporaryDirectory() as folder:
        log_folder = os.path.join(folder, "log")
        os.makedirs(log_folder)
        Log(log_folder, 1992, 2, 41)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": folder}
        run = lambda args: subprocess.run([binary] + args, capture_output=True, env=env, timeout=30)
        assert run(["sun", "--lat", "-33.87", "--lon", "151.21", "--save"]).returncode == 0
        got = json.loads(run(["season", "--folder", log_folder, "--json"]).stdout)
        assert (got["hemisphere"], got["year"], got["first"], got["last"]) == \
               ("southern", 1993, "1993-07-01", "1994-06-30"), got  # the season of the last day logged
        got = json.loads(run(["season", "--folder", log_folder, "--json", "--year", "1992"]).stdout)
        assert (got["first"], got["last"]) == ("1992-07-01", "1993-06-30"), got
        assert run(["sun", "--lat", "52.5", "--lon", "13.4", "--save"]).returncode == 0
        got = json.loads(run(["season", "--folder", log_folder, "--json"]).stdout)
        assert (got["hemisphere"], got["year"], got["first"]) == ("northern", 1993, "1993-01-01"), got


def help_and_man_page_name_every_key(binary):
    keys = {
        "summary": ["days_in_month", "days_recorded", "relative_humidity", "cloud_cover", "mean_high", "mean_low",
                    "highest_high", "lowest_low", "days_high_at_least_90", "days_high_at_most_32",
                    "days_low_at_most_32", "days_low_at_most_0", "days_precipitation_at_least", "snow_days",
                    "departure", "90 F / 30 C", "-20 C", "0.01, 0.10, 1.00 in", "0.3, 3, 30 mm", "65 F",
                    "18.3 C", "HDD = max(0, base - mean)"],
        "normals": ["min_years", "temperature_years", "precipitation_years", "mean_high", "precipitation_days",
                    "at most 4", "30 years", "--min-years"],
        "records": ["highest_high", "lowest_low", "highest_low", "lowest_high", "greatest_range", "wettest_day",
                    "wettest_month", "driest_month", "most_snow_days", "highest_barometer", "lowest_barometer",
                    "--calendar-month"],
        "season": ["last_spring_frost", "first_autumn_frost", "frost_free_days", "not-earlier", "not-later",
                   "gdd", "gdd_season", "dry_spell", "wet_spell", "86 F / 30 C", "50 F / 10 C", "1 July", "--southern",
                   "--frost", "--gdd-base"],
        "sheet": ["--obs-time", "--pdf", "--paper", "remarks"],
    }
    page = None
    groff = subprocess.run(["groff", "-man", "-Tutf8", "-rHY=0", "-rLL=1000n", "-P-cbou",
                            os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "nimbrel-data.1")],
                           capture_output=True, timeout=30) if shutil.which("groff") else None
    if groff and groff.returncode == 0:  # the page unhyphenated, its hyphens and minus signs as typed
        page = " ".join(groff.stdout.decode("utf-8").replace("\u2010", "-").replace("\u2212", "-").split())
    for command, words in keys.items():
        done = subprocess.run([binary, command, "--help"], capture_output=True, timeout=30)
        assert done.returncode == 0, command
        text = " ".join(done.stdout.decode("utf-8").split())
        for word in words:
            assert word in text, f"{command} --help: no {word!r}"
            if page is not None:
                assert word in page, f"man page: no {word!r} ({command})"


if __name__ == "__main__":
    nimbrel_data_e2e.main(globals())
