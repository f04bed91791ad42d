#pragma once
// The sample game in a playing room (rm_w1_l1_00) without its own player:
// a player of the test's that stands still wherever the test puts it (its
// update phases are cut off, so only the zones and the camera read it), the
// camera following its follower, and zones placed as a room's creation code
// places them. A run of steps drives the player and the follower from the
// manager's first-update list, as its main update would have placed them,
// and records after each frame what zones_model.py prints.
//
// The tests of the suite share one booted game; each test's zones and
// player go at its end, and each run starts from the camera as it finds it.

#include <string>
#include <utility>
#include <vector>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace camera_zones_test {

// A zone as a room places it: its object, its box, and the fields its
// creation code sets (numbers; 1 and 0 stand for true and false). The field
// "trigger" is no field of the zone's: it names the run's trigger as its
// trigger_inst.
struct Zone {
    std::string kind; // "lock", "shift" or "torv"
    double x, y, w, h;
    std::vector<std::pair<std::string, double>> fields;
};

// One frame of a run: where the test puts the player (and the follower),
// its speeds, life state and whether it is in the spawn state, the
// trigger's "pressed", a hit-stop set before the frame and a camera state
// pushed ("push": a follow state of the follower) or popped before it.
struct Step {
    Step(double at_x, double at_y, double h = 0, double v = 0, int life = 0, bool spawning = false,
         bool press = false, double hit_stop = kNoPause)
        : x(at_x), y(at_y), hspd(h), vspd(v), death(life), spawn(spawning), pressed(press), pause(hit_stop)
    {
    }
    static constexpr double kNoPause = -1e9;
    double x, y, hspd, vspd;
    int death;
    bool spawn;
    bool pressed;
    double pause; // kNoPause: none set
    std::string op;
};

// Builds a run's steps: legs at a steady speed and waits.
class Path {
public:
    Path(double x, double y) : x_(x), y_(y) {}
    // n frames moving by (dx, dy) a frame.
    Path& Move(int n, double dx, double dy);
    // n frames standing, with the speeds the player reports.
    Path& Wait(int n, double hspd = 0, double vspd = 0);
    // The last step's life state, spawn flag, trigger or hit-stop changed.
    Path& Death(int d);
    Path& Spawn(bool s);
    Path& Press(bool p);
    Path& Pause(double frames);
    Path& Op(const std::string& op);
    // Fills up to n steps by standing still.
    std::vector<Step> Until(int n);
    const std::vector<Step>& Steps() const { return steps_; }

private:
    double x_, y_;
    int death_ = 0;
    bool spawn_ = false, pressed_ = false;
    std::vector<Step> steps_;
};

class ZonesGame : public manager_test::ManagerGame {
protected:
    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();

    // The test's player at (px, py), standing still; its follower with it.
    CInstance* MakePlayer(double px, double py);
    // A zone, and the trigger (an autohole, whose "pressed" is its field
    // `entered`) when one is asked for.
    CInstance* Place(const Zone& zone);
    // Any object placed for the test, removed at its end.
    CInstance* PlaceObject(const kit::Value& object, double px, double py);
    CInstance* Trigger();
    CInstance* Player() const { return player_; }
    CInstance* Follower() const;

    // Plays the steps with the zones placed and returns, per frame, what the
    // model prints; the model's own lines come back in model.
    std::vector<std::string> Play(const std::vector<Zone>& zones, const std::vector<Step>& steps,
                                  std::vector<std::string>* model);
    // Frames of the suite's game.
    static void Run(int frames);
    // One frame with the player moved as step says.
    void Frame(const Step& step);
    // The state line of a frame as the model prints it.
    std::string Observe();

    // Fails the test at the first frames where game and model differ by more
    // than the tolerance, naming the step.
    static void ExpectSame(const std::vector<std::string>& game, const std::vector<std::string>& model,
                           double tolerance = 1e-3);

private:
    bool Boot();
    class Stage;

    CInstance* player_ = nullptr;
    CInstance* trigger_ = nullptr;
    std::vector<int32_t> placed_;
    std::vector<std::pair<CInstance*, std::string>> zones_;
};

} // namespace camera_zones_test
