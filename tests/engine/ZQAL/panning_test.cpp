/*
 * Compares the panning table a ZqalScene gives its device with gains worked out here from speaker
 * angles, for each format of six speaker layouts. Every table position becomes an angle, the angle
 * picks two neighbouring speakers on the circle, and the two share the signal by the cosine and
 * sine of how far the angle lies between them. Speakers outside that pair must stay silent. Two
 * further tests pin exact points on the 5.1 table and check what a format with no layout leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/support/ZqalScene.h"

namespace {

// The angle of a table position written straight from the quadrant rule.
double Angle(int p)
{
    // The result lies from -pi up to, but not including, pi, with zero straight ahead and positive
    // angles to the right. Position 64 gives atan(64/64), or 45 degrees; 128 gives 90; 256 gives
    // -180; 384 gives -90.
    const double pi = std::numbers::pi;
    const int quadrant = p / 128;
    const double within = p % 128;
    // The divisor cannot reach zero, since the remainder stops at 127.
    const double t = std::atan(within / (128.0 - within));
    switch (quadrant) {
    case 0: return t;
    case 1: return pi / 2 + t;
    case 2: return t - pi;
    default: return t - pi / 2;
    }
}

// The circle must list its speakers by rising angle, because the test pairs each entry with the
// next one. The low-frequency speaker appears in the map only, so its expected gain stays zero.
struct Layout {
    const char* what;
    std::vector<int32_t> formats;
    std::vector<std::pair<int32_t, double>> circle; // speaker, degrees
    std::vector<int32_t> map;                        // device channel order
};

class AudioPanningTest : public ::testing::TestWithParam<Layout> {};

TEST_P(AudioPanningTest, TablesMatchClosedFormCosAndSin)
{
    const Layout& layout = GetParam();
    for (int32_t format : layout.formats) {
        SCOPED_TRACE(format);
        ZqalScene scene(format);
        const ALCdevice_struct& device = *scene.device;
        // The map counts the low-frequency channel too: for 5.1 it has six entries while the
        // circle has five.
        EXPECT_EQ(device.channelCount, static_cast<int32_t>(layout.map.size()));
        for (size_t i = 0; i < layout.map.size(); ++i) EXPECT_EQ(device.speakerMap[i], layout.map[i]) << i;

        const size_t n = layout.circle.size();
        for (int p = 0; p < ALpanPositions; ++p) {
            double expected[ALspeakerCount] = {};
            // A single speaker has no neighbour to share with, so it takes the full gain at every
            // position.
            if (n == 1) {
                expected[Speaker_FrontCentre] = 1.0;
            } else {
                const double theta = Angle(p);
                // Find the pair of neighbouring speakers around theta, going
                // round the circle; the last pair wraps across the back.
                for (size_t s = 0; s < n; ++s) {
                    const double a0 = layout.circle[s].second * std::numbers::pi / 180;
                    double a1 = layout.circle[(s + 1) % n].second * std::numbers::pi / 180;
                    double th = theta;
                    // The last pair crosses the back, so its end angle and any angle below the
                    // first speaker move up a full turn. For stereo at -135 degrees, the angle
                    // becomes 225 between 90 and 270: alpha is 67.5 degrees, giving the right
                    // speaker 0.383 and the left 0.924.
                    if (s + 1 == n) {
                        a1 += 2 * std::numbers::pi;
                        if (th < layout.circle[0].second * std::numbers::pi / 180) th += 2 * std::numbers::pi;
                    }
                    // The interval is half open, so an angle exactly on a speaker belongs to the
                    // pair that starts there, where alpha is zero and that speaker gets
                    // everything.
                    if (a0 <= th && th < a1) {
                        const double alpha = std::numbers::pi / 2 * (th - a0) / (a1 - a0);
                        // The squares of the two gains add up to one, which keeps the power
                        // constant as a sound moves between the pair.
                        expected[layout.circle[s].first] = std::cos(alpha);
                        expected[layout.circle[(s + 1) % n].first] = std::sin(alpha);
                        break;
                    }
                }
            }
            for (int k = 0; k < ALspeakerCount; ++k)
                ASSERT_NEAR(device.panning[p][k], expected[k], 2e-6) << "position " << p << " speaker " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AudioPanningTest,
    ::testing::Values(
        Layout{"mono", {AL_FORMAT_MONO8, AL_FORMAT_MONO16, AL_FORMAT_MONO_FLOAT32}, {{Speaker_FrontCentre, 0}},
               {Speaker_FrontCentre}},
        Layout{"stereo",
               {AL_FORMAT_STEREO8, AL_FORMAT_STEREO16, AL_FORMAT_STEREO_FLOAT32},
               {{Speaker_FrontLeft, -90}, {Speaker_FrontRight, 90}},
               {Speaker_FrontLeft, Speaker_FrontRight}},
        Layout{"quad",
               {AL_FORMAT_QUAD8, AL_FORMAT_QUAD16, AL_FORMAT_QUAD32},
               {{Speaker_BackLeft, -135}, {Speaker_FrontLeft, -45}, {Speaker_FrontRight, 45}, {Speaker_BackRight, 135}},
               {Speaker_FrontLeft, Speaker_FrontRight, Speaker_BackLeft, Speaker_BackRight}},
        Layout{"surround51",
               {AL_FORMAT_51CHN8, AL_FORMAT_51CHN16, AL_FORMAT_51CHN32},
               {{Speaker_BackLeft, -110},
                {Speaker_FrontLeft, -30},
                {Speaker_FrontCentre, 0},
                {Speaker_FrontRight, 30},
                {Speaker_BackRight, 110}},
               {Speaker_FrontLeft, Speaker_FrontRight, Speaker_FrontCentre, Speaker_LowFrequency, Speaker_BackLeft,
                Speaker_BackRight}},
        Layout{"surround61",
               {AL_FORMAT_61CHN8, AL_FORMAT_61CHN16, AL_FORMAT_61CHN32},
               {{Speaker_SideLeft, -90},
                {Speaker_FrontLeft, -30},
                {Speaker_FrontCentre, 0},
                {Speaker_FrontRight, 30},
                {Speaker_SideRight, 90},
                {Speaker_BackCentre, 180}},
               {Speaker_FrontLeft, Speaker_FrontRight, Speaker_FrontCentre, Speaker_LowFrequency, Speaker_BackCentre,
                Speaker_SideLeft, Speaker_SideRight}},
        Layout{"surround71",
               {AL_FORMAT_71CHN8, AL_FORMAT_71CHN16, AL_FORMAT_71CHN32},
               {{Speaker_BackLeft, -150},
                {Speaker_SideLeft, -90},
                {Speaker_FrontLeft, -30},
                {Speaker_FrontCentre, 0},
                {Speaker_FrontRight, 30},
                {Speaker_SideRight, 90},
                {Speaker_BackRight, 150}},
               {Speaker_FrontLeft, Speaker_FrontRight, Speaker_FrontCentre, Speaker_LowFrequency, Speaker_BackLeft,
                Speaker_BackRight, Speaker_SideLeft, Speaker_SideRight}}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.what); });

TEST(AudioPanningCases, StraightAheadAndStraightBehindOnSurround51)
{
    ZqalScene scene(AL_FORMAT_51CHN16);
    const ALCdevice_struct& device = *scene.device;
    for (int k = 0; k < ALspeakerCount; ++k) {
        // Exact comparison works here because the angle coincides with the front centre speaker:
        // cos(0) is 1 and sin(0) is 0.
        const float expected = k == Speaker_FrontCentre ? 1.0f : 0.0f;
        EXPECT_EQ(device.panning[0][k], expected) << k;
    }
    // Position 256 is -pi: the wrap-around segment between back-right and back-left.
    EXPECT_NEAR(device.panning[256][Speaker_BackRight], std::cos(std::numbers::pi / 4), 1e-6);
    // The segment runs from 110 to 250 degrees and 180 lies at its middle: 70/140 of a quarter
    // turn is 45 degrees, so both speakers get 0.707.
    EXPECT_NEAR(device.panning[256][Speaker_BackLeft], std::sin(std::numbers::pi / 4), 1e-6);
}

TEST(AudioPanningCases, AnUnknownFormatLeavesTheLayoutAndAnEmptyTable)
{
    Zqal_InstallDefaultHooks();
    ALCdevice_struct device;
    device.format = AL_FORMAT_MONO_DOUBLE;
    // Values set beforehand, so that a write to either field by the call would show.
    device.channelCount = 3;
    device.speakerMap[0] = 5;
    Device_InitPanning(&device);
    EXPECT_EQ(device.channelCount, 3);
    EXPECT_EQ(device.speakerMap[0], 5);
    for (const auto& row : device.panning)
        for (float g : row) ASSERT_EQ(g, 0.0f);
}

} // namespace
