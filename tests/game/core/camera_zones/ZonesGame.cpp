#include "tests/game/core/camera_zones/ZonesGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/Files/Object/Instance.h"

namespace camera_zones_test {

using namespace kit;

namespace {

Var x{"x"}, y{"y"}, hspd{"hspd"}, vspd{"vspd"}, death_state{"death_state"}, state{"state"},
    mask_index{"mask_index"}, entered{"entered"}, image_xscale{"image_xscale"}, image_yscale{"image_yscale"},
    bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"},
    Components{"Components"}, raw_updates{"raw_updates"}, trigger_inst{"trigger_inst"}, amt{"amt"}, st{"st"},
    t{"t"}, lock{"lock"}, ydivisor{"ydivisor"}, first_update_cbs{"first_update_cbs"}, cam_x{"cam_x"},
    cam_y{"cam_y"}, cam_xtar{"cam_xtar"}, cam_ytar{"cam_ytar"}, cam_x_prev{"cam_x_prev"}, cam_y_prev{"cam_y_prev"},
    level_cam_start_x{"level_cam_start_x"}, level_cam_start_y{"level_cam_start_y"}, room_width{"room_width"},
    room_height{"room_height"}, pause_frames{"pause_frames"}, cam_deadzone_left{"cam_deadzone_left"},
    cam_deadzone_right{"cam_deadzone_right"}, cam_deadzone_top{"cam_deadzone_top"},
    cam_deadzone_bottom{"cam_deadzone_bottom"}, ResetCamera{"ResetCamera"},
    PushNewCameraState{"PushNewCameraState"}, PopCameraState{"PopCameraState"}, id{"id"};

Builtin instance_create_layer{"instance_create_layer"}, instance_destroy{"instance_destroy"},
    array_push{"array_push"}, array_resize{"array_resize"}, variable_struct_get{"variable_struct_get"}, variable_struct_set{"variable_struct_set"},
    variable_instance_exists{"variable_instance_exists"}, room_goto{"room_goto"};

constexpr double kRoomWidth = 1024, kRoomHeight = 512;

// Every update phase of an actor: the test's player takes part in none.
const char* const kPhases[] = {"premain",   "main",       "movement", "forced_movement", "post_movement",
                               "always",    "wake_up",    "rez",      "dying",           "death",
                               "room_start", "room_end",  "tumbo_rez", "tumbo_dying",    "tumbo_death"};

// The frame the mover plays, and what it moves.
const Step* Current = nullptr;
// Neither pointer owns its instance, and TearDown clears both. MoveAll uses the player unchecked,
// so MakePlayer comes before any Frame; the trigger stays null in a test whose zones have none.
CInstance* MovedPlayer = nullptr;
CInstance* MovedTrigger = nullptr;

// Puts the step Current points at into the game: first on the player, which the scope guard makes
// self, then on the follower and the trigger, where with switches self so that the same x and y
// mean another instance.
RValue* MoveAll(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    StackTraceFrameGuard frame("qvl_Object_camera_zones_test_0", 1);
    ScopeGuard scope(MovedPlayer, MovedPlayer, &frame.frame, nullptr);
    const Step& s = *Current;
    x = s.x;
    y = s.y;
    hspd = s.hspd;
    vspd = s.vspd;
    death_state = integer(s.death);
    state = s.spawn ? Value(game::tumbo_state_spawn) : Value(game::actor_state_punch);
    with(game::obj_tumbo_cam, [&] {
        x = s.x;
        y = s.y;
    });
    if (MovedTrigger != nullptr) with(Value::Object(Instance_AsObject(MovedTrigger)), [&] { entered = s.pressed; });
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

// Seventeen significant digits bring a double back exactly when parsed, so the model starts from
// the very numbers the game has. Fixed is for the lines that get compared, where six decimals are
// enough.
std::string Json(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::vector<std::string> Tokens(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The suite's shared game.
ZonesGame* sharedGame = nullptr;
// Kept apart from the pointer so that a failed boot is not tried again: sharedGame is set by then,
// and each later test of the suite fails at once on this flag.
bool sharedBooted = false;

} // namespace

// The speed of each step is the distance moved in it: from 100, 50, Move(3, 2, 0) adds x 102, 104
// and 106 with hspd 2 and vspd 0.
Path& Path::Move(int n, double dx, double dy)
{
    for (int i = 0; i < n; ++i) {
        x_ += dx;
        y_ += dy;
        steps_.push_back(Step(x_, y_, dx, dy, death_, spawn_, pressed_));
    }
    return *this;
}

Path& Path::Wait(int n, double h, double v)
{
    for (int i = 0; i < n; ++i) steps_.push_back(Step(x_, y_, h, v, death_, spawn_, pressed_));
    return *this;
}

// Adds no step: the value goes into the steps added from here on, until it is set again. Spawn and
// Press work the same way.
Path& Path::Death(int d)
{
    death_ = d;
    return *this;
}

Path& Path::Spawn(bool s)
{
    spawn_ = s;
    return *this;
}

Path& Path::Press(bool p)
{
    pressed_ = p;
    return *this;
}

Path& Path::Pause(double frames)
{
    steps_.push_back(Step(x_, y_, 0, 0, death_, spawn_, pressed_, frames));
    return *this;
}

Path& Path::Op(const std::string& op)
{
    Step s(x_, y_, 0, 0, death_, spawn_, pressed_);
    s.op = op;
    steps_.push_back(s);
    return *this;
}

// Waits are added one at a time until there are n steps, and a longer path is cut: with n 60, a
// path of 40 steps gets 20 waits and one of 80 loses its last 20.
std::vector<Step> Path::Until(int n)
{
    while (static_cast<int>(steps_.size()) < n) Wait(1);
    steps_.resize(static_cast<size_t>(n), steps_.back());
    return steps_;
}

// The shared game needs an object that outlives the single tests. The empty TestBody makes the
// class concrete, and the using lines open Boot and RunFrames to the code that holds a Stage
// pointer.
class ZonesGame::Stage : public ZonesGame {
public:
    void TestBody() override {}
    using ZonesGame::Boot;
    using ZonesGame::RunFrames;
};

bool ZonesGame::Boot()
{
    if (!BootSample()) return false;
    if (RunOn(Manager(), [] { room_goto(game::rm_w1_l1_00); }) != "") return false;
    for (int i = 0; i < 5 && CurrentRoomName() != "rm_w1_l1_00"; ++i) RunFrames(1);
    if (CurrentRoomName() != "rm_w1_l1_00") return false;
    // The level's own player (and its follower) leave: the test's stands in.
    // The level is one view high; the zones get room below it to move the
    // camera both ways.
    if (RunOn(Manager(), [] {
            instance_destroy(game::obj_tumbo);
            room_width = kRoomWidth;
            room_height = kRoomHeight;
        }) != "") {
        return false;
    }
    RunFrames(1);
    return InstanceOf("obj_tumbo_cam") == nullptr;
}

void ZonesGame::SetUp()
{
    ManagerGame::SetUp();
    if (sharedGame == nullptr) {
        auto* stage = new Stage;
        sharedGame = stage;
        sharedBooted = stage->Boot();
    }
    ASSERT_TRUE(sharedBooted) << "the suite's game did not boot";
}

void ZonesGame::TearDown()
{
    if (sharedBooted && Manager() != nullptr) {
        EXPECT_EQ(RunOn(Manager(), [&] {
                      // Destruction goes by instance id, with the trigger among placed_ since
                      // PlaceObject adds it. The camera is reset last, as Play has pushed a state
                      // that follows the follower destroyed here.
                      for (int32_t i : placed_) instance_destroy(integer(i));
                      instance_destroy(game::obj_tumbo);
                      instance_destroy(game::obj_tumbo_cam);
                      ResetCamera();
                  }),
                  "");
    }
    placed_.clear();
    zones_.clear();
    player_ = trigger_ = nullptr;
    // gtest makes a new fixture object for each test, but these two are file-wide and would
    // otherwise carry pointers to destroyed instances into the next test.
    MovedPlayer = MovedTrigger = nullptr;
    ManagerGame::TearDown();
}

void ZonesGame::TearDownTestSuite()
{
    delete sharedGame;
    sharedGame = nullptr;
    sharedBooted = false;
}

CInstance* ZonesGame::MakePlayer(double px, double py)
{
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value p = instance_create_layer(px, py, "Instances"_s, game::obj_tumbo);
                  player_ = InstanceById(p.Int());
              }),
              "");
    if (player_ == nullptr) return nullptr;
    EXPECT_EQ(RunOn(player_, [&] {
                  // Cuts each phase's update list to one entry, so that the player's own code does
                  // not move it between steps. A phase for which Components holds no struct is
                  // skipped.
                  for (const char* phase : kPhases) {
                      const Value holder = variable_struct_get(Components, Value::String(phase));
                      if (holder.IsStruct()) array_resize(holder[raw_updates], 1);
                  }
                  mask_index = game::spr_solid;
                  hspd = 0;
                  vspd = 0;
                  state = Value(game::actor_state_punch);
                  with(game::obj_tumbo_cam, [&] {
                      x = px;
                      y = py;
                  });
              }),
              "");
    MovedPlayer = player_;
    return player_;
}

CInstance* ZonesGame::Follower() const
{
    return InstanceOf("obj_tumbo_cam");
}

CInstance* ZonesGame::PlaceObject(const Value& object, double px, double py)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value i = instance_create_layer(px, py, "Instances"_s, object);
                  made = InstanceById(i.Int());
                  placed_.push_back(i.Int());
              }),
              "");
    return made;
}

