// The sound buses and the one-shot sound on the sample game with its audio
// on: the routing made at the manager's creation read back from the buses
// and their effect slots, the low-pass cutoff's glide against a python3
// model, the underground layer's switch, and PlayOnce's minimum interval on
// the stepped clock (a frame is 1000/60 ms).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Sound/AudioBusStruct.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/fx/FxGame.h"

namespace fx_test {

namespace sound_buses_test {

namespace {

using namespace kit;

// Inside an OnManager block a bare name here reads the manager's own variable; after [] the same
// name picks a member of a bus, an effect or the sound player.
Var lpf_target_freq{"lpf_target_freq"}, lpf_freq{"lpf_freq"}, sfx_bus{"sfx_bus"}, sfx_emitter{"sfx_emitter"},
    effects{"effects"}, type{"type"}, time{"time"}, feedback{"feedback"}, mix{"mix"}, bypass{"bypass"}, q{"q"},
    cutoff{"cutoff"}, EnableLPFTrackBus{"EnableLPFTrackBus"}, audio_bus_main{"audio_bus_main"};
Builtin audio_emitter_get_bus{"audio_emitter_get_bus"}, static_get{"static_get"}, layer_create{"layer_create"},
    layer_set_visible{"layer_set_visible"}, room_goto{"room_goto"};

class SoundBusesTest : public FxGame {
protected:
    // The glide as the main bus's slot 0 reads it and as QV keeps it.
    std::pair<double, double> Cutoff()
    {
        // The pair is filled through the reference capture while the block runs on the manager, so
        // both halves come from the same moment: first the manager's lpf_freq, then the cutoff
        // held by effect slot 0 of the main bus.
        std::pair<double, double> out;
        OnManager([&] {
            const Value main = audio_bus_main;
            out = {Value(lpf_freq).Real(), main[effects][0].get()[cutoff].get().Real()};
        });
        return out;
    }
    // Reads the bypass flag of slot 1 on the main bus, the slot the routing test finds the reverb
    // in. True means the reverb is not heard.
    bool ReverbBypassed()
    {
        bool out = false;
        OnManager([&] {
            const Value main = audio_bus_main;
            out = main[effects][1].get()[bypass].get().Truth();
        });
        return out;
    }
};

TEST_F(SoundBusesTest, TheRoutingIsMadeOnceAndReadsBackFromTheBuses)
{
    ASSERT_TRUE(BootWithAudio());
    std::vector<std::string> got;
    OnManager([&] {
        const Value bus = sfx_bus, main = audio_bus_main;
        // An ASSERT inside the lambda leaves only the lambda, not the test. The list then stays
        // empty and the comparison at the end fails as well, so a missing bus cannot pass
        // unnoticed.
        ASSERT_TRUE(bus.IsStruct());
        ASSERT_TRUE(main.IsStruct());
        const Value delay = bus[effects][0], lpf = main[effects][0], reverb = main[effects][1];
        got.push_back(Text(lpf_target_freq) + " " + Text(lpf_freq));
        // The order is type, time, feedback, mix, bypass, so the expected "1 0.10 0.40 0 0" is a
        // delay of type 1 with time 0.1, feedback 0.4, no mix, and not bypassed.
        got.push_back(Text(delay[type]) + " " + Text(delay[time]) + " " + Text(delay[feedback]) + " " +
                      Text(delay[mix]) + " " + Text(delay[bypass]));
        got.push_back(Text(lpf[type]) + " " + Text(lpf[q]) + " " + Text(lpf[cutoff]) + " " + Text(lpf[bypass]));
        got.push_back(Text(reverb[type]) + " " + Text(reverb[mix]) + " " + Text(reverb[bypass]));
        got.push_back(audio_emitter_get_bus(sfx_emitter) == bus ? "the emitter plays on the bus" : "elsewhere");
        // The effects are in the buses' own slots, where the mixer reads them.
        const auto* sfx = static_cast<const AudioBusStruct*>(bus.v.pObj);
        // The slots are compared by address with the objects the script side reads, so a slot that
        // held an equal copy instead of the same object would give "-".
        const auto* master = static_cast<const AudioBusStruct*>(main.v.pObj);
        got.push_back(std::string(static_cast<const void*>(sfx->GetEffect(0)) == delay.v.pObj ? "delay" : "-") + " " +
                      (static_cast<const void*>(master->GetEffect(0)) == lpf.v.pObj ? "low-pass" : "-") + " " +
                      (static_cast<const void*>(master->GetEffect(1)) == reverb.v.pObj ? "reverb" : "-"));
    });
    EXPECT_EQ(got, (std::vector<std::string>{"8000 8000", "1 0.10 0.40 0 0", "4 4 8000 0", "5 0 1",
                                             "the emitter plays on the bus", "delay low-pass reverb"}));
}

TEST_F(SoundBusesTest, TheCutoffGlidesATenthOfTheWayEachStepAsThePythonModelHasIt)
{
    ASSERT_TRUE(BootWithAudio());
    std::istringstream down(RunFxModel("cutoff_model.py", {"8000", "500", "85"}));
    OnManager([] { static_get(game::SoundPlayer)[EnableLPFTrackBus](500); });
    // No frame has run since the call, so this shows that the reverb is switched at once while the
    // cutoff still has its whole glide ahead.
    EXPECT_FALSE(ReverbBypassed());
    for (int step = 1; step <= 85; ++step) {
        RunFrames(1);
        // Starting from 0 at each step makes a model that prints too few numbers fail the
        // comparison, because a read at the end of the text leaves the 0 in place.
        double expected = 0;
        down >> expected;
        const auto [kept, slot] = Cutoff();
        ASSERT_NEAR(kept, expected, 1e-9) << "step " << step;
        ASSERT_NEAR(slot, expected, 1e-3) << "the filter follows, step " << step;
    }
    EXPECT_NEAR(Cutoff().first, 500, 1);
    // The glide comes down from above and must stop short of the target, so a value at or below
    // 500 would mean an overshoot or a snap.
    EXPECT_EQ(Cutoff().first > 500, true);

    const double from = Cutoff().first;
    // std::to_string keeps six decimals, so the model may start up to 5e-7 away from the real
    // value. One step scales that by 0.9, which stays inside the 1e-6 allowed below.
    std::istringstream up(RunFxModel("cutoff_model.py", {std::to_string(from), "8000", "1"}));
    double expected = 0;
    up >> expected;
    OnManager([] { static_get(game::SoundPlayer)[EnableLPFTrackBus](); });
    EXPECT_TRUE(ReverbBypassed());
    RunFrames(1);
    EXPECT_NEAR(Cutoff().first, expected, 1e-6);
}

TEST_F(SoundBusesTest, OnlyFiveHundredAndEightThousandSwitchTheFilter)
{
    struct Case {
        bool has_arg;
        double freq, target;
        bool bypassed;
    };
    // The rows run in order on one game and each starts from the state the row before left. That
    // is why 1000 is expected to give 500 in the second row and 8000 in the fourth.
    const Case cases[] = {
        {true, 500, 500, false},
        {true, 1000, 500, false}, // any other value changes nothing
        {false, 0, 8000, true},   // no argument is 8000
        {true, 1000, 8000, true},
        {true, 500, 500, false},
        {true, 8000, 8000, true},
    };
    ASSERT_TRUE(BootWithAudio());
    for (const Case& c : cases) {
        OnManager([&] {
            const Value player = static_get(game::SoundPlayer);
            if (c.has_arg) {
                player[EnableLPFTrackBus](c.freq);
            } else {
                player[EnableLPFTrackBus]();
            }
        });
        // Both checks come before any frame runs: the call itself moves the target and the bypass,
        // and only lpf_freq takes time.
        EXPECT_EQ(ManagerNumber(lpf_target_freq), c.target) << c.freq;
        EXPECT_EQ(ReverbBypassed(), c.bypassed) << c.freq;
    }
}

TEST_F(SoundBusesTest, TheUndergroundLayerMuffledTheMusicWhileItShows)
{
    ASSERT_TRUE(BootWithAudio());
    Value layer;
    // Nothing in this test calls EnableLPFTrackBus; the target has to move because a layer of this
    // name exists and is visible when the next step runs.
    OnManager([&] { layer = layer_create(0, "TilesUnderground"_s); });
    RunFrames(1);
    EXPECT_EQ(ManagerNumber(lpf_target_freq), 500);
    EXPECT_DOUBLE_EQ(Cutoff().first, 7250) << "a tenth of the way after one step";
    OnManager([&] { layer_set_visible(layer, false); });
    RunFrames(1);
    EXPECT_EQ(ManagerNumber(lpf_target_freq), 8000);
    EXPECT_TRUE(ReverbBypassed());
}

TEST_F(SoundBusesTest, TheMinigameKeepsItsOwnFilterSetting)
{
    ASSERT_TRUE(BootWithAudio());
    OnManager([] { room_goto(game::rm_minigame_punching); });
    // The room change needs frames to take effect. The loop stops as soon as the new room is
    // current and gives up after ten frames, which the assertion below then reports.
    for (int i = 0; i < 10 && CurrentRoomName() != "rm_minigame_punching"; ++i) RunFrames(1);
    ASSERT_EQ(CurrentRoomName(), "rm_minigame_punching");
    OnManager([] {
        layer_create(0, "TilesUnderground"_s);
        // Setting 500 first gives the later call something to undo. The layer stays visible
        // through the three frames after it, so a step that still looked at the layer would pull
        // the target back to 500.
        static_get(game::SoundPlayer)[EnableLPFTrackBus](500);
    });
    RunFrames(1);
    OnManager([] { static_get(game::SoundPlayer)[EnableLPFTrackBus](); });
    RunFrames(3);
    EXPECT_EQ(ManagerNumber(lpf_target_freq), 8000) << "the visible layer is not looked at in the minigame";
}

TEST_F(SoundBusesTest, AOneShotSoundStartsAtMostOncePerInterval)
{
    ASSERT_TRUE(BootWithAudio());
    struct Call {
        int frames_before; // frames run before the call
        const char* sound;
        double interval;
        bool plays;
    };
    // Frames are 16.67 ms: two frames are 33 ms, four 67 ms.
    const Call calls[] = {
        {0, "bird", 50, true},  {2, "bird", 50, false}, // 33 ms after the first start
        {2, "bird", 50, true},                          // 67 ms after it: the refused call moved nothing
        {0, "bird", 0, true},   {0, "bird", 0, true},   // an interval of 0 never refuses
        {0, "bounce", 50, true},                          // another sound in the same step
        {1, "bounce", 50, false}, {0, "bird", 50, false},
    };
    for (const Call& c : calls) {
        // A count of 0 runs no frame, so that call falls in the same step as the one before. In
        // the last two rows both sounds started 16.67 ms earlier, under the 50 ms interval, and
        // both are refused.
        RunFrames(c.frames_before);
        std::string got;
        OnManager([&] {
            const Value sound = std::string(c.sound) == "bird" ? Value(game::snd_bird) : Value(game::snd_bbounce);
            const Value voice = game::PlayOnce(sound, c.interval, 1, 1);
            // An undefined voice means the call was refused. "silent" matches neither expected
            // text, so a voice that is returned but does not play fails the row.
            got = voice.IsUndefined() ? "refused" : game::PlatterIsPlaying(voice).Truth() ? "playing" : "silent";
        });
        EXPECT_EQ(got, c.plays ? "playing" : "refused") << c.sound << " after " << c.frames_before << " frames";
    }
}

TEST_F(SoundBusesTest, PlayOnceTakesItsDefaults)
{
    ASSERT_TRUE(BootWithAudio());
    std::vector<std::string> got;
    OnManager([&] {
        got.push_back(game::PlayOnce(game::snd_bird).IsUndefined() ? "refused" : "played");
        // Made in the same step as the first call, with each optional argument passed as
        // undefined. Being refused shows that undefined counts as left out and not as 0, since an
        // interval of 0 never refuses.
        got.push_back(game::PlayOnce(game::snd_bird, undefined, undefined, undefined).IsUndefined() ? "refused"
                                                                                                     : "played");
    });
    EXPECT_EQ(got, (std::vector<std::string>{"played", "refused"})) << "the interval defaults to 50 ms";
}

} // namespace

} // namespace sound_buses_test

} // namespace fx_test
