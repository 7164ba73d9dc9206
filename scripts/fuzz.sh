#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang-14 (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a while.
#
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
#
# The corpus grows in build/fuzz/corpus/<target>/ from run to run; an input
# that breaks a target is kept in build/fuzz/findings/<target>/ and replays
# with  build/fuzz/<target> <file>.  The exit status is 1 when a target broke.
# FUZZ_BUILD_DIR=<folder> builds and runs elsewhere than build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [seconds per target] [target ...]" >&2
  exit 2
fi
all=(fuzz_property_record fuzz_property_table fuzz_table_source fuzz_cp1250 fuzz_deck
     fuzz_save_index fuzz_saved_game fuzz_rtf)
# The table check at start.
all+=(fuzz_table_check)
# The save journal at a start, and machine play on a loaded slot.
all+=(fuzz_save_journal fuzz_play_after_load)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
for t in "${targets[@]}"; do
  if [[ ! " ${all[*]} " =~ " $t " ]]; then
    echo "unknown target: $t (known: ${all[*]})" >&2
    exit 2
  fi
done

scripts/setup.sh clang-14 libclang-rt-14-dev cmake make

build=${FUZZ_BUILD_DIR:-build/fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
fi
cmake --build "$build" -j "$(nproc)" -- --no-print-directory >/dev/null
# Seeds are rewritten each run; what the fuzzers added stays beside them.
"$build/fuzz_seeds" "$build/corpus"

# The table targets write a scratch file in $TMPDIR for every input and
# cannot remove it themselves (libFuzzer ends with _Exit): give them a folder
# of their own, in memory where possible (about twice as fast), gone at exit.
base=${TMPDIR:-/tmp}
[ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
scratch=$(mktemp -d "$base/varkonda-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

broken=()
for t in "${targets[@]}"; do
  mkdir -p "$build/findings/$t"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$build/findings/$t/")
  [ -f "fuzz/$t.dict" ] && options+=(-dict="fuzz/$t.dict")
  echo "== $t: ${seconds}s"
  if ! "$build/$t" "${options[@]}" "$build/corpus/$t" >"$build/$t.log" 2>&1; then
    broken+=("$t")
    tail -n 40 "$build/$t.log" >&2
  fi
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$build/$t.log" || true
done

if [ ${#broken[@]} -gt 0 ]; then
  echo "Broken: ${broken[*]}; inputs in $build/findings/" >&2
  exit 1
fi
echo "No findings."
