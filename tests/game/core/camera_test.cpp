// The game manager's camera against a python3 model written from its
// description (camera_model.py): 300 steps in a playing room with a target
// moved along a scripted path, a hit-stop, and the four modes through the
// state and look-at stacks; and the camera methods' own cases.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace camera_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_xtar{"cam_xtar"}, cam_ytar{"cam_ytar"}, pause_frames{"pause_frames"},
    level_cam_start_x{"level_cam_start_x"}, level_cam_start_y{"level_cam_start_y"}, x{"x"}, y{"y"},
    first_update_cbs{"first_update_cbs"}, PushNewCameraState{"PushNewCameraState"},
    PopCameraState{"PopCameraState"}, PushLookat{"PushLookat"}, GetCameraState{"GetCameraState"},
    IsUsingDefault{"IsUsingDefault"}, SetSideScrollMode{"SetSideScrollMode"}, shift_deadzone{"shift_deadzone"},
    revert_deadzones{"revert_deadzones"}, is_starting_deadzone{"is_starting_deadzone"},
    horizontal_dz{"horizontal_dz"}, mode{"mode"}, target{"target"}, qv_cam_state_stack{"qv_cam_state_stack"},
    fixed_pos{"fixed_pos"}, bbox_left{"bbox_left"}, room_width{"room_width"}, room_height{"room_height"};

Builtin instance_create_depth{"instance_create_depth"}, array_push{"array_push"}, room_goto{"room_goto"},
    array_length{"array_length"}, instance_destroy{"instance_destroy"};

struct Point {
    double x, y;
};
// MoveTarget is handed over as a plain function pointer and cannot capture anything, so its path,
// its place in it and its target live here. The model test resets the first two and sets Target
// before it queues a move. The index is not checked, so Path needs a point for each call.
std::vector<Point> Path;
size_t PathAt = 0;
CInstance* Target = nullptr;

// Moves the target to the path's next point, inside the manager's step.
RValue* MoveTarget(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    StackTraceFrameGuard frame("qvl_Object_camera_test_0", 1);
    ScopeGuard scope(Target, Target, &frame.frame, nullptr);
    x = Path[PathAt].x;
    y = Path[PathAt].y;
    ++PathAt;
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

std::string Fixed(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
}

class CameraTest : public ManagerGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BootSample());
        ASSERT_EQ(RunOn(Manager(), [] { room_goto(game::rm_w1_l1_00); }), "");
        for (int i = 0; i < 5 && CurrentRoomName() != "rm_w1_l1_00"; ++i) RunFrames(1);
        ASSERT_EQ(CurrentRoomName(), "rm_w1_l1_00");
        // The cases follow targets of their own: the level's player and its
        // camera follower leave first.
        ASSERT_EQ(RunOn(Manager(), [] { instance_destroy(game::obj_tumbo); }), "");
        RunFrames(1);
        ASSERT_EQ(InstanceOf("obj_tumbo_cam"), nullptr);
    }
};

