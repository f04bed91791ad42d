// Spatialisation against values computed here from the formulas: distance
// models, the cone, doppler limits, pan rows, and a mono sine rendered at
// known positions on stereo and 5.1 devices.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/ZQAL/src/ZQOpenAL/Spatialise.h"
#include "tests/support/ZqalScene.h"

namespace {

using namespace ZQOpenAL;

// ---- the reference ------------------------------------------------------------------------

double Clamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

double ExpectedAttenuation(int32_t model, double d, double r, double m, double f)
{
    const auto inverse = [&](double x) { return r > 0 && r + f * (x - r) > 0 ? r / (r + f * (x - r)) : 1.0; };
    const auto linear = [&](double x) { return m != r ? 1 - f * (std::min(x, m) - r) / (m - r) : 1.0; };
    const auto exponent = [&](double x) { return x > 0 && r > 0 ? std::pow(x / r, -f) : 1.0; };
    const double c = Clamp(d, r, m);
    switch (model) {
    case AL_INVERSE_DISTANCE: return inverse(d);
    case AL_INVERSE_DISTANCE_CLAMPED: return m < r ? 1 : inverse(c);
    case AL_LINEAR_DISTANCE: return linear(d);
    case AL_LINEAR_DISTANCE_CLAMPED: return m < r ? 1 : linear(c);
    case AL_EXPONENT_DISTANCE: return exponent(d);
    case AL_EXPONENT_DISTANCE_CLAMPED: return m < r ? 1 : exponent(c);
    case AL_INVERSE_DISTANCE_SCALED:
        return r < m && r > 0 && r + f * (c - r) > 0 ? std::pow((m - c) / (m - r), c / m) * r / (r + f * (c - r)) : 1.0;
    case AL_EXPONENT_DISTANCE_SCALED:
        return r < m && r > 0 ? std::pow((m - c) / (m - r), c / m) * std::pow(c / r, -f) : 1.0;
    default: return 1.0;
    }
}

class AudioSpatialiseTest : public ::testing::Test {
protected:
    // The gain record of a source, with the mixer's ramp switch on.
    std::vector<float> Gains(ZqalScene& scene, uint32_t source, float gain = 1.0f, bool pan = true)
    {
        std::vector<float> out(ALgainRecordSize, -1.0f);
        scene.Record(source)->Spatialise(*scene.context, *scene.device, gain, pan, out.data());
        return out;
    }
};

TEST_F(AudioSpatialiseTest, EveryDistanceModelFollowsItsFormula)
{
    ZqalScene scene;
    const int32_t models[] = {AL_NONE,
                              AL_INVERSE_DISTANCE,
                              AL_INVERSE_DISTANCE_CLAMPED,
                              AL_LINEAR_DISTANCE,
                              AL_LINEAR_DISTANCE_CLAMPED,
                              AL_EXPONENT_DISTANCE,
                              AL_EXPONENT_DISTANCE_CLAMPED,
                              AL_INVERSE_DISTANCE_SCALED,
                              AL_EXPONENT_DISTANCE_SCALED,
                              0x1234};
    struct Falloff {
        float r, m, f;
    };
    // Ordinary, reference beyond maximum (the clamped models give 1), and a
    // steep roll-off that takes linear below 0 (the min gain of 0 holds).
    const Falloff falloffs[] = {{2, 20, 1.5f}, {30, 10, 1}, {1, 8, 3}};
    const float distances[] = {0.0f, 0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 50.0f};
    const uint32_t s = scene.NewSource();
    SourceSetInt(s, AL_DIRECT, 1); // the same gain on every channel
    for (int32_t model : models)
        for (const Falloff& fo : falloffs)
            for (float d : distances) {
                SCOPED_TRACE(testing::Message() << std::hex << model << std::dec << " r " << fo.r << " m " << fo.m
                                                << " d " << d);
                SourceSetInt(s, AL_DISTANCE_MODEL, model);
                SourceSetFloat(s, AL_REFERENCE_DISTANCE, fo.r);
                SourceSetFloat(s, AL_MAX_DISTANCE, fo.m);
                SourceSetFloat(s, AL_ROLLOFF_FACTOR, fo.f);
                SourceSet3Float(s, AL_POSITION, 0, 0, -d);
                const double g = std::max(ExpectedAttenuation(model, d, fo.r, fo.m, fo.f) * 0.8, 0.0);
                const std::vector<float> out = Gains(scene, s, 0.8f);
                EXPECT_NEAR(out[0], g, 1e-5 * std::max(1.0, g));
                EXPECT_NEAR(out[1], g, 1e-5 * std::max(1.0, g));
                EXPECT_EQ(out[2], 0.0f);
                EXPECT_EQ(out[ALgainPitchIndex], 1.0f);
            }
}

TEST_F(AudioSpatialiseTest, DistanceEdgesAndTheMinAndListenerGains)
{
    ZqalScene scene(AL_FORMAT_51CHN16);
    const uint32_t s = scene.NewSource();
    // At the listener with the default inverse clamped model: A is 1, and
    // nothing is near a side, so the spread goes everywhere but the LFE.
    std::vector<float> out = Gains(scene, s, 0.6f);
    const float spread = static_cast<float>(1.0 / std::sqrt(6.0));
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(out[i], scene.device->speakerMap[i] == Speaker_LowFrequency ? 0.6f : spread * 0.6f) << i;

    // Straight ahead at twice the reference distance, inverse, roll-off 1.
    SourceSetInt(s, AL_DISTANCE_MODEL, AL_INVERSE_DISTANCE);
    SourceSetFloat(s, AL_REFERENCE_DISTANCE, 3);
    SourceSet3Float(s, AL_POSITION, 0, 0, -6);
    out = Gains(scene, s);
    EXPECT_FLOAT_EQ(out[2], 0.5f); // front-centre takes it all
    EXPECT_FLOAT_EQ(out[0] + out[1] + out[4] + out[5], 0.0f);

    // Linear, unclamped, below the reference distance: above 1.
    SourceSetInt(s, AL_DISTANCE_MODEL, AL_LINEAR_DISTANCE);
    SourceSetFloat(s, AL_MAX_DISTANCE, 9);
    SourceSet3Float(s, AL_POSITION, 0, 0, -1);
    const std::vector<float> near = Gains(scene, s);
    EXPECT_GT(near[3], 1.0f); // the LFE carries G unpanned
    EXPECT_FLOAT_EQ(near[3], static_cast<float>(1 - (1.0 - 3) / (9 - 3)));

    // Far away the min gain holds; the listener's gain scales the result.
    SourceSetInt(s, AL_DISTANCE_MODEL, AL_INVERSE_DISTANCE);
    SourceSet3Float(s, AL_POSITION, 0, 0, -3e6f);
    SourceSetFloat(s, AL_MIN_GAIN, 0.25f);
    ListenerSetFloat(AL_GAIN, 0.5f);
    out = Gains(scene, s);
    EXPECT_FLOAT_EQ(out[3], 0.125f);
}

TEST_F(AudioSpatialiseTest, TheConeFadesFromInnerToOuter)
{
    ZqalScene scene;
    const uint32_t s = scene.NewSource();
    SourceSetInt(s, AL_DIRECT, 1);
    SourceSet3Float(s, AL_POSITION, 0, 0, -5);
    SourceSetFloat(s, AL_REFERENCE_DISTANCE, 5);
    SourceSetFloat(s, AL_CONE_INNER_ANGLE, 60);
    SourceSetFloat(s, AL_CONE_OUTER_ANGLE, 120);
    SourceSetFloat(s, AL_CONE_OUTER_GAIN, 0.2f);
    struct Case {
        float dx, dy, dz;
        double expected;
    } cases[] = {
        {0, 0, 1, 1.0},                                 // facing the listener: inside the inner cone
        {1, 0, 0, (90.0 - 60) / 60 * (0.2 - 1) + 1},    // sideways: halfway
        {0, 0, -1, 0.2},                                // away: the outer gain
        {0, 0, 0, (90.0 - 60) / 60 * (0.2 - 1) + 1},    // no direction counts as 90 degrees
        {1, 0, 1, 1.0},                                 // 45 degrees: inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << "," << c.dz);
        SourceSet3Float(s, AL_DIRECTION, c.dx, c.dy, c.dz);
        EXPECT_NEAR(Gains(scene, s)[0], c.expected, 1e-5);
    }
}

TEST_F(AudioSpatialiseTest, DopplerShiftsAndItsLimits)
{
    ZqalScene scene;
    const uint32_t s = scene.NewSource();
    SourceSet3Float(s, AL_POSITION, 0, 0, -10);
    const double speed = 343.3;
    // Moving towards the listener at 10 units a second.
    SourceSet3Float(s, AL_VELOCITY, 0, 0, 10);
    EXPECT_NEAR(Gains(scene, s)[ALgainPitchIndex], speed / (speed - 10), 1e-4);
    // At the speed of sound the source's speed stops one short of it.
    SourceSet3Float(s, AL_VELOCITY, 0, 0, static_cast<float>(speed));
    float factor = Gains(scene, s)[ALgainPitchIndex];
    EXPECT_TRUE(std::isfinite(factor));
    EXPECT_NEAR(factor, speed / 1.0, 1e-2);
    // Away faster than sound: limited to 1 - L.
    SourceSet3Float(s, AL_VELOCITY, 0, 0, -1000);
    EXPECT_NEAR(Gains(scene, s)[ALgainPitchIndex], speed / (speed + (speed - 1)), 1e-6);
    // The listener moving towards the source at sound speed is limited too.
    SourceSet3Float(s, AL_VELOCITY, 0, 0, 0);
    ListenerSet3Float(AL_VELOCITY, 0, 0, -2000);
    EXPECT_NEAR(Gains(scene, s)[ALgainPitchIndex], (speed - (1 - speed)) / speed, 1e-4);
    // A doppler factor of 0 gives the source's pitch.
    SourceSetFloat(s, AL_DOPPLER_FACTOR, 0);
    SourceSetFloat(s, AL_PITCH, 1.5f);
    EXPECT_EQ(Gains(scene, s)[ALgainPitchIndex], 1.5f);
    // A direct source is never shifted.
    SourceSetFloat(s, AL_DOPPLER_FACTOR, 1);
    SourceSetInt(s, AL_DIRECT, 1);
    EXPECT_EQ(Gains(scene, s)[ALgainPitchIndex], 1.0f);
}

TEST(AudioPanAngle, QuadrantsAndInputsThatAreNotNumbers)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float a, b;
        int32_t row;
    } cases[] = {
        {1, 0, 0},     {0, 1, 128},   {-1, 0, 256},   {0, -1, 384},  {1, 1, 64},      {-1, 1, 192},
        {-1, -1, 320}, {1, -1, 448},  {0, 0, 0},      {3, 1, 32},    {1, -1e-9f, 0},  {-2, -1e-9f, 256},
        {nan, 1, 128}, {1, nan, 0},   {inf, -1, 384}, {-inf, nan, 0}, {FLT_MAX, FLT_MAX, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PanAngle(c.a, c.b), c.row) << c.a << ", " << c.b;
}

