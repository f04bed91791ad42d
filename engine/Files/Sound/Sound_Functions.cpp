/*
 * Turns the script-level audio built-ins into calls on the audio interface: a handler reads its
 * RValue arguments, makes its call and writes any answer into result. Function_Sound_Register
 * walks a constant table and adds its rows in order. Rows with a known argument count go through a
 * checking wrapper, while the rows with count -1 check argc themselves. The four play built-ins
 * fill a SoundPlayParams and end in one shared call. Nothing mutable is kept here; sounds,
 * emitters and buses are reached by id through the interface, and the running state comes from
 * AudioState.
 */
#include "engine/Files/Sound/Sound_Functions.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Sound/AudioBusStruct.h"
#include "engine/Files/Sound/AudioEffectStruct.h"
#include "engine/Files/Sound/Audio_Data.h"
#include "engine/Files/Sound/Audio_InterfaceState.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/Files/Sound/Sound_PlayParams.h"
#include "engine/ZQAL/src/Audio_Main.h"

namespace {

// Upper half of a sound reference. The same value is packed by SetRef and asked for by SoundArg,
// so the two must change together.
constexpr int32_t kSoundTag = 0x1000002;
constexpr int32_t kDsMapTag = 0x2000002;

using Builtin = void (*)(RValue&, CInstance*, CInstance*, int, RValue*);

// ---- argument readers and results ----

int32_t SoundArg(const RValue* args, int i) { return Arg_GetRefChecked(args, i, kSoundTag, nullptr, true, false); }
// Makes the same call as SoundArg except for the last flag. Only audio_exists reads its argument
// this way.
int32_t SoundArgLenient(const RValue* args, int i)
{
    return Arg_GetRefChecked(args, i, kSoundTag, nullptr, true, true);
}

// Packs tag and index into one 64-bit reference, tag in the upper half. The index is not checked:
// a negative one becomes a reference like any other, so a handler that wants undefined for -1 has
// to test first, as F_SoundGetAsset does.
void SetRef(RValue& result, int32_t tag, int32_t index)
{
    result.kind = KIND_REF;
    result.flags = 0;
    // Both halves pass through uint32_t to stop sign extension. Tag 0x1000002 with index 5 gives
    // 0x0100000200000005, and with index -1 it gives 0x01000002FFFFFFFF; without the cast, -1
    // would widen to all ones and wipe out the tag. The tag is widened to 64 bits before the
    // shift, since shifting a 32-bit value by 32 is undefined.
    result.v64 = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(tag)) << 32) |
                                      static_cast<uint32_t>(index));
}

// The text is handed over as a C string, so it ends at the first zero byte even if the std::string
// is longer.
void SetString(RValue& result, const std::string& text) { RValue_AssignString(&result, text.c_str()); }

// The optional time of the gain built-ins: 0 when absent or undefined.
int32_t OptionalTime(int argc, const RValue* args, int i)
{
    // The count is tested first because args[i] may not exist. For audio_sound_gain with two
    // arguments, argc is 2 and i is 2, so the time is 0 and args[2] is never touched.
    return argc > i && args[i].Kind() != KIND_UNDEFINED ? Arg_GetInt32(args, i) : 0;
}

// ---- playing sounds ----

// Optional trailing values of the positional play built-ins, read only
// when 1 to 4 of them are given; undefined ones are skipped.
void ReadOptional(SoundPlayParams* p, int argc, const RValue* args, int required)
{
    // For audio_play_sound required is 3, so a call with 5 arguments has 2 extra values: args[3]
    // is the gain and args[4] the offset.
    const int extra = argc - required;
    // With more than 4 extra values none of them is read, not even the first four, and the clamp
    // below is skipped as well.
    if (extra < 1 || extra > 4) return;
    for (int k = 0; k < extra; ++k) {
        const int i = required + k;
        // Skipping leaves the field as the caller prepared it. A script can thus pass undefined
        // for gain and offset and still set the pitch, and an emitter's listener mask survives an
        // undefined mask argument.
        if (args[i].Kind() == KIND_UNDEFINED) continue;
        // Chosen by position after the required arguments, not by absolute index, so the three
        // callers share one optional order: gain, offset, pitch, listener mask.
        switch (k) {
        case 0: p->gain = Arg_GetReal(args, i); break;
        case 1: p->offset = Arg_GetReal(args, i); break;
        case 2: p->pitch = Arg_GetReal(args, i); break;
        // Only k == 3 gets here, because extra is at most 4. Allowing a fifth optional value would
        // need its own case, or it would overwrite the mask.
        default: p->listenerMask = Arg_GetUInt32(args, i); break;
        }
    }
    // Runs once after all values are in, also when every one of them was undefined. A call without
    // optional values returns earlier and is not clamped here.
    SoundPlayParams_Clamp(p);
}

// Common end of the play built-ins: the value Audio_SoundPlay returns replaces the -1 each of them
// stored at its start.
void Play(RValue& result, const SoundPlayParams& params) { result.InitReal(Audio_SoundPlay(params)); }

void F_AudioPlaySound(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Stored before anything is checked or read, so result already holds -1 if a later step ends
    // the call early.
    result.InitReal(-1.0);
    // This built-in is registered with count -1 and does not pass through Counted, so it tests
    // argc itself. The reads below use args[0] to args[2] without another test and rely on the
    // error call not returning.
    if (argc < 3) ReportRuntimeError("audio_play_sound requires at least 3 arguments");
    SoundPlayParams p;
    p.kind = 0;
    p.soundId = SoundArg(args, 0);
    p.priority = Arg_GetReal(args, 1);
    p.loop = Arg_GetBool(args, 2);
    // Optional values start at args[3]; the last of them, the listener mask, is args[6].
    ReadOptional(&p, argc, args, 3);
    Play(result, p);
}

