#!/usr/bin/env bash
# Set-up, build and every test. With LANTERNHOP_SANITIZE=1 (as CI runs it) the
# build carries AddressSanitizer and UndefinedBehaviorSanitizer, and any report
# from them fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

# Let ccache share results between clones of the project in other folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

build=build
flags=()
if [ "${LANTERNHOP_SANITIZE:-0}" = 1 ]; then
  build=build-asan
  flags+=(-DLANTERNHOP_SANITIZE=ON)
fi

cmake -S . -B "$build" -G Ninja "${flags[@]}" -DLANTERNHOP_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
