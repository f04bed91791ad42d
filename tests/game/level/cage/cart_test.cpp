// The game cart in the cage room beside the room's player: the collection
// on contact and what each of its steps leaves; the records of an earlier
// visit, by struct or by text, that fade a cart and make it inert, and the
// records that match nothing; the punch that only takes the hurtbox; the
// glide within reach that stops while the player is dead.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Object/Instance.h"
#include "game/level/cart/CartNames.h"
#include "tests/game/level/cage/CageGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace cage_test::cart_cases {

using namespace kit;
using namespace game::level::cart;

Var masks_v{"masks"}, pause_frames_v{"pause_frames"}, ss_t_v{"ss_t"}, ss_mag_v{"ss_mag"}, bbox_right_v{"bbox_right"};
Builtin instance_find_b{"instance_find"}, is_instanceof_b{"is_instanceof"}, typeof_b{"typeof"};

class CartTest : public CageGame {
protected:
    // A cart placed at (px, py) and reset as the room start resets it.
    CInstance* Cart(double px, double py)
    {
        CInstance* c = Place(game::obj_game, px, py);
        On(c, [] { ini(); });
        return c;
    }
    void MainUpdate(CInstance* c)
    {
        On(c, [] { main_update(); });
    }
    int Carts()
    {
        int n = 0;
        On(Manager(), [&] { n = array_length(Value(game::QV)[carts]).Int(); });
        return n;
    }
    void SetCarts(const Value& list)
    {
        On(Manager(), [&] {
            const Value qv = game::QV;
            qv[carts] = list;
        });
    }
    double Zone()
    {
        double z = 0;
        On(Manager(), [&] { z = Value(Value(game::QV)[zone_index]).Real(); });
        return z;
    }
    bool HasHurtbox(CInstance* c)
    {
        bool has = false;
        On(c, [&] { has = instance_exists(my_hurtbox).Truth(); });
        return has;
    }
};

TEST_F(CartTest, ContactCollectsItInItsStepsOrder)
{
    CInstance* p = Player();
    ASSERT_NE(p, nullptr);
    const double px = Get(p, x).Real(), py = Get(p, y).Real();
    const Value before = Get(p, state);
    double d = 0;
    On(p, [&] { d = layer_get_depth(layer).Real(); });
    CInstance* c = Cart(px, py - 8);
    ASSERT_TRUE(HasHurtbox(c));
    ASSERT_EQ(Carts(), 0);
    MainUpdate(c);

    // The cart's look, depth and place, and its life.
    EXPECT_EQ(Get(c, sprite_index), Value(game::spr_game_cart_collected));
    EXPECT_EQ(Get(c, ispeed).Real(), 0.25) << "the collected sprite's speed";
    EXPECT_EQ(Get(c, depth).Real(), d - 10) << "in front of the player";
    EXPECT_EQ(Get(c, x).Real(), px);
    EXPECT_EQ(Get(c, y).Real(), py);
    EXPECT_EQ(Get(c, death_state), Value(integer(DYING)));
    // The burst behind the player, and the player's pose and state.
    ASSERT_EQ(Count(game::obj_behind_collect), 1);
    EXPECT_EQ(Get(p, timr).Real(), 0);
    EXPECT_EQ(Get(p, sprite_index), Value(game::spr_tumbo_collect));
    EXPECT_EQ(Get(p, iangle).Real(), 0);
    EXPECT_EQ(Get(p, image_angle).Real(), 0);
    EXPECT_EQ(Get(p, xscale).Real(), 1);
    EXPECT_EQ(Get(p, yscale).Real(), 1);
    EXPECT_EQ(Get(p, last_state), before) << "the state it had before the pose";
    EXPECT_EQ(Get(p, state), Value(game::tumbo_collect));
    On(p, [] { EXPECT_FALSE(instance_exists(my_hitbox).Truth()) << "the player's hitbox gone"; });
    // The freeze, the shake, the record and the masks.
    On(Manager(), [&] {
        EXPECT_EQ(Value(pause_frames_v).Real(), 90);
        EXPECT_GE(Value(ss_t_v).Real(), 10);
        EXPECT_GE(Value(ss_mag_v).Real(), 5);
        const Value list = Value(game::QV)[carts];
        ASSERT_EQ(array_length(list).Int(), 1) << "one record appended";
        const Value record = list[0];
        EXPECT_TRUE(is_instanceof_b(record, game::GameCartData).Truth());
        for (const Var* field : {&subzone, &x_pos, &y_pos}) {
            EXPECT_EQ(std::string(typeof_b(record[*field]).Text()), "int64");
        }
        EXPECT_EQ(Value(record[subzone]).Real(), Zone());
        EXPECT_EQ(Value(record[x_pos]).Real(), px) << "the start position, not where it glided";
        EXPECT_EQ(Value(record[y_pos]).Real(), py - 8);
        const Value m = Value(Value(game::QV)[water_controls])[masks_v];
        const int n = array_length(m).Int();
        ASSERT_GE(n, 3);
        EXPECT_EQ(Value(Value(m[n - 3])).Int(), c->m_ID) << "the cart, the burst, the player, in that order";
        EXPECT_EQ(Value(Value(m[n - 2])).Int(), instance_find_b(game::obj_behind_collect, 0).Int());
        EXPECT_EQ(Value(m[n - 1]), Value(game::obj_tumbo));
    });

    // Through the freeze the cart shows its collected sprite; then it dies at
    // its start, hidden, and is never collected twice.
    ASSERT_TRUE(Frames(60));
    EXPECT_EQ(Get(c, death_state), Value(integer(DYING)));
    EXPECT_TRUE(Get(c, visible).Truth());
    ASSERT_TRUE(Frames(60));
    EXPECT_EQ(Get(c, death_state), Value(integer(DEAD)));
    EXPECT_FALSE(Get(c, visible).Truth());
    EXPECT_EQ(Get(c, sprite_index), Value(game::spr_game_cart));
    EXPECT_EQ(Get(c, x).Real(), px);
    EXPECT_EQ(Get(c, y).Real(), py - 8);
    EXPECT_EQ(Carts(), 1);
    EXPECT_NE(Get(p, state), Value(game::tumbo_collect)) << "the pose ended";
}

