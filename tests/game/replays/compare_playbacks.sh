#!/usr/bin/env bash
# Plays committed whole-game segments back every way a player's game or the
# tests play them, and compares what the playbacks leave: the game executable
# in a window (under an Xvfb server of its own) and headless, each with its
# sound on SDL's dummy output and with -noaudio, and the replay fixture
# (test_game_replays). Each playback logs the checksum of the game's state
# after every frame (LH_FRAME_CHECKSUMS); the logs must agree line for line
# over the recording's frames, and the save file each game leaves must hold
# what the segment's committed .save holds. A segment after the first starts
# from the committed save of the one before, as the fixture does.
#
#   tests/game/replays/compare_playbacks.sh [build folder, default build] [segment ...]
#
# Segments default to game_w1_run game_w2_run game_w3_run game_end_run. The
# build folder needs lanternhop, data.win (target lh_sample_data) and
# tests/test_game_replays. LH_COMPARE_MODES limits the playbacks (default
# "window window-noaudio headless headless-noaudio fixture"); LH_COMPARE_DIR
# keeps the logs in that folder instead of a temporary one. The modes of a
# segment play side by side, each paced at the game's speed (the fixture
# unpaced); the whole game takes about ten minutes a segment. Exit status 0
# when every segment's playbacks agree, 1 otherwise.
#
# A game that ends before it has logged the recording's frames is reported
# with its exit status; a crash leaves the game's crash report (a backtrace)
# in its mode's folder, and the logs of a run where anything failed are kept
# (their folder is named at the end).
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
replays="$root/tests/game/replays"
build=$(cd "${1:-$root/build}" && pwd)
shift || true
segments=("$@")
[ ${#segments[@]} -gt 0 ] || segments=(game_w1_run game_w2_run game_w3_run game_end_run)
read -r -a modes <<< "${LH_COMPARE_MODES:-window window-noaudio headless headless-noaudio fixture}"
frame_bytes=5138 # one frame of a recording (IO_RawFrameBytes)

for need in "$build/lanternhop" "$build/data.win" "$build/tests/test_game_replays"; do
  [ -e "$need" ] || { echo "missing $need: build lanternhop, lh_sample_data and test_game_replays" >&2; exit 2; }
done

work=${LH_COMPARE_DIR:-$(mktemp -d)}
mkdir -p "$work"
pids=()
failed=0
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "${LH_COMPARE_DIR:-}" ]; then
    :
  elif [ "$failed" != 0 ]; then
    echo "the playbacks' logs are kept in $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

display=""
for mode in "${modes[@]}"; do
  case "$mode" in
    window|window-noaudio) ;;
    headless|headless-noaudio|fixture) continue ;;
    *) echo "no playback mode $mode" >&2; exit 2 ;;
  esac
  [ -z "$display" ] || continue
  # A free display number: another server (another run of this script
  # among them) may take the same one between the look and the start, and
  # then this server ends at once, finding the number locked; the next is
  # tried.
  for number in $(seq 90 189); do
    [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ] || continue
    Xvfb ":$number" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 60); do
      kill -0 "$xvfb" 2>/dev/null || break
      [ -e "/tmp/.X11-unix/X$number" ] && break
      sleep 0.5
    done
    sleep 1
    if kill -0 "$xvfb" 2>/dev/null && [ -e "/tmp/.X11-unix/X$number" ]; then
      pids+=("$xvfb")
      display=":$number"
      break
    fi
    kill "$xvfb" 2>/dev/null || true
  done
  [ -n "$display" ] || { echo "Xvfb did not start (see $work/xvfb.log)" >&2; exit 2; }
done
for mode in "${modes[@]}"; do
  case "$mode" in window|window-noaudio|headless|headless-noaudio|fixture) ;; *) echo "no playback mode $mode" >&2; exit 2 ;; esac
done

# Lines of a file (0 when it is missing).
lines() { if [ -e "$1" ]; then wc -l < "$1"; else echo 0; fi; }

# The save a game left in its data folder, or the fixture's copy of it.
same_save() {
  python3 "$root/tests/game/core/same_json.py" "$1" "$2" 2>/dev/null || echo "unreadable"
}

