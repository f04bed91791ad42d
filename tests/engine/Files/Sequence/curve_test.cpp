// Animation curves: sampling and evaluation against the Python reference,
// the edge cases of the cache, change stamps, the curve table and the
// script views of curves, channels and points.

#include "tests/engine/Files/Sequence/sequence_test_support.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/Sequence_Tracks.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/PythonPeer.h"

namespace {

// Position and value come first and the four handle numbers default to zero, so {0.5f, 4} is a
// complete point without handles.
struct P {
    float x, y, inX = 0, inY = 0, outX = 0, outY = 0;
};

// Builds a channel through SetPoints, in the order given. The pointer array is local and gone on
// return, while the points themselves are heap objects that the channel goes on using. An empty
// list is allowed and passes a count of zero.
CAnimCurveChannel* MakeChannel(int32_t type, int32_t iterations, const std::vector<P>& points)
{
    auto* channel = new CAnimCurveChannel();
    channel->type = type;
    channel->iterations = iterations;
    std::vector<CCurvePoint*> made;
    for (const P& p : points) {
        auto* point = new CCurvePoint();
        point->posx = p.x;
        point->value = p.y;
        point->inX = p.inX;
        point->inY = p.inY;
        point->outX = p.outX;
        point->outY = p.outY;
        made.push_back(point);
    }
    channel->SetPoints(made.data(), static_cast<int32_t>(made.size()));
    return channel;
}

// Writes the float's exact bit pattern as eight hex digits, so 1.0f becomes 3f800000. Passing bits
// and not decimals keeps text rounding out of the comparison with Python.
std::string Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    char text[16];
    std::snprintf(text, sizeof text, "%08x", bits);
    return text;
}

// Inverse of Bits: 3f800000 gives 1.0f again. Text that does not start with a hex number makes
// stoul throw.
float FromBits(const std::string& text)
{
    const uint32_t bits = static_cast<uint32_t>(std::stoul(text, nullptr, 16));
    float value = 0;
    std::memcpy(&value, &bits, 4);
    return value;
}

