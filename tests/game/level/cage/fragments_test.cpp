// The cage's fragments, one update at a time in the room's view: gravity
// capped at 5, the spin with the horizontal speed, the 28-update shrink once
// the bounces are spent, and a clatter for at most `bounce` contacts.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Files/Object/Instance.h"
#include "game/level/cage/CageNames.h"
#include "tests/game/level/cage/CageGame.h"

namespace cage_test::fragment_cases {

using namespace kit;
using namespace game::level::cage;

Var cam_x_v{"cam_x"}, cam_y_v{"cam_y"}, cam_w_v{"cam_w"}, cam_h_v{"cam_h"};
Builtin audio_is_playing_b{"audio_is_playing"}, audio_stop_all_b{"audio_stop_all"};

class FragmentsTest : public CageGame {
protected:
    void SetUp() override
    {
        CageGame::SetUp();
        On(Manager(), [&] {
            left_ = Value(cam_x_v).Real();
            top_ = Value(cam_y_v).Real();
            width_ = Value(cam_w_v).Real();
            height_ = Value(cam_h_v).Real();
        });
    }
    // A fragment of the given piece in the view's upper middle.
    CInstance* Fragment(int piece = 0)
    {
        return Place(game::obj_cage_fragments, left_ + width_ / 2, top_ + 40, {{&iindex, piece}});
    }
    // The fragment's update, as the framework's main phase runs it.
    void Update(CInstance* f)
    {
        On(f, [] { method(game::anon_40_1_40_qvl_Object_obj_cage_fragments_Create_0)(); });
    }
    bool Alive(CInstance* f)
    {
        bool alive = false;
        On(Manager(), [&] { alive = instance_exists(integer(f->m_ID)).Truth(); });
        return alive;
    }
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

TEST_F(FragmentsTest, KeepsTheCreatorsPieceAndStartsAtRest)
{
    CInstance* f = Fragment(3);
    EXPECT_EQ(Get(f, iindex).Real(), 3) << "the creator's piece survives the parent's reset";
    EXPECT_EQ(Get(f, hspd).Real(), 0);
    EXPECT_EQ(Get(f, vspd).Real(), 0);
    const double b = Get(f, bounce).Real();
    EXPECT_TRUE(b == 3 || b == 4) << b;
}

TEST_F(FragmentsTest, OneFreeUpdateMovesFallsAndSpins)
{
    struct Case {
        double hspd, vspd, vspd_after;
    };
    const Case cases[] = {{0, 4.8, 5}, {2, -1, -0.7}, {-1.5, 5, 5}, {0, 0, 0.3}, {1, -4, -3.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hspd << ", " << c.vspd);
        CInstance* f = Fragment();
        On(f, [&] {
            hspd = c.hspd;
            vspd = c.vspd;
        });
        const double x0 = Get(f, x).Real(), y0 = Get(f, y).Real();
        Update(f);
        EXPECT_NEAR(Get(f, x).Real(), x0 + c.hspd, 1e-4) << "positions are kept in single precision";
        EXPECT_NEAR(Get(f, y).Real(), y0 + c.vspd, 1e-4);
        EXPECT_NEAR(Get(f, vspd).Real(), c.vspd_after, 1e-9);
        const double turn = std::hypot(c.hspd, c.vspd_after) * 6 * ((c.hspd > 0) - (c.hspd < 0));
        EXPECT_NEAR(Get(f, iangle).Real(), turn, 1e-4) << "no spin without horizontal speed";
        EXPECT_EQ(Get(f, xscale).Real(), 1);
        Clear();
    }
}

TEST_F(FragmentsTest, FallsNoFasterThanFive)
{
    CInstance* f = Fragment();
    double fastest = 0;
    for (int i = 0; i < 30 && Alive(f); ++i) {
        const double before = Get(f, bounce).Real();
        Update(f);
        if (!Alive(f) || Get(f, bounce).Real() != before) break;
        const double v = Get(f, vspd).Real();
        EXPECT_LE(v, 5);
        fastest = std::max(fastest, v);
    }
    EXPECT_EQ(fastest, 5) << "the fall reached its cap before the floor";
}

TEST_F(FragmentsTest, ShrinksAwayIn28UpdatesOnceItsBouncesAreSpent)
{
    CInstance* f = Fragment();
    On(f, [] { bounce = 0; });
    for (int i = 1; i <= 27; ++i) {
        Update(f);
        ASSERT_TRUE(Alive(f)) << "gone after " << i;
        EXPECT_NEAR(Get(f, xscale).Real(), std::pow(0.92, i), 1e-9);
        EXPECT_NEAR(Get(f, yscale).Real(), std::pow(0.92, i), 1e-9);
    }
    Update(f);
    EXPECT_FALSE(Alive(f)) << "below 0.1 after 28 updates";
}

TEST_F(FragmentsTest, ClattersForAtMostItsBounces)
{
    for (const double bounces : {3.0, 4.0}) {
        SCOPED_TRACE(bounces);
        // Thrown down at the floor below the view's middle, where it lands and rests.
        CInstance* f = Fragment();
        On(f, [&] {
            bounce = bounces;
            vspd = 5;
            hspd = 0.5;
        });
        On(Manager(), [] { audio_stop_all_b(); });
        int updates = 0, contacts = 0, clatters = 0;
        while (Alive(f) && updates < 200) {
            const double before = Get(f, bounce).Real();
            Update(f);
            ++updates;
            if (Alive(f) && Get(f, bounce).Real() < before) ++contacts;
            // Each update's clatter, heard and silenced before the next.
            On(Manager(), [&] {
                if (audio_is_playing_b(game::snd_bbounce).Truth()) ++clatters;
                audio_stop_all_b();
            });
        }
        EXPECT_FALSE(Alive(f)) << "the floor and the view's edges end every fragment";
        EXPECT_GE(contacts, bounces);
        EXPECT_EQ(clatters, bounces);
        Clear();
    }
}

} // namespace cage_test::fragment_cases
