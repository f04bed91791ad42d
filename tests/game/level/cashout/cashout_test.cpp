// The combo cash-out on the sample game, with its audio on SDL's dummy
// output and the Steam stand-in in its test mode: the payout of a bank
// against a python3 model, the pin to the view, the achievements and the
// biggest-combo record, and a hit that loses the bank.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "game/core/PlayerNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/support/ConsoleCapture.h"

namespace cashout_test {

namespace {

using namespace kit;
using namespace game::core::player;

Var onions_v{"onions"}, payout_amt{"payout_amt"}, start_payout{"start_payout"}, break_payout{"break_payout"},
    onion_amount{"onion_amount"}, spawned{"spawned"}, combo_payout{"combo_payout"}, mask_index{"mask_index"};
Builtin audio_is_playing{"audio_is_playing"}, audio_stop_all{"audio_stop_all"},
    sprite_get_bbox_bottom{"sprite_get_bbox_bottom"}, sprite_get_yoffset{"sprite_get_yoffset"};

// One line of the model: the bank, the share ("inf" when infinite) and the
// pickups' amounts in order.
struct Payout {
    std::string share;
    std::vector<double> amounts;
};

std::vector<Payout> Model(const std::vector<int>& banks)
{
    std::vector<std::string> args;
    for (int b : banks) args.push_back(std::to_string(b));
    std::istringstream out(manager_test::RunModel("../level/cashout/payout_model.py", args));
    std::vector<Payout> lines;
    std::string line;
    while (std::getline(out, line)) {
        std::istringstream words(line);
        std::string bank;
        Payout p;
        words >> bank >> p.share;
        for (double a = 0; words >> a;) p.amounts.push_back(a);
        lines.push_back(p);
    }
    return lines;
}

std::string ShareText(double v)
{
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    std::ostringstream s;
    s << v;
    return s.str();
}

class CashoutTest : public manager_test::ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        // The stand-in reads its test mode once, when it is first loaded in
        // this process.
        setenv("LANTERNHOP_STEAM_TEST", "initialised=1,app_id=378090", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio_ResetForTest();
        DeviceChange_ResetForTest();
        EnableAudio();
        ASSERT_TRUE(BootSample());
        ASSERT_TRUE(EmptyTitleRoom());
    }

    CInstance* Make(const Value& object, double px, double py)
    {
        CInstance* made = nullptr;
        On(Manager(), [&] {
            const Value i = game::core::manager::instance_create_layer(px, py, "Instances"_s, object);
            made = InstanceById(i.Int());
        });
        return made;
    }

    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        ASSERT_NE(instance, nullptr);
        ASSERT_EQ(RunOn(instance, body), "");
    }

    double Get(CInstance* instance, const Var& v)
    {
        double n = NAN;
        On(instance, [&] { n = Value(v).Real(); });
        return n;
    }

    void SetCombo(double n)
    {
        On(Manager(), [&] { combo = integer(static_cast<int64_t>(n)); });
    }

    // Whether the sound is playing; then silences everything.
    bool Played(const Value& sound)
    {
        bool playing = false;
        On(Manager(), [&] {
            playing = audio_is_playing(sound).Truth();
            audio_stop_all();
        });
        return playing;
    }

    void DestroyOnions()
    {
        On(Manager(), [] { game::core::manager::instance_destroy(game::obj_onion); });
    }
};

