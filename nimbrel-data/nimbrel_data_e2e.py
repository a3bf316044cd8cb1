#!/usr/bin/python3
"""End-to-end runs of the real nimbrel-data: nimbrel_data_e2e.py BINARY TEST.

Each test runs the command with its standard output and standard error as pipes, in a fresh settings folder.
Exit status 0 passed, 1 failed, 77 skipped.
"""
import fcntl
import json
import os
import pty
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import termios

HERE = os.path.dirname(os.path.abspath(__file__))
REYKJAVIK = ["--lat", "64.1466", "--lon", "-21.9426", "--tz", "Atlantic/Reykjavik"]
FORECAST = ["forecast", "--barometer", "30.12", "--unit", "A", "--tendency", "R", "--temp", "45", "--humidity", "60",
            "--wind", "4", "--sky", "2"]


class Skip(Exception):
    pass


class Run:
    def __init__(self, binary, args, env=None, config=None):
        environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": config or "/nonexistent"}
        if config:
            environment["XDG_CONFIG_HOME"] = os.path.join(config, "conf")
        environment.update(env or {})
        done = subprocess.run([binary] + args, capture_output=True, env=environment, timeout=30)
        self.args, self.status, self.out, self.err = args, done.returncode, done.stdout, done.stderr
        self.text = self.out.decode("utf-8")  # fails the test when it is not UTF-8

    def expect(self, status):
        assert self.status == status, f"{self.args}: exit {self.status}, not {status}\n{self.err.decode()}"
        if status == 0:
            assert self.err == b"", f"{self.args}: {self.err!r}"
        else:
            lines = self.err.decode("utf-8").splitlines()
            assert len(lines) == 1 and lines[0].startswith("nimbrel-data: "), f"{self.args}: {self.err!r}"
        return self


def help_everywhere(binary):
    commands = [[], ["sun"], ["calc"], ["export"], ["import"], ["check"], ["backup"], ["restore"], ["chart"], ["forecast"], ["journal"], ["score"], ["rules"], ["hindcast"], ["summary"], ["normals"], ["records"], ["season"], ["sheet"], ["push"], ["pull"], ["network"], ["site"]] + \
        [["calc", c] for c in ("wind-chill", "humidity", "cloud-height", "convert", "snow-level")]
    for command in commands:
        run = Run(binary, command + ["--help"]).expect(0)
        usage = " ".join(["Usage: nimbrel-data"] + command)
        assert usage in run.text, (command, run.text)
    assert "sun" in Run(binary, ["-h"]).expect(0).text
    assert Run(binary, ["--version"]).expect(0).text == "nimbrel-data 3.5g\n"


def bad_command_lines_give_2(binary):
    for args in ([], ["weather"], ["sun", "--bogus"], ["sun", "--lat"], ["sun", "--lat", "north", "--lon", "1"],
                 ["sun", "--lat", "1"], ["sun", "--save"], ["sun", "--date", "2026-01-01", "--month", "2026-01"],
                 ["calc"], ["calc", "--temp", "3"], ["calc", "wind-chill", "--temp", "20"],
                 ["calc", "convert", "--temp", "3", "--units", "kelvin"],
                 ["calc", "convert", "--temp", "3", "--celsius", "--units", "metric"],
                 ["calc", "snow-level", "--average", "40", "--elevation", "0", "--above-clouds"],
                 ["export", "--format", "xml"], ["export", "--units", "kelvin"], ["import"],
                 ["import", "a.csv", "--month", "13", "--year", "1992"], ["import", "--month", "1", "--year", "1992"],
                 ["import", "a.csv", "--month", "1", "--year", "1992", "--append", "--replace"],
                 ["import", "--weewx", "a.sdb", "--month", "1", "--year", "1992"],
                 ["import", "a.csv", "--weewx", "a.sdb", "--month", "1", "--year", "1992", "--cloud-cover", "5"],
                 ["backup"], ["restore"],
                 ["chart"], ["chart", "NIM-1992.JAN", "--size", "1x1"], ["chart", "NIM-1992.JAN", "--paper", "a3"],
                 ["chart", "NIM-1992.JAN", "--units", "kelvin"], ["chart", "NIM-1992.JAN", "--svg"],
                 ["forecast", "--barometer", "30"], FORECAST[:-2] + ["--sky", "two"],
                 ["journal"], ["journal", "maybe"], ["score", "--bogus"],
                 ["push"], ["push", "postgresql://u:secret@/db"], ["push", "host=x", "--station", "Upper"],
                 ["push", "host=x", "--lat", "1"], ["pull", "host=x", "dir"], ["pull", "host=x", "--station", "a"],
                 ["network", "host=x"], ["network", "host=x", "--month", "2026-13"],
                 ["network", "host=x", "--month", "2026-01", "--units", "kelvin"]):
        run = Run(binary, args).expect(2)
        assert run.out == b"", (args, run.out)


