#pragma once
// The shared fixture of the game's tests: a small game built with the
// data-file builder (objects, one room, whatever assets a test adds) and run
// in this process by the real runner, headless and silent, on the compiled
// table the test program links (the game's own, lh_game). A test describes
// the data, starts the game, runs frames, presses keys through the engine's
// key injection and reads instances and variables by name.
//
// Code is named, never numbered: an event, a placed instance's code or a
// script gives the compiled unit's name ("qvl_Object_obj_tumbo_Step_0"), and
// the fixture takes its code index from the linked table, so record i stays
// code entry i.
//
// Frames run back to back and the game clock is stepped (GameClock.h): every
// frame is one frame at the game speed for delta_time, get_timer,
// current_time and the time sources, so a test may count frames and expect
// exact times. Main thread only; one game at a time.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TempFolders.h"
#include "tools/datafile/GameDataProject.h"

class CInstance;
struct RValue;

namespace game_test {

// An event of an object and the unit that handles it.
struct EventCode {
    int32_t kind;
    int32_t subkind;
    std::string unit; // compiled unit name; empty for an event without code
};

// The code index of a unit of the linked compiled table, or -1 (with a test
// failure naming it) when the table has no unit of that name. May be asked
// while the game runs: the game's code stays bound.
int32_t UnitIndex(const std::string& name);

// The scripts a game's code fragment (the JSON the code generator writes
// beside the compiled table) lists, as the game's data lists them: a
// function's statics are its script's. With globalInit, also the start-up
// bodies in their order. Empty, with a test failure, when the file cannot
// be read.
std::vector<ScriptChunkScript> CodeFragmentScripts(const char* path, std::vector<int32_t>* globalInit = nullptr);

// A sprite without images whose whole w × h box collides, its origin at the
// centre.
SpriteChunkSprite BoxSprite(const char* name, int32_t w, int32_t h);

class GameFixture : public ::testing::Test {
protected:
    // The room's name and size; the game runs at 60 frames a second.
    static constexpr const char* kRoomName = "rm_test";
    static constexpr const char* kLayerName = "front_layer";

    GameFixture();
    ~GameFixture() override;

    // ---- the data ---------------------------------------------------------------------------

    // The project as built so far, for what the helpers below do not cover
    // (sprites, sounds, more rooms). Its room 0 is the test room.
    GameDataProject& Project() { return project_; }
    RoomChunkRoom& Room() { return (*project_.rooms)[0]; }

    // Adds an object; its index. parent is an object name ("" for none).
    int32_t AddObject(const std::string& name, const std::vector<EventCode>& events = {},
                      const std::string& parent = "", bool persistent = false);
    // Places an instance of an object in the room on the front layer; its id
    // (the next free id from 100001 unless given).
    int32_t Place(const std::string& object, int32_t x, int32_t y, int32_t id = -1,
                  const std::string& preCreateUnit = "", const std::string& createUnit = "");
    // The room's own creation code.
    void SetRoomCode(const std::string& unit);
    // A script asset whose body is the unit; with globalInit, the body runs
    // at start-up in the order such scripts were added.
    void AddScript(const std::string& name, const std::string& unit, bool globalInit = false);
    // Runs the game on a data file made elsewhere (the sample's data.win) in
    // place of the one the helpers above describe.
    void UseDataFile(const std::string& path) { dataFile_ = path; }

    // ---- running ----------------------------------------------------------------------------

    // The game starts with its audio on (-noaudio off) from the next Start;
    // the test picks the output it runs on (SDL's driver, the library's clock).
    void EnableAudio() { audio_ = true; }

