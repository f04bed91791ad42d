// The sequenced text mover and the thumbs counter on the sample game booted
// to its title room: the mover's steps along a channel at a low game speed,
// its callback and waiting, and moves without steps; the counter's gummy
// queue, its hold while invisible, and its row of thumbs against a python3
// model of the drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace level_clear_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

Var percent{"percent"}, step_amount{"step_amount"}, finished{"finished"}, xpos{"xpos"}, ypos{"ypos"},
    SetEndPos{"SetEndPos"}, SetMoveFinishedEvent{"SetMoveFinishedEvent"}, draw{"draw"}, gummies{"gummies"},
    push_gummy_stack{"push_gummy_stack"}, AddGummy{"AddGummy"}, xgum{"xgum"}, ygum{"ygum"}, xspd{"xspd"},
    s_offset{"s_offset"}, visible{"visible"}, thumbs_up_count{"thumbs_up_count"}, x{"x"}, y{"y"},
    image_index{"image_index"}, spr_width{"spr_width"};
Builtin game_set_speed{"game_set_speed"}, layer_create{"layer_create"},
    instance_create_layer{"instance_create_layer"}, animcurve_get_channel{"animcurve_get_channel"},
    animcurve_channel_evaluate{"animcurve_channel_evaluate"}, event_perform{"event_perform"};

const char* const kLayer = "level_clear_test";

std::vector<std::vector<double>> Rows(const std::string& text)
{
    std::vector<std::vector<double>> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::vector<double> row;
        for (double v; fields >> v;) row.push_back(v);
        rows.push_back(row);
    }
    return rows;
}

std::string ThumbsModel(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {LH_LEVEL_CLEAR_TESTS "/thumbs_model.py"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return config_test::RunPython(all);
}

class MoverThumbsTest : public ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        ASSERT_TRUE(BootSample());
        Run([] { layer_create(-100, Value::String(kLayer)); });
    }

    template <class Body>
    void Run(const Body& body)
    {
        EXPECT_EQ(RunOn(Manager(), body), "");
    }

    int32_t Id(CInstance* instance) const { return ids_.at(instance); }
    // A new thumbs counter; its instance.
    CInstance* Counter()
    {
        int32_t id = -1;
        Run([&] { id = instance_create_layer(0, 0, Value::String(kLayer), game::obj_ui_thumbs_presenter).Int(); });
        CInstance* made = InstanceById(id);
        ids_[made] = id;
        return made;
    }

    // A variable of the instance, built-in ones through their setters.
    void Set(CInstance* instance, const Var& name, const Value& v)
    {
        Run([&] { instance_ref(Id(instance))[name] = v; });
    }

private:
    std::map<CInstance*, int32_t> ids_;
};

// A text function for the movers: the badge's markup needs no arguments.
Value Text()
{
    return method(undefined, game::anon_40_1_40_qvl_Script_seq_level_complete_create_event);
}

