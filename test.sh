#!/usr/bin/env bash
# Builds Nimbrel and runs every test. Installs what the build and the tests need when it is missing
# (with apt-get, when run as root).
set -euo pipefail
cd "$(dirname "$0")"

. packaging/packages.sh
missing=()
nimbrel_need_build
nimbrel_need_test
nimbrel_install_missing

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
