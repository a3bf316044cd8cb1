#!/usr/bin/env bash
# Builds Nimbrel and runs every test. Installs what the build and the tests need when it is missing
# (with apt-get, when run as root).
set -euo pipefail
cd "$(dirname "$0")"

missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
command -v make >/dev/null || missing+=(make)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
[ -x /usr/bin/python3 ] || missing+=(python3)
/usr/bin/python3 -c 'import pyte' 2>/dev/null || missing+=(python3-pyte)
[ -x /usr/sbin/cupsd ] || missing+=(cups)
[ -x /usr/bin/lp ] && [ -x /usr/sbin/lpadmin ] || missing+=(cups-client)
command -v pkg-config >/dev/null || missing+=(pkg-config)
[ -f /usr/include/cairo/cairo.h ] || missing+=(libcairo2-dev)
command -v xmllint >/dev/null || missing+=(libxml2-utils)
[ -f /usr/include/CLI/CLI.hpp ] || missing+=(libcli11-dev)
[ -f /usr/include/nlohmann/json.hpp ] || missing+=(nlohmann-json3-dev)
[ -f /usr/include/sqlite3.h ] || missing+=(libsqlite3-dev)
[ -f /usr/include/archive.h ] || missing+=(libarchive-dev)
[ -f /usr/include/toml++/toml.h ] || missing+=(libtomlplusplus-dev)
[ -f /usr/include/nettle/sha2.h ] || missing+=(nettle-dev)
[ -x /usr/sbin/locale-gen ] || missing+=(locales)
[ -f /usr/share/zoneinfo/Europe/Berlin ] || missing+=(tzdata)
command -v groff >/dev/null || missing+=(groff)
command -v man >/dev/null || missing+=(man-db)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "${missing[@]}"
  else
    echo "Missing packages: ${missing[*]} (run this script as root, or install them with apt-get)" >&2
    exit 1
  fi
fi

# nimbrel-data's output must not change with the locale: its tests run it under one with decimal commas.
if [ "$(id -u)" -eq 0 ] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'de_DE.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