TEST_F(AudioSpatialiseTest, PositionsThatAreNotNumbersGiveFiniteGains)
{
    ZqalScene scene(AL_FORMAT_71CHN16);
    const uint32_t s = scene.NewSource();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float positions[][3] = {{nan, 0, 1}, {inf, -inf, 0}, {FLT_MAX, FLT_MAX, -FLT_MAX}};
    for (const auto& p : positions) {
        SourceSet3Float(s, AL_POSITION, p[0], p[1], p[2]);
        SourceSet3Float(s, AL_VELOCITY, nan, inf, 1);
        SourceSet3Float(s, AL_DIRECTION, nan, 0, 0);
        ListenerSet3Float(AL_POSITION, 0, nan, 0);
        for (float g : Gains(scene, s)) EXPECT_TRUE(std::isfinite(g));
    }
}

// ---- what the mixer renders -----------------------------------------------------------------

// The gain each device channel gets for a source at world (x, y, z) around
// the default listener: formulas written out here, table rows read from the
// device (its panning tables are checked on their own).
std::vector<double> ExpectedPan(const ALCdevice_struct& device, double x, double z, double r, double g)
{
    const double dist = std::sqrt(x * x + z * z);
    const double a = r / (r + (std::max(dist, r) - r)); // inverse clamped, roll-off 1
    const double q = std::max(r, dist);
    const double px = x / q;
    const double pz = z / q;
    const double forward = -pz;
    const double e = std::abs(forward) + std::abs(px) == 0 ? 0
                                                            : std::floor(128 * std::abs(px) / (std::abs(forward) + std::abs(px)) + 0.5);
    int row = forward >= 0 ? static_cast<int>(e) : 256 - static_cast<int>(e);
    row = px >= 0 ? row : 512 - row;
    row %= 512;
    const double nearness = std::sqrt(px * px + pz * pz);
    const double spread = 1 / std::sqrt(static_cast<double>(device.channelCount));
    std::vector<double> gains(static_cast<size_t>(device.channelCount));
    for (int32_t i = 0; i < device.channelCount; ++i) {
        const int32_t kind = device.speakerMap[i];
        gains[static_cast<size_t>(i)] =
            kind == Speaker_LowFrequency ? a * g : (nearness * device.panning[row][kind] + spread * (1 - nearness)) * a * g;
    }
    return gains;
}

