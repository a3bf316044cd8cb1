#!/usr/bin/env python3
"""nimbrel-data chart's SVG beside gnuplot's, in one run (gnuplot run by hand: Debian's gnuplot-nox).

    chart_gnuplot_bench.py BINARY [--years N] [--rounds R] [--gnuplot PATH]

Makes a log of N years (default 10, every day logged; nimbrel-data/site/testing/site_log.py) and times, each as the
median of R rounds (default 9), the two taken in turn: `chart` of every month file joined along one time axis, and
of each month in a panel of its own, into an SVG of 1200 x 800; and gnuplot drawing the same days into an SVG of
the same size from the CSV that `export` wrote of the log beforehand (not timed): the highs and lows as lines with
a point on each day, the precipitation as boxes under them, a title, a legend and the axes' labels.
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

GNUPLOT = """set terminal svg size 1200,800 font "sans-serif,11"
set output "{svg}"
set datafile separator ","
set xdata time
set timefmt "%Y-%m-%d"
set format x "%Y"
set multiplot layout 2,1 title "{title}"
set ylabel "°F"
plot "{csv}" every ::1 using 1:5 with linespoints pt 7 ps 0.3 lc rgb "#cc2929" title "High (°F)", \\
     "" every ::1 using 1:6 with linespoints pt 7 ps 0.3 lc rgb "#295cc7" title "Low (°F)"
set ylabel "in"
set xlabel "Day"
plot "{csv}" every ::1 using 1:10 with boxes fs solid lc rgb "#73adeb" title "Precipitation (in)"
unset multiplot
"""


def timed(args, cwd=None):
    started = time.perf_counter()
    subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True, cwd=cwd)
    return time.perf_counter() - started


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--years", type=int, default=10)
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--gnuplot", default=shutil.which("gnuplot") or "gnuplot")
    o = parser.parse_args()
    binary = os.path.abspath(o.binary)
    with tempfile.TemporaryDirectory(dir=os.environ.get("TMPDIR")) as work:
        log = os.path.join(work, "log")
        site_log.write_log(log, 2026 - o.years, o.years, journal_days=0)
        months = sorted(os.path.basename(p) for p in glob.glob(os.path.join(log, "NIM-*")))
        csv = os.path.join(work, "days.csv")
        with open(csv, "wb") as out:
            subprocess.run([binary, "export", "--folder", log, "--units", "american"], stdout=out, check=True)
        script = os.path.join(work, "plot.gp")
        with open(script, "w", encoding="utf-8") as f:
            f.write(GNUPLOT.format(svg=os.path.join(work, "gnuplot.svg"), csv=csv,
                                   title="Millbrook, %d to %d" % (2026 - o.years, 2025)))
        runs = {
            "chart --join --svg": [binary, "chart", "--folder", log, "--join", "--svg",
                                   os.path.join(work, "joined.svg")] + months,
            "chart --svg (a panel a month)": [binary, "chart", "--folder", log, "--svg",
                                              os.path.join(work, "panels.svg")] + months,
            "gnuplot": [o.gnuplot, script],
        }
        times = {name: [] for name in runs}
        for _ in range(o.rounds):
            for name, args in runs.items():
                times[name].append(timed(args))
        sizes = {"chart --join --svg": "joined.svg", "chart --svg (a panel a month)": "panels.svg",
                 "gnuplot": "gnuplot.svg"}
        peer = statistics.median(times["gnuplot"])
        print("%d years, %d month files, %d days" % (o.years, len(months), sum(1 for _ in open(csv)) - 1))
        print("| run | median ms | SVG kB | / gnuplot |")
        print("|---|---:|---:|---:|")
        for name in runs:
            ms = statistics.median(times[name])
            print("| %s | %.1f | %.0f | %.2f |" % (name, ms * 1000,
                                                   os.path.getsize(os.path.join(work, sizes[name])) / 1000,
                                                   ms / peer))


if __name__ == "__main__":
    main()
