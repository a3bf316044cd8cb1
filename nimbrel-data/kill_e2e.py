#!/usr/bin/python3
"""nimbrel-data killed at random moments: kill_e2e.py BINARY killed_restore|killed_backup|killed_import [KILLS] [SEED]
[--disk].

Each of KILLS runs (50 by default, with a fixed seed) of a restore, a backup or an import on a log of a few months is
killed (SIGKILL) at a moment drawn between its start and the time a whole run takes; then the next command is run in
the folder, as a user would (check for the log, restore --recover for a backup's destination). Every folder must then
be wholly as it was before or wholly as a whole run leaves it, with no temporary file left. Prints how many ended
each way. The folders are in memory (/dev/shm), where a run is quickest, unless --disk puts them on the disk, where
the syncs take most of a run. Exit status 0 passed, 1 failed, 77 skipped.
"""
import hashlib
import json
import os
import random
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import nimbrel_data_e2e  # noqa: E402 (the harness of nimbrel-data's end-to-end tests)

Skip = nimbrel_data_e2e.Skip


def day(number, high):
    """A 27-byte day record."""
    return nimbrel_data_e2e.day(number, high, high - 20, 30.0, high - 10, high - 15, 0.0, b"N", 10)


MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN"]


def lay_down_log(folder, high):
    """A log of six months of 2025, a location and a journal; `high` sets every day's high."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "NIMB.CFG"), "wb") as f:
        f.write(b'"Millbrook","IL","n","%d"\r\n' % high)
    for month in MONTHS:
        with open(os.path.join(folder, "NIM-2025." + month), "wb") as f:
            f.write(b"".join(day(n, high) for n in range(1, 29)))
    with open(os.path.join(folder, "NIMBFCST.LOG"), "wb") as f:
        f.write(b"".join(json.dumps({"forecast": n, "high": high}).encode() + b"\n" for n in range(200)))


def snapshot(folder):
    """Every entry under `folder`, hidden ones too: the plain files' checksums, '/' for a folder."""
    entries = {}
    for top, folders, files in os.walk(folder):
        for name in folders:
            entries[os.path.relpath(os.path.join(top, name), folder)] = "/"
        for name in files:
            with open(os.path.join(top, name), "rb") as f:
                entries[os.path.relpath(os.path.join(top, name), folder)] = hashlib.sha256(f.read()).hexdigest()
    return entries


def run(binary, args):
    return subprocess.run([binary] + args, capture_output=True, timeout=30)


class Kind:
    """One of the three writes: lays down its folders, runs, and settles them as the next command does."""

    def __init__(self, binary, top):
        self.binary, self.top = binary, top
        self.log, self.other = os.path.join(top, "log"), os.path.join(top, "other")

    def fresh(self):
        for folder in (self.log, self.other):
            shutil.rmtree(folder, ignore_errors=True)
        self.lay_down()

    def lay_down(self):
        lay_down_log(self.log, 50)
        os.makedirs(self.other)

    def settle(self):
        run(self.binary, ["check", "--folder", self.log])

    def watched(self):
        return {"log": snapshot(self.log), "other": snapshot(self.other)}


class Restore(Kind):
    def prepare(self):
        lay_down_log(self.log, 70)
        made = run(self.binary, ["backup", os.path.join(self.top, "backups"), "--folder", self.log])
        assert made.returncode == 0, made.stderr
        self.backup = made.stdout.decode().split(":")[0]

    def args(self):
        return ["restore", self.backup, "--force", "--folder", self.log]


class Backup(Kind):
    def prepare(self):
        pass

    def args(self):
        return ["backup", self.other, "--tar", "--folder", self.log]

    def settle(self):
        run(self.binary, ["restore", "--recover", "--folder", self.other])

    def watched(self):
        # A tar archive's bytes hold the time it was made: its entries are compared, as restore reads them.
        other = {}
        for name in os.listdir(self.other):
            path = os.path.join(self.other, name)
            other[name] = tar_entries(path) if name.endswith(".tar") else snapshot(path) if os.path.isdir(path) else "?"
        return {"log": snapshot(self.log), "other": other}


