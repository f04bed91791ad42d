// The water entry on the sample game, with its audio on SDL's dummy output:
// a player made in the title room beside plain water, slime and torv water
// bodies made for the test; is_swimming's depth rule and the water it
// remembers, and on_enter_swim's branches by kind of water, wet-rail window,
// skim flag and form, each row one entry with what it plays, pauses, shakes
// and leaves the player as.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace water_entry_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

Var x{"x"}, y{"y"}, hspd{"hspd"}, vspd{"vspd"}, xscale{"xscale"}, yscale{"yscale"}, iangle{"iangle"},
    state{"state"}, sprite_index{"sprite_index"}, mask_index{"mask_index"}, ispeed{"ispeed"},
    grounded{"grounded"}, pool_type{"pool_type"}, skim_ok{"skim_ok"}, rail_wet_t{"rail_wet_t"},
    current_time{"current_time"}, image_xscale{"image_xscale"}, image_yscale{"image_yscale"},
    id{"id"}, pressure_build_up_state{"pressure_build_up_state"};
Var pause_frames{"pause_frames"}, ss_t{"ss_t"}, ss_mag{"ss_mag"};
Builtin instance_create_layer{"instance_create_layer"}, instance_create_depth{"instance_create_depth"},
    instance_destroy{"instance_destroy"}, instance_exists{"instance_exists"}, audio_stop_all{"audio_stop_all"},
    audio_is_playing{"audio_is_playing"}, string_of{"string"}, variable_instance_exists{"variable_instance_exists"};

// The water bodies, boxes of 16-pixel tiles about their centres.
constexpr double kPlainX = 400, kSlimeX = 800, kStaleX = 1200, kBodyY = 300, kBodyHalfHeight = 64;
constexpr double kBodyTop = kBodyY - kBodyHalfHeight;

class WaterEntryTest : public ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio_ResetForTest();
        DeviceChange_ResetForTest();
        EnableAudio();
        ASSERT_TRUE(BootSample());
    }

    CInstance* MakePlayer()
    {
        CInstance* made = nullptr;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      made = InstanceById(instance_create_layer(kPlainX, 100, "Instances"_s, game::obj_tumbo).Int());
                  }),
                  "");
        return made;
    }

    // A body of water of the kind, tilesWide × 8 tiles, centred at (cx, kBodyY)
    // unless cy says otherwise; its id.
    int32_t MakeWater(const Value& kind, double cx, double tilesWide, double cy = kBodyY, double tilesHigh = 8)
    {
        int32_t id = -1;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value w = instance_create_depth(cx, cy, 0, kind);
                      w[sprite_index] = game::spr_solid;
                      // A torv surface's Create gives it the surfaces' own
                      // mask: every body here collides as its sprite does.
                      w[mask_index] = game::spr_solid;
                      w[image_xscale] = tilesWide;
                      w[image_yscale] = tilesHigh;
                      id = w.Int();
                  }),
                  "");
        return id;
    }
};

// A number as text, to nine significant digits.
std::string N(const Value& v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", v.Real());
    return text;
}

// is_swimming's answer as text: false, noone or which water.
std::string Answer(const Value& v, int32_t first, int32_t second)
{
    if (v.Kind() == KIND_BOOL) return v.Truth() ? "true" : "false";
    if (v == Value(noone)) return "noone";
    if (v.Int() == first) return "first";
    if (v.Int() == second) return "second";
    return std::string("other ") + string_of(v).Text();
}

TEST_F(WaterEntryTest, SwimsOnlyAboutATileDeepAndRemembersTheWaterTouched)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    const int32_t water = MakeWater(game::obj_water, kPlainX, 10);
    // The swim mask is 16 pixels square about the player's position, so its
    // lower edge meets the water 8 pixels above the top and the mask lifted
    // by a tile still overlaps once the player is 9 pixels below it.
    struct Case {
        double y;
        const char* answer;
        const char* remembered; // pool_type afterwards
    };
    const Case cases[] = {
        {kBodyTop - 12, "false", "none"},  {kBodyTop - 6, "noone", "first"}, {kBodyTop + 6, "noone", "first"},
        {kBodyTop + 11, "first", "first"}, {kBodyY, "first", "first"},      {kBodyTop - 40, "false", "first"},
    };
    ASSERT_EQ(RunOn(p, [&] { pool_type = noone; }), "");
    for (const Case& c : cases) {
        std::string answer, remembered;
        bool mask_kept = false;
        ASSERT_EQ(RunOn(p, [&] {
                      x = kPlainX;
                      y = c.y;
                      const Value mask_before = mask_index;
                      answer = Answer(game::is_swimming(), water, -1);
                      mask_kept = Value(mask_index) == mask_before;
                      remembered = Value(pool_type) == Value(noone) ? "none" : Answer(pool_type, water, -1);
                  }),
                  "");
        EXPECT_EQ(answer, c.answer) << "y " << c.y;
        EXPECT_EQ(remembered, c.remembered) << "y " << c.y;
        EXPECT_TRUE(mask_kept) << "y " << c.y;
    }

    // Two bodies one on top of the other, the player in both and lifted only
    // into the upper one, which is made first so that the lower one is the
    // water found: joined torv surfaces are one body, plain water bodies are
    // not.
    for (const bool torv : {true, false}) {
        const Value kind = torv ? Value(game::obj_water_torv) : Value(game::obj_water);
        const double cx = torv ? 1600 : 2000;
        const int32_t upper = MakeWater(kind, cx, 4, 352, 4);  // y 320 .. 367
        const int32_t lower = MakeWater(kind, cx, 4, 400, 4);  // y 368 .. 431
        std::string answer, remembered;
        ASSERT_EQ(RunOn(p, [&] {
                      x = cx;
                      y = 372; // mask 364 .. 379, lifted 348 .. 363
                      answer = Answer(game::is_swimming(), lower, upper);
                      remembered = Answer(pool_type, lower, upper);
                  }),
                  "");
        ASSERT_EQ(remembered, "first") << "the lower body is found first";
        EXPECT_EQ(answer, torv ? "second" : "noone") << (torv ? "torv" : "plain");
    }
}

