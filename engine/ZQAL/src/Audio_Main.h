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
// Frame-stepped mixing (ZQOpenAL/SteppedMix.h): switched on before
// ZQAL_Init, then one ZQAL_StepFrame a frame before its ZQAL_Tick, with the
// frame's time.
int32_t ZQAL_EnableFrameStepping();
int32_t ZQAL_StepFrame(int64_t frameNs);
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
// One record per source of the context, for the debug overlay.
struct ZQAL_SourceDebugInfo {
    int32_t sourceId;
    int32_t bufferId; // -1 without a buffer
    const char* bufferName; // "none" without a buffer; valid until the buffer goes
    int32_t syncSourceId; // -1 when not synchronised
    int32_t queuedBuffers;
    int32_t gain; // current gain x 65,535, truncated
    uint32_t positionFrames;
    float positionFraction; // of the buffer's frames; 0 without a buffer
    int32_t state; // 0 initial, 1 pending start, 2 playing, 3 paused, 4 stopping, 5 stopped
};
// records must hold ZQAL_EngineGetNumSources entries.
int32_t ZQAL_EngineGetDebugInfo(ZQAL_SourceDebugInfo* records);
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

// What the engine asks to play, with the defaults of a plain request.
struct SoundPlayParams {
    int32_t kind = 0; // 0 plain, 1 at the position, 2 on the emitter
    int32_t soundId = -1;
    double priority = 0.0;
    bool loop = false;
    double gain = 1.0;   // never below 0
    double offset = -1.0; // seconds, -1 none
    double pitch = 1.0;
    uint32_t listenerMask = 1;
    float position[3] = {};
    float falloffReference = 0.0f;
    float falloffMax = 0.0f;
    float falloffFactor = 1.0f;
    int32_t emitterIndex = -1;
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
// The flag has no effect.
int32_t ZQAL_StreamFree(int32_t id, uint8_t flag = 0);

// ---- audio groups ----
int32_t ZQAL_GroupCreate(const char* name, const char* path, int32_t* groupId);
// data: a u32 byte length, then the sound's encoded bytes (null: none).
int32_t ZQAL_GroupSetAssetData(int32_t groupId, int32_t indexInGroup, const uint8_t* data);
// The group keeps data (owned by the host) until it hands it back through
// ZQAL_GroupGetNextReleasedData.
int32_t ZQAL_GroupLoad(int32_t groupId, void* data);
int32_t ZQAL_GroupUnload(int32_t groupId);
int32_t ZQAL_GroupGetCount(int32_t* count);
int32_t ZQAL_GroupGetState(int32_t groupId, int32_t* state);
int32_t ZQAL_GroupGetLoadProgress(int32_t groupId, double* progress);
int32_t ZQAL_GroupGetName(int32_t groupId, const char** text);
int32_t ZQAL_GroupGetPath(int32_t groupId, const char** text);
int32_t ZQAL_GroupGetNumAssets(int32_t groupId, int32_t* count);
// ids must hold ZQAL_GroupGetNumAssets entries.
int32_t ZQAL_GroupGetAssetIds(int32_t groupId, int32_t* ids);
int32_t ZQAL_GroupGetGain(int32_t groupId, float* gain);
int32_t ZQAL_GroupSetGain(int32_t groupId, float gain, int32_t milliseconds);
int32_t ZQAL_GroupStopAll(int32_t groupId);
int32_t ZQAL_GroupGetNextLoaded(int32_t* groupId);
int32_t ZQAL_GroupGetNextReleasedData(void** data);

// ---- emitters ----
int32_t ZQAL_EmitterCreate(int32_t* index);
int32_t ZQAL_EmitterExists(int32_t index, uint8_t* flag);
int32_t ZQAL_EmitterFree(int32_t index);
int32_t ZQAL_EmitterGetBus(int32_t index, int32_t* bus);
int32_t ZQAL_EmitterSetBus(int32_t index, int32_t bus);
int32_t ZQAL_EmitterGetGain(int32_t index, float* gain);
int32_t ZQAL_EmitterGetPitch(int32_t index, float* pitch);
int32_t ZQAL_EmitterGetListenerMask(int32_t index, uint32_t* mask);
int32_t ZQAL_EmitterGetPosition(int32_t index, float* x, float* y, float* z);
int32_t ZQAL_EmitterGetVelocity(int32_t index, float* x, float* y, float* z);
int32_t ZQAL_EmitterSetPosition(int32_t index, float x, float y, float z);
int32_t ZQAL_EmitterSetVelocity(int32_t index, float x, float y, float z);
int32_t ZQAL_EmitterSetFalloff(int32_t index, float reference, float maximum, float factor);
int32_t ZQAL_EmitterSetGain(int32_t index, float gain, int32_t milliseconds);
int32_t ZQAL_EmitterSetPitch(int32_t index, double pitch);
int32_t ZQAL_EmitterSetListenerMask(int32_t index, uint32_t mask);

// ---- the listener ----
struct ZQAL_ListenerInfo {
    const char* name;
    int32_t mask;
    int32_t index;
};
int32_t ZQAL_ListenerGetCount(int32_t* count);
int32_t ZQAL_ListenerGetInfo(int32_t index, ZQAL_ListenerInfo* info);
// Position, velocity, look-at and up, three values each.
int32_t ZQAL_ListenerGetData(int32_t index, float values[12]);
int32_t ZQAL_ListenerGetGain(int32_t index, float* gain);
int32_t ZQAL_ListenerSetGain(int32_t index, float gain);
int32_t ZQAL_ListenerSetPosition(int32_t index, float x, float y, float z);
int32_t ZQAL_ListenerSetVelocity(int32_t index, float x, float y, float z);
int32_t ZQAL_ListenerSetOrientation(int32_t index, float atX, float atY, float atZ, float upX, float upY, float upZ);
int32_t ZQAL_ListenerGetGlobalMask(uint32_t* mask);
int32_t ZQAL_ListenerSetGlobalMask(uint32_t mask);

// ---- buses and effects ----
int32_t ZQAL_BusCreate(int32_t* bus);
int32_t ZQAL_BusDestroy(int32_t bus, int32_t flag = 0);
int32_t ZQAL_BusClearEmitters(int32_t bus);
int32_t ZQAL_BusGetNumEmitters(int32_t bus, int32_t* count);
// ids must hold ZQAL_BusGetNumEmitters entries.
int32_t ZQAL_BusGetEmitterIds(int32_t bus, int32_t* ids);
// Parameter 0 bypass, 1 gain.
int32_t ZQAL_BusGetParameter(int32_t bus, int32_t parameter, double* value);
int32_t ZQAL_BusSetParameter(int32_t bus, int32_t parameter, double value);
int32_t ZQAL_BusGetEffect(int32_t bus, int32_t slot, int32_t* effect);
int32_t ZQAL_BusSetEffect(int32_t bus, int32_t slot, int32_t effect);
int32_t ZQAL_BusClearEffect(int32_t bus, int32_t slot);
// values: one per entry of the kind's parameter table, bypass first.
int32_t ZQAL_EffectCreate(int32_t kind, const double* values, int32_t valueCount, int32_t* effect);
int32_t ZQAL_EffectDestroy(int32_t effect);
int32_t ZQAL_EffectSetParameter(int32_t effect, int32_t index, double value);
int32_t ZQAL_EffectSetChild(int32_t effect, int32_t slot, int32_t child);

// ---- sync groups ----
int32_t ZQAL_SyncGroupCreate(int32_t loop, int32_t* id);
int32_t ZQAL_SyncGroupFree(int32_t id);
int32_t ZQAL_SyncGroupAddSound(int32_t id, int32_t assetId, int32_t* position);
int32_t ZQAL_SyncGroupPlay(int32_t id);
int32_t ZQAL_SyncGroupPause(int32_t id);
int32_t ZQAL_SyncGroupResume(int32_t id);
int32_t ZQAL_SyncGroupStop(int32_t id);
int32_t ZQAL_SyncGroupGetPlaybackPosition(int32_t id, float* seconds);
int32_t ZQAL_SyncGroupIsPaused(int32_t id, uint8_t* flag);
int32_t ZQAL_SyncGroupIsPlaying(int32_t id, uint8_t* flag);

// ---- audio input ----
int32_t ZQAL_InputGetCount(int32_t* count);
int32_t ZQAL_InputGetName(int32_t device, const char** name);
int32_t ZQAL_InputStart(int32_t device, int32_t* handle);
int32_t ZQAL_InputStop(int32_t handle);
int32_t ZQAL_InputGetNumActive(int32_t* count);
// The handles of the capturing inputs, lowest first, at most capacity of
// them; written says how many.
int32_t ZQAL_InputGetActiveHandles(int32_t* handles, int32_t capacity, int32_t* written);
int32_t ZQAL_InputGetAvailable(int32_t handle, int32_t* bytes);
int32_t ZQAL_InputGetData(int32_t handle, void* destination, int32_t bytes);