// One trigger serves all the zones of a test, made at first use at -500, -500, outside the room.
// So a step's pressed flag reaches each zone that has a trigger field.
CInstance* ZonesGame::Trigger()
{
    if (trigger_ == nullptr) trigger_ = PlaceObject(game::obj_autohole, -500, -500);
    MovedTrigger = trigger_;
    return trigger_;
}

CInstance* ZonesGame::Place(const Zone& zone)
{
    const Value object = zone.kind == "lock"    ? Value(game::obj_cam_lock_zone)
                         : zone.kind == "shift" ? Value(game::obj_cam_shift_zone)
                                                : Value(game::obj_cam_zone_torv);
    CInstance* trigger = nullptr;
    // The trigger has to exist before the zone, whose variables refer to its id. The number given
    // with the field is not used here and goes only to the model.
    for (const auto& [name, value] : zone.fields) {
        if (name == "trigger") trigger = Trigger();
    }
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value vars = Struct({});
                  // The size is turned into a scale on a base of 16: a zone 64 wide and 32 high
                  // gets scales 4 and 2.
                  vars[image_xscale] = zone.w / 16;
                  vars[image_yscale] = zone.h / 16;
                  for (const auto& [name, value] : zone.fields) {
                      if (name == "trigger") {
                          vars[trigger_inst] = instance_ref(trigger->m_ID);
                      } else {
                          variable_struct_set(vars, Value::String(name.c_str()), value);
                      }
                  }
                  // The variables go in with the creation call because GameMaker sets them before
                  // the Create event, so the zone's own start-up code already sees its size and
                  // fields.
                  const Value i = instance_create_layer(zone.x, zone.y, "Instances"_s, object, vars);
                  made = InstanceById(i.Int());
                  placed_.push_back(i.Int());
              }),
              "");
    if (made != nullptr) zones_.push_back({made, zone.kind});
    return made;
}

