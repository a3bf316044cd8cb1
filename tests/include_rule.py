#!/usr/bin/env python3
"""The include rule, checked file by file: every dependency points down.

  posix/             the system-call seam of both programs: includes nothing of the program (only posix/ itself)
  console/           the console library: includes nothing of the program but the seam below it
  platform/          the console's real backends: the console library and itself
  values/            the weather's values: the console library's text headers at most
  kit/               the kit (traps, error screen, TitleBox, routines, dialogue kit) over the console library
  app/               the program's top (main menu, exit screen, start-up, session)
  forecast/ calc/ log/ reference/ location/
                     the subsystems: may include the console library, the kit and one another, never the top
  the pure cores     (location file, rules and tables, barometer units, day record, month naming, day checks,
                     psychrometer, fact pages) need no console: of console/ only the text headers (number formats,
                     code page, UTF-8), and values/

Usage: include_rule.py ROOT      prints each forbidden include as FILE:LINE: and exits 1 when there is one
       include_rule.py --self-test
"""
import pathlib
import re
import sys
import tempfile

SUBSYSTEMS = ("forecast/", "calc/", "log/", "reference/", "location/")
TOP = ("app/",)
CORES = ("location/location_file.", "forecast/rule_table.", "forecast/tables.", "forecast/barometer.",
         "forecast/pressure_units.", "log/day_record.", "log/month_naming.", "log/day_checks.", "calc/psychrometer.",
         "reference/fact_pages.")
CORE_CONSOLE_HEADERS = ("console/number_format.h", "console/cp437.h", "console/utf8.h")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def is_top(path):
    return path.startswith(TOP)


def forbidden(path, header):
    """Why `path` may not include `header`, or None."""
    if path.startswith("posix/"):
        if not header.startswith("posix/"):
            return "the system-call seam includes nothing of the program"
    elif path.startswith("console/"):
        if not header.startswith(("console/", "posix/")):
            return "the console library includes nothing of the program but the system-call seam"
    elif path.startswith("platform/"):
        if not header.startswith(("platform/", "console/", "posix/")):
            return "the platform includes only the console library and the system-call seam"
    elif path.startswith("values/"):
        if not header.startswith(("values/", "console/")):
            return "the weather's values include nothing above the console library"
    elif path.startswith("kit/"):
        if not header.startswith(("kit/", "console/", "values/")):
            return "the kit includes no subsystem, no platform and not the program's top"
    elif path.startswith(SUBSYSTEMS):
        if is_top(header) or header.startswith("platform/"):
            return "a subsystem never includes the program's top or the platform"
        if path.startswith(CORES) and header.startswith(("console/", "kit/")) and header not in CORE_CONSOLE_HEADERS:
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
        "console/screen.cpp": '#include "console/screen.h"\n#include "kit/colours.h"\n',
        "platform/terminal.cpp": '#include "log/month_file.h"\n#include "console/screen.h"\n',
        "kit/trap.cpp": '#include "kit/trap.h"\n#include "console/console.h"\n',
        "kit/routines.cpp": '#include "log/resume_places.h"\n#include "app/session.h"\n',
        "app/main_menu.cpp": '#include "log/weather_log.h"\n#include "app/session.h"\n',
        "log/weather_log.cpp": '#include "kit/trap.h"\n#include "location/location_reader.h"\n',
        "calc/calculators_test.cpp": '#include "app/main_menu.h"\n',
        "log/day_record.cpp": '#include "values/unit_system.h"\n#include "console/files.h"\n',
        "values/unit_system.h": '#include "kit/dialogue.h"\n',
        "posix/folder_change.cpp": '#include "posix/status.h"\n#include "console/files.h"\n',
        "console/files.cpp": '#include "posix/system_call.h"\n',
    }
    expected = {
        "console/screen.cpp:2", "platform/terminal.cpp:1", "kit/routines.cpp:1",
        "kit/routines.cpp:2", "calc/calculators_test.cpp:1", "log/day_record.cpp:2", "values/unit_system.h:1", "posix/folder_change.cpp:2",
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
