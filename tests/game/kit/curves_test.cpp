// Animation curves through the kit's own reads: a curve struct's channel
// evaluated where the curve keeps it answers as the two built-ins do, and
// everything else takes them, errors included.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "game/kit/CurveEvaluate.h"
#include "game/kit/Literals.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitSelfWorld;

Builtin animcurve_get_channel{"animcurve_get_channel"};
Builtin animcurve_channel_evaluate{"animcurve_channel_evaluate"};
const Var channels_member{"channels"};

CAnimCurveChannel* MakeChannel(const std::vector<std::pair<float, float>>& points)
{
    auto* channel = new CAnimCurveChannel();
    std::vector<CCurvePoint*> made;
    for (const auto& [x, y] : points) {
        auto* point = new CCurvePoint();
        point->posx = x;
        point->value = y;
        made.push_back(point);
    }
    channel->SetPoints(made.data(), static_cast<int32_t>(made.size()));
    return channel;
}

class KitCurvesTest : public KitSelfWorld {};

TEST_F(KitCurvesTest, AChannelEvaluatesAsTheBuiltInsEvaluateIt)
{
    CAnimCurve* curve = CAnimCurveManager::Create();
    CAnimCurveChannel* channels[] = {MakeChannel({{0, 0.1f}, {1, 0.9f}}),
                                     MakeChannel({{0, 1}, {0.3f, 0.25f}, {1, 0.5f}})};
    curve->SetChannels(channels, 2);
    RunUnit(self_, [&] {
        const Value c = Value::Object(curve);
        // Positions inside, at the ends of and outside [0, 1], and one that
        // single precision rounds.
        for (int32_t channel : {0, 1}) {
            for (double t : {0.0, 0.15, 0.3, 0.3000000001, 0.999, 1.0, -2.5, 7.0}) {
                const Value expected = animcurve_channel_evaluate(animcurve_get_channel(c, channel), t);
                EXPECT_EQ(curve_evaluate(c, channel, t).Real(), expected.Real()) << channel << " at " << t;
            }
        }
        // A position that is no real takes the built-ins' conversion.
        EXPECT_EQ(curve_evaluate(c, 1, true).Real(), animcurve_channel_evaluate(animcurve_get_channel(c, 1), true).Real());
    });
    // What is no channel of a curve struct gets the built-ins' errors: an
    // index past the channels, a struct that is no curve (a channel), a
    // number that names no curve.
    struct ErrorCase {
        Value target;
        int32_t channel;
    };
    const ErrorCase cases[] = {
        {Value::Object(curve), 2}, {Value::Object(curve), -1}, {Value::Object(channels[0]), 0}, {Value(99.0), 0}};
    for (const ErrorCase& c : cases) {
        const std::string expected =
            ErrorOf(self_, [&] { animcurve_channel_evaluate(animcurve_get_channel(c.target, c.channel), 0.5); });
        EXPECT_FALSE(expected.empty()) << c.channel;
        EXPECT_EQ(ErrorOf(self_, [&] { curve_evaluate(c.target, c.channel, 0.5); }), expected) << c.channel;
    }
}

// The curve found once answers the count and each channel as the two
// separate reads do, and whatever is no curve struct gets their answers and
// errors: a struct that keeps a channels array of its own is counted by it.
TEST_F(KitCurvesTest, ChannelsReadOnceAnswerAsTheSeparateReads)
{
    CAnimCurve* curve = CAnimCurveManager::Create();
    CAnimCurveChannel* channels[] = {MakeChannel({{0, 0.2f}, {1, 0.6f}}), MakeChannel({{0, 1}, {0.5f, 0}, {1, 1}})};
    curve->SetChannels(channels, 2);
    RunUnit(self_, [&] {
        const Value c = Value::Object(curve);
        const CurveChannels read(c);
        EXPECT_EQ(read.count().Real(), curve_channel_count(c).Real());
        EXPECT_EQ(read.count().Real(), 2);
        for (int32_t channel : {0, 1}) {
            for (double t : {0.0, 0.25, 0.3000000001, 1.0, -1.0, 3.0}) {
                EXPECT_EQ(read.evaluate(channel, t).Real(), curve_evaluate(c, channel, t).Real())
                    << channel << " at " << t;
            }
        }
        EXPECT_EQ(read.evaluate(1, true).Real(), curve_evaluate(c, 1, true).Real());

        const Value plain = Struct({{channels_member, Array(1, 2, 3)}});
        EXPECT_EQ(CurveChannels(plain).count().Real(), 3);
    });
    struct ErrorCase {
        Value target;
        int32_t channel;
    };
    const ErrorCase cases[] = {{Value::Object(curve), 2}, {Value::Object(channels[0]), 0}, {Value(99.0), 0}};
    for (const ErrorCase& c : cases) {
        const std::string expected = ErrorOf(self_, [&] { curve_evaluate(c.target, c.channel, 0.5); });
        EXPECT_FALSE(expected.empty()) << c.channel;
        EXPECT_EQ(ErrorOf(self_, [&] { CurveChannels(c.target).evaluate(c.channel, 0.5); }), expected) << c.channel;
    }
    for (const Value& target : {Value::Object(channels[0]), Value(99.0)}) {
        const std::string expected = ErrorOf(self_, [&] { curve_channel_count(target); });
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(ErrorOf(self_, [&] { CurveChannels(target).count(); }), expected);
    }
}

} // namespace
