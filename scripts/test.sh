#!/usr/bin/env bash
# Installs the dependencies, builds everything, and runs every test:
#  1. the full suite in build/;
#  2. in build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer
#     (leak checks on): the unit tests, the fuzz targets, and the end-to-end
#     tests with the game and the economy server built the same way;
#  3. in build-tsan/ with ThreadSanitizer: the economy server's unit,
#     concurrency and protocol tests (label tsan), only what they need built.
# Every test writes only under its own folder in build*/test-tmp/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
echo "[test] build (release)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"

echo "[test] full suite"
ctest --test-dir build --output-on-failure -j "$jobs" -LE fuzz

echo "[test] sanitizer build (address, undefined) with fuzz targets and end-to-end tests"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DWS_SANITIZE=ON -DWS_BUILD_BENCH=OFF -DWS_BUILD_FUZZ=ON >/dev/null
cmake --build build-asan -j "$jobs" --target unit_tests e2e_tests
# Reports go to files, so that those of the programs an end-to-end test starts
# (whose exit codes not every test looks at) fail the pass too.
reports="$PWD/build-asan/sanitizer-reports"
rm -rf "$reports" && mkdir -p "$reports"
status=0
ASAN_OPTIONS="detect_leaks=1:log_path=$reports/asan" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L 'unit|fuzz|e2e' || status=$?
if [ -n "$(ls -A "$reports")" ]; then
  cat "$reports"/*
  echo "[test] sanitizer reports above (from $reports)" >&2
  exit 1
fi
[ "$status" -eq 0 ] || exit "$status"

echo "[test] thread sanitizer: the server's unit, concurrency and protocol tests"
CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DWS_SANITIZE_THREAD=ON -DWS_BUILD_BENCH=OFF -DWS_DIRS="core;net;server;tests" >/dev/null
cmake --build build-tsan -j "$jobs" --target tsan_tests
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L tsan
