// One block of the mixer, the advance of the sources after it, and the
// audio clock with the resynchronisation after an output change.

#include "engine/ZQAL/src/ZQOpenAL/Mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/EndOfPlaybackRegistry.h"
#include "engine/ZQAL/src/MixerBus.h"
#include "engine/ZQAL/src/StreamContext.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "engine/ZQAL/src/ZQOpenAL/ALconvert.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"
#include "engine/ZQAL/src/ZQOpenAL/Clock.h"
#include "engine/ZQAL/src/ZQOpenAL/DebugSignal.h"

namespace {

// Builds a block by taking each playing source the device hears through Spatialise, a resampler
// and Mixer_ApplyGains. A device whose listener mask is 1 mixes into the buses, combines them and
// keeps the clock; another device uses the side mix alone. Mixing leaves source positions as they
// are, and Advance moves them afterwards from the step and the blockFrames that MixSource left, so
// the update has to follow its block.
constexpr int32_t FractionBits = 14;
// Has to agree with the resampler's 14 bits, as both work on source.fraction.
constexpr uint64_t FractionMask = (uint64_t{1} << FractionBits) - 1;
constexpr double NanosPerSecond = 1e9;

// The clock belongs to the mixing thread; the library tick reads the last
// mix time and seeds it while it is 0.
std::atomic<int64_t> LastMixTime{0};
int64_t ExpectedBlockEnd = 0;
// The part of a frame left over by the last wait; the next wait adds it, so truncation does not
// add up.
double FrameCarry = 0.0;

bool Hears(const ALsource& source, const ALCdevice_struct& device)
{
    return (source.listenerMask & device.listenerMask) != 0;
}

void CopyGains(float* destination, const float* source)
{
    std::memcpy(destination, source, sizeof(float) * ALgainRecordSize);
}

// Adds one source to its destination and leaves the gains it reached in previousGains for the next
// block's ramp. The caller holds the registry's and the context's locks and has shaped the
// buffers.
void MixSource(ALCcontext& context, ALCdevice_struct& device, BusRegistry& registry, ALsource& source,
               int32_t frames, bool ramp)
{
    if (source.bus == nullptr) source.bus = registry.GetMainBus();
    const int32_t deviceChannels = device.channelCount;
    float* destination =
        device.listenerMask == 1 ? source.bus->GetBuffer().GetData() : registry.GetSideMix().GetData();
    const ALbuffer* buffer = source.current;
    if (buffer == nullptr) return;

    // A source played during the last block starts where its play time
    // falls in this one.
    int32_t mixFrames = frames;
    // 0 tells Advance that the source took part in the whole block.
    source.blockFrames = 0;
    const int64_t lastMix = LastMixTime.load(std::memory_order_relaxed);
    if (source.offset == 0 && lastMix > 0) {
        const double late = static_cast<double>(source.playTime - lastMix) / NanosPerSecond * buffer->frequency;
        const auto offset = AL_Truncate<int64_t>(late);
        // With a 48000 Hz buffer, a play time 5 ms after the last mix gives an offset of 240: of
        // 1024 frames, the source fills the last 784. A play time before the last mix or beyond
        // the block starts at the first frame.
        if (offset >= 1 && offset < frames) {
            destination += offset * deviceChannels;
            mixFrames = frames - static_cast<int32_t>(offset);
            source.blockFrames = mixFrames;
        }
    }

    const bool started = source.started;
    // A new source has no earlier gains to ramp from, so it gets them here and the ramp length
    // below is 0: it begins at its full gain and its attack is not softened.
    if (started) {
        source.currentGain = source.targetGain;
        source.Spatialise(context, device, source.currentGain, ramp, source.previousGains);
        source.started = false;
    }
    float gains[ALgainRecordSize];
    source.Spatialise(context, device, source.targetGain, ramp, gains);

    const int32_t channels = ZQOpenAL::BufferFormatChannels(buffer->format);
    const int32_t bytes = ZQOpenAL::BufferFormatBytes(buffer->format);
    const Mixer_Resampler resample = Mixer_FindResampler(channels, bytes);
    if (resample == nullptr) {
        Audio_Log(AudioLog_Error, "no mixing function for %d source channels %d source bytes\n", channels, bytes);
        return;
    }

    // Set before the resampler runs, because Mixer_SourceStep reads it there and again in Advance.
    source.dopplerPitch = gains[ALgainPitchIndex];
    float* scratch = registry.GetSourceScratch().GetData();
    const int32_t produced = resample(scratch, mixFrames, buffer, &source, &device);
    float start[ALgainRecordSize];
    // A copy, since Mixer_ApplyGains writes to its start gains. Without ramp the start equals the
    // target, so nothing moves.
    CopyGains(start, ramp ? source.previousGains : gains);
    // The ramp is laid over all of mixFrames, but only the frames the resampler produced are
    // added; the rest of scratch holds no samples of this source.
    Mixer_ApplyGains(&device, channels, scratch, deviceChannels, destination, start, gains, started ? 0 : mixFrames,
                     0, std::min(mixFrames, produced));
    CopyGains(source.previousGains, gains);
    source.currentGain = source.targetGain;
}

int16_t ToSigned16(float x)
{
    // NaN passes every clamp; it becomes silence.
    if (std::isnan(x)) return 0;
    // 1.0 scales to 32768, one more than an int16_t holds, and is cut to 32767; 0.5 becomes 16384.
    const float scaled = std::clamp(x * 32768.0f, -32768.0f, 32767.0f);
    return static_cast<int16_t>(scaled);
}

void WriteOutput(const ALCdevice_struct& device, const float* mix, void* output, int32_t frames)
{
    const size_t count = static_cast<size_t>(device.channelCount) * static_cast<size_t>(frames);
    switch (ZQOpenAL::BufferFormatBytes(device.format)) {
    case 2: {
        auto* out = static_cast<int16_t*>(output);
        for (size_t i = 0; i < count; ++i) out[i] = ToSigned16(mix[i]);
        break;
    }
    // Floats go out as they are, without a clamp.
    case 4: std::memcpy(output, mix, count * sizeof(float)); break;
    default: break;
    }
}

// Moves a source by one block through loop wraps, queued buffers and the end of its data.
// source.current must not be null. Each turn of the loop settles one boundary and then looks at
// the position again.
void Advance(ALCcontext& context, ALCdevice_struct& device, ALsource& source, int32_t frames)
{
    const ALbuffer* buffer = source.current;
    const uint64_t step = Mixer_SourceStep(source, *buffer, device);
    const uint64_t mixed = static_cast<uint64_t>(source.blockFrames > 0 ? source.blockFrames : std::max(frames, 0));
    // 64-bit: at high pitch a block's advance passes 2^32 fractions.
    const uint64_t total = step != 0 && mixed > UINT64_MAX / step ? UINT64_MAX : mixed * step;
    // Whole frames and fractions are added apart, so a saturated total cannot overflow the sum. At
    // offset 10 and fraction 8192, 3 frames of step 24576 (1.5 frames) total 73728: 4 frames and
    // 8192. The fractions add up to 16384, which carries 1, and the position is 15.
    uint64_t fraction = (source.fraction & FractionMask) + (total & FractionMask);
    uint64_t position = static_cast<uint64_t>(source.offset) + (total >> FractionBits) + (fraction >> FractionBits);
    source.fraction = static_cast<uint32_t>(fraction & FractionMask);
    uint64_t previous = source.offset;

    for (;;) {
        buffer = source.current;
        // Only a source that was before the loop end wraps; one set beyond it plays on to the
        // buffer's end. The last test keeps the modulo from dividing by 0.
        if (source.looping && previous < buffer->loopEnd && position >= buffer->loopEnd &&
            buffer->loopStart < buffer->loopEnd) {
            // The modulo covers blocks that pass the loop more than once: with a loop of 100 to
            // 400, position 750 becomes 350 % 300 + 100 = 150.
            position = (position - buffer->loopEnd) % (buffer->loopEnd - buffer->loopStart) + buffer->loopStart;
            previous = position;
            continue;
        }
        if (position < buffer->length) {
            source.offset = static_cast<uint32_t>(position);
            return;
        }
        if (source.sourceType != AL_STREAMING) {
            context.StopSource(&source);
            return;
        }
        // What is left over counts from the start of the next buffer, so no frames are lost at the
        // seam.
        position -= buffer->length;
        previous = 0;
        if (ALbuffer* next = buffer->queueNext) {
            source.current = next;
            ++source.processed;
            context.UnqueueProcessed(&source);
            continue;
        }
        // The stream ran dry but more data may come: the leftover position stays as the offset,
        // and the source waits as AL_PENDING. pendingState has to take the state before it is
        // overwritten.
        if (!AL_StreamFinished(source)) {
            ++source.processed;
            context.UnqueueProcessed(&source);
            source.offset = AL_Truncate<uint32_t>(static_cast<double>(position));
            context.LeavePlaying(&source);
            source.pendingState = source.state;
            source.state = AL_PENDING;
            return;
        }
        context.StopSource(&source);
        return;
    }
}

} // namespace

