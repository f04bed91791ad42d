/*
 * Boots one game for the whole suite and lends it to each test's own fixture object. SetUp makes
 * the shared Stage for the first test and copies the camera corner read at boot. Frames then run
 * through that Stage, while scripts run through RunOn, whose empty string means success. Place
 * records the id of what it makes, and RemoveAll, called by TearDown and by tests between cases,
 * clears the stage again.
 */
#include "tests/game/enemies/ground/GroundGame.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/Files/Object/Instance.h"
#include "tests/game/config/ConfigGame.h"

namespace ground_test {

using namespace kit;
using namespace game::enemies::ground;

namespace {
Var cam_x_{"cam_x"}, cam_y_{"cam_y"};
Builtin exception_unhandled_handler{"exception_unhandled_handler"};
} // namespace

// The suite's shared game: a fixture object of its own that lives from the
// suite's first test to its end.
class GroundGame::Stage : public GroundGame {
public:
    // GoogleTest leaves TestBody pure virtual; the empty override lets SetUp create a Stage that
    // is no test itself.
    void TestBody() override {}
    using GroundGame::Boot;
    // The qualifier matters: a plain RunFrames would find GroundGame's, which calls Tick again,
    // without end.
    bool Tick(int n) { return GameFixture::RunFrames(n); }
};

namespace {
GroundGame* sharedGame = nullptr;
bool sharedBooted = false;
double sharedCamX = 0, sharedCamY = 0;
} // namespace

bool GroundGame::Boot()
{
    if (!BootSample() || !EmptyTitleRoom()) return false;
    // A script error that escapes a frame ends the process with a failure
    // and its message, not the game's crash page.
    return RunOn(Manager(), [&] {
               exception_unhandled_handler(undefined);
               sharedCamX = Value(game::QV)[cam_x_].get().Real();
               sharedCamY = Value(game::QV)[cam_y_].get().Real();
           }) == "";
}

void GroundGame::SetUp()
{
    ManagerGame::SetUp();
    if (sharedGame == nullptr) {
        auto* stage = new Stage;
        // The pointer is stored before the boot, so a failed boot is not retried: later tests find
        // it set and stop at the assertion below.
        sharedGame = stage;
        sharedBooted = stage->Boot();
    }
    ASSERT_TRUE(sharedBooted) << "the suite's game did not boot";
    camX_ = sharedCamX;
    camY_ = sharedCamY;
}

void GroundGame::TearDown()
{
    // GoogleTest calls TearDown even when SetUp failed an assertion, so the stage is cleared only
    // if the game booted.
    if (sharedBooted && Manager() != nullptr) RemoveAll();
    ManagerGame::TearDown();
}

bool GroundGame::RunFrames(int n)
{
    return sharedGame != nullptr && static_cast<Stage*>(sharedGame)->Tick(n);
}

void GroundGame::TearDownTestSuite()
{
    delete sharedGame;
    sharedGame = nullptr;
    sharedBooted = false;
}

CInstance* GroundGame::Place(const Value& object, double px, double py,
                             const std::vector<std::pair<const Var*, Value>>& before, bool run_ini)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value vars = Struct({});
                  for (const auto& [name, value] : before) vars[*name] = value;
                  const Value i = instance_create_layer(px, py, "Instances"_s, object, vars);
                  made = InstanceById(i.Int());
                  // Ids are kept, not pointers, since a test may destroy an instance itself before
                  // RemoveAll comes to it.
                  placed_.push_back(i.Int());
              }),
              "");
    if (made != nullptr && run_ini) {
        EXPECT_EQ(RunOn(made, [] { ini(); }), "");
    }
    return made;
}

void GroundGame::MakeFloor(double left, double top, int n)
{
    // Solids are placed by their centres, hence the 8: left 100, top 200 and n 3 give x 108, 124
    // and 140 at y 208.
    for (int i = 0; i < n; ++i) Place(game::obj_solid, left + 8 + 16 * i, top + 8, {}, false);
}

CInstance* GroundGame::MakePlayer(double px, double py)
{
    CInstance* p = Place(game::obj_tumbo, px, py, {}, false);
    if (p != nullptr) {
        EXPECT_EQ(RunOn(p, [] {
                      mask_index = game::spr_idle;
                      state = Value(game::actor_state_normal);
                      hspd = 0;
                      vspd = 0;
                  }),
                  "");
    }
    return p;
}

double GroundGame::Get(CInstance* instance, const Var& v)
{
    double n = 0;
    // A Var names a variable, not an instance: Value(v) reads it from the instance RunOn runs on.
    // A failed script marks the test failed.
    EXPECT_EQ(RunOn(instance, [&] { n = Value(v).Real(); }), "");
    return n;
}

bool GroundGame::InState(CInstance* instance, const Var& method_var)
{
    bool same = false;
    EXPECT_EQ(RunOn(instance, [&] { same = Value(state) == Value(method_var); }), "");
    return same;
}

void GroundGame::Set(CInstance* instance, std::initializer_list<std::pair<const Var*, double>> values)
{
    EXPECT_EQ(RunOn(instance, [&] {
                  for (const auto& [var, value] : values) *var = value;
              }),
              "");
}

bool GroundGame::Holds(CInstance* instance, const Var& v, const Value& expected)
{
    bool same = false;
    EXPECT_EQ(RunOn(instance, [&] { same = Value(v) == expected; }), "");
    return same;
}

bool GroundGame::Exists(int32_t id)
{
    bool live = false;
    EXPECT_EQ(RunOn(Manager(), [&] { live = instance_exists(instance_ref(id)).Truth(); }),
              "");
    return live;
}

void GroundGame::RemoveAll()
{
    EXPECT_EQ(RunOn(Manager(), [&] {
                  for (int32_t id : placed_) instance_destroy(integer(id));
                  // Boxes and clouds can come from the game's own scripts, which add no id to
                  // placed_, so they go by object.
                  instance_destroy(game::HITBOX);
                  instance_destroy(game::HURTBOX);
                  instance_destroy(game::obj_dust_stinky);
              }),
              "");
    placed_.clear();
    RunFrames(1);
}

std::vector<std::string> ModelLines(const std::string& model, const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {LH_GROUND_MODELS "/" + model};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const std::string out = config_test::RunPython(all);
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        // Blank lines are dropped, so the count can be compared with the frames run.
        if (!l.empty()) lines.push_back(l);
    }
    return lines;
}

} // namespace ground_test