TEST_F(MoverThumbsTest, MoverStepsAlongTheChannelAndCallsBackOnArrival)
{
    CInstance* counter = Counter();
    ASSERT_NE(counter, nullptr);
    Run([&] {
        // The counter's push_gummy_stack answers undefined and leaves one
        // waypoint per call: a callback whose calls can be counted.
        const Value calls = instance_ref(Id(counter));
        array_empty(calls[gummies].get());
        const Value counted = calls[push_gummy_stack];

        game_set_speed(5, 0);
        const Value mover = New(game::TextWrapper, Text(), 0, 0);
        EXPECT_TRUE(mover[SetEndPos](100, 0, 1, "BounceIn"_s) == mover);
        EXPECT_DOUBLE_EQ(mover[step_amount].get().Real(), 0.25);
        mover[SetMoveFinishedEvent](counted);
        const Value channel = animcurve_get_channel(1, "BounceIn"_s);
        for (const double p : {0.0, 0.25, 0.5, 0.75}) {
            mover[draw]();
            EXPECT_NEAR(mover[xpos].get().Real(), 100 * animcurve_channel_evaluate(channel, p).Real(), 1e-9) << p;
            EXPECT_EQ(mover[ypos].get().Real(), 0);
            EXPECT_EQ(calls[gummies].get().ArrayLength(), 0);
        }
        mover[draw]();
        EXPECT_EQ(mover[xpos].get().Real(), 100);
        EXPECT_EQ(calls[gummies].get().ArrayLength(), 1);
        EXPECT_TRUE(mover[finished].get().Truth());
        // Finished: it draws on and never calls back again.
        for (int i = 0; i < 3; ++i) mover[draw]();
        EXPECT_EQ(calls[gummies].get().ArrayLength(), 1);

        // Waiting on an answer that is not true: called on every draw at the end point.
        const Value waiting = New(game::TextWrapper, Text(), 10, 20);
        waiting[SetEndPos](10, 60, 1, "Linear"_s);
        waiting[SetMoveFinishedEvent](counted, true);
        for (int i = 0; i < 4; ++i) waiting[draw]();
        EXPECT_EQ(calls[gummies].get().ArrayLength(), 1);
        for (int i = 1; i <= 3; ++i) {
            waiting[draw]();
            EXPECT_EQ(calls[gummies].get().ArrayLength(), 1 + i);
            EXPECT_FALSE(waiting[finished].get().Truth());
            EXPECT_EQ(waiting[ypos].get().Real(), 60);
        }
        // A callback that agrees ends the wait.
        waiting[SetMoveFinishedEvent](method(undefined, game::anon_40_306_40_qvl_Object_obj_ui_text_holder_PreCreate_0),
                                      true);
        waiting[draw]();
        EXPECT_TRUE(waiting[finished].get().Truth());
        game_set_speed(60, 0);
    });
}

TEST_F(MoverThumbsTest, MoversWithoutAChannelOrWithoutStepsEndAtOnce)
{
    Run([&] {
        // Never given an end point, or given a channel the curve lacks: drawn
        // at the start and finished on the first draw, without a callback.
        const Value bare = New(game::TextWrapper, Text(), 7, 8);
        bare[draw]();
        EXPECT_TRUE(bare[finished].get().Truth());
        EXPECT_EQ(bare[xpos].get().Real(), 7);
        EXPECT_EQ(bare[percent].get().Real(), 0);
        const Value unknown = New(game::TextWrapper, Text(), 7, 8);
        unknown[SetEndPos](50, 50, 1, "NoSuchChannel"_s);
        unknown[draw]();
        EXPECT_TRUE(unknown[finished].get().Truth());
        EXPECT_EQ(unknown[xpos].get().Real(), 7);

        // A move of one frame or less has no steps: it arrives on the next
        // draw instead of dividing by zero or stepping backwards for ever.
        game_set_speed(5, 0);
        for (const double seconds : {0.2, 0.1, 0.0, -1.0}) {
            const Value quick = New(game::TextWrapper, Text(), 0, 0);
            quick[SetEndPos](40, 30, seconds, "Linear"_s);
            quick[draw]();
            EXPECT_EQ(quick[xpos].get().Real(), 40) << seconds;
            EXPECT_EQ(quick[ypos].get().Real(), 30) << seconds;
            EXPECT_TRUE(quick[finished].get().Truth()) << seconds;
        }
        game_set_speed(60, 0);
    });
}

