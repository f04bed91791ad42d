// Speaker layouts and the panning table that maps a direction around the
// listener onto the device's speakers.

#include <cmath>
#include <numbers>

#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

namespace {

// Turns the device's format into a speaker layout, and the layout into a table of gains for 512
// directions around the listener. Device_InitPanning looks the format up, fills the speaker map
// and shares each direction between the two neighbouring speakers on the circle. It then calls
// SetDefaultChannelOrder, which rewrites the map in the device's channel order for layouts of more
// than two channels. The table's columns are speaker codes and not channel numbers, so that
// reordering leaves the gains valid.
struct Layout {
    int32_t channels;
    int32_t panned; // speakers on the circle; a low-frequency speaker follows them in the map
    ALspeaker circle[7];
    // Entry i is the angle of circle[i]: 0 ahead, negative to the left. The angles must ascend,
    // because the search for a neighbouring pair and the wrap across the back both depend on it.
    double degrees[7];
    // Device channel order after set-up (the circle's order for mono and stereo).
    ALspeaker order[8];
};

constexpr Layout Mono{1, 1, {Speaker_FrontCentre}, {0}, {Speaker_FrontCentre}};
constexpr Layout Stereo{2, 2, {Speaker_FrontLeft, Speaker_FrontRight}, {-90, 90},
                        {Speaker_FrontLeft, Speaker_FrontRight}};
constexpr Layout Quad{4,
                      4,
                      {Speaker_BackLeft, Speaker_FrontLeft, Speaker_FrontRight, Speaker_BackRight},
                      {-135, -45, 45, 135},
                      {Speaker_FrontLeft, Speaker_FrontRight, Speaker_BackLeft, Speaker_BackRight}};
constexpr Layout Surround51{
    6,
    5,
    {Speaker_BackLeft, Speaker_FrontLeft, Speaker_FrontCentre, Speaker_FrontRight, Speaker_BackRight},
    {-110, -30, 0, 30, 110},
    {Speaker_FrontLeft, Speaker_FrontRight, Speaker_FrontCentre, Speaker_LowFrequency, Speaker_BackLeft,
     Speaker_BackRight}};
// The single back speaker sits at 180 and not -180, which keeps it last in ascending order.
// Directions behind the left side speaker reach it through the wrap.
constexpr Layout Surround61{7,
                            6,
                            {Speaker_SideLeft, Speaker_FrontLeft, Speaker_FrontCentre, Speaker_FrontRight,
                             Speaker_SideRight, Speaker_BackCentre},
                            {-90, -30, 0, 30, 90, 180},
                            {Speaker_FrontLeft, Speaker_FrontRight, Speaker_FrontCentre, Speaker_LowFrequency,
                             Speaker_BackCentre, Speaker_SideLeft, Speaker_SideRight}};
constexpr Layout Surround71{8,
                            7,
                            {Speaker_BackLeft, Speaker_SideLeft, Speaker_FrontLeft, Speaker_FrontCentre,
                             Speaker_FrontRight, Speaker_SideRight, Speaker_BackRight},
                            {-150, -90, -30, 0, 30, 90, 150},
                            {Speaker_FrontLeft, Speaker_FrontRight, Speaker_FrontCentre, Speaker_LowFrequency,
                             Speaker_BackLeft, Speaker_BackRight, Speaker_SideLeft, Speaker_SideRight}};

const Layout* LayoutOf(int32_t format)
{
    // Sample width plays no part in the layout. Codes outside these cases, such as the double
    // formats, give null.
    switch (format) {
    case AL_FORMAT_MONO8:
    case AL_FORMAT_MONO16:
    case AL_FORMAT_MONO_FLOAT32: return &Mono;
    case AL_FORMAT_STEREO8:
    case AL_FORMAT_STEREO16:
    case AL_FORMAT_STEREO_FLOAT32: return &Stereo;
    case AL_FORMAT_QUAD8:
    case AL_FORMAT_QUAD16:
    case AL_FORMAT_QUAD32: return &Quad;
    case AL_FORMAT_51CHN8:
    case AL_FORMAT_51CHN16:
    case AL_FORMAT_51CHN32: return &Surround51;
    case AL_FORMAT_61CHN8:
    case AL_FORMAT_61CHN16:
    case AL_FORMAT_61CHN32: return &Surround61;
    case AL_FORMAT_71CHN8:
    case AL_FORMAT_71CHN16:
    case AL_FORMAT_71CHN32: return &Surround71;
    default: return nullptr;
    }
}

// The angle of a table position, radians: 0 straight ahead, positive to the
// right, from -pi (behind) up to pi.
double PositionAngle(int32_t p)
{
    constexpr double pi = std::numbers::pi;
    // Each quarter of the circle has 128 positions, and the divisor runs from 128 down to 1, never
    // 0. Position 64 gives atan(64 / 64), 45 degrees, and 448 gives -45. The steps are not equal
    // angles: position 32 gives about 18.4 degrees, not 22.5.
    if (p < 128) return std::atan(p / double(128 - p));
    if (p < 256) return pi / 2 + std::atan((p - 128) / double(256 - p));
    if (p < 384) return std::atan((p - 256) / double(384 - p)) - pi;
    return std::atan((p - 384) / double(512 - p)) - pi / 2;
}

} // namespace

