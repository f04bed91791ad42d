// Resampling a source's buffer to the device rate with linear interpolation,
// and spreading its channels over the device's with gains that ramp.

#include <algorithm>
#include <cmath>

#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "engine/ZQAL/src/ZQOpenAL/ALconvert.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"
#include "engine/ZQAL/src/ZQOpenAL/Mixer.h"

namespace {

// Converts a source's stored samples to floats at the device rate, then adds them to the output
// with a gain per channel. Mixer_FindResampler picks one instance of the Resample template by
// channel count and sample size; its output is what Mixer_ApplyGains takes as samples. Resample
// runs on local copies of the position and buffer, looping and following the queue by itself. The
// mixer's later advance has to land where it stopped, which is why both take their increment from
// Mixer_SourceStep.
constexpr int32_t FractionBits = 14;
// One whole frame: a step of 24576 is 1.5 frames of the buffer per output frame.
constexpr uint64_t FractionOne = uint64_t{1} << FractionBits;
constexpr uint64_t FractionMask = FractionOne - 1;
constexpr float InverseFractionOne = 1.0f / static_cast<float>(FractionOne);
// Gain changes smaller than this per frame are not ramped.
constexpr float RampEpsilon = 1.1920929e-7f;
// 0.707 squared is about 0.5: the share of a side channel sent to a speaker that both sides feed.
constexpr float HalfPower = 0.707f;

// Exact: decoded samples are always finite.
struct Unsigned8 {
    using Stored = uint8_t;
    static constexpr bool Exact = true;
    // 128 is silence: 0 decodes to -1, 128 to 0 and 255 to about 0.992.
    static float Decode(uint8_t x) { return static_cast<float>(static_cast<int32_t>(x) - 128) * (1.0f / 128.0f); }
};
struct Signed16 {
    using Stored = int16_t;
    static constexpr bool Exact = true;
    // -32768 decodes to -1 and 32767 to just under 1.
    static float Decode(int16_t x) { return static_cast<float>(x) * (1.0f / 32768.0f); }
};
struct Float32 {
    using Stored = float;
    // A float sample can be NaN or infinite, and 0 times such a partner is still NaN, so floats
    // take the full blend even on whole frames.
    static constexpr bool Exact = false;
    static float Decode(float x) { return x; }
};

// The buffer that follows in the source's queue, when it holds the same
// kind of samples (a queue never mixes formats; one that did would be read
// past its end).
const ALbuffer* Following(const ALbuffer* buffer)
{
    const ALbuffer* next = buffer->queueNext;
    return next != nullptr && next->format == buffer->format && next->data != nullptr ? next : nullptr;
}

// Inside the loop the position wraps at the loop end; elsewhere it leaves
// the buffer at its length.
bool InLoop(const ALbuffer* buffer, uint64_t position, bool looping)
{
    // A position at or past the loop end is outside the loop: with a loop of 100 to 400, one at
    // 450 runs on to the buffer's length. An empty loop range counts as no loop.
    return looping && position < buffer->loopEnd && buffer->loopStart < buffer->loopEnd;
}

// Writes interpolated frames until `frames` are done or the queue has no more data, and returns
// the count. Between turns position stays below limit, the end of the current stretch, which is
// the loop end or the buffer's length.
template <int Channels, class Format>
int32_t Resample(float* destination, int32_t frames, const ALbuffer* buffer, const ALsource* source,
                 const ALCdevice_struct* device)
{
    using Stored = typename Format::Stored;
    const bool looping = source->looping;
    const uint64_t step = Mixer_SourceStep(*source, *buffer, *device);
    uint64_t position = source->offset;
    uint64_t fraction = source->fraction & FractionMask;
    // Nothing is left to play; this also keeps an empty buffer from being read.
    if (position >= buffer->length) return 0;

    const auto* samples = static_cast<const Stored*>(buffer->data);
    bool inLoop = InLoop(buffer, position, looping);
    uint64_t limit = inLoop ? buffer->loopEnd : buffer->length;
    for (int32_t written = 0; written < frames; ++written) {
        // The last frame before limit is left to the blend below, as its partner lies across a
        // loop wrap or in another buffer.
        if (step == FractionOne && fraction == 0 && Format::Exact && position + 1 < limit) {
            // At the device rate on a whole frame every blend weighs the
            // partner 0: the frames are the decoded samples themselves (an
            // integer sample is never NaN, so the partner cannot spoil it).
            const auto run = static_cast<int32_t>(std::min<uint64_t>(frames - written, limit - 1 - position));
            const Stored* in = samples + position * Channels;
            for (int32_t i = 0; i < run * Channels; ++i) destination[i] = Format::Decode(in[i]);
            destination += run * Channels;
            position += static_cast<uint64_t>(run);
            // The loop header adds the missing 1: from position 0 with a limit of 100 and 256
            // frames wanted, run is 99, written grows by 98 here and by 1 there.
            written += run - 1;
            continue;
        }
        const Stored* cur = samples + position * Channels;
        const Stored* next;
        if (position + 1 < limit) {
            next = cur + Channels;
        } else if (inLoop) {
            // The last frame of a loop blends into the loop's first, so the seam makes no step.
            next = samples + static_cast<uint64_t>(buffer->loopStart) * Channels;
        } else {
            const ALbuffer* following = Following(buffer);
            const uint64_t into = position + 1 - buffer->length;
            // Past the buffer's last frame the partner is the next queued buffer's first one.
            // Without such a buffer, or with an empty one, the frame is its own partner and holds
            // its value.
            next = following != nullptr && into < following->length
                       ? static_cast<const Stored*>(following->data) + into * Channels
                       : cur;
        }
        // A fraction of 8192 gives 0.5, an even blend of both frames.
        const float t = static_cast<float>(fraction) * InverseFractionOne;
        for (int c = 0; c < Channels; ++c) {
            const float a = Format::Decode(cur[c]);
            const float b = Format::Decode(next[c]);
            destination[c] = a * (1.0f - t) + b * t;
        }
        destination += Channels;

        fraction += step;
        // Whole frames move into the position and the remainder stays, so rounding does not build
        // up over the block.
        position += fraction >> FractionBits;
        fraction &= FractionMask;
        if (position < limit) continue;
        if (inLoop) {
            // A large step can pass the loop end by more than one loop length, so the excess is
            // taken modulo that length.
            position = buffer->loopStart + (position - buffer->loopEnd) % (buffer->loopEnd - buffer->loopStart);
        } else {
            // A loop, as one step may cross several short or empty buffers. The current frame is
            // already written when the queue ends, hence written + 1.
            while (position >= buffer->length) {
                const ALbuffer* following = Following(buffer);
                if (following == nullptr) return written + 1;
                position -= buffer->length;
                buffer = following;
                samples = static_cast<const Stored*>(buffer->data);
            }
        }
        // The wrap or the new buffer changes which end comes first, so both values are worked out
        // again.
        inLoop = InLoop(buffer, position, looping);
        limit = inLoop ? buffer->loopEnd : buffer->length;
    }
    return frames;
}

} // namespace

