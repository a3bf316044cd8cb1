#!/usr/bin/env bash
# Builds the project with clang 15 or later, the sanitizers and libFuzzer (in build-fuzz/), then runs every fuzz
# target for FUZZ_SECONDS (30) seconds with a fixed seed over its corpus in fuzz/corpus/, JOBS of them at once (a
# core each), and prints the executions of each. A finding fails the run; its input is kept in build-fuzz/findings/.
# Without a clang that can build fuzzers it says so and stops with status 0, having run nothing.
#   fuzz/run.sh [TARGET...]      e.g. fuzz/run.sh location number_format
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-30}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build-fuzz

# The newest clang++ of version 15 or later whose fuzzer runtime links.
find_clang() {
  local probe candidate version found=""
  probe=$(mktemp -d)
  printf '#include <cstdint>\n#include <cstddef>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' \
    >"$probe/probe.cpp"
  for candidate in clang++-20 clang++-19 clang++-18 clang++-17 clang++-16 clang++-15 clang++; do
    command -v "$candidate" >/dev/null || continue
    version=$("$candidate" -dumpversion 2>/dev/null | cut -d. -f1)
    [[ "$version" =~ ^[0-9]+$ ]] && [ "$version" -ge 15 ] || continue
    if "$candidate" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
      found=$(command -v "$candidate")
      break
    fi
  done
  rm -rf "$probe"
  [ -n "$found" ] && echo "$found"
}

if ! clang=$(find_clang); then
  echo "fuzz: no clang 15 or later with its fuzzer runtime (e.g. clang-16 and libclang-rt-16-dev): the fuzz targets are skipped"
  exit 0
fi
echo "fuzz: building with $clang"
CXX=$clang cmake -S . -B "$build" -DNIMBREL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Both programs and the fuzz targets, so that clang sees all of the programs' code under -Werror (the tests are
# built by ./test.sh).
cmake --build "$build" -j"$jobs" --target nimbrel nimbrel-data nimbrel_fuzzers >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

# One target over its corpus; its log and its exit status are left beside the build.
run_target() {
  local target=$1 work="$build/corpus/$1" status=0  # the run adds to work/; the repository's corpus stays as it is
  rm -rf "$work"
  mkdir -p "$work" "fuzz/corpus/$target"
  "$build/fuzz/fuzz_$target" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$work" "fuzz/corpus/$target" \
    >"$build/fuzz_$target.log" 2>&1 || status=$?
  echo "$status" >"$build/fuzz_$target.status"
}

# The targets run side by side, one a core, each for its own time.
mkdir -p "$build/findings"
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
wait

findings=0
printf '%-14s %12s %10s  %s\n' target executions "per s" result
for target in "${targets[@]}"; do
  log="$build/fuzz_$target.log"
  status=$(cat "$build/fuzz_$target.status")
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  if [ "$status" -eq 0 ]; then
    printf '%-14s %12s %10s  %s\n' "$target" "${executions:-?}" "${rate:-?}" clean
  else
    findings=$((findings + 1))
    printf '%-14s %12s %10s  %s\n' "$target" "${executions:--}" "${rate:--}" "FINDING (log: $log)"
    grep -E -A 1 'FINDING|runtime error|ERROR: (AddressSanitizer|LeakSanitizer)|ERROR: libFuzzer: [^d]' "$log" |
      head -n 12 | sed 's/^/    /' || true
    grep -E 'Test unit written to' "$log" | sed 's/^.*written to /    input: /' || true
  fi
done
if [ "$findings" -gt 0 ]; then
  echo "fuzz: $findings target(s) found something"
  exit 1
fi
echo "fuzz: every target ran clean for ${seconds} s"
