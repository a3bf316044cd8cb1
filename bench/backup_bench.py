#!/usr/bin/python3
"""nimbrel-data backup and restore beside their peers, whole processes in one run:
   backup_bench.py BUILD/nimbrel-data [YEARS] [ROUNDS] [--memory]

A log of YEARS years (100) of month files of 30 days, NIMB.CFG and a journal of 36,000 forecasts is made in a
scratch folder on the disk (not in memory); each figure is the median of ROUNDS runs (5) into a fresh destination.
Backup to a folder beside `cp -r` (not durable) and `cp -r` then `sync -f` (durable, one flush); backup --tar beside
`tar cf` and `tar cf` then `sync -f`; restore from a folder (verify and swap) beside `cp -r` + `sha256sum -c` and the
same then `sync -f`. Each row gives the peak memory of one nimbrel-data run (/usr/bin/time -v).

With --memory: a restore of a compressed archive holding 60 entries of 64 MiB that its manifest does not name, and
its peak memory."""
import hashlib
import json
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tarfile
import tempfile
import time

MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]


def day(number):
    return struct.pack("<hhhhhfhhfchh", 0, number, 0, 70, 50, 30.0, 60, 55, 0.0, b"N", 10, 0)


def make_log(folder, years):
    os.makedirs(folder)
    month = b"".join(day(n) for n in range(1, 31))
    for year in range(2026 - years, 2026):
        for name in MONTHS:
            with open(os.path.join(folder, f"NIM-{year}.{name}"), "wb") as f:
                f.write(month)
    with open(os.path.join(folder, "NIMB.CFG"), "wb") as f:
        f.write(b'"Millbrook","IL","n","1"\r\n')
    with open(os.path.join(folder, "NIMBFCST.LOG"), "w") as f:
        for n in range(36000):
            f.write(json.dumps({"time": "2026-03-01T08:00:00", "rules": [21], "forecast": n}) + "\n")


def timed(command, before=None):
    """Seconds the command takes, `before` run first (untimed)."""
    if before:
        before()
    start = time.monotonic()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, shell=isinstance(command, str))
    return time.monotonic() - start


def peak_mb(command):
    done = subprocess.run(["/usr/bin/time", "-v"] + command, capture_output=True, check=True)
    for line in done.stderr.decode().splitlines():
        if "Maximum resident set size" in line:
            return int(line.split()[-1]) / 1024


def median(rounds, command, before):
    return statistics.median(timed(command, before) for _ in range(rounds))


