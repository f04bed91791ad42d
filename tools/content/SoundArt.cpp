#include "tools/content/SoundArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/content/OggEncode.h"

namespace {

constexpr int32_t Rate = 22050;
constexpr uint32_t OggSerial = 0x4C48; // fixed, so the stream's bytes repeat
constexpr float OggQuality = 0.1f;

uint32_t NameHash(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A tone of frequency hz for seconds, its pitch bent by bend (octaves over
// the sound), under an envelope with fade-in and fade-out.
std::vector<float> Tone(double hz, double seconds, double bend, double decay, double amplitude)
{
    const auto count = static_cast<size_t>(seconds * Rate);
    std::vector<float> samples(count);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / Rate, u = double(i) / count;
        phase += 2 * std::numbers::pi * hz * std::pow(2.0, bend * u) / Rate;
        const double envelope = std::min({1.0, t / 0.005, (seconds - t) / 0.01}) * std::exp(-decay * t);
        samples[i] = static_cast<float>(amplitude * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase)) / 1.3);
    }
    return samples;
}

// Music: an arpeggio over a chord of the asset's own key, four notes a
// second, a bar of two seconds repeated to fill at least seconds.
std::vector<float> Music(uint32_t seed, int32_t seconds)
{
    const double root = 110.0 * std::pow(2.0, (seed % 12) / 12.0);
    const int32_t steps[] = {0, 4, 7, 12, 7, 4, 0, -5};
    std::vector<float> samples;
    for (int32_t k = 0; k < 8; ++k) {
        const std::vector<float> note = Tone(root * std::pow(2.0, steps[k] / 12.0), 0.25, 0, 3, 0.35);
        samples.insert(samples.end(), note.begin(), note.end());
    }
    const std::vector<float> bar = samples;
    while (samples.size() < static_cast<size_t>(seconds) * Rate) samples.insert(samples.end(), bar.begin(), bar.end());
    return samples;
}

// A small generator of the name's own noise: the same samples on every
// machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed | 1u) {}
    double Next() // -1 .. 1
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / double(1u << 23) - 1.0;
    }

private:
    uint32_t state_;
};

// Fades of a few milliseconds at both ends, so a loop joins without a click.
void LoopEnds(std::vector<float>& samples)
{
    const size_t fade = std::min<size_t>(Rate / 200, samples.size() / 2);
    for (size_t i = 0; i < fade; ++i) {
        const auto g = static_cast<float>(double(i) / fade);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

// Swimming: a dull wash of water with bubbles rising through it, each a
// short sine whose pitch climbs as it pops.
std::vector<float> SwimLoop(uint32_t seed)
{
    const size_t count = Rate; // one second
    std::vector<float> samples(count);
    Noise noise(seed);
    double low = 0;
    for (size_t i = 0; i < count; ++i) {
        low += (noise.Next() - low) * 0.04; // a one-pole low-pass: the muffled wash
        samples[i] = static_cast<float>(low * 0.9);
    }
    for (int32_t b = 0; b < 7; ++b) {
        const size_t start = static_cast<size_t>((noise.Next() * 0.5 + 0.5) * (count - Rate / 10));
        const double hz = 500 + 300 * (noise.Next() * 0.5 + 0.5);
        double phase = 0;
        for (size_t i = 0; i < static_cast<size_t>(Rate / 25); ++i) {
            const double t = double(i) / Rate;
            phase += 2 * std::numbers::pi * hz * (1 + 30 * t) / Rate;
            samples[start + i] += static_cast<float>(0.25 * std::sin(phase) * std::exp(-60 * t));
        }
    }
    LoopEnds(samples);
    return samples;
}

// Floating: air rushing past a spinning tuft, noise chopped by the blades
// twelve times a second (a whole number of chops in the loop, so it joins).
std::vector<float> FloatLoop(uint32_t seed)
{
    const size_t count = Rate; // one second
    std::vector<float> samples(count);
    Noise noise(seed);
    double low = 0, lower = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / Rate;
        low += (noise.Next() - low) * 0.3;
        lower += (low - lower) * 0.3;
        const double band = low - lower; // the hiss without its rumble
        const double chop = 0.55 + 0.45 * std::sin(2 * std::numbers::pi * 12 * t);
        samples[i] = static_cast<float>(band * chop * 1.2);
    }
    LoopEnds(samples);
    return samples;
}

// A motor: a buzzing sawtooth at the engine's firing rate, its loudness
// chugging eight times a second.
std::vector<float> MotorLoop()
{
    const size_t count = Rate / 2; // half a second: whole numbers of both cycles
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / Rate;
        const double saw = 2 * std::fmod(t * 60, 1.0) - 1;
        const double second = 2 * std::fmod(t * 120, 1.0) - 1;
        const double chug = 0.7 + 0.3 * std::sin(2 * std::numbers::pi * 8 * t);
        samples[i] = static_cast<float>(0.3 * chug * (saw * 0.7 + second * 0.3));
    }
    LoopEnds(samples);
    return samples;
}

} // namespace

std::vector<uint8_t> SoundArt_Wav(const std::vector<float>& samples, int32_t rate)
{
    std::vector<uint8_t> out;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.reserve(44 + size_t(dataBytes)); // the 44-byte header, then the samples
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (float s : samples) {
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put16(out, static_cast<uint16_t>(v));
    }
    return out;
}

std::vector<uint8_t> SoundArt_Ogg(const std::vector<float>& samples, int32_t rate)
{
    return OggEncode(samples.data(), samples.size(), 1, rate, OggQuality, OggSerial);
}

bool SoundArt_Make(const SoundRecipe& recipe, std::vector<uint8_t>* file)
{
    const uint32_t seed = NameHash(recipe.name);
    const double pitch = 330.0 * std::pow(2.0, (seed % 24) / 12.0);
    std::vector<float> samples;
    if (recipe.kind == "blip") samples = Tone(pitch, 0.12, 0.3, 18, 0.5);
    else if (recipe.kind == "loop") samples = Tone(pitch / 2, 0.5, 0, 0, 0.3);
    else if (recipe.kind == "swim") samples = SwimLoop(seed);
    else if (recipe.kind == "float") samples = FloatLoop(seed);
    else if (recipe.kind == "motor") samples = MotorLoop();
    else if (recipe.kind == "note") samples = Tone(220.0 * std::pow(2.0, recipe.note / 12.0), recipe.longNote ? 0.8 : 0.25, 0, 2, 0.4);
    else if (recipe.kind == "fall") samples = Tone(440.0 * std::pow(2.0, recipe.note / 24.0), 0.5, -1.0, 2, 0.4);
    else if (recipe.kind == "music") {
        *file = SoundArt_Ogg(Music(seed, recipe.seconds), Rate);
        return !file->empty();
    } else return false;
    *file = SoundArt_Wav(samples, Rate);
    return true;
}