def refused_inputs_give_1(binary):
    cases = [
        (["sun", "--lat", "95", "--lon", "0"], "nimbrel-data: sun: latitude 95 is outside -90 to 90"),
        (["sun", "--lat", "0", "--lon", "-180.5"], "nimbrel-data: sun: longitude -180.5 is outside -180 to 180"),
        (["sun", "--lat", "nan", "--lon", "0"], "nimbrel-data: sun: latitude nan is outside -90 to 90"),
        (["sun", "--lat", "1", "--lon", "1", "--date", "2026-02-29"], "is not a date"),
        (["sun", "--lat", "1", "--lon", "1", "--month", "2026-13"], "is not a month"),
        (["sun", "--lat", "1", "--lon", "1", "--tz", "Europe/Atlantis"], "unknown time zone 'Europe/Atlantis'"),
        (["sun", "--lat", "1", "--lon", "1", "--tz", "../../../etc/passwd"], "unknown time zone"),
        (["sun"], "nimbrel-data: sun: no place: give --lat and --lon"),
        (["calc", "humidity", "--temp", "130", "--wet-bulb", "60"], "between 33 and 120 °F"),
        (["calc", "cloud-height", "--temp", "40", "--wet-bulb", "41"], "cannot read higher"),
        (["calc", "convert", "--celsius", "--temp", "18187"], "its error 6"),
        (FORECAST[:-2] + ["--sky", "6"], "nimbrel-data: forecast: the sky must be from 1 to 5"),
        (["score", "--folder", "/nonexistent"], "nimbrel-data: score: no forecast journal NIMBFCST.LOG"),
        (["journal", "on", "--folder", "/nonexistent"], "nimbrel-data: journal on: no folder /nonexistent"),
    ]
    with tempfile.TemporaryDirectory() as config:
        for args, message in cases:
            run = Run(binary, args, config=config).expect(1)
            assert message in run.err.decode(), (args, run.err)
            assert run.out == b"", (args, run.out)


def output_into_a_pipe_is_plain_and_the_same_in_every_locale(binary):
    runs = [["sun", "--date", "2026-06-21"] + REYKJAVIK, ["sun", "--month", "2026-03"] + REYKJAVIK,
            ["sun", "--json", "--date", "2026-03-08", "--lat", "40.7128", "--lon", "-74.006", "--tz",
             "America/New_York"],
            ["calc", "wind-chill", "--temp", "20", "--wind", "20"],
            ["calc", "humidity", "--temp", "21.5", "--wet-bulb", "15.5", "--celsius", "--json"],
            FORECAST, FORECAST + ["--json"]]
    for args in runs:
        plain = Run(binary, args, env={"LC_ALL": "C"}).expect(0)
        assert b"\x1b" not in plain.out, args
        for env in ({"LC_ALL": "de_DE.UTF-8"}, {"LANG": "de_DE.UTF-8"}, {"TERM": "xterm-256color"}):
            assert Run(binary, args, env=env).expect(0).out == plain.out, (args, env)
        if "--json" in args:
            json.loads(plain.text)
    new_york = json.loads(Run(binary, runs[2]).text)
    assert new_york["sunrise"]["iso"].endswith("-04:00"), new_york  # after the clocks went forward at 2:00
    assert "21.5" in Run(binary, runs[4]).text


