#include "tests/game/core/player_dig/DigGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/Files/Object/Instance.h"

namespace dig_test {

using namespace kit;
using namespace game::player_dig;

namespace {
Builtin layer_create{"layer_create"};
} // namespace

void DigGame::SetUp()
{
    ManagerGame::SetUp();
    ASSERT_TRUE(BootSample());
    ASSERT_EQ(RunOn(Manager(), [&] {
                  layer_create(100, "Tiles_1"_s);
                  layer_set_visible(layer_create(100, "TilesUnderground"_s), false);
                  layer_set_visible(layer_create(100, "dig_vignette"_s), false);
                  layer_create(0, "PlayerLayer"_s);
                  layer_create(0, "UndergroundInstances"_s);
              }),
              "");
}

CInstance* DigGame::MakePlayer(double px, double py)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value i = instance_create_layer(px, py, "PlayerLayer"_s, game::obj_tumbo);
                  made = InstanceById(i.Int());
              }),
              "");
    return made;
}

CInstance* DigGame::Place(const Value& object, double px, double py,
                          const std::vector<std::pair<const Var*, Value>>& before, const char* layer)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value vars = Struct({});
                  for (const auto& [name, value] : before) vars[*name] = value;
                  const Value i = instance_create_layer(px, py, Value(ConstString(layer)), object, vars);
                  made = InstanceById(i.Int());
                  placed_.push_back(i.Int());
              }),
              "");
    return made;
}

void DigGame::Clear()
{
    EXPECT_EQ(RunOn(Manager(), [&] {
                  // A deactivated instance is out of reach of instance_destroy.
                  instance_activate_layer(layer_get_id("Instances"_s));
                  instance_activate_layer(layer_get_id("UndergroundInstances"_s));
                  for (int32_t id : placed_) instance_destroy(integer(id));
                  instance_destroy(game::HITBOX);
                  instance_destroy(game::HURTBOX);
                  instance_destroy(game::obj_object_173);
                  instance_destroy(game::obj_impact);
                  instance_destroy(game::obj_dirt);
                  ShowSurface();
              }),
              "");
    placed_.clear();
}

std::string DigGame::StateName(CInstance* p)
{
    std::string name = "other";
    const struct {
        const kit::Script& fn;
        const char* name;
    } states[] = {{game::actor_state_dash, "dash"},
                  {game::actor_state_dig, "dig"},
                  {game::actor_state_normal, "normal"},
                  {game::swumbo_state_cannon_ball, "cannon_ball"},
                  {game::tumbo_state_exit_dig, "exit_dig"},
                  {game::tumbo_state_autodig, "autodig"},
                  {game::swumbo_state_autodig, "swole_autodig"}};
    EXPECT_EQ(RunOn(p, [&] {
                  for (const auto& s : states) {
                      if (Value(state) == Value(s.fn)) name = s.name;
                  }
              }),
              "");
    return name;
}

std::vector<std::string> DigGame::ModelLines(const std::vector<std::string>& arguments)
{
    std::istringstream out(manager_test::RunModel("player_dig/dig_model.py", arguments));
    std::vector<std::string> lines;
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    return lines;
}

std::string Short(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v + 0.0);
    return text;
}

} // namespace dig_test