// Each bank from empty is paid one pickup per animation cycle, each pickup
// made at the counter with the "cashout" sound, collected at once, flagged
// as a spawned cash-out onion and carrying the share, the last one the rest;
// the share of a bank of 1 stays an infinite real. Idle, the counter hides
// and its animation holds its frame. The small banks run as the game runs
// them, one update a frame; the large ones, a thousand updates in all, call
// the counter's update directly, as a frame of the sanitised build takes
// longer than the 0.12 s sound and the whole table would take minutes.
TEST_F(CashoutTest, EachBankIsPaidAsTheModelSharesIt)
{
    const std::vector<int> banks = {1, 2, 3, 5, 10, 20, 30, 50, 100, 200, 420, 1000};
    const std::vector<Payout> model = Model(banks);
    ASSERT_EQ(model.size(), banks.size());
    CInstance* c = Make(game::obj_cashout, 0, 0);
    RunFrames(1);
    EXPECT_FALSE(Get(c, visible) > 0.5) << "an empty counter is hidden";
    // The sprite's 4 frames at 0.5 a frame: a pickup every 8 updates.
    const int kCycle = 8;
    for (size_t i = 0; i < banks.size(); ++i) {
        SCOPED_TRACE(banks[i]);
        SetCombo(banks[i]);
        On(c, [] { start_payout(); });
        On(c, [&] {
            const Value share = payout_amt;
            EXPECT_TRUE(share.IsReal()) << "the share is a real, infinite or not";
            EXPECT_EQ(ShareText(share.Real()), model[i].share);
        });
        const bool by_frames = banks[i] <= 10;
        std::vector<double> amounts;
        int frames = 0, lastPickup = 0;
        while (Get(c, onions_v) > 0 && frames < kCycle * 40) {
            game_test::ShaderRecorder sounds({"audio_play_sound", "audio_play_sound_on"});
            if (by_frames) {
                ASSERT_TRUE(RunFrames(1));
            } else {
                On(c, [] { Update(); });
            }
            ++frames;
            const std::vector<CInstance*> made = Instances("obj_onion");
            ASSERT_LE(made.size(), 1u) << "one pickup at most per update";
            EXPECT_EQ(sounds.Calls().size(), made.size()) << "a sound with each pickup, none between";
            if (made.empty()) continue;
            EXPECT_EQ(frames - lastPickup, lastPickup == 0 ? frames : kCycle);
            lastPickup = frames;
            On(made[0], [&] {
                amounts.push_back(Value(onion_amount).Real());
                EXPECT_TRUE(Value(spawned).Truth());
                EXPECT_TRUE(Value(combo_payout).Truth());
            });
            EXPECT_EQ(Get(made[0], xstart), Get(c, x));
            EXPECT_EQ(Get(made[0], ystart), Get(c, y));
            // A frame may outlast the sound; a direct update cannot.
            if (!by_frames) { EXPECT_TRUE(Played(game::snd_cashout)); }
            DestroyOnions();
        }
        EXPECT_EQ(amounts, model[i].amounts);
        EXPECT_EQ(Get(c, onions_v), 0);
        // Idle: hidden at the next update, the frame kept for the next payout.
        const double frame = Get(c, iindex);
        ASSERT_TRUE(RunFrames(kCycle + 1));
        EXPECT_FALSE(Get(c, visible) > 0.5);
        EXPECT_EQ(Get(c, iindex), frame);
        EXPECT_TRUE(Instances("obj_onion").empty());
    }
}

// The counter follows the view from its next update, 10 pixels in from the
// right and 34 down, and eases its scales toward the wobble.
TEST_F(CashoutTest, TheCounterIsPinnedToTheViewAndWobbles)
{
    CInstance* c = Make(game::obj_cashout, 0, 0);
    const double f = 0.5, amp = 0.09;
    double xs = 1, ys = 1;
    for (int t = 1; t <= 3; ++t) {
        SCOPED_TRACE(t);
        const double cx = 100 * t, cy = 30 * t, cw = 320 + t;
        On(Manager(), [&] {
            cam_x = cx;
            cam_y = cy;
            cam_w = cw;
        });
        On(c, [] { Update(); });
        EXPECT_EQ(Get(c, x), cx + cw - 10);
        EXPECT_EQ(Get(c, y), cy + 34);
        xs += (1 + std::cos(t * f) * amp - xs) * 0.3;
        ys += (1 + std::sin(t * f) * amp - ys) * 0.3;
        EXPECT_NEAR(Get(c, xscale), xs, 1e-12);
        EXPECT_NEAR(Get(c, yscale), ys, 1e-12);
    }
}