def a_full_disk_is_a_failure(binary):
    if not os.path.exists("/dev/full"):
        raise Skip("no /dev/full")
    for args in (["calc", "convert", "--temp", "212"], ["sun", "--help"]):
        with open("/dev/full", "w") as full:
            done = subprocess.run([binary] + args, stdout=full, stderr=subprocess.PIPE, timeout=30)
        assert done.returncode == 1, (args, done.returncode)
        assert done.stderr.startswith(b"nimbrel-data: cannot write the results to standard output"), done.stderr


def sun_words_and_marks(binary):
    day = Run(binary, ["sun", "--date", "2026-06-21"] + REYKJAVIK).expect(0).text.splitlines()
    assert day[0] == "2026-06-21 at 64.1466° N, 21.9426° W, time zone Atlantic/Reykjavik", day
    lines = dict(line.split(None, 1) if not line.startswith(("civil", "solar", "day")) else
                 (" ".join(line.split()[:2]), " ".join(line.split()[2:])) for line in day[1:])
    assert lines["civil dawn"] == "white night" and lines["civil dusk"] == "white night", lines
    assert lines["sunset"].endswith("(next day)"), lines
    assert lines["day length"].startswith("21:"), lines

    polar = Run(binary, ["sun", "--date", "2026-12-21", "--lat", "78.2232", "--lon", "15.6267", "--tz",
                         "Arctic/Longyearbyen"]).expect(0).text
    assert polar.count("polar night") == 4 and "day length   00:00" in polar, polar
    midnight_sun = Run(binary, ["sun", "--date", "2026-06-21", "--lat", "90", "--lon", "0", "--tz", "UTC"]).text
    assert midnight_sun.count("polar day") == 4 and "day length   24:00" in midnight_sun, midnight_sun

    table = Run(binary, ["sun", "--month", "2026-06"] + REYKJAVIK).expect(0).text.splitlines()
    assert len(table) == 2 + 30 + 1, table
    assert table[1].split() == ["date", "civil", "dawn", "sunrise", "noon", "sunset", "civil", "dusk", "length"], \
        table[1]
    assert table[2].startswith("2026-06-01  ") and table[-2].startswith("2026-06-30  "), table
    assert all(len(line) <= 80 for line in table), table
    assert "+1" in table[21] and table[-1].startswith("+1: on the next day"), table


def save_then_use_the_stored_place(binary):
    with tempfile.TemporaryDirectory() as config:
        day = ["--date", "2026-06-21", "--tz", "Atlantic/Reykjavik"]
        saved = Run(binary, ["sun", "--lat", "64.1466", "--lon", "-21.9426", "--save"] + day, config=config).expect(0)
        place = os.path.join(config, "conf", "nimbrel", "place")
        with open(place, encoding="utf-8") as f:
            assert "latitude = 64.1466\nlongitude = -21.9426\n" in f.read()
        assert Run(binary, ["sun"] + day, config=config).expect(0).out == saved.out
        assert os.listdir(os.path.dirname(place)) == ["place"]

        # The zone is stored with the place: that of --tz, else the system's at the time. A later run on a machine
        # in UTC gives the times of the place's own zone, and --tz still wins.
        chicago = ["--lat", "41.8781", "--lon", "-87.6298"]
        june = ["--date", "2026-06-21"]
        local = Run(binary, ["sun"] + chicago + june + ["--tz", "America/Chicago"], config=config).expect(0).out
        assert b"sunset       20:29\n" in local, local
        for saving, env in ((["--tz", "America/Chicago"], {"TZ": "UTC"}), ([], {"TZ": "America/Chicago"})):
            Run(binary, ["sun", "--save"] + chicago + june + saving, env=env, config=config).expect(0)
            with open(place, encoding="utf-8") as f:
                assert f.read().endswith("longitude = -87.6298\nzone = America/Chicago\n"), saving
            assert Run(binary, ["sun"] + june, env={"TZ": "UTC"}, config=config).expect(0).out == local, saving
        in_utc = Run(binary, ["sun", "--tz", "UTC"] + june, env={"TZ": "America/Chicago"}, config=config).expect(0)
        assert b"time zone UTC" in in_utc.out and b"sunset       01:29 (next day)" in in_utc.out, in_utc.out
        # A place file of an earlier release, without a zone, is taken in the system's zone.
        with open(place, "w", encoding="utf-8") as f:
            f.write("latitude = 41.8781\nlongitude = -87.6298\n")
        assert Run(binary, ["sun"] + june, env={"TZ": "America/Chicago"}, config=config).expect(0).out == local

        # Without XDG_CONFIG_HOME the folder is ~/.config/nimbrel.
        Run(binary, ["sun", "--lat", "1", "--lon", "2", "--save"], env={"XDG_CONFIG_HOME": ""}, config=config).expect(0)
        assert os.path.exists(os.path.join(config, ".config", "nimbrel", "place"))

        with open(place, "w", encoding="utf-8") as f:
            f.write("latitude = 64.1\nlongitude = far west\n")
        damaged = Run(binary, ["sun"], config=config).expect(1)
        assert damaged.err.decode() == f"nimbrel-data: {place}:2: 'longitude' needs a number of degrees\n", damaged.err

        # A folder that cannot be made: the message names it, and the stored place stays as it was.
        blocked = os.path.join(config, "blocked")
        open(blocked, "w").close()
        run = Run(binary, ["sun", "--lat", "1", "--lon", "2", "--save"], env={"XDG_CONFIG_HOME": blocked},
                  config=config).expect(1)
        assert blocked in run.err.decode(), run.err


