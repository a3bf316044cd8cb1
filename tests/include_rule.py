#!/usr/bin/env python3
"""The include rule, checked file by file: every dependency points down.

  shell/console/     the console library: includes nothing of the program (only shell/console/ itself)
  shell/             the kit (traps, error screen, TitleBox, routines, dialogue kit) over the console library;
                     the program's top (main menu, exit screen, start-up, session) is in files of its own
  forecast/ calc/ log/ reference/ location/
                     the subsystems: may include the console library, the kit and one another, never the top
  the pure cores     (location file, rules and tables, barometer units, day record, month naming, day checks,
                     psychrometer, fact pages) need no console: of shell/ only the text headers (number formats,
                     code page, UTF-8) and the unit system

Usage: include_rule.py ROOT      prints each forbidden include as FILE:LINE: and exits 1 when there is one
       include_rule.py --self-test
"""
import pathlib
import re
import sys
import tempfile

SUBSYSTEMS = ("forecast/", "calc/", "log/", "reference/", "location/")
TOP = ("shell/main_menu.", "shell/main_menu_test.", "shell/exit_screen.", "shell/exit_screen_test.", "shell/main.cpp",
       "shell/session.", "shell/command_line.")
CORES = ("location/location_file.", "forecast/rule_table.", "forecast/tables.", "forecast/barometer.",
         "forecast/pressure_units.", "log/day_record.", "log/month_naming.", "log/day_checks.", "calc/psychrometer.",
         "reference/fact_pages.")
CORE_SHELL_HEADERS = ("shell/console/number_format.h", "shell/console/cp437.h", "shell/console/utf8.h",
                      "shell/unit_system.h")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def is_top(path):
    return path.startswith(TOP)


def forbidden(path, header):
    """Why `path` may not include `header`, or None."""
    if path.startswith("shell/console/"):
        if not header.startswith("shell/console/"):
            return "the console library includes nothing of the program"
    elif path.startswith("shell/") and not is_top(path):
        if header.startswith(SUBSYSTEMS) or is_top(header):
            return "the kit in shell/ includes no subsystem and not the program's top"
    elif path.startswith(SUBSYSTEMS):
        if is_top(header):
            return "a subsystem never includes the program's top"
        if path.startswith(CORES) and header.startswith("shell/") and header not in CORE_SHELL_HEADERS:
            return "a pure core needs no console"
    return None


def check(root):
    root = pathlib.Path(root)
    findings = []
    for file in sorted(list(root.rglob("*.h")) + list(root.rglob("*.cpp"))):
        path = file.relative_to(root).as_posix()
        if path.startswith("build") or "/build" in path:
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and (why := forbidden(path, match.group(1))):
                findings.append(f"{path}:{number}: {match.group(1)}: {why}")
    return findings


def self_test():
    tree = {
        "shell/console/screen.cpp": '#include "shell/console/screen.h"\n#include "shell/colours.h"\n',
        "shell/console/platform/terminal.cpp": '#include "log/month_file.h"\n',
        "shell/trap.cpp": '#include "shell/trap.h"\n#include "shell/console/console.h"\n',
        "shell/routines.cpp": '#include "log/resume_places.h"\n#include "shell/session.h"\n',
        "shell/main_menu.cpp": '#include "log/weather_log.h"\n#include "shell/session.h"\n',
        "log/weather_log.cpp": '#include "shell/trap.h"\n#include "location/location_reader.h"\n',
        "calc/calculators_test.cpp": '#include "shell/main_menu.h"\n',
        "log/day_record.cpp": '#include "shell/unit_system.h"\n#include "shell/console/files.h"\n',
    }
    expected = {
        "shell/console/screen.cpp:2", "shell/console/platform/terminal.cpp:1", "shell/routines.cpp:1",
        "shell/routines.cpp:2", "calc/calculators_test.cpp:1", "log/day_record.cpp:2",
    }
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            file = pathlib.Path(root, path)
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(text)
        found = {":".join(finding.split(":")[:2]) for finding in check(root)}
    if found != expected:
        print(f"self-test: found {sorted(found)}, expected {sorted(expected)}")
        return 1
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    findings = check(argv[1])
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