uint64_t Mixer_SourceStep(const ALsource& source, const ALbuffer& buffer, const ALCdevice_struct& device)
{
    if (device.sampleRate == 0) return 0;
    // A 44100 Hz buffer on a 48000 Hz device at pitch 1 gives 0.91875 * 16384 = 15052.8, truncated
    // to 15052.
    const double step = static_cast<double>(source.dopplerPitch) * static_cast<double>(source.pitch) *
                        static_cast<double>(buffer.frequency) / static_cast<double>(device.sampleRate) *
                        static_cast<double>(FractionOne);
    // Beyond a buffer's worth of frames per output frame the step only has
    // to stay defined; 2^40 frames is past every buffer.
    return AL_Truncate<uint64_t>(std::fmin(step, 0x1p54));
}

int32_t Mixer_ResampleMono8(float* d, int32_t n, const ALbuffer* b, const ALsource* s, const ALCdevice_struct* v)
{
    return Resample<1, Unsigned8>(d, n, b, s, v);
}
int32_t Mixer_ResampleMono16(float* d, int32_t n, const ALbuffer* b, const ALsource* s, const ALCdevice_struct* v)
{
    return Resample<1, Signed16>(d, n, b, s, v);
}
int32_t Mixer_ResampleMonoFloat(float* d, int32_t n, const ALbuffer* b, const ALsource* s, const ALCdevice_struct* v)
{
    return Resample<1, Float32>(d, n, b, s, v);
}
int32_t Mixer_ResampleStereo8(float* d, int32_t n, const ALbuffer* b, const ALsource* s, const ALCdevice_struct* v)
{
    return Resample<2, Unsigned8>(d, n, b, s, v);
}
int32_t Mixer_ResampleStereo16(float* d, int32_t n, const ALbuffer* b, const ALsource* s, const ALCdevice_struct* v)
{
    return Resample<2, Signed16>(d, n, b, s, v);
}
int32_t Mixer_ResampleStereoFloat(float* d, int32_t n, const ALbuffer* b, const ALsource* s,
                                  const ALCdevice_struct* v)
{
    return Resample<2, Float32>(d, n, b, s, v);
}