// Pause and camera operation are set ahead of the frame, so they are in place for the step that
// carries them. Current keeps the address of the caller's step, which has to live until Run
// returns, as MoveAll reads it within that frame.
void ZonesGame::Frame(const Step& step)
{
    Current = &step;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  if (step.pause != Step::kNoPause) pause_frames = step.pause;
                  if (step.op == "push") {
                      PushNewCameraState(integer(0), Value::Object(Instance_AsObject(Follower())));
                  }
                  if (step.op == "pop") PopCameraState();
                  Value move;
                  MakeMethod(&move.v, &MoveAll, nullptr);
                  array_push(first_update_cbs, move);
              }),
              "");
    Run(1);
}

void ZonesGame::Run(int frames)
{
    // Frames run on the suite's game, which the stage started.
    static_cast<Stage*>(sharedGame)->RunFrames(frames);
}

// Gives one line per step, in the order the model must print: camera x and y, the four dead zone
// values, then each zone in the order placed. A lock zone gives amt and a shift zone a dash;
// another zone gives st and t while lock is set, otherwise amt, or a dash when it has none.
std::string ZonesGame::Observe()
{
    std::string line;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  line = Fixed(Value(cam_x).Real()) + " " + Fixed(Value(cam_y).Real()) + " " +
                         Fixed(Value(cam_deadzone_left).Real()) + " " + Fixed(Value(cam_deadzone_right).Real()) + " " +
                         Fixed(Value(cam_deadzone_top).Real()) + " " + Fixed(Value(cam_deadzone_bottom).Real());
              }),
              "");
    for (const auto& placed : zones_) {
        const std::string kind = placed.second;
        EXPECT_EQ(RunOn(placed.first, [&] {
                      if (kind == "lock") {
                          line += " " + Fixed(Value(amt).Real());
                      } else if (kind == "shift") {
                          line += " -";
                      } else if (Value(lock).Truth()) {
                          line += " " + std::to_string(Value(st).Int()) + " " + std::to_string(Value(t).Int());
                      } else {
                          line += variable_instance_exists(Value(id), "amt"_s).Truth()
                                      ? " " + Fixed(Value(amt).Real())
                                      : std::string(" -");
                      }
                  }),
                  "");
    }
    return line;
}