void F_AudioPlaySoundOn(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    if (argc < 4) ReportRuntimeError("audio_play_sound_on requires at least 4 arguments");
    SoundPlayParams p;
    // The kind has to match the fields filled in: 2 goes with emitterIndex, 1 with a position and
    // falloff values, and 0 with neither.
    p.kind = 2;
    p.emitterIndex = Arg_GetInt32(args, 0);
    p.soundId = SoundArg(args, 1);
    // Loop comes before priority here, while audio_play_sound takes priority first. Copying the
    // reads from one handler to the other would swap the two values.
    p.loop = Arg_GetBool(args, 2);
    p.priority = Arg_GetReal(args, 3);
    // The emitter's mask is the starting value, so this must stay ahead of ReadOptional, where an
    // explicit mask in args[7] replaces it. An index that names no emitter leaves the mask alone
    // and still goes on to Audio_SoundPlay.
    if (Audio_EmitterExists(p.emitterIndex)) p.listenerMask = Audio_EmitterGetListenerMask(p.emitterIndex);
    ReadOptional(&p, argc, args, 4);
    Play(result, p);
}

void F_AudioPlaySoundAt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    if (argc < 9) ReportRuntimeError("audio_play_sound_at requires at least 9 arguments");
    SoundPlayParams p;
    p.kind = 1;
    p.soundId = SoundArg(args, 0);
    // Reads args[1] to args[3] as x, y and z. Script numbers are doubles, and the position and
    // falloff fields are narrowed to float.
    for (int i = 0; i < 3; ++i) p.position[i] = static_cast<float>(Arg_GetReal(args, 1 + i));
    p.falloffReference = static_cast<float>(Arg_GetReal(args, 4));
    p.falloffMax = static_cast<float>(Arg_GetReal(args, 5));
    p.falloffFactor = static_cast<float>(Arg_GetReal(args, 6));
    p.loop = Arg_GetBool(args, 7);
    p.priority = Arg_GetReal(args, 8);
    // Nine arguments are required, so the optional ones are args[9] to args[12], and a call with
    // 14 or more arguments has all its optional values ignored.
    ReadOptional(&p, argc, args, 9);
    Play(result, p);
}

void F_AudioPlaySoundExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    // The kind is tested before pObj, since the payload is an object pointer only for a struct.
    // args[0] can be read without a count test because the table registers this built-in through
    // Counted with exactly one argument.
    if (args[0].Kind() != KIND_STRUCT || args[0].pObj == nullptr)
        ReportRuntimeError("Error: audio_play_sound_ext -> argument must be a struct");
    SoundPlayParams p;
    // No field is set by hand and ReadOptional is not used: kind, sound, ranges and defaults are
    // all left to this call.
    SoundPlayParams_ReadFromStruct(&p, args[0].pObj);
    Play(result, p);
}

// ---- one-line adapters ----
// Each F_ below checks its count (through the registration table), reads
// its arguments and converts one interface call.

#define AUDIO_VOID(NAME, CALL)                                                                                        \
    void NAME(RValue&, CInstance*, CInstance*, int argc, RValue* args)                                                \
    {                                                                                                                 \
        (void)argc;                                                                                                   \
        (void)args;                                                                                                   \
        CALL;                                                                                                         \
    }
// SET is pasted into a body where result, argc and args are in scope, so those names are part of
// the contract with the lines below. AUDIO_VOID leaves its result parameter unnamed and result
// untouched. The casts to void quiet unused-parameter warnings for calls that take no arguments.
// Where several Arg_ readers sit in one argument list, C++ does not fix the order they run in, so
// none may depend on another, and with two bad arguments either may be reported first.
#define AUDIO_RESULT(NAME, SET)                                                                                       \
    void NAME(RValue& result, CInstance*, CInstance*, int argc, RValue* args)                                         \
    {                                                                                                                 \
        (void)argc;                                                                                                   \
        (void)args;                                                                                                   \
        SET;                                                                                                          \
    }

// Listeners.
AUDIO_VOID(F_ListenerPosition, Audio_ListenerSetPosition(0, Arg_GetReal(args, 0), Arg_GetReal(args, 1),
                                                         Arg_GetReal(args, 2)))
AUDIO_VOID(F_ListenerVelocity, Audio_ListenerSetVelocity(0, Arg_GetReal(args, 0), Arg_GetReal(args, 1),
                                                         Arg_GetReal(args, 2)))
AUDIO_VOID(F_ListenerOrientation,
           Audio_ListenerSetOrientation(0, Arg_GetReal(args, 0), Arg_GetReal(args, 1), Arg_GetReal(args, 2),
                                        Arg_GetReal(args, 3), Arg_GetReal(args, 4), Arg_GetReal(args, 5)))
AUDIO_VOID(F_ListenerSetPosition, Audio_ListenerSetPosition(Arg_GetInt32(args, 0), Arg_GetReal(args, 1),
                                                            Arg_GetReal(args, 2), Arg_GetReal(args, 3)))
AUDIO_VOID(F_ListenerSetVelocity, Audio_ListenerSetVelocity(Arg_GetInt32(args, 0), Arg_GetReal(args, 1),
                                                            Arg_GetReal(args, 2), Arg_GetReal(args, 3)))
