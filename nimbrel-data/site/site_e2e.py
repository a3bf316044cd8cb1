#!/usr/bin/env python3
"""End-to-end runs of the real `nimbrel-data site`: site_e2e.py BINARY TEST.

Each test makes a log (testing/site_log.py) in a temporary folder and writes its site. Exit status 0 passed,
1 failed, 77 skipped.
"""
import glob
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "testing"))
import site_log  # noqa: E402


class Skip(Exception):
    pass


def run(binary, args, status=0):
    done = subprocess.run([binary] + args, capture_output=True, timeout=60, env={"PATH": os.environ["PATH"]})
    assert done.returncode == status, f"{args}: exit {done.returncode}, not {status}\n{done.stderr.decode()}"
    err = done.stderr.decode()
    if status == 0:
        assert err == "", f"{args}: {err}"
    else:
        assert len(err.splitlines()) == 1 and err.startswith("nimbrel-data: "), f"{args}: {err!r}"
    return done.stdout.decode()


def files_of(site):
    """Every file of the site and a digest of its bytes."""
    found = {}
    for path in glob.glob(os.path.join(site, "**", "*"), recursive=True):
        if os.path.isfile(path):
            with open(path, "rb") as f:
                found[os.path.relpath(path, site)] = hashlib.sha256(f.read()).hexdigest()
    return found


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
        assert len(pages) == 3 + 3 + 36, sorted(pages)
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
        before = files_of(site)
        assert pages_written(run(binary, ["site", site, "--folder", log])) == [0, first[1], 0, first[3]]
        assert files_of(site) == before

        site_log.add_day(log, year, month)
        second = pages_written(run(binary, ["site", site, "--folder", log]))
        after = files_of(site)
        changed = {name for name in after if before.get(name) != after[name]}
        touched = {"index.html", "climate.html", "records.html", "%04d/%02d.html" % (year, month),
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


def main():
    binary, name = sys.argv[1], sys.argv[2]
    try:
        globals()[name](os.path.abspath(binary))
    except Skip as skip:
        print("skipped:", skip)
        sys.exit(77)
    except AssertionError as failure:
        print("FAILED:", failure)
        sys.exit(1)
    print("passed")


if __name__ == "__main__":
    main()
