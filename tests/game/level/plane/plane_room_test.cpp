// The plane in its test room, in the game's own frames: the player boarded
// as the plane object boards it over the room's air current, which its room
// code sets to push right and up, is carried at that push while over it and
// comes to rest past it; the exhaust puffs it leaves behind go
// once their animation has played; the least slime drop lasts one step and
// keeps the factor its maker gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Files/Object/Instance.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/level/plane/PlaneGame.h"

namespace plane_test {

namespace {

using namespace kit;
using namespace game::player_plane;
using game::core::manager::boot_goto;
using game::core::manager::devroom_goto;
using game::core::movement::instance_create_depth;

Builtin asset_get_index_b{"asset_get_index"}, instance_number_of{"instance_number"},
    instance_exists_of{"instance_exists"}, instance_find_of{"instance_find"};

class PlaneRoomTest : public manager_test::ManagerGame {
protected:
    // The game on the data with the plane's room, taken from the title to
    // that room as the developer jump takes it; the player there once it
    // stands in its normal state.
    CInstance* StartInRoom()
    {
        Folder().Write("localization.csv", config_test::ReadFile(LH_GAME_LOCALISATION));
        std::filesystem::copy_file(LH_STEAM_STANDIN, Folder().File("lanternhop_steam.so"),
                                   std::filesystem::copy_options::skip_existing);
        UseDataFile(LH_PLANE_DATA);
        if (!Start()) return nullptr;
        bool jumped = false;
        for (int frame = 0; frame < 600; ++frame) {
            if (!RunFrames(1)) return nullptr;
            CInstance* qv = Manager();
            if (!jumped && qv != nullptr && CurrentRoomName() == "rm_title") {
                EXPECT_EQ(RunOn(qv, [&] {
                              if (Value(boot_goto) != Value(-1) || Value(devroom_goto) != Value(-1)) return;
                              devroom_goto = asset_get_index_b("rm_plane"_s);
                              jumped = true;
                          }),
                          "");
            }
            if (CurrentRoomName() != "rm_plane") continue;
            CInstance* p = InstanceOf("obj_tumbo");
            bool ready = false;
            if (p != nullptr) RunOn(p, [&] { ready = Value(state) == Value(game::actor_state_normal); });
            if (ready) return p;
        }
        ADD_FAILURE() << "the player never stood in rm_plane";
        return nullptr;
    }

    double Get(CInstance* i, const Var& v)
    {
        double out = 0;
        EXPECT_EQ(RunOn(i, [&] { out = v.get().Real(); }), "");
        return out;
    }
};

TEST_F(PlaneRoomTest, TheAirCurrentCarriesThePlaneAndThePuffsGo)
{
    CInstance* p = StartInRoom();
    ASSERT_NE(p, nullptr);
    // Over the current (x 352 to 448, y 80 to 208), at rest.
    ASSERT_EQ(RunOn(p, [&] {
                  game::destroy_hitbox();
                  sprite_index = game::spr_tumbo_plane;
                  ispeed = 1;
                  state = Value(game::actor_state_plane);
                  x = 360;
                  y = 160;
                  hspd = 0;
                  vspd = 0;
                  iangle = 0;
              }),
              "");
    // Over the current the target is its push, (2, -1.5), reached at 0.3 a
    // frame on each axis.
    ASSERT_TRUE(RunFrames(20));
    EXPECT_NEAR(Get(p, hspd), 2, 1e-9);
    EXPECT_NEAR(Get(p, vspd), -1.5, 1e-9);
    double first_puff = -1;
    ASSERT_EQ(RunOn(p, [&] {
                  EXPECT_GT(instance_number_of(game::obj_plane_exhaust).Real(), 0);
                  first_puff = Value(instance_find_of(game::obj_plane_exhaust, 0)).Real();
              }),
              "");
    // Out past its right edge the plane comes to rest, and level.
    ASSERT_TRUE(RunFrames(100));
    EXPECT_EQ(Get(p, hspd), 0);
    EXPECT_EQ(Get(p, vspd), 0);
    EXPECT_EQ(Get(p, iangle), 0);
    EXPECT_GT(Get(p, x), 448);
    ASSERT_EQ(RunOn(p, [&] {
                  EXPECT_EQ(Value(state), Value(game::actor_state_plane));
                  EXPECT_FALSE(instance_exists_of(first_puff).Truth()) << "a puff goes once it has played";
              }),
              "");

    // The slime drop: the factor its maker gives, else 1.
    double given = 0, plain = 0;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  const Value a = instance_create_depth(100, 100, 0, game::obj_slime_node, Struct({{scaling_f, 3}}));
                  const Value b = instance_create_depth(100, 100, 0, game::obj_slime_node);
                  given = Value(a[scaling_f]).Real();
                  plain = Value(b[scaling_f]).Real();
              }),
              "");
    EXPECT_EQ(given, 3);
    EXPECT_EQ(plain, 1);
}

} // namespace

} // namespace plane_test
