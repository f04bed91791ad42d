// The screen fades and the death filter on the sample game: a request is
// taken only by an idle fader, its callback runs once on the 79th fader
// step, a callback may start the next fade at once, a refused request's
// callback never runs; the filter layer of a playing room shows and hides,
// and a room without it only warns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/fx/FxGame.h"
#include "tests/support/ConsoleCapture.h"

namespace fx_test {

namespace fades_test {

namespace {

using namespace kit;

Var fade_pct{"fade_pct"}, fade_pct_t{"fade_pct_t"}, wait{"wait"}, drawx{"drawx"}, drawy{"drawy"}, state{"state"};
Builtin room_goto{"room_goto"}, instance_destroy{"instance_destroy"}, layer_exists{"layer_exists"},
    layer_get_visible{"layer_get_visible"}, layer_get_fx{"layer_get_fx"}, asset_get_index{"asset_get_index"},
    shader_get_name{"shader_get_name"};

// Which callback ran in which frame; the fader's state as the chained one
// saw it right after its own request.
struct Call {
    int id;
    int64_t frame;
};
std::vector<Call> Calls;
int64_t Frame = 0;
std::string Chained;

RValue* Undefined(RValue* result)
{
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

template <int N>
RValue* Noted(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    Calls.push_back({N, Frame});
    return Undefined(result);
}

Value Callback(CompiledScriptFunction f)
{
    Value out;
    MakeMethod(&out.v, f, nullptr);
    return out;
}

// A fade_out callback that opens the screen again, as the game's do.
RValue* OpensAgain(CInstance* self, CInstance* other, RValue* result, int, RValue**)
{
    Calls.push_back({10, Frame});
    StackTraceFrameGuard frame("qvl_Object_fades_test_1", 1);
    ScopeGuard scope(self, other, &frame.frame, nullptr);
    const Value taken = game::fade_in(undefined, undefined, Callback(&Noted<11>));
    const Value fader = game::FADER;
    Chained = Text(taken) + " state " + Text(fader[state]) + " target " + Text(fader[fade_pct_t]);
    return Undefined(result);
}

class FadesTest : public FxGame {
protected:
    void SetUp() override
    {
        Calls.clear();
        Chained.clear();
    }
    // Runs frames, noting the frame number callbacks see, until n have run.
    void Run(int n)
    {
        for (int i = 0; i < n; ++i) {
            Frame = Frames() + 1;
            RunFrames(1);
        }
    }
    std::string Fader()
    {
        std::string out;
        OnManager([&] {
            const Value f = game::FADER;
            out = "state " + Text(f[state]) + " target " + Text(f[fade_pct_t]) + " wait " + Text(f[wait]) + " at " +
                  Text(f[drawx]) + "," + Text(f[drawy]);
        });
        return out;
    }
};

TEST_F(FadesTest, AnIdleFaderTakesOneRequestAndRunsItsCallbackOnceOnStepSeventyNine)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    Run(45); // the fader's own opening wipe ends
    std::string first, second;
    OnManager([&] {
        first = Text(game::fade_out());
        second = Text(game::fade_out(10, 20, Callback(&Noted<2>)));
    });
    EXPECT_EQ(first, "0") << "an accepted request: the fader is no longer in state 0";
    EXPECT_EQ(second, "0") << "refused while the wipe runs";
    EXPECT_EQ(Fader(), "state 1 target 0 wait 40 at 128,72") << "the defaults; the second request changed nothing";
    Run(100);
    EXPECT_TRUE(Calls.empty()) << "the refused request's callback never runs";

    const int64_t start = Frames();
    OnManager([&] { game::fade_in(undefined, undefined, Callback(&Noted<1>)); });
    Run(100);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].id, 1);
    EXPECT_EQ(Calls[0].frame - start, 79);
}

TEST_F(FadesTest, ACallbackMayStartTheNextFadeAtOnce)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    Run(45);
    const int64_t start = Frames();
    OnManager([&] { game::fade_out(undefined, undefined, Callback(&OpensAgain)); });
    Run(170);
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[0].id, 10);
    EXPECT_EQ(Calls[0].frame - start, 79);
    EXPECT_EQ(Chained, "0 state 2 target 1") << "the fader was idle when the callback ran";
    EXPECT_EQ(Calls[1].id, 11);
    EXPECT_EQ(Calls[1].frame - Calls[0].frame, 79);
}

TEST_F(FadesTest, TheOpeningWipeAfterCreationRefusesARequestAndAFaderlessGameAnswersUndefined)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    std::string during, without;
    OnManager([&] { during = Text(game::fade_out(undefined, undefined, Callback(&Noted<3>))); });
    EXPECT_EQ(during, "1") << "state 0 but not idle: refused, and the result says state 0";
    EXPECT_EQ(Fader().substr(0, 17), "state 0 target 1 ");
    OnManager([&] {
        instance_destroy(game::FADER);
        without = Text(game::fade_out());
    });
    EXPECT_EQ(without, "undefined");
    Run(90);
    EXPECT_TRUE(Calls.empty());
}

TEST_F(FadesTest, TheDeathFilterIsAFlagOfThePlayingRoomsHiddenLayer)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    {
        ConsoleCapture console;
        OnManager([] { game::enable_grayscale(); });
        EXPECT_TRUE(console.Contains("layer_set_visible() - could not find specified layer in current room"))
            << "the title room has no filter: " << console.Text();
    }
    OnManager([] { room_goto(game::rm_w1_l1_00); });
    for (int i = 0; i < 20 && CurrentRoomName() != "rm_w1_l1_00"; ++i) RunFrames(1);
    ASSERT_EQ(CurrentRoomName(), "rm_w1_l1_00");
    std::vector<std::string> got;
    OnManager([&] {
        got.push_back(Text(layer_exists("DeathFilter"_s)) + " " + Text(layer_get_visible("DeathFilter"_s)));
        got.push_back(std::string(layer_get_fx("DeathFilter"_s).IsStruct() ? "a filter" : "no filter") + " by " +
                      Text(shader_get_name(asset_get_index("_filter_greyscale_shader"_s))));
        game::enable_grayscale();
        game::enable_grayscale();
        got.push_back(Text(layer_get_visible("DeathFilter"_s)));
        game::disable_grayscale();
        got.push_back(Text(layer_get_visible("DeathFilter"_s)));
    });
    EXPECT_EQ(got, (std::vector<std::string>{"1 0", "a filter by _filter_greyscale_shader", "1", "0"}));
}

} // namespace

} // namespace fades_test

} // namespace fx_test
