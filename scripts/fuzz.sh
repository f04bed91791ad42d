#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time: the game-data
# reader and the bytecode checks on a seed corpus that the data-file builder
# makes from tests/fuzz/seeds/*.json (assembled code among them), the
# data-structure text readers on the texts the format's test script builds,
# the JSON readers on tests/fuzz/json_seeds and the save files of
# tests/data/savedata, the skeleton readers on
# tests/fuzz/skeleton_seeds, the kind-2 sprite payload on the seeds its target
# writes, the INI reader on
# tests/fuzz/ini_seeds, the CSV reader on tests/fuzz/csv_seeds, the
# controller mapping reader on
# tests/fuzz/gamepad_seeds, the WebSocket client's frame reader on
# tests/fuzz/websocket_seeds, the socket record's splitter of framed packets
# and its WebSocket server's frame reader on tests/fuzz/socket_seeds, the
# debugger link's requests on the requests
# tests/fuzz/debug_seeds.py writes, the image decoders on the decoders' test images
# and the vector-payload bitmaps tests/fuzz/vector_bitmap_seeds.py writes,
# the saved-game reader on the saved game of its own small world, the game's
# save data and crash records on the save files of tests/data/savedata and
# tests/fuzz/game_save_seeds, the text
# library's markup on tests/fuzz/markup_seeds, and the audio
# library's WAV file,
# WAV image and Ogg Vorbis readers on the WAV test fixtures and Ogg sines
# encoded for them. Any fault the fuzzer or a sanitizer finds fails the run;
# the input that caused it is left in the targets' folder (<build>/tests/fuzz).
#
#   scripts/fuzz.sh [seconds]          (default 60, or $LANTERNHOP_FUZZ_SECONDS; per target)
#   scripts/fuzz.sh --total <seconds>  (one budget shared by all targets, at least 15 s each)
#   scripts/fuzz.sh --build-only       (builds the targets and stops)
#
# LANTERNHOP_FUZZ_BUILD names the build folder (default build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

build_only=0
total=""
case "${1:-}" in
  --build-only) build_only=1; shift ;;
  --total) total="${2:?--total needs seconds}"; shift 2 ;;
esac
seconds="${1:-${LANTERNHOP_FUZZ_SECONDS:-60}}"
build="${LANTERNHOP_FUZZ_BUILD:-build-fuzz}"
fuzz="$build/tests/fuzz"

# The targets are part of a clang sanitizer build (LANTERNHOP_FUZZ). A folder of
# their own gets only what they need, optimised; an existing sanitizer build,
# such as the one CI has just tested, keeps its tests, benchmarks and level and
# only links them.
# LANTERNHOP_WERROR=1 (CI) makes every compiler warning an error here too.
flags=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLANTERNHOP_SANITIZE=ON -DLANTERNHOP_FUZZ=ON)
[ -f "$build/CMakeCache.txt" ] || flags+=(-DLANTERNHOP_TESTS=OFF -DLANTERNHOP_BENCH=OFF -DLANTERNHOP_SANITIZE_OPTIMISE=ON)
[ "${LANTERNHOP_WERROR:-0}" = 1 ] && flags+=(-DLANTERNHOP_WERROR=ON)
cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" --parallel "${LANTERNHOP_JOBS:-$(nproc)}" --target datafile_fuzz ds_text_fuzz code_fuzz json_fuzz ini_fuzz csv_fuzz skeleton_fuzz skeleton_record_fuzz gamepad_mapping_fuzz image_fuzz savegame_fuzz rollback_state_fuzz websocket_frames_fuzz socket_frames_fuzz debug_request_fuzz markup_fuzz game_save_fuzz lh_datawin \
  wav_file_fuzz wav_memory_fuzz vorbis_memory_fuzz audio_fuzz_seeds
[ "$build_only" = 1 ] && exit 0

corpus="$fuzz/corpus"
mkdir -p "$corpus" "$fuzz/ini_corpus" "$fuzz/json_corpus" "$fuzz/skeleton_corpus" "$fuzz/gamepad_corpus" "$fuzz/websocket_corpus" \
  "$fuzz/markup_corpus" "$fuzz/socket_corpus" "$fuzz/csv_corpus" "$fuzz/game_save_corpus"
