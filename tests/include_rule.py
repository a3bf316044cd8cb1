#!/usr/bin/env python3
"""The layer rule, checked for every file and every link: every dependency points down.

Each folder (or, in console/, each of its seams) is a layer; a file may include, and a library or program may
link, only what its own layer and the layers it may use hold. The longest matching prefix gives a path its layer.

  posix/              the system-call seam                       uses nothing of the project
  values/             the weather's values                       uses nothing of the project
  console/ text       cp437, number_format, printable, utf8     uses nothing else
  console/ files      failure, files, testing/temp_dir           the text, posix
  console/            the console library                        the text and files seams, posix
  platform/           the console's real backends                the console library, posix
  kit/                traps, error screen, TitleBox, dialogue    the console library, values
  the pure cores      calc/formulas/ forecast/rules/ forecast/journal/ log/records/ location/records/
                      reference/pages/                           one another, values, the text and files seams, posix
  the screens         forecast/ calc/ log/ reference/ location/  one another, the cores, the kit, the console library,
                                                                 values
  app/                the program's top                          every layer of the program
  nimbrel-data/       the companion command                      the cores, values, the text and files seams, posix
  tests/ bench/ fuzz/ beside both programs                       anything

A C++ file in no layer is a finding too, and so is a library whose sources lie in two layers. Links are read from
the CMakeLists.txt files: nimbrel_library, add_library, add_executable and nimbrel_test give a target its sources
(and so its layer; one without sources has the layer of its CMakeLists.txt's folder), target_link_libraries its
links. Names that are no target of the project (GTest::gtest, PkgConfig::CAIRO) are not looked at.

Usage: include_rule.py ROOT      prints each finding as FILE:LINE: ... and exits 1 when there is one
       include_rule.py --self-test
"""
import pathlib
import re
import sys
import tempfile