// The achievements are judged on the landing's combo alone, both at 420;
// the record of the biggest combo only grows; a second landing adds to what
// is left and shares the new total.
TEST_F(CashoutTest, AchievementsAndTheRecordFollowTheLandingsCombo)
{
    CInstance* c = Make(game::obj_cashout, 0, 0);
    On(Manager(), [] { biggest_combo = 0; });
    struct Case {
        int combo;
        bool empty_first; // the bank emptied before the landing
        bool ach100, ach420;
        double biggest, bank;
    };
    const Case cases[] = {
        {99, true, false, false, 99, 99},  {100, true, true, false, 100, 100},
        {420, true, true, true, 420, 420}, {30, true, false, false, 420, 30},
        {60, true, false, false, 420, 60}, {60, false, false, false, 420, 120},
    };
    const std::vector<Payout> model = Model({120});
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.combo) + (k.empty_first ? " on an empty bank" : " added to a bank"));
        if (k.empty_first) On(c, [] { break_payout(); });
        SetCombo(k.combo);
        ConsoleCapture console;
        On(c, [] { start_payout(); });
        EXPECT_EQ(console.Contains("ACH_COMBO_100"), k.ach100) << console.Text();
        EXPECT_EQ(console.Contains("ACH_COMBO_420"), k.ach420) << console.Text();
        if (k.ach100) { EXPECT_TRUE(console.Contains("steam_set_achievement")) << console.Text(); }
        On(Manager(), [&] {
            EXPECT_EQ(Value(biggest_combo).Real(), k.biggest);
            EXPECT_EQ(Value(combo).Real(), 0);
        });
        EXPECT_EQ(Get(c, onions_v), k.bank);
    }
    EXPECT_EQ(ShareText(Get(c, payout_amt)), model[0].share) << "the share of the whole bank of 120";
}

// A hit while a new combo runs ends it with "combo_fail" and loses the
// unpaid bank, which hides the counter at its next update (once the hit's
// freeze is over); a hit after the
// landing, with no combo running, leaves the payout alone.
TEST_F(CashoutTest, AHitDuringANewComboLosesTheBank)
{
    struct Case {
        int combo_at_hit;
        bool lost;
    };
    const Case cases[] = {{6, true}, {0, false}};
    double px = 60;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.combo_at_hit);
        CInstance* hazard = Make(game::obj_solid, px, 20);
        CInstance* p = Make(game::obj_tumbo, px, 60);
        px += 60;
        CInstance* c = nullptr;
        On(p, [&] {
            mask_index = game::spr_idle;
            state = Value(game::actor_state_normal);
            c = InstanceById(Value(cashout_obj).Int());
        });
        ASSERT_NE(c, nullptr);
        On(Manager(), [] {
            pause_frames = 0;
            combo_lost = false;
            data[onions_v] = 4; // held onions: the hit hurts instead of killing
        });
        SetCombo(50);
        On(c, [] { start_payout(); });
        SetCombo(k.combo_at_hit);
        Played(game::snd_combo_fail);
        bool had = false;
        On(p, [&] {
            had = combo_has_onions().Truth();
            hit_owner = Value::Object(hazard);
            on_hit(0);
        });
        EXPECT_TRUE(had);
        EXPECT_EQ(Played(game::snd_combo_fail), k.lost);
        On(Manager(), [&] {
            EXPECT_EQ(Value(combo).Real(), 0);
            EXPECT_EQ(Value(combo_lost).Truth(), k.lost);
        });
        EXPECT_EQ(Get(c, onions_v), k.lost ? 0 : 50);
        On(p, [&] { EXPECT_EQ(combo_has_onions().Truth(), !k.lost); });
        // The counter updates with gameplay, so the hit's freeze holds it
        // first; it hides at the update after the freeze.
        for (int f = 0; f < 120 && Get(Manager(), pause_frames) > 0; ++f) ASSERT_TRUE(RunFrames(1));
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Get(c, visible) > 0.5, !k.lost);
        DestroyOnions();
    }
}

// A player that stands on the ground in its normal state with a combo
// running banks the combo in its own counter.
TEST_F(CashoutTest, ALandingBanksTheComboInThePlayersCounter)
{
    const double floorX = 4000, floorY = 3008;
    double feet = 0;
    On(Manager(), [&] {
        feet = (sprite_get_bbox_bottom(game::spr_idle) + 1 - sprite_get_yoffset(game::spr_idle)).Real();
        const Value floor = game::core::manager::instance_create_layer(floorX, floorY, "Instances"_s, game::obj_solid);
        floor[image_xscale] = 10;
    });
    CInstance* p = Make(game::obj_tumbo, floorX, floorY - 8 - feet);
    CInstance* c = nullptr;
    On(p, [&] {
        mask_index = game::spr_idle;
        state = Value(game::actor_state_normal);
        c = InstanceById(Value(cashout_obj).Int());
    });
    ASSERT_NE(c, nullptr);
    SetCombo(12);
    On(p, [] {
        const Value current = state;
        current();
        EXPECT_TRUE(Value(grounded).Truth());
    });
    On(Manager(), [] { EXPECT_EQ(Value(combo).Real(), 0); });
    EXPECT_EQ(Get(c, onions_v), 12);
}

} // namespace

} // namespace cashout_test