// Each step applies its events, queues one MoveTarget, runs a single frame and notes the camera.
// The same steps go into a JSON text, and the model replays them all in one run afterwards; line n
// of its output is held against engine[n - 1].
TEST_F(CameraTest, ThreeHundredStepsFollowTheModelInEveryMode)
{
    // The path and what happens before each step.
    struct Event {
        int step;
        std::string op; // push <mode> | pop | lookat | pause
        // For push, a is the mode; for pause, the frame count; for lookat, a and b are the
        // position. A pop uses neither.
        double a = 0, b = 0;
    };
    // Steps must rise, as one cursor walks the list: an entry with an earlier step than the one
    // before it would never match and would hold up the rest. The pop at 231 takes off the mode 2
    // state, which leaves the look-at of step 151 on top until step 251.
    const std::vector<Event> events = {
        {60, "pause", 3},  {101, "push", 1}, {151, "lookat", 300, 0}, {201, "push", 2},
        {231, "pop"},      {251, "push", 0}, {280, "pause", 2},
    };
    Path.clear();
    PathAt = 0;
    for (int t = 1; t <= 300; ++t) {
        // The two halves meet at step 250: 128 + 2.5 * 250 is 753, and step 251 gives 753 - 3.2,
        // or 749.8. The last point is 753 - 160, or 593. Vertically the target swings between 70
        // and 130.
        const double px = t <= 250 ? 128 + 2.5 * t : 753 - 3.2 * (t - 250);
        Path.push_back({px, 100 + 30 * std::sin(t / 9.0)});
    }
    ASSERT_EQ(RunOn(Manager(), [] {
                  const Value made = instance_create_depth(128, 100, 0, game::obj_shadow_hold);
                  (void)made;
              }),
              "");
    Target = InstanceOf("obj_shadow_hold");
    ASSERT_NE(Target, nullptr);
    // Whole-pixel positions round an instance's box: a box at 0.4 tells.
    bool whole = false;
    ASSERT_EQ(RunOn(Target, [&] {
                  x = 0.4;
                  whole = Value(bbox_left).Real() == 0;
                  x = 128;
                  y = 100;
              }),
              "");
    std::ostringstream in;
    double start[8] = {};
    ASSERT_EQ(RunOn(Manager(), [&] {
                  // These are read before the push, because the model gets the push as its own
                  // first operation and has to start from the state ahead of it. Index 6, the
                  // room's width, serves again for the range check at the end.
                  start[0] = Value(cam_x).Real();
                  start[1] = Value(cam_y).Real();
                  start[2] = Value(cam_xtar).Real();
                  start[3] = Value(cam_ytar).Real();
                  start[4] = Value(level_cam_start_x).Real();
                  start[5] = Value(level_cam_start_y).Real();
                  start[6] = Value(room_width).Real();
                  start[7] = Value(room_height).Real();
                  // The test's target is followed from the first step.
                  PushNewCameraState(integer(0), Value::Object(Instance_AsObject(Target)));
              }),
              "");
    double pause = Number(Manager(), "pause_frames");
    in << "{\"whole_pixel\": " << (whole ? "true" : "false") << ", \"cam_x\": " << start[0] << ", \"cam_y\": " << start[1]
       << ", \"cam_xtar\": " << start[2] << ", \"cam_ytar\": " << start[3] << ", \"start_x\": " << start[4]
       << ", \"start_y\": " << start[5] << ", \"room_width\": " << start[6]
       << ", \"room_height\": " << start[7] << ", \"pause_frames\": " << pause
       << ", \"target_x\": 128, \"target_y\": 100, \"first\": {\"op\": \"push\", \"mode\": 0}, \"steps\": [";
    std::vector<std::string> engine;
    size_t next = 0;
    for (int t = 1; t <= 300; ++t) {
        std::string op;
        while (next < events.size() && events[next].step == t) {
            const Event& e = events[next++];
            ASSERT_EQ(RunOn(Manager(), [&] {
                          const Value to = Value::Object(Instance_AsObject(Target));
                          if (e.op == "push") PushNewCameraState(integer(static_cast<int64_t>(e.a)), to);
                          if (e.op == "pop") PopCameraState();
                          if (e.op == "lookat") PushLookat(e.a, e.b);
                          if (e.op == "pause") pause_frames = e.a;
                      }),
                      "");
            if (e.op == "push") op += ", \"op\": \"push\", \"mode\": " + std::to_string(static_cast<int>(e.a));
            if (e.op == "pop") op += ", \"op\": \"pop\"";
            if (e.op == "lookat") op += ", \"op\": \"lookat\", \"x\": " + Fixed(e.a) + ", \"y\": " + Fixed(e.b);
            if (e.op == "pause") op += ", \"pause\": " + Fixed(e.a);
        }
        // The move is queued anew for each step and must run once: a second run would put PathAt a
        // point ahead of Path[t - 1], the position the model is told.
        ASSERT_EQ(RunOn(Manager(), [] {
                      Value move;
                      MakeMethod(&move.v, &MoveTarget, nullptr);
                      array_push(first_update_cbs, move);
                  }),
                  "");
        RunFrames(1);
        engine.push_back(Fixed(Number(Manager(), "cam_x")) + " " + Fixed(Number(Manager(), "cam_y")));
        in << (t > 1 ? ", " : "") << "{\"x\": " << Fixed(Path[t - 1].x) << ", \"y\": " << Fixed(Path[t - 1].y) << op
           << "}";
    }
    in << "]}";
    const std::string input = Folder().File("camera_input.json");
    Folder().Write("camera_input.json", in.str());
    const std::string model = manager_test::RunModel("camera_model.py", {"--", input});
    std::istringstream lines(model);
    std::string line;
    int step = 0, differing = 0;
    // Output beyond 300 lines is ignored, which also keeps the index inside engine. Fewer lines
    // end the loop early and fail the count of steps below, with the model's output shown.
    while (std::getline(lines, line) && step < 300) {
        const std::string& got = engine[static_cast<size_t>(step)];
        ++step;
        double ex = 0, ey = 0, gx = 0, gy = 0;
        std::sscanf(line.c_str(), "%lf %lf", &ex, &ey);
        std::sscanf(got.c_str(), "%lf %lf", &gx, &gy);
        // The game's text is rounded to six decimals, far finer than the 0.001 allowed. Every
        // differing step is counted but only the first five are printed, since one early drift can
        // carry on into the steps after it.
        if (std::fabs(ex - gx) > 1e-3 || std::fabs(ey - gy) > 1e-3) {
            if (++differing <= 5) ADD_FAILURE() << "step " << step << ": model " << line << ", game " << got;
        }
        // The target (which has no rates of its own) walks back left from
        // step 251: the view stays in the room all the same.
        EXPECT_TRUE(gx >= 0 && gx <= start[6] - 256) << "step " << step << ": " << got;
    }
    EXPECT_EQ(step, 300) << model;
    EXPECT_EQ(differing, 0);
}

