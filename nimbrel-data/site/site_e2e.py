#!/usr/bin/env python3
"""End-to-end runs of the real `nimbrel-data site`: site_e2e.py BINARY TEST.

Each test makes a log (testing/site_log.py) in a temporary folder and writes its site. Exit status 0 passed,
1 failed, 77 skipped.
"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, "testing"), os.path.join(here, "..")]
import nimbrel_data_e2e  # noqa: E402 (the harness of nimbrel-data's end-to-end tests)
import site_log  # noqa: E402

Skip = nimbrel_data_e2e.Skip


def run(binary, args, status=0):
    done = subprocess.run([binary] + args, capture_output=True, timeout=60, env={"PATH": os.environ["PATH"]})
    assert done.returncode == status, f"{args}: exit {done.returncode}, not {status}\n{done.stderr.decode()}"
    err = done.stderr.decode()
    if status == 0:
        assert err == "", f"{args}: {err}"
    else:
        assert len(err.splitlines()) == 1 and err.startswith("nimbrel-data: "), f"{args}: {err!r}"
    return done.stdout.decode()


def pages_written(output):
    match = re.match(r"(\d+) pages written \((\d+) in all\), (\d+) other files \((\d+) in all\)\n$", output)
    assert match, output
    return [int(n) for n in match.groups()]


def valid_html_escaped_and_relative(binary):
    if not shutil.which("tidy"):
        raise Skip("tidy is not installed (Debian package tidy)")
    with tempfile.TemporaryDirectory() as work:
        log, site = os.path.join(work, "log"), os.path.join(work, "site")
        site_log.write_log(log, 2021, 3)
        run(binary, ["site", site, "--folder", log])
        pages = glob.glob(os.path.join(site, "**", "*.html"), recursive=True)
        assert len(pages) == 4 + 3 + 36, sorted(pages)
        for page in pages:
            checked = subprocess.run(["tidy", "-e", "-q", page], capture_output=True, text=True)
            assert checked.returncode == 0 and checked.stderr == "", f"{page}:\n{checked.stderr}"
            with open(page, encoding="utf-8") as f:
                html = f.read()
            assert "&lt;Millbrook&gt; &amp; &#39;Co&#39;" in html and "<Millbrook>" not in html, page
            assert "<script" not in html and "style=" not in html, page
            for link in re.findall(r'(?:href|src)="([^"]*)"', html):
                assert not link.startswith("/") and ":" not in link, f"{page}: {link}"
        with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
            index = f.read()
        assert "Precipitation possible within 24 hours" in index or "Clear or scattered clouds" in index, index
        run(binary, ["site", site, "--folder", log, "--title", "Our <garden>", "--units", "metric"])
        with open(os.path.join(site, "2022", "03.html"), encoding="utf-8") as f:
            month = f.read()
        assert "<title>March 2022 - Our &lt;garden&gt;</title>" in month, month[:400]
        assert "Daily observations (°C, mm, mb" in month, month


def incremental_and_forced(binary):
    with tempfile.TemporaryDirectory() as work:
        log, site = os.path.join(work, "log"), os.path.join(work, "site")
        year, month, _ = site_log.write_log(log, 2021, 3)
        first = pages_written(run(binary, ["site", site, "--folder", log]))
        assert first[0] == first[1] and first[2] == first[3], first
        before = site_log.files_of(site)
        assert pages_written(run(binary, ["site", site, "--folder", log])) == [0, first[1], 0, first[3]]
        assert site_log.files_of(site) == before

        site_log.add_day(log, year, month)
        second = pages_written(run(binary, ["site", site, "--folder", log]))
        after = site_log.files_of(site)
        changed = {name for name in after if before.get(name) != after[name]}
        # The pages the day touches; score.html too, as the day verifies the journal's last forecast.
        touched = {"index.html", "climate.html", "records.html", "score.html", "%04d/%02d.html" % (year, month),
                   "%04d/%02d.svg" % (year, month), "%04d/index.html" % year, "%04d/year.svg" % year}
        assert changed and changed <= touched, changed
        assert second[0] == len([name for name in changed if name.endswith(".html")]), (second, changed)
        assert not [name for name in after if ".nimbrel-" in name], after

        forced = pages_written(run(binary, ["site", site, "--folder", log, "--force"]))
        assert forced == [first[1], first[1], first[3], first[3]], forced


def bad_input(binary):
    with tempfile.TemporaryDirectory() as work:
        log, site = os.path.join(work, "log"), os.path.join(work, "site")
        os.makedirs(log)
        assert pages_written(run(binary, ["site", site, "--folder", log])) == [3, 3, 1, 1]
        with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
            assert "holds no days yet" in f.read()
        taken = os.path.join(work, "a-file")
        with open(taken, "w") as f:
            f.write("not a folder")
        run(binary, ["site", taken, "--folder", log], status=1)
        run(binary, ["site", site, "--folder", os.path.join(work, "missing")], status=1)
        run(binary, ["site", site, "--units", "imperial"], status=2)
        run(binary, ["site"], status=2)
        with open(taken) as f:
            assert f.read() == "not a folder"


def fixed(value, decimals):
    """As the pages write a figure: rounded to `decimals`, never "-0"; "--" for a figure that does not exist."""
    if value is None:
        return "--"
    text = "%.*f" % (decimals, value)
    return text[1:] if text.startswith("-") and not text.strip("-0.") else text


def signed(value, decimals):
    if value is None:
        return "--"
    text = fixed(value, decimals)
    return text if text.startswith("-") or not text.strip("0.") else "+" + text


def command_json(binary, log, *args):
    return json.loads(run(binary, list(args) + ["--json", "--units", "american", "--folder", log]))


def expect_rows(table, expected):
    """Each row of `expected` (its first cell naming it) equals the table's row of that name."""
    rows = table.by_row_header()
    for row in expected:
        assert rows.get(row[0]) == row, f"{table.id}: {rows.get(row[0])} is not {row}"


