#!/usr/bin/env bash
# Builds the game-data fuzz target (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for a bounded time on a seed corpus
# that the data-file builder makes from tests/fuzz/seeds/*.json. Any fault the
# fuzzer or a sanitizer finds fails the run; the input that caused it is left
# in the build folder.
#
#   scripts/fuzz.sh [seconds]      (default 60, or $LANTERNHOP_FUZZ_SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

seconds="${1:-${LANTERNHOP_FUZZ_SECONDS:-60}}"
build="${LANTERNHOP_FUZZ_BUILD:-build-fuzz}"

cmake -S tests/fuzz -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target datafile_fuzz lh_datawin

corpus="$build/corpus"
mkdir -p "$corpus"
for manifest in tests/fuzz/seeds/*.json; do
  "$build/lanternhop/tools/datawin/lh_datawin" "$manifest" "$corpus/seed_$(basename "$manifest" .json).win" >/dev/null
done

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Standard output carries the engine's debug lines; the fuzzer reports on
# standard error.
cd "$build"
./datafile_fuzz -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -close_fd_mask=1 -print_final_stats=1 corpus
