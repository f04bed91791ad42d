#pragma once
// The sample game booted through its title room, emptied, as a stage for
// the geysers and the liquid drops: pieces made far above the room with
// the variables a room's creation code would give them, their methods and
// events called directly or the engine's frames run.
//
// The tests of a suite share one booted game: what a test made goes at its
// end, and the manager's variables a hit or a sound may change are put back.

#include <string>
#include <utility>
#include <vector>

#include "game/level/geysers/GeyserNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace geysers_test {

using Vars = std::vector<std::pair<const kit::Var*, kit::Value>>;

class GeysersGame : public manager_test::ManagerGame {
protected:
    // Where the stage lies: far above the room's own things.
    static constexpr double kX = 2000, kY = -3000;

    void SetUp() override;

    // An instance of object at (px, py), with the variables set before its
    // Create runs.
    CInstance* Place(const kit::Value& object, double px, double py, const Vars& before = {});
    // The player at (px, py), small, alive and at rest.
    CInstance* MakePlayer(double px, double py);
    // A button whose "pressed" the test switches itself.
    CInstance* MakeButton();
    void Press(CInstance* button, bool on);

    // Calls the method a variable of instance holds, with self that instance.
    void Call(CInstance* instance, const kit::Var& method);
    // The name of a geyser's state: build, wait, launch or retreat.
    std::string StateName(CInstance* geyser);
    // What the geyser's own bus holds for the signal (its last evaluation).
    bool Signal(CInstance* geyser, const char* name);
    bool Exists(CInstance* instance);
    bool Exists(int32_t id);
    // Instances of an object alive now.
    int Count(const kit::Value& object);
    // The instance of object made last.
    CInstance* Newest(const kit::Value& object);
    // Drops of object thrown in the step just run (their age is still 0).
    int FreshDrops(const kit::Value& object);
    // The frame length the engine gave the step just run, in microseconds.
    double DeltaTime();

    // Runs n whole frames of the shared game; false once it has asked to end.
    bool Step(int n);
    // Runs an object's event with self the instance.
    void RunEvent(CInstance* instance, void (*event)());
    // Sets the manager's camera rectangle.
    void SetCamera(double cx, double cy, double cw, double ch);
    // Whether the sound played since the last call; stops every voice.
    bool Played(const kit::Value& sound);
};

// Variables the suites read that the pieces' names do not give.
inline kit::Var image_xscale_v{"image_xscale"}, image_yscale_v{"image_yscale"}, x_v{"x"}, y_v{"y"},
    image_angle_v{"image_angle"}, hit_owner_v{"hit_owner"}, id_v{"id"};

// The lines of the geysers model for one case (a JSON object).
std::vector<std::string> ModelLines(const std::string& caseJson);

} // namespace geysers_test
