#!/bin/sh
# Makes a recorded run again from its key script: builds the replay test,
# records <run>.keys headless into <run>.rec (a long run's into .rec.gz; with
# its .seed), plays it back once, writes <run>.checksums, .trace and .end when
# the playback repeats the recording run, then runs the replay test on what it
# wrote. Re-record after a change the run should show; a replay that drifts
# without one is a fault to find.
#   tests/game/replays/record_run.sh <run> [build folder, default build-asan]
# where <run> is one of the runs the case below names (player_run, slice_run, ...).
set -eu
root=$(cd "$(dirname "$0")/../../.." && pwd)
run=${1:?which run: one of the runs record_run.sh names in its case list}
build=${2:-$root/build-asan}
case "$run" in
  player_run) recorder='PlayerRunReplay.DISABLED_Record' ;;
  onion_run) recorder='OnionRunReplay.DISABLED_Record' ;;
  slice_run) recorder='SliceRunReplay.DISABLED_Record' ;;
  pause_run) recorder='PauseRunReplay.DISABLED_Record' ;;
  keybind_run) recorder='KeybindRunReplay.DISABLED_Record' ;;
  select_run) recorder='SelectRunReplay.DISABLED_Record' ;;
  game_w1_run) recorder='GameSegment.DISABLED_Record'; export GAME_SEGMENT=1 ;;
  game_w2_run) recorder='GameSegment.DISABLED_Record'; export GAME_SEGMENT=2 ;;
  game_w3_run) recorder='GameSegment.DISABLED_Record'; export GAME_SEGMENT=3 ;;
  game_end_run) recorder='GameSegment.DISABLED_Record'; export GAME_SEGMENT=4 ;;
  dig_run) recorder='DigRunReplay.DISABLED_Record' ;;
  blocks_run) recorder='BlocksRunReplay.DISABLED_Record' ;;
  cannon_run) recorder='CannonRunReplay.DISABLED_Record' ;;
  destructibles_run) recorder='DestructiblesRunReplay.DISABLED_Record' ;;
  movers_run) recorder='MoversRunReplay.DISABLED_Record' ;;
  small_enemies_run) recorder='SmallEnemiesRunReplay.DISABLED_Record' ;;
  moles_run) recorder='MolesRunReplay.DISABLED_Record' ;;
  roaches_run) recorder='RoachesRunReplay.DISABLED_Record' ;;
  pigeons_run) recorder='PigeonsRunReplay.DISABLED_Record' ;;
  collectibles_run) recorder='CollectiblesRunReplay.DISABLED_Record' ;;
  rails_run) recorder='RailsRunReplay.DISABLED_Record' ;;
  liquids_run) recorder='LiquidsRunReplay.DISABLED_Record' ;;
  water_run) recorder='WaterRunReplay.DISABLED_Record' ;;
  gator_run) recorder='GatorRunReplay.DISABLED_Record' ;;
  gator_fight_run) recorder='GatorFightRunReplay.DISABLED_Record' ;;
  fishpig_run) recorder='FishpigRunReplay.DISABLED_Record' ;;
  fishpig_fight_run) recorder='FishpigFightRunReplay.DISABLED_Record' ;;
  shrewy_run) recorder='ShrewyRunReplay.DISABLED_Record' ;;
  brimble_run) recorder='BrimbleRunReplay.DISABLED_Record' ;;
  brimble_fight_run) recorder='BrimbleFightRunReplay.DISABLED_Record' ;;
  wind_run) recorder='WindRunReplay.DISABLED_Record' ;;
  rival_run) recorder='RivalRunReplay.DISABLED_Record' ;;
  forest_run) recorder='ForestRunReplay.DISABLED_Record' ;;
  minigame_run) recorder='MinigameRunReplay.DISABLED_Record' ;;
  deco_run) recorder='DecoRunReplay.DISABLED_Record' ;;
  race_room_run) recorder='RaceRoomRunReplay.DISABLED_Record' ;;
  race_loss_run) recorder='RaceLossRunReplay.DISABLED_Record' ;;
  w0_l0_00_run) recorder='W0L0_00RunReplay.DISABLED_Record' ;;
  w0_l0_01_run) recorder='W0L0_01RunReplay.DISABLED_Record' ;;
  w0_l1_02_run) recorder='W0L1_02RunReplay.DISABLED_Record' ;;
  w0_l3_00_run) recorder='W0L3_00RunReplay.DISABLED_Record' ;;
  oldburrow_run) recorder='OldburrowRunReplay.DISABLED_Record' ;;
  *) echo "no run $run" >&2; exit 2 ;;
esac
: "${ASAN_OPTIONS:=detect_leaks=1:abort_on_error=1:halt_on_error=1}"
: "${UBSAN_OPTIONS:=print_stacktrace=1:halt_on_error=1}"
export ASAN_OPTIONS UBSAN_OPTIONS
cmake --build "$build" --parallel 2 --target test_game_replays
"$build/tests/test_game_replays" --gtest_also_run_disabled_tests --gtest_filter="$recorder"
"$build/tests/test_game_replays"
