/*
 * Builds the shared fixture on one booted sample game and gives the tests helpers to create
 * instances, read a player's state and fetch model output. Script work goes through RunOn, on the
 * manager for creation and removal and on the player for reading its state. The text it returns is
 * expected to be empty, so a script error fails the test without ending the helper. Place records
 * the ids that Clear later destroys, while a player from MakePlayer is not recorded there.
 */
#include "tests/game/core/player_pound_dash/PoundDashGame.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/Files/Object/Instance.h"

namespace pound_dash_test {

using namespace kit;
using namespace game::core::player_pound_dash;

namespace {

Var fx_obj_v{"fx_obj"}, kept_pause_frames{"pause_frames"}, kept_ss_t{"ss_t"}, kept_ss_mag{"ss_mag"}, kept_combo{"combo"},
    kept_cam_x{"cam_x"}, kept_cam_y{"cam_y"}, kept_cam_w{"cam_w"}, kept_cam_h{"cam_h"};

} // namespace

// The tests of a suite share one booted game (the boot is most of a test's
// time): what a test made goes at its end and the manager's pause, shake,
// combo and camera are put back.
void PoundDashGame::SetUp()
{
    ManagerGame::SetUp();
    ASSERT_TRUE(StartShared([&] { return BootSample(); }, {&kept_pause_frames, &kept_ss_t, &kept_ss_mag, &kept_combo,
                                                          &kept_cam_x, &kept_cam_y, &kept_cam_w, &kept_cam_h}));
}

CInstance* PoundDashGame::MakePlayer(double px, double py)
{
    // Stays null when the script fails before the lookup, and the failed expectation does not stop
    // the return, so callers should check the result.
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
                  // Whatever the object, the instance takes the solid's sprite, stretched by sx
                  // and sy, so these are scale factors and not pixel sizes.
                  const Value vars =
                      Struct({{sprite_index, game::spr_solid}, {image_xscale, sx}, {image_yscale, sy}});
                  // A force field without an effect object to throw removes
                  // itself in its Create: give it the one rooms give.
                  if (object == Value(game::obj_directed_force_emitter)) vars[fx_obj_v] = kit::ObjectAsset{173};
                  const Value i = instance_create_depth(px, py, 0, object, vars);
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
    // Forgets the ids so that a second call does not destroy them again.
    placed_.clear();
}

std::string PoundDashGame::StateName(CInstance* p)
{
    // Remains the answer when the stored state matches none of the scripts in the table.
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
    // A final newline adds no empty entry, but a blank line in the middle is kept: "a\n\nb\n"
    // gives three lines.
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    return lines;
}

} // namespace pound_dash_test