// Rows are channels and columns bytes per sample; the empty entries, such as 3 bytes, return null
// like values outside the table.
Mixer_Resampler Mixer_FindResampler(int32_t channels, int32_t bytesPerSample)
{
    static constexpr Mixer_Resampler Table[3][5] = {
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {nullptr, Mixer_ResampleMono8, Mixer_ResampleMono16, nullptr, Mixer_ResampleMonoFloat},
        {nullptr, Mixer_ResampleStereo8, Mixer_ResampleStereo16, nullptr, Mixer_ResampleStereoFloat},
    };
    // The bounds are tested before the table is indexed.
    if (channels < 0 || channels > 2 || bytesPerSample < 0 || bytesPerSample > 4) return nullptr;
    return Table[channels][bytesPerSample];
}

// A mono source reaches each device channel in full, its placing being left to the channel gains.
// A stereo source keeps its sides apart, by the device's channel count and the speaker behind each
// channel.
float Mixer_StereoCoefficient(const ALCdevice_struct* device, int32_t sourceChannels, int32_t deviceChannels,
                              int32_t sourceChannel, int32_t deviceChannel)
{
    if (sourceChannels == 1) return 1.0f;
    if (sourceChannels != 2) return 0.0f;
    // Tested before the speaker map is read.
    if (deviceChannel < 0 || deviceChannel >= ALspeakerCount) return 0.0f;
    const int32_t speaker = device->speakerMap[deviceChannel];
    const bool left = sourceChannel == 0;
    const bool front = speaker == (left ? Speaker_FrontLeft : Speaker_FrontRight);
    const bool ownSide = front || speaker == (left ? Speaker_BackLeft : Speaker_BackRight);
    // On 8 channels the left source channel gives 1 to front and back left, 0.707 to the centre,
    // 0.5 to side left and 0 elsewhere. Counts without a case give a stereo source 0 everywhere.
    switch (deviceChannels) {
    case 1: return HalfPower;
    case 2: return front ? 1.0f : 0.0f;
    case 4: return ownSide ? 1.0f : 0.0f;
    case 6: return ownSide ? 1.0f : speaker == Speaker_FrontCentre ? HalfPower : 0.0f;
    case 7:
        if (ownSide) return 1.0f;
        return speaker == Speaker_FrontCentre || speaker == Speaker_BackCentre ? HalfPower : 0.0f;
    case 8:
        if (ownSide) return 1.0f;
        if (speaker == Speaker_FrontCentre) return HalfPower;
        return speaker == (left ? Speaker_SideLeft : Speaker_SideRight) ? 0.5f : 0.0f;
    default: return 0.0f;
    }
}