AUDIO_VOID(F_ListenerSetOrientation,
           Audio_ListenerSetOrientation(Arg_GetInt32(args, 0), Arg_GetReal(args, 1), Arg_GetReal(args, 2),
                                        Arg_GetReal(args, 3), Arg_GetReal(args, 4), Arg_GetReal(args, 5),
                                        Arg_GetReal(args, 6)))
AUDIO_RESULT(F_ListenerGetData, result.InitInt32(Audio_ListenerGetData(Arg_GetInt32(args, 0))))
AUDIO_RESULT(F_GetListenerInfo, result.InitReal(Audio_ListenerGetInfo(Arg_GetInt32(args, 0))))
AUDIO_RESULT(F_GetListenerCount, result.InitReal(Audio_ListenerGetCount()))
AUDIO_RESULT(F_GetListenerMask, result.InitInt32(static_cast<int32_t>(Audio_ListenerGetGlobalMask())))
AUDIO_VOID(F_SetListenerMask, Audio_ListenerSetGlobalMask(Arg_GetUInt32(args, 0)))
AUDIO_VOID(F_MasterGain, Audio_ListenerSetGain(0, static_cast<float>(Arg_GetReal(args, 0))))
AUDIO_VOID(F_SetMasterGain, Audio_ListenerSetGain(Arg_GetInt32(args, 0), static_cast<float>(Arg_GetReal(args, 1))))
AUDIO_RESULT(F_GetMasterGain, result.InitReal(Audio_ListenerGetGain(Arg_GetInt32(args, 0))))

// Emitters.
AUDIO_RESULT(F_EmitterCreate, result.InitInt32(Audio_EmitterCreate()))
AUDIO_VOID(F_EmitterFree, Audio_EmitterFree(Arg_GetInt32(args, 0)))
AUDIO_RESULT(F_EmitterExists, result.InitBool(Audio_EmitterExists(Arg_GetInt32(args, 0))))

float EmitterPart(const RValue* args, bool velocity, int part)
{
    // Room for one whole vector: the getters deliver three components at a time, so a script that
    // asks for x, y and z makes three full fetches.
    float xyz[3];
    if (velocity)
        Audio_EmitterGetVelocity(Arg_GetInt32(args, 0), xyz);
    else
        Audio_EmitterGetPosition(Arg_GetInt32(args, 0), xyz);
    // part is not range-checked and must be 0, 1 or 2 for x, y or z. audio_emitter_get_vy, for
    // example, passes velocity true and part 1, and so returns xyz[1] of the velocity.
    return xyz[part];
}

// The flag picks the vector and the number picks the component: false with 0 to 2 for the
// position, true with 0 to 2 for the velocity.
AUDIO_RESULT(F_EmitterGetX, result.InitReal(EmitterPart(args, false, 0)))
AUDIO_RESULT(F_EmitterGetY, result.InitReal(EmitterPart(args, false, 1)))
AUDIO_RESULT(F_EmitterGetZ, result.InitReal(EmitterPart(args, false, 2)))
AUDIO_RESULT(F_EmitterGetVX, result.InitReal(EmitterPart(args, true, 0)))
AUDIO_RESULT(F_EmitterGetVY, result.InitReal(EmitterPart(args, true, 1)))
AUDIO_RESULT(F_EmitterGetVZ, result.InitReal(EmitterPart(args, true, 2)))
AUDIO_VOID(F_EmitterPosition, Audio_EmitterSetPosition(Arg_GetInt32(args, 0), Arg_GetReal(args, 1),
                                                       Arg_GetReal(args, 2), Arg_GetReal(args, 3)))
AUDIO_VOID(F_EmitterVelocity, Audio_EmitterSetVelocity(Arg_GetInt32(args, 0), Arg_GetReal(args, 1),
                                                       Arg_GetReal(args, 2), Arg_GetReal(args, 3)))
AUDIO_VOID(F_EmitterFalloff, Audio_EmitterSetFalloff(Arg_GetInt32(args, 0), Arg_GetReal(args, 1),
                                                     Arg_GetReal(args, 2), Arg_GetReal(args, 3)))
AUDIO_RESULT(F_EmitterGetGain, result.InitReal(Audio_EmitterGetGain(Arg_GetInt32(args, 0))))
AUDIO_VOID(F_EmitterGain,
           Audio_EmitterSetGain(Arg_GetInt32(args, 0), Arg_GetReal(args, 1), OptionalTime(argc, args, 2)))
AUDIO_RESULT(F_EmitterGetPitch, result.InitReal(Audio_EmitterGetPitch(Arg_GetInt32(args, 0))))
AUDIO_VOID(F_EmitterPitch, Audio_EmitterSetPitch(Arg_GetInt32(args, 0), Arg_GetReal(args, 1)))
AUDIO_RESULT(F_EmitterGetListenerMask,
             result.InitInt32(static_cast<int32_t>(Audio_EmitterGetListenerMask(Arg_GetInt32(args, 0)))))
AUDIO_VOID(F_EmitterSetListenerMask, Audio_EmitterSetListenerMask(Arg_GetInt32(args, 0), Arg_GetUInt32(args, 1)))

// The bus a built-in is given: an AudioBus struct, else a runtime error.
AudioBusStruct* BusArg(const char* function, const RValue* args, int index)
{
    // index is not compared with argc here; the count check in Counted has to guarantee that the
    // argument exists.
    const RValue& value = args[index];
    // pObj is looked at only for a struct. A value of another kind and a struct that
    // AudioBus_FromObject turns down both end as null and share one error.
    AudioBusStruct* bus = value.Kind() == KIND_STRUCT ? AudioBus_FromObject(value.pObj) : nullptr;
    // The number in the message counts from 0, so the second argument of audio_emitter_bus is
    // reported as argument 1. Callers dereference the returned bus without a null test and depend
    // on this error ending the call.
    if (bus == nullptr) ReportRuntimeError("%s: argument %d must be a Struct.AudioBus", function, index);
    return bus;
}

