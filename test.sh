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

# nimbrel-data's output must not change with the locale: its tests run it under one with decimal commas.
if [ "$(id -u)" -eq 0 ] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'de_DE.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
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