    // Builds the data into a folder of the test and starts the game up to the
    // end of the first room's start. options go to the runner's command line
    // as the game executable's would (e.g. {"-playback", file}). False, with
    // a test failure, when the game did not start.
    bool Start(const std::vector<std::string>& options = {});
    // Runs n whole frames; stops early, false, once the game has asked to end.
    bool RunFrames(int n);
    // Presses or releases a key (a virtual key code): the game sees the change
    // from the next frame on, as it would a real key.
    void PressKey(int32_t key);
    void ReleaseKey(int32_t key);
    // Moves the mouse to a point of the window, in window pixels, or to the
    // window pixel that shows a room point through a view (as the last
    // frame drew it); presses or releases a mouse button (1 left, 2 right,
    // 3 middle) where the mouse is. Like a real mouse's, each change reaches
    // the window's messages at the end of the next frame and the game sees
    // it in the frame after; a release pumped with its press leaves only
    // the release, so a click needs a frame between the two.
    void MoveMouse(int32_t x, int32_t y);
    void MoveMouseToRoom(double x, double y, int32_t view = 0);
    void PressMouse(int32_t button = 1);
    void ReleaseMouse(int32_t button = 1);
    // The scene (the application surface and the frame) is rasterized only
    // for a test that reads what was drawn there: the others, most of the
    // game's tests, skip the software rasterizer, which would be most of
    // their time. The device still checks and counts every draw, and draws
    // into the game's own surfaces, which it reads back (its fonts are baked
    // so), are made until SkipSurfaceRasterizing (the sample's boot turns it
    // on once the fonts are baked). A test that reads the scene's or a
    // surface's pixels calls this, before or after Start (in a suite that
    // shares one game, after the suite's game is up); one that reads them
    // without it fails, naming this.
    void KeepRasterizing();
    // For a test whose checks read no pixels at all (a recorded run's
    // checksums follow the game's state): while the scene is skipped, the
    // draws into the game's own surfaces are left out too, the game's code
    // still running whole. Any read of what they would have drawn counts
    // (SkippedReads), the font bakes of the boot among them, so it is turned
    // on once the game is up, for the running game only (every Start draws
    // its surfaces again); it holds for the tests a suite's shared game
    // passes on to, until one keeps its draws.
    void SkipSurfaceRasterizing();
    // Reads of pixels that draws left out should have written, since Start
    // (or TakeKeptGame).
    uint64_t SkippedReads() const;
    // Ends the game and the runner (also done when the test ends).
    void Stop();
    bool Running() const { return running_; }

    // ---- a suite's shared game ---------------------------------------------------------------

    // Booting is most of a game test's time, so the tests of a suite may
    // share one game. A test that leaves the game as it found it ends with
    // KeepGame: the game stays up, with its folder, instead of ending with
    // the test (unless the test failed, or pressed keys or moved the mouse
    // and has not let go of them since, whose leftovers would sway the
    // next). The suite's next test takes it up with TakeKeptGame (false when
    // none is kept) and works on it as on a game it started. The kept game
    // ends with the suite, or when a test starts a game of its own.
    void KeepGame();
    // A test that pressed keys or used the mouse may keep its game once it
    // has let go: this releases the keys and buttons it still holds, puts
    // the mouse back in the window's corner, where the pointer starts, and
    // runs two frames, so that the game has seen all of it. What the game
    // made of the input stays (the device it used last), for its suite to
    // answer for.
    void LetGoOfInput();
    bool TakeKeptGame();
    static void EndKeptGame();
    static void TearDownTestSuite() { EndKeptGame(); }

    // ---- reading ---------------------------------------------------------------------------------

    // The live instances of an object (or of its children) in the current
    // room, in the room's order; the one with an id; the n-th of an object.
    std::vector<CInstance*> Instances(const std::string& object) const;
    CInstance* InstanceById(int32_t id) const;
    // Whether an instance a test was handed is still live in the current
    // room. The pointer is compared, never followed: once destroyed, the
    // instance's memory is the collector's to free within a few frames.
    bool IsLiveInstance(const CInstance* instance) const;
    CInstance* InstanceOf(const std::string& object, size_t n = 0) const;
    // An instance variable or a global variable, as a copy the caller frees
    // (undefined when it does not exist); and as a number (NaN when not one).
    RValue Variable(CInstance* instance, const std::string& name) const;
    double Number(CInstance* instance, const std::string& name) const;
    RValue Global(const std::string& name) const;
    double GlobalNumber(const std::string& name) const;
    // Sets an instance variable to a number.
    void SetNumber(CInstance* instance, const std::string& name, double value);
    // The name of the current room.
    std::string CurrentRoomName() const;
    // Frames run since Start.
    int64_t Frames() const;

    const TempFolder& Folder() const { return *folder_; }

private:
    int32_t ObjectIndex(const std::string& name) const;
    // Fails the test when it read pixels of draws that were skipped.
    void ExpectNoSkippedReads();
    // Ends the running game and the runner.
    static void EndGame();

    GameDataProject project_;
    std::string dataFile_;
    // Shared, so that a kept game's folder outlives the test that made it.
    std::shared_ptr<TempFolder> folder_ = std::make_shared<TempFolder>();
    std::vector<std::string> objectNames_;
    int32_t nextId_ = 100001;
    int64_t startFrame_ = 0;
    bool running_ = false;
    bool audio_ = false;
    bool rasterize_ = false;
    bool input_ = false; // keys or the mouse were used in this test
    std::vector<int32_t> heldKeys_, heldButtons_;
    bool mouseMoved_ = false;
    uint64_t skippedReads_ = 0; // the device's count when this test last looked
    uint64_t startSkippedReads_ = 0; // and when the game started
};

} // namespace game_test