def numbers_equal_the_commands(binary):
    """The figures of the pages read back from their tables equal those of summary, normals, records, season and
    score (with and without --compare)."""
    from html_tables import tables_of
    with tempfile.TemporaryDirectory() as work:
        log, site = os.path.join(work, "log"), os.path.join(work, "site")
        site_log.write_log(log, 2021, 3)
        run(binary, ["site", site, "--folder", log, "--units", "american"])
        page = lambda name: tables_of(os.path.join(site, name))
        days = lambda extreme: ", ".join(str(d) for d in extreme["days"]) if extreme else ""
        dates = lambda extreme: ", ".join(extreme["dates"]) if extreme else ""
        value = lambda extreme, decimals: fixed(extreme["value"] if extreme else None, decimals)
        for year, month in [(2021, 5), (2022, 2), (2022, 3), (2023, 12)]:
            summary = command_json(binary, log, "summary", "--month", "%04d-%02d" % (year, month))
            tables = page("%04d/%02d.html" % (year, month))
            daily = tables["daily"]
            assert len(daily.rows) == summary["days_in_month"], daily.rows
            expect_rows(daily, [[str(d["day"]), fixed(d["high"], 0), fixed(d["low"], 0), fixed(d["mean"], 1),
                                 fixed(d["hdd"], 1), fixed(d["cdd"], 1), fixed(d["precipitation"], 2),
                                 "Y" if d["snow"] else "", fixed(d["barometer"], 2),
                                 "" if d["relative_humidity"] is None else str(d["relative_humidity"]),
                                 str(d["cloud_cover"])] for d in summary["days"]])
            recorded = {d["day"] for d in summary["days"]}
            assert all(row == [row[0]] for row in daily.rows if int(row[0]) not in recorded), daily.rows
            t, dep = summary["totals"], summary["totals"]["departure"] or {}
            counts = t["days_precipitation_at_least"]
            expect_rows(tables["totals"], [
                ["Days recorded", "%d of %d" % (summary["days_recorded"], summary["days_in_month"]), ""],
                ["Mean high", fixed(t["mean_high"], 1), ""], ["Mean low", fixed(t["mean_low"], 1), ""],
                ["Mean", fixed(t["mean"], 1), ""], ["Heating degree days", fixed(t["hdd"], 1), ""],
                ["Cooling degree days", fixed(t["cdd"], 1), ""], ["Precipitation", fixed(t["precipitation"], 2), ""],
                ["Highest high", value(t["highest_high"], 0), days(t["highest_high"])],
                ["Lowest low", value(t["lowest_low"], 0), days(t["lowest_low"])],
                ["Wettest day", value(t["wettest_day"], 2), days(t["wettest_day"])],
                ["Days with a high of 90 °F or more", str(t["days_high_at_least_90"]), ""],
                ["Days with a high of 32 °F or less", str(t["days_high_at_most_32"]), ""],
                ["Days with a low of 32 °F or less", str(t["days_low_at_most_32"]), ""],
                ["Days with a low of 0 °F or less", str(t["days_low_at_most_0"]), ""],
                ["Days with 0.01 in or more", str(counts[0]), ""], ["Days with 0.10 in or more", str(counts[1]), ""],
                ["Days with 1.00 in or more", str(counts[2]), ""], ["Snow days", str(t["snow_days"]), ""],
                ["Mean barometer", fixed(t["mean_barometer"], 2), ""],
                ["Mean relative humidity", fixed(t["mean_relative_humidity"], 1), ""],
                ["Mean cloud cover", fixed(t["mean_cloud_cover"], 1), ""],
                ["Departure of the mean", signed(dep.get("mean"), 1),
                 "%d years" % dep["years"] if dep.get("mean") is not None else ""],
                ["Departure of the precipitation", signed(dep.get("precipitation"), 2),
                 "%d years" % dep["precipitation_years"] if dep.get("precipitation") is not None else ""]])

        for year in [2021, 2022, 2023]:
            summary = command_json(binary, log, "summary", "--year", str(year))
            tables = page("%04d/index.html" % year)
            names = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
            rows_t, rows_p = [], []
            for m in summary["months"] + [dict(summary, month="YEAR")]:
                t = m["totals"]
                dep = t.get("departure") or {}
                name = m["month"] if m["month"] == "YEAR" else names[int(m["month"][5:]) - 1]
                when = dates if name == "YEAR" else days
                rows_t.append([name, fixed(t["mean_high"], 1), fixed(t["mean_low"], 1), fixed(t["mean"], 1),
                               signed(dep.get("mean"), 1), fixed(t["hdd"], 1), fixed(t["cdd"], 1),
                               value(t["highest_high"], 0), when(t["highest_high"]), value(t["lowest_low"], 0),
                               when(t["lowest_low"]), str(t["days_high_at_least_90"]),
                               str(t["days_high_at_most_32"]), str(t["days_low_at_most_32"]),
                               str(t["days_low_at_most_0"])])
                rows_p.append([name, fixed(t["precipitation"], 2), signed(dep.get("precipitation"), 2),
                               value(t["wettest_day"], 2), when(t["wettest_day"])] +
                              [str(n) for n in t["days_precipitation_at_least"]] + [str(t["snow_days"])])
            expect_rows(tables["year-temperature"], rows_t)
            expect_rows(tables["year-precipitation"], rows_p)

            season = command_json(binary, log, "season", "--year", str(year))
            frost = lambda f: "none recorded" if not f else "%s, a low of %s%s" % (f["date"], fixed(f["low"], 0), {
                "exact": "", "not-earlier": " (or later: days are missing after it)",
                "not-later": " (or earlier: days are missing before it)"}[f["bound"]])
            spell = lambda s: "none" if not s else "%d day%s, %s to %s" % (
                s["days"], "" if s["days"] == 1 else "s", s["first"], s["last"])
            expect_rows(tables["season"], [
                ["Last frost of spring", frost(season["last_spring_frost"])],
                ["First frost of autumn", frost(season["first_autumn_frost"])],
                ["Frost-free days", "--" if season["frost_free_days"] is None else str(season["frost_free_days"])],
                ["Longest dry spell", spell(season["dry_spell"])], ["Longest wet spell", spell(season["wet_spell"])]])
            expect_rows(tables["gdd"], [[names[m - 1], fixed(season["gdd"][str(m)], 1)] for m in range(1, 13)])

        normals = command_json(binary, log, "normals")
        span = lambda s: "" if not s else str(s["first"]) if s["first"] == s["last"] else "%d to %d" % (
            s["first"], s["last"])
        months = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
                  "November", "December"]
        expect_rows(page("climate.html")["normals"], [
            [name, fixed(n["mean_high"], 1), fixed(n["mean_low"], 1), fixed(n["mean"], 1),
             str(n["temperature_years"]), span(n["temperature_span"]), fixed(n["precipitation"], 2),
             fixed(n["precipitation_days"], 1), str(n["precipitation_years"]), span(n["precipitation_span"])]
            for name, n in zip(months + ["Year"], normals["months"] + [normals["year"]])])

        records = command_json(binary, log, "records")
        units = {"wettest_day": " in", "wettest_month": " in", "driest_month": " in", "highest_barometer": " inHg",
                 "lowest_barometer": " inHg"}
        decimals = {"wettest_day": 2, "wettest_month": 2, "driest_month": 2, "highest_barometer": 2,
                    "lowest_barometer": 2}
        tables = page("records.html")

        def record_rows(scope):
            rows = []
            for key, name in [("highest_high", "Highest high"), ("lowest_low", "Lowest low"),
                              ("highest_low", "Highest low"), ("lowest_high", "Lowest high"),
                              ("greatest_range", "Greatest daily range"), ("wettest_day", "Wettest day"),
                              ("wettest_month", "Wettest month"), ("driest_month", "Driest month"),
                              ("most_snow_days", "Most snow days in a month"),
                              ("highest_barometer", "Highest barometer"), ("lowest_barometer", "Lowest barometer")]:
                r = scope[key]
                if key == "most_snow_days":
                    shown = "--" if not r else fixed(r["value"], 0) + (" day" if r["value"] == 1 else " days")
                else:
                    shown = "--" if not r else fixed(r["value"], decimals.get(key, 0)) + units.get(key, " °F")
                rows.append([name, shown, dates(r)])
            return rows
        expect_rows(tables["records"], record_rows(records))
        for calendar in records["calendar_months"]:
            expect_rows(tables["records-%d" % calendar["month"]], record_rows(calendar))

        shown = lambda v, decimals=3: "-" if v is None else fixed(v, decimals)
        score = json.loads(run(binary, ["score", "--json", "--folder", log]))
        p, brier, heidke = score["precipitation"], score["brier"], score["precipitation"]["heidke"]
        tables = page("score.html")
        expect_rows(tables["scorecard"], [
            ["Forecasts", str(p["forecasts"]), ""], ["Unverified", str(p["unverified"]), ""],
            ["Hits", str(p["hits"]), ""], ["False alarms", str(p["falseAlarms"]), ""],
            ["Misses", str(p["misses"]), ""], ["Correct negatives", str(p["correctNegatives"]), ""],
            ["POD", shown(p["pod"]), ""], ["FAR", shown(p["far"]), ""], ["CSI", shown(p["csi"]), ""],
            ["Heidke skill score against persistence", shown(heidke["persistence"]["score"]),
             str(heidke["persistence"]["forecasts"])],
            ["Heidke skill score against climatology", shown(heidke["climatology"]["score"]),
             str(heidke["climatology"]["forecasts"])],
            ["Brier score", shown(brier["score"]), str(brier["forecasts"])],
            ["Brier score of climatology", shown(brier["climatology"]), str(brier["forecasts"])]])
        compare = json.loads(run(binary, ["score", "--compare", "--json", "--folder", log]))
        expect_rows(tables["forecasters"], [
            [name, str(f["verified"]), str(f["hits"]), str(f["false_alarms"]), str(f["misses"]),
             str(f["correct_negatives"]), shown(f["percent_correct"], 1), shown(f["pod"]), shown(f["far"]),
             shown(f["csi"]), shown(f["heidke"]), shown(f["brier"])] for name, f in compare["forecasters"].items()])
        assert len(tables["forecasters"].rows) == 4, tables["forecasters"].rows


if __name__ == "__main__":
    nimbrel_data_e2e.main(globals())
