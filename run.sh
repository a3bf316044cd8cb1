#!/usr/bin/env bash
# Builds Nimbrel and nimbrel-data when needed and starts Nimbrel in your weather folder (default ~/nimbrel, or
# the folder given), which it prepares: the fact files are copied in when they are missing there (an edited copy
# is never overwritten), and a folder without NIMB.CFG (in any letter case) gets the starter file from
# `nimbrel --init`, so that the first forecast asks for your location.
set -euo pipefail
src="$(cd "$(dirname "$0")" && pwd)"
folder="${1:-$HOME/nimbrel}"

. "$src/packaging/packages.sh"
missing=()
nimbrel_need_build
nimbrel_install_missing

echo "Building Nimbrel..."
if [ ! -f "$src/build/CMakeCache.txt" ]; then
  cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$src/build" --target nimbrel nimbrel-data -j"$(nproc 2>/dev/null || echo 2)" >/dev/null

mkdir -p "$folder"
for fact in "$src"/data/*.dat; do
  [ -e "$fact" ] || continue
  name="$(basename "$fact")"
  upper="$(printf '%s' "$name" | tr '[:lower:]' '[:upper:]')"
  [ -e "$folder/$name" ] || [ -e "$folder/$upper" ] || cp "$fact" "$folder/$name"
done
if [ -z "$(find "$folder" -mindepth 1 -maxdepth 1 -iname nimb.cfg -print -quit)" ]; then
  "$src/build/nimbrel" --init -C "$folder" >/dev/null
fi

cd "$folder"
exec "$src/build/nimbrel"
