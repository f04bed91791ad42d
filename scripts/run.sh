#!/usr/bin/env bash
# Set-up, a Release build of the game and of the sample game's data.win (from
# content/), then the game. With a display (DISPLAY or WAYLAND_DISPLAY) it
# opens a window and runs until the window is closed; without one it runs
# headless and ends after a few seconds. Arguments are passed to the game
# (for example "-exit 10" to end a windowed run after ten seconds).
# LANTERNHOP_JOBS sets the build's parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

# Let ccache share results between clones of the project in other folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

build=build-run
jobs="${LANTERNHOP_JOBS:-$(nproc)}"
if [ ! -e "$build/lanternhop" ]; then
  # A cold build (empty compiler cache) of the game and its data measured
  # 18 CPU minutes, of which about 20 seconds ran on one core (links, the
  # data file); ccache's hits make it much shorter.
  awk -v jobs="$jobs" -v build="$build" 'BEGIN {
    printf "First build of the game in %s: about %d minutes with %d jobs (LANTERNHOP_JOBS), less from a warm compiler cache.\n",
      build, int(18 / jobs + 0.33 + 0.999), jobs }'
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DLANTERNHOP_TESTS=OFF -DLANTERNHOP_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$jobs" --target lanternhop lh_sample_data

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/lanternhop" "$@"
fi
echo "No display: running headless for 5 seconds."
exec "$build/lanternhop" "$@" -headless -exit 5
