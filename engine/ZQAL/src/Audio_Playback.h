#pragma once
// Playing sounds on voices: choosing the voice a sound plays on (stealing
// the one of lowest priority when none is free), starting, stopping with or
// without a fade, pausing and resuming, and the per-record and per-voice
// controls: gain, pitch, listener mask, playback position and loop points.
// Main thread only.

#include <cstdint>

class AudioNoise;
struct AudioAsset;
struct AudioPlayRequest;

// A voice for the sound: a queue's own voice when it is not playing, a free
// voice, a new voice below the limit, or the lowest-priority voice below the
// request (stopped at once); null when none.
AudioNoise* Audio_GetSoundSourceToPlay(int32_t soundId, float priority);
bool Audio_StartSoundNoise(AudioAsset* asset, AudioNoise* voice);
void Audio_StopSoundNoise(AudioNoise* voice, bool immediate);
// Active voices that are not fading out only.
void Audio_PauseSoundNoise(AudioNoise* voice);
void Audio_ResumeSoundNoise(AudioNoise* voice);
bool Audio_NoiseIsPaused(const AudioNoise* voice);
// Playing, paused or waiting to start.
bool Audio_NoiseIsPlaying(const AudioNoise* voice);
// Clears the active and fading flags and leaves the voice's emitter.
void Audio_ReleaseNoise(AudioNoise* voice);

// Starts a voice for the request; its voice id, or -1 when nothing started.
int32_t Audio_Play(const AudioPlayRequest& request);

// Gains: with a time in milliseconds the ramp heads there (the tick sends
// the result); without one the gain is set and sent at once.
void setGainForNoiseImmediate(AudioNoise* voice, float gain);
void setGainForSoundImmediate(int32_t soundId, float gain);
void Audio_SetSoundGain(int32_t soundId, float gain, int32_t milliseconds);
void Audio_SetNoiseGain(AudioNoise* voice, float gain, int32_t milliseconds);
void Audio_SetSoundPitch(int32_t soundId, float pitch);
void Audio_SetNoisePitch(AudioNoise* voice, float pitch);
void Audio_SetNoiseListenerMask(AudioNoise* voice, int32_t mask);

// Seconds into a voice (or a queue's voice), or a record's default
// position; the library's result code.
int32_t Audio_GetPlaybackPosition(int32_t id, float* seconds);
int32_t Audio_SetPlaybackPosition(int32_t id, float seconds);

// A record's loop points, clipped (with warnings) and copied to its voices.
void Audio_SetSoundLoopStart(int32_t soundId, double seconds);
void Audio_SetSoundLoopEnd(int32_t soundId, double seconds);
// The loop end, else the duration; 0 while the duration is unknown.
double Audio_EffectiveLoopEnd(const AudioAsset& asset);

// Fades out every voice of the sound, or the one voice.
void Audio_StopSound(int32_t id);
void Audio_StopAll(bool immediate);
// Fades out every active voice of the group's sounds.
void Audio_StopGroup(int32_t groupId);
