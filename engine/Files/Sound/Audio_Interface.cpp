// The guarded wrappers of the engine audio interface and its error policy.

#include "engine/Files/Sound/Audio_Interface.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <unordered_set>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Sound/AudioEffectStruct.h"
#include "engine/Files/Sound/Audio_InterfaceState.h"
#include "engine/ZQAL/src/Audio_Main.h"

namespace {

// A map entry whose value is its number.
constexpr const char* NoText = nullptr;

// Calls the library when the guard lets it: out starts at the default and
// keeps whatever the library wrote.
template <class T, class Call>
T Query(const char* name, T fallback, Call call)
{
    // Holding the fallback here lets one return serve three cases: the guard refuses, the library
    // fails without writing, or it writes a value. Refused, Audio_SoundGetDuration gives back -1.0
    // with the library untouched.
    T out = fallback;
    // The checked code is dropped, so a caller of Query can't tell a failure from a real value
    // equal to the fallback. Wrappers that must tell them apart call AudioState_Allow and
    // Audio_CheckResult themselves.
    if (AudioState_Allow(name)) Audio_CheckResult(call(&out));
    return out;
}

// For calls with no value to hand back: a refused call has no effect on the library, and a failed
// one shows up only through Audio_CheckResult. Wrappers that fill caller memory through it must
// set their defaults first.
template <class Call>
void Command(const char* name, Call call)
{
    if (AudioState_Allow(name)) Audio_CheckResult(call());
}

// Fits library questions that take one id and answer in a byte. Any nonzero byte is true. A
// refused call, or a failure that writes nothing, reads as false, so false does not prove that the
// id exists.
bool Flag(const char* name, int32_t (*call)(int32_t, uint8_t*), int32_t id)
{
    return Query<uint8_t>(name, 0, [&](uint8_t* out) { return call(id, out); }) != 0;
}

} // namespace

// ---- error policy ---------------------------------------------------------------------------------

int32_t Audio_CheckResult(int32_t code)
{
    // The code comes back unchanged from each branch, so callers can still compare it with
    // ZQAL_RESULT_OK after it has been reported.
    switch (code) {
    case ZQAL_RESULT_OK:
    // No data is quiet but is not OK: a caller that tests for ZQAL_RESULT_OK takes its failure
    // path without any message from here.
    case ZQAL_RESULT_NO_DATA: return code;
    case ZQAL_RESULT_INVALID_OPERATION:
    case ZQAL_RESULT_INVALID_INDEX:
    // The library's text goes in as an argument of "%s", not as the format, so a percent sign in
    // it, say from a file name, is printed and not interpreted.
    case ZQAL_RESULT_INVALID_VALUE: Audio_ReportError("%s", ZQAL_GetLastError()); return code;
    case ZQAL_RESULT_FAILED:
    case ZQAL_RESULT_UNINITIALISED:
    case ZQAL_RESULT_NULL_PARAMETER:
    // These four warn whatever the throw-on-error flag says, because they bypass
    // Audio_ReportError.
    case ZQAL_RESULT_INVALID_VOICE: ReportWarning("Error: %s", ZQAL_GetLastError()); return code;
    // A code outside the list gets a fixed text, as the library's last error may not belong to it.
    default: Audio_ReportError("%s", "Unknown zqal error - please report this as a bug!\n"); return code;
    }
}

// Formats once, then picks the channel from the flag at the time of the call. Callers in this file
// still return a default afterwards, since with the flag off this is just a warning and control
// comes back to them.
void Audio_ReportError(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts a longer message to 1023 characters plus the terminator, so the buffer can't
    // overflow. The finished text is then passed on through "%s" so that it is not formatted a
    // second time.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (AudioState_ThrowOnError())
        ReportRuntimeError("%s", text);
    else
        ReportWarning("Error: %s", text);
}

void Audio_SetThrowOnError(bool on) { AudioState_SetThrowOnError(on); }
bool Audio_GetThrowOnError() { return AudioState_ThrowOnError(); }
int32_t Audio_GetState() { return AudioState_Get(); }
// Reads the runner's option and not the audio state, so the answer does not depend on whether
// audio has started or quit.
bool Audio_IsSwitchedOff() { return Runner_NoAudio(); }

// ---- sounds and voices ----------------------------------------------------------------------------

bool Audio_SoundExists(int32_t sound) { return Flag("Audio_SoundExists", ZQAL_AudioExists, sound); }

