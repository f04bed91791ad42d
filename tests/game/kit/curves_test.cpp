// Animation curves through the kit's own reads: a curve struct's channel
// evaluated where the curve keeps it answers as the two built-ins do, and
// everything else takes them, errors included.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "game/kit/CurveEvaluate.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitSelfWorld;

Builtin animcurve_get_channel{"animcurve_get_channel"};
Builtin animcurve_channel_evaluate{"animcurve_channel_evaluate"};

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

} // namespace