// On any of these early returns output is left untouched.
void Mixer_MixBlock(ALCdevice_struct* device, void* output, int32_t frames, bool ramp)
{
    ALCcontext* context = zqalcGetCurrentContext();
    BusRegistry* registry = BusRegistry_Get();
    if (context == nullptr || registry == nullptr || registry->GetMainBus() == nullptr || device == nullptr ||
        frames <= 0)
        return;

    // Held to the end of the function, because the side mix and the scratch being read out belong
    // to the registry. The context's lock is given back once the sources are mixed.
    AudioLock holdRegistry(registry->GetLock());
    {
        AudioLock holdContext(context->lock);
        for (ALsource* source : context->sources)
            if (source->state != AL_INITIAL && source->state != AL_STOPPED) ZQOpenAL::BufferNewData(source);

        // The scratch has to fit the widest source heard, and the shaping comes before MixSource
        // takes raw pointers into the buffers.
        int32_t widest = 0;
        for (const ALsource* source : context->playing)
            if (source->current != nullptr && Hears(*source, *device))
                widest = std::max(widest, ZQOpenAL::BufferFormatChannels(source->current->format));
        registry->ShapeBuffers(widest, device->channelCount, frames);

        for (ALsource* source : context->playing)
            if (Hears(*source, *device)) MixSource(*context, *device, *registry, *source, frames, ramp);
    }

    const AudioBuffer* final = &registry->GetSideMix();
    if (device->listenerMask == 1) {
        // The source scratch is free again once all sources are mixed, so it serves as the final
        // block.
        AudioBuffer& mix = registry->GetSourceScratch();
        mix.Resize(device->channelCount, frames);
        registry->MixBuses(mix.GetData(), device->channelCount, frames);
        // The stream context outlives every output device: the library
        // closes the device before it destroys the context.
        if (StreamContext* stream = StreamContext::Get(); stream != nullptr && stream->GetDebugMode() != 0)
            stream->GetDebugSignal().Publish(mix);
        final = &mix;
    }
    WriteOutput(*device, final->GetData(), output, frames);

    if (device->listenerMask == 1) {
        const int64_t now = Clock_NowNs();
        // The next block measures play times against this value, so it is stored after mixing.
        LastMixTime.store(now, std::memory_order_relaxed);
        Mixer_SetBlockEnd(now, frames, device->sampleRate);
    }
}