struct EntryCase {
    const char* name;
    char water;       // 'p' plain, 's' slime, 'n' none known, 'd' a plain body destroyed since
    double y;         // where the player is when it enters
    double hs, vs;    // its speeds
    double xs, ys;    // its facing
    double rail_age;  // ms since it left a wet arc rail; < 0: no such variable
    bool skim;        // skim_ok set true
    bool swole;
    const char* expected;
};

// What an entry leaves, as "state, pause, shake, loop, splash, vspd, sprite,
// iangle, yscale, xscale, rail, skim".
const EntryCase kEntries[] = {
    {"falling into plain water", 'p', kBodyY, 0, 3, 1, 1, -1, false, false,
     "swim pause 4 shake 4/2 loop splash vspd 2 swim-sprite iangle 270 ys 1 xs 1 rail - skim -"},
    {"diving right and down", 'p', kBodyY, 3, 4.5, 1, 1, -1, false, false,
     "swim pause 4 shake 4/2 loop splash vspd 3 swim-sprite iangle 315 ys 1 xs 1 rail - skim -"},
    {"still, facing left", 'p', kBodyY, 0, 0, -1, 1, -1, false, false,
     "swim pause 4 shake 4/2 loop splash vspd 0 swim-sprite iangle 180 ys -1 xs 1 rail - skim -"},
    {"moving left, facing left", 'p', kBodyY, -2, 0, -1, 1, -1, false, false,
     "swim pause 4 shake 4/2 loop splash vspd 0 swim-sprite iangle 180 ys -1 xs 1 rail - skim -"},
    {"drifting too slowly for a heading", 'p', kBodyY, 0.3, 0.3, 1, 1, -1, false, false,
     "swim pause 4 shake 4/2 loop splash vspd 0.2 swim-sprite iangle 0 ys 1 xs 1 rail - skim -"},
    {"off a wet rail 199 ms ago", 'p', kBodyY, 0, 3, 1, 1, 199, false, false,
     "swim pause - shake - loop quiet vspd 2 swim-sprite iangle 270 ys 1 xs 1 rail 0 skim -"},
    {"off a wet rail 200 ms ago", 'p', kBodyY, 0, 3, 1, 1, 200, false, false,
     "swim pause 4 shake 4/2 loop splash vspd 2 swim-sprite iangle 270 ys 1 xs 1 rail kept skim -"},
    {"a skim that cannot resume in plain water", 'p', kBodyY, 0, 3, 1, 1, -1, true, false,
     "swim pause 4 shake 4/2 loop splash vspd 2 swim-sprite iangle 270 ys 1 xs 1 rail - skim false"},
    {"falling into slime", 's', kBodyTop + 24, 0, 40, 1, 1, -1, false, false,
     "normal pause - shake - no-loop splash vspd 40 kept iangle 33 ys 1 xs 1 rail - skim -"},
    {"moving inside slime", 's', kBodyY + 40, 0, 1, 1, 1, -1, false, false,
     "normal pause - shake - no-loop quiet vspd 1 kept iangle 33 ys 1 xs 1 rail - skim -"},
    {"into slime off a wet rail", 's', kBodyTop + 24, 0, 40, 1, 1, 50, false, false,
     "normal pause - shake - no-loop splash vspd 40 kept iangle 33 ys 1 xs 1 rail kept skim -"},
    {"Swumbo falling into slime", 's', kBodyTop + 24, 0, 40, 1, 1, -1, false, true,
     "swumbo pause - shake - loop splash vspd 40 kept iangle 33 ys 1 xs 1 rail - skim -"},
    {"no water known", 'n', 100, 0, 3, 1, 1, -1, false, false,
     "swim pause 4 shake 4/2 loop splash vspd 2 swim-sprite iangle 270 ys 1 xs 1 rail - skim -"},
    // Water that is gone is no water: the wet-rail window needs water.
    {"off a wet rail into water destroyed since it was found", 'd', kBodyY, 0, 3, 1, 1, 50, false, false,
     "swim pause 4 shake 4/2 loop splash vspd 2 swim-sprite iangle 270 ys 1 xs 1 rail kept skim -"},
};