def day(number, high, low, barometer, dry, wet, precipitation, snow, cloud):
    """A 27-byte day record, field by field."""
    return struct.pack("<hhhhhfhhfchh", 0, number, 0, high, low, barometer, dry, wet, precipitation, snow, cloud, 0)


def log_from_the_shell(binary):
    with tempfile.TemporaryDirectory() as top:
        log, fresh, backups = (os.path.join(top, name) for name in ("log", "fresh", "backups"))
        os.mkdir(log)
        with open(os.path.join(log, "NIM-1992.JAN"), "wb") as f:
            f.write(day(1, 34, 21, 30.12, 28, 25, 0.25, b"Y", 100) + day(2, 41, 30, 29.92, 38, 35, 0, b"N", 40))
        with open(os.path.join(log, "NIMB.CFG"), "wb") as f:
            f.write(b'"Millbrook","IL","n","1"\r\n')

        csv = Run(binary, ["export", "--folder", log], env={"LC_ALL": "C"}).expect(0)
        assert csv.text.splitlines()[1] == "1992-01-01,NIM-1992.JAN,1,american,34,21,30.12,28,25,0.25,Y,100,0,0,0", \
            csv.text
        for args in (["--format", "json"], ["--format", "ndjson"], []):
            plain = Run(binary, ["export", "--folder", log] + args, env={"LC_ALL": "C"}).expect(0).out
            assert Run(binary, ["export", "--folder", log] + args, env={"LC_ALL": "de_DE.UTF-8"}).out == plain, args
        assert Run(binary, ["check", "--folder", log]).expect(0).text == "1 month file checked: no faults found\n"

        # The exported month imports as the same bytes, and a backup restores every file.
        os.mkdir(fresh)
        with open(os.path.join(top, "jan.csv"), "wb") as f:
            f.write(csv.out)
        Run(binary, ["import", os.path.join(top, "jan.csv"), "--month", "1", "--year", "1992", "--folder", fresh]) \
            .expect(0)
        with open(os.path.join(log, "NIM-1992.JAN"), "rb") as a, open(os.path.join(fresh, "NIM-1992.JAN"), "rb") as b:
            assert a.read() == b.read()
        made = Run(binary, ["backup", backups, "--tar", "--folder", log]).expect(0).text.split(":")[0]
        shutil.rmtree(fresh)
        os.mkdir(fresh)
        Run(binary, ["restore", made, "--folder", fresh]).expect(0)
        assert sorted(os.listdir(fresh)) == ["NIM-1992.JAN", "NIMB.CFG"], os.listdir(fresh)

        # A pipe in a month's place: every subcommand names it in one line, and none waits for it.
        os.mkfifo(os.path.join(log, "NIM-1992.FEB"))
        pipe = os.path.join(log, "NIM-1992.FEB")
        with open(os.path.join(top, "feb.csv"), "wb") as f:
            f.write(csv.out.replace(b"1992-01-", b"1992-02-"))
        for args in (["export", "--folder", log], ["check", "--folder", log], ["backup", backups, "--folder", log],
                     ["import", os.path.join(top, "feb.csv"), "--folder", log]):
            run = Run(binary, args).expect(1)
            assert pipe in run.err.decode() and "not a plain file" in run.err.decode(), (args, run.err)


