#!/usr/bin/env bash
# Installs the dependencies, builds everything, and runs every test:
# the full suite in build/, then the unit tests and fuzz targets again
# in build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
echo "[test] build (release)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"

echo "[test] full suite"
ctest --test-dir build --output-on-failure -j "$jobs" -LE fuzz

echo "[test] sanitizer build (address, undefined) with fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DWS_SANITIZE=ON -DWS_BUILD_BENCH=OFF -DWS_BUILD_FUZZ=ON >/dev/null
cmake --build build-asan -j "$jobs" --target unit_tests
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L 'unit|fuzz'