TEST_F(MoverThumbsTest, GummyQueueArrivesOnTimeAndHoldsWhileInvisible)
{
    CInstance* counter = Counter();
    ASSERT_NE(counter, nullptr);
    // Create queued AddGummy(1, 1, 30) from a scale of 0.
    const int arrival = std::stoi(ThumbsModel({"arrive", "0", "1", "30"}));
    ASSERT_TRUE(RunFrames(arrival - 1));
    EXPECT_LT(Number(counter, "xgum"), 1 - 1e-5);
    EXPECT_EQ(Number(counter, "gummy_freeze_timer"), 0);
    Run([&] {
        // Queued before the first arrives: measured from its target (1, 1).
        instance_ref(Id(counter))[AddGummy](0.5, 0.5, 10);
        const Value queue = instance_ref(Id(counter))[gummies];
        ASSERT_EQ(queue.ArrayLength(), 2);
        EXPECT_NEAR(Value(queue[1])[xspd].get().Real(), 0.05, 1e-12);
    });
    ASSERT_TRUE(RunFrames(1));
    EXPECT_NEAR(Number(counter, "xgum"), 1, 1e-5);
    EXPECT_NEAR(Number(counter, "ygum"), 1, 1e-5);
    Run([&] { EXPECT_EQ(instance_ref(Id(counter))[gummies].get().ArrayLength(), 1); });

    // Invisible: neither the wobble nor the queue moves.
    const double offset = Number(counter, "s_offset"), gum = Number(counter, "xgum");
    Set(counter, visible, false);
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(Number(counter, "s_offset"), offset);
    EXPECT_EQ(Number(counter, "xgum"), gum);
    Set(counter, visible, true);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_NEAR(Number(counter, "s_offset"), offset + M_PI / 30, 1e-12);
    EXPECT_LT(Number(counter, "xgum"), gum);

    // A pop of no frames (or a count that is no number) arrives on the next
    // step instead of dividing by zero.
    Run([&] {
        const Value c = instance_ref(Id(counter));
        array_empty(c[gummies].get());
        c[AddGummy](0.25, 2, 0);
        // The same target again: no distance over no frames.
        c[AddGummy](0.25, 2, 0);
    });
    ASSERT_TRUE(RunFrames(1));
    EXPECT_NEAR(Number(counter, "xgum"), 0.25, 1e-9);
    EXPECT_NEAR(Number(counter, "ygum"), 2, 1e-9);
    ASSERT_TRUE(RunFrames(1));
    Run([&] { EXPECT_EQ(instance_ref(Id(counter))[gummies].get().ArrayLength(), 0); });
    EXPECT_NEAR(Number(counter, "xgum"), 0.25, 1e-9);
}

TEST_F(MoverThumbsTest, RowOfThumbsMatchesTheModel)
{
    CInstance* counter = Counter();
    ASSERT_NE(counter, nullptr);
    Set(counter, visible, false); // the drawing is read as set, not as stepped
    Set(counter, x, 128);
    Set(counter, y, 70);
    Set(counter, xgum, 0.4);
    Set(counter, ygum, 0.7);
    Set(counter, s_offset, 1.3);
    const double width = Number(counter, "spr_width");
    for (const int count : {0, 3, 5, 10}) {
        Set(counter, thumbs_up_count, count);
        // The frame as the sprite keeps it (a sprite of one frame wraps it to 0).
        Set(counter, image_index, 2);
        double frame = -1;
        Run([&] { frame = instance_ref(Id(counter))[image_index].get().Real(); });
        const auto expected = Rows(ThumbsModel({"draw", std::to_string(count), "128", "70", std::to_string(width),
                                                "0.4", "0.7", "1.3", std::to_string(frame)}));
        game_test::ShaderRecorder recorder({"draw_sprite_ext"});
        Run([&] {
            with(instance_ref(Id(counter)),
                 [&] { game::Object_obj_ui_thumbs_presenter_Draw_0(); });
        });
        const auto& calls = recorder.Calls();
        ASSERT_EQ(calls.size(), expected.size()) << count;
        for (size_t i = 0; i < calls.size(); ++i) {
            ASSERT_EQ(calls[i].values.size(), 9u);
            EXPECT_EQ(calls[i].values[0], 459) << count;
            // The model's fields: frame, x, y, the scales, colour, alpha.
            const size_t fields[] = {1, 2, 3, 4, 5, 7, 8};
            for (size_t k = 0; k < 7; ++k) {
                const size_t at = fields[k];
                EXPECT_NEAR(calls[i].values[at], expected[i][k], 1e-6) << "count " << count << " call " << i << " field " << k;
            }
            EXPECT_EQ(calls[i].values[6], 0); // no rotation
        }
    }
}

} // namespace

} // namespace level_clear_test