def journal_on_off_and_score(binary):
    with tempfile.TemporaryDirectory() as folder:
        on = Run(binary, ["journal", "on", "--folder", folder]).expect(0)
        assert on.text.startswith("Forecast journal switched on: NIMBFCST.LOG created"), on.text
        # One forecast made on 1 March, of rain within 24 hours; rain came on the 2nd.
        forecast = json.loads(Run(binary, FORECAST[:2] + ["1012", "--unit", "M", "--tendency", "S", "--temp", "45",
                                                         "--humidity", "60", "--wind", "4", "--sky", "3",
                                                         "--json"]).expect(0).text)
        assert forecast["rules"] == [21], forecast
        with open(os.path.join(folder, "NIMBFCST.LOG"), "a") as journal:
            journal.write(json.dumps(dict(forecast, time="2026-03-01T08:00:00", printed=False)) + "\n")
        day = lambda n, rain: struct.pack("<5hf2hfc2h", 0, n, 0, 50, 35, 30.0, 45, 40, rain, b"N", 50, 0)
        with open(os.path.join(folder, "NIM-2026.MAR"), "wb") as month:
            month.write(day(1, 0.0) + day(2, 0.4))
        card = Run(binary, ["score", "--folder", folder]).expect(0).text
        assert "1 verified against the log, 0 unverified" in card and "\nR21       1         1" in card, card
        assert json.loads(Run(binary, ["score", "--folder", folder, "--json"]).text)["precipitation"]["hits"] == 1
        off = Run(binary, ["journal", "off", "--folder", folder]).expect(0).text
        assert off == "Forecast journal switched off: NIMBFCST.LOG renamed NIMBFCST.OFF, its 1 entry kept.\n", off
        assert sorted(os.listdir(folder)) == ["NIM-2026.MAR", "NIMBFCST.OFF"]


def forecasters_side_by_side_in_the_south(binary):
    """The Zambretti forecaster takes its hemisphere from the place sun --save stored; score --compare, hindcast and
    chart --reliability run on one folder, and the hindcast leaves it as it was."""
    zambretti = ["forecast", "--method", "zambretti", "--barometer", "1000", "--unit", "M", "--tendency", "F",
                 "--wind", "2", "--date", "2026-01-15"]
    with tempfile.TemporaryDirectory() as config, tempfile.TemporaryDirectory() as folder:
        assert Run(binary, zambretti, config=config).expect(0).text == "V Rain at times, very unsettled\n"
        Run(binary, ["sun", "--lat", "-33.92", "--lon", "18.42", "--tz", "Africa/Johannesburg", "--save"],
            config=config).expect(0)
        assert Run(binary, zambretti, config=config).expect(0).text == "R Unsettled, rain later\n"
        assert Run(binary, zambretti + ["--hemisphere", "north"], config=config).expect(0).text.startswith("V ")

        with open(os.path.join(folder, "NIM-2026.JAN"), "wb") as month:
            for n in range(1, 11):
                month.write(day(n, 80, 60, 1000.0 + n, 70, 65, 2.0 if n % 3 == 0 else 0.0, b"N", 20 + 7 * n))
        forecast = json.loads(Run(binary, ["forecast", "--barometer", "1000", "--unit", "M", "--tendency", "F",
                                           "--temp", "25", "--humidity", "60", "--wind", "6", "--sky", "4",
                                           "--json"]).expect(0).text)
        del forecast["lines"]
        with open(os.path.join(folder, "NIMBFCST.LOG"), "w") as journal:
            for n in range(1, 10):
                journal.write(json.dumps(dict(forecast, time="2026-01-%02dT08:00:00" % n, printed=False)) + "\n")
        compared = json.loads(Run(binary, ["score", "--compare", "--json", "--folder", folder],
                                  config=config).expect(0).text)
        assert compared["hemisphere"] == "south" and compared["forecasts"] == 9, compared
        assert sorted(compared["forecasters"]) == ["climatology", "persistence", "rules", "zambretti"], compared
        assert compared["best"] is None or compared["best"]["fewer_than_30"], compared["best"]

        before = {name: open(os.path.join(folder, name), "rb").read() for name in os.listdir(folder)}
        text = Run(binary, ["hindcast", "--folder", folder], config=config).expect(0).text
        assert text.startswith("Hindcast of the log, the wind taken as 4 (W) every day: 9 forecasts"), text
        assert "\x1b" not in text
        hindcast = json.loads(Run(binary, ["hindcast", "--json", "--folder", folder, "--southern"]).expect(0).text)
        assert hindcast["hindcast"] is True and hindcast["days_left_out"] == 1, hindcast
        after = {name: open(os.path.join(folder, name), "rb").read() for name in os.listdir(folder)}
        assert after == before

        svg = os.path.join(folder, "reliability.svg")
        Run(binary, ["chart", "--reliability", "--folder", folder, "--svg", svg]).expect(0)
        with open(svg, encoding="utf-8") as f:
            assert "<title>Reliability of the rules' chances of precipitation</title>" in f.read()
        assert "80 %" in Run(binary, ["score", "--compare", "--folder", folder], config=config).expect(0).text


