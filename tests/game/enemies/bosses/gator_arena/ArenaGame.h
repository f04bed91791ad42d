#pragma once
// The sample game booted through its title room, emptied, as a stage for
// the master gator's arena pieces: the path indicators, the trash spawners
// and their bags, and the boss geysers, made far above the room with the
// variables a creator would give them; their events and methods called
// directly or the engine's frames run.
//
// The tests share one booted game: what a test made goes at its end, and
// the manager's variables a piece may change are put back.

#include <string>
#include <utility>
#include <vector>

#include "game/enemies/bosses/gator/GatorArenaNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace gator_arena_test {

using Vars = std::vector<std::pair<const kit::Var*, kit::Value>>;

class ArenaGame : public manager_test::ManagerGame {
public:
    // Ends the program's one game (after its last suite).
    static void EndSharedGame() { EndKeptGame(); }

protected:
    // Where the stage lies: far above the room's own things.
    static constexpr double kX = 2000, kY = -3000;

    void SetUp() override;
    // Every suite of the program takes up the one game: it ends with the
    // program, not with a suite.
    static void TearDownTestSuite() {}

    // An instance of object at (px, py), with the variables set before its
    // Create runs.
    CInstance* Place(const kit::Value& object, double px, double py, const Vars& before = {});
    // A layer of the room for what the pieces make on their own layer.
    kit::Value StageLayer();
    // A slime pool whose box is w × h pixels from (left, top).
    CInstance* MakePool(double left, double top, double w, double h);
    // The player at (px, py), alive and at rest.
    CInstance* MakePlayer(double px, double py);

    // Calls the method a variable of instance holds, with self that
    // instance; its result.
    kit::Value Call(CInstance* instance, const kit::Var& method, const std::vector<kit::Value>& args = {});
    // Whether the instance's variable holds the same method as its other
    // variable (state against one of its state bindings).
    bool Holds(CInstance* instance, const kit::Var& var, const kit::Var& binding);
    bool Exists(CInstance* instance);
    int Count(const kit::Value& object);
    // Runs an object's event with self the instance; the error it raised.
    std::string RunEvent(CInstance* instance, void (*event)());
    // Runs n whole frames of the shared game.
    bool Step(int n);
    void SetCamera(double cx, double cy, double cw, double ch);
    // Removes every instance of the object.
    void DestroyAll(const kit::Value& object);
};

// Variables the suites read that the pieces' names do not give.
inline kit::Var image_xscale_v{"image_xscale"}, image_yscale_v{"image_yscale"}, x_v{"x"}, y_v{"y"},
    image_angle_v{"image_angle"}, id_v{"id"}, combo_v{"combo"}, cam_x_v{"cam_x"}, cam_y_v{"cam_y"},
    cam_w_v{"cam_w"}, cam_h_v{"cam_h"}, sprite_index_v{"sprite_index"}, hspd_v{"hspd"}, vspd_v{"vspd"},
    iangle_v{"iangle"}, state_v{"state"}, layer_v{"layer"}, death_state_v{"death_state"}, hit_owner_v{"hit_owner"};

// The lines a python model of this folder prints for its arguments.
std::vector<std::string> ModelLines(const std::string& model, const std::vector<std::string>& args);

} // namespace gator_arena_test
