#pragma once
// The ground patrollers' fixture: the sample game booted once per suite
// through its game manager, its title room emptied into a stage; each test
// places its enemies, floors and player relative to the camera and runs
// whole frames; what a test placed (and the boxes and clouds they made) is
// removed at its end, so the next starts alone on the same game.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/enemies/GroundEnemyNames.h"
#include "gen/AssetIds.h"
#include "engine/Files/Object/Instance.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace ground_test {

inline kit::Builtin instance_number_of{"instance_number"}, instance_find{"instance_find"},
    sprite_get_width{"sprite_get_width"};

class GroundGame : public manager_test::ManagerGame {
protected:
    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();

    // The camera's left and top edges: tests place things from there, so
    // that the enemies are in view and run.
    double CamX() const { return camX_; }
    double CamY() const { return camY_; }
    // Runs n whole frames of the suite's game; whether it is still running.
    bool RunFrames(int n);

    // An instance of object at (px, py) on the instance layer with the
    // variables set before its Create runs, as a room sets them; its ini
    // run afterwards as the room start runs it, unless run_ini is false.
    CInstance* Place(const kit::Value& object, double px, double py,
                     const std::vector<std::pair<const kit::Var*, kit::Value>>& before = {}, bool run_ini = true);
    // A row of n floor solids (16 x 16) whose top edge lies at top, the
    // first one's left edge at left.
    void MakeFloor(double left, double top, int n);
    // The player standing still at (px, py): its own update is left to run.
    CInstance* MakePlayer(double px, double py);

    double Get(CInstance* instance, const kit::Var& v);
    void Set(CInstance* instance, std::initializer_list<std::pair<const kit::Var*, double>> values);
    bool Holds(CInstance* instance, const kit::Var& v, const kit::Value& expected);
    // Whether the instance's state is the method it holds in its own
    // variable method_var.
    bool InState(CInstance* instance, const kit::Var& method_var);
    // Whether the instance with this id still exists.
    bool Exists(int32_t id);
    static int32_t IdOf(CInstance* instance) { return instance->m_ID; }

    // Removes what the test placed so far, the boxes and the clouds.
    void RemoveAll();

    // The snake's scene for its model: a long floor, the snake walking
    // right from its start and the player standing to its left, inside the
    // watch rectangle. A line a frame as snake_model.py prints it, the
    // model's arguments, and whether the hitbox was still there at the end.
    struct SnakeRun {
        std::vector<std::string> lines;
        std::vector<double> model_args;
        bool hitbox_after = false;
    };
    SnakeRun RunSnakeScene(int frames);
    // Frames of a dash at full speed (the nominal distance counted) and of
    // its slow-down, for one enemy that is to dash on its next frames.
    struct DashPhases {
        int full = 0, slow = 0;
    };
    DashPhases MeasureDash(CInstance* enemy, int max_frames);

    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        ASSERT_EQ(RunOn(instance, body), "");
    }

private:
    class Stage;
    bool Boot();

    double camX_ = 0, camY_ = 0;
    std::vector<int32_t> placed_;
};

// A python3 model of this folder run with arguments: its output lines.
std::vector<std::string> ModelLines(const std::string& model, const std::vector<std::string>& arguments);

} // namespace ground_test
