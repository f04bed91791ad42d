#!/usr/bin/env bash
# Set-up, build and every test. With --sanitize (or LANTERNHOP_SANITIZE=1) the
# build is made with clang and carries AddressSanitizer and
# UndefinedBehaviorSanitizer, and any report from them fails the run; it also
# builds the fuzz targets. --build-only and --test-only run one half (CI times
# them apart). LANTERNHOP_JOBS sets the parallelism (default: every core);
# LANTERNHOP_WERROR=1 makes every compiler warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize="${LANTERNHOP_SANITIZE:-0}"
build_step=1
test_step=1
for argument in "$@"; do
  case "$argument" in
    --sanitize) sanitize=1 ;;
    --build-only) test_step=0 ;;
    --test-only) build_step=0 ;;
    *) echo "usage: scripts/test.sh [--sanitize] [--build-only | --test-only]" >&2; exit 2 ;;
  esac
done
jobs="${LANTERNHOP_JOBS:-$(nproc)}"

# Let ccache share results between clones of the project in other folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

build=build
flags=()
if [ "$sanitize" = 1 ]; then
  # clang compiles the instrumented test sources in about half GCC's time, and
  # the same build carries libFuzzer's coverage and the fuzz targets
  # (scripts/fuzz.sh runs them from it), so nothing is compiled twice for them.
  build=build-asan
  flags+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLANTERNHOP_SANITIZE=ON -DLANTERNHOP_FUZZ=ON)
fi
if [ "${LANTERNHOP_WERROR:-0}" = 1 ]; then
  flags+=(-DLANTERNHOP_WERROR=ON)
fi

if [ "$build_step" = 1 ]; then
  scripts/setup.sh
  cmake -S . -B "$build" -G Ninja "${flags[@]}" -DLANTERNHOP_BENCH=ON >/dev/null
  cmake --build "$build" --parallel "$jobs"
fi

if [ "$test_step" = 1 ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:halt_on_error=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  # The software rasterizer draws on the calling thread: tests already run
  # side by side, and its own threads only add their hand-offs (a seventh
  # more processor time in the game's suites).
  export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
  # A test program that boots the game holds up to 2.2 GB under the
  # sanitizers, and CTest starts the longest (those) first: on a machine with
  # many cores and no swap, one per core outgrows memory, and the page cache
  # thrashing that follows stalls every suite past its limit. So no more tests
  # run at once than 2.5 GB each of the memory now free allows.
  test_jobs="$(awk -v jobs="$jobs" '/^MemAvailable:/ {
    n = int($2 / (2.5 * 1024 * 1024)); if (n < 1) n = 1; if (n > jobs) n = jobs; print n }' /proc/meminfo)"
  ctest --test-dir "$build" --output-on-failure --parallel "${test_jobs:-$jobs}"
fi