// Works in two stages: pairs of source and device channel whose gain moves are added at once, one
// pair at a time, while constant gains are gathered in held and added afterwards in as few passes
// as possible.
void Mixer_ApplyGains(const ALCdevice_struct* device, int32_t sourceChannels, const float* samples,
                      int32_t deviceChannels, float* destination, float* startGains, const float* targetGains,
                      int32_t rampFrames, int32_t firstFrame, int32_t frames)
{
    float* out = destination + static_cast<size_t>(firstFrame) * deviceChannels;
    // Gains held for the whole block, per source and device channel (0: no add).
    float held[2][ALspeakerCount] = {};
    bool anyRamp = false;
    for (int32_t j = 0; j < sourceChannels; ++j) {
        for (int32_t k = 0; k < deviceChannels; ++k) {
            const float c = Mixer_StereoCoefficient(device, sourceChannels, deviceChannels, j, k);
            const float start = c * startGains[k];
            const float target = c * targetGains[k];
            // Without ramp frames the step is 0, so the pair goes straight to its target.
            const float step = rampFrames > 0 ? (target - start) / static_cast<float>(rampFrames) : 0.0f;
            // Written as a negated comparison so that a NaN step also leaves the ramp path.
            if (!(std::fabs(step) > RampEpsilon)) {
                // held has two rows, so a further source channel must not be stored.
                if (j < 2) held[j][k] = target;
                continue;
            }
            anyRamp = true;
            const float* in = samples + j;
            float* o = out + k;
            // Less than rampFrames when the source's data ran out within the block; the gain then
            // stops part of the way along.
            const int32_t ramped = std::min(rampFrames, frames);
            float gain = start;
            int32_t f = 0;
            for (; f < ramped; ++f) {
                o[static_cast<size_t>(f) * deviceChannels] += in[static_cast<size_t>(f) * sourceChannels] * gain;
                gain += step;
            }
            if (ramped == rampFrames) gain = targetGains[k];
            startGains[k] = gain;
            // After a fade to 0 the remaining frames would add nothing.
            if (gain == 0.0f) continue;
            for (; f < frames; ++f)
                o[static_cast<size_t>(f) * deviceChannels] += in[static_cast<size_t>(f) * sourceChannels] * gain;
        }
    }
    // The held gains: one pass over the frames. Each output sample still
    // takes its source channels' shares in channel order, and a gain of 0
    // adds nothing (not even a NaN sample's 0 share).
    if (anyRamp || sourceChannels > 2) {
        // Mixed with ramps: the held pairs alone, pair by pair, in order.
        for (int32_t j = 0; j < std::min(sourceChannels, 2); ++j)
            for (int32_t k = 0; k < deviceChannels; ++k) {
                // Pairs that ramped above still have 0 here, so they are not added a second time.
                const float gain = held[j][k];
                if (gain == 0.0f) continue;
                const float* in = samples + j;
                float* o = out + k;
                for (int32_t f = 0; f < frames; ++f)
                    o[static_cast<size_t>(f) * deviceChannels] += in[static_cast<size_t>(f) * sourceChannels] * gain;
            }
        return;
    }
    // Stereo on a front pair: with no share crossing over, each output sample needs one
    // multiplication.
    if (sourceChannels == 2 && deviceChannels == 2 && held[0][1] == 0.0f && held[1][0] == 0.0f) {
        const float left = held[0][0];
        const float right = held[1][1];
        for (int32_t f = 0; f < frames; ++f) {
            out[2 * f] += samples[2 * f] * left;
            out[2 * f + 1] += samples[2 * f + 1] * right;
        }
        return;
    }
    // Both gains must be non-zero here; a source panned hard to one side goes to the general loop,
    // which skips the silent channel.
    if (sourceChannels == 1 && deviceChannels == 2 && held[0][0] != 0.0f && held[0][1] != 0.0f) {
        const float left = held[0][0];
        const float right = held[0][1];
        for (int32_t f = 0; f < frames; ++f) {
            out[2 * f] += samples[f] * left;
            out[2 * f + 1] += samples[f] * right;
        }
        return;
    }
    for (int32_t f = 0; f < frames; ++f) {
        const float* in = samples + static_cast<size_t>(f) * sourceChannels;
        float* o = out + static_cast<size_t>(f) * deviceChannels;
        // Stays within held's two rows, since more than two source channels returned earlier.
        for (int32_t j = 0; j < sourceChannels; ++j)
            for (int32_t k = 0; k < deviceChannels; ++k)
                if (held[j][k] != 0.0f) o[k] += in[j] * held[j][k];
    }
}