TEST_F(WaterEntryTest, EntersBySplashSwimOrSlimeWalk)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    MakeWater(game::obj_water, kPlainX, 10);
    MakeWater(game::obj_slime_pool, kSlimeX, 10);
    CInstance* qv = Manager();
    for (const EntryCase& c : kEntries) {
        if (c.water == 'd') {
            // The player finds a body of water that is then destroyed, and
            // a frame later enters with pool_type still naming it.
            const int32_t stale = MakeWater(game::obj_water, kStaleX, 10);
            ASSERT_EQ(RunOn(p, [&] {
                          x = kStaleX;
                          y = c.y;
                          pool_type = noone;
                          ASSERT_TRUE(game::is_swimming().Truth());
                          instance_destroy(instance_ref(stale));
                      }),
                      "");
            ASSERT_TRUE(RunFrames(1));
        }
        ASSERT_EQ(RunOn(qv, [&] {
                      audio_stop_all();
                      pause_frames = -1;
                      ss_t = 0;
                      ss_mag = 0;
                  }),
                  "");
        std::string got;
        const std::string error = RunOn(p, [&] {
            const double wx = c.water == 's' ? kSlimeX : c.water == 'd' ? kStaleX : kPlainX;
            x = wx;
            y = c.y;
            if (c.water != 'd') pool_type = noone;
            if (c.water == 'p' || c.water == 's') {
                ASSERT_TRUE(game::is_swimming().Truth());
            }
            hspd = c.hs;
            vspd = c.vs;
            xscale = c.xs;
            yscale = c.ys;
            iangle = 33;
            state = game::actor_state_normal;
            // A 16-pixel box about the position, for the slime's test of
            // where the player was a step earlier.
            sprite_index = game::spr_solid;
            mask_index = game::spr_solid;
            const double now = Value(current_time).Real();
            if (c.rail_age >= 0) rail_wet_t = now - c.rail_age;
            // A rail left by an earlier row is long behind.
            else if (variable_instance_exists(id, "rail_wet_t"_s).Truth()) rail_wet_t = now - 100000;
            if (c.skim) skim_ok = true;
            if (c.swole) game::on_enter_swim(true);
            else game::on_enter_swim();

            const Value st = state;
            got = st == Value(game::actor_state_swim)    ? "swim"
                  : st == Value(game::actor_state_normal) ? "normal"
                  : st == Value(game::swumbo_state_swim)  ? "swumbo"
                                                          : "other";
            const Value mgr = Value(game::QV);
            got += mgr[pause_frames].get() == Value(-1) ? " pause -" : " pause " + N(mgr[pause_frames]);
            got += mgr[ss_t].get() == Value(0) && mgr[ss_mag].get() == Value(0)
                       ? " shake -"
                       : " shake " + N(mgr[ss_t]) + "/" + N(mgr[ss_mag]);
            got += audio_is_playing(game::snd_swim_loop).Truth() ? " loop" : " no-loop";
            got += audio_is_playing(game::snd_splash).Truth() ? " splash" : " quiet";
            got += " vspd " + N(vspd);
            got += Value(sprite_index) == Value(game::spr_tumbo_swim)    ? " swim-sprite"
                   : Value(sprite_index) == Value(game::spr_swumbo_swim) ? " swumbo-sprite"
                   : Value(sprite_index) == Value(game::spr_solid)       ? " kept"
                                                                         : " other-sprite";
            got += " iangle " + N(iangle) + " ys " + N(yscale) + " xs " + N(xscale);
            if (c.rail_age < 0) got += " rail -";
            else got += Value(rail_wet_t) == Value(now - c.rail_age) ? " rail kept" : " rail " + N(rail_wet_t);
            got += c.skim ? std::string(" skim ") + (Value(skim_ok).Truth() ? "true" : "false") : " skim -";
            if (c.water != 's') {
                EXPECT_DOUBLE_EQ(Value(ispeed).Real(), 0.4) << c.name;
                EXPECT_FALSE(Value(grounded).Truth()) << c.name;
            }
        });
        EXPECT_EQ(error, "") << c.name;
        EXPECT_EQ(got, c.expected) << c.name;
        if (c.water == 'd') {
            EXPECT_EQ(Answer(Value::Adopt(Variable(p, "pool_type")), -1, -1), "noone") << c.name;
        }
    }
}

TEST_F(WaterEntryTest, AnEntryGeyserEndsOnlyOnceItBuildsPressure)
{
    for (const bool building : {false, true}) {
        bool alive = false;
        ASSERT_EQ(RunOn(Manager(), [&] {
                      const Value g = instance_create_depth(kPlainX, kBodyY, 0, game::obj_geyser);
                      g[pressure_build_up_state] = 2;
                      g[state] = building ? 2 : 1;
                      with(g, [] { game::anon_40_1_40_qvl_Script_on_enter_swim(); });
                      alive = instance_exists(g).Truth();
                  }),
                  "");
        EXPECT_EQ(alive, !building) << (building ? "building pressure" : "before");
    }
}

} // namespace

} // namespace water_entry_test