def man_page_renders_without_warnings(binary):
    page = os.path.join(HERE, "nimbrel-data.1")
    if not shutil.which("groff"):
        raise Skip("groff is not installed")
    groff = subprocess.run(["groff", "-ww", "-man", "-Tutf8", "-z", page], capture_output=True)
    assert groff.returncode == 0 and groff.stderr == b"", groff.stderr.decode()
    if not shutil.which("man"):
        raise Skip("groff finds no fault; man is not installed to check the page as man shows it")
    for width in ("80", "60"):
        man = subprocess.run(["man", "--warnings", "-l", page], capture_output=True,
                             env=dict(os.environ, MANWIDTH=width, MANPAGER="cat", PAGER="cat"))
        assert man.returncode == 0 and man.stderr == b"", man.stderr.decode()
        text = man.stdout.decode("utf-8")
        for heading in ("NAME", "SYNOPSIS", "CONVENTIONS", "EXIT STATUS", "FILES"):
            assert "\n" + heading + "\n" in text, heading
        words = " ".join(text.split())  # a narrow page justifies its lines with more blanks
        for subcommand in ("sun", "calc", "export", "import", "check", "backup", "restore", "chart", "forecast",
                           "journal", "score", "rules", "hindcast", "summary", "normals", "records", "season",
                           "sheet", "push", "pull", "network"):
            assert subcommand + " —" in words, subcommand


def month_folder(folder, days=12):
    """NIMB.CFG and January 1992 with `days` days (F, inches, inHg), as the program writes them."""
    with open(os.path.join(folder, "NIMB.CFG"), "wb") as f:
        f.write(b'"Springfield","IL","n","1"\r\n')
    with open(os.path.join(folder, "NIM-1992.JAN"), "wb") as f:
        for day in range(1, days + 1):
            high, low = 40 + day % 7, 25 + day % 5
            f.write(struct.pack("<hhhhhfhhfchh", 0, day, 0, high, low, 29.6 + day % 9 / 10, high, low,
                                day % 4 * 0.2, b"N", 50, 0))
    return os.path.join(folder, "NIM-1992.JAN")


def on_terminal(binary, args, columns, env):
    """The bytes the command writes to a terminal of `columns` x 24, and its exit status."""
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
    environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": "/nonexistent", **env}
    child = subprocess.Popen([binary] + args, stdin=subprocess.DEVNULL, stdout=slave, stderr=slave, env=environment)
    os.close(slave)
    out = b""
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:  # the terminal is gone once the command has ended
            break
        if not chunk:
            break
        out += chunk
    os.close(master)
    return child.wait(timeout=30), out


