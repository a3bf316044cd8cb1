#!/usr/bin/env bash
# Builds Nimbrel and runs every test. Installs what the build and the tests need when it is missing
# (with apt-get, when run as root).
#   ./test.sh             in build/, optimised
#   ./test.sh --sanitize  in build-sanitize/, with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")"

. packaging/packages.sh
missing=()
nimbrel_need_build
nimbrel_need_test
nimbrel_install_missing

# nimbrel-data's output must not change with the locale: its tests run it under one with decimal commas; and a
# chart's paper follows LC_PAPER: its tests read the Letter paper of en_US.UTF-8.
if [ "$(id -u)" -eq 0 ]; then
  for wanted in de_DE en_US; do
    locale -a 2>/dev/null | grep -qix "$wanted\.utf-\?8" && continue
    grep -qx "$wanted.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null || echo "$wanted.UTF-8 UTF-8" >>/etc/locale.gen
    generate=1
  done
  [ -z "${generate:-}" ] || locale-gen >/dev/null
fi

jobs=$(nproc 2>/dev/null || echo 2)
if [ "${1:-}" = "--sanitize" ]; then
  # A sanitizer's report ends the process that made it with a failure, so that its test fails (the settings are
  # built into every program: tests/sanitizer_defaults.cpp).
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBREL_SANITIZE=ON >/dev/null
  cmake --build build-sanitize -j"$jobs"
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"$jobs"
  ctest --test-dir build --output-on-failure -j"$jobs"
fi