// Lets handlers pass on a lookup or creation result directly: a null object becomes undefined for
// the script. In that case only the kind is written and the payload is left as it was.
void SetStruct(RValue& result, ZQObjectBase* object)
{
    if (object != nullptr) result.InitObject(object);
    else result.kind = KIND_UNDEFINED;
}

void F_EmitterGetBus(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t bus = Audio_EmitterGetBus(Arg_GetInt32(args, 0));
    // A negative id means there is nothing to look up, and an id can also have no struct. Both
    // come out as undefined through SetStruct.
    SetStruct(result, bus >= 0 ? AudioBus_FindById(bus) : nullptr);
}

void F_EmitterBus(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t emitter = Arg_GetInt32(args, 0);
    // The interface knows buses by id, so only the id of the struct is passed on. The bus argument
    // is checked before the emitter is changed, because BusArg runs first to supply that id.
    Audio_EmitterSetBus(emitter, BusArg("audio_emitter_bus", args, 1)->GetBusId());
}

// System.
AUDIO_RESULT(F_AudioSystem, result.InitInt32(1))
AUDIO_RESULT(F_SystemIsAvailable, result.InitBool(Audio_EngineIsAvailable()))
AUDIO_RESULT(F_SystemIsInitialised, result.InitBool(true))
AUDIO_VOID(F_FalloffSetModel, Audio_EngineSetFalloffModel(Arg_GetInt32(args, 0)))
AUDIO_VOID(F_ChannelNum, Audio_EngineSetNumVoices(Arg_GetInt32(args, 0)))
AUDIO_VOID(F_AudioDebug, Audio_EngineSetDebugMode(Arg_GetBool(args, 0)))
AUDIO_VOID(F_ThrowOnError, Audio_SetThrowOnError(Arg_GetBool(args, 0)))
AUDIO_RESULT(F_LinToDb, result.InitReal(Audio_LinToDb(Arg_GetReal(args, 0))))
AUDIO_RESULT(F_DbToLin, result.InitReal(Audio_DbToLin(Arg_GetReal(args, 0))))

// Sounds and voices.
AUDIO_VOID(F_StopSound, Audio_SoundStop(Arg_GetInt32(args, 0)))
AUDIO_VOID(F_PauseSound, Audio_SoundPause(Arg_GetInt32(args, 0)))
AUDIO_VOID(F_ResumeSound, Audio_SoundResume(Arg_GetInt32(args, 0)))
AUDIO_VOID(F_PauseAll, Audio_SoundPauseAll())
AUDIO_VOID(F_ResumeAll, Audio_SoundResumeAll())
AUDIO_VOID(F_StopAll, Audio_SoundStopAll(0))
AUDIO_RESULT(F_IsPlaying, result.InitReal(Audio_SoundIsPlaying(Arg_GetInt32(args, 0)) ? 1.0 : 0.0))
AUDIO_RESULT(F_IsPaused, result.InitReal(Audio_SoundIsPaused(Arg_GetInt32(args, 0)) ? 1.0 : 0.0))
AUDIO_RESULT(F_Exists, result.InitReal(Audio_SoundExists(SoundArgLenient(args, 0)) ? 1.0 : 0.0))
AUDIO_RESULT(F_IsPlayable, result.InitReal(Audio_SoundExists(Arg_GetInt32(args, 0)) ? 1.0 : 0.0))
AUDIO_RESULT(F_GetName, SetString(result, Audio_SoundGetName(Arg_GetInt32(args, 0))))
AUDIO_RESULT(F_GetType, result.InitReal(Audio_SoundGetType(Arg_GetInt32(args, 0))))
AUDIO_RESULT(F_SoundLength, result.InitReal(Audio_SoundGetDuration(Arg_GetInt32(args, 0))))
AUDIO_VOID(F_SoundGain,
           Audio_SoundSetGain(Arg_GetInt32(args, 0), Arg_GetFloat(args, 1), OptionalTime(argc, args, 2)))
AUDIO_RESULT(F_SoundGetGain, result.InitReal(Audio_SoundGetGain(Arg_GetInt32(args, 0))))
AUDIO_VOID(F_SoundPitch, Audio_SoundSetPitch(Arg_GetInt32(args, 0), Arg_GetFloat(args, 1)))
AUDIO_RESULT(F_SoundGetPitch, result.InitReal(Audio_SoundGetPitch(Arg_GetInt32(args, 0))))
AUDIO_VOID(F_SetTrackPosition, Audio_SoundSetPlaybackPosition(Arg_GetInt32(args, 0), Arg_GetFloat(args, 1)))
AUDIO_RESULT(F_GetTrackPosition, result.InitReal(Audio_SoundGetPlaybackPosition(Arg_GetInt32(args, 0))))
AUDIO_VOID(F_SoundSetListenerMask, Audio_SoundSetListenerMask(Arg_GetInt32(args, 0), Arg_GetUInt32(args, 1)))
AUDIO_RESULT(F_SoundGetListenerMask,
             result.InitInt32(static_cast<int32_t>(Audio_SoundGetListenerMask(Arg_GetInt32(args, 0)))))
