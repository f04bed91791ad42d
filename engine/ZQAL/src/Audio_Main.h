#pragma once
// The audio library's flat interface: free functions that return a result
// code (ZQAL_Result.h) and hand values back through output pointers, leaving
// the last-error text on failure. Call the hook setters, then ZQAL_Init, then
// ZQAL_Tick once a frame, then ZQAL_Quit. Main thread only.

#include <cstdint>

#include "engine/ZQAL/src/AudioAsset.h"
#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/Audio_SoundSources.h"
#include "engine/ZQAL/src/ZQAL_Result.h"

// ---- life cycle and engine settings ----
int32_t ZQAL_Init();
int32_t ZQAL_Quit();
int32_t ZQAL_Tick();
int32_t ZQAL_SubTick();
int32_t ZQAL_EngineSetFalloffModel(int32_t model);
int32_t ZQAL_EngineSetNumVoices(int32_t count);
int32_t ZQAL_EngineSetDebugMode(int32_t flag);
struct ZQAL_DebugSignalInfo {
    const float* samples;
    int32_t frames;
    int32_t channels;
};
int32_t ZQAL_EngineAcquireDebugSignal(ZQAL_DebugSignalInfo* info);
int32_t ZQAL_EngineReleaseDebugSignal();
int32_t ZQAL_EngineGetNumSources(int32_t* count);
int32_t ZQAL_EngineGetNumEmitters(int32_t* highest, int32_t* tableSize, int32_t* inUse);
int32_t ZQAL_EngineIsAvailable(uint8_t* flag);
int32_t ZQAL_DeviceGetSampleRate(int32_t* rate);
int32_t ZQAL_DbToLin(float decibels, float* linear);
int32_t ZQAL_LinToDb(float linear, float* decibels);

// ---- sounds and voices ----
int32_t ZQAL_AudioExists(int32_t id, uint8_t* flag);
int32_t ZQAL_AudioGetCount(int32_t* count);
int32_t ZQAL_AudioGetIds(int32_t* ids);
int32_t ZQAL_AudioFind(const char* name, int32_t* index);
int32_t ZQAL_AudioGetName(int32_t id, const char** text);
int32_t ZQAL_AudioGetPath(int32_t id, const char** text);
int32_t ZQAL_AudioGetType(int32_t id, uint8_t* streamed);
int32_t ZQAL_AudioGetDuration(int32_t id, float* seconds);
int32_t ZQAL_AudioGetGroupId(int32_t id, int32_t* groupId);
int32_t ZQAL_AudioGetAssetId(int32_t voiceId, int32_t* soundId);
int32_t ZQAL_AudioGetGain(int32_t id, float* gain);
int32_t ZQAL_AudioGetPitch(int32_t id, float* pitch);
int32_t ZQAL_AudioGetListenerMask(int32_t id, int32_t* mask);
int32_t ZQAL_AudioGetPlaybackPosition(int32_t id, float* seconds);
int32_t ZQAL_AudioIsPaused(int32_t id, uint8_t* flag);
int32_t ZQAL_AudioIsPlaying(int32_t id, uint8_t* flag);

// What the engine asks to play.
struct SoundPlayParams {
    int32_t kind; // 0 plain, 1 at the position, 2 on the emitter
    int32_t soundId;
    float priority;
    uint8_t loop;
    float gain;
    float offset; // seconds, -1 none
    float pitch;
    int32_t listenerMask;
    int32_t emitterIndex;
    float position[3];
    float falloffReference;
    float falloffMax;
    float falloffFactor;
};
int32_t ZQAL_AudioPlay(const SoundPlayParams* params, int32_t* voiceId);
int32_t ZQAL_AudioPause(int32_t id);
int32_t ZQAL_AudioResume(int32_t id);
int32_t ZQAL_AudioPauseAll();
int32_t ZQAL_AudioResumeAll();
int32_t ZQAL_AudioStop(int32_t id);
int32_t ZQAL_AudioStopAll(uint8_t immediate);
int32_t ZQAL_AudioSetGain(int32_t id, float gain, int32_t milliseconds);
int32_t ZQAL_AudioSetPitch(int32_t id, float pitch);
int32_t ZQAL_AudioSetListenerMask(int32_t voiceId, int32_t mask);
int32_t ZQAL_AudioSetPlaybackPosition(int32_t id, float seconds);
int32_t ZQAL_AudioGetLoopStart(int32_t id, double* seconds);
int32_t ZQAL_AudioGetLoopEnd(int32_t id, double* seconds);
int32_t ZQAL_AudioGetLoopState(int32_t voiceId, uint8_t* flag);
int32_t ZQAL_AudioSetLoopStart(int32_t id, double seconds);
int32_t ZQAL_AudioSetLoopEnd(int32_t id, double seconds);
int32_t ZQAL_AudioSetLoopState(int32_t voiceId, uint8_t flag);
struct ZQAL_EndedEvent {
    int32_t voiceId;
    int32_t soundId;
    uint8_t stopped;
};
int32_t ZQAL_AudioGetNextEndedEvent(ZQAL_EndedEvent* event);

// ---- buffer sounds, queues and streams ----
int32_t ZQAL_BufferSoundCreate(const void* data, uint32_t callerBufferId, int32_t sampleFormat, int32_t rate,
                               int32_t offset, int32_t length, int32_t layout, int32_t* id);
int32_t ZQAL_BufferSoundFree(int32_t id, uint32_t* callerBufferId);
int32_t ZQAL_QueueCreate(int32_t sampleFormat, int32_t rate, int32_t layout, uint8_t events, int32_t* id);
int32_t ZQAL_QueueBuffer(int32_t queueId, const void* data, uint32_t callerBufferId, int32_t offset, int32_t length,
                         int32_t* voiceId);
int32_t ZQAL_QueueFree(int32_t queueId);
int32_t ZQAL_QueueGetNumBuffers(int32_t queueId, int32_t* count);
int32_t ZQAL_QueueGetNumEvents(int32_t* count);
int32_t ZQAL_QueueGetEvents(ZQAL_QueueEvent* events);
int32_t ZQAL_StreamCreate(const char* path, uint8_t compressed, int32_t* id);
int32_t ZQAL_StreamFree(int32_t id);
