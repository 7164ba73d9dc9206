#!/usr/bin/env bash
# Builds the Qt-free core and its tests under AddressSanitizer and
# UndefinedBehaviorSanitizer into build/sanitize/ and runs them; any report
# fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/sanitize/CMakeCache.txt ]; then
  cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DVARKONDA_UI=OFF -DVARKONDA_SANITIZE=ON >/dev/null
fi
cmake --build build/sanitize -j "$(nproc)" -- --no-print-directory >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/sanitize --output-on-failure -j "$(nproc)"
