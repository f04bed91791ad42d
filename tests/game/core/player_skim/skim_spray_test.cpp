// A skim's spray and sound: the drops' start and fan for each way of
// travel, the splash every eighth spray at its gain, drops that are gone in
// their Create left alone, and the grind loop switched once per change of
// skimming.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "tests/game/core/player_skim/SkimGame.h"

namespace skim_test {
namespace spray {

using namespace kit;
namespace R = game::level::rails;

constexpr double kPi = std::numbers::pi;
constexpr double kX = 7000, kY = kHigh;

Builtin instance_destroy{"instance_destroy"}, instance_exists{"instance_exists"};

// instance_create_depth as it runs for a drop made inside a solid: the drop
// removes itself in its Create, and the caller gets it back gone.
TRoutine createOriginal = nullptr;
int madeGone = 0;

void CreateGone(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    createOriginal(result, self, other, argc, args);
    const Value made = Value::Copy(result);
    instance_destroy(made);
    if (!instance_exists(made).Truth()) ++madeGone;
}

struct DropsMadeInASolid {
    DropsMadeInASolid()
    {
        int32_t fn = -1;
        EXPECT_TRUE(Function_Find("instance_create_depth", &fn));
        Function_GetInfo(fn, nullptr, &createOriginal, nullptr);
        Function_Replace("instance_create_depth", &CreateGone);
        madeGone = 0;
    }
    ~DropsMadeInASolid() { Function_Replace("instance_create_depth", createOriginal); }
};

class SkimSprayTest : public SkimGame {};

TEST_F(SkimSprayTest, DropsFlyUpAndBackFromBehindTheRider)
{
    CInstance* s = Skimmable(kX, kY, 0, 10);
    CInstance* p = Player(kX, kY - 20);
    const double depth = Get(p, R::depth);
    const struct {
        const char* what;
        int dir;
        double pa;     // the piece's heading (a struct holding only pa when not the surface)
        bool surface;
        double lo, hi; // the drops' directions
    } cases[] = {
        {"travelling right", 1, 0, true, 123, 147},
        {"travelling left", -1, 0, true, 33, 57},
        {"a struct's heading, travelling right", 1, 30, false, 153, 177},
    };
    for (const auto& c : cases) {
        On(p, [&] {
            R::rail_dir = c.dir;
            const Value piece = c.surface ? Ref(s) : Struct({{R::pa, c.pa}});
            game::skim_spray(piece, 40, 0);
        });
        const std::vector<Drop> drops = Drops();
        ASSERT_EQ(drops.size(), 40u) << c.what;
        const double a = c.pa * kPi / 180;
        const double sx = kX - c.dir * 8 * std::cos(a), sy = kY - 20 + 16 + c.dir * 8 * std::sin(a);
        double lo = 360, hi = -360;
        for (const Drop& d : drops) {
            EXPECT_LE(std::abs(d.x - sx), 3) << c.what;
            EXPECT_NEAR(d.y, sy, 1e-4) << c.what;
            const double speed = std::hypot(d.fhspd, d.fvspd);
            EXPECT_GE(speed, 4 - 1e-4) << c.what;
            EXPECT_LE(speed, 7 + 1e-4) << c.what;
            double dir = std::atan2(-d.fvspd, d.fhspd) * 180 / kPi;
            if (dir < 0) dir += 360;
            lo = std::min(lo, dir);
            hi = std::max(hi, dir);
            EXPECT_EQ(d.fdamping, 0.97) << c.what;
            EXPECT_GE(d.scaling_f, 3) << c.what;
            EXPECT_LT(d.scaling_f, 6) << c.what;
            EXPECT_TRUE(d.shrink) << c.what;
            EXPECT_EQ(d.depth, depth - 1) << c.what;
        }
        EXPECT_GE(lo, c.lo - 1e-3) << c.what;
        EXPECT_LE(hi, c.hi + 1e-3) << c.what;
        // Forty draws spread over most of the 24-degree fan.
        EXPECT_GT(hi - lo, 12) << c.what;
        OnManager([] { instance_destroy(game::obj_water_node); });
    }
}

TEST_F(SkimSprayTest, CountsAreWholeAndEveryEighthCallSplashes)
{
    CInstance* s = Skimmable(kX, kY, 0, 10);
    CInstance* p = Player(kX, kY - 20);
    const struct {
        Value count;
        size_t drops;
    } counts[] = {{Value(), 2}, {2.9, 2}, {0, 0}, {-3, 0}, {10, 10}};
    for (const auto& c : counts) {
        On(p, [&] {
            R::rail_dir = 1;
            game::skim_spray(Ref(s), c.count, 0);
        });
        EXPECT_EQ(Drops().size(), c.drops) << "count " << c.count.Real();
        OnManager([] { instance_destroy(game::obj_water_node); });
    }

    // A rider with no skim_t yet: it starts at 0, and with the default gain
    // the 8th, 16th and 24th calls splash.
    CInstance* fresh = MakePlayer(kX, kY - 20);
    rec.heard.clear();
    std::vector<int> splashes;
    for (int call = 1; call <= 24; ++call) {
        On(fresh, [&] {
            R::rail_dir = 1;
            game::skim_spray(Ref(s), 0);
        });
        if (!rec.heard.empty()) {
            EXPECT_EQ(rec.heard, (std::vector<std::string>{"play splash at 0.350000"}));
            splashes.push_back(call);
            rec.heard.clear();
        }
    }
    EXPECT_EQ(splashes, (std::vector<int>{8, 16, 24}));
    // A silent rival: the counter still runs.
    On(fresh, [&] {
        for (int i = 0; i < 8; ++i) game::skim_spray(Ref(s), 0, 0);
        EXPECT_EQ(Value(R::skim_t).Real(), 0);
    });
    EXPECT_TRUE(rec.heard.empty());
    // The start of a skim is the first call: seven more, and it splashes.
    On(p, [&] {
        R::skim_t = 0;
        R::hspd = 3;
        R::vspd = 1;
        R::x = kX;
        R::y = kY - 20;
        game::skim_on(Ref(s));
        for (int i = 0; i < 6; ++i) game::skim_spray(Ref(s));
    });
    rec.heard.clear();
    On(p, [&] { game::skim_spray(Ref(s)); });
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"play splash at 0.350000"}));
}

