// The delay.

#include "engine/ZQAL/src/DelayEffect.h"

#include <algorithm>
#include <cmath>

// Mixes each channel with an echo read from its own circular line, then writes the input plus the
// fed-back echo into that line. Reset sizes the lines for the longest delay and must run before
// Process, so the constructor calls it. SetParam only sets targets, which Process approaches frame
// by frame.
const AudioEffectParamInfo DelayEffect::Params[4] = {
    AudioEffect_BypassParam,
    {"time", 0.0, 5.0, 0.2, false},
    {"feedback", 0.0, 1.0, 0.5, false},
    {"mix", 0.0, 1.0, 0.35, false},
};

DelayEffect::DelayEffect(const double* values, int32_t valueCount, const AudioFormat& format)
    : m_time(static_cast<float>(AudioEffect_Value(Params, values, valueCount, Time))),
      m_feedback(static_cast<float>(AudioEffect_Value(Params, values, valueCount, Feedback))),
      m_mix(static_cast<float>(AudioEffect_Value(Params, values, valueCount, Mix)))
{
    SetBypass(AudioEffect_Value(Params, values, valueCount, Bypass));
    Reset(format);
}

void DelayEffect::Reset(const AudioFormat& format)
{
    m_rate = std::max(format.sampleRate, 1);
    const int32_t channels = std::max(format.channels, 1);
    // At 48000 Hz this is 240001 frames. The extra one lets a full 5 s delay reach the oldest
    // frame; with 240000 it would wrap round to the newest.
    const int64_t frames = 5 * static_cast<int64_t>(m_rate) + 1;
    m_lineFrames = static_cast<int32_t>(frames);
    m_lineChannels = channels;
    // Resizing clears the line: a tail at the old rate would replay at the
    // wrong pitch.
    m_line.assign(static_cast<size_t>(frames * channels), 0.0f);
    // Channels that stay keep their write position and new ones start at 0. The clamp below
    // matters when the line gets shorter, where an old position could lie past its end.
    m_write.resize(static_cast<size_t>(channels), 0);
    for (int32_t& w : m_write) w = std::min(w, m_lineFrames - 1);
}

void DelayEffect::SetParam(int32_t index, double value)
{
    switch (index) {
    case Bypass: SetBypass(value); break;
    case Time: m_time.SetTarget(static_cast<float>(AudioEffect_Clamp(Params[Time], value))); break;
    case Feedback: m_feedback.SetTarget(static_cast<float>(AudioEffect_Clamp(Params[Feedback], value))); break;
    case Mix: m_mix.SetTarget(static_cast<float>(AudioEffect_Clamp(Params[Mix], value))); break;
    default: break;
    }
}

void DelayEffect::Process(float* samples, int32_t channels, int32_t frames)
{
    const bool bypassed = IsBypassed();
    const int32_t length = m_lineFrames;
    // A new device can mix before its format reaches the effect: channels the
    // line has no room for pass through untouched until then.
    const int32_t used = std::min(channels, m_lineChannels);
    for (int32_t f = 0; f < frames; ++f) {
        const double t = m_time.Next();
        const float feedback = m_feedback.Next();
        const float mixed = m_mix.Next();
        // Bypassing only mutes the echo: the line is still fed and the smoothers still advance.
        const float m = bypassed ? 0.0f : mixed;
        const double d = m_rate * t;
        const double whole = std::floor(d);
        // A delay of 2.25 frames blends 75% of the frame 2 back with 25% of the one 3 back, so a
        // gliding time does not jump between whole frames.
        const double part = d - whole;
        float* frame = samples + static_cast<size_t>(f) * channels;
        for (int32_t c = 0; c < used; ++c) {
            float* line = m_line.data() + static_cast<size_t>(c) * length;
            int32_t& w = m_write[c];
            // Read before w advances, so a delay of 0 gives the frame written last.
            int32_t r0 = w - static_cast<int32_t>(whole);
            while (r0 < 0) r0 += length;
            int32_t r1 = r0 - 1;
            if (r1 < 0) r1 += length;
            const float s0 = line[r0];
            const float s1 = line[r1];
            const auto delayed = static_cast<float>(s0 + (s1 - s0) * part);
            const float x = frame[c];
            w = w + 1 == length ? 0 : w + 1;
            // With a feedback of 0.5 successive echoes carry 1, 0.5 and 0.25 of the input.
            line[w] = delayed * feedback + x;
            frame[c] = x * (1.0f - m) + delayed * m;
        }
    }
}