// The fallback is negative because 0 could be taken for the length of an empty sound.
float Audio_SoundGetDuration(int32_t sound)
{
    return Query<float>("Audio_SoundGetDuration", -1.0f, [&](float* out) { return ZQAL_AudioGetDuration(sound, out); });
}

float Audio_SoundGetGain(int32_t id)
{
    return Query<float>("Audio_SoundGetGain", 0.0f, [&](float* out) { return ZQAL_AudioGetGain(id, out); });
}

int32_t Audio_SoundGetGroupId(int32_t sound)
{
    return Query<int32_t>("Audio_SoundGetGroupId", -1, [&](int32_t* out) { return ZQAL_AudioGetGroupId(sound, out); });
}

// Goes from a playing voice back to the asset it plays; -1 is the fallback because 0 could be a
// valid index.
int32_t Audio_SoundGetIdFromVoice(int32_t voice)
{
    return Query<int32_t>("Audio_SoundGetIdFromVoice", -1,
                          [&](int32_t* out) { return ZQAL_AudioGetAssetId(voice, out); });
}

// The library hands this mask over as a signed int32, and the cast back keeps the bits: a mask
// with just the top bit set arrives as -2147483648 and leaves as 2147483648. The emitter version
// needs no cast, as its library call is unsigned.
uint32_t Audio_SoundGetListenerMask(int32_t id)
{
    return static_cast<uint32_t>(Query<int32_t>("Audio_SoundGetListenerMask", 0,
                                                [&](int32_t* out) { return ZQAL_AudioGetListenerMask(id, out); }));
}

std::string Audio_SoundGetName(int32_t sound)
{
    // The pointer stays null both when the guard refuses and when the library writes no name, and
    // both end as "<undefined>". The std::string result is a copy, so callers do not depend on how
    // long the library keeps its text.
    const char* name = Query<const char*>("Audio_SoundGetName", nullptr,
                                          [&](const char** out) { return ZQAL_AudioGetName(sound, out); });
    return name != nullptr ? name : "<undefined>";
}

// The fallback is 1, the neutral factor, so a caller that multiplies by it changes nothing; 0
// would wipe out the product.
float Audio_SoundGetPitch(int32_t id)
{
    return Query<float>("Audio_SoundGetPitch", 1.0f, [&](float* out) { return ZQAL_AudioGetPitch(id, out); });
}

float Audio_SoundGetPlaybackPosition(int32_t id)
{
    return Query<float>("Audio_SoundGetPlaybackPosition", 0.0f,
                        [&](float* out) { return ZQAL_AudioGetPlaybackPosition(id, out); });
}

int32_t Audio_SoundGetType(int32_t sound)
{
    // Written out instead of using Query because 0 is a real answer here: a failure has to become
    // -1, and Query would return the byte's starting 0.
    if (!AudioState_Allow("Audio_SoundGetType")) return -1;
    uint8_t streamed = 0;
    if (Audio_CheckResult(ZQAL_AudioGetType(sound, &streamed)) != ZQAL_RESULT_OK) return -1;
    return streamed;
}

bool Audio_SoundIsPaused(int32_t id) { return Flag("Audio_SoundIsPaused", ZQAL_AudioIsPaused, id); }
bool Audio_SoundIsPlaying(int32_t id) { return Flag("Audio_SoundIsPlaying", ZQAL_AudioIsPlaying, id); }

// Reads the count, makes room, then lets the library fill the list. The vector grows but does not
// shrink: with 5 ids, a list of 2 becomes 5 long; with 3 ids, a list of 10 stays 10 long and
// entries 3 to 9 are not cleared here. Reuse of the list must allow for such a tail.
void Audio_SoundList(std::vector<int32_t>* ids)
{
    if (!AudioState_Allow("Audio_SoundList")) return;
    int32_t count = 0;
    if (Audio_CheckResult(ZQAL_AudioGetCount(&count)) != ZQAL_RESULT_OK) return;
    // The room must be there before ZQAL_AudioGetIds runs, as that call is given a bare pointer
    // and no length. No sound may be added between the two library calls.
    if (ids->size() < static_cast<size_t>(count)) ids->resize(static_cast<size_t>(count), 0);
    // With no sounds and an empty list there is nothing to fill, and data() of an empty vector may
    // be null.
    if (ids->empty()) return;
    Audio_CheckResult(ZQAL_AudioGetIds(ids->data()));
}

