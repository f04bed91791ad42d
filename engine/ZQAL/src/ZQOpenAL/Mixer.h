#pragma once
// The software mixer: every playing source, resampled and panned into its
// bus, the buses through their effects into one block in the device's
// sample type; then the sources move on. It also keeps the library's audio
// clock (when the last block was mixed).
//
// A device's mixing thread calls Mixer_MixBlock and right after it
// Mixer_UpdateSources, once per block. Lock order: the bus registry's lock,
// then the context's; Mixer_UpdateSources takes only the context's.

#include <cstdint>

struct ALCdevice_struct;
struct ALbuffer;
struct ALsource;

// Mixes `frames` frames into output (interleaved, device sample type).
// ramp lets gains move smoothly from the previous block's and lets sources
// pan by direction; the device threads always pass true.
void Mixer_MixBlock(ALCdevice_struct* device, void* output, int32_t frames, bool ramp);
// Advances the playing sources by a block of `frames`.
void Mixer_UpdateSources(ALCdevice_struct* device, int32_t frames);
// Before a block on a device opened after an output change: waits until the
// block's worth of time has passed since the last block should have ended,
// and skips every source over what played meanwhile. Once per device.
void Mixer_Resync(ALCdevice_struct* device, int32_t frames);
// Sleeps until at least `frames` frames are due after the expected end of
// the last block; returns how many more than that are due.
int32_t Mixer_WaitForFrames(int32_t frames, uint32_t rate);
void Mixer_SetBlockEnd(int64_t mixTime, int32_t frames, uint32_t rate);

// The time (library clock) right after the last block of the clock-keeping
// device; 0 until then. The library tick seeds it while it is 0.
int64_t Mixer_LastMixTime();
void Mixer_SeedClock(int64_t now);
// Test support: the mixer's clock state back to its start.
void Mixer_ResetClock();

// ---- the pieces of a block ---------------------------------------------------------------

// 14-bit fixed-point position increment per output frame.
uint64_t Mixer_SourceStep(const ALsource& source, const ALbuffer& buffer, const ALCdevice_struct& device);

// Writes up to `frames` frames of the source's current buffer (the source's
// own channel count per frame) into destination and returns how many it
// wrote before the data ran out. Works on a copy of the source's position.
using Mixer_Resampler = int32_t (*)(float* destination, int32_t frames, const ALbuffer* buffer,
                                    const ALsource* source, const ALCdevice_struct* device);
// Null for a buffer of more than two channels or of 64-bit samples.
Mixer_Resampler Mixer_FindResampler(int32_t channels, int32_t bytesPerSample);

int32_t Mixer_ResampleMono8(float*, int32_t, const ALbuffer*, const ALsource*, const ALCdevice_struct*);
int32_t Mixer_ResampleMono16(float*, int32_t, const ALbuffer*, const ALsource*, const ALCdevice_struct*);
int32_t Mixer_ResampleMonoFloat(float*, int32_t, const ALbuffer*, const ALsource*, const ALCdevice_struct*);
int32_t Mixer_ResampleStereo8(float*, int32_t, const ALbuffer*, const ALsource*, const ALCdevice_struct*);
int32_t Mixer_ResampleStereo16(float*, int32_t, const ALbuffer*, const ALsource*, const ALCdevice_struct*);
int32_t Mixer_ResampleStereoFloat(float*, int32_t, const ALbuffer*, const ALsource*, const ALCdevice_struct*);

// Adds the source's samples into destination, each source channel spread
// over the device channels by its coefficient and the channel gains, moving
// from startGains to targetGains over rampFrames frames. startGains takes
// the gains reached, so later source channels start from them.
void Mixer_ApplyGains(const ALCdevice_struct* device, int32_t sourceChannels, const float* samples,
                      int32_t deviceChannels, float* destination, float* startGains, const float* targetGains,
                      int32_t rampFrames, int32_t firstFrame, int32_t frames);

// How much of a source channel reaches a device channel.
float Mixer_StereoCoefficient(const ALCdevice_struct* device, int32_t sourceChannels, int32_t deviceChannels,
                              int32_t sourceChannel, int32_t deviceChannel);
