#pragma once
// The game fixture as the save data's tests use it: the sample game itself
// (its data.win, localisation and Steam stand-in, every asset at its index
// and every unit of the game's code) run in this process; or a game of the
// fixture's own rooms, named as a test needs, with all of the game's scripts.
// Tests write game code with the kit against the running game (self the
// global object), read and write the save area, and boot through the
// loader object.

#include <string>
#include <vector>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "game/kit/Kit.h"
#include "tests/game/support/GameFixture.h"

namespace save_test {

class SaveGame : public game_test::GameFixture {
protected:
    // Starts the sample game; waiting, on data whose first room makes no
    // game manager, so the game stays there until a test boots it (without,
    // the game boots itself). False, with a failure, when it did not start.
    bool StartSample(bool waiting = true, const std::vector<std::string>& options = {});
    // Starts from here on start the sample game on another build of its data
    // (the game with test rooms added), not waiting.
    void UseSampleData(std::string path) { sampleData_ = std::move(path); }
    // Starts a game whose rooms bear the names given (in this order), with
    // every script and start-up body of the game's code, and the loader
    // object at its index.
    bool StartWithRooms(const std::vector<std::string>& rooms);

    // A file of the save area (the folder game_save_id names), by its name
    // there ("default/tumbosave.onion").
    std::string SavePath(const std::string& name = kSaveName) const;
    void WriteSave(const std::string& bytes, const std::string& name = kSaveName);
    // The file's bytes, or "<missing>".
    std::string ReadSave(const std::string& name = kSaveName) const;

    // Runs body as game code with the global object as self and other; the
    // message of the script error it raised, or "" when none.
    template <class Body>
    std::string Run(const Body& body)
    {
        StackTraceFrameGuard frame("qvl_Object_save_test_0", 1);
        CInstance* global = GlobalInstance();
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        std::string error;
        kit::try_catch(body, [&](const kit::Value& e) { error = MessageOf(e); });
        return error;
    }

    // Makes the loader with the room to enter and runs frames until the game
    // has booted (at most maxFrames); whether it did.
    bool Boot(const kit::Value& room, int maxFrames = 10);
    // Runs frames until the save requests made so far are written.
    void FinishSaves() { RunFrames(2); }

    static constexpr const char* kSaveName = "default/tumbosave.onion";
    static constexpr const char* kDamagedName = "default/tumbosave.onion.bad";

private:
    static CInstance* GlobalInstance();
    bool sample_ = true; // whose save area: the sample game's or the fixture's
    std::string sampleData_;
    static std::string MessageOf(const kit::Value& exception);
};

// The class's shared struct (SaveFile, TimeData, ...): SaveFile.Load() is
// Class(game::SaveFile)[Load]().
kit::Value Class(const kit::Script& constructor);

// A file of this folder (the models).
std::string TestFile(const std::string& name);
// The bytes of a committed save file (tests/data/savedata).
std::string SaveFixture(const std::string& name);
// Runs Debian's python3 with a model of this folder and its arguments; its
// standard output (a failed run fails the test).
std::string RunModel(const std::string& model, const std::vector<std::string>& arguments);

} // namespace save_test