void Audio_SoundPause(int32_t id) { Command("Audio_SoundPause", [&] { return ZQAL_AudioPause(id); }); }
void Audio_SoundResume(int32_t id) { Command("Audio_SoundResume", [&] { return ZQAL_AudioResume(id); }); }
void Audio_SoundPauseAll() { Command("Audio_SoundPauseAll", [] { return ZQAL_AudioPauseAll(); }); }
void Audio_SoundResumeAll() { Command("Audio_SoundResumeAll", [] { return ZQAL_AudioResumeAll(); }); }

// Checks a sound's file on disk before its first play, then asks the library for a voice. Sounds
// without a path, and streams already seen, go straight to the play call.
int32_t Audio_SoundPlay(const SoundPlayParams& params)
{
    if (!AudioState_Allow("Audio_SoundPlay")) return -1;
    const char* path = nullptr;
    // A failure here is reported but does not end the play: path stays null, the file check is
    // skipped and ZQAL_AudioPlay gives its own verdict.
    Audio_CheckResult(ZQAL_AudioGetPath(params.soundId, &path));
    // The lookup among the bundle files is done until it succeeds once for this sound id; later
    // plays save the cost.
    if (path != nullptr && !AudioState_StreamKnown(params.soundId)) {
        if (!AudioState_BundleFileExists(path)) {
            Audio_ReportError("Failed to find streamed sound with path '%s'\n", path);
            // Reached when throw-on-error is off and the report was a warning. The id is not
            // remembered, so the next play looks for the file again.
            return -1;
        }
        AudioState_RememberStream(params.soundId);
    }
    // Remains -1 if the library fails without writing a voice.
    int32_t voice = -1;
    Audio_CheckResult(ZQAL_AudioPlay(&params, &voice));
    return voice;
}

void Audio_SoundSetGain(int32_t id, float gain, int32_t milliseconds)
{
    Command("Audio_SoundSetGain", [&] { return ZQAL_AudioSetGain(id, gain, milliseconds); });
}

void Audio_SoundSetListenerMask(int32_t id, uint32_t mask)
{
    // The cast only changes the type to the signed one the library takes;
    // Audio_SoundGetListenerMask reverses it.
    Command("Audio_SoundSetListenerMask",
            [&] { return ZQAL_AudioSetListenerMask(id, static_cast<int32_t>(mask)); });
}

void Audio_SoundSetPitch(int32_t id, float pitch)
{
    Command("Audio_SoundSetPitch", [&] { return ZQAL_AudioSetPitch(id, pitch); });
}

void Audio_SoundSetPlaybackPosition(int32_t id, float seconds)
{
    Command("Audio_SoundSetPlaybackPosition", [&] { return ZQAL_AudioSetPlaybackPosition(id, seconds); });
}

void Audio_SoundStop(int32_t id) { Command("Audio_SoundStop", [&] { return ZQAL_AudioStop(id); }); }

void Audio_SoundStopAll(int32_t flag)
{
    // Folds any nonzero flag to 1, so 5 reaches the library as 1.
    Command("Audio_SoundStopAll", [&] { return ZQAL_AudioStopAll(flag != 0 ? 1 : 0); });
}

int32_t Audio_Find(const char* name)
{
    if (!AudioState_Allow("Audio_Find")) return -1;
    int32_t index = -1;
    // The result code skips Audio_CheckResult on purpose of the contract: a name without a match
    // is an ordinary answer, so it ends as -1 and raises no script error even while throw-on-error
    // is on.
    ZQAL_AudioFind(name, &index);
    return index;
}

double Audio_LoopGetStart(int32_t id)
{
    return Query<double>("Audio_LoopGetStart", 0.0, [&](double* out) { return ZQAL_AudioGetLoopStart(id, out); });
}

double Audio_LoopGetEnd(int32_t id)
{
    return Query<double>("Audio_LoopGetEnd", 0.0, [&](double* out) { return ZQAL_AudioGetLoopEnd(id, out); });
}

bool Audio_LoopGetState(int32_t voice) { return Flag("Audio_LoopGetState", ZQAL_AudioGetLoopState, voice); }

void Audio_LoopSetStart(int32_t id, double seconds)
{
    Command("Audio_LoopSetStart", [&] { return ZQAL_AudioSetLoopStart(id, seconds); });
}

void Audio_LoopSetEnd(int32_t id, double seconds)
{
    Command("Audio_LoopSetEnd", [&] { return ZQAL_AudioSetLoopEnd(id, seconds); });
}