void Device_InitPanning(ALCdevice_struct* device)
{
    const Layout* layout = LayoutOf(device->format);
    if (layout == nullptr) {
        // An unknown format silences every direction but leaves channelCount and the speaker map
        // as they were.
        for (auto& row : device->panning)
            for (float& gain : row) gain = 0.0f;
        device->SetDefaultChannelOrder();
        return;
    }
    // The library's configuration has no store: these answer their defaults
    // and change nothing.
    (void)Config_GetBool("layout", "stereodup", false);
    (void)Config_GetBool("layout", "scalemix", false);
    (void)Config_GetValue("layout", "layout", "");

    device->channelCount = layout->channels;
    // Entries beyond the layout's channels would otherwise keep codes from an earlier format.
    for (int32_t i = 0; i < ALspeakerCount; ++i) device->speakerMap[i] = 0;
    const int32_t panned = layout->panned;
    for (int32_t s = 0; s < panned; ++s) device->speakerMap[s] = layout->circle[s];
    if (layout->channels > panned) device->speakerMap[panned] = Speaker_LowFrequency;

    double angle[7];
    for (int32_t s = 0; s < panned; ++s) angle[s] = layout->degrees[s] * std::numbers::pi / 180.0;

    for (int32_t p = 0; p < ALpanPositions; ++p) {
        float* row = device->panning[p];
        for (int32_t k = 0; k < ALspeakerCount; ++k) row[k] = 0.0f;
        // A single speaker has no neighbour to share with, so it takes full gain from every
        // direction.
        if (panned == 1) {
            row[Speaker_FrontCentre] = 1.0f;
            continue;
        }
        double theta = PositionAngle(p);
        bool placed = false;
        for (int32_t s = 0; s + 1 < panned && !placed; ++s) {
            // The range includes its left speaker and excludes its right one, so a direction
            // exactly on a speaker belongs to one pair.
            if (angle[s] <= theta && theta < angle[s + 1]) {
                // The place between the two speakers becomes an angle from 0 to 90 degrees. Its
                // cosine and sine squared add up to 1, so the power stays constant across the
                // pair. In the quad layout, straight ahead lies midway between -45 and 45, and
                // both front speakers get about 0.707.
                const double alpha = std::numbers::pi / 2 * (theta - angle[s]) / (angle[s + 1] - angle[s]);
                row[layout->circle[s]] = static_cast<float>(std::cos(alpha));
                row[layout->circle[s + 1]] = static_cast<float>(std::sin(alpha));
                placed = true;
            }
        }
        if (placed) continue;
        // Between the last speaker and the first, across the back.
        const int32_t last = panned - 1;
        // A full turn is added so that directions left of the first speaker continue upwards from
        // the last. With 5.1, straight behind becomes 180 degrees, 70 past the speaker at 110 in a
        // gap of 360 - 110 - 110 = 140, so both back speakers get about 0.707.
        if (theta < angle[0]) theta += 2 * std::numbers::pi;
        const double alpha = std::numbers::pi / 2 * (theta - angle[last]) / (2 * std::numbers::pi + angle[0] - angle[last]);
        row[layout->circle[last]] = static_cast<float>(std::cos(alpha));
        row[layout->circle[0]] = static_cast<float>(std::sin(alpha));
    }
    device->SetDefaultChannelOrder();
}

void ALCdevice_struct::SetDefaultChannelOrder()
{
    const Layout* layout = LayoutOf(format);
    // Mono and stereo keep the circle's order that Device_InitPanning wrote, and an unknown format
    // keeps whatever map it has.
    if (layout == nullptr || layout->channels <= 2) return;
    for (int32_t i = 0; i < layout->channels; ++i) speakerMap[i] = layout->order[i];
}