def chart_plain_into_a_pipe_coloured_on_a_terminal(binary):
    with tempfile.TemporaryDirectory() as folder:
        month = month_folder(folder)
        piped = Run(binary, ["chart", month], env={"COLUMNS": "200"}).expect(0)
        lines = piped.text.splitlines()
        assert b"\x1b" not in piped.out and len(lines) == 24, piped.text
        assert lines[0].strip() == "Springfield, January 1992", lines[0]
        assert 76 < max(len(line) for line in lines) <= 80, lines  # the width of a terminal, not COLUMNS

        status, out = on_terminal(binary, ["chart", month], 80, {"NO_COLOR": "1"})
        assert status == 0 and b"\x1b" not in out, out
        assert out.decode().replace("\r\n", "\n") == piped.text, out

        status, out = on_terminal(binary, ["chart", month, "--barometer"], 120, {"NO_COLOR": ""})
        assert status == 0 and b"\x1b[" in out, out
        shown = re.sub(r"\x1b\[[0-9;]*m", "", out.decode()).splitlines()
        assert len(shown) == 24 and 116 < max(len(line) for line in shown) <= 120, shown
        assert "Barometer inHg" in shown[1], shown[1]


def chart_to_files_and_a_month_without_days(binary):
    with tempfile.TemporaryDirectory() as folder:
        month = month_folder(folder, days=20)
        svg, png, pdf = (os.path.join(folder, "chart." + kind) for kind in ("svg", "png", "pdf"))
        run = Run(binary, ["chart", month, "--svg", svg, "--png", png, "--size", "800x600", "--pdf", pdf]).expect(0)
        assert run.out == b"", run.out
        if shutil.which("xmllint"):
            lint = subprocess.run(["xmllint", "--noout", svg], capture_output=True)
            assert lint.returncode == 0, lint.stderr
        with open(svg, encoding="utf-8") as f:
            assert "<title>Springfield, January 1992</title>" in f.read()
        with open(png, "rb") as f:
            assert struct.unpack(">8sI4sII", f.read(24))[3:] == (800, 600)
        with open(pdf, "rb") as f:
            assert f.read(5) == b"%PDF-"

        empty = os.path.join(folder, "NIM-1992.FEB")
        open(empty, "wb").close()
        run = Run(binary, ["chart", empty, "--png", png]).expect(1)
        assert run.err.decode() == f"nimbrel-data: {empty}: no days logged in February 1992: there is nothing to " \
                                   "chart\n", run.err


def a_missing_module_is_one_line_and_1(binary):
    """The command copied alone into a folder: what needs no module runs as before; what needs one says so in one
    line, exit 1, and the command line's mistakes are still 2."""
    with tempfile.TemporaryDirectory() as folder:
        lone = os.path.join(folder, "bin", "nimbrel-data")
        os.mkdir(os.path.dirname(lone))
        shutil.copy(binary, lone)
        month = month_folder(folder)
        assert Run(lone, ["--version"]).expect(0).text == "nimbrel-data 3.5g\n"
        assert "backup" in Run(lone, ["--help"]).expect(0).text
        Run(lone, ["export", "--folder", folder]).expect(0)
        Run(lone, ["chart", month, "--svg", os.path.join(folder, "c.svg")]).expect(0)
        Run(lone, ["bogus"]).expect(2)
        for args, module in ((["backup", os.path.join(folder, "b")], "archive"), (["import", month], "import"),
                             (["push", "host=/nonexistent"], "network"), (["sheet", "--help"], "sheet"),
                             (["site", os.path.join(folder, "s")], "site"),
                             (["chart", month, "--png", os.path.join(folder, "c.png")], "cairo")):
            run = Run(lone, args).expect(1)
            assert run.err.decode().startswith(f"nimbrel-data: the module '{module}' cannot be loaded: "), run.err
        assert sorted(os.listdir(folder)) == ["NIM-1992.JAN", "NIMB.CFG", "bin", "c.svg"], os.listdir(folder)


