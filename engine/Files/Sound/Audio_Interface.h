#pragma once
// The engine's single door to its audio library. Every engine use of sound
// goes through the guarded Audio_* wrappers here: each returns its default
// at once while audio is switched off ("-noaudio"), warns "Prevented call"
// (and returns the default) before audio starts and after it quits, passes
// the library's result code through Audio_CheckResult, and turns the
// library's output into engine values. Sound and voice ids share one int32
// argument (voices from 400,000 up); -1 means none. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

class AudioEffectStruct;
class ZQObjectBase;

struct SoundPlayParams;
struct ZQAL_DebugSignalInfo;
struct ZQAL_SourceDebugInfo;

// ---- state and error policy ----

// 0 not started, 1 running, 2 quit (never back to 1 in a process).
int32_t Audio_GetState();
// "-noaudio": every operation returns its default silently.
bool Audio_IsSwitchedOff();
// The audio_throw_on_error flag (on unless the game options turn it off).
void Audio_SetThrowOnError(bool on);
bool Audio_GetThrowOnError();
// 0 and 8 pass; 4, 5 and 7 (and unknown codes) go to Audio_ReportError;
// 1, 2, 3 and 6 only warn "Error: <last error>". Returns the code.
int32_t Audio_CheckResult(int32_t code);
// A script error while throw-on-error is on, else the warning "Error: <text>".
void Audio_ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- life cycle (Audio_HostHooks.cpp and Audio_Frame.h) ----

// Hands the library the engine's memory, log, lock, thread and file hooks.
// The sound chunks' readers register sounds before audio starts, so this
// runs before them: every block and lock of the library is then the
// engine's, whichever hook frees it. Nothing with -noaudio.
void Audio_InstallHostHooks();
// Installs the hooks and starts the library; nothing with -noaudio.
void Audio_Init();
// Test support: back to "not started" (the library must have quit).
void Audio_ResetForTest();

// ---- sounds and voices ----
bool Audio_SoundExists(int32_t sound);
float Audio_SoundGetDuration(int32_t sound);
float Audio_SoundGetGain(int32_t id);
int32_t Audio_SoundGetGroupId(int32_t sound);
int32_t Audio_SoundGetIdFromVoice(int32_t voice);
uint32_t Audio_SoundGetListenerMask(int32_t id);
std::string Audio_SoundGetName(int32_t sound);
float Audio_SoundGetPitch(int32_t id);
float Audio_SoundGetPlaybackPosition(int32_t id);
int32_t Audio_SoundGetType(int32_t sound);
bool Audio_SoundIsPaused(int32_t id);
bool Audio_SoundIsPlaying(int32_t id);
// Grows the list to at least the count and writes every live sound id from its start.
void Audio_SoundList(std::vector<int32_t>* ids);
void Audio_SoundPause(int32_t id);
void Audio_SoundResume(int32_t id);
void Audio_SoundPauseAll();
void Audio_SoundResumeAll();
// The voice id, or -1.
int32_t Audio_SoundPlay(const SoundPlayParams& params);
void Audio_SoundSetGain(int32_t id, float gain, int32_t milliseconds);
void Audio_SoundSetListenerMask(int32_t id, uint32_t mask);
void Audio_SoundSetPitch(int32_t id, float pitch);
void Audio_SoundSetPlaybackPosition(int32_t id, float seconds);
void Audio_SoundStop(int32_t id);
// flag 1 at the end of the game (at once), 0 from scripts.
void Audio_SoundStopAll(int32_t flag);
// The asset index of a name, or -1 (the library's result is not reported).
int32_t Audio_Find(const char* name);
double Audio_LoopGetStart(int32_t id);
double Audio_LoopGetEnd(int32_t id);
bool Audio_LoopGetState(int32_t voice);
void Audio_LoopSetStart(int32_t id, double seconds);
void Audio_LoopSetEnd(int32_t id, double seconds);
void Audio_LoopSetState(int32_t voice, bool on);

// ---- emitters ----
int32_t Audio_EmitterCreate();
bool Audio_EmitterExists(int32_t emitter);
void Audio_EmitterFree(int32_t emitter);
// The library bus id the emitter feeds, or -1.
int32_t Audio_EmitterGetBus(int32_t emitter);
void Audio_EmitterSetBus(int32_t emitter, int32_t bus);
float Audio_EmitterGetGain(int32_t emitter);
void Audio_EmitterSetGain(int32_t emitter, double gain, int32_t milliseconds);
float Audio_EmitterGetPitch(int32_t emitter);
void Audio_EmitterSetPitch(int32_t emitter, double pitch);
uint32_t Audio_EmitterGetListenerMask(int32_t emitter);
void Audio_EmitterSetListenerMask(int32_t emitter, uint32_t mask);
void Audio_EmitterGetPosition(int32_t emitter, float xyz[3]);
void Audio_EmitterGetVelocity(int32_t emitter, float xyz[3]);
void Audio_EmitterSetPosition(int32_t emitter, double x, double y, double z);
void Audio_EmitterSetVelocity(int32_t emitter, double x, double y, double z);
void Audio_EmitterSetFalloff(int32_t emitter, double reference, double maximum, double factor);

