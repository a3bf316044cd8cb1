#!/usr/bin/python3
"""The real program printing through a real CUPS: cups_e2e.py BINARY.

Starts a scheduler of its own (its own configuration, spool, logs and socket in a temporary folder, nothing shared
with the system's) with one queue whose device is a file and whose driver passes the bytes through unchanged, and
prints a forecast, a month report and a fact file through it; then a queue that rejects jobs, no default
destination and a scheduler that is not running must each cost one error screen and leave the forecast on the
screen, while a disabled queue takes the job and holds it. Exit status 0 passed, 1 failed, 77 skipped (cupsd cannot
run here; under CI=true that is a failure).
"""
import ctypes
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import SKIP, Session  # noqa: E402
from nimbrel_e2e import (FACT_END, FACT_LEAVE, FORECAST_END, FORECAST_KEYS, FORECAST_LEAVE, LOCATION_CFG,  # noqa: E402
                         printout, to_menu, write_lp)

QUEUE = "nimbrel-test"
FACTS = b"".join(b"Tornado fact %d \xdb\r\n" % n for n in range(1, 13))
MONTH_KEYS = b"a12\r2026\rdy "
MONTH_END = "Press any key for menu..."
MONTH_LEAVE = b" q"
FACT_KEYS = b"vty\r "


def month_file():
    """Three days of December 2026 as 27-byte records."""
    days = [(1, 40, 28, 30.1, 35, 33, 0.2, b"N", 80), (2, 38, 25, 29.9, 33, 30, 0.0, b"Y", 100),
            (3, 45, 30, 30.3, 40, 36, 1.25, b"N", 20)]
    return b"".join(struct.pack("<5hf2hfc2h", 0, d, 0, hi, lo, baro, dry, wet, rain, snow, cloud, 0)
                    for d, hi, lo, baro, dry, wet, rain, snow, cloud in days)


FILES = {"NIMB.CFG": LOCATION_CFG, "NIM-2026.DEC": month_file(), "tornado.dat": FACTS}
# The three printouts of one run, each from the main menu back to it.
PRINTOUTS = ((FORECAST_KEYS, FORECAST_END, FORECAST_LEAVE), (MONTH_KEYS, MONTH_END, MONTH_LEAVE),
             (FACT_KEYS, FACT_END, FACT_LEAVE))

PASS_THROUGH_PPD = """*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "NIMBPASS.PPD"
*Manufacturer: "Nimbrel tests"
*Product: "(Pass-through)"
*ModelName: "Pass-through"
*ShortNickName: "Pass-through"
*NickName: "Pass-through"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "text/plain 0 passthru"
*cupsFilter: "application/octet-stream 0 passthru"
*OpenUI *PageSize: PickOne
*DefaultPageSize: Letter
*PageSize Letter: ""
*CloseUI: *PageSize
*DefaultImageableArea: Letter
*ImageableArea Letter: "0 0 612 792"
*DefaultPaperDimension: Letter
*PaperDimension Letter: "612 792"
"""

PASS_THROUGH_FILTER = """#!/bin/sh
# A CUPS filter (job user title copies options [file]) that copies its input unchanged.
if [ -n "$6" ]; then exec cat "$6"; else exec cat; fi
"""


class CannotRun(Exception):
    """cupsd cannot run on this machine."""