def chart_print_through_lp(binary):
    with tempfile.TemporaryDirectory() as folder:
        month = month_folder(folder)
        tools = os.path.join(folder, "bin")
        os.mkdir(tools)
        lp = os.path.join(tools, "lp")

        def stand_in(script, name=lp):
            with open(name, "w") as f:
                f.write("#!/bin/sh\n" + script)
            os.chmod(name, 0o755)

        env = {"PATH": tools + ":" + os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C"}
        stand_in(f'printf "%s\\n" "$@" > {folder}/args\ncat > {folder}/job\necho "request id is desk-7 (1 file(s))"\n')
        letter, a4 = b"/MediaBox [ 0 0 792 612 ]", b"/MediaBox [ 0 0 842 595 ]"
        # The paper is passed to lp, with fit-to-page: the one given, else the destination's as lpoptions tells it
        # (of LPDEST's destination, else PRINTER's, else the default one), else the locale's (C: A4).
        lpoptions = os.path.join(tools, "lpoptions")
        stand_in(f'printf "%s\\n" "$@" > {folder}/asked\necho "copies=1 media=iso_a4_210x297mm PageSize=Letter"\n',
                 lpoptions)
        cases = (
            (["--paper", "letter"], {}, "Letter", letter, None),
            (["--paper", "a4"], {}, "A4", a4, None),
            ([], {}, "Letter", letter, "\n"),  # printf of no arguments: an empty line
            ([], {"PRINTER": "desk"}, "Letter", letter, "-p\ndesk\n"),
            ([], {"LPDEST": "-x office", "PRINTER": "desk"}, "Letter", letter, "-p\n-x office\n"),
        )
        for options, more, media, box, asked in cases:
            if os.path.exists(os.path.join(folder, "asked")):
                os.unlink(os.path.join(folder, "asked"))
            run = Run(binary, ["chart", month, "--print"] + options, env=dict(env, **more)).expect(0)
            assert run.text == "request id is desk-7 (1 file(s))\n", run.text
            with open(os.path.join(folder, "args")) as f:
                assert f.read() == "-t\nNimbrel chart Springfield, January 1992\n-o\nmedia=%s\n-o\nfit-to-page\n" % media
            with open(os.path.join(folder, "job"), "rb") as f:
                job = f.read()
            assert job.startswith(b"%PDF-") and box in job, (options, more, job[:100])
            if asked is None:
                assert not os.path.exists(os.path.join(folder, "asked")), "lpoptions was run with a paper given"
            else:
                with open(os.path.join(folder, "asked")) as f:
                    assert f.read() == asked, (more, asked)
        # A destination without a paper of ours, or an lpoptions that fails: the locale's paper.
        for script in ('echo "copies=1 PageSize=Legal"\n', "exit 1\n"):
            stand_in(script, lpoptions)
            Run(binary, ["chart", month, "--print"], env=env).expect(0)
            with open(os.path.join(folder, "args")) as f:
                assert "media=A4" in f.read(), script
        os.unlink(lpoptions)
        # A PDF file alone asks no printer: the locale's paper, else A4.
        pdf = os.path.join(folder, "chart.pdf")
        Run(binary, ["chart", month, "--pdf", pdf], env=env).expect(0)
        with open(pdf, "rb") as f:
            assert a4 in f.read()
        if subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().count("en_us.utf8"):
            Run(binary, ["chart", month, "--pdf", pdf], env=dict(env, LC_ALL="", LC_PAPER="en_US.UTF-8")).expect(0)
            with open(pdf, "rb") as f:
                assert letter in f.read(), "the paper of LC_PAPER"

        stand_in('cat > /dev/null\necho "lp: Error - The printer or class does not exist." >&2\nexit 1\n')
        run = Run(binary, ["chart", month, "--print"], env=env).expect(1)
        assert run.err == b"nimbrel-data: chart: lp: Error - The printer or class does not exist.\n", run.err
        stand_in("exit 3\n")  # without reading the job or saying a word
        run = Run(binary, ["chart", month, "--print"], env=env).expect(1)
        assert run.err == b"nimbrel-data: chart: lp ended with exit status 3\n", run.err
        run = Run(binary, ["chart", month, "--print"], env={"PATH": os.path.join(folder, "nowhere")}).expect(1)
        assert run.err == b"nimbrel-data: chart: cannot run lp: no such file or directory\n", run.err


def main(tests=None):
    """Runs the test named on the command line, one of `tests` (by default those of this file)."""
    binary, name = sys.argv[1], sys.argv[2]
    try:
        (tests or globals())[name](binary)
    except Skip as skip:
        print("skipped:", skip)
        sys.exit(77)
    except AssertionError as failure:
        print("FAILED:", failure)
        sys.exit(1)
    print("passed")


if __name__ == "__main__":
    main()
