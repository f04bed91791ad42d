#!/bin/sh
# Makes the player's recorded run again from its key script: builds the
# replay test, records player_run.keys headless into player_run.rec (with
# its .seed), plays it back once, writes player_run.checksums, .trace and
# .end when the playback repeats the recording run, then runs the replay
# test on what it wrote. Re-record after a change the run should show;
# a replay that drifts without one is a fault to find.
#   tests/game/replays/record_player_run.sh [build folder, default build-asan]
set -eu
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:-$root/build-asan}
: "${ASAN_OPTIONS:=detect_leaks=1:abort_on_error=1:halt_on_error=1}"
: "${UBSAN_OPTIONS:=print_stacktrace=1:halt_on_error=1}"
export ASAN_OPTIONS UBSAN_OPTIONS
cmake --build "$build" --parallel 2 --target test_game_replays
"$build/tests/test_game_replays" --gtest_also_run_disabled_tests --gtest_filter='PlayerRunReplay.DISABLED_Record'
"$build/tests/test_game_replays"
