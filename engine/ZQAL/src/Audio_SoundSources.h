#pragma once
// Sounds made at run time: buffer sounds over sample memory the caller keeps
// alive, audio queues fed one buffer at a time (with events as buffers
// finish), and sounds streamed from files. Each call returns the library's
// result code. Main thread only.

#include <cstdint>

#include "engine/ZQAL/src/Audio_Host.h"

class AudioNoise;

// 12 bytes, as the engine reads them.
struct ZQAL_QueueEvent {
    int32_t queueId;
    int32_t bufferId; // the caller's buffer id, -1 when no buffer sound matched
    int32_t shutdown; // 1 when the queue was being freed
};

// sampleFormat 1 is 8-bit, else 16-bit; layout 1 is stereo, else mono. The
// bytes [data + offset, + length) must stay valid until the sound is freed.
int32_t AudioSources_BufferSoundCreate(const void* data, uint32_t callerBufferId, int32_t sampleFormat, int32_t rate,
                                int32_t offset, int32_t length, int32_t layout, int32_t* id);
// Stops its voices at once, hands back the caller's buffer id and frees it.
int32_t AudioSources_BufferSoundFree(int32_t id, uint32_t* callerBufferId);

int32_t AudioSources_QueueCreate(int32_t sampleFormat, int32_t rate, int32_t layout, bool events, int32_t* id);
// Appends a buffer sound of the data to the queue's voice (reserving one
// when the queue has none); the voice starts when the queue is played.
int32_t AudioSources_QueueBuffer(int32_t queueId, const void* data, uint32_t callerBufferId, int32_t offset, int32_t length,
                          int32_t* voiceId);
// Every buffer counts as played (events with the shut-down flag), then the
// voice stops and the queue is freed.
int32_t AudioSources_QueueFree(int32_t queueId);
// Buffers queued on the voice bound to the sound; 0 without one.
int32_t AudioSources_QueueGetNumBuffers(int32_t id, int32_t* count);
// Frees the buffer sounds whose buffers the voice's source finished and
// turns them into queue events.
void Audio_CollectQueueBuffers(AudioNoise* voice, int32_t queueId, bool shutdown);
AudioVector<ZQAL_QueueEvent>& Audio_QueueEvents();

// A new stream record for the path; opening it once tells its duration,
// rate and channels (a failure is logged and leaves the duration -1).
int32_t AudioSources_StreamCreate(const char* path, bool compressed, int32_t* id);
int32_t AudioSources_StreamFree(int32_t id);
