#pragma once
// The sample game booted through its title room, emptied, as a stage for
// the race's celebration props (podium, trophy, crowd, race camera): props
// made far from the room's own things with the variables a room's creation
// code would give them, their ticks called directly, one call a frame, as
// the game manager's lists would.
//
// The finish line is not these props' own: where they read it, a test
// makes an instance of its object and sets the fields they read (won,
// rain) and a burst that does nothing.
//
// The tests of the program share one booted game: what a test made goes at
// its end, and the manager's variables the props change are put back.

#include <string>
#include <utility>
#include <vector>

#include "game/race/RacePropsNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace props_test {

using Vars = std::vector<std::pair<const kit::Var*, kit::Value>>;

class PropsGame : public manager_test::ManagerGame {
protected:
    // Where the stage lies: far above the room's own things.
    static constexpr double kX = 3000, kY = -4000;

    void SetUp() override;

    // An instance of object at (px, py), with the variables set before its
    // Create runs.
    CInstance* Place(const kit::Value& object, double px, double py, const Vars& before = {});
    // The player at (px, py), its mask the 16 x 16 solid square, alive,
    // facing the given way.
    CInstance* MakePlayer(double px, double py, double facing = 1);
    // A finish line whose result is won (undefined, true or false).
    CInstance* MakeFinish(const kit::Value& won);
    // A plain solid block whose bounding box runs from (left, top) over w x h.
    CInstance* MakeSolid(double left, double top, double w, double h);

    // Calls the method a variable of instance holds, with its arguments;
    // the result.
    kit::Value Call(CInstance* instance, const kit::Var& method, const std::vector<kit::Value>& args = {});
    // The prop's tick, n times.
    void Tick(CInstance* prop, int n = 1);
    CInstance* Of(const kit::Value& instance);
    bool Exists(const kit::Value& instance);
    int Count(const kit::Value& object);
    // Runs an object's event with self the instance; the error's text.
    std::string RunEvent(CInstance* instance, void (*event)());
    void SetCamera(double cx, double cy, double cw, double ch);
    double ManagerNum(const kit::Var& var);
    void SetManager(const kit::Var& var, const kit::Value& value);
};

// A number as the model prints it.
std::string Fixed(double v);
// The lines the props model prints for the arguments.
std::vector<std::string> ModelLines(const std::vector<std::string>& arguments);

// Variables the tests read that the props' names do not give.
inline kit::Var ss_t_v{"ss_t"}, ss_mag_v{"ss_mag"}, pause_frames_v{"pause_frames"}, combo_v{"combo"},
    is_system_paused_v{"is_system_paused"}, visible_v{"visible"}, spd_v{"spd"}, death_state_v{"death_state"},
    mask_index_v{"mask_index"};

} // namespace props_test
