// The animation settings: the array's defaults, setters that write only on
// a change, the master switch, the reset, and the send flags each sets.

#include <gtest/gtest.h>

#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

const double kDefaults[21] = {4, 50, 0.2, 2, 0.4, 0.5, 0.01, 40, 0.15, 0.4, 0.1,
                              1, 0.5, 0.2, 0.5, 180, 255, 0.7, 1.2, 0.4, 0.25};

class DozadoviAnimation : public StartedDozadoviGame {
protected:
    // The three send flags: desync, desync to default, default.
    struct Flags {
        bool desync, to_default, defaults;
        bool operator==(const Flags&) const = default;
    };
    static Flags FlagsNow()
    {
        Value state = game::__dozadovi_system()[__state];
        return {state[__shader_anim_desync].get().Truth(), state[__shader_anim_desync_to_default].get().Truth(),
                state[__shader_anim_default].get().Truth()};
    }
    // What the element does when it sends the settings.
    static void Send()
    {
        Value state = game::__dozadovi_system()[__state];
        state[__shader_anim_desync] = false;
        state[__shader_anim_default] = state[__shader_anim_desync_to_default];
    }
    static Value Entry(int i) { return game::__dozadovi_system()[__anim_properties][Value(i)]; }
};

TEST_F(DozadoviAnimation, StartUpFillsTheDefaultsAndAsksForTheirSend)
{
    Run([] {
        for (int i = 0; i < 21; ++i) EXPECT_EQ(Entry(i).Real(), kDefaults[i]) << i;
        EXPECT_EQ(FlagsNow(), (Flags{true, true, false}));
        EXPECT_FALSE(game::dozadovi_anim_get_disabled().Truth());
    });
}

TEST_F(DozadoviAnimation, SettersWriteTheirRunOnlyOnAChange)
{
    Run([] {
        Send();
        // Unchanged (also within the epsilon): nothing written, no send.
        game::dozadovi_anim_wave(4, 50, 0.2);
        game::dozadovi_anim_wave(4.000001, 50, 0.2);
        EXPECT_EQ(FlagsNow(), (Flags{false, true, true}));
        const struct {
            Script setter;
            int first, count;
        } table[] = {{game::dozadovi_anim_wave, 0, 3},   {game::dozadovi_anim_shake, 3, 2},
                     {game::dozadovi_anim_rainbow, 5, 2}, {game::dozadovi_anim_wobble, 7, 2},
                     {game::dozadovi_anim_pulse, 9, 2},   {game::dozadovi_anim_wheel, 11, 3},
                     {game::dozadovi_anim_cycle, 14, 3},  {game::dozadovi_anim_jitter, 17, 3}};
        for (const auto& row : table) {
            Send();
            // One argument differs: all of the run is written.
            row.setter(kDefaults[row.first] + 1, 7, 8);
            EXPECT_EQ(Entry(row.first).Real(), kDefaults[row.first] + 1) << row.first;
            EXPECT_EQ(Entry(row.first + 1).Real(), 7) << row.first;
            if (row.count == 3) { EXPECT_EQ(Entry(row.first + 2).Real(), 8) << row.first; }
            EXPECT_TRUE(FlagsNow().desync) << row.first;
            EXPECT_FALSE(FlagsNow().to_default) << row.first;
        }
        EXPECT_EQ(Entry(20).Real(), 0.25) << "no setter writes index 20";
        // No arguments: undefined is stored, once.
        Send();
        game::dozadovi_anim_shake();
        EXPECT_TRUE(Entry(3).IsUndefined());
        EXPECT_TRUE(FlagsNow().desync);
        Send();
        game::dozadovi_anim_shake();
        EXPECT_FALSE(FlagsNow().desync);
    });
}

TEST_F(DozadoviAnimation, TheMasterSwitchAndSettersWhileDisabled)
{
    Run([] {
        Send();
        game::dozadovi_anim_disabled(1);
        EXPECT_EQ(game::dozadovi_anim_get_disabled().Real(), 1) << "stored as given";
        EXPECT_TRUE(FlagsNow().desync);
        Send();
        game::dozadovi_anim_disabled(true);
        EXPECT_FALSE(FlagsNow().desync) << "true equals 1: no change";
        // A change while disabled is stored but asks for no send (and
        // clears one pending); switching back on sends it.
        game::dozadovi_anim_disabled(false);
        game::dozadovi_anim_disabled(true);
        game::dozadovi_anim_wave(8, 50, 0.2);
        EXPECT_EQ(Entry(0).Real(), 8);
        EXPECT_FALSE(FlagsNow().desync);
        game::dozadovi_anim_disabled(false);
        EXPECT_TRUE(FlagsNow().desync);
    });
}

TEST_F(DozadoviAnimation, TheResetSkipsItsWritesAfterADefaultSendAndNeverOverridesAPendingOne)
{
    Run([] {
        Send(); // the defaults went out
        EXPECT_EQ(FlagsNow(), (Flags{false, true, true}));
        game::dozadovi_anim_wave(9, 9, 9);
        game::dozadovi_anim_reset();
        EXPECT_EQ(Entry(0).Real(), 9) << "the defaults were the last send";
        EXPECT_EQ(FlagsNow(), (Flags{true, false, true})) << "a send is pending already";
        Send();
        game::dozadovi_anim_reset();
        EXPECT_EQ(Entry(0).Real(), 4);
        EXPECT_EQ(FlagsNow(), (Flags{true, true, false}));

        // Blink timings are stored as given, with no flag.
        Send();
        game::dozadovi_anim_blink(0, 0, 0);
        Value state = game::__dozadovi_system()[__state];
        EXPECT_EQ(state[__blink_on_duration].get().Real(), 0);
        EXPECT_FALSE(FlagsNow().desync);
        game::dozadovi_flush_shader_uniforms();
        game::dozadovi_flush_shader_uniforms();
        EXPECT_EQ(FlagsNow(), (Flags{true, true, true}));
    });
}

} // namespace
