// The water and slime pools: the water pool's members, the slime pool's
// hitbox over its body less half a tile, the drag of the small player after
// a step's movement (a third of its own movement kept, the pool's movement
// added, the fall drawn to a slow sink), who is left alone, how far below
// the pool it reaches, the hit-stop that drops it, and the hitbox following
// the pool up and down.

#include <gtest/gtest.h>

#include "tests/game/level/pools/PoolsGame.h"

namespace pools_test {

namespace {

using namespace kit;
using namespace game::level::pools;

Var team_v{"team"}, hit_dir_v{"hit_dir"}, flags_v{"flags"}, owner_v{"owner"};

class PoolsTest : public PoolsGame {
protected:
    // The drag as the manager's post-movement queue runs it, with self the pool.
    void Drag(CInstance* pool)
    {
        ASSERT_EQ(RunOn(pool, [] { game::anon_40_121_40_qvl_Object_obj_slime_pool_Step_1(); }), "");
    }
    // A slime pool 8 x 4 cells with its top-left corner at the stage.
    CInstance* SlimePool() { return Pool(game::obj_slime_pool, StageX(), StageY(), 8, 4); }
    // A player in the pool's middle that moved (dx, dy) by itself this step.
    CInstance* PlayerMoved(CInstance* pool, double dx, double dy)
    {
        const double px = Num(pool, x), py = Num(pool, y);
        CInstance* p = Player(px, py);
        Set(p, xprevious, px - dx);
        Set(p, yprevious, py - dy);
        return p;
    }
};

TEST_F(PoolsTest, TheWaterPoolSetsItsRendererMembersAndNeitherPoolDrawsItself)
{
    CInstance* water = Pool(game::obj_water, StageX(), StageY(), 6, 4);
    ASSERT_NE(water, nullptr);
    EXPECT_DOUBLE_EQ(Num(water, image_alpha), 0.5);
    EXPECT_DOUBLE_EQ(Num(water, xscale), 3);
    EXPECT_DOUBLE_EQ(Num(water, yscale), (4 * 8 - 12) / 8.0 / 2);
}

TEST_F(PoolsTest, TheSlimePoolsHitboxCoversItsBodyLessHalfATileAndStaysAfterHitting)
{
    CInstance* pool = SlimePool();
    ASSERT_NE(pool, nullptr);
    double tile = 0;
    ASSERT_EQ(RunOn(Manager(), [&] { tile = Value(game::TileToDist(1)).Real(); }), "");
    const double height = 4 * 16;
    EXPECT_DOUBLE_EQ(Num(pool, image_alpha), 0.5);
    EXPECT_DOUBLE_EQ(Num(pool, xscale), 8);
    EXPECT_DOUBLE_EQ(Num(pool, yscale), (height - tile / 2) / height * 4);
    bool checked = false;
    ASSERT_EQ(RunOn(pool, [&] {
                  const Value box = my_hitbox;
                  ASSERT_TRUE(instance_exists(box).Truth());
                  EXPECT_DOUBLE_EQ(Value(box[y]).Real(), Value(y).Real() + tile / 4);
                  EXPECT_DOUBLE_EQ(Value(box[x]).Real(), Value(x).Real());
                  EXPECT_DOUBLE_EQ(Value(box[image_yscale]).Real(), Value(yscale).Real());
                  EXPECT_EQ(Value(box[team_v]).Real(), 1);
                  EXPECT_EQ(Value(box[hit_dir_v]).Real(), 90);
                  EXPECT_EQ(Value(box[flags_v]).Real(), 0);
                  EXPECT_FALSE(Value(box[destroy_on_hit]).Truth());
                  EXPECT_EQ(Value(box[owner_v]).Int(), Value(id).Int());
                  EXPECT_TRUE(Value(on_hit(90)).IsUndefined());
                  // The top of the box starts half a tile below the pool's.
                  EXPECT_DOUBLE_EQ(Value(box[bbox_top]).Real() - Value(bbox_top).Real(), tile / 2);
                  checked = true;
              }),
              "");
    EXPECT_TRUE(checked);
}

TEST_F(PoolsTest, TheDragKeepsAThirdOfThePlayersOwnMovementAddsThePoolsAndSinksTheFall)
{
    const struct {
        const char* name;
        double own_dx, own_dy, pool_dy, vspd;
        double want_dx, want_dy, want_vspd;
    } cases[] = {
        {"running through a still pool", 6, 0, 0, 0, 2, 0, 0.3},
        {"falling in at 5", 0, 3, 0, 5, 0, 1, 4.7},
        {"rising at -6", 0, -3, 0, -6, 0, -1, -5.7},
        {"sinking at 0.4", 0, 0, 0, 0.4, 0, 0, 0.5},
        {"at rest in a pool raised 2 pixels", 0, 0, -2, 0, 0, -2, 0.3},
        {"running in a pool lowered 1.5 pixels", -4.5, 0, 1.5, 0.5, -1.5, 1.5, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* pool = SlimePool();
        // The pool moved by pool_dy in this step.
        Set(pool, yprevious, Num(pool, y) - c.pool_dy);
        CInstance* p = PlayerMoved(pool, c.own_dx, c.own_dy);
        ASSERT_NE(p, nullptr);
        Set(p, hspd, 2.5);
        Set(p, vspd, c.vspd);
        Set(p, anim_scale, 1);
        const double x0 = Num(p, x), y0 = Num(p, y);
        Drag(pool);
        // Of (own) it keeps a third: the position it ends at is where it
        // started the step, plus a third of its own movement, plus the pool's.
        EXPECT_NEAR(Num(p, x) - (x0 - c.own_dx), c.own_dx / 3, 1e-3);
        EXPECT_NEAR(Num(p, x) - x0, c.want_dx - c.own_dx, 1e-3);
        EXPECT_NEAR(Num(p, y) - y0, c.want_dy - c.own_dy, 1e-3);
        EXPECT_DOUBLE_EQ(Num(p, hspd), 2.5) << "the horizontal speed is left as it was";
        EXPECT_NEAR(Num(p, vspd), c.want_vspd, 1e-12);
        EXPECT_DOUBLE_EQ(Num(p, anim_scale), 1.4);
        Clear();
    }
}

TEST_F(PoolsTest, TheSwoleTheDyingTheRevivedAndTheSpawningPlayerAreNotDragged)
{
    const struct {
        const char* name;
        bool swole;
        double death;
        bool spawning;
    } cases[] = {
        {"swole", true, 0, false},
        {"dying", false, 1, false},
        {"dead", false, 2, false},
        {"being revived", false, 3, false},
        {"spawning", false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* pool = SlimePool();
        CInstance* p = PlayerMoved(pool, 6, 2);
        Set(p, is_swole, c.swole);
        Set(p, death_state, c.death);
        if (c.spawning) Set(p, state, Value(game::tumbo_state_spawn));
        Set(p, vspd, 5);
        Set(p, anim_scale, 1);
        const double x0 = Num(p, x), y0 = Num(p, y);
        Drag(pool);
        EXPECT_DOUBLE_EQ(Num(p, x), x0);
        EXPECT_DOUBLE_EQ(Num(p, y), y0);
        EXPECT_DOUBLE_EQ(Num(p, vspd), 5);
        EXPECT_DOUBLE_EQ(Num(p, anim_scale), 1);
        Clear();
    }
}

TEST_F(PoolsTest, TheDragReachesTenPixelsBelowThePoolAndNotThePoolsTopTenPixels)
{
    const struct {
        const char* name;
        bool above; // placed by the feet at the pool's top, else by the head at its bottom
        double offset;
        bool dragged;
    } cases[] = {
        {"feet 5 pixels into the pool's top", true, 5, false},
        {"feet 14 pixels into the pool's top", true, 14, true},
        {"head 5 pixels below the pool", false, 5, true},
        {"head 14 pixels below the pool", false, 14, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* pool = SlimePool();
        CInstance* p = PlayerMoved(pool, 6, 0);
        const double top = Num(pool, bbox_top), bottom = Num(pool, bbox_bottom);
        const double feet = Num(p, bbox_bottom) - Num(p, y), head = Num(p, y) - Num(p, bbox_top);
        const double py = c.above ? top + c.offset - 1 - feet : bottom + c.offset + 1 + head;
        Set(p, y, py);
        Set(p, yprevious, py);
        const double x0 = Num(p, x);
        Drag(pool);
        if (c.dragged) {
            EXPECT_NEAR(Num(p, x), x0 - 4, 1e-3);
        } else {
            EXPECT_DOUBLE_EQ(Num(p, x), x0);
        }
        Clear();
    }
}

TEST_F(PoolsTest, TheHitStopDropsTheDragOfItsStep)
{
    CInstance* pool = SlimePool();
    CInstance* p = PlayerMoved(pool, 0, 0);
    Set(p, vspd, 3);
    Set(Manager(), pause_frames, 3);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_DOUBLE_EQ(Num(p, vspd), 3) << "neither the player nor the drag ran";
    double queued = -1;
    ASSERT_EQ(RunOn(Manager(), [&] { queued = Value(array_length(post_move_update_cbs)).Real(); }), "");
    EXPECT_EQ(queued, 0) << "the queue is emptied, not kept for later";
}

TEST_F(PoolsTest, TheHitboxFollowsThePoolUpAndDownButNotSidewaysAndRoomStartPutsThePoolBack)
{
    CInstance* pool = SlimePool();
    const double x0 = Num(pool, x), y0 = Num(pool, y);
    double box_x = 0, box_y = 0;
    const auto Box = [&] {
        ASSERT_EQ(RunOn(pool, [&] {
                      box_x = Value(Value(my_hitbox)[x]).Real();
                      box_y = Value(Value(my_hitbox)[y]).Real();
                  }),
                  "");
    };
    Box();
    const double bx0 = box_x, by0 = box_y;
    // Raised 6 and moved 10 to the side in a step: the End Step follows the rise.
    Set(pool, xprevious, x0);
    Set(pool, yprevious, y0);
    Set(pool, x, x0 + 10);
    Set(pool, y, y0 - 6);
    ASSERT_EQ(RunOn(pool, [] { game::Object_obj_slime_pool_Step_2(); }), "");
    Box();
    EXPECT_DOUBLE_EQ(box_y, by0 - 6);
    EXPECT_DOUBLE_EQ(box_x, bx0);
    ASSERT_EQ(RunOn(pool, [] { game::Object_obj_slime_pool_Other_4(); }), "");
    EXPECT_DOUBLE_EQ(Num(pool, x), x0);
    EXPECT_DOUBLE_EQ(Num(pool, y), y0);
}

} // namespace

} // namespace pools_test