// All nine answers are gathered in one script run with no frame between the calls, so they show
// what each call changes at once and not after a camera update. The calls build on one another:
// the stack left by one case is the start of the next.
TEST_F(CameraTest, TheStacksAndDeadZonesAnswerTheirCases)
{
    std::vector<std::string> got;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  auto num = [](const Value& v) { return Fixed(v.Real()); };
                  got.push_back(std::string(IsUsingDefault().Truth() ? "default " : "pushed ") +
                                num(GetCameraState()[mode]));
                  const Value popped = PopCameraState();
                  got.push_back(num(popped[mode]) + " " + (IsUsingDefault().Truth() ? "empty" : "?"));
                  const double cx = Value(cam_x).Real();
                  PushLookat();
                  got.push_back(num(Value(cam_xtar)) + " " + Fixed(cx) + " " + num(GetCameraState()[target]) + " " +
                                num(array_length(fixed_pos)));
                  PopCameraState();
                  got.push_back(num(array_length(fixed_pos)) + " " + num(array_length(qv_cam_state_stack)));
                  PushLookat(10, 20);
                  const double xtar = Value(cam_xtar).Real(), ytar = Value(cam_ytar).Real();
                  // A mode 0 push on top of a look-at moves cam_xtar by 128 and cam_ytar by 72 at
                  // once. Both are read before and after, so the check does not depend on where
                  // the look-at put them.
                  PushNewCameraState(integer(0));
                  got.push_back(Fixed(Value(cam_xtar).Real() - xtar) + " " + Fixed(Value(cam_ytar).Real() - ytar));
                  PushNewCameraState(integer(1));
                  PushNewCameraState(integer(1));
                  // The stack now holds the look-at, the mode 0 state and two of mode 1, four in
                  // all. A plain SetSideScrollMode(false) takes one off, leaving 3; with true it
                  // takes off the remaining mode 1 state and stops at the mode 0 state, leaving 2.
                  SetSideScrollMode(false);
                  got.push_back(num(array_length(qv_cam_state_stack)));
                  SetSideScrollMode(false, true);
                  got.push_back(num(array_length(qv_cam_state_stack)));
                  // Measured from cam_x, so the camera's place in the room drops out: the zone's x
                  // stands at 112 before the shift and at 104 after it.
                  const double hx = Value(horizontal_dz)[x].get().Real() - Value(cam_x).Real();
                  shift_deadzone(8, -8, 0, 0);
                  got.push_back(Fixed(hx) + " " +
                                Fixed(Value(horizontal_dz)[x].get().Real() - Value(cam_x).Real()) + " " +
                                (is_starting_deadzone().Truth() ? "start" : "shifted"));
                  revert_deadzones();
                  got.push_back(is_starting_deadzone().Truth() ? "start" : "shifted");
              }),
              "");
    ASSERT_EQ(got.size(), 9u);
    EXPECT_EQ(got[0], "default 0.000000");
    EXPECT_EQ(got[1], "0.000000 empty");
    // got[2] holds four words. The inner substr drops the first and the outer one the second,
    // which leaves the state's target and the length of fixed_pos to compare.
    EXPECT_EQ(got[2].substr(got[2].find(' ') + 1).substr(got[2].substr(got[2].find(' ') + 1).find(' ') + 1),
              "-4.000000 1.000000");
    EXPECT_EQ(got[3], "0.000000 0.000000") << "the look-at state takes its position with it";
    EXPECT_EQ(got[4], "128.000000 72.000000") << "following after a look-at recentres the target";
    EXPECT_EQ(got[5], "3.000000") << "one side-scroll state popped";
    EXPECT_EQ(got[6], "2.000000") << "every side-scroll state on top popped, none below";
    EXPECT_EQ(got[7], "112.000000 104.000000 shifted");
    EXPECT_EQ(got[8], "start");
}

} // namespace

} // namespace camera_test