void Mixer_UpdateSources(ALCdevice_struct* device, int32_t frames)
{
    ALCcontext* context = zqalcGetCurrentContext();
    if (context == nullptr || device == nullptr) return;
    AudioLock hold(context->lock);
    for (ALsource* source : context->sources) {
        if (source->state == AL_PLAYING && source->current != nullptr) Advance(*context, *device, *source, frames);
        // MixSource sets currentGain to the target only after the block's ramp, so a stopping
        // source has been mixed down to 0 before it is stopped.
        if (source->state == AL_STOPPING && source->currentGain == 0.0f) context->StopSource(source);
    }
    // Still under the context's lock: the game thread drops the stops it has
    // reported itself from this list under the same lock.
    if (!context->stopped.empty()) EndOfPlayback_MarkFinished(context->stopped);
}

int32_t Mixer_WaitForFrames(int32_t frames, uint32_t rate)
{
    if (rate == 0) return 0;
    const auto due = [&] {
        // Negative while the last block should still be playing; the loop below then sleeps on.
        return static_cast<double>(Clock_NowNs() - ExpectedBlockEnd) / NanosPerSecond * rate + FrameCarry;
    };
    double x = due();
    while (std::trunc(x) < frames) {
        Audio_Sleep(1);
        x = due();
    }
    FrameCarry = x - std::trunc(x);
    // At 48000 Hz, 12 ms after the expected end 576 frames are due: a wait for 480 returns 96.
    return AL_Truncate<int32_t>(std::trunc(x) - frames);
}

void Mixer_Resync(ALCdevice_struct* device, int32_t frames)
{
    if (device == nullptr || !device->resync) return;
    const int32_t excess = Mixer_WaitForFrames(frames, device->sampleRate);
    if (excess > 0) Mixer_UpdateSources(device, excess);
    // Cleared so that later blocks return at the first test.
    device->resync = false;
}

void Mixer_SetBlockEnd(int64_t mixTime, int32_t frames, uint32_t rate)
{
    if (rate == 0) return;
    // 1024 frames at 48000 Hz put the end 21333333 ns after the mix time.
    ExpectedBlockEnd = mixTime + static_cast<int64_t>(static_cast<double>(frames) * NanosPerSecond / rate);
}

int64_t Mixer_LastMixTime() { return LastMixTime.load(std::memory_order_relaxed); }

void Mixer_SeedClock(int64_t now)
{
    int64_t expected = 0;
    // The exchange succeeds only on 0, so a mix time stored by the mixing thread first is not
    // overwritten.
    LastMixTime.compare_exchange_strong(expected, now, std::memory_order_relaxed);
}

void Mixer_ResetClock()
{
    LastMixTime.store(0);
    ExpectedBlockEnd = 0;
    FrameCarry = 0.0;
}