// Distance in units in the last place between two finite floats.
int64_t Ulps(float a, float b)
{
    // Float bits are sign and magnitude, so as integers the negative values run backwards.
    // Subtracting them from INT32_MIN puts all floats on one rising line: -0.0f maps to 0 like
    // +0.0f, and the smallest negative float to -1. The 64-bit type keeps the later difference
    // from overflowing.
    auto ordered = [](float v) {
        int32_t i = 0;
        std::memcpy(&i, &v, 4);
        return i < 0 ? int64_t{INT32_MIN} - i : int64_t{i};
    };
    return std::llabs(ordered(a) - ordered(b));
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const char* path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using CurveTest = SequenceTest;

// Runs 3 curve types by 4 iteration counts by 4 point sets, 48 channels in all. Each becomes one
// input line for a single Python run, and the answers are matched to the channels by line order.
TEST_F(CurveTest, SamplingAndEvaluationAgreeWithTheReferenceToOneUlp)
{
    const std::vector<std::vector<P>> pointSets = {
        // Handles pulling both ways, an uneven spacing.
        {{0.0f, 0.0f, 0, 0, 0.1f, 0.8f}, {0.3f, 1.0f, -0.1f, 0.2f, 0.15f, -0.3f}, {1.0f, 0.25f, -0.2f, 0.1f, 0, 0}},
        // Flat: every value the same.
        {{0.0f, 3.5f}, {0.5f, 3.5f, -0.1f, 0, 0.1f, 0}, {1.0f, 3.5f}},
        // Negative values and a wide range, four points with a repeated x.
        {{0.0f, -10.0f, 0, 0, 0.2f, -5.0f}, {0.25f, -4.0f}, {0.25f, -7.5f, 0, 1.0f, 0, 0}, {1.0f, -40.0f, -0.3f, 2.0f}},
        // Handles reaching past the neighbours: the Bezier samples' x turns back.
        {{0.0f, 0.0f, 0, 0, 0.9f, 1.0f}, {0.5f, 1.0f, -0.9f, 0, 0.7f, 0}, {1.0f, 0.0f, -0.8f, 0.5f}},
    };
    // Two positions lie outside the curve at either end, and 0.2499 and 0.25 sit just before and
    // on the repeated position of the third point set.
    const std::vector<float> xs = {-0.5f, 0.0f, 0.01f, 0.125f, 0.2499f, 0.25f, 0.3333f, 0.5f, 0.77f, 0.999f, 1.0f, 2.0f};
    std::string input;
    std::vector<CAnimCurveChannel*> channels;
    for (int32_t type : {CurveType_Straight, CurveType_Smooth, CurveType_Bezier}) {
        for (int32_t iterations : {0, 1, 16, 64}) {
            for (const auto& points : pointSets) {
                channels.push_back(MakeChannel(type, iterations, points));
                // The size is read after the push, so the ids run from 101 to 148 and none is used
                // twice.
                Link(root_, 100 + static_cast<int32_t>(channels.size()), channels.back());
                // One request line holds the type, iterations and point count, then six floats per
                // point in the field order of P, a bar, and the positions to evaluate.
                input += std::to_string(type) + " " + std::to_string(iterations) + " " + std::to_string(points.size());
                for (const P& p : points) {
                    for (float v : {p.x, p.y, p.inX, p.inY, p.outX, p.outY}) input += " " + Bits(v);
                }
                input += " |";
                for (float x : xs) input += " " + Bits(x);
                input += "\n";
            }
        }
    }
    std::istringstream expected(PythonPeer::Run(ReadFile(LH_CURVE_SCRIPT), {input}));
    ConsoleCapture quiet;
    for (size_t c = 0; c < channels.size(); ++c) {
        std::string line;
        ASSERT_TRUE(std::getline(expected, line)) << c;
        std::istringstream fields(line);
        std::vector<std::pair<float, float>> pairs;
        std::string field;
        // Cached samples arrive as x:y pairs up to a bar. The loop consumes the bar, so the next
        // read from fields is the first evaluated result; a line with no samples starts with the
        // bar and leaves pairs empty.
        while (fields >> field && field != "|") {
            const size_t colon = field.find(':');
            pairs.emplace_back(FromBits(field.substr(0, colon)), FromBits(field.substr(colon + 1)));
        }
        CAnimCurveChannel* channel = channels[c];
        std::vector<float> results;
        // Evaluating comes before the samples are inspected because it is what brings the
        // channel's cache up to date.
        for (float x : xs) results.push_back(channel->Evaluate(x));
        const std::string label = "case " + std::to_string(c) + " type " + std::to_string(channel->type) +
                                  " iterations " + std::to_string(channel->iterations);
        // Stops the test on a count mismatch, since the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(channel->sampleCount, static_cast<int32_t>(pairs.size())) << label;
        for (size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_LE(Ulps(channel->samples[i].x, pairs[i].first), 1) << label << " pair " << i;
            EXPECT_LE(Ulps(channel->samples[i].y, pairs[i].second), 1) << label << " pair " << i;
        }
        for (size_t i = 0; i < xs.size(); ++i) {
            ASSERT_TRUE(fields >> field) << label;
            EXPECT_LE(Ulps(results[i], FromBits(field)), 1) << label << " x " << xs[i];
        }
    }
}

// On the line from 0 to 10, a quarter of the way gives 2.5, and positions outside it give the
// nearest end value. The step has two points at 0.5: just before it the value is still 5, and
// exactly on it the later point's 9 wins.
TEST_F(CurveTest, StraightChannelsClampAndLandOnTheLaterOfTwoEqualPositions)
{
    CAnimCurveChannel* line = MakeChannel(CurveType_Straight, 16, {{0, 0}, {1, 10}});
    EXPECT_FLOAT_EQ(line->Evaluate(0.25f), 2.5f);
    EXPECT_EQ(line->Evaluate(-3.0f), 0.0f);
    EXPECT_EQ(line->Evaluate(7.0f), 10.0f);
    CAnimCurveChannel* step = MakeChannel(CurveType_Straight, 16, {{0, 5}, {0.5f, 5}, {0.5f, 9}, {1, 9}});
    EXPECT_EQ(step->Evaluate(0.49f), 5.0f);
    EXPECT_EQ(step->Evaluate(0.5f), 9.0f);
}

TEST_F(CurveTest, CacheSizesAndShapes)
{
    ConsoleCapture console;
    CAnimCurveChannel* bezier = MakeChannel(CurveType_Bezier, 16, {{0, 0}, {1, 1}});
    bezier->Refresh();
    // The single Bezier segment yields two samples per iteration and then the end point: 2 * 16 +
    // 1 = 33.
    EXPECT_EQ(bezier->sampleCount, 33);

    CAnimCurveChannel* smooth = MakeChannel(CurveType_Smooth, 16, {{0, 0}, {0.2f, 5}, {1, -3}});
    smooth->Refresh();
    // A smooth curve takes one sample per iteration in each segment, so two segments give 2 * 16 +
    // 1 = 33, the same count by another route.
    ASSERT_EQ(smooth->sampleCount, 33);
    const float bounds[3] = {0.0f, 0.2f, 1.0f};
    // Segment s owns samples s * 16 to s * 16 + 15. Their x must never step back and must stay
    // between the segment's own two points, even though the segments differ in width. The closing
    // sample, index 32, is outside this loop.
    for (int32_t segment = 0; segment < 2; ++segment) {
        float previous = bounds[segment];
        for (int32_t j = 0; j < 16; ++j) {
            const float x = smooth->samples[segment * 16 + j].x;
            EXPECT_GE(x, previous);
            EXPECT_LE(x, bounds[segment + 1]);
            previous = x;
        }
    }

    // The comparison is exact, so the weights may not let equal values drift by even one rounding
    // step.
    CAnimCurveChannel* flat = MakeChannel(CurveType_Smooth, 8, {{0, 7.25f}, {0.5f, 7.25f}, {1, 7.25f}});
    flat->Refresh();
    for (int32_t i = 0; i < flat->sampleCount; ++i) EXPECT_EQ(flat->samples[i].y, 7.25f);

    // Iterations 0: only the end point, for either kind of segment.
    for (int32_t type : {CurveType_Smooth, CurveType_Bezier}) {
        CAnimCurveChannel* none = MakeChannel(type, 0, {{0, 1}, {1, 2}});
        none->Refresh();
        EXPECT_EQ(none->sampleCount, 1);
        // A lone sample leaves nothing to interpolate, so its value 2 is returned even though 0.3
        // lies nearer the first point.
        EXPECT_EQ(none->Evaluate(0.3f), 2.0f);
    }

    // One point: nothing cached, and the message on every rebuild.
    for (int32_t type : {CurveType_Smooth, CurveType_Bezier}) {
        CAnimCurveChannel* single = MakeChannel(type, 16, {{0.5f, 4}});
        // Cleared for each type, so that only this channel's messages are counted below.
        console.Text().clear();
        // The cache stays empty after a failed build, so the second call tries again and reports
        // again, which makes the two messages expected below.
        EXPECT_EQ(single->Evaluate(0.5f), 0.0f);
        EXPECT_EQ(single->Evaluate(0.5f), 0.0f);
        const char* message = type == CurveType_Smooth ? "Cannot evaluate catmull-rom animation curve"
                                                       : "Cannot evaluate bezier animation curve";
        size_t found = 0;
        for (size_t at = console.Text().find(message); at != std::string::npos;
             at = console.Text().find(message, at + 1))
            ++found;
        EXPECT_EQ(found, 2u);
    }

    // Empty and one-pair caches have defined values.
    EXPECT_EQ(MakeChannel(CurveType_Straight, 16, {})->Evaluate(0.5f), 0.0f);
    // The only pair's value applies everywhere, not just at its own position 0.3.
    EXPECT_EQ(MakeChannel(CurveType_Straight, 16, {{0.3f, 6}})->Evaluate(0.9f), 6.0f);

    // An iteration count from hostile data neither overflows nor allocates
    // without bound.
    CAnimCurveChannel* huge = MakeChannel(CurveType_Bezier, INT32_MAX, {{0, 0}, {1, 1}});
    EXPECT_EQ(huge->Evaluate(0.5f), 0.0f);
    EXPECT_EQ(huge->sampleCount, 0);
}

TEST_F(CurveTest, PointChangesMakeTheCacheStaleOnce)
{
    CAnimCurveChannel* channel = MakeChannel(CurveType_Straight, 16, {{0, 0}, {1, 10}});
    EXPECT_FLOAT_EQ(channel->Evaluate(0.5f), 5.0f);
    EXPECT_FALSE(channel->IsCacheStale());
    // Asked twice to show that the question itself does not alter the answer.
    EXPECT_FALSE(channel->IsCacheStale());
    // The value is written straight into the field, so MarkChanged must follow to tell the
    // channel. Doubling the end value to 20 moves the midpoint from 5 to 10 once the cache is
    // rebuilt.
    channel->points[1]->value = 20;
    channel->points[1]->MarkChanged();
    EXPECT_TRUE(channel->IsCacheStale());
    EXPECT_FLOAT_EQ(channel->Evaluate(0.5f), 10.0f);
    EXPECT_FALSE(channel->IsCacheStale());
    // A fresh object: changed since any older stamp, not since its own.
    auto* point = new CCurvePoint();
    // The comparison is strict: a stamp one lower counts as older, an equal one does not.
    EXPECT_TRUE(point->HasChangedSince(point->changeStamp - 1));
    EXPECT_FALSE(point->HasChangedSince(point->changeStamp));
}

// The three curves take slots 0, 1 and 2, and then the first two are let go. The survivor sits
// above the number of live curves, so a listing or name search that stopped at the count would
// miss it.
TEST_F(CurveTest, TableReusesSlotsAndListsIdsOverItsWholeCapacity)
{
    CAnimCurve* a = CAnimCurveManager::Create();
    CAnimCurve* b = CAnimCurveManager::Create();
    CAnimCurve* c = CAnimCurveManager::Create();
    ASSERT_EQ(c->index, 2);
    a->SetName("Bounce");
    c->SetName("Bounce");
    CAnimCurveManager::Destroy(b);
    CAnimCurveManager::Destroy(a);
    std::vector<int32_t> ids;
    CAnimCurveManager::GetIds(&ids);
    EXPECT_EQ(ids, std::vector<int32_t>{2});
    // The destroyed curve in slot 0 had the same name and must no longer be found. Matching is
    // case-sensitive, as the next line shows.
    EXPECT_EQ(CAnimCurveManager::FindByName("Bounce"), 2);
    EXPECT_EQ(CAnimCurveManager::FindByName("bounce"), -1);
    CAnimCurve* d = CAnimCurveManager::Create();
    // A freed slot is used again before the table grows to slot 3.
    EXPECT_EQ(d->index, 0);
    // Counts the live curves in slots 0 and 2, not the highest slot in use.
    EXPECT_EQ(CAnimCurveManager::Count(), 2);
    EXPECT_EQ(CAnimCurveManager::Get(CAnimCurveManager::Capacity()), nullptr);
    EXPECT_EQ(CAnimCurveManager::Get(-1), nullptr);
    // Slot 1 is within the table but empty, which gives null just like an index out of range.
    EXPECT_EQ(CAnimCurveManager::GetName(1), nullptr);
}

TEST_F(CurveTest, TableCurvesLiveUntilTheirSlotIsLetGo)
{
    CAnimCurve* kept = CAnimCurveManager::Create();
    CAnimCurve* dropped = CAnimCurveManager::Create();
    // Only the curve refers to this channel, so its survival shows that the collector follows a
    // table curve to its channels.
    auto* channel = new CAnimCurveChannel();
    kept->SetChannels(&channel, 1);
    CWeakRef* keptWatch = Watch(kept, 10);
    CWeakRef* channelWatch = Watch(channel, 11);
    CWeakRef* droppedWatch = Watch(dropped, 12);
    // Gives up the slot before collecting, so nothing but a weak reference is left to the curve,
    // and that does not keep it alive.
    CAnimCurveManager::Destroy(dropped);
    GC_Collect(4);
    EXPECT_EQ(keptWatch->m_Target, kept);
    EXPECT_EQ(channelWatch->m_Target, channel);
    EXPECT_EQ(droppedWatch->m_Target, nullptr);
    EXPECT_EQ(CAnimCurveManager::Count(), 1);
}

TEST_F(CurveTest, ScriptViewsReadAndWriteTheLiveObjects)
{
    CAnimCurve* curve = CAnimCurveManager::Create();
    auto* channel = new CAnimCurveChannel();
    auto* point = new CCurvePoint();
    EXPECT_STREQ(curve->m_ClassName, "AnimationCurve");
    EXPECT_STREQ(channel->m_ClassName, "AnimationCurveChannel");
    EXPECT_STREQ(point->m_ClassName, "CurvePoint");

    // Index 0 of an empty array is the next free entry, so this write appends.
    Write(curve, "channels", Object(channel), 0);
    ASSERT_EQ(curve->channelCount, 1);
    Write(channel, "points", Object(point), 0);
    Write(point, "value", Number(2.5));
    EXPECT_EQ(point->value, 2.5f);
    // 2.5 is exact in both float and double, so the round trip can be compared without a
    // tolerance.
    EXPECT_EQ(Read(point, "value").val, 2.5);
    // Nothing has set this yet: 16 is what a new channel starts with.
    EXPECT_EQ(Read(channel, "iterations").val, 16.0);
    EXPECT_EQ(Read(curve, "channels", 0).pObj, channel);

    const int64_t before = channel->changeStamp;
    Write(channel, "iterations", Number(4));
    EXPECT_EQ(channel->iterations, 4);
    // A write from script has to raise the stamp by itself, as the script has made no separate
    // call to mark the change.
    EXPECT_GT(channel->changeStamp, before);

    // Indexed writes: the next entry appends, one further is refused.
    Write(channel, "points", Object(new CCurvePoint()), 1);
    EXPECT_EQ(channel->pointCount, 2);
    // With two points present, index 2 would append and 3 would leave a gap. The message must
    // start with this text, hence position 0.
    EXPECT_EQ(ErrorOf([&] { Write(channel, "points", Object(new CCurvePoint()), 3); }).find("Array index 3 passed to "
                                                                                               "points property is invalid"),
              0u);
    // Reading is stricter than writing: index 2 may be written as an append but not read.
    EXPECT_NE(ErrorOf([&] { Read(channel, "points", 2); }).find("Trying to access entry 2 in an array with 2 elements"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { Read(point, "posx", 0); }).find("trying to index a property which is not an array"),
              std::string::npos);

    // A whole-array write with a number in it changes nothing.
    RValue mixed{};
    // Starts as undefined, and the first Array_SetElement turns it into an array.
    mixed.kind = KIND_UNDEFINED;
    RValue element = Object(new CAnimCurveChannel());
    Array_SetElement(&mixed, &element, nullptr, 0);
    RValue number = Number(3);
    Array_SetElement(&mixed, &number, nullptr, 1);
    EXPECT_NE(ErrorOf([&] { Write(curve, "channels", mixed); })
                  .find("Entry 1 in array passed to channels property is not an animation curve channel"),
              std::string::npos);
    // Entry 0 was a valid channel, so storing entries while checking them would have replaced the
    // old one. The same count and pointer show that nothing was stored before the bad entry was
    // found.
    EXPECT_EQ(curve->channelCount, 1);
    EXPECT_EQ(curve->channels[0], channel);
    // Releases the array that the calls above built in this value.
    mixed.FreeCounted();
}

TEST_F(CurveTest, ChannelSamplesGoToAParameterTrackFromTheLastChannelWhenPastTheEnd)
{
    CAnimCurve* curve = CAnimCurveManager::Create();
    CAnimCurveChannel* channels[2] = {MakeChannel(CurveType_Straight, 16, {{0, 0}, {1, 1}}),
                                      MakeChannel(CurveType_Straight, 16, {{0, 5}, {1, 9}})};
    curve->SetChannels(channels, 2);
    auto* track = new CSequenceRealTrack();
    // Channel 7 does not exist, so the last one, with values 5 and 9, is used and written to row
    // 3. Positions become 10 + 20 * x, giving 10 and 30, and values are multiplied by 0.5, giving
    // 2.5 and 4.5.
    curve->AppendChannelSamples(track, 7, 3, 10.0f, 20.0f, 0.5f);
    // Writing row 3 grows the track to four rows.
    ASSERT_EQ(track->channelCount, 4);
    EXPECT_EQ(track->channels[0].count, -1); // rows below stay unsampled
    ASSERT_EQ(track->channels[3].count, 2);
    EXPECT_EQ(track->channels[3].samples[0].x, 10.0f);
    EXPECT_EQ(track->channels[3].samples[0].y, 2.5f);
    EXPECT_EQ(track->channels[3].samples[1].x, 30.0f);
    EXPECT_EQ(track->channels[3].samples[1].y, 4.5f);
    // A curve without channels adds nothing.
    (new CAnimCurve())->AppendChannelSamples(track, 0, 0, 0, 1, 1);
    EXPECT_EQ(track->channels[0].count, -1);
}

} // namespace