AUDIO_VOID(F_SoundLoop, Audio_LoopSetState(Arg_GetInt32(args, 0), Arg_GetBool(args, 1)))
AUDIO_RESULT(F_SoundGetLoop, result.InitBool(Audio_LoopGetState(Arg_GetInt32(args, 0))))
AUDIO_VOID(F_SoundLoopStart, Audio_LoopSetStart(Arg_GetInt32(args, 0), Arg_GetReal(args, 1)))
AUDIO_RESULT(F_SoundGetLoopStart, result.InitReal(Audio_LoopGetStart(Arg_GetInt32(args, 0))))
AUDIO_VOID(F_SoundLoopEnd, Audio_LoopSetEnd(Arg_GetInt32(args, 0), Arg_GetReal(args, 1)))
AUDIO_RESULT(F_SoundGetLoopEnd, result.InitReal(Audio_LoopGetEnd(Arg_GetInt32(args, 0))))
AUDIO_RESULT(F_SoundGetAudioGroup, result.InitInt32(Audio_SoundGetGroupId(Arg_GetInt32(args, 0))))

void F_SoundGetAsset(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t sound = Audio_SoundGetIdFromVoice(Arg_GetInt32(args, 0));
    // -1 stands for no sound behind the voice. It must be caught here, since SetRef would pack it
    // into a reference that looks like a real sound.
    if (sound == -1)
        result.kind = KIND_UNDEFINED;
    else
        SetRef(result, kSoundTag, sound);
}

// Deprecated music built-ins: each only says so.
void Deprecated(const char* name) { DebugConsole.Output("%s :: deprecated function\n", name); }
// The table still checks the argument count of these built-ins, so a wrong count keeps the notice
// from being printed; the values themselves are not read. audio_music_is_playing also answers
// false, and its two steps are wrapped in parentheses because the preprocessor would otherwise
// take the comma between them as the start of a third macro argument.
AUDIO_VOID(F_PlayMusic, Deprecated("audio_play_music"))
AUDIO_VOID(F_StopMusic, Deprecated("audio_stop_music"))
AUDIO_VOID(F_PauseMusic, Deprecated("audio_pause_music"))
AUDIO_VOID(F_ResumeMusic, Deprecated("audio_resume_music"))
AUDIO_RESULT(F_MusicIsPlaying, (Deprecated("audio_music_is_playing"), result.InitBool(false)))
AUDIO_VOID(F_MusicGain, Deprecated("audio_music_gain"))

// Audio groups.
AUDIO_RESULT(F_GroupLoad, result.InitBool(Audio_GroupLoad(Arg_GetInt32(args, 0))))
AUDIO_RESULT(F_GroupUnload, result.InitBool(Audio_GroupUnload(Arg_GetInt32(args, 0))))
AUDIO_RESULT(F_GroupIsLoaded, result.InitBool(Audio_GroupIsLoaded(Arg_GetInt32(args, 0))))
AUDIO_RESULT(F_GroupLoadProgress, result.InitReal(Audio_GroupGetLoadProgress(Arg_GetInt32(args, 0))))
AUDIO_RESULT(F_GroupName, SetString(result, Audio_GroupGetName(Arg_GetInt32(args, 0))))
AUDIO_VOID(F_GroupStopAll, Audio_GroupStopAll(Arg_GetInt32(args, 0)))
AUDIO_VOID(F_GroupSetGain,
           Audio_GroupSetGain(Arg_GetInt32(args, 0), Arg_GetFloat(args, 1), OptionalTime(argc, args, 2)))
AUDIO_RESULT(F_GroupGetGain, result.InitReal(Audio_GroupGetGain(Arg_GetInt32(args, 0))))

void F_GroupGetAssets(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Held in a named vector so that the data pointer stays valid through the call below. For an
    // empty list the count is 0 and data() may be null.
    const std::vector<int32_t> ids = Audio_GroupGetAssetIds(Arg_GetInt32(args, 0));
    CreateArrayOfInt32s(&result, static_cast<int32_t>(ids.size()), ids.data());
}

// Buffer sounds, play queues and streams.
void F_CreateBufferSound(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // A buffer sound gets the same tag as any other sound, which is the tag SoundArg asks for when
    // the play built-ins read their sound argument.
    SetRef(result, kSoundTag,
           Audio_BufferSoundCreate(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                   Arg_GetInt32(args, 3), Arg_GetInt32(args, 4), Arg_GetInt32(args, 5)));
}

AUDIO_RESULT(F_FreeBufferSound, result.InitBool(Audio_BufferSoundFree(Arg_GetInt32(args, 0))))
AUDIO_RESULT(F_CreatePlayQueue,
             result.InitInt32(Audio_QueueCreate(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), 1)))
AUDIO_RESULT(F_FreePlayQueue, result.InitBool(Audio_QueueFree(Arg_GetInt32(args, 0))))
AUDIO_RESULT(F_QueueSound, result.InitInt32(Audio_QueueBuffer(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1),
                                                              Arg_GetInt32(args, 2), Arg_GetInt32(args, 3))))

void F_CreateStream(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // A stream is returned under the sound tag too, so scripts handle it as a sound and not as a
    // separate type.
    SetRef(result, kSoundTag, Audio_StreamCreate(Arg_GetString(args, 0)));
}

AUDIO_RESULT(F_DestroyStream, result.InitReal(Audio_StreamFree(Arg_GetInt32(args, 0))))

// Recording; refused as a live wallpaper.
void RefuseInWallpaper(const char* name)
{
    // The test is made on each call and not at registration, so the recording built-ins exist in
    // every mode and fail only when used.
    if (LiveWallpaperMode) ReportRuntimeError("Error :: %s invalid in a Live Wallpaper\n", name);
}