cp tests/fuzz/ini_seeds/* "$fuzz/ini_corpus/"
cp tests/fuzz/json_seeds/* "$fuzz/json_corpus/"
# The save files the save data's tests read, damaged ones among them, as
# json_parse (strict) reads them: behind the byte that picks that reader.
for save in tests/data/savedata/*.onion; do
  { printf 0; cat "$save"; } > "$fuzz/json_corpus/save_$(basename "$save" .onion)"
done
cp tests/data/savedata/*.onion tests/fuzz/game_save_seeds/* "$fuzz/game_save_corpus/"
cp tests/fuzz/skeleton_seeds/* "$fuzz/skeleton_corpus/"
cp tests/fuzz/gamepad_seeds/* "$fuzz/gamepad_corpus/"
cp tests/fuzz/websocket_seeds/* "$fuzz/websocket_corpus/"
cp tests/fuzz/markup_seeds/* "$fuzz/markup_corpus/"
cp tests/fuzz/socket_seeds/* "$fuzz/socket_corpus/"
cp tests/fuzz/csv_seeds/* "$fuzz/csv_corpus/"
python3 tests/fuzz/debug_seeds.py "$fuzz/debug_corpus"
for manifest in tests/fuzz/seeds/*.json; do
  "$build/tools/datawin/lh_datawin" "$manifest" "$corpus/seed_$(basename "$manifest" .json).win" >/dev/null
done

# Seeds of the text readers: the script's texts, each behind the byte that
# picks its reader (list 0, map 1, grid 2, stack 3, queue 4, priority 5; 8 asks
# for the legacy layout, 16 passes the text as it is).
ds_corpus="$fuzz/ds_corpus"
mkdir -p "$ds_corpus"
n=0
python3 tests/engine/Files/Support/Support_Data_Structures/ds_text_vectors.py encode |
  while IFS=$'\t' read -r kind legacy text _; do
    case "$kind" in list) k=0 ;; map) k=1 ;; grid) k=2 ;; stack) k=3 ;; queue) k=4 ;; *) k=5 ;; esac
    [ "$legacy" = 1 ] && k=$((k + 8))
    n=$((n + 1))
    { printf "\\x$(printf %02x $((k + 16)))"; printf '%s' "$text"; } >"$ds_corpus/seed_$n"
  done

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$fuzz/wav_corpus" "$fuzz/ogg_corpus" "$fuzz/image_corpus" "$fuzz/savegame_corpus" "$fuzz/rollback_corpus"
cp tests/data/images/*.png tests/data/images/*.gif tests/data/images/*.jpg tests/data/images/*.fioq \
  tests/data/images/*.2zoq "$fuzz/image_corpus/"
python3 tests/fuzz/vector_bitmap_seeds.py "$fuzz/image_corpus"
mkdir -p "$fuzz/skeleton_record_corpus"
LANTERNHOP_SKELETON_RECORD_SEED="$fuzz/skeleton_record_corpus" "$fuzz/skeleton_record_fuzz" >/dev/null
ASAN_OPTIONS=detect_leaks=0 LANTERNHOP_SAVEGAME_SEED="$fuzz/savegame_corpus/seed_world" "$fuzz/savegame_fuzz" >/dev/null
ASAN_OPTIONS=detect_leaks=0 LANTERNHOP_ROLLBACK_SEED="$fuzz/rollback_corpus" "$fuzz/rollback_state_fuzz" >/dev/null
cp tests/data/audio/*.wav "$fuzz/wav_corpus/"
"$fuzz/audio_fuzz_seeds" "$fuzz/ogg_corpus"

# A shared budget is split evenly; a target added later lengthens the run only
# once the share would fall below the floor, under which a target hardly gets
# past its seeds.
if [ -n "$total" ]; then
  count="$(grep -c '^run [a-z_]*_fuzz ' scripts/fuzz.sh)"
  seconds=$((total / count))
  [ "$seconds" -ge 15 ] || seconds=15
  echo "== $count targets, $seconds s each"
fi
# Standard output carries the engine's debug lines; the fuzzer reports on
# standard error.
#
# The targets run side by side, as many at once as LANTERNHOP_JOBS (default:
# every core): each is bounded by time, so on a machine of two cores the
# phase takes half the wall-clock time it would one after another. Each
# target's report is printed whole once all have ended, in this order.
cd "$fuzz"
fuzz_jobs="${LANTERNHOP_JOBS:-$(nproc)}"
rm -rf logs
mkdir -p logs
targets=()
run() {
  local target="$1" corpus="$2" length="$3" timeout="${4:-10}"
  while [ "$(jobs -rp | wc -l)" -ge "$fuzz_jobs" ]; do wait -n || true; done
  targets+=("$target")
  (
    status=0
    "./$target" -max_total_time="$seconds" -max_len="$length" -timeout="$timeout" -rss_limit_mb=2048 \
      -close_fd_mask=1 -print_final_stats=1 "$corpus" >"logs/$target.log" 2>&1 || status=$?
    echo "$status" >"logs/$target.status"
  ) &
}
report() {
  wait
  local target failed=0
  for target in "${targets[@]}"; do
    echo "== $target"
    cat "logs/$target.log"
    if [ "$(cat "logs/$target.status" 2>/dev/null || echo 1)" != 0 ]; then
      echo "== $target failed"
      failed=1
    fi
  done
  return "$failed"
}
run datafile_fuzz corpus 16384
# The bytecode target starts from the same data files (the seeds with
# assembled code among them), in a corpus of its own.
mkdir -p code_corpus
cp corpus/seed_* code_corpus/
run code_fuzz code_corpus 16384
run ds_text_fuzz ds_corpus 8192
run json_fuzz json_corpus 8192
run ini_fuzz ini_corpus 4096
run csv_fuzz csv_corpus 4096
run skeleton_fuzz skeleton_corpus 16384
run skeleton_record_fuzz skeleton_record_corpus 16384
run gamepad_mapping_fuzz gamepad_corpus 4096
run image_fuzz image_corpus 16384
run savegame_fuzz savegame_corpus 16384
run rollback_state_fuzz rollback_corpus 16384
run websocket_frames_fuzz websocket_corpus 8192
run socket_frames_fuzz socket_corpus 8192
run debug_request_fuzz debug_corpus 8192
# A few bytes of markup may ask for 100,000 glyphs ([nbsp,100000]), which a
# sanitizer build lays out in seconds.
run markup_fuzz markup_corpus 4096 60
run game_save_fuzz game_save_corpus 8192
# The WAV targets share their corpus: each finds inputs the other can use.
run wav_file_fuzz wav_corpus 16384
run wav_memory_fuzz wav_corpus 16384
run vorbis_memory_fuzz ogg_corpus 16384
report
