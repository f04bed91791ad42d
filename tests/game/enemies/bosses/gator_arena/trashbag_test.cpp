// The trashbag: its fall into the slime, sinking and float frame by frame
// against the python model (the turn towards the middle of the room, the
// 20-frame stop, the 120-frame bob and the drift turned back at the view's
// edges); a throw's flight that breaks on its third contact frame; the
// drop odds of a broken bag, thrown or not; and the bag gone when it leaves
// the room.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/game/enemies/bosses/gator_arena/ArenaGame.h"

namespace gator_arena_test {
namespace {

using namespace kit;
using namespace game::enemies::gator_arena;

Var mask_index_v{"mask_index"}, room_width_v{"room_width"}, room_height_v{"room_height"}, flags_v{"flags"},
    team_v{"team"};

class TrashbagTest : public ArenaGame {
protected:
    // A bag as a spawner leaves it: made, then set up by its ini. Its box
    // is the 16-pixel block's, about its position.
    CInstance* MakeBag(double px, double py)
    {
        CInstance* bag = Place(game::obj_trashbag, px, py, {{&mask_index_v, Value(game::spr_solid)}});
        EXPECT_NE(bag, nullptr);
        if (bag == nullptr) return nullptr;
        // On a layer of the room, where its drop goes.
        Set(bag, layer_v, StageLayer());
        Call(bag, game::core::update::ini);
        return bag;
    }
    std::string StateName(CInstance* bag)
    {
        if (Holds(bag, state_v, falling_state)) return "falling";
        if (Holds(bag, state_v, in_liquid_state)) return "in_liquid";
        if (Holds(bag, state_v, float_state)) return "float";
        if (Holds(bag, state_v, thrown_state)) return "thrown";
        return "other";
    }
};

TEST_F(TrashbagTest, SetUpFallsWithoutContactDamage)
{
    CInstance* bag = MakeBag(kX, kY);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(StateName(bag), "falling");
    EXPECT_TRUE(Get(bag, game::core::update::ignore_owp).Truth());
    EXPECT_TRUE(Get(bag, game::core::update::ignore_cull_test).Truth());
    EXPECT_EQ(Get(bag, game::core::update::my_hitbox), Value(noone));
    EXPECT_NE(Get(bag, game::core::update::my_hurtbox), Value(noone));
    EXPECT_EQ(Get(bag, game::enemies::hurt_sprite), Value(noone));
    const double turn = Num(bag, turn_dir);
    EXPECT_TRUE(turn == 1 || turn == -1) << turn;
}

// Started at either side of the room's middle, with the view's left edge
// a few pixels off, the bag's every frame matches the model.
TEST_F(TrashbagTest, FallSinkAndFloatMatchTheModel)
{
    const double roomW = Num(Manager(), room_width_v);
    struct Case {
        double x, camX, camW;
    } cases[] = {{kX, kX - 3, 400}, {roomW / 4, roomW / 4 - 500, 500.5}};
    const double poolTop = kY + 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        CInstance* pool = MakePool(c.x - 200, poolTop, 400, 64);
        CInstance* bag = MakeBag(c.x, kY);
        ASSERT_NE(bag, nullptr);
        SetCamera(c.camX, kY - 200, c.camW, 400);
        const double turn = Num(bag, turn_dir);
        char json[400];
        std::snprintf(json, sizeof json,
                      "{\"x\":%.17g,\"y\":%.17g,\"half\":8,\"pool_top\":%.17g,\"room_w\":%.17g,\"cam_x\":%.17g,"
                      "\"cam_w\":%.17g,\"turn_dir\":%.17g,\"frames\":170}",
                      c.x, kY, poolTop, roomW, c.camX, c.camW, turn);
        const std::vector<std::string> model = ModelLines("trashbag_model.py", {json});
        ASSERT_EQ(model.size(), 170u);
        for (size_t k = 0; k < model.size(); ++k) {
            Call(bag, state_v);
            char line[200];
            std::snprintf(line, sizeof line, "%s %.6f %.6f %.6f %.6f %.6f %d", StateName(bag).c_str(),
                          Num(bag, x_v), Num(bag, y_v), Num(bag, hspd_v), Num(bag, vspd_v), Num(bag, iangle_v),
                          static_cast<int>(Num(bag, turn_dir)));
            ASSERT_EQ(line, model[k]) << "frame " << k + 1;
        }
        // One-way platforms hold a floating bag.
        EXPECT_FALSE(Get(bag, game::core::update::ignore_owp).Truth());
        OnManager([&] {
            instance_destroy(integer(bag->m_ID));
            instance_destroy(integer(pool->m_ID));
        });
    }
}

// Thrown over a floor, the bag carries the enemies' hitbox from its first
// thrown frame and breaks on its third frame with a contact.
TEST_F(TrashbagTest, ThrownBagBreaksOnItsThirdContact)
{
    for (double dir : {1.0, 0.0, -1.0}) {
        SCOPED_TRACE(dir);
        // A floor wide enough for the whole flight.
        CInstance* floor = Place(game::obj_solid, kX, kY + 48, {{&image_xscale_v, 400}});
        ASSERT_NE(floor, nullptr);
        CInstance* bag = MakeBag(kX, kY);
        Call(bag, SetThrown, {Value(dir)});
        EXPECT_EQ(Num(bag, vspd_v), -10);
        const double h = Num(bag, hspd_v);
        if (dir == 0) {
            EXPECT_EQ(h, 0);
        } else {
            const double s = h * dir;
            EXPECT_TRUE(s == 0.33 || s == 0.66 || s == 1 || s == 2) << h;
        }
        Call(bag, state_v);
        const Value box = Get(bag, game::core::update::my_hitbox);
        ASSERT_NE(box, Value(noone));
        double flags = -1, team = -1;
        OnManager([&] {
            flags = Value(box[flags_v]).Real();
            team = Value(box[team_v]).Real();
        });
        EXPECT_EQ(flags, 0);
        EXPECT_EQ(team, 1);
        int contacts = 0, frames = 1;
        while (Exists(bag) && frames < 600) {
            const double before = Num(bag, bounce_time);
            contacts = static_cast<int>(before);
            Call(bag, state_v);
            ++frames;
        }
        EXPECT_FALSE(Exists(bag)) << "still flying after " << frames << " frames";
        EXPECT_EQ(contacts, 2) << "the frame that broke it was its third contact";
        DestroyAll(game::obj_onion_dropped);
        OnManager([&] { instance_destroy(integer(floor->m_ID)); });
    }
}

// Any hit breaks the bag; the drop odds are 4/9 for a thrown bag and 1/6
// for any other, its speed handed to the drop.
TEST_F(TrashbagTest, BrokenBagsDropAtTheirOdds)
{
    constexpr int kBags = 360;
    for (bool thrown : {true, false}) {
        SCOPED_TRACE(thrown);
        DestroyAll(game::obj_onion_dropped);
        int drops = 0;
        for (int i = 0; i < kBags; ++i) {
            CInstance* bag = MakeBag(kX, kY);
            ASSERT_NE(bag, nullptr);
            if (thrown) Call(bag, SetThrown, {Value(1)});
            Set(bag, hspd_v, 1.5);
            Call(bag, game::core::update::on_hit, {Value(0)});
            ASSERT_FALSE(Exists(bag));
            drops = Count(game::obj_onion_dropped);
        }
        // Means 160 and 60, deviations 9.4 and 7.1.
        if (thrown) {
            EXPECT_NEAR(drops, 160, 40);
        } else {
            EXPECT_NEAR(drops, 60, 30);
        }
        std::vector<CInstance*> made = Instances("obj_onion_dropped");
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(Num(made.front(), hspd_v), 1.5);
    }
    DestroyAll(game::obj_onion_dropped);
}

// Run by the engine's frames, a bag made low in the room falls out of it
// and is gone.
TEST_F(TrashbagTest, BagLeavingTheRoomIsGone)
{
    const double roomH = Num(Manager(), room_height_v);
    CInstance* bag = MakeBag(40, roomH - 12);
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(Step(12));
    EXPECT_FALSE(Exists(bag));
}

} // namespace
} // namespace gator_arena_test