void F_StartRecording(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Stands before the argument is read and the input is started, so a refused call has not
    // touched the recorder.
    RefuseInWallpaper("audio_start_recording");
    result.InitInt32(Audio_InputStart(Arg_GetInt32(args, 0)));
}

void F_StopRecording(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RefuseInWallpaper("audio_stop_recording");
    result.InitInt32(Audio_InputStop(Arg_GetInt32(args, 0)));
}

void F_GetRecorderCount(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // Answers 0 in a live wallpaper where the other three recording built-ins raise an error. A
    // script that loops over the recorders then has nothing to visit and never reaches the refused
    // calls.
    result.InitInt32(LiveWallpaperMode ? 0 : Audio_InputGetCount());
}

void F_GetRecorderInfo(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RefuseInWallpaper("audio_get_recorder_info");
    // The id returned is that of a map, so it is packed with kDsMapTag; the sound tag would make
    // it a reference of the wrong type.
    SetRef(result, kDsMapTag, Audio_InputGetInfo(Arg_GetInt32(args, 0)));
}

// Sync groups.
AUDIO_RESULT(F_CreateSyncGroup, result.InitInt32(Audio_SyncGroupCreate(Arg_GetInt32(args, 0) > 0)))
AUDIO_VOID(F_DestroySyncGroup, Audio_SyncGroupFree(Arg_GetInt32(args, 0)))
AUDIO_RESULT(F_PlayInSyncGroup, result.InitInt32(Audio_SyncGroupAddSound(Arg_GetInt32(args, 0), SoundArg(args, 1))))
AUDIO_VOID(F_StartSyncGroup, Audio_SyncGroupPlay(Arg_GetInt32(args, 0)))
AUDIO_VOID(F_PauseSyncGroup, Audio_SyncGroupPause(Arg_GetInt32(args, 0)))
AUDIO_VOID(F_ResumeSyncGroup, Audio_SyncGroupResume(Arg_GetInt32(args, 0)))
AUDIO_VOID(F_StopSyncGroup, Audio_SyncGroupStop(Arg_GetInt32(args, 0)))
AUDIO_RESULT(F_SyncGroupGetTrackPos, result.InitReal(Audio_SyncGroupGetPlaybackPosition(Arg_GetInt32(args, 0))))
AUDIO_VOID(F_SyncGroupDebug, (void)0)
AUDIO_RESULT(F_SyncGroupIsPlaying, result.InitBool(Audio_SyncGroupIsPlaying(Arg_GetInt32(args, 0))))
AUDIO_RESULT(F_SyncGroupIsPaused, result.InitBool(Audio_SyncGroupIsPaused(Arg_GetInt32(args, 0))))

// Buses and effects.
void F_BusCreate(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // AudioBus_Create is reached only if the guard agrees. With audio switched off the script gets
    // undefined silently; with audio not running it also gets undefined, and the warning is logged
    // once for this name until the state is set again. The string is both the name in the warning
    // and the key that holds back repeats, so it should stay unique to this caller.
    SetStruct(result, AudioState_Allow("Audio_BusCreate") ? AudioBus_Create() : nullptr);
}

void F_BusGetEmitters(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::vector<int32_t> ids = Audio_BusGetEmitterIds(BusArg("audio_bus_get_emitters", args, 0)->GetBusId());
    // CreateArrayOfReals takes doubles, so the ids are copied into a second vector; a double holds
    // each 32-bit integer exactly. Scripts therefore see reals here, while audio_group_get_assets
    // returns 32-bit integers.
    std::vector<double> reals(ids.begin(), ids.end());
    CreateArrayOfReals(&result, static_cast<int32_t>(reals.size()), reals.data());
}

void F_BusClearEmitters(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The struct itself is not changed here; the interface is told to clear by bus id.
    Audio_BusClearEmitters(BusArg("audio_bus_clear_emitters", args, 0)->GetBusId());
}

void F_EffectCreate(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Registered with count -1, so this is the only count test. Arguments after the second are
    // ignored.
    if (argc < 1) ReportRuntimeError("audio_effect_create requires at least 1 argument");
    const int32_t kind = Arg_GetInt32(args, 0);
    // argc is tested first so that args[1] is not read when absent. A second argument that is not
    // a struct is no error: it counts as no parameters, the same as leaving it out.
    ZQObjectBase* params = argc >= 2 && args[1].Kind() == KIND_STRUCT ? args[1].pObj : nullptr;
    SetStruct(result, Audio_EffectStructCreate(kind, params));
}

#undef AUDIO_VOID
#undef AUDIO_RESULT

// Built-ins of a fixed count (optional trailing arguments allowed up to
// most) are checked before they run.
template <Builtin F, int Least, int Most>
void Counted(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    // When the count is refused, F does not run and result is not written here. argc is passed on
    // unchanged because handlers with an optional time use it to see whether that argument was
    // given.
    if (Arg_CheckCount(argc, Least, Most)) F(result, self, other, argc, args);
}

// One row of the registration table. The function is a plain pointer without attached data, which
// is why the count limits are baked into a Counted instance and not stored beside it.
struct Entry {
    const char* name;
    Builtin function;
    // -1 marks the four handlers that take a varying number of arguments and check argc
    // themselves. For the others it is the least count, also where one more argument is allowed.
    int32_t argCount;
};

// Builds a row for an exact count. N is written once and serves as the lower limit, the upper
// limit and the registered count, so the three cannot drift apart.
template <Builtin F, int N>
constexpr Entry Fixed(const char* name)
{
    // Each F and N pair gives its own Counted function, so two built-ins with the same count still
    // have different addresses to register. F must be known at compile time, hence named functions
    // from the macros and not capturing lambdas.
    return {name, &Counted<F, N, N>, N};
}