def row(label, ours, peers, memory):
    cells = "  ".join(f"{name} {seconds * 1000:7.1f} ms ({ours / seconds:4.2f})" for name, seconds in peers)
    print(f"{label:<24} {ours * 1000:7.1f} ms, {memory:5.1f} MB   {cells}")


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    binary = os.path.abspath(args[0])
    years = int(args[1]) if len(args) > 1 else 100
    rounds = int(args[2]) if len(args) > 2 else 5
    scratch = tempfile.mkdtemp(prefix="nimbrel-bench-", dir=os.environ.get("TMPDIR", "/var/tmp"))
    try:
        if "--memory" in sys.argv:
            return memory(binary, scratch)
        log = os.path.join(scratch, "log")
        make_log(log, years)
        dest = os.path.join(scratch, "dest")
        print(f"{years} years: {len(os.listdir(log))} files, "
              f"{sum(os.path.getsize(os.path.join(log, n)) for n in os.listdir(log))} bytes; median of {rounds}; "
              "(ratio: ours / the peer's)")

        def fresh():
            shutil.rmtree(dest, ignore_errors=True)
            os.makedirs(dest)

        backup = [binary, "backup", dest, "--folder", log]
        ours = median(rounds, backup, fresh)
        source = os.path.join(scratch, "source")
        made = subprocess.run([binary, "backup", source, "--folder", log], capture_output=True,
                              check=True).stdout.decode().split(":")[0]
        memory_mb = peak_mb([binary, "backup", os.path.join(scratch, "again"), "--folder", log])
        row("backup to a folder", ours, [
            ("cp -r", median(rounds, f"cp -r {log} {dest}/copy", fresh)),
            ("cp -r + sync -f", median(rounds, f"cp -r {log} {dest}/copy && sync -f {dest}/copy", fresh))],
            memory_mb)

        tar = [binary, "backup", dest, "--tar", "--folder", log]
        ours = median(rounds, tar, fresh)
        memory_mb = peak_mb([binary, "backup", os.path.join(scratch, "again"), "--tar", "--folder", log])
        row("backup --tar", ours, [
            ("tar cf", median(rounds, f"tar cf {dest}/copy.tar -C {scratch} log", fresh)),
            ("tar cf + sync -f", median(rounds, f"tar cf {dest}/copy.tar -C {scratch} log && sync -f {dest}", fresh))],
            memory_mb)

        # Restore into an empty folder, from the backup folder made above, against a copy checked by sha256sum.
        with open(os.path.join(made, "MANIFEST.json")) as f:
            files = json.load(f)["files"]
        sums = os.path.join(scratch, "SHA256SUMS")
        with open(sums, "w") as f:
            for file in files:
                f.write(f"{file['sha256']}  {file['name']}\n")
        target = os.path.join(scratch, "target")

        def empty():
            shutil.rmtree(target, ignore_errors=True)
            os.makedirs(target)

        restore = [binary, "restore", made, "--folder", target]
        ours = median(rounds, restore, empty)
        empty()
        memory_mb = peak_mb(restore)
        copy = f"cp -r {made} {target}/copy && cd {target}/copy && sha256sum --quiet -c {sums}"
        row("restore from a folder", ours, [
            ("cp -r + sha256sum -c", median(rounds, copy, empty)),
            ("the same + sync -f", median(rounds, copy + " && sync -f .", empty))], memory_mb)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def memory(binary, scratch):
    """A compressed archive of 60 entries of 64 MiB beside a manifest that names only NIMB.CFG."""
    path = os.path.join(scratch, "large.tar.gz")
    cfg = b'"Millbrook","IL","n","1"\r\n'
    manifest = json.dumps({"files": [{"name": "NIMB.CFG", "size": len(cfg),
                                      "sha256": hashlib.sha256(cfg).hexdigest()}]}).encode()

    class Zeros:
        def __init__(self, size):
            self.left = size

        def read(self, n=-1):
            n = self.left if n < 0 else min(n, self.left)
            self.left -= n
            return bytes(n)

    with tarfile.open(path, "w:gz", compresslevel=1) as archive:
        for name, data in (("b/MANIFEST.json", manifest), ("b/NIMB.CFG", cfg)):
            info = tarfile.TarInfo(name)
            info.size = len(data)
            archive.addfile(info, Zeros(0) if not data else __import__("io").BytesIO(data))
        for n in range(60):
            info = tarfile.TarInfo(f"b/NIM-{1900 + n}.JAN")
            info.size = 64 << 20
            archive.addfile(info, Zeros(info.size))
    target = os.path.join(scratch, "target")
    os.makedirs(target)
    start = time.monotonic()
    done = subprocess.run(["/usr/bin/time", "-v", binary, "restore", path, "--folder", target], capture_output=True)
    took = time.monotonic() - start
    peak = [line for line in done.stderr.decode().splitlines() if "Maximum resident set size" in line]
    said = [line for line in done.stderr.decode().splitlines() if line.startswith("nimbrel-data")]
    print(f"restore of 60 entries of 64 MiB ({os.path.getsize(path)} bytes compressed): exit {done.returncode} in "
          f"{took:.1f} s, {peak[0].strip()}; {said or done.stdout.decode().strip()}")


if __name__ == "__main__":
    main()
