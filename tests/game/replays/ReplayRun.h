#pragma once
// Recorded runs of the game: the game's own data with the run's room added
// (data-replay.win), booted as it ships, taken from the title room to the
// run's room by the game manager's developer jump, and run headless with the
// runner's "-record" or "-playback", as the player's game runs: its Draw
// events on every frame and its audio on, through SDL's dummy output. Each
// run is a child process of its own with a folder of its own (the data, an
// empty save area), started with LANG=C and the Steam stand-in answering
// "not running" (unless the run asks for its test mode), so that nothing a
// run leaves behind reaches another; playbacks run side by side.
//
// A run logs, after every frame, the player's x, y, hspd, vspd and state
// name and the game manager's camera position as one readable line (with
// RunWatch::Level also the level's onion counters and every crab's place and
// state), and a checksum of that line; at its end, the end state. Nothing of
// this is in the game: the harness reads it between frames.
//
// A recording run presses the keys of a key script, timed from the first
// frame of the run's room; a playback presses nothing and runs for as many
// frames as its recording holds. A run whose room is the title room starts
// where the game does and takes the game's own way on (its menu): the
// developer jump is for runs that begin in a level.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/core/ManagerGame.h"
#include "tests/game/replays/KeyScript.h"

namespace replay_test {


struct RunResult {
    std::string failure;                // empty when the run went to its end
    std::vector<std::string> trace;     // per frame: "<frame> <state line>"
    std::vector<std::string> checksums; // per frame: "<frame> <8 hex digits>"
    std::string endState;               // "<name> <value>" lines
    std::string save;                   // the save file the run left ("<missing>" when none)
    std::string output;                 // the game's output, for a failure's message
    // With ReplayGame::KeepLastFrame: the application surface after the
    // last frame, RGBA rows from the top.
    std::string screen;
    int32_t screenW = 0, screenH = 0;
    // With ReplayGame::PadFrom: the first frame after which player 0's
    // device is a gamepad (-1 when it never was).
    int64_t padFrame = -1;
};

namespace replay_run {
// A number as a state line shows it: exactly, in 17 digits.
std::string ShownReal(double value);
// A bot's tunable: the number in the environment variable of that name, or
// the fallback; a run can then be tried with other values without a rebuild.
double Tunable(const std::string& variable, double fallback);
} // namespace replay_run

// Reads a whole file ("" when it cannot be read); splits a text into lines.
std::string ReadText(const std::string& path);
std::vector<std::string> SplitLines(const std::string& text);

// For runs made on request (probes, pictures): a run's trace, then its
// failure and the tail of the game's output, into a text file; and the last
// frame it kept (ReplayGame::KeepLastFrame) as a binary PPM.
void WriteRunTrace(const RunResult& run, const std::string& path);
void WriteLastFramePpm(const RunResult& run, const std::string& path);

// A line of a committed run's trace read back: its frame and its sections
// (split at " | "), each known by its first word: "x" (the player's), "cam",
// "onions" (the level's counters), or the word a run's own pieces start
// with ("pieces", "blocks", "moles", "enemies", ...).
struct TraceLine {
    int64_t frame = 0;
    std::vector<std::pair<std::string, std::string>> sections; // first word, the words after it

    // The words after a section's first word ("" when the line has none).
    std::string Section(const std::string& first) const;
    // A section of name-value pairs whose first word is the first name
    // ("x 1 y 2", "onions 3 collected 3"), the values as numbers; and the
    // pairs after a section's first word ("pieces a 1 b 2"). Empty when the
    // line has no such section.
    std::map<std::string, double> Values(const std::string& first) const;
    std::map<std::string, double> Listed(const std::string& first) const;
    // One of the player's values, NaN when the line shows no player (or not
    // that value); the player's state, "" when it shows none.
    double Player(const std::string& name) const;
    std::string State() const;
};
TraceLine ReadTraceLine(const std::string& line);
// A committed run's trace (CommittedRunFile(run, ".trace")), line by line.
std::vector<TraceLine> CommittedTrace(const std::string& run);

// What a run's state line shows: the player and the camera; also the
// level's onion counters and its crabs; also the HUD's texts (all but the
// timer's, which follows the clock rather than the run); also the menu
// stack and the shown pause page's highlight, lockout and focus; or, in
// place of the level and HUD, the level select's television: its angle,
// state, shown level and the save's cursor; or, beside the player and the
// camera, the camera's dead-zone margins, every cannon's place, aim, load
// and launch step and the camera zones' weights (with, at the end, the
// shots each cannon fired over the run).
enum class RunWatch { Player, Level, Slice, Menu, Select, Cannon };

// A committed run's file in tests/game/replays: "<run>.keys", ".rec" (or
// ".rec.gz"), ".rec.seed", ".checksums", ".trace", ".end", and ".save" for a
// run that leaves a save file.
std::string CommittedRunFile(const std::string& run, const std::string& suffix);
// The bytes of a committed run's recording, compressed or not ("" when it
// has none).
std::string ReadCommittedRecording(const std::string& run);
// Checks that the committed recording of a run is its key script, frame by
// frame: the keys down where the script holds them, no other key or button,
// ending where the script does (a script edited without recording again).
void ExpectRecordingHoldsItsKeyScript(const std::string& run);

class ReplayGame : public manager_test::ManagerGame {
protected:
    // Plays a committed run back headless three times at once (or as many
    // as playbacks says): each gives the committed per-frame checksums and
    // end state (and save file, where the run has one committed), and the
    // same as the others. A long run (a segment of the whole game) plays
    // back once: its recording and the playback made as it was recorded
    // gave the same checksums before they were committed, and this playback
    // is the third run from the one seed.
    void ExpectCommittedRun(const std::string& run, const std::string& room, RunWatch watch, int playbacks = 3);
    // Records the run again from its key script, plays it back once and,
    // when the playback repeats the recording, writes the committed files;
    // prints the player's states over the run for whoever records.
    void RecordCommittedRun(const std::string& run, const std::string& room, RunWatch watch);
    // Recordings committed from here on are kept gzip-compressed
    // ("<run>.rec.gz"): a long run's input records repeat from frame to
    // frame and pack to a few hundredths of their size.
    void KeepRecordingCompressed() { compressed_ = true; }

