/*
 * Runs game code on the booted sample game so that rail tests can place rails and a player, call
 * the player's state once and read its variables back. Boot makes the layer that Place creates
 * instances on; MakePlayer and Arc go through Place, which notes the new id in placed_. Clear
 * destroys those ids together with boxes, dust and onions, so a test can call it between cases,
 * and TearDown calls it again. The game itself stays up from test to test, which makes that
 * clean-up necessary.
 */
#include "tests/game/level/rails/RailGame.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/Files/Object/Instance.h"
#include "tests/game/core/SharedBoot.h"

namespace rails_test {

using namespace kit;
namespace R = game::level::rails;

namespace {
Builtin layer_create{"layer_create"}, instance_create_layer{"instance_create_layer"},
    instance_number{"instance_number"};
Var image_xscale{"image_xscale"};
constexpr const char* kLayer = "RailLayer";
} // namespace

bool RailGame::Boot()
{
    if (!BootSample()) return false;
    // RunOn gives back the script's error text, so an empty string is what counts as a successful
    // boot.
    return RunOn(Manager(), [&] { layer_create(0, Value(ConstString(kLayer))); }) == "";
}

void RailGame::SetUp()
{
    ManagerGame::SetUp();
    ASSERT_TRUE(manager_test::SharedBoot<RailGame>::Ensure()) << "the suite's game did not boot";
}

void RailGame::Clear()
{
    // Boxes, dust and onions come from game code and do not pass through Place, so they go by
    // object and not by id.
    EXPECT_EQ(RunOn(Manager(), [&] {
                  for (int32_t id : placed_) R::instance_destroy(integer(id));
                  R::instance_destroy(game::HITBOX);
                  R::instance_destroy(game::HURTBOX);
                  R::instance_destroy(game::obj_dust);
                  R::instance_destroy(game::obj_onion_triggered);
              }),
              "");
    placed_.clear();
}

void RailGame::TearDown()
{
    // Without a booted game there is no manager to run Clear on, so only the C++ side is reset.
    if (manager_test::SharedBoot<RailGame>::Booted() && Manager() != nullptr) Clear();
    placed_.clear();
    R::GrindSounds() = nullptr;
    ManagerGame::TearDown();
}

void RailGame::TearDownTestSuite() {}

// Every suite of the program shares the one boot, which ends with the program.
[[maybe_unused]] const bool sharedGameEnds = manager_test::SharedBoot<RailGame>::ReleaseAtExit();

CInstance* RailGame::MakePlayer(double px, double py)
{
    return Place(game::obj_tumbo, px, py);
}

CInstance* RailGame::Place(const Value& object, double px, double py, const Before& before)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  // The struct goes in with the creation call because GameMaker sets its variables
                  // before the Create event, which a later assignment would miss.
                  const Value vars = Struct({});
                  for (const auto& [name, value] : before) vars[*name] = value;
                  const Value i = instance_create_layer(px, py, Value(ConstString(kLayer)), object, vars);
                  made = InstanceById(i.Int());
                  placed_.push_back(i.Int());
              }),
              "");
    return made;
}

CInstance* RailGame::Arc(double px, double py, double angle, double sweep, double radius, double xscale,
                         const Before& before)
{
    // The caller's pairs come after the fixed ones, so a name given twice ends with the caller's
    // value.
    Before vars{{&R::image_angle, angle}, {&R::sweep, sweep}, {&R::radius, radius}, {&image_xscale, xscale}};
    vars.insert(vars.end(), before.begin(), before.end());
    return Place(game::obj_rail_torv, px, py, vars);
}

double RailGame::Get(CInstance* instance, const Var& var)
{
    double v = 0;
    On(instance, [&] { v = Value(var).Real(); });
    return v;
}

void RailGame::Step(CInstance* player)
{
    On(player, [] {
        const Value st = R::state;
        st();
    });
}

std::string RailGame::StateName(CInstance* player)
{
    std::string name = "other";
    const struct {
        const Script& fn;
        const char* name;
    } states[] = {{game::actor_state_grind_torv, "grind_torv"}, {game::actor_state_normal, "normal"},
                  {game::actor_state_bumped, "bumped"},         {game::actor_state_grind, "grind"},
                  {game::swumbo_state_normal, "swole_normal"},  {game::swumbo_state_grind, "swole_grind"},
                  {game::actor_state_ground_pound, "ground_pound"}};
    On(player, [&] {
        for (const auto& s : states) {
            if (Value(R::state) == Value(s.fn)) name = s.name;
        }
    });
    return name;
}

std::vector<std::string> ModelLines(const std::string& scene, int frames, const std::string& model)
{
    std::istringstream out(manager_test::RunModel(model, {scene, std::to_string(frames)}));
    std::vector<std::string> lines;
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    return lines;
}

} // namespace rails_test
