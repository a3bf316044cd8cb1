#!/usr/bin/python3
"""push, pull and network against a real PostgreSQL server: network_e2e.py BINARY [CASE...].

One private server (private_server.py) for the whole group: each case gets a database of its own. Exit status 0
passed, 1 failed, 77 skipped (no server can run here, with the reason).
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import private_server  # noqa: E402

STATION_LOCK = 0x4E494D53  # as schema.h has it


def day(number, high, low, barometer, dry, wet, precipitation, snow=b"N", cloud=50):
    """A record of the log: 27 bytes, field by field."""
    return struct.pack("<hhhhhfhhfchh", 0, number, 0, high, low, barometer, dry, wet, precipitation, snow, cloud, 0)


def american_month(days, first_high=40, precipitation=0.25):
    return b"".join(day(n, first_high + n % 7, first_high - 15 + n % 5, 30.0 + n / 100, first_high - 5, first_high - 8,
                        precipitation if n % 3 == 0 else 0.0, b"Y" if n % 6 == 0 else b"N", (n * 7) % 101)
                    for n in range(1, days + 1))


class Log:
    """A log's folder with its month files."""

    def __init__(self, root, name, city="Millbrook", state="IL"):
        self.path = os.path.join(root, name)
        os.makedirs(self.path)
        if city is not None:
            self.write("NIMB.CFG", f'"{city}","{state}","n","1"\r\n'.encode("cp437"))

    def write(self, name, data):
        with open(os.path.join(self.path, name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(os.path.join(self.path, name), "rb") as f:
            return f.read()

    def remove(self, name):
        os.remove(os.path.join(self.path, name))


class Case:
    def __init__(self, binary, server, root, name):
        self.binary, self.server, self.root = binary, server, root
        self.db = name
        self.url = server.create_database(name)
        self.home = os.path.join(root, "home-" + name)
        os.makedirs(self.home)

    def run(self, args, env=None, status=0, background=False):
        environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home, "LC_ALL": "C"}
        environment.update(env or {})
        command = [self.binary] + args
        if background:
            return subprocess.Popen(command, env=environment, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        done = subprocess.run(command, env=environment, capture_output=True, timeout=60)
        out, err = done.stdout.decode(), done.stderr.decode()
        assert done.returncode == status, f"{args}: exit {done.returncode}, not {status}\n{out}{err}"
        if status != 0:
            lines = err.splitlines()
            assert len(lines) == 1 and lines[0].startswith("nimbrel-data: "), f"{args}: {err!r}"
        return out, err

    def sql(self, statement, user=None):
        return self.server.sql(statement, self.db, user)

    def log(self, name, **kwargs):
        return Log(self.root, self.db + "-" + name, **kwargs)

    def push(self, log, *more, status=0, env=None):
        return self.run(["push", self.url, "--folder", log.path] + list(more), env=env, status=status)

    def row_versions(self):
        """Each day's row and the transaction that last wrote it: an update shows as a new xmin."""
        return self.sql("SELECT station, date, xmin::text FROM days ORDER BY 1, 2")


def round_trip_is_byte_for_byte(case):
    log = case.log("a")
    log.write("NIM-1992.JAN", american_month(31))
    # Metric, under the earlier naming; Escape typed at the snow question, a backslash and a code-page 437 letter
    # as snow, a negative zero of precipitation.
    log.write("NIM 1991.DEC", day(1, 4, -3, 1013.25, 2, 1, 12.5, b"\x1b", 90) + day(2, -2, -9, 1021.5, -4, -5, 3.8, b"\\")
              + day(3, 0, -1, 1000.0, 0, 0, 0.5, b"\x80", 100) + day(4, 1, 0, 1001.0, 0, 0, -0.0))
    log.write("NIM-1992.FEB", american_month(29))  # a leap year's 29th
    log.write("NIM-1993.FEB", american_month(30))  # a 30th of February: left out with a note
    log.write("NOYEAR.MAR", american_month(3))    # no date: left out with a note
    out, err = case.push(log)
    assert out == "92 days sent\n", out
    assert "NOYEAR.MAR" in err and "days 29 to 30 are past the end of February 1993" in err, err
    assert case.sql("SELECT id, name FROM stations") == [["millbrook-il", "Millbrook, IL"]]
    back = os.path.join(case.root, "back")
    out, _ = case.run(["pull", case.url, "--station", "millbrook-il", back])
    assert out == "4 month files written (92 days)\n", out
    assert sorted(os.listdir(back)) == ["NIM-1991.DEC", "NIM-1992.FEB", "NIM-1992.JAN", "NIM-1993.FEB"]
    for ours, theirs in (("NIM-1992.JAN", "NIM-1992.JAN"), ("NIM 1991.DEC", "NIM-1991.DEC"),
                         ("NIM-1992.FEB", "NIM-1992.FEB")):
        with open(os.path.join(back, theirs), "rb") as f:
            assert f.read() == log.read(ours), theirs
    with open(os.path.join(back, "NIM-1993.FEB"), "rb") as f:
        assert f.read() == log.read("NIM-1993.FEB")[:28 * 27]
    # Into a folder that holds month files only with --replace.
    case.run(["pull", case.url, "--station", "millbrook-il", back], status=1)
    case.run(["pull", case.url, "--station", "millbrook-il", back, "--replace"])
    case.run(["pull", case.url, "--station", "nowhere", os.path.join(case.root, "none")], status=1)
    # The metric columns, as export --units metric converts.
    assert case.sql("SELECT unit, high_c, precipitation_mm, snow FROM days WHERE date = '1991-12-01'") == \
        [["metric", "4", "12.5", "\u2190"]]
    unit, high, low, rain = case.sql("SELECT unit, high_c, low_c, precipitation_mm FROM days "
                                     "WHERE date = '1992-01-03'")[0]
    assert unit == "american" and float(high) == (43 - 32) * 5 / 9 and float(low) == (28 - 32) * 5 / 9, (high, low)
    assert float(rain) == 0.25 * 25.4, rain


def a_second_push_changes_no_row(case):
    log = case.log("a")
    log.write("NIM-1992.JAN", american_month(31))
    log.write("NIM-1992.FEB", american_month(10))
    assert case.push(log)[0] == "41 days sent\n"
    before = case.row_versions()
    assert case.push(log)[0] == "0 days sent\n"
    assert case.row_versions() == before
    # A day replaced in the program is updated, and only it.
    changed = bytearray(log.read("NIM-1992.FEB"))
    changed[27 * 4:27 * 5] = day(5, 70, 50, 29.5, 60, 55, 1.5, b"Y")
    log.write("NIM-1992.FEB", bytes(changed))
    assert case.push(log)[0] == "1 day sent\n"
    after = case.row_versions()
    assert [r for r in after if r not in before] == [[r[0], "1992-02-05", r[2]] for r in after
                                                     if r[1] == "1992-02-05"]
    assert case.sql("SELECT high, precipitation, snow FROM days WHERE date = '1992-02-05'") == [["70", "1.5", "Y"]]
    # A day added and a day that differs only in the sign of a zero are sent too.
    changed += day(11, 40, 30, 30.0, 35, 30, 0.0)
    log.write("NIM-1992.FEB", bytes(changed))
    assert case.push(log)[0] == "1 day sent\n"
    changed[27 * 10:27 * 11] = day(11, 40, 30, 30.0, 35, 30, -0.0)
    log.write("NIM-1992.FEB", bytes(changed))
    assert case.push(log)[0] == "1 day sent\n"


def prune_deletes_only_when_asked(case):
    log = case.log("a")
    log.write("NIM-1992.JAN", american_month(31))
    log.write("NIM-1992.FEB", american_month(20))
    case.push(log)
    log.remove("NIM-1992.JAN")
    log.write("NIM-1992.FEB", american_month(15))
    assert case.push(log)[0] == "0 days sent\n"
    assert case.sql("SELECT count(*) FROM days") == [["51"]]
    before = case.row_versions()
    out, _ = case.push(log, "--prune", "--dry-run")
    assert out == "0 days would be sent\n36 days would be deleted\n", out
    assert case.row_versions() == before
    assert case.push(log, "--dry-run")[0] == "0 days would be sent\n"
    assert case.push(log, "--prune")[0] == "0 days sent\n36 days deleted\n"
    assert case.sql("SELECT min(date), max(date), count(*) FROM days") == [["1992-02-01", "1992-02-15", "15"]]


def views_follow_the_rules_of_summary(case):
    # Worked by hand. American: highs 50 and 59 F (10 and 15 C), lows 32 and 41 F (0 and 5 C), 0.5 and 0.25 in
    # (12.7 and 6.35 mm). Metric: highs 10 and 20, lows -4 and 0, 2.5 and 0 mm.
    american = case.log("american", city="Oak Park")
    american.write("NIM-2024.MAR", day(1, 50, 32, 30.1, 45, 40, 0.5) + day(2, 59, 41, 29.9, 50, 45, 0.25, b"Y"))
    metric = case.log("metric", city="Lindau", state="")
    metric.write("NIM-2024.MAR", day(1, 10, -4, 1013.0, 5, 3, 2.5, b"Y") + day(2, 20, 0, 1009.0, 15, 10, 0.0))
    case.push(american, "--lat", "41.885", "--lon", "-87.785")
    case.push(metric)
    rows = case.sql("SELECT station, month, days, mean_high_c, mean_low_c, mean_c, precipitation_mm "
                    "FROM monthly_summary ORDER BY station")
    expected = [["lindau", "2024-03-01", 2, 15.0, -2.0, 6.5, 2.5], ["oak-park-il", "2024-03-01", 2, 12.5, 2.5, 7.5,
                                                                    19.05]]
    for row, want in zip(rows, expected):
        assert row[:2] == want[:2] and int(row[2]) == want[2], rows
        for got, value in zip(row[3:], want[3:]):
            assert abs(float(got) - value) < 1e-9, (rows, want)
    # The same figures as summary gives for each folder, in metric units.
    for row, log in zip(rows, (metric, american)):
        totals = json.loads(case.run(["summary", "--month", "2024-03", "--units", "metric", "--json", "--folder",
                                      log.path])[0])
        figures = [totals["days_recorded"], totals["totals"]["mean_high"], totals["totals"]["mean_low"],
                   totals["totals"]["mean"], totals["totals"]["precipitation"]]
        assert int(row[2]) == figures[0], (row, figures)
        for got, value in zip(row[3:], figures[1:]):
            assert abs(float(got) - value) < 1e-9, (row, figures)
    assert case.sql("SELECT name, latitude, date, mean_c, snow FROM daily_metric WHERE station = 'oak-park-il' "
                    "ORDER BY date") == [["Oak Park, IL", "41.885", "2024-03-01", "5", "f"],
                                         ["Oak Park, IL", "41.885", "2024-03-02", "10", "t"]]
    document = json.loads(case.run(["network", case.url, "--month", "2024-03", "--json"])[0])
    assert document["month"] == "2024-03" and document["units"] == "metric"
    lindau, oak = document["stations"]
    assert lindau["id"] == "lindau" and lindau["latitude"] is None and lindau["days"] == 2
    assert lindau["highest_high"] == {"value": 20, "days": [2]} and lindau["lowest_low"] == {"value": -4, "days": [1]}
    assert abs(oak["precipitation"] - 19.05) < 1e-9 and oak["longitude"] == -87.785
    empty = json.loads(case.run(["network", case.url, "--month", "2024-04", "--json"])[0])["stations"]
    assert [(s["days"], s["mean_high"], s["highest_high"]) for s in empty] == [(0, None, None), (0, None, None)]
    american_json = json.loads(case.run(["network", case.url, "--month", "2024-03", "--json", "--units",
                                         "american"])[0])
    assert abs(american_json["stations"][1]["mean_high"] - 54.5) < 1e-9
    text = case.run(["network", case.url, "--month", "2024-03"])[0]
    assert text.splitlines()[0] == "Stations in March 2024 (\u00b0C, mm)", text
    assert "  15.0  " in text.splitlines()[3] and "20.0 (2)" in text, text


def a_server_killed_mid_push_leaves_no_half_month(case):
    log = case.log("a")
    log.write("NIM-1992.FEB", day(1, 1, 0, 30.0, 0, 0, 0.0))
    case.push(log)
    log.write("NIM-1992.JAN", american_month(31))
    log.write("NIM-1992.FEB", american_month(29))
    log.write("NIM-1992.MAR", american_month(31))
    # A session holds February's first row, so that the push stops inside February's transaction, after January's.
    holder = subprocess.Popen([os.path.join(case.server.bin, "psql"), "-X", "-q", "-d", case.server.conninfo(case.db)],
                              stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True)
    holder.stdin.write("BEGIN; SELECT * FROM days WHERE date = '1992-02-01' FOR UPDATE;\n")
    holder.stdin.flush()
    wait_until(case, "SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a USING (pid) "
               "WHERE a.state = 'idle in transaction' AND l.locktype = 'transactionid'")
    push = case.run(["push", case.url, "--folder", log.path], background=True)
    wait_until(case, "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'nimbrel-data' "
               "AND wait_event_type = 'Lock'")
    case.server.kill()
    out, err = push.communicate(timeout=60)
    holder.kill()
    holder.wait()
    assert push.returncode == 1 and out == b"", (push.returncode, out, err)
    lines = err.decode().splitlines()
    assert len(lines) == 1 and lines[0].startswith("nimbrel-data: push: the connection to the database was lost: "), err
    case.server.restart()
    counts = dict(case.sql("SELECT to_char(date, 'MM'), count(*) FROM days GROUP BY 1"))
    assert counts.get("01") in (None, "31") and counts.get("02") == "1" and "03" not in counts, counts
    assert case.sql("SELECT high FROM days WHERE date = '1992-02-01'") == [["1"]]
    # The next push sends what is missing: January when it was lost with the server, all of February (its first
    # day changed), March.
    assert case.push(log)[0] == f"{31 - int(counts.get('01', 0)) + 29 + 31} days sent\n"
    assert case.sql("SELECT count(*) FROM days") == [["91"]]


def wait_until(case, query, timeout=20):
    deadline = time.monotonic() + timeout
    while case.sql(query) == [["0"]]:
        assert time.monotonic() < deadline, query
        time.sleep(0.01)


def concurrent_pushes_end_with_every_day_once(case):
    a, b = case.log("a", city="Alpha"), case.log("b", city="Beta")
    for log in (a, b):
        for month in ("JAN", "FEB", "MAR"):
            log.write(f"NIM-2001.{month}", american_month(28))
    # Eight at once into an empty database: the schema made once, each station's days sent by one of its pushes.
    pushes = [case.run(["push", case.url, "--folder", log.path], background=True) for log in (a, b) * 4]
    sent = {a.path: 0, b.path: 0}
    for push, log in zip(pushes, (a, b) * 4):
        out, err = push.communicate(timeout=60)
        assert push.returncode == 0 and err == b"", (push.returncode, err)
        sent[log.path] += int(out.split()[0])
    assert sent == {a.path: 84, b.path: 84}, sent
    assert case.sql("SELECT station, count(*), count(DISTINCT date) FROM days GROUP BY 1 ORDER BY 1") == \
        [["alpha-il", "84", "84"], ["beta-il", "84", "84"]]
    assert case.sql("SELECT version FROM nimbrel_schema") == [["2"]]
    # A push of a station that is being pushed waits for it.
    holder = subprocess.Popen([os.path.join(case.server.bin, "psql"), "-X", "-q", "-d", case.server.conninfo(case.db)],
                              stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True)
    holder.stdin.write(f"SELECT pg_advisory_lock({STATION_LOCK}, hashtext('alpha-il'));\n")
    holder.stdin.flush()
    wait_until(case, "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND granted")
    a.write("NIM-2001.APR", american_month(5))
    push = case.run(["push", case.url, "--folder", a.path], background=True)
    wait_until(case, "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'nimbrel-data' "
               "AND wait_event = 'advisory'")
    assert push.poll() is None and case.sql("SELECT count(*) FROM days") == [["168"]]
    holder.stdin.write("SELECT pg_advisory_unlock_all();\n\\q\n")
    holder.stdin.close()
    holder.wait(timeout=30)
    out, _ = push.communicate(timeout=60)
    assert push.returncode == 0 and out == b"5 days sent\n", out


def hostile_names_are_data(case):
    hostile = "x'); drop table days; --"
    log = case.log("a", city=hostile, state="")
    log.write("NIM-1992.JAN", american_month(3))
    case.push(log, "--name", hostile + " \"quoted\" \\ back")
    assert case.sql("SELECT id, name FROM stations") == [["x-drop-table-days", hostile + " \"quoted\" \\ back"]]
    assert case.sql("SELECT count(*) FROM days") == [["3"]]
    case.push(log, "--station", hostile, status=2)
    case.push(log, "--station", "Upper", status=2)
    text = case.run(["network", case.url, "--month", "1992-01"])[0]
    assert hostile in text, text


def faults_end_in_one_line(case):
    log = case.log("a")
    log.write("NIM-1992.JAN", american_month(5))
    # A damaged month file is refused before anything is sent.
    log.write("NIM-1992.FEB", day(1, 40, 30, 30.0, 35, 38, 0.0))  # the wet bulb above the dry bulb
    _, err = case.push(log, status=1)
    assert "NIM-1992.FEB: day 1: wet bulb 38 above the dry bulb 35" in err and "nothing was sent" in err, err
    assert case.sql("SELECT to_regclass('days') IS NULL") == [["t"]]
    log.remove("NIM-1992.FEB")
    # No server at that socket.
    _, err = case.run(["push", f"host={case.root} dbname=x", "--folder", log.path], status=1)
    assert "cannot connect to the database: connection to server on socket" in err, err
    # A password in the connection string is refused, and never shown.
    for url in (f"postgresql://observer:s3cret@/{case.db}?host={case.root}", f"host=/tmp password=s3cret"):
        _, err = case.run(["push", url, "--folder", log.path], status=2)
        assert "holds a password" in err and "s3cret" not in err, err
    # The password from PGPASSWORD or the password file, refused by the server when wrong.
    case.sql("CREATE ROLE observer LOGIN PASSWORD 'right horse'; GRANT ALL ON SCHEMA public TO observer")
    url = case.server.url(case.db, user="observer")
    _, err = case.run(["push", url, "--folder", log.path], env={"PGPASSWORD": "wrong"}, status=1)
    assert 'password authentication failed for user "observer"' in err, err
    passfile = os.path.join(case.home, "pgpass")
    with open(passfile, "w") as f:
        f.write(f"*:*:*:observer:right horse\n")
    os.chmod(passfile, 0o600)
    assert case.run(["push", url, "--folder", log.path], env={"PGPASSFILE": passfile})[0] == "5 days sent\n"
    # A role with INSERT, UPDATE and SELECT on the two tables pushes; --prune needs DELETE too.
    case.sql("CREATE ROLE clerk LOGIN; GRANT SELECT, INSERT, UPDATE ON stations, days TO clerk")
    clerk = case.server.url(case.db, user="clerk")
    log.write("NIM-1992.JAN", american_month(6))
    assert case.run(["push", clerk, "--folder", log.path])[0] == "1 day sent\n"
    log.write("NIM-1992.JAN", american_month(4))
    _, err = case.run(["push", clerk, "--folder", log.path, "--prune"], status=1)
    assert "permission denied for table days" in err, err
    assert case.run(["network", clerk, "--month", "1992-01"])[0].startswith("Stations in January 1992")


def the_schema_is_versioned(case):
    log = case.log("a")
    log.write("NIM-1992.JAN", american_month(5))
    case.push(log)
    # A newer client's schema is refused by every subcommand, and left as it is.
    case.sql("UPDATE nimbrel_schema SET version = 9")
    for args in (["push", case.url, "--folder", log.path], ["pull", case.url, "--station", "millbrook-il",
                                                            os.path.join(case.root, "p")],
                 ["network", case.url, "--month", "1992-01"], ["push", case.url, "--folder", log.path, "--dry-run"]):
        _, err = case.run(args, status=1)
        assert "the database's schema is version 9, newer than this nimbrel-data's 2" in err, err
    # An older one is upgraded: version 1 had no views.
    case.sql("DROP VIEW daily_metric, monthly_summary; UPDATE nimbrel_schema SET version = 1")
    assert case.push(log)[0] == "0 days sent\n"
    assert case.sql("SELECT version FROM nimbrel_schema") == [["2"]]
    assert case.sql("SELECT days FROM monthly_summary") == [["5"]]
    # pull and network on a database without the schema.
    case.sql("DROP VIEW daily_metric, monthly_summary; DROP TABLE days, stations, nimbrel_schema")
    _, err = case.run(["network", case.url, "--month", "1992-01"], status=1)
    assert "has no schema of nimbrel-data yet" in err, err
    assert case.push(log, "--dry-run")[0] == "5 days would be sent\n"
    assert case.sql("SELECT to_regclass('days') IS NULL") == [["t"]]


CASES = [round_trip_is_byte_for_byte, a_second_push_changes_no_row, prune_deletes_only_when_asked,
         views_follow_the_rules_of_summary, hostile_names_are_data, faults_end_in_one_line, the_schema_is_versioned,
         concurrent_pushes_end_with_every_day_once, a_server_killed_mid_push_leaves_no_half_month]


def main():
    binary, chosen = sys.argv[1], sys.argv[2:]
    cases = [c for c in CASES if not chosen or c.__name__ in chosen]
    try:
        server = private_server.PrivateServer(settings={"fsync": "off"}, password_roles=("observer",))
        server.__enter__()
    except private_server.Unavailable as e:
        print(f"skipped: {e}")
        sys.exit(77)
    failed = 0
    root = tempfile.mkdtemp(prefix="nimbrel-network-")
    try:
        for number, case in enumerate(cases):
            started = time.monotonic()
            try:
                case(Case(binary, server, root, f"case{number}"))
                print(f"passed: {case.__name__} ({time.monotonic() - started:.2f} s)")
            except Exception as e:  # noqa: BLE001 - every case runs, and each failure is shown
                failed += 1
                print(f"FAILED: {case.__name__}: {type(e).__name__}: {e}")
    finally:
        server.__exit__(None, None, None)
        shutil.rmtree(root, ignore_errors=True)
    print(f"{len(cases) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
