#include "tests/game/core/player_pound_dash/PoundDashGame.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/Files/Object/Instance.h"

namespace pound_dash_test {

using namespace kit;
using namespace game::core::player_pound_dash;

void PoundDashGame::SetUp()
{
    ManagerGame::SetUp();
    ASSERT_TRUE(BootSample());
}

CInstance* PoundDashGame::MakePlayer(double px, double py)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value i = instance_create_layer(px, py, "Instances"_s, game::obj_tumbo);
                  made = InstanceById(i.Int());
              }),
              "");
    return made;
}

CInstance* PoundDashGame::Place(const Value& object, double px, double py, double sx, double sy)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value i =
                      instance_create_depth(px, py, 0, object,
                                            Struct({{sprite_index, game::spr_solid}, {image_xscale, sx},
                                                    {image_yscale, sy}}));
                  made = InstanceById(i.Int());
                  placed_.push_back(i.Int());
              }),
              "");
    return made;
}

void PoundDashGame::Clear()
{
    EXPECT_EQ(RunOn(Manager(), [&] {
                  for (int32_t id : placed_) instance_destroy(integer(id));
                  instance_destroy(game::HITBOX);
              }),
              "");
    placed_.clear();
}

std::string PoundDashGame::StateName(CInstance* p)
{
    std::string name = "other";
    const struct {
        const kit::Script& fn;
        const char* name;
    } states[] = {{game::actor_state_dash, "dash"},
                  {game::actor_state_ground_pound, "ground_pound"},
                  {game::actor_state_normal, "normal"},
                  {game::actor_state_grind, "grind"},
                  {game::tumbo_state_exit_dig, "exit_dig"},
                  {game::actor_state_dig, "dig"},
                  {game::tumbo_state_autodig, "autodig"},
                  {game::tumbo_state_spawn, "spawn"},
                  {game::actor_state_cannon, "cannon"}};
    EXPECT_EQ(RunOn(p, [&] {
                  for (const auto& s : states) {
                      if (Value(state) == Value(s.fn)) name = s.name;
                  }
              }),
              "");
    return name;
}

std::vector<std::string> PoundDashGame::ModelLines(const std::vector<std::string>& arguments)
{
    std::istringstream out(manager_test::RunModel("player_pound_dash/pound_dash_model.py", arguments));
    std::vector<std::string> lines;
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    return lines;
}

} // namespace pound_dash_test