TEST_F(SkimSprayTest, DropsGoneInTheirCreateAreLeftAlone)
{
    CInstance* s = Skimmable(kX, kY, 0, 10);
    CInstance* p = Player(kX, kY - 20);
    {
        const DropsMadeInASolid solid;
        EXPECT_EQ(RunOn(p, [&] {
                      R::rail_dir = 1;
                      R::skim_t = 0;
                      game::skim_spray(Ref(s), 10);
                  }),
                  "");
        EXPECT_EQ(madeGone, 10);
    }
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(Get(p, R::skim_t), 1);
}

TEST_F(SkimSprayTest, TheGrindLoopSwitchesOncePerChangeOfSkimming)
{
    CInstance* rail = Place(game::obj_rail_powerline, kX, kY + 200);
    CInstance* p = MakePlayer(kX, kY - 20);
    const struct {
        const char* what;
        bool on;
        bool grinding;
        std::vector<std::string> heard;
    } steps[] = {
        {"skimming: the arc loop stops", true, true, {"stop arc"}},
        {"still skimming", true, true, {}},
        {"back on a rail: its loop", false, true, {"play line"}},
        {"still on the rail", false, true, {}},
        {"skimming again", true, true, {"stop arc"}},
        {"off in another state: only recorded", false, false, {}},
        {"and again in that state", false, false, {}},
    };
    for (const auto& st : steps) {
        rec.heard.clear();
        On(p, [&] {
            R::torv_rail = Ref(rail);
            R::state = st.grinding ? Value(game::actor_state_grind_torv) : Value(game::actor_state_normal);
            game::skim_sound(st.on);
            EXPECT_EQ(Value(R::skim_snd).Truth(), st.on) << st.what;
        });
        EXPECT_EQ(rec.heard, st.heard) << st.what;
    }
}


// The arc grind state on a surface: the loop silenced once, two drops a
// step, the splash on the eighth spray; back on a rail the loop returns.
TEST_F(SkimSprayTest, RidingASurfaceSpraysEveryStepAndSilencesTheLoopOnce)
{
    CInstance* s = Skimmable(kX, kY, 0, 20);
    CInstance* p = Player(kX - 60, kY - 20);
    On(p, [&] {
        R::torv_rail = Ref(s);
        R::rail_t = 20;
        R::rail_dir = 1;
        R::rail_spd = 4;
        R::rail_prev = noone;
        R::rail_od = 0;
        R::loop_me = true;
        R::iindex = 5;
        R::timr = 0;
        R::skim_t = 0;
        R::is_swole = false;
        R::j_jump_pressed = false;
        R::state = Value(game::actor_state_grind_torv);
    });
    rec.playing = {"arc"};
    for (int i = 0; i < 8; ++i) Step(p);
    EXPECT_EQ(StateName(p), "grind_torv");
    On(p, [&] { EXPECT_EQ(Value(R::torv_rail), Ref(s)); });
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"stop arc", "play splash at 0.350000"}));
    EXPECT_EQ(Drops().size(), 16u);
    // Handed to an arc rail while still grinding: its loop starts again.
    CInstance* rail = Arc(kX + 400, kY, 0, 0, 48, 8);
    rec.heard.clear();
    On(p, [&] {
        R::torv_rail = Ref(rail);
        R::rail_t = 10;
        R::rail_in_water = noone;
    });
    Step(p);
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"play arc"}));
}

} // namespace spray
} // namespace skim_test
