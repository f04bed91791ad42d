/*
 * Boots one game for the whole suite and gives the tests helpers that place, read, change and
 * remove instances in it. SetUp makes the shared Stage on first use, and Frame advances that same
 * Stage for whichever fixture object is running. The helpers run script code through RunOn and
 * record a non-empty error text as a test failure, without stopping the test. Place notes the id
 * of what it creates in placed_, which Clear uses to empty the stage between tests.
 */
#include "tests/game/enemies/sea/SeaGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/Files/Object/Instance.h"
#include "tests/game/config/ConfigGame.h"

namespace sea_test {

using namespace kit;
using namespace game::enemies::sea;

namespace {
Builtin exception_unhandled_handler{"exception_unhandled_handler"};
Var image_xscale_v{"image_xscale"}, image_yscale_v{"image_yscale"}, mask_index{"mask_index"};
} // namespace

// The suite's shared game, outside the tests, from the first test to the
// suite's end.
class SeaGame::Stage : public SeaGame {
public:
    // The empty body makes the fixture concrete, so it can be created with new outside a test.
    void TestBody() override {}
    using SeaGame::Boot;
    bool Run(int n) { return RunFrames(n); }
};

namespace {
SeaGame* sharedGame = nullptr;
bool sharedBooted = false;
} // namespace

bool SeaGame::Boot()
{
    if (!BootSample() || !EmptyTitleRoom()) return false;
    // A script error that escapes a frame ends the process with a failure
    // and its message, not the crash handler's "success".
    return RunOn(Manager(), [] { exception_unhandled_handler(undefined); }) == "";
}

void SeaGame::SetUp()
{
    ManagerGame::SetUp();
    // The pointer is set before Boot runs, so a failed boot is not tried again: each later test in
    // the suite stops at the assertion below.
    if (sharedGame == nullptr) {
        auto* stage = new Stage;
        sharedGame = stage;
        sharedBooted = stage->Boot();
    }
    ASSERT_TRUE(sharedBooted) << "the suite's game did not boot";
}

void SeaGame::TearDown()
{
    // Must come before the base TearDown, because it still runs scripts and a frame.
    Clear();
    ManagerGame::TearDown();
}

void SeaGame::Clear()
{
    if (sharedBooted && Manager() != nullptr) {
        EXPECT_EQ(RunOn(Manager(), [&] {
                      for (int32_t id : placed_) instance_destroy(integer(id));
                      // What the enemies spawned has no id in placed_, so it is removed by object,
                      // every instance at once.
                      instance_destroy(game::HITBOX);
                      instance_destroy(game::HURTBOX);
                      instance_destroy(game::obj_bubble);
                      instance_destroy(game::obj_water_node);
                      instance_destroy(game::obj_slime_node);
                      instance_destroy(game::obj_impact);
                  }),
                  "");
        EXPECT_TRUE(Frame());
    }
    placed_.clear();
}

void SeaGame::TearDownTestSuite()
{
    delete sharedGame;
    sharedGame = nullptr;
    sharedBooted = false;
}

bool SeaGame::Frame()
{
    // The cast holds because SetUp stores nothing but a Stage in sharedGame.
    return sharedGame != nullptr && static_cast<Stage*>(sharedGame)->Run(1);
}

CInstance* SeaGame::Place(const Value& object, double px, double py,
                          const std::vector<std::pair<const Var*, Value>>& before, bool run_ini)
{
    // Stays null if creation fails, which skips ini below and hands null to the caller.
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value vars = Struct({});
                  for (const auto& [name, value] : before) vars[*name] = value;
                  const Value i = instance_create_layer(px, py, "Instances"_s, object, vars);
                  made = InstanceById(i.Int());
                  placed_.push_back(i.Int());
              }),
              "");
    if (made != nullptr && run_ini) {
        EXPECT_EQ(RunOn(made, [] { ini(); }), "");
    }
    return made;
}

CInstance* SeaGame::Solid(double left, double top, double w, double h)
{
    // Cells are 16 pixels and the position is the block's centre, hence 8 per cell: left 0 and w
    // 40 give x 320, covering 0 to 640.
    return Place(game::obj_solid, left + w * 8, top + h * 8, {{&image_xscale_v, w}, {&image_yscale_v, h}}, false);
}

CInstance* SeaGame::Liquid(const Value& object, double left, double top, double w, double h)
{
    return Place(object, left + w * 8, top + h * 8,
                 {{&sprite_index, game::spr_solid}, {&mask_index, game::spr_solid}, {&image_xscale_v, w},
                  {&image_yscale_v, h}},
                 false);
}

CInstance* SeaGame::Player(double px, double py)
{
    CInstance* p = Place(game::obj_tumbo, px, py, {}, false);
    if (p != nullptr) Put(p, pause_frames, 1e9);
    return p;
}

double SeaGame::Get(CInstance* c, const Var& v)
{
    // A recognisable wrong value, returned if the script fails before the read.
    double out = -12345;
    EXPECT_EQ(RunOn(c, [&] { out = Value(v).Real(); }), "");
    return out;
}

void SeaGame::Put(CInstance* c, const Var& v, const Value& value)
{
    EXPECT_EQ(RunOn(c, [&] { v = value; }), "");
}

bool SeaGame::StateIs(CInstance* c, const Var& method)
{
    bool same = false;
    EXPECT_EQ(RunOn(c, [&] { same = Value(state) == Value(method); }), "");
    return same;
}

double SeaGame::Count(const Value& object)
{
    double n = -1;
    EXPECT_EQ(RunOn(Manager(), [&] { n = instance_number(object).Real(); }), "");
    return n;
}

std::vector<std::string> SeaGame::Model(const std::string& model, const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {std::string(LH_SEA_MODELS) + "/" + model};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::istringstream out(config_test::RunPython(all));
    std::vector<std::string> lines;
    for (std::string l; std::getline(out, l);) {
        // Blank lines are dropped so that a caller can match the line count to its frames.
        if (!l.empty()) lines.push_back(l);
    }
    return lines;
}

std::string ShownNumber(double v)
{
    char text[64];
    // 17 significant digits let a double survive the trip through text unchanged; 0.1 becomes
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

} // namespace sea_test