TEST_F(CartTest, TheWaterMaskPassSkipsAMaskedInstanceOnceDestroyed)
{
    CInstance* p = Player();
    const double px = Get(p, x).Real(), py = Get(p, y).Real();
    CInstance* c = Cart(px, py - 8);
    MainUpdate(c);
    ASSERT_EQ(Count(game::obj_behind_collect), 1);
    // The burst goes within the frame, its mask entry still listed; the
    // pass draws the cart's entry and nothing for the burst's.
    On(Manager(), [&] {
        const Value water = Value(game::QV)[water_controls];
        const Value m = water[masks_v];
        const int n = array_length(m).Int();
        const Value cart_entry = m[n - 3], burst_entry = m[n - 2];
        instance_destroy(burst_entry);
        const Value draw_mask =
            method(water, game::anon_40_2_40_qvl_Script_anon_40_12_40_qvl_Script_WaterControls);
        game_test::ShaderRecorder draws({"draw_sprite_ext"});
        draw_mask(burst_entry);
        EXPECT_EQ(draws.Calls().size(), 0u) << "the destroyed burst is skipped";
        draw_mask(cart_entry);
        EXPECT_EQ(draws.Calls().size(), 2u) << "the cart's shadow and body";
    });
    ASSERT_TRUE(Frames(120));
    EXPECT_NE(Get(p, state), Value(game::tumbo_collect)) << "the pose ended without its burst";
}

TEST_F(CartTest, RecordsOfAnEarlierVisitFadeItAndOthersMatchNothing)
{
    const double cx = 200, cy = 100, z = Zone();
    const std::string here = std::to_string(static_cast<long long>(z)) + ":200:100";
    struct Case {
        const char* name;
        Value record;
        bool found;
    };
    auto cart_record = [&](const Value& zone, double rx, double ry) {
        Value r;
        On(Manager(), [&] {
            r = New(game::GameCartData);
            r[subzone] = zone.IsUndefined() ? Value() : int64(zone);
            r[x_pos] = int64(rx);
            r[y_pos] = int64(ry);
        });
        return r;
    };
    const Case cases[] = {
        {"struct", cart_record(z, cx, cy), true},
        {"text", Value::String(here.c_str()), true},
        {"text with more parts", Value::String((here + ":7").c_str()), true},
        {"two parts", "1:2"_s, false},
        {"not numbers", "a:b:c"_s, false},
        {"struct without a zone", cart_record(Value(), cx, cy), false},
        {"another place", cart_record(z, cx + 16, cy), false},
        {"another zone", cart_record(z + 1, cx, cy), false},
        {"a number", 200, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetCarts(Array(k.record));
        CInstance* c = Cart(cx, cy);
        EXPECT_EQ(Get(c, was_found).Truth(), k.found);
        EXPECT_NEAR(Get(c, image_alpha).Real(), k.found ? 0.3 : 1, 1e-6);
        if (k.found) {
            // The player on the cart: nothing happens.
            CInstance* p = Player();
            const double px = Get(p, x).Real(), py = Get(p, y).Real();
            On(p, [&] {
                x = cx;
                y = cy + 8;
            });
            MainUpdate(c);
            EXPECT_EQ(Get(c, death_state), Value(integer(ALIVE)));
            EXPECT_EQ(Get(c, sprite_index), Value(game::spr_game_cart));
            EXPECT_FALSE(Get(c, attracting).Truth());
            EXPECT_EQ(Carts(), 1);
            On(p, [&] {
                x = px;
                y = py;
            });
        }
        Clear();
    }
}

TEST_F(CartTest, APunchOnlyTakesItsHurtbox)
{
    CInstance* c = Cart(200, 100);
    ASSERT_TRUE(HasHurtbox(c));
    On(c, [] { on_hit(0); });
    EXPECT_FALSE(HasHurtbox(c));
    EXPECT_EQ(Get(c, death_state), Value(integer(ALIVE)));
    EXPECT_TRUE(Get(c, visible).Truth());
    EXPECT_EQ(Get(c, sprite_index), Value(game::spr_game_cart));
    EXPECT_EQ(Carts(), 0);
}

TEST_F(CartTest, GlidesOnceWithinReachAndStopsWhileThePlayerIsDead)
{
    CInstance* p = Player();
    const double right = Get(p, bbox_right_v).Real(), py = Get(p, y).Real(), px = Get(p, x).Real();
    // Its mask clear of the player's, its reach over the player's edge.
    CInstance* c = Cart(right + 7.5, py - 8);
    MainUpdate(c);
    EXPECT_TRUE(Get(c, attracting).Truth());
    EXPECT_EQ(Get(c, death_state), Value(integer(ALIVE)));
    const double gx = right + 7.5 + (px - right - 7.5) * 0.15;
    EXPECT_NEAR(Get(c, x).Real(), gx, 1e-9) << "15 % of the way to the player";
    On(p, [] { death_state = integer(DYING); });
    MainUpdate(c);
    On(p, [] { death_state = integer(ALIVE); });
    EXPECT_FALSE(Get(c, attracting).Truth());
    EXPECT_NEAR(Get(c, x).Real(), gx, 1e-9) << "it stays where it glided to";
    EXPECT_EQ(Carts(), 0);
}

} // namespace cage_test::cart_cases