TEST_F(AudioSpatialiseTest, AMonoSineRendersAtItsPositionOnStereoAndSurround)
{
    std::vector<float> sine(512);
    for (size_t n = 0; n < sine.size(); ++n) sine[n] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * n / 48000.0 + 0.3));
    struct Case {
        int32_t format;
        float x, z;
    } cases[] = {
        {AL_FORMAT_STEREO_FLOAT32, 3, -3},  {AL_FORMAT_STEREO_FLOAT32, -4, 1}, {AL_FORMAT_STEREO_FLOAT32, 0.2f, -0.3f},
        {AL_FORMAT_51CHN32, 0, -5},         {AL_FORMAT_51CHN32, 2, 6},         {AL_FORMAT_51CHN32, -7, -1},
        {AL_FORMAT_51CHN32, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.format << std::dec << " at " << c.x << ", " << c.z);
        ZqalScene scene(c.format);
        const uint32_t buffer = scene.NewBuffer(AL_FORMAT_MONO_FLOAT32, sine, 48000);
        const uint32_t s = scene.NewSource();
        SourceSetInt(s, AL_SOURCE_TYPE, AL_STATIC);
        SourceSetInt(s, AL_BUFFER, static_cast<int32_t>(buffer));
        SourceSetFloat(s, AL_GAIN, 0.9f);
        SourceSet3Float(s, AL_POSITION, c.x, 0, c.z);
        SourcePlay(s);
        const std::vector<float> out = scene.MixFloat(256);
        const std::vector<double> gains = ExpectedPan(*scene.device, c.x, c.z, 1.0, 0.9);
        const int32_t channels = scene.device->channelCount;
        for (int32_t f = 0; f < 256; ++f)
            for (int32_t k = 0; k < channels; ++k)
                ASSERT_NEAR(out[static_cast<size_t>(f) * channels + k], sine[static_cast<size_t>(f)] * gains[k], 2e-6)
                    << "frame " << f << " channel " << k;
    }
}

} // namespace