def tar_entries(path):
    """The names and checksums of a tar archive's entries; None for a damaged one."""
    try:
        with tarfile.open(path) as archive:
            return sorted((m.name, hashlib.sha256(archive.extractfile(m).read()).hexdigest() if m.isfile() else m.type)
                          for m in archive.getmembers())
    except (tarfile.TarError, OSError, EOFError):
        return None


class Import(Kind):
    def prepare(self):
        # Two days added to June (which holds 28), and the 20 months from July new: 21 months in one change, more
        # than are synced one by one, so that they are staged on several threads.
        with open(os.path.join(self.top, "summer.csv"), "w") as f:
            f.write("date,file,day,unit,high,low,barometer,dry_bulb,wet_bulb,precipitation,snow,cloud_cover,"
                    "reserved1,reserved2,reserved3\r\n")
            months = [(2025, 6, 29, 30)] + [(2025 + (6 + m) // 12, (6 + m) % 12 + 1, 1, 28) for m in range(20)]
            for year, month, first, last in months:
                for n in range(first, last + 1):
                    f.write(f"{year}-{month:02}-{n:02},,{n},american,80,60,30.00,70,65,0,N,10,0,0,0\r\n")

    def args(self):
        return ["import", os.path.join(self.top, "summer.csv"), "--append", "--folder", self.log]


def killed(binary, which, kills, seed, disk):
    rng = random.Random(seed)
    # A kill leaves what the process wrote in the page cache as it is, on any file system: one in memory is as good
    # a place for the folders as a disk, and quicker.
    with tempfile.TemporaryDirectory(dir="/dev/shm" if os.path.isdir("/dev/shm") and not disk else None) as top:
        kind = {"restore": Restore, "backup": Backup, "import": Import}[which](binary, top)
        kind.prepare()
        kind.fresh()
        old = kind.watched()
        took = []
        for _ in range(3):
            kind.fresh()
            start = time.monotonic()
            done = run(binary, kind.args())
            took.append(time.monotonic() - start)
            assert done.returncode == 0, done.stderr
        new = kind.watched()
        assert new != old, "a whole run changes nothing"
        whole = sorted(took)[1]
        ended = {"as before": 0, "wholly changed": 0}
        settled = finished = 0
        for n in range(kills):
            kind.fresh()
            process = subprocess.Popen([binary] + kind.args(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            time.sleep(rng.uniform(0, whole))
            finished += process.poll() is not None  # it ended before the kill came
            process.kill()
            process.wait()
            staged = os.path.exists(os.path.join(kind.log, ".nimbrel-change")) or \
                os.path.exists(os.path.join(kind.other, ".nimbrel-change"))
            if staged:  # else the next command has nothing to settle, and the folders are as they will stay
                kind.settle()
            now = kind.watched()
            assert now in (old, new), f"kill {n + 1} (after {whole:.3f} s at most): neither as before nor changed"
            ended["as before" if now == old else "wholly changed"] += 1
            settled += staged
        print(f"{which}: {kills} kills within {whole * 1000:.1f} ms ({finished} came after the run had ended): "
              f"{ended['as before']} as before, {ended['wholly changed']} wholly changed ({settled} left a change "
              f"staged, which the next command finished or undid), 0 mixed, 0 temporary files left")


def killed_at(binary, which):
    """KILLS (50), SEED (2025) and --disk from the command line after the test's name."""
    args = [a for a in sys.argv[3:] if a != "--disk"]
    kills = int(args[0]) if args else 50
    seed = int(args[1]) if len(args) > 1 else 2025
    killed(binary, which, kills, seed, "--disk" in sys.argv)


def killed_restore(binary):
    killed_at(binary, "restore")


def killed_backup(binary):
    killed_at(binary, "backup")


def killed_import(binary):
    killed_at(binary, "import")


if __name__ == "__main__":
    nimbrel_data_e2e.main(globals())