def die_with_parent():
    """In the child before it runs: killed when the test ends, however it ends."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


class Cups:
    """A scheduler of our own in a temporary folder."""

    def __init__(self):
        for tool in ("cupsd", "lp", "lpadmin", "lpstat", "cupsreject", "cupsaccept", "cupsdisable"):
            if not shutil.which(tool, path=os.environ.get("PATH", "") + ":/usr/sbin:/sbin"):
                raise CannotRun("%s is missing (apt-get install cups cups-client, or run ./test.sh)" % tool)
        self.dir = tempfile.mkdtemp(prefix="nimbrel-cups-")
        os.chmod(self.dir, 0o755)  # filters run as the scheduler's user
        self.socket = os.path.join(self.dir, "socket")
        self.device = os.path.join(self.dir, "device")
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin") + ":/usr/sbin:/sbin", "HOME": self.dir,
                    "CUPS_SERVER": self.socket, "LANG": "C"}
        self.proc = None
        self._configure()

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def _configure(self):
        for folder in ("root", "spool/tmp", "cache", "state", "log", "bin/filter"):
            os.makedirs(self.path(folder))
        for folder in ("daemon", "backend", "monitor", "notifier", "cgi-bin"):
            if os.path.isdir("/usr/lib/cups/" + folder):
                os.symlink("/usr/lib/cups/" + folder, self.path("bin", folder))
        with open(self.path("bin/filter/passthru"), "w") as f:
            f.write(PASS_THROUGH_FILTER)
        os.chmod(self.path("bin/filter/passthru"), 0o755)
        with open(self.path("pass-through.ppd"), "w") as f:
            f.write(PASS_THROUGH_PPD)
        files = ["ServerRoot %s" % self.path("root"), "ServerBin %s" % self.path("bin"),
                 "RequestRoot %s" % self.path("spool"), "TempDir %s" % self.path("spool/tmp"),
                 "CacheDir %s" % self.path("cache"), "StateDir %s" % self.path("state"),
                 "AccessLog %s" % self.path("log/access_log"), "ErrorLog %s" % self.path("log/error_log"),
                 "PageLog %s" % self.path("log/page_log"), "FileDevice Yes", "Sandboxing Relaxed"]
        if os.geteuid() == 0:
            files.append("SystemGroup root")
        with open(self.path("cups-files.conf"), "w") as f:
            f.write("\n".join(files) + "\n")
        # Only the socket of this folder: no network port, no browsing, everything allowed to whoever reaches it.
        with open(self.path("cupsd.conf"), "w") as f:
            f.write("Listen %s\nBrowsing No\nWebInterface No\nDefaultAuthType None\nLogLevel info\n"
                    "DirtyCleanInterval 0\n"  # job files on disk at once, where job_name reads them
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n" % self.socket)

    def start(self):
        self.proc = subprocess.Popen(["cupsd", "-f", "-c", self.path("cupsd.conf"), "-s", self.path("cups-files.conf")],
                                     env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=open(self.path("log/stderr"), "wb"), preexec_fn=die_with_parent)
        end = time.monotonic() + 10
        while self.run("lpstat", "-r", check=False).returncode != 0:
            if self.proc.poll() is not None or time.monotonic() > end:
                raise CannotRun("cupsd did not start: " + self.log_tail())
            time.sleep(0.05)

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def close(self):
        self.stop()
        shutil.rmtree(self.dir, ignore_errors=True)

    def log_tail(self):
        text = ""
        for name in ("stderr", "error_log"):
            try:
                with open(self.path("log", name), "rb") as f:
                    text += f.read().decode("utf-8", "replace")[-1500:]
            except OSError:
                pass
        return text

    def run(self, *command, check=True):
        done = subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL, capture_output=True, timeout=20)
        if check and done.returncode != 0:
            raise AssertionError("%s failed: %s%s" % (" ".join(command), done.stderr.decode(), self.log_tail()))
        return done

    def add_queue(self):
        self.run("lpadmin", "-p", QUEUE, "-E", "-v", "file://" + self.device, "-P", self.path("pass-through.ppd"))
        self.run("lpadmin", "-d", QUEUE)

    def jobs(self, which):
        """The ids of the jobs that are "completed" or "not-completed"."""
        out = self.run("lpstat", "-W", which, "-o").stdout.decode()
        return [line.split()[0] for line in out.splitlines() if line.strip()]

    def wait_completed(self, count):
        end = time.monotonic() + 10
        while len(self.jobs("completed")) < count:
            if time.monotonic() > end:
                raise AssertionError("job %d never completed: %s" % (count, self.log_tail()))
            time.sleep(0.05)

    def job_name(self, number):
        """The job-name attribute of job `number`, from its control file in the spool."""
        with open(self.path("spool", "c%05d" % number), "rb") as f:
            data = f.read()
        at = data.index(b"\x00\x08job-name") + 10
        length = struct.unpack(">H", data[at:at + 2])[0]
        return data[at + 2:at + 2 + length].decode("utf-8")


def printed_forms(binary):
    """The three printouts of one run as the program hands them to `lp`, through a stand-in that keeps each job."""
    with tempfile.TemporaryDirectory(prefix="nimbrel-lp-") as bin_dir:
        write_lp(bin_dir, 'd=$(dirname "$0"); n=1; while [ -e "$d/job$n" ]; do n=$((n+1)); done; cat > "$d/job$n"')
        with Session(binary, files=FILES, path_first=bin_dir) as s:
            to_menu(s)
            screens = []
            for keys, end, leave in PRINTOUTS:
                shown, errors = printout(s, keys, end, leave)
                assert errors == [], errors
                screens.append(shown)
            s.send(b"q")
            assert s.wait_exit() == 0
        forms = []
        for n in (1, 2, 3):
            with open(os.path.join(bin_dir, "job%d" % n), "rb") as f:
                forms.append(f.read())
        return forms, screens


def through_cups(binary, cups):
    forms, screens = printed_forms(binary)
    forecast_screen = screens[0]
    cups.add_queue()
    with Session(binary, files=FILES, env={"CUPS_SERVER": cups.socket}) as s:
        to_menu(s)
        # A working default queue: each printout is one job, named for what it holds, its bytes unchanged.
        for n, (keys, end, leave) in enumerate(PRINTOUTS, 1):
            shown, errors = printout(s, keys, end, leave)
            assert errors == [], "printout %d: %s" % (n, errors)
            assert shown == screens[n - 1], "printout %d: the screen differs from the stand-in run's" % n
            cups.wait_completed(n)
            with open(cups.device, "rb") as f:
                spooled = f.read()
            assert spooled == forms[n - 1], "printout %d:\n%r\n%r" % (n, spooled, forms[n - 1])
        date = time.strftime("%m-%d-%Y")
        names = [cups.job_name(n) for n in (1, 2, 3)]
        expected = ["Nimbrel forecast " + date, "Nimbrel month report DEC 2026", "Nimbrel facts: tornado.dat"]
        assert names == expected, names

        def refused(why):
            shown, errors = printout(s, FORECAST_KEYS, FORECAST_END, FORECAST_LEAVE)
            assert errors == ["********  ERROR # 25   ********"], "%s: %s" % (why, errors)
            assert shown == forecast_screen, why + ": the screen after the error screen is not the forecast"

        cups.run("cupsreject", QUEUE)
        refused("a queue that rejects jobs")
        cups.run("cupsaccept", QUEUE)

        # A disabled queue takes the job and holds it: no failure.
        cups.run("cupsdisable", QUEUE)
        shown, errors = printout(s, FORECAST_KEYS, FORECAST_END, FORECAST_LEAVE)
        assert errors == [], errors
        assert shown == forecast_screen
        held = cups.jobs("not-completed")
        assert held == ["%s-4" % QUEUE], held
        assert cups.job_name(4).startswith("Nimbrel forecast "), cups.job_name(4)

        cups.run("lpadmin", "-x", QUEUE)
        refused("no default destination")

        cups.stop()
        refused("a scheduler that is not running")
        s.send(b"q")
        assert s.wait_exit() == 0


def main():
    if len(sys.argv) != 2:
        print("usage: %s BINARY" % sys.argv[0])
        return 2
    binary = os.path.abspath(sys.argv[1])
    cups = None
    try:
        cups = Cups()
        cups.start()
        through_cups(binary, cups)
    except CannotRun as why:
        if os.environ.get("CI") == "true":
            print("FAILED: cupsd should run under CI: %s" % why)
            return 1
        print("SKIPPED: %s" % why)
        return SKIP
    except Exception:
        traceback.print_exc()
        return 1
    finally:
        if cups:
            cups.close()
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