// Builds a row for the gain built-ins, whose last argument may be left out.
template <Builtin F, int N>
constexpr Entry WithTime(const char* name)
{
    // audio_sound_gain with N = 2 accepts 2 or 3 arguments and is registered with 2. The missing
    // third one is turned into time 0 by OptionalTime.
    return {name, &Counted<F, N, N + 1>, N};
}

// The registration order fixes the built-ins' registry indices.
const Entry kEntries[] = {
    Fixed<F_ListenerPosition, 3>("audio_listener_position"),
    Fixed<F_ListenerVelocity, 3>("audio_listener_velocity"),
    Fixed<F_ListenerOrientation, 6>("audio_listener_orientation"),
    Fixed<F_EmitterCreate, 0>("audio_emitter_create"),
    Fixed<F_EmitterFree, 1>("audio_emitter_free"),
    Fixed<F_EmitterExists, 1>("audio_emitter_exists"),
    Fixed<F_EmitterGetX, 1>("audio_emitter_get_x"),
    Fixed<F_EmitterGetY, 1>("audio_emitter_get_y"),
    Fixed<F_EmitterGetZ, 1>("audio_emitter_get_z"),
    Fixed<F_EmitterPosition, 4>("audio_emitter_position"),
    Fixed<F_EmitterGetVX, 1>("audio_emitter_get_vx"),
    Fixed<F_EmitterGetVY, 1>("audio_emitter_get_vy"),
    Fixed<F_EmitterGetVZ, 1>("audio_emitter_get_vz"),
    Fixed<F_EmitterVelocity, 4>("audio_emitter_velocity"),
    Fixed<F_EmitterFalloff, 4>("audio_emitter_falloff"),
    Fixed<F_EmitterGetGain, 1>("audio_emitter_get_gain"),
    WithTime<F_EmitterGain, 2>("audio_emitter_gain"),
    Fixed<F_EmitterGetPitch, 1>("audio_emitter_get_pitch"),
    Fixed<F_EmitterPitch, 2>("audio_emitter_pitch"),
    Fixed<F_EmitterGetListenerMask, 1>("audio_emitter_get_listener_mask"),
    Fixed<F_EmitterSetListenerMask, 2>("audio_emitter_set_listener_mask"),
    Fixed<F_EmitterGetBus, 1>("audio_emitter_get_bus"),
    Fixed<F_EmitterBus, 2>("audio_emitter_bus"),
    Fixed<F_AudioSystem, 0>("audio_system"),
    {"audio_play_sound", &F_AudioPlaySound, -1},
    {"audio_play_sound_on", &F_AudioPlaySoundOn, -1},
    {"audio_play_sound_at", &F_AudioPlaySoundAt, -1},
    Fixed<F_AudioPlaySoundExt, 1>("audio_play_sound_ext"),
    Fixed<F_FalloffSetModel, 1>("audio_falloff_set_model"),
    Fixed<F_StopSound, 1>("audio_stop_sound"),
    Fixed<F_PauseSound, 1>("audio_pause_sound"),
    Fixed<F_ResumeSound, 1>("audio_resume_sound"),
    Fixed<F_PauseAll, 0>("audio_pause_all"),
    Fixed<F_ResumeAll, 0>("audio_resume_all"),
    Fixed<F_IsPlaying, 1>("audio_is_playing"),
    Fixed<F_IsPaused, 1>("audio_is_paused"),
    Fixed<F_Exists, 1>("audio_exists"),
    Fixed<F_SystemIsAvailable, 0>("audio_system_is_available"),
    Fixed<F_SystemIsInitialised, 0>("audio_system_is_initialised"),
    Fixed<F_IsPlayable, 1>("audio_sound_is_playable"),
    Fixed<F_MasterGain, 1>("audio_master_gain"),
    Fixed<F_GetType, 1>("audio_get_type"),
    Fixed<F_ChannelNum, 1>("audio_channel_num"),
    Fixed<F_PlayMusic, 2>("audio_play_music"),
    Fixed<F_StopMusic, 0>("audio_stop_music"),
    Fixed<F_PauseMusic, 0>("audio_pause_music"),
    Fixed<F_ResumeMusic, 0>("audio_resume_music"),
    Fixed<F_MusicIsPlaying, 0>("audio_music_is_playing"),
    Fixed<F_MusicGain, 2>("audio_music_gain"),
    WithTime<F_SoundGain, 2>("audio_sound_gain"),
    Fixed<F_SoundPitch, 2>("audio_sound_pitch"),
    Fixed<F_StopAll, 0>("audio_stop_all"),
    Fixed<F_SoundLength, 1>("audio_sound_length"),
    Fixed<F_ListenerSetPosition, 4>("audio_listener_set_position"),
    Fixed<F_ListenerSetVelocity, 4>("audio_listener_set_velocity"),
    Fixed<F_ListenerSetOrientation, 7>("audio_listener_set_orientation"),
    Fixed<F_ListenerGetData, 1>("audio_listener_get_data"),
    Fixed<F_SetMasterGain, 2>("audio_set_master_gain"),
    Fixed<F_GetMasterGain, 1>("audio_get_master_gain"),
    Fixed<F_SoundGetGain, 1>("audio_sound_get_gain"),
    Fixed<F_SoundGetPitch, 1>("audio_sound_get_pitch"),
    Fixed<F_GetName, 1>("audio_get_name"),
    Fixed<F_SoundGetAsset, 1>("audio_sound_get_asset"),
    Fixed<F_SetTrackPosition, 2>("audio_sound_set_track_position"),
    Fixed<F_GetTrackPosition, 1>("audio_sound_get_track_position"),
    Fixed<F_SoundLoop, 2>("audio_sound_loop"),
    Fixed<F_SoundGetLoop, 1>("audio_sound_get_loop"),
    Fixed<F_SoundLoopStart, 2>("audio_sound_loop_start"),
    Fixed<F_SoundGetLoopStart, 1>("audio_sound_get_loop_start"),
    Fixed<F_SoundLoopEnd, 2>("audio_sound_loop_end"),
    Fixed<F_SoundGetLoopEnd, 1>("audio_sound_get_loop_end"),
    Fixed<F_GroupLoad, 1>("audio_group_load"),
    Fixed<F_GroupUnload, 1>("audio_group_unload"),
    Fixed<F_GroupIsLoaded, 1>("audio_group_is_loaded"),
    Fixed<F_GroupLoadProgress, 1>("audio_group_load_progress"),
    Fixed<F_GroupName, 1>("audio_group_name"),
    Fixed<F_GroupStopAll, 1>("audio_group_stop_all"),
    WithTime<F_GroupSetGain, 2>("audio_group_set_gain"),
    Fixed<F_GroupGetGain, 1>("audio_group_get_gain"),
    Fixed<F_GroupGetAssets, 1>("audio_group_get_assets"),
    Fixed<F_SoundGetAudioGroup, 1>("audio_sound_get_audio_group"),
    Fixed<F_CreateBufferSound, 6>("audio_create_buffer_sound"),
    Fixed<F_FreeBufferSound, 1>("audio_free_buffer_sound"),
    Fixed<F_CreatePlayQueue, 3>("audio_create_play_queue"),
    Fixed<F_FreePlayQueue, 1>("audio_free_play_queue"),
    Fixed<F_QueueSound, 4>("audio_queue_sound"),
    Fixed<F_StartRecording, 1>("audio_start_recording"),
    Fixed<F_StopRecording, 1>("audio_stop_recording"),
    Fixed<F_GetRecorderCount, 0>("audio_get_recorder_count"),
    Fixed<F_GetRecorderInfo, 1>("audio_get_recorder_info"),
    Fixed<F_SoundGetListenerMask, 1>("audio_sound_get_listener_mask"),
    Fixed<F_SoundSetListenerMask, 2>("audio_sound_set_listener_mask"),
    Fixed<F_GetListenerMask, 0>("audio_get_listener_mask"),
    Fixed<F_SetListenerMask, 1>("audio_set_listener_mask"),
    Fixed<F_GetListenerInfo, 1>("audio_get_listener_info"),
    Fixed<F_GetListenerCount, 0>("audio_get_listener_count"),
    Fixed<F_CreateSyncGroup, 1>("audio_create_sync_group"),
    Fixed<F_DestroySyncGroup, 1>("audio_destroy_sync_group"),
    Fixed<F_PlayInSyncGroup, 2>("audio_play_in_sync_group"),
    Fixed<F_StartSyncGroup, 1>("audio_start_sync_group"),
    Fixed<F_PauseSyncGroup, 1>("audio_pause_sync_group"),
    Fixed<F_ResumeSyncGroup, 1>("audio_resume_sync_group"),
    Fixed<F_StopSyncGroup, 1>("audio_stop_sync_group"),
    Fixed<F_SyncGroupGetTrackPos, 1>("audio_sync_group_get_track_pos"),
    Fixed<F_SyncGroupDebug, 1>("audio_sync_group_debug"),
    Fixed<F_SyncGroupIsPlaying, 1>("audio_sync_group_is_playing"),
    Fixed<F_SyncGroupIsPaused, 1>("audio_sync_group_is_paused"),
    Fixed<F_CreateStream, 1>("audio_create_stream"),
    Fixed<F_DestroyStream, 1>("audio_destroy_stream"),
    Fixed<F_BusCreate, 0>("audio_bus_create"),
    {"audio_effect_create", &F_EffectCreate, -1},
    Fixed<F_BusGetEmitters, 1>("audio_bus_get_emitters"),
    Fixed<F_BusClearEmitters, 1>("audio_bus_clear_emitters"),
    Fixed<F_AudioDebug, 1>("audio_debug"),
    Fixed<F_ThrowOnError, 1>("audio_throw_on_error"),
    Fixed<F_LinToDb, 1>("lin_to_db"),
    Fixed<F_DbToLin, 1>("db_to_lin"),
};


} // namespace

// audio_bus_main: the main bus struct, undefined while audio is not running.
// The bus outlives a run of the game in this process, for the next run that
// starts audio; a run without audio must not find the old run's bus.
static bool GetBusMain(CInstance*, int32_t, RValue* out)
{
    // The state is compared directly and not through AudioState_Allow, so reading the variable
    // before audio runs logs no warning. Any state other than 1 gives undefined, as does a null
    // main bus.
    SetStruct(*out, AudioState_Get() == 1 ? AudioBus_GetMain() : nullptr);
    // True in both cases, because undefined is a valid value of this variable and not a failed
    // read.
    return true;
}

void Function_Sound_Register()
{
    // Adds the rows strictly in table order. A row inserted in the middle would move the index of
    // every built-in after it, so a new one belongs at the end.
    for (const Entry& entry : kEntries) Function_Add(entry.name, entry.function, entry.argCount, true);
    // Binds a getter and no stored value: the main bus is looked up when GetBusMain is called, so
    // registering does not require audio to have started.
    Variable_BuiltIn_Bind("audio_bus_main", &GetBusMain, nullptr);
}