// ---- listeners ----
int32_t Audio_ListenerGetCount();
// New ds_map indices, or -1.
int32_t Audio_ListenerGetData(int32_t listener);
int32_t Audio_ListenerGetInfo(int32_t listener);
float Audio_ListenerGetGain(int32_t listener);
void Audio_ListenerSetGain(int32_t listener, float gain);
uint32_t Audio_ListenerGetGlobalMask();
void Audio_ListenerSetGlobalMask(uint32_t mask);
void Audio_ListenerSetPosition(int32_t listener, double x, double y, double z);
void Audio_ListenerSetVelocity(int32_t listener, double x, double y, double z);
void Audio_ListenerSetOrientation(int32_t listener, double atX, double atY, double atZ, double upX, double upY,
                                  double upZ);

// ---- audio groups (Audio_GroupLoad: Audio_Data.h) ----
bool Audio_GroupUnload(int32_t group);
bool Audio_GroupIsLoaded(int32_t group);
double Audio_GroupGetLoadProgress(int32_t group);
std::string Audio_GroupGetName(int32_t group);
float Audio_GroupGetGain(int32_t group);
void Audio_GroupSetGain(int32_t group, float gain, int32_t milliseconds);
void Audio_GroupStopAll(int32_t group);
std::vector<int32_t> Audio_GroupGetAssetIds(int32_t group);

// ---- buses and effects (by library bus id) ----
// The new bus id, or -1.
int32_t Audio_BusCreate();
// Silent after quit; the main bus (0) is never destroyed.
void Audio_BusDestroy(int32_t bus);
void Audio_BusClearEmitters(int32_t bus);
std::vector<int32_t> Audio_BusGetEmitterIds(int32_t bus);
double Audio_BusGetParameter(int32_t bus, int32_t parameter);
void Audio_BusSetParameter(int32_t bus, int32_t parameter, double value);
double Audio_DbToLin(double decibels);
// A new effect struct of the kind (0-11) from the params struct (or null);
// null for another kind or while audio is not running.
AudioEffectStruct* Audio_EffectStructCreate(int32_t kind, ZQObjectBase* params);
double Audio_LinToDb(double linear);

// ---- sync groups ----
int32_t Audio_SyncGroupCreate(bool loop);
void Audio_SyncGroupFree(int32_t group);
int32_t Audio_SyncGroupAddSound(int32_t group, int32_t sound);
void Audio_SyncGroupPlay(int32_t group);
void Audio_SyncGroupPause(int32_t group);
void Audio_SyncGroupResume(int32_t group);
void Audio_SyncGroupStop(int32_t group);
float Audio_SyncGroupGetPlaybackPosition(int32_t group);
bool Audio_SyncGroupIsPlaying(int32_t group);
bool Audio_SyncGroupIsPaused(int32_t group);

// ---- buffer sounds, play queues and streams ----
int32_t Audio_BufferSoundCreate(int32_t buffer, int32_t format, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels);
bool Audio_BufferSoundFree(int32_t sound);
int32_t Audio_QueueCreate(int32_t format, int32_t rate, int32_t channels, int32_t events);
// The id of the voice that plays the queue, or -1.
int32_t Audio_QueueBuffer(int32_t queue, int32_t buffer, int32_t offset, int32_t length);
bool Audio_QueueFree(int32_t queue);
int32_t Audio_QueueGetNumBuffers(int32_t queue);
int32_t Audio_StreamCreate(const char* fileName);
// 1, or -1 on failure.
int32_t Audio_StreamFree(int32_t sound);

// ---- audio input ----
int32_t Audio_InputGetCount();
int32_t Audio_InputGetInfo(int32_t device);
int32_t Audio_InputStart(int32_t device);
int32_t Audio_InputStop(int32_t handle);

// ---- engine and debugging ----
bool Audio_EngineIsAvailable();
void Audio_EngineSetNumVoices(int32_t count);
void Audio_EngineSetFalloffModel(int32_t model);
// The number of active emitters.
int32_t Audio_EngineGetNumEmitters(int32_t* highest, int32_t* tableSize);
void Audio_EngineSetDebugMode(bool on);
// The library's debug-signal record, the mixer's last block while debug
// capture is on, zeroed when refused or failed. True when the library
// handed it over (its block may still be empty): it is then held, and the
// mixer keeps its next blocks from the reader, until
// Audio_EngineReleaseDebugSignal.
bool Audio_EngineAcquireDebugSignal(ZQAL_DebugSignalInfo* signal);
void Audio_EngineReleaseDebugSignal();
// One debug record per source of the library; empty when there are none,
// when refused, or when the library fails.
std::vector<ZQAL_SourceDebugInfo> Audio_EngineGetDebugInfo();

// The most voices a script may ask for: each costs a source and a share of
// the stream buffers.
constexpr int32_t Audio_MaxVoices = 1024;