void Audio_LoopSetState(int32_t voice, bool on)
{
    Command("Audio_LoopSetState", [&] { return ZQAL_AudioSetLoopState(voice, on ? 1 : 0); });
}

// ---- emitters -------------------------------------------------------------------------------------

int32_t Audio_EmitterCreate()
{
    // The new id comes back through the out value; -1 tells the caller that no emitter was made.
    return Query<int32_t>("Audio_EmitterCreate", -1, [](int32_t* out) { return ZQAL_EmitterCreate(out); });
}

bool Audio_EmitterExists(int32_t emitter) { return Flag("Audio_EmitterExists", ZQAL_EmitterExists, emitter); }

void Audio_EmitterFree(int32_t emitter) { Command("Audio_EmitterFree", [&] { return ZQAL_EmitterFree(emitter); }); }

int32_t Audio_EmitterGetBus(int32_t emitter)
{
    return Query<int32_t>("Audio_EmitterGetBus", -1, [&](int32_t* out) { return ZQAL_EmitterGetBus(emitter, out); });
}

void Audio_EmitterSetBus(int32_t emitter, int32_t bus)
{
    Command("Audio_EmitterSetBus", [&] { return ZQAL_EmitterSetBus(emitter, bus); });
}

float Audio_EmitterGetGain(int32_t emitter)
{
    return Query<float>("Audio_EmitterGetGain", 0.0f, [&](float* out) { return ZQAL_EmitterGetGain(emitter, out); });
}

// Gain is narrowed to float for the library, while Audio_EmitterSetPitch passes its double through
// unchanged.
void Audio_EmitterSetGain(int32_t emitter, double gain, int32_t milliseconds)
{
    Command("Audio_EmitterSetGain",
            [&] { return ZQAL_EmitterSetGain(emitter, static_cast<float>(gain), milliseconds); });
}

float Audio_EmitterGetPitch(int32_t emitter)
{
    return Query<float>("Audio_EmitterGetPitch", 1.0f, [&](float* out) { return ZQAL_EmitterGetPitch(emitter, out); });
}

void Audio_EmitterSetPitch(int32_t emitter, double pitch)
{
    Command("Audio_EmitterSetPitch", [&] { return ZQAL_EmitterSetPitch(emitter, pitch); });
}

uint32_t Audio_EmitterGetListenerMask(int32_t emitter)
{
    // The fallback is 1, a mask with just its lowest bit set, unlike the 0 that sounds and the
    // global listener mask fall back to.
    return Query<uint32_t>("Audio_EmitterGetListenerMask", 1,
                           [&](uint32_t* out) { return ZQAL_EmitterGetListenerMask(emitter, out); });
}

void Audio_EmitterSetListenerMask(int32_t emitter, uint32_t mask)
{
    Command("Audio_EmitterSetListenerMask", [&] { return ZQAL_EmitterSetListenerMask(emitter, mask); });
}

void Audio_EmitterGetPosition(int32_t emitter, float xyz[3])
{
    // Command has no fallback, so the zeros must be written first; after a refused call the caller
    // reads (0, 0, 0) and not stale memory. The array must hold three floats.
    xyz[0] = xyz[1] = xyz[2] = 0.0f;
    Command("Audio_EmitterGetPosition", [&] { return ZQAL_EmitterGetPosition(emitter, &xyz[0], &xyz[1], &xyz[2]); });
}

void Audio_EmitterGetVelocity(int32_t emitter, float xyz[3])
{
    xyz[0] = xyz[1] = xyz[2] = 0.0f;
    Command("Audio_EmitterGetVelocity", [&] { return ZQAL_EmitterGetVelocity(emitter, &xyz[0], &xyz[1], &xyz[2]); });
}

