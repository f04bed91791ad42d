/*
 * Gives the race prop tests their stage: it boots the shared sample game, places instances on it
 * and drives them by hand. Work on the manager goes through OnManager, while code that needs a
 * prop as self goes through RunOn, whose returned error text is expected to be empty. Results come
 * back through locals the lambdas capture. SetUp must succeed before any helper is used.
 */
#include "tests/game/race/props/PropsGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/Files/Object/Instance.h"
#include "game/core/RootUpdateFunctions.h"
#include "tests/game/config/ConfigGame.h"

namespace props_test {

using namespace kit;
using namespace game::race::props;

namespace {
Builtin instance_number_b{"instance_number"};
Var cam_x_v{"cam_x"}, cam_y_v{"cam_y"}, cam_w_v{"cam_w"}, cam_h_v{"cam_h"};
} // namespace

void PropsGame::SetUp()
{
    ManagerGame::SetUp();
    // The list covers what SetCamera and the tests' SetManager calls write, so a camera, combo or
    // pause set by one test does not leak into the next.
    ASSERT_TRUE(StartShared([this] { return BootSample() && EmptyTitleRoom(); },
                            {&ss_t_v, &ss_mag_v, &pause_frames_v, &combo_v, &is_system_paused_v, &cam_x_v, &cam_y_v,
                             &cam_w_v, &cam_h_v}))
        << "the suite's game did not boot";
}

CInstance* PropsGame::Place(const Value& object, double px, double py, const Vars& before)
{
    CInstance* made = nullptr;
    OnManager([&] {
        const Value vars = Struct({});
        // The variables travel in the creation struct because Create reads them; setting them
        // afterwards would be too late.
        for (const auto& [name, value] : before) vars[*name] = value;
        const Value i = instance_create_depth(px, py, 0, object, vars);
        made = InstanceById(i.Int());
    });
    return made;
}

CInstance* PropsGame::MakePlayer(double px, double py, double facing)
{
    CInstance* p = Place(game::obj_tumbo, px, py);
    if (p == nullptr) return nullptr;
    // Runs after Create, so these values replace whatever Create gave the player.
    EXPECT_EQ(RunOn(p, [&] {
                  mask_index_v = game::spr_solid;
                  death_state = integer(0);
                  xscale = facing;
                  hspd = 0;
                  vspd = 0;
              }),
              "");
    return p;
}

// The parameter is called result because won, inside the lambda, is the instance variable being
// set.
CInstance* PropsGame::MakeFinish(const Value& result)
{
    CInstance* f = Place(game::obj_race_finish, kX - 2000, kY);
    if (f == nullptr) return nullptr;
    // The updating objects' do-nothing method stands in for the burst:
    // the confetti is not what these tests look at.
    EXPECT_EQ(RunOn(f, [&] {
                  won = result;
                  rain = 0;
                  burst = method(game::core::update::NoOpFunctionFn);
              }),
              "");
    return f;
}

CInstance* PropsGame::MakeSolid(double left, double top, double w, double h)
{
    // Position is the block's centre and scale counts 16-pixel units: left 100 and w 80 give x 140
    // and image_xscale 5.
    return Place(game::obj_solid, left + w / 2, top + h / 2, {{&image_xscale, w / 16}, {&image_yscale, h / 16}});
}

// If the call fails, the expectation reports it and the result stays undefined. Pass three
// arguments at most, as the default case reads only the first three.
Value PropsGame::Call(CInstance* instance, const Var& method, const std::vector<Value>& args)
{
    Value result;
    EXPECT_EQ(RunOn(instance, [&] {
                  switch (args.size()) {
                  case 0: result = method(); break;
                  case 1: result = method(args[0]); break;
                  case 2: result = method(args[0], args[1]); break;
                  default: result = method(args[0], args[1], args[2]); break;
                  }
              }),
              "")
        << method.name();
    return result;
}

void PropsGame::Tick(CInstance* prop, int n)
{
    // Each tick is its own RunOn, so an error in one is reported and the rest still run.
    for (int i = 0; i < n; ++i) EXPECT_EQ(RunOn(prop, [] { tick(); }), "");
}

CInstance* PropsGame::Of(const Value& instance)
{
    return InstanceById(instance.Int());
}

bool PropsGame::Exists(const Value& instance)
{
    bool alive = false;
    OnManager([&] { alive = instance_exists(instance).Truth(); });
    return alive;
}

int PropsGame::Count(const Value& object)
{
    int n = 0;
    OnManager([&] { n = instance_number_b(object).Int(); });
    return n;
}

std::string PropsGame::RunEvent(CInstance* instance, void (*event)())
{
    return RunOn(instance, [&] { event(); });
}

void PropsGame::SetCamera(double cx, double cy, double cw, double ch)
{
    OnManager([&] {
        cam_x_v = cx;
        cam_y_v = cy;
        cam_w_v = cw;
        cam_h_v = ch;
    });
}

double PropsGame::ManagerNum(const Var& var)
{
    return Num(Manager(), var);
}

void PropsGame::SetManager(const Var& var, const Value& value)
{
    Set(Manager(), var, value);
}

std::string Fixed(double v)
{
    // Nine decimals, so -3.7 becomes -3.700000000; the crowd test compares this text exactly with
    // the model's lines.
    char text[64];
    std::snprintf(text, sizeof text, "%.9f", v);
    return text;
}

std::vector<std::string> ModelLines(const std::vector<std::string>& arguments)
{
    // The model comes first and the arguments follow in order. No output yields an empty vector,
    // so callers check the size before indexing.
    std::vector<std::string> all = {LH_RACE_PROPS_MODEL};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::istringstream out(config_test::RunPython(all));
    std::vector<std::string> lines;
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    return lines;
}

} // namespace props_test
