#pragma once
// The sample game booted through its title room, emptied, as a stage for
// the race objects: the layers they use (the wipe's front layer, the
// underground instance layer and a stand-in "TilesUnderground" whose
// visibility the tests switch), pieces made with the variables a room's
// creation code would give them, their methods and events called directly,
// one call a frame, as the game manager's lists would.
//
// The tests of a suite share one booted game: what a test made goes at its
// end, and the manager's variables the race changes are put back. A case of
// a table removes what it made itself (Remove).

#include <string>
#include <utility>
#include <vector>

#include "game/race/RaceNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace race_test {

using Vars = std::vector<std::pair<const kit::Var*, kit::Value>>;

class RaceGame : public manager_test::ManagerGame {
protected:
    void SetUp() override;

    // An instance of object at (px, py) on the stage's layer, with the
    // variables set before its Create runs.
    CInstance* Place(const kit::Value& object, double px, double py, const Vars& before = {},
                     const char* layer = "RaceStage");
    // The player at (px, py), its mask the 16 x 16 solid square, alive.
    CInstance* MakePlayer(double px, double py);
    // A solid square of 16 x 16 pixels about (px, py), scaled.
    CInstance* MakeSolid(double px, double py, double xs = 1, double ys = 1);
    // The instances destroyed (activated first), with the results screens,
    // the wipes and the rivals: a table's next case starts alone.
    void Remove(const std::vector<CInstance*>& pieces);

    // Calls the method a variable of instance holds, n times, with self
    // that instance.
    void Call(CInstance* instance, const kit::Var& method, int n = 1);
    void RunEvent(CInstance* instance, void (*event)());
    bool Active(int32_t id);
    int Count(const kit::Value& object);
    // The first instance of object, or null.
    CInstance* First(const kit::Value& object);
    void SetCamera(double cx, double cy, double cw, double ch);
    void SetPaused(bool paused);
};

// Variables the suites read that the race's names do not give.
inline kit::Var x_v{"x"}, y_v{"y"}, image_angle_v{"image_angle"}, image_xscale_v{"image_xscale"}, image_yscale_v{"image_yscale"},
    death_state_v{"death_state"}, xprevious_v{"xprevious"}, yprevious_v{"yprevious"}, bbox_bottom_v{"bbox_bottom"},
    bbox_top_v{"bbox_top"}, bbox_left_v{"bbox_left"}, bbox_right_v{"bbox_right"}, carts_v{"carts"},
    zone_index_v{"zone_index"}, show_hud_v{"show_hud"}, level_complete_v{"level_complete"},
    is_system_paused_v{"is_system_paused"}, cam_x_v{"cam_x"}, cam_y_v{"cam_y"}, cam_w_v{"cam_w"},
    cam_h_v{"cam_h"}, data_v{"data"}, time_v{"time"}, state_v{"state"}, is_swole_v{"is_swole"};
inline kit::Builtin array_length_b{"array_length"}, layer_set_visible_b{"layer_set_visible"},
    layer_create_b{"layer_create"}, layer_exists_b{"layer_exists"};
inline kit::Var mask_index_v{"mask_index"};

} // namespace race_test