for run in "${segments[@]}"; do
  seg="$work/$run"
  mkdir -p "$seg"
  if [ -e "$replays/$run.rec.gz" ]; then
    gzip -dc "$replays/$run.rec.gz" > "$seg/$run.rec"
  else
    cp "$replays/$run.rec" "$seg/$run.rec"
  fi
  cp "$replays/$run.rec.seed" "$seg/"
  frames=$(( $(stat -c %s "$seg/$run.rec") / frame_bytes ))
  case "$run" in
    game_w1_run) before="" ;;
    game_w2_run) before=game_w1_run ;;
    game_w3_run) before=game_w2_run ;;
    game_end_run) before=game_w3_run ;;
    *) echo "no whole-game segment $run" >&2; exit 2 ;;
  esac

  declare -A game_pid=() ended=()
  for mode in "${modes[@]}"; do
    dir="$seg/$mode"
    mkdir -p "$dir/data/Lanternhop/default"
    [ -z "$before" ] || cp "$replays/$before.save" "$dir/data/Lanternhop/default/tumbosave.onion"
    env_common=(LANG=C "XDG_DATA_HOME=$dir/data" "LH_FRAME_CHECKSUMS=$dir/sums" SDL_AUDIODRIVER=dummy)
    case "$mode" in
      fixture)
        # The fixture reads the save it starts from and the save it leaves
        # itself; its log is written beside the name given, per run.
        (cd "$build/tests" && env -u DISPLAY -u WAYLAND_DISPLAY "${env_common[@]}" LP_NUM_THREADS=0 \
          "$build/tests/test_game_replays" --gtest_filter="$(case "$run" in
            game_w1_run) echo 'GameWorld1Run.*' ;; game_w2_run) echo 'GameWorld2Run.*' ;;
            game_w3_run) echo 'GameWorld3Run.*' ;; game_end_run) echo 'GameEndRun.*' ;; esac)" \
          >"$dir/output.txt" 2>&1; echo $? >"$dir/status") &
        ;;
      *)
        args=(-game "$build/data.win" -playback "$seg/$run.rec" -minidumpdir "$dir/crash")
        extra=()
        case "$mode" in
          window) extra=("DISPLAY=$display" SDL_VIDEODRIVER=x11) ;;
          window-noaudio) extra=("DISPLAY=$display" SDL_VIDEODRIVER=x11); args+=(-noaudio) ;;
          headless) args+=(-headless) ;;
          headless-noaudio) args+=(-headless -noaudio) ;;
        esac
        env -u DISPLAY -u WAYLAND_DISPLAY "${env_common[@]}" "${extra[@]}" "$build/lanternhop" "${args[@]}" \
          >"$dir/output.txt" 2>&1 &
        ;;
    esac
    game_pid[$mode]=$!
    pids+=($!)
  done

  # A game runs on past the recording's last frame until it is stopped: it
  # is stopped once it has logged every frame of the recording (or has ended).
  for mode in "${modes[@]}"; do
    pid=${game_pid[$mode]}
    if [ "$mode" = fixture ]; then
      wait "$pid" || true
      continue
    fi
    while kill -0 "$pid" 2>/dev/null && [ "$(lines "$seg/$mode/sums")" -lt "$frames" ]; do sleep 2; done
    if kill "$pid" 2>/dev/null; then
      wait "$pid" 2>/dev/null || true
      continue
    fi
    # It ended by itself: how, and what its crash report says.
    status=0
    wait "$pid" 2>/dev/null || status=$?
    [ "$status" != 0 ] || [ "$(lines "$seg/$mode/sums")" -lt "$frames" ] || continue
    how="exit status $status"
    [ "$status" -le 128 ] || how="signal $(kill -l $((status - 128)) 2>/dev/null || echo $((status - 128)))"
    report=$(ls "$seg/$mode/crash/"*.txt 2>/dev/null | head -n 1 || true)
    [ -z "$report" ] || how="$how, crash report $report ($(grep -m 1 '^Fault address\|^Sent by' "$report" || true))"
    ended[$mode]="; the game ended by $how"
  done

  # The logs: the first mode's against each other one, over the recording.
  reference=""
  for mode in "${modes[@]}"; do
    log="$seg/$mode/sums"
    [ "$mode" != fixture ] || log=$(ls "$seg/fixture/sums".* 2>/dev/null | head -n 1 || true)
    head -n "$frames" "${log:-/dev/null}" > "$seg/$mode.frames" 2>/dev/null || : > "$seg/$mode.frames"
    got=$(lines "$seg/$mode.frames")
    if [ -z "$reference" ]; then
      reference=$mode
      verdict="logged $got of $frames frames"
      [ "$got" -eq "$frames" ] || failed=1
    elif cmp -s "$seg/$reference.frames" "$seg/$mode.frames"; then
      verdict="same $got frames as $reference"
    else
      # awk stops at the first difference, which ends paste by a broken
      # pipe: under pipefail that status must not end the script.
      at=$(paste -d' ' "$seg/$reference.frames" "$seg/$mode.frames" | awk '$1 != $3 || $2 != $4 { print $1; exit }' || true)
      verdict="left $reference at frame ${at:-?} ($got frames logged)"
      failed=1
    fi
    if [ "$mode" = fixture ]; then
      status=$(cat "$seg/fixture/status" 2>/dev/null || echo "?")
      save="fixture test exit status $status (it compares the committed checksums, end state and save)"
      [ "$status" = 0 ] || failed=1
    else
      save_file="$seg/$mode/data/Lanternhop/default/tumbosave.onion"
      if [ -e "$save_file" ]; then
        save="save $(same_save "$save_file" "$replays/$run.save") as committed"
      else
        save="no save"
      fi
      [ "$save" = "save same as committed" ] || failed=1
    fi
    [ -z "${ended[$mode]:-}" ] || failed=1
    printf '%-13s %-17s %s; %s%s\n' "$run" "$mode" "$verdict" "$save" "${ended[$mode]:-}"
  done
done
exit "$failed"