// Returns the game's lines and fills model with the model's, one per step. No zones may have been
// placed before the call, as zones_ is read by the same index as zones. With no player or follower
// it returns early, with no lines and model untouched.
std::vector<std::string> ZonesGame::Play(const std::vector<Zone>& zones, const std::vector<Step>& steps,
                                         std::vector<std::string>* model)
{
    std::vector<std::string> game;
    for (const Zone& z : zones) Place(z);
    CInstance* follower = Follower();
    EXPECT_NE(follower, nullptr);
    if (follower == nullptr || player_ == nullptr) return game;
    // Whole-pixel positions round an instance's box: a box at 0.4 tells.
    bool whole = false;
    double box[4] = {}, yd = 48, px = 0, py = 0;
    EXPECT_EQ(RunOn(follower, [&] {
                  const Value keep = x;
                  x = 0.4;
                  whole = Value(bbox_left).Real() == 0;
                  x = keep;
                  yd = Value(ydivisor).Real();
              }),
              "");
    EXPECT_EQ(RunOn(player_, [&] {
                  px = Value(x).Real();
                  py = Value(y).Real();
                  // Kept as offsets from the position, so they hold wherever the player goes: with
                  // x at 100, a left edge at 92 is stored as -8.
                  box[0] = Value(bbox_left).Real() - px;
                  box[1] = Value(bbox_top).Real() - py;
                  box[2] = Value(bbox_right).Real() - px;
                  box[3] = Value(bbox_bottom).Real() - py;
              }),
              "");
    std::ostringstream in;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  // The snapshot for the model is taken after the reset and the push, so its
                  // starting numbers already include what the switch to the follower changed.
                  ResetCamera();
                  PushNewCameraState(integer(0), Value::Object(Instance_AsObject(follower)));
                  in << "{\"whole_pixel\": " << (whole ? "true" : "false") << ", \"cam_x\": " << Json(Value(cam_x).Real())
                     << ", \"cam_y\": " << Json(Value(cam_y).Real()) << ", \"cam_xtar\": " << Json(Value(cam_xtar).Real())
                     << ", \"cam_ytar\": " << Json(Value(cam_ytar).Real())
                     << ", \"cam_x_prev\": " << Json(Value(cam_x_prev).Real())
                     << ", \"cam_y_prev\": " << Json(Value(cam_y_prev).Real())
                     << ", \"start_x\": " << Json(Value(level_cam_start_x).Real())
                     << ", \"start_y\": " << Json(Value(level_cam_start_y).Real())
                     << ", \"room_width\": " << Json(Value(room_width).Real())
                     << ", \"room_height\": " << Json(Value(room_height).Real())
                     << ", \"pause_frames\": " << Json(Value(pause_frames).Real());
              }),
              "");
    in << ", \"target_x\": " << Json(px) << ", \"target_y\": " << Json(py) << ", \"ydivisor\": " << Json(yd)
       << ", \"player\": {\"x\": " << Json(px) << ", \"y\": " << Json(py)
       << ", \"hspd\": 0, \"vspd\": 0, \"death\": 0, \"spawn\": false, \"box\": [" << Json(box[0]) << ", "
       << Json(box[1]) << ", " << Json(box[2]) << ", " << Json(box[3]) << "]}, \"zones\": [";
    for (size_t i = 0; i < zones.size(); ++i) {
        const Zone& z = zones[i];
        in << (i ? ", " : "") << "{\"kind\": \"" << z.kind << "\", \"made\": " << i << ", \"x\": " << Json(z.x)
           << ", \"y\": " << Json(z.y) << ", \"w\": " << Json(z.w) << ", \"h\": " << Json(z.h);
        for (const auto& [name, value] : z.fields) in << ", \"" << name << "\": " << Json(value);
        double edges[4] = {};
        EXPECT_EQ(RunOn(zones_[i].first, [&] {
                      edges[0] = Value(bbox_left).Real();
                      edges[1] = Value(bbox_top).Real();
                      edges[2] = Value(bbox_right).Real();
                      edges[3] = Value(bbox_bottom).Real();
                  }),
                  "");
        in << ", \"bbox\": [" << Json(edges[0]) << ", " << Json(edges[1]) << ", " << Json(edges[2]) << ", "
           << Json(edges[3]) << "]}";
    }
    in << "], \"steps\": [";
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        Frame(s);
        game.push_back(Observe());
        in << (i ? ", " : "") << "{\"x\": " << Json(s.x) << ", \"y\": " << Json(s.y) << ", \"hspd\": " << Json(s.hspd)
           << ", \"vspd\": " << Json(s.vspd) << ", \"death\": " << s.death
           << ", \"spawn\": " << (s.spawn ? "true" : "false") << ", \"pressed\": " << (s.pressed ? "true" : "false");
        if (s.pause != Step::kNoPause) in << ", \"pause\": " << Json(s.pause);
        if (!s.op.empty()) in << ", \"op\": \"" << s.op << "\"";
        in << "}";
    }
    in << "]}";
    Folder().Write("zones_input.json", in.str());
    std::istringstream lines(
        manager_test::RunModel("camera_zones/zones_model.py", {"--", Folder().File("zones_input.json")}));
    model->clear();
    for (std::string l; std::getline(lines, l);) model->push_back(l);
    return game;
}

void ZonesGame::ExpectSame(const std::vector<std::string>& game, const std::vector<std::string>& model,
                           double tolerance)
{
    // When the counts differ, the model's last line is shown, and the assertion returns before the
    // loop indexes both lists.
    ASSERT_EQ(model.size(), game.size()) << (model.empty() ? "" : model.back());
    int differing = 0;
    for (size_t i = 0; i < game.size(); ++i) {
        const std::vector<std::string> g = Tokens(game[i]), m = Tokens(model[i]);
        bool same = g.size() == m.size();
        // Equal text passes at once. A dash matches nothing but a dash, and other words are
        // compared as numbers: with tolerance 0.001, 5.000000 and 5.000400 agree and 5.002000 does
        // not. Lines with unequal word counts differ outright.
        for (size_t k = 0; same && k < g.size(); ++k) {
            if (g[k] == m[k]) continue;
            if (g[k] == "-" || m[k] == "-") {
                same = false;
                break;
            }
            same = std::fabs(std::stod(g[k]) - std::stod(m[k])) <= tolerance;
        }
        if (!same && ++differing <= 5) {
            ADD_FAILURE() << "step " << i + 1 << ":\n  model " << model[i] << "\n  game  " << game[i];
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace camera_zones_test
