// The reverb.

#include "engine/ZQAL/src/ReverbEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ZQAL/src/Audio_Host.h"

namespace {

// Runs every channel through parallel feedback combs, sends their sum through allpasses in series,
// and blends the result with the dry input in place. Reset sizes the delay lines for the sample
// rate and channel count, and the constructor calls it so that Process has lines to work on.
// SetParam turns size and damp into coefficients held in atomics, which Process loads once per
// call, while the mix advances frame by frame.
constexpr int32_t CombTuning[2][8] = {{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617},
                                      {1139, 1211, 1300, 1379, 1445, 1514, 1580, 1640}};
constexpr int32_t AllpassTuning[2][4] = {{556, 441, 341, 225}, {579, 464, 364, 248}};

// Zero and subnormal values become 0, which keeps the feedback loops off
// the slow path of denormal arithmetic as a tail dies away.
float Flush(float x)
{
    // An all-zero exponent field means zero or subnormal, so one mask catches both, whatever the
    // sign. Infinities and NaN pass through unchanged.
    uint32_t bits;
    std::memcpy(&bits, &x, 4);
    return (bits & 0x7F800000u) == 0 ? 0.0f : x;
}

// Tunings are delay lengths in frames at 44100 Hz, stretched to keep the same time at other rates:
// 1116 at 48000 Hz gives 1214.69, rounded to 1215. The floor of 1 keeps a very low rate from
// producing an empty line.
int32_t Scaled(int32_t tuning, int32_t rate)
{
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(static_cast<double>(tuning) * rate / 44100.0)));
}

// Maps 0-1 to a comb feedback of 0.7-0.98, so the default 0.7 gives 0.896. Staying below 1 is what
// makes the tail decay.
float RoomSize(double size) { return static_cast<float>(size) * 0.28f + 0.7f; }
float Damping(double damp) { return static_cast<float>(damp) * 0.4f; }

} // namespace

const AudioEffectParamInfo Reverb1Effect::Params[4] = {
    AudioEffect_BypassParam,
    {"size", 0.0, 1.0, 0.7, false},
    {"damp", 0.0, 1.0, 0.1, false},
    {"mix", 0.0, 1.0, 0.35, false},
};

// m_channels is still 0 when the body calls Reset, so every channel in use counts as new and gets
// its lines built.
Reverb1Effect::Reverb1Effect(const double* values, int32_t valueCount, const AudioFormat& format)
    : m_mix(static_cast<float>(AudioEffect_Value(Params, values, valueCount, Mix))),
      m_roomSize(RoomSize(AudioEffect_Value(Params, values, valueCount, Size))),
      m_damping(Damping(AudioEffect_Value(Params, values, valueCount, Damp)))
{
    SetBypass(AudioEffect_Value(Params, values, valueCount, Bypass));
    Reset(format);
}

Reverb1Effect::~Reverb1Effect()
{
    for (int32_t c = 0; c < MaxChannels; ++c) {
        for (Line& comb : m_combs[c]) Free(comb);
        for (Line& allpass : m_allpasses[c]) Free(allpass);
    }
}

// If the allocation fails the length stays 0, and Process skips such a line instead of touching a
// null buffer.
void Reverb1Effect::Build(Line& line, int32_t length)
{
    Free(line);
    line.buffer = static_cast<float*>(Audio_Alloc(sizeof(float) * static_cast<size_t>(length)));
    line.length = line.buffer != nullptr ? length : 0;
    if (line.buffer != nullptr) std::memset(line.buffer, 0, sizeof(float) * static_cast<size_t>(length));
    line.index = 0;
    line.store = 0.0f;
}

void Reverb1Effect::Free(Line& line)
{
    Audio_Free(line.buffer);
    line = Line{};
}

void Reverb1Effect::Reset(const AudioFormat& format)
{
    const int32_t rate = std::max(format.sampleRate, 1);
    const int32_t channels = std::clamp(format.channels, 0, MaxChannels);
    for (int32_t c = 0; c < MaxChannels; ++c) {
        const int32_t parity = c & 1;
        // Tails survive a change of channel count but not of rate.
        const bool rebuild = c < channels && (c >= m_channels || rate != m_rate);
        for (int32_t i = 0; i < Combs; ++i) {
            if (rebuild) Build(m_combs[c][i], Scaled(CombTuning[parity][i], rate));
            else if (c >= channels) Free(m_combs[c][i]);
        }
        for (int32_t i = 0; i < Allpasses; ++i) {
            if (rebuild) Build(m_allpasses[c][i], Scaled(AllpassTuning[parity][i], rate));
            else if (c >= channels) Free(m_allpasses[c][i]);
        }
    }
    // Stored only after the loop, because the rebuild test compares the new format with the old
    // one.
    m_rate = rate;
    m_channels = channels;
}

void Reverb1Effect::SetParam(int32_t index, double value)
{
    switch (index) {
    case Bypass: SetBypass(value); break;
    case Size: m_roomSize.store(RoomSize(AudioEffect_Clamp(Params[Size], value)), std::memory_order_relaxed); break;
    case Damp: m_damping.store(Damping(AudioEffect_Clamp(Params[Damp], value)), std::memory_order_relaxed); break;
    case Mix: m_mix.SetTarget(static_cast<float>(AudioEffect_Clamp(Params[Mix], value))); break;
    default: break;
    }
}

void Reverb1Effect::Process(float* samples, int32_t channels, int32_t frames)
{
    const float feedback = std::clamp(m_roomSize.load(std::memory_order_relaxed), 0.0f, 1.0f);
    const float damp1 = std::clamp(m_damping.load(std::memory_order_relaxed), 0.0f, 1.0f);
    const float damp2 = 1.0f - damp1;
    const bool bypassed = IsBypassed();
    // Channels beyond those built stay dry, but the frame stride below still uses the full channel
    // count.
    const int32_t used = std::min(channels, m_channels);
    for (int32_t f = 0; f < frames; ++f) {
        // The ramp advances during bypass too, and the lines keep running, so leaving bypass picks
        // up the current mix and a live tail.
        const float mixed = m_mix.Next();
        const float m = bypassed ? 0.0f : mixed;
        float* frame = samples + static_cast<size_t>(f) * channels;
        for (int32_t c = 0; c < used; ++c) {
            const float x = frame[c];
            // Scales the input down because the combs build it up: at feedback 0.896 a steady 1.0
            // settles each comb at 0.015 / 0.104, about 0.144, and eight of them sum to about
            // 1.15.
            const float input = x * 0.015f;
            float sum = 0.0f;
            for (Line& comb : m_combs[c]) {
                if (comb.length == 0) continue;
                const float out = Flush(comb.buffer[comb.index]);
                // A one-pole low-pass inside the loop: with the default damp, 0.96 of the delayed
                // sample plus 0.04 of the previous store, so highs fade sooner than lows.
                comb.store = Flush(out * damp2 + comb.store * damp1);
                comb.buffer[comb.index] = comb.store * feedback + input;
                if (++comb.index == comb.length) comb.index = 0;
                sum += out;
            }
            float signal = sum;
            for (Line& allpass : m_allpasses[c]) {
                if (allpass.length == 0) continue;
                const float bufout = Flush(allpass.buffer[allpass.index]);
                // Must be written before signal is replaced on the next line, since the line
                // stores the incoming signal plus half of its own delayed output.
                allpass.buffer[allpass.index] = signal + bufout * 0.5f;
                signal = bufout - signal;
                if (++allpass.index == allpass.length) allpass.index = 0;
            }
            frame[c] = (1.0f - m) * x + m * signal;
        }
    }
}