void Audio_EmitterSetPosition(int32_t emitter, double x, double y, double z)
{
    // Coordinates lose precision beyond float's 24 bits: 16777217.0 arrives as 16777216.
    Command("Audio_EmitterSetPosition", [&] {
        return ZQAL_EmitterSetPosition(emitter, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    });
}

void Audio_EmitterSetVelocity(int32_t emitter, double x, double y, double z)
{
    Command("Audio_EmitterSetVelocity", [&] {
        return ZQAL_EmitterSetVelocity(emitter, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    });
}

void Audio_EmitterSetFalloff(int32_t emitter, double reference, double maximum, double factor)
{
    Command("Audio_EmitterSetFalloff", [&] {
        return ZQAL_EmitterSetFalloff(emitter, static_cast<float>(reference), static_cast<float>(maximum),
                                      static_cast<float>(factor));
    });
}

// ---- listeners ------------------------------------------------------------------------------------

int32_t Audio_ListenerGetCount()
{
    return Query<int32_t>("Audio_ListenerGetCount", 0, [](int32_t* out) { return ZQAL_ListenerGetCount(out); });
}

// Copies the listener's twelve floats into a new map under fixed keys. Each successful call
// creates another map, which nothing here destroys, so the caller has to.
int32_t Audio_ListenerGetData(int32_t listener)
{
    if (!AudioState_Allow("Audio_ListenerGetData")) return -1;
    float v[12] = {};
    // The map is created after this test, so a failed call leaves no map behind.
    if (Audio_CheckResult(ZQAL_ListenerGetData(listener, v)) != ZQAL_RESULT_OK) return -1;
    // The order of the keys must match the order of the floats: v[3] is stored as "vx" and v[9] as
    // "up_x". Moving a key would silently mislabel the values.
    const char* keys[12] = {"x", "y", "z", "vx", "vy", "vz", "lookat_x", "lookat_y", "lookat_z", "up_x", "up_y", "up_z"};
    const int32_t map = CreateDsMap(0);
    for (int i = 0; i < 12; ++i) DsMap_AddReal(map, keys[i], v[i]);
    return map;
}

int32_t Audio_ListenerGetInfo(int32_t listener)
{
    if (!AudioState_Allow("Audio_ListenerGetInfo")) return -1;
    ZQAL_ListenerInfo info{};
    if (Audio_CheckResult(ZQAL_ListenerGetInfo(listener, &info)) != ZQAL_RESULT_OK) return -1;
    // The leading 3 counts the entries, each a key, a number and a text; a new entry must raise
    // it. A null text marks a numeric entry, and the casts make the numbers doubles like the 0.0
    // beside the name.
    return CreateDsMap(3, "name", 0.0, info.name, "mask", static_cast<double>(info.mask), NoText, "index",
                       static_cast<double>(info.index), NoText);
}

float Audio_ListenerGetGain(int32_t listener)
{
    return Query<float>("Audio_ListenerGetGain", 0.0f, [&](float* out) { return ZQAL_ListenerGetGain(listener, out); });
}

void Audio_ListenerSetGain(int32_t listener, float gain)
{
    Command("Audio_ListenerSetGain", [&] { return ZQAL_ListenerSetGain(listener, gain); });
}

uint32_t Audio_ListenerGetGlobalMask()
{
    return Query<uint32_t>("Audio_ListenerGetGlobalMask", 0,
                           [](uint32_t* out) { return ZQAL_ListenerGetGlobalMask(out); });
}

void Audio_ListenerSetGlobalMask(uint32_t mask)
{
    Command("Audio_ListenerSetGlobalMask", [&] { return ZQAL_ListenerSetGlobalMask(mask); });
}

void Audio_ListenerSetPosition(int32_t listener, double x, double y, double z)
{
    Command("Audio_ListenerSetPosition", [&] {
        return ZQAL_ListenerSetPosition(listener, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    });
}

void Audio_ListenerSetVelocity(int32_t listener, double x, double y, double z)
{
    Command("Audio_ListenerSetVelocity", [&] {
        return ZQAL_ListenerSetVelocity(listener, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    });
}

// Takes the look-at vector first and the up vector second, the same order as the last six values
// in Audio_ListenerGetData.
void Audio_ListenerSetOrientation(int32_t listener, double atX, double atY, double atZ, double upX, double upY,
                                  double upZ)
{
    Command("Audio_ListenerSetOrientation", [&] {
        return ZQAL_ListenerSetOrientation(listener, static_cast<float>(atX), static_cast<float>(atY),
                                           static_cast<float>(atZ), static_cast<float>(upX), static_cast<float>(upY),
                                           static_cast<float>(upZ));
    });
}

// ---- audio groups ---------------------------------------------------------------------------------

bool Audio_GroupUnload(int32_t group)
{
    if (!AudioState_Allow("Audio_GroupUnload")) return false;
    // True means plain OK; the quiet no-data code gives false as well.
    return Audio_CheckResult(ZQAL_GroupUnload(group)) == ZQAL_RESULT_OK;
}

bool Audio_GroupIsLoaded(int32_t group)
{
    // State 2 alone counts as loaded. Any other state, and the fallback 0 of a refused call, gives
    // false, so a caller polling this can't tell "still loading" from "refused".
    return Query<int32_t>("Audio_GroupIsLoaded", 0, [&](int32_t* out) { return ZQAL_GroupGetState(group, out); }) ==
           2;
}

double Audio_GroupGetLoadProgress(int32_t group)
{
    return Query<double>("Audio_GroupGetLoadProgress", 0.0,
                         [&](double* out) { return ZQAL_GroupGetLoadProgress(group, out); });
}

std::string Audio_GroupGetName(int32_t group)
{
    const char* name =
        Query<const char*>("Audio_GroupGetName", nullptr, [&](const char** out) { return ZQAL_GroupGetName(group, out); });
    return name != nullptr ? name : "<undefined>";
}

float Audio_GroupGetGain(int32_t group)
{
    return Query<float>("Audio_GroupGetGain", 0.0f, [&](float* out) { return ZQAL_GroupGetGain(group, out); });
}

void Audio_GroupSetGain(int32_t group, float gain, int32_t milliseconds)
{
    Command("Audio_GroupSetGain", [&] { return ZQAL_GroupSetGain(group, gain, milliseconds); });
}

void Audio_GroupStopAll(int32_t group) { Command("Audio_GroupStopAll", [&] { return ZQAL_GroupStopAll(group); }); }

// Asks for the count, sizes the vector to it, then has the library fill it. An empty result can
// mean an empty group, a refused call or a failure.
std::vector<int32_t> Audio_GroupGetAssetIds(int32_t group)
{
    std::vector<int32_t> ids;
    if (!AudioState_Allow("Audio_GroupGetAssetIds")) return ids;
    int32_t count = 0;
    // A count of 0 or less stops here, before the cast to size_t could turn a negative count into
    // a huge size.
    if (Audio_CheckResult(ZQAL_GroupGetNumAssets(group, &count)) != ZQAL_RESULT_OK || count <= 0) return ids;
    ids.resize(static_cast<size_t>(count));
    // After the resize a count of 3 has produced {0, 0, 0}; clearing on failure keeps those
    // placeholders from passing as real ids.
    if (Audio_CheckResult(ZQAL_GroupGetAssetIds(group, ids.data())) != ZQAL_RESULT_OK) ids.clear();
    return ids;
}

// ---- buses ------------------------------------------------------------------------------------------

int32_t Audio_BusCreate()
{
    return Query<int32_t>("Audio_BusCreate", -1, [](int32_t* out) { return ZQAL_BusCreate(out); });
}

// The quiet exits come before Command, whose guard would warn about a call made after audio has
// quit. A call before audio starts (state 0) is not covered by them and still meets the guard.
void Audio_BusDestroy(int32_t bus)
{
    // Bus structs die late in shutdown, after audio has quit.
    if (Audio_IsSwitchedOff() || AudioState_Get() == 2) return;
    // Bus 0 is the main bus, which must outlive the others, so a request to destroy it is dropped
    // without a message.
    if (bus == 0) return;
    Command("Audio_BusDestroy", [&] { return ZQAL_BusDestroy(bus, 0); });
}

void Audio_BusClearEmitters(int32_t bus)
{
    Command("Audio_BusClearEmitters", [&] { return ZQAL_BusClearEmitters(bus); });
}

// Works by the same count, resize and fill steps as Audio_GroupGetAssetIds, with the same rule
// that a failed fill returns an empty vector instead of zeros.
std::vector<int32_t> Audio_BusGetEmitterIds(int32_t bus)
{
    std::vector<int32_t> ids;
    if (!AudioState_Allow("Audio_BusGetEmitterIds")) return ids;
    int32_t count = 0;
    if (Audio_CheckResult(ZQAL_BusGetNumEmitters(bus, &count)) != ZQAL_RESULT_OK || count <= 0) return ids;
    ids.resize(static_cast<size_t>(count));
    if (Audio_CheckResult(ZQAL_BusGetEmitterIds(bus, ids.data())) != ZQAL_RESULT_OK) ids.clear();
    return ids;
}

double Audio_BusGetParameter(int32_t bus, int32_t parameter)
{
    return Query<double>("Audio_BusGetParameter", 0.0,
                         [&](double* out) { return ZQAL_BusGetParameter(bus, parameter, out); });
}

void Audio_BusSetParameter(int32_t bus, int32_t parameter, double value)
{
    Command("Audio_BusSetParameter", [&] { return ZQAL_BusSetParameter(bus, parameter, value); });
}

// Adds just the guard: the kind and params go unchecked to AudioEffectStruct_Create, so its null
// and the null of a refused call look alike to the caller.
AudioEffectStruct* Audio_EffectStructCreate(int32_t kind, ZQObjectBase* params)
{
    if (!AudioState_Allow("Audio_EffectStructCreate")) return nullptr;
    return AudioEffectStruct_Create(kind, params);
}

// Goes through the guard although it is plain arithmetic, so its answer depends on audio running:
// 0 dB, a linear gain of 1, comes back as 0 when refused. Both ways the value passes through a
// float, so the double result has float precision.
double Audio_DbToLin(double decibels)
{
    return Query<float>("Audio_DbToLin", 0.0f,
                        [&](float* out) { return ZQAL_DbToLin(static_cast<float>(decibels), out); });
}

double Audio_LinToDb(double linear)
{
    // Minus infinity is the decibel value of a linear gain of 0, which makes this fallback agree
    // with the 0 of Audio_DbToLin. Callers must be ready for a result that is not finite.
    return Query<float>("Audio_LinToDb", -std::numeric_limits<float>::infinity(),
                        [&](float* out) { return ZQAL_LinToDb(static_cast<float>(linear), out); });
}

// ---- sync groups ------------------------------------------------------------------------------------

int32_t Audio_SyncGroupCreate(bool loop)
{
    return Query<int32_t>("Audio_SyncGroupCreate", -1,
                          [&](int32_t* out) { return ZQAL_SyncGroupCreate(loop ? 1 : 0, out); });
}

void Audio_SyncGroupFree(int32_t group) { Command("Audio_SyncGroupFree", [&] { return ZQAL_SyncGroupFree(group); }); }

int32_t Audio_SyncGroupAddSound(int32_t group, int32_t sound)
{
    // Returns what the library writes for the added sound, or -1 if it writes nothing, so callers
    // should test for -1 before using it as an id.
    return Query<int32_t>("Audio_SyncGroupAddSound", -1,
                          [&](int32_t* out) { return ZQAL_SyncGroupAddSound(group, sound, out); });
}

void Audio_SyncGroupPlay(int32_t group) { Command("Audio_SyncGroupPlay", [&] { return ZQAL_SyncGroupPlay(group); }); }
void Audio_SyncGroupPause(int32_t group)
{
    Command("Audio_SyncGroupPause", [&] { return ZQAL_SyncGroupPause(group); });
}
void Audio_SyncGroupResume(int32_t group)
{
    Command("Audio_SyncGroupResume", [&] { return ZQAL_SyncGroupResume(group); });
}
void Audio_SyncGroupStop(int32_t group) { Command("Audio_SyncGroupStop", [&] { return ZQAL_SyncGroupStop(group); }); }

float Audio_SyncGroupGetPlaybackPosition(int32_t group)
{
    return Query<float>("Audio_SyncGroupGetPlaybackPosition", 0.0f,
                        [&](float* out) { return ZQAL_SyncGroupGetPlaybackPosition(group, out); });
}

bool Audio_SyncGroupIsPlaying(int32_t group)
{
    // False covers a stopped group, an unknown one and a refused call.
    return Flag("Audio_SyncGroupIsPlaying", ZQAL_SyncGroupIsPlaying, group);
}

bool Audio_SyncGroupIsPaused(int32_t group) { return Flag("Audio_SyncGroupIsPaused", ZQAL_SyncGroupIsPaused, group); }

// ---- audio input ------------------------------------------------------------------------------------

int32_t Audio_InputGetCount()
{
    return Query<int32_t>("Audio_InputGetCount", 0, [](int32_t* out) { return ZQAL_InputGetCount(out); });
}

int32_t Audio_InputGetInfo(int32_t device)
{
    if (!AudioState_Allow("Audio_InputGetInfo")) return -1;
    // Stays null if the library succeeds without giving a name. The map call replaces a null,
    // because a null text there would turn the name into a numeric entry.
    const char* name = nullptr;
    // As in the listener queries, no map is made until the library has answered OK.
    if (Audio_CheckResult(ZQAL_InputGetName(device, &name)) != ZQAL_RESULT_OK) return -1;
    // The format recordings arrive in: 16-bit signed mono at 16 kHz.
    return CreateDsMap(5, "name", 0.0, name != NoText ? name : "", "index", static_cast<double>(device), NoText,
                       "data_format", 4.0, NoText, "sample_rate", 16000.0, NoText, "channels", 0.0, NoText);
}

int32_t Audio_InputStart(int32_t device)
{
    return Query<int32_t>("Audio_InputStart", -1, [&](int32_t* out) { return ZQAL_InputStart(device, out); });
}

int32_t Audio_InputStop(int32_t handle)
{
    if (!AudioState_Allow("Audio_InputStop")) return -1;
    // Reduces the library's codes to 0 or -1; the details of a failure have already gone out
    // through Audio_CheckResult.
    return Audio_CheckResult(ZQAL_InputStop(handle)) == ZQAL_RESULT_OK ? 0 : -1;
}

// ---- engine and debugging ---------------------------------------------------------------------------

bool Audio_EngineIsAvailable()
{
    // Uses Query directly because Flag expects an id to pass along. While the guard refuses, the
    // answer is false.
    return Query<uint8_t>("Audio_EngineIsAvailable", 0, [](uint8_t* out) { return ZQAL_EngineIsAvailable(out); }) != 0;
}

void Audio_EngineSetNumVoices(int32_t count)
{
    // Caps the request silently: 5000 becomes 1024, while 1024 and anything lower goes to the
    // library as given.
    if (count > Audio_MaxVoices) count = Audio_MaxVoices;
    Command("Audio_EngineSetNumVoices", [&] { return ZQAL_EngineSetNumVoices(count); });
}

void Audio_EngineSetFalloffModel(int32_t model)
{
    Command("Audio_EngineSetFalloffModel", [&] { return ZQAL_EngineSetFalloffModel(model); });
}

int32_t Audio_EngineGetNumEmitters(int32_t* highest, int32_t* tableSize)
{
    *highest = -1;
    *tableSize = 0;
    // Query's fallback covers just the returned count, which is why the two outputs are set
    // beforehand: a refused call gives 0 with highest at -1 and a table size of 0. Both pointers
    // are written without a test, so neither may be null.
    return Query<int32_t>("Audio_EngineGetNumEmitters", 0,
                          [&](int32_t* out) { return ZQAL_EngineGetNumEmitters(highest, tableSize, out); });
}

void Audio_EngineSetDebugMode(bool on)
{
    // The guard comes before the overlay switch, so a refused call leaves the overlay as it was.
    // Once past it, the overlay changes even if the library then reports an error.
    if (!AudioState_Allow("Audio_EngineSetDebugMode")) return;
    DebugOverlay_SetAudioDebug(on);
    Audio_CheckResult(ZQAL_EngineSetDebugMode(on ? 1 : 0));
}

bool Audio_EngineAcquireDebugSignal(ZQAL_DebugSignalInfo* signal)
{
    *signal = ZQAL_DebugSignalInfo{};
    // The record was cleared before this test, so a refused caller does not see values from an
    // earlier signal.
    if (!AudioState_Allow("Audio_EngineAcquireDebugSignal")) return false;
    // A true result must be paired with Audio_EngineReleaseDebugSignal. On failure the record is
    // cleared again, since the library may have written part of it.
    if (Audio_CheckResult(ZQAL_EngineAcquireDebugSignal(signal)) == ZQAL_RESULT_OK) return true;
    *signal = ZQAL_DebugSignalInfo{};
    return false;
}

void Audio_EngineReleaseDebugSignal()
{
    Command("Audio_EngineReleaseDebugSignal", [] { return ZQAL_EngineReleaseDebugSignal(); });
}

// Takes a snapshot in two library calls, count then records, so the number of sources must not
// grow between them.
std::vector<ZQAL_SourceDebugInfo> Audio_EngineGetDebugInfo()
{
    std::vector<ZQAL_SourceDebugInfo> records;
    if (!AudioState_Allow("Audio_EngineGetDebugInfo")) return records;
    int32_t count = 0;
    if (Audio_CheckResult(ZQAL_EngineGetNumSources(&count)) != ZQAL_RESULT_OK || count <= 0) return records;
    records.resize(static_cast<size_t>(count));
    // Records that were sized but not properly filled are dropped, so a caller can loop over the
    // result without checking for failure.
    if (Audio_CheckResult(ZQAL_EngineGetDebugInfo(records.data())) != ZQAL_RESULT_OK) records.clear();
    return records;
}
