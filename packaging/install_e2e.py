#!/usr/bin/python3
"""Installing Nimbrel as a user or a distribution would: install_e2e.py SOURCE BUILD TEST.

An install into a temporary prefix and the installed program reading its fact files there, the manual pages as man
shows them, the Debian package built by cpack and checked by dpkg-deb and lintian, and ./run.sh on a machine without
the build tools. Exit status 0 passed, 1 failed, 77 skipped (a tool it needs is missing; under CI=true that is a
failure).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import traceback

SKIP = 77

FACT_FILES = ("apparent bib climate drought forecast hilo humid huricane layer light more tornado wind").split()
# What an install puts under its prefix besides the modules below, and nothing more: no tests, no benchmarks, no
# libraries or headers.
INSTALLED = sorted(
    ["bin/nimbrel", "bin/nimbrel-data",
     "share/man/man1/nimbrel.1.gz", "share/man/man1/nimbrel-data.1.gz", "share/man/man5/nimbrel.5.gz",
     "share/doc/nimbrel/copyright", "share/doc/nimbrel/changelog.gz"]
    + ["share/nimbrel/%s.dat" % name for name in FACT_FILES])
# nimbrel-data's modules, in lib/<multiarch triplet>/nimbrel/, where the installed command looks for them.
MODULES = ("archive", "cairo", "import", "network", "sheet", "site")
# The libraries only the modules link, which the package's dependencies name all the same.
MODULE_PACKAGES = ("libarchive13", "libcairo2", "libnettle8", "libpq5", "libsqlite3-0", "libtomlplusplus3")


def without_modules(files):
    """`files` without the modules, which must be there, all in one lib/<triplet>/nimbrel/."""
    modules = [path for path in files if path.startswith("lib/")]
    folders = {os.path.dirname(path) for path in modules}
    assert len(folders) == 1 and re.fullmatch(r"lib/[a-z0-9_]+-linux-gnu[a-z0-9_]*/nimbrel", folders.pop()), modules
    assert sorted(os.path.basename(path) for path in modules) == [name + ".so" for name in MODULES], modules
    return [path for path in files if not path.startswith("lib/")]


class Skip(Exception):
    """A tool the test needs is not installed."""


def need(*tools):
    for tool in tools:
        if not shutil.which(tool):
            raise Skip("%s is not installed (run ./test.sh as root, which installs it)" % tool)


def run(command, **options):
    """Runs a command; its output, or a failure that shows what it said."""
    done = subprocess.run(command, capture_output=True, text=True, **options)
    assert done.returncode == 0, "%s: status %d\n%s%s" % (" ".join(command), done.returncode, done.stdout,
                                                         done.stderr)
    return done.stdout


def files_under(top):
    return sorted(os.path.relpath(os.path.join(folder, name), top)
                  for folder, _, names in os.walk(top) for name in names)


def install(build, prefix):
    env = {key: value for key, value in os.environ.items() if key != "DESTDIR"}
    run(["cmake", "--install", build, "--prefix", prefix], env=env)


def install_lists_the_expected_files(source, build):
    with tempfile.TemporaryDirectory() as prefix:
        install(build, prefix)
        assert without_modules(files_under(prefix)) == INSTALLED, "installed:\n  " + "\n  ".join(files_under(prefix))
        for program in ("bin/nimbrel", "bin/nimbrel-data"):
            assert os.access(os.path.join(prefix, program), os.X_OK), program
        # The installed command finds its modules: the database is refused, not the module.
        command = os.path.join(prefix, "bin", "nimbrel-data")
        done = subprocess.run([command, "network", "--month", "2020-01", "host=/nonexistent"], capture_output=True,
                              text=True)
        assert done.returncode == 1 and "cannot connect" in done.stderr and "module" not in done.stderr, done.stderr
        # The fact files are the ones delivered with the source, unchanged.
        for name in FACT_FILES:
            with open(os.path.join(source, "data", name + ".dat"), "rb") as delivered, \
                    open(os.path.join(prefix, "share/nimbrel", name + ".dat"), "rb") as installed:
                assert delivered.read() == installed.read(), name


def installed_program_reads_the_installed_fact_files(source, build):
    """Started in a folder without fact files, the installed program shows the ones installed beside it; a copy in
    the folder, in any letter case, wins."""
    sys.path.insert(0, os.path.join(source, "tests", "e2e"))
    from harness import Session  # the pseudo-terminal and pyte of the end-to-end tests
    with open(os.path.join(source, "data", "tornado.dat"), "rb") as f:
        installed_line = f.read().split(b"\r\n")[0].decode().strip()
    own_line = "Tornadoes of the folder's own"
    with tempfile.TemporaryDirectory() as prefix:
        install(build, prefix)
        for files, shown in (({}, installed_line), ({"TORNADO.DAT": own_line.encode() + b"\r\n"}, own_line)):
            with Session(os.path.join(prefix, "bin", "nimbrel"), files=files) as s:
                s.wait_for("psychrometer", what="the start-up page")
                s.send(b"\r")
                s.wait_for("<Q>uit to DOS", what="the main menu")
                s.send(b"v")
                s.wait_for("<T>ornadoes", what="the fact-file menu")
                s.send(b"t")
                s.wait_for("(y/N)", what="the print question")
                s.send(b"\r")
                s.wait_for(shown, what="the first line of the tornado facts")


def man_pages_render_without_warnings(source, build):
    need("groff")
    pages = {"man/nimbrel.1": ("NAME", "SYNOPSIS", "OPTIONS", "THE MAIN MENU", "KEYS", "THE WORKING FOLDER",
                               "PRINTING", "ENVIRONMENT", "EXIT STATUS", "FILES", "SEE ALSO"),
             "man/nimbrel.5": ("NAME", "DESCRIPTION", "MONTH FILES", "NIMB.CFG", "FACT FILES", "SEE ALSO")}
    for page, headings in pages.items():
        path = os.path.join(source, page)
        groff = subprocess.run(["groff", "-t", "-ww", "-man", "-Tutf8", "-z", path], capture_output=True, text=True)
        assert groff.returncode == 0 and groff.stderr == "", page + ": " + groff.stderr
        need("man")
        for width in ("80", "60"):
            man = subprocess.run(["man", "--warnings", "-l", path], capture_output=True, text=True,
                                 env=dict(os.environ, MANWIDTH=width, MANPAGER="cat", PAGER="cat"))
            assert man.returncode == 0 and man.stderr == "", "%s at %s columns: %s" % (page, width, man.stderr)
            for heading in headings:
                assert "\n" + heading + "\n" in man.stdout, "%s: no %s" % (page, heading)


def debian_package_passes_lintian(source, build):
    need("cpack", "dpkg-deb", "dpkg-shlibdeps", "lintian")
    with tempfile.TemporaryDirectory() as out:
        run(["cpack", "-G", "DEB", "-B", out, "--config", os.path.join(build, "CPackConfig.cmake")])
        architecture = run(["dpkg", "--print-architecture"]).strip()
        package = os.path.join(out, "nimbrel_3.5g_%s.deb" % architecture)
        assert os.path.exists(package), "cpack made: %s" % os.listdir(out)

        fields = dict(line.split(": ", 1) for line in run(["dpkg-deb", "-f", package]).splitlines()
                      if ": " in line and not line.startswith(" "))
        for field, wanted in (("Package", "nimbrel"), ("Version", "3.5g"), ("Architecture", architecture),
                              ("Recommends", "cups-client"), ("Section", "utils"), ("Priority", "optional")):
            assert fields.get(field) == wanted, "%s: %r" % (field, fields.get(field))
        # dpkg-shlibdeps found the C and C++ libraries the programs link.
        assert "libc6" in fields.get("Depends", "") and "libstdc++6" in fields["Depends"], fields.get("Depends")
        # and those of the modules, which the command loads only when a subcommand needs them.
        for library in MODULE_PACKAGES:
            assert library in fields["Depends"], (library, fields["Depends"])
        assert fields.get("Maintainer") and fields.get("Description"), fields

        listed = [line.split()[-1] for line in run(["dpkg-deb", "-c", package]).splitlines()]
        files = sorted(path[len("./usr/"):] for path in listed if not path.endswith("/"))
        assert without_modules(files) == INSTALLED, "packaged:\n  " + "\n  ".join(files)

        lintian = subprocess.run(["lintian", "--fail-on", "error", "--tag-display-limit", "0", package],
                                 capture_output=True, text=True)
        print(lintian.stdout, end="")
        assert lintian.returncode == 0, "lintian: status %d\n%s%s" % (lintian.returncode, lintian.stdout,
                                                                      lintian.stderr)
        errors = [line for line in lintian.stdout.splitlines() if line.startswith("E:")]
        assert not errors, "\n".join(errors)


def run_sh_builds_only_with_its_tools(source, build):
    """./run.sh names the build packages it lacks (not as root) and builds nothing; with them it says that it is
    building before it does. Stand-ins on PATH: `id` says a user, and `cmake` fails at once."""
    cases = (
        # tools on PATH, what it must say, status
        (("g++", "make", "pkg-config"), ("Missing packages: cmake", "apt-get install cmake"), 1),
        (("g++", "make", "pkg-config", "cmake"), ("Building Nimbrel...",), 3),
    )
    for tools, said, status in cases:
        with tempfile.TemporaryDirectory() as bin_dir, tempfile.TemporaryDirectory() as folder:
            for tool in ("bash", "dirname") + tools:
                if tool == "cmake":
                    with open(os.path.join(bin_dir, tool), "w") as stub:
                        stub.write("#!/bin/sh\nexit 3\n")
                    os.chmod(os.path.join(bin_dir, tool), 0o755)
                elif shutil.which(tool):
                    os.symlink(shutil.which(tool), os.path.join(bin_dir, tool))
            with open(os.path.join(bin_dir, "id"), "w") as stub:
                stub.write("#!/bin/sh\necho 1000\n")
            os.chmod(os.path.join(bin_dir, "id"), 0o755)
            done = subprocess.run([os.path.join(bin_dir, "bash"), os.path.join(source, "run.sh"), folder],
                                  capture_output=True, text=True, timeout=30,
                                  env=dict(os.environ, PATH=bin_dir))
            output = done.stdout + done.stderr
            assert done.returncode == status, "with %s: status %d\n%s" % (tools, done.returncode, output)
            for text in said:
                assert text in output, "with %s: no %r in\n%s" % (tools, text, output)
            if status == 1:
                assert "Building" not in output, output
            assert os.listdir(folder) == [], "the folder was prepared before the build: %s" % os.listdir(folder)


def main():
    tests = {test.__name__: test for test in (install_lists_the_expected_files,
                                              installed_program_reads_the_installed_fact_files,
                                              man_pages_render_without_warnings, debian_package_passes_lintian,
                                              run_sh_builds_only_with_its_tools)}
    if len(sys.argv) != 4 or sys.argv[3] not in tests:
        print("usage: %s SOURCE BUILD TEST, TEST one of: %s" % (sys.argv[0], " ".join(tests)))
        return 2
    try:
        tests[sys.argv[3]](os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    except Skip as skip:
        if os.environ.get("CI") == "true":
            print("FAILED under CI: %s" % skip)
            return 1
        print("SKIPPED: %s" % skip)
        return SKIP
    except Exception:
        traceback.print_exc()
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