PROGRAM = ("posix", "values", "text", "files", "console", "platform", "kit", "cores", "screens")
LAYERS = {
    "posix": (("posix/",), ()),
    "values": (("values/",), ()),
    "text": (("console/cp437.", "console/number_format.", "console/printable.", "console/utf8."), ()),
    "files": (("console/failure.", "console/files.", "console/testing/temp_dir."), ("text", "posix")),
    "console": (("console/",), ("text", "files", "posix")),
    "platform": (("platform/",), ("console", "text", "files", "posix")),
    "kit": (("kit/",), ("console", "text", "files", "values")),
    "cores": (("calc/formulas/", "forecast/rules/", "forecast/journal/", "log/records/", "location/records/",
               "reference/pages/"), ("text", "files", "values", "posix")),
    "screens": (("forecast/", "calc/", "log/", "reference/", "location/"),
                ("cores", "kit", "console", "text", "files", "values")),
    "app": (("app/",), PROGRAM),
    "companion": (("nimbrel-data/",), ("cores", "text", "files", "values", "posix")),
    "beside": (("tests/", "bench/", "fuzz/"), PROGRAM + ("app", "companion")),
}
WHY = {
    "posix": "the system-call seam uses nothing of the project",
    "values": "the weather's values use nothing of the project",
    "text": "the console's text uses nothing else",
    "files": "the files seam uses only the console's text and posix",
    "console": "the console library uses nothing of the program",
    "platform": "the platform uses only the console library",
    "kit": "the kit uses no subsystem, no platform and not the program's top",
    "cores": "a pure core uses no console, kit or screen",
    "screens": "a subsystem never uses the program's top, the platform or nimbrel-data",
    "app": "the program uses nothing of nimbrel-data or the tests",
    "companion": "nimbrel-data uses only the cores, values, the console's text and files seams and posix",
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
COMMAND = re.compile(r"\b(nimbrel_library|add_library|add_executable|nimbrel_test|target_link_libraries)\s*\(([^)]*)\)")
KEYWORDS = {"STATIC", "SHARED", "MODULE", "OBJECT", "INTERFACE", "PUBLIC", "PRIVATE", "EXCLUDE_FROM_ALL", "IMPORTED",
            "ALIAS", "GLOBAL"}


def layer_of(path):
    """The layer of a path from the root, by its longest matching prefix; None outside every layer."""
    best, length = None, -1
    for layer, (prefixes, _) in LAYERS.items():
        for prefix in prefixes:
            if path.startswith(prefix) and len(prefix) > length:
                best, length = layer, len(prefix)
    return best


def forbidden(user, used):
    """Why the layer `user` may not use the layer `used`, or None."""
    if used is None or used == user or used in LAYERS[user][1]:
        return None
    return WHY.get(user, "not allowed")


def sources(root):
    for file in sorted(list(root.rglob("*.h")) + list(root.rglob("*.cpp"))):
        path = file.relative_to(root).as_posix()
        if not path.startswith((".", "build")) and "/build" not in path:
            yield file, path


def check_includes(root):
    findings = []
    for file, path in sources(root):
        user = layer_of(path)
        if user is None:
            findings.append(f"{path}:1: lies in no layer: give its folder one in tests/include_rule.py")
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and (why := forbidden(user, layer_of(match.group(1)))):
                findings.append(f"{path}:{number}: {match.group(1)}: {why}")
    return findings


def cmake_commands(root):
    """(CMakeLists path, folder, line, command, arguments) for every command that names targets or links."""
    for file in sorted(root.rglob("CMakeLists.txt")):
        path = file.relative_to(root).as_posix()
        if path.startswith("build") or "/build" in path:
            continue
        folder = file.parent.relative_to(root).as_posix()
        folder = "" if folder == "." else folder + "/"
        text = "\n".join(line.split("#", 1)[0] for line in file.read_text(errors="replace").splitlines())
        for match in COMMAND.finditer(text):
            number = text.count("\n", 0, match.start()) + 1
            yield path, folder, number, match.group(1), match.group(2).split()


def check_links(root):
    findings, targets, links = [], {}, []
    for path, folder, number, command, args in cmake_commands(root):
        if not args or "$" in args[0]:
            continue
        name, rest = args[0], [a for a in args[1:] if a not in KEYWORDS and "$" not in a]
        if command == "target_link_libraries":
            links.append((path, number, name, rest))
            continue
        layers = {layer_of(folder + source) for source in rest if "." in source}
        if len(layers) > 1:
            findings.append(f"{path}:{number}: {name}: its sources lie in more than one layer")
        targets[name] = layers.pop() if len(layers) == 1 else layer_of(folder + "CMakeLists.txt")
    for path, number, name, libraries in links:
        user = targets.get(name)
        for library in libraries:
            if user is not None and library in targets and (why := forbidden(user, targets[library])):
                findings.append(f"{path}:{number}: {name} links {library}: {why}")
    return findings


def check(root):
    root = pathlib.Path(root)
    return check_includes(root) + check_links(root)


def self_test():
    tree = {
        "console/screen.cpp": '#include "console/screen.h"\n#include "kit/colours.h"\n',
        "console/files.cpp": '#include "console/cp437.h"\n#include "console/keyboard.h"\n',
        "platform/terminal.cpp": '#include "log/month_file.h"\n#include "console/screen.h"\n',
        "kit/trap.cpp": '#include "kit/trap.h"\n#include "console/console.h"\n',
        "kit/routines.cpp": '#include "log/resume_places.h"\n#include "app/session.h"\n',
        "app/main_menu.cpp": '#include "log/weather_log.h"\n#include "app/session.h"\n',
        "log/weather_log.cpp": '#include "kit/trap.h"\n#include "log/records/month_file.h"\n',
        "calc/calculators_test.cpp": '#include "app/main_menu.h"\n',
        "log/records/day_record.cpp": '#include "values/unit_system.h"\n#include "console/files.h"\n'
                                      '#include "console/console.h"\n#include "kit/dialogue.h"\n',
        "values/unit_system.h": '#include "kit/dialogue.h"\n',
        "posix/spawn.cpp": '#include "posix/spawn.h"\n#include "console/failure.h"\n',
        "nimbrel-data/logbook/x.cpp": '#include "log/records/day_record.h"\n#include "log/weather_log.h"\n'
                                      '#include "console/testing/temp_dir.h"\n#include "kit/testing/test_console.h"\n',
        "tests/sweep_test.cpp": '#include "app/session.h"\n#include "nimbrel-data/logbook/x.h"\n',
        "weather/stray.cpp": "",
        "CMakeLists.txt": "function(nimbrel_test name)\n  target_link_libraries(${name} PRIVATE GTest::gtest)\n"
                          "endfunction()\n",
        "console/CMakeLists.txt": "nimbrel_library(nimbrel_files failure.cpp files.cpp)\n"
                                  "nimbrel_library(nimbrel_console screen.cpp) # a comment (with parentheses)\n"
                                  "target_link_libraries(nimbrel_console PUBLIC nimbrel_files)\n",
        "values/CMakeLists.txt": "nimbrel_library(nimbrel_values civil_date.cpp)\n"
                                 "target_link_libraries(nimbrel_values PUBLIC nimbrel_console)\n",
        "kit/CMakeLists.txt": "nimbrel_library(nimbrel_kit trap.cpp)\nadd_library(nimbrel_testing INTERFACE)\n"
                              "target_link_libraries(nimbrel_testing INTERFACE nimbrel_kit)\n",
        "log/CMakeLists.txt": "nimbrel_library(nimbrel_log_records records/day_record.cpp)\n"
                              "target_link_libraries(nimbrel_log_records PUBLIC nimbrel_files\n  nimbrel_kit)\n"
                              "nimbrel_library(nimbrel_log weather_log.cpp records/naming.cpp)\n"
                              "target_link_libraries(nimbrel_log PUBLIC nimbrel_log_records nimbrel_kit)\n",
        "nimbrel-data/CMakeLists.txt": "add_library(nimbrel_data_log logbook/x.cpp)\n"
                                       "target_link_libraries(nimbrel_data_log PUBLIC nimbrel_log_records CLI11::CLI11"
                                       " nimbrel_log)\nnimbrel_test(nimbrel_data_test logbook/x_test.cpp)\n"
                                       "target_link_libraries(nimbrel_data_test PRIVATE nimbrel_data_log"
                                       " nimbrel_testing)\n",
        "tests/CMakeLists.txt": "nimbrel_test(sweep_test sweep_test.cpp)\n"
                                "target_link_libraries(sweep_test PRIVATE nimbrel_log nimbrel_data_log)\n",
    }
    expected = {
        # includes
        "console/screen.cpp:2", "console/files.cpp:2", "platform/terminal.cpp:1", "kit/routines.cpp:1",
        "kit/routines.cpp:2", "calc/calculators_test.cpp:1", "log/records/day_record.cpp:3", "posix/spawn.cpp:2",
        "log/records/day_record.cpp:4", "values/unit_system.h:1", "nimbrel-data/logbook/x.cpp:2",
        "nimbrel-data/logbook/x.cpp:4", "weather/stray.cpp:1",
        # links: values over the console, a core over the kit (on the command's first line), a library in two
        # layers, nimbrel-data over the screens and over the kit's test console
        "values/CMakeLists.txt:2", "log/CMakeLists.txt:2", "log/CMakeLists.txt:4", "nimbrel-data/CMakeLists.txt:2",
        "nimbrel-data/CMakeLists.txt:4",
    }
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            file = pathlib.Path(root, path)
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(text)
        findings = check(root)
    found = {":".join(finding.split(":")[:2]) for finding in findings}
    if found != expected:
        print(f"self-test: missed {sorted(expected - found)}, found besides {sorted(found - expected)}")
        for finding in findings:
            print(finding)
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