    // Records the run again from its key script with the script's changes
    // from padFrom on made on a controller (PadFrom); the run gives the
    // committed per-frame checksums and end state. The frame from which
    // player 0 holds the controller, or -1 when it never does.
    int64_t ExpectPadRunGivesCommittedRun(const std::string& run, const std::string& room, RunWatch watch,
                                          int64_t padFrom);

    // Records the run into the recording file (and its seed file beside it)
    // pressing the script's keys, in the room of that name.
    RunResult Record(const std::string& room, const KeyScript& keys, const std::string& recording);
    // Plays the recording back in that many runs at once, the jump going to
    // the room of that name.
    std::vector<RunResult> Play(const std::string& room, const std::string& recording, int runs);
    // Runs from here on keep what their last frame drew.
    void KeepLastFrame() { keepScreen_ = true; }
    // Runs from here on play the data file the game ships with (the one
    // scripts/run.sh builds) in place of the one with the runs' rooms: for
    // a run that starts at the title and takes the game's own way on.
    void UseShippedData() { shippedData_ = true; }
    // Recording runs from here on make the key script's changes from that
    // script frame on with a controller, an SDL virtual one attached once
    // the game has started, in place of the keyboard: the arrows on the
    // d-pad, z on the south face button and x on the west one.
    void PadFrom(int64_t frame) { padFrom_ = frame; }
    // Runs from here on also show what watch gives for a run's own pieces:
    // after " | " on each frame's state line (watch(" ")) and as lines of
    // their own at the end state's end (watch("\n")). It is called in the
    // run's process between frames, where the fixture's readers (Instances,
    // Number, ...) read the running game.
    void WatchAlso(std::function<std::string(const char* between)> watch) { also_ = std::move(watch); }
    // Runs from here on find these files (name, content) beside their game,
    // as included files of the game.
    void WithFiles(std::vector<std::pair<std::string, std::string>> files) { files_ = std::move(files); }
    // Runs from here on start with this save file in their save area (a
    // run that goes on from where another left the game).
    void StartFromSave(std::string bytes) { startSave_ = std::move(bytes); }
    // Runs from here on start with the Steam stand-in in its test mode with
    // these settings (SteamTestMode.h), so that it answers as a running
    // Steam and logs each call to the run's output; "" keeps it answering
    // "not running", as every run does by default.
    void WithSteamTestMode(std::string settings) { steam_ = std::move(settings); }
    // The runs the last ExpectCommittedRun played, for what a test checks
    // beyond the checksums (their output, their save).
    const std::vector<RunResult>& LastPlaybacks() const { return played_; }
    // An instance's state for a watch to show: a global function by its
    // name; a method by the first of the held variables of the instance's
    // own that holds it (its start state, held only in ini_state, by that).
    std::string StateOf(CInstance* instance, std::span<const char* const> held) const;

private:
    RunWatch watch_ = RunWatch::Player;
    bool keepScreen_ = false;
    bool shippedData_ = false;
    int64_t padFrom_ = -1;
    std::function<std::string(const char* between)> also_;
    std::vector<std::pair<std::string, std::string>> files_;
    std::string steam_;
    std::string startSave_;
    bool compressed_ = false;
    std::vector<RunResult> played_;

    // A committed run's recording as a file to play: "<run>.rec", or one
    // kept compressed, inflated into this test's folder with its seed file.
    std::string CommittedRecording(const std::string& run);

    // Starts a run in a child process (its id, or -1); collects what it left
    // in this test's folder under its tag.
    int Spawn(const std::string& tag, const std::string& room, const KeyScript* keys, const std::string& recording);
    RunResult Collect(int child, const std::string& tag) const;
    // The run itself, in the child, on this fixture: 0 when it went to its
    // end; what it logs goes to the folder outputs.
    int RunHere(const std::string& outputs, const std::string& tag, const std::string& room, const KeyScript* keys,
                const std::string& recording);
    // After a frame: the title room's manager, once, sent on to the room.
    void JumpFromTitle(const std::string& room);
    std::string StateLine() const;
    std::string WatchedLine() const; // the state line without the run's own pieces
    // A variable as the state line shows it; the name of the player's state.
    std::string Shown(CInstance* instance, const char* name) const;
    std::string StateName(CInstance* player) const;
    std::string EndState() const;
    std::string WatchedEnd() const; // the end state without the run's own pieces
    // The level's part of the state line and of the end state (RunWatch::Level).
    std::string LevelState(const char* between) const;
    // The HUD's texts as its elements build them (RunWatch::Slice).
    std::string HudState(const char* between) const;
    // The menu stack and the shown page's state (RunWatch::Menu).
    std::string MenuState(const char* between) const;
    // The level select's television (RunWatch::Select).
    std::string SelectState(const char* between) const;
    // The cannons and camera zones (RunWatch::Cannon); after a frame, the
    // shot a cannon fired in it counted.
    std::string CannonState(const char* between) const;
    std::string CannonShots(const char* between) const;
    void CountShots();
    std::map<int32_t, int> shots_;

    bool jumped_ = false;
};

} // namespace replay_test
