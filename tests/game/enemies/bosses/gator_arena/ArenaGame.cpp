/*
 * Boots the one game the suites share and gives their tests the means to build a stage in it. Work
 * on the room or the manager goes through OnManager, and work on one instance goes through RunOn,
 * which hands back the error text that several helpers expect to be empty. Results leave those
 * lambdas through captured locals, so a helper whose lambda stops early returns the local's
 * starting value.
 */
#include "tests/game/enemies/bosses/gator_arena/ArenaGame.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/Files/Object/Instance.h"
#include "tests/game/config/ConfigGame.h"

namespace gator_arena_test {

using namespace kit;
using namespace game::enemies::gator_arena;

namespace {
Builtin instance_number_b{"instance_number"}, layer_exists_b{"layer_exists"}, layer_create_b{"layer_create"},
    layer_get_id_b{"layer_get_id"};
Var no_hit_v{"no_hit"}, ss_t_v{"ss_t"}, ss_mag_v{"ss_mag"}, ss_x_v{"ss_x"}, ss_y_v{"ss_y"},
    player_lives_v{"player_lives"}, pause_frames_v{"pause_frames"}, pacifist_v{"pacifist"};
// The program's one game ends after its last suite.
class EndTheGame final : public ::testing::Environment {
public:
    void TearDown() override { ArenaGame::EndSharedGame(); }
};
// The comma expression registers the environment during static initialisation, before the tests
// run, and yields true for the constant. GoogleTest takes ownership of the object, so nothing here
// deletes it.
[[maybe_unused]] const bool kEndRegistered = (::testing::AddGlobalTestEnvironment(new EndTheGame), true);

} // namespace

void ArenaGame::SetUp()
{
    ManagerGame::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a game that
    // did not boot.
    ASSERT_TRUE(StartShared([this] { return BootSample() && EmptyTitleRoom(); },
                            {&no_hit_v, &ss_t_v, &ss_mag_v, &ss_x_v, &ss_y_v, &combo_v, &player_lives_v,
                             &pause_frames_v, &pacifist_v, &cam_x_v, &cam_y_v, &cam_w_v, &cam_h_v}))
        << "the suite's game did not boot";
}

CInstance* ArenaGame::Place(const Value& object, double px, double py, const Vars& before)
{
    CInstance* made = nullptr;
    OnManager([&] {
        const Value vars = Struct({});
        for (const auto& [name, value] : before) vars[*name] = value;
        const Value i = instance_create_depth(px, py, 0, object, vars);
        made = InstanceById(i.Int());
    });
    return made;
}

Value ArenaGame::StageLayer()
{
    Value l;
    OnManager([&] {
        // The layer is created only when absent, so repeated calls give the id of the same layer.
        if (!layer_exists_b("gator_arena_stage"_s).Truth()) layer_create_b(0, "gator_arena_stage"_s);
        l = layer_get_id_b("gator_arena_stage"_s);
    });
    return l;
}

// Turns a corner and a size into a centre and scales: a 64 by 32 box from (100, 200) is placed at
// (132, 216) with scales 4 and 2.
CInstance* ArenaGame::MakePool(double left, double top, double w, double h)
{
    // The block's sprite is a 16-pixel square about its middle.
    return Place(game::obj_slime_pool, left + w / 2, top + h / 2,
                 {{&sprite_index_v, Value(game::spr_solid)}, {&image_xscale_v, w / 16}, {&image_yscale_v, h / 16}});
}

CInstance* ArenaGame::MakePlayer(double px, double py)
{
    CInstance* p = Place(game::obj_tumbo, px, py);
    if (p == nullptr) return nullptr;
    // These values are written after Place returns, so they override whatever Create left in them.
    EXPECT_EQ(RunOn(p, [] {
                  death_state = integer(ALIVE);
                  hspd = 0;
                  vspd = 0;
              }),
              "");
    return p;
}

Value ArenaGame::Call(CInstance* instance, const Var& method, const std::vector<Value>& args)
{
    Value out;
    EXPECT_EQ(RunOn(instance,
                    [&] {
                        // At most three arguments are passed on; the default case reads args[2],
                        // so it needs at least three.
                        switch (args.size()) {
                        case 0: out = method(); break;
                        case 1: out = method(args[0]); break;
                        case 2: out = method(args[0], args[1]); break;
                        default: out = method(args[0], args[1], args[2]); break;
                        }
                    }),
              "")
        << method.name();
    return out;
}

bool ArenaGame::Holds(CInstance* instance, const Var& var, const Var& binding)
{
    bool same = false;
    EXPECT_EQ(RunOn(instance, [&] { same = Value(var) == Value(binding); }), "");
    return same;
}

bool ArenaGame::Exists(CInstance* instance)
{
    return IsLiveInstance(instance);
}

int ArenaGame::Count(const Value& object)
{
    int n = 0;
    OnManager([&] { n = instance_number_b(object).Int(); });
    return n;
}

// Returns the error instead of expecting none, so a test can check for a failure it wants.
std::string ArenaGame::RunEvent(CInstance* instance, void (*event)())
{
    return RunOn(instance, [&] { event(); });
}

bool ArenaGame::Step(int n)
{
    return RunFrames(n);
}

void ArenaGame::SetCamera(double cx, double cy, double cw, double ch)
{
    OnManager([&] {
        cam_x_v = cx;
        cam_y_v = cy;
        cam_w_v = cw;
        cam_h_v = ch;
    });
}

void ArenaGame::DestroyAll(const Value& object)
{
    OnManager([&] { instance_destroy(object); });
}

std::vector<std::string> ModelLines(const std::string& model, const std::vector<std::string>& args)
{
    std::vector<std::string> all = {std::string(LH_GATOR_ARENA_MODELS) + "/" + model};
    all.insert(all.end(), args.begin(), args.end());
    std::istringstream out(config_test::RunPython(all));
    std::vector<std::string> lines;
    // Empty output gives no lines, and a final newline adds no empty last line.
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    return lines;
}

} // namespace gator_arena_test
