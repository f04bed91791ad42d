// The flat interface's emitter and listener families.

#include <cfloat>
#include <cmath>

#include "engine/ZQAL/src/AudioEmitter.h"
#include "engine/ZQAL/src/AudioListener.h"
#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/Audio_Playback.h"
#include "engine/ZQAL/src/MixerBus.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

namespace {

// The emitter calls look up an index in the emitter table, store the new setting on the emitter
// and, for falloff, gain, pitch and listener mask, pass it on to the voices already sounding. The
// listener calls work the same way on one listener at index 0. These helpers store the error text
// and return the code for a failed lookup.
int32_t FailNoEmitter() { return Audio_FailInvalidIndex("Index did not map to an existing audio emitter"); }
int32_t FailNoEmitterBus() { return Audio_FailInvalidIndex("Handle did not map to an existing audio bus"); }

// An emitter can be found in the table and still be inactive; it then counts as missing, so a
// freed index fails like one that never existed.
AudioEmitter* InUse(int32_t index)
{
    AudioEmitter* emitter = AudioEmitters_Find(index);
    return emitter != nullptr && emitter->active ? emitter : nullptr;
}

// The line number is a parameter so that the report names the place of the call, not this wrapper.
void CheckEmitters(const char* step, const char* function, int32_t line)
{
    Audio_CheckALError(step, AudioSource_Main, function, line);
}

// The emitter's voices that still take changes.
template <class Op>
void ForSoundingVoices(AudioEmitter* emitter, Op op)
{
    // Voices on their way to a stop are left out, so a change to the emitter doesn't disturb them.
    // Null entries and inactive voices are skipped as well.
    for (AudioNoise* voice : emitter->GetVoices())
        if (voice != nullptr && voice->active && !voice->stopping) op(voice);
}

// Looks up the emitter and runs op only if it is in use. The result of op is ignored, so an error
// inside it can't change the OK returned here; setters report their audio errors through
// CheckEmitters instead.
template <class Op>
int32_t WithEmitter(int32_t index, Op op)
{
    AudioEmitter* emitter = InUse(index);
    if (emitter == nullptr) return FailNoEmitter();
    op(emitter);
    return ZQAL_RESULT_OK;
}

} // namespace

// ---- emitters ----------------------------------------------------------------------------------

int32_t ZQAL_EmitterCreate(int32_t* index)
{
    if (index == nullptr) return Audio_FailNullParameter();
    *index = AudioEmitters_Create();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_EmitterExists(int32_t index, uint8_t* flag)
{
    // A bad index is a valid question here: it gives flag 0 with an OK result, and only a null
    // output pointer fails.
    if (flag == nullptr) return Audio_FailNullParameter();
    *flag = InUse(index) != nullptr ? 1 : 0;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_EmitterFree(int32_t index) { return AudioEmitters_Free(index) ? ZQAL_RESULT_OK : FailNoEmitter(); }

int32_t ZQAL_EmitterGetBus(int32_t index, int32_t* bus)
{
    if (bus == nullptr) return Audio_FailNullParameter();
    const AudioEmitter* emitter = InUse(index);
    if (emitter == nullptr) return FailNoEmitter();
    // An emitter may be in use without having a bus, so the pointer is tested before its id is
    // read.
    if (emitter->GetBus() == nullptr) return FailNoEmitterBus();
    *bus = emitter->GetBus()->GetId();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_EmitterSetBus(int32_t index, int32_t bus)
{
    BusRegistry* registry = BusRegistry_Get();
    if (registry == nullptr)
        return Audio_SetLastError(ZQAL_RESULT_UNINITIALISED, "Audio mixer has not been initialised");
    // The checks run mixer, emitter, bus, and the first to fail sets the error text. Routing
    // happens only after all three pass, so a failed call leaves the emitter on its present bus.
    AudioEmitter* emitter = InUse(index);
    if (emitter == nullptr) return FailNoEmitter();
    MixerBus* target = registry->FindBus(bus);
    if (target == nullptr) return FailNoEmitterBus();
    registry->RouteEmitter(emitter, target);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_EmitterGetGain(int32_t index, float* gain)
{
    if (gain == nullptr) return Audio_FailNullParameter();
    // This is the gain at the moment of the call. During a fade started by ZQAL_EmitterSetGain it
    // can differ from the target that was asked for.
    return WithEmitter(index, [&](AudioEmitter* e) { *gain = e->gain.GetCurrent(); });
}

int32_t ZQAL_EmitterGetPitch(int32_t index, float* pitch)
{
    if (pitch == nullptr) return Audio_FailNullParameter();
    return WithEmitter(index, [&](AudioEmitter* e) { *pitch = e->pitch; });
}

int32_t ZQAL_EmitterGetListenerMask(int32_t index, uint32_t* mask)
{
    if (mask == nullptr) return Audio_FailNullParameter();
    // The mask is stored signed and handed out unsigned with the same bits, so a stored -1 reads
    // as 0xFFFFFFFF.
    return WithEmitter(index, [&](AudioEmitter* e) { *mask = static_cast<uint32_t>(e->listenerMask); });
}

int32_t ZQAL_EmitterGetPosition(int32_t index, float* x, float* y, float* z)
{
    // All three pointers are checked before any is written, so the caller never gets part of a
    // position.
    if (x == nullptr || y == nullptr || z == nullptr) return Audio_FailNullParameter();
    return WithEmitter(index, [&](AudioEmitter* e) {
        *x = e->position[0];
        *y = e->position[1];
        *z = e->position[2];
    });
}

int32_t ZQAL_EmitterGetVelocity(int32_t index, float* x, float* y, float* z)
{
    if (x == nullptr || y == nullptr || z == nullptr) return Audio_FailNullParameter();
    return WithEmitter(index, [&](AudioEmitter* e) {
        *x = e->velocity[0];
        *y = e->velocity[1];
        *z = e->velocity[2];
    });
}

int32_t ZQAL_EmitterSetPosition(int32_t index, float x, float y, float z)
{
    // Only the emitter's own fields change here; this call sends nothing to the sources, unlike
    // the falloff, gain and pitch setters below.
    return WithEmitter(index, [&](AudioEmitter* e) {
        e->position[0] = x;
        e->position[1] = y;
        e->position[2] = z;
    });
}

int32_t ZQAL_EmitterSetVelocity(int32_t index, float x, float y, float z)
{
    return WithEmitter(index, [&](AudioEmitter* e) {
        e->velocity[0] = x;
        e->velocity[1] = y;
        e->velocity[2] = z;
    });
}

int32_t ZQAL_EmitterSetFalloff(int32_t index, float reference, float maximum, float factor)
{
    return WithEmitter(index, [&](AudioEmitter* e) {
        // The values are kept on the emitter first, so they are recorded even when it has no
        // sounding voice.
        e->falloffReference = reference;
        e->falloffMax = maximum;
        e->falloffFactor = factor;
        ForSoundingVoices(e, [&](AudioNoise* voice) {
            const uint32_t source = voice->SourceName();
            // Source name 0 means there is no source to set. The return leaves only this voice's
            // lambda, and the loop goes on to the next one.
            if (source == 0) return;
            ZQOpenAL::SourceSetFloat(source, AL_REFERENCE_DISTANCE, reference);
            // Each of the three settings is checked straight after it is made, so a reported error
            // can be tied to its own step.
            CheckEmitters("Setting source reference distance", "ZQAL_EmitterSetFalloff", __LINE__);
            ZQOpenAL::SourceSetFloat(source, AL_MAX_DISTANCE, maximum);
            CheckEmitters("Setting source max distance", "ZQAL_EmitterSetFalloff", __LINE__);
            ZQOpenAL::SourceSetFloat(source, AL_ROLLOFF_FACTOR, factor);
            CheckEmitters("Setting source rolloff factor", "ZQAL_EmitterSetFalloff", __LINE__);
        });
    });
}

int32_t ZQAL_EmitterSetGain(int32_t index, float gain, int32_t milliseconds)
{
    return WithEmitter(index, [&](AudioEmitter* e) {
        // The comparison is written so that NaN falls to 0 along with negative gains. A negative
        // time becomes 0 too: a gain of -0.5 over -20 ms ends up as SetTarget(0, 0).
        e->gain.SetTarget(gain > 0.0f ? gain : 0.0f, milliseconds > 0 ? milliseconds : 0);
        ForSoundingVoices(e, [&](AudioNoise* voice) {
            // The source gets the gain the voice reports, not the argument, since the argument is
            // the emitter's target and may belong to a fade that has yet to run.
            ZQOpenAL::SourceSetFloat(voice->SourceName(), AL_GAIN, voice->GetGain());
            CheckEmitters("Setting source gain", "ZQAL_EmitterSetGain", __LINE__);
        });
    });
}

int32_t ZQAL_EmitterSetPitch(int32_t index, double pitch)
{
    if (!(pitch >= DBL_MIN)) pitch = DBL_MIN;
    return WithEmitter(index, [&](AudioEmitter* e) {
        e->pitch = static_cast<float>(pitch);
        // As with gain, the emitter's field is written before the loop, and each source then gets
        // the pitch its own voice reports.
        ForSoundingVoices(e, [&](AudioNoise* voice) {
            ZQOpenAL::SourceSetFloat(voice->SourceName(), AL_PITCH, voice->GetPitch());
            CheckEmitters("Setting source pitch", "ZQAL_EmitterSetPitch", __LINE__);
        });
    });
}

int32_t ZQAL_EmitterSetListenerMask(int32_t index, uint32_t mask)
{
    return WithEmitter(index, [&](AudioEmitter* e) {
        e->listenerMask = static_cast<int32_t>(mask);
        // Sounding voices take the new mask at once, in the signed form just stored on the
        // emitter.
        ForSoundingVoices(e, [&](AudioNoise* voice) { Audio_SetNoiseListenerMask(voice, e->listenerMask); });
    });
}

// ---- the listener ------------------------------------------------------------------------------

namespace {

// Guards the listener calls that take an index. A missing listener is reported before a bad index,
// and 0 is the only index accepted. As with WithEmitter, op returns nothing and the result is OK
// once it has run.
template <class Op>
int32_t WithListener(int32_t index, Op op)
{
    AudioListener* listener = AudioListener_Get();
    if (listener == nullptr)
        return Audio_SetLastError(ZQAL_RESULT_UNINITIALISED, "Audio listener has not been initialised");
    if (index != 0) return Audio_FailInvalidIndex("Index did not map to an existing audio listener");
    op(listener);
    return ZQAL_RESULT_OK;
}

} // namespace

int32_t ZQAL_ListenerGetCount(int32_t* count)
{
    // The count is fixed at 1 and doesn't depend on the listener having been created, so an OK
    // here doesn't mean that the other listener calls will succeed.
    if (count == nullptr) return Audio_FailNullParameter();
    *count = 1;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_ListenerGetInfo(int32_t index, ZQAL_ListenerInfo* info)
{
    if (info == nullptr) return Audio_FailNullParameter();
    return WithListener(index, [&](AudioListener*) {
        // The name is a string literal, so the pointer stays valid for the whole run and must not
        // be freed. Since WithListener lets only index 0 through, the mask is 1 << 0, which is 1.
        info->name = "default";
        info->mask = 1 << index;
        info->index = index;
    });
}

int32_t ZQAL_ListenerGetData(int32_t index, float values[12])
{
    if (values == nullptr) return Audio_FailNullParameter();
    return WithListener(index, [&](AudioListener* listener) {
        // The order of this array fixes the layout the caller sees, with part p starting at p * 3.
        // Look-at is part 2, so its z value lands in values[8], and up fills values[9] to
        // values[11]. The array parameter is really a pointer, so the caller must provide room for
        // all twelve floats.
        const float* parts[4] = {listener->GetPosition(), listener->GetVelocity(), listener->GetAt(),
                                 listener->GetUp()};
        for (int p = 0; p < 4; ++p)
            for (int i = 0; i < 3; ++i) values[p * 3 + i] = parts[p][i];
    });
}

int32_t ZQAL_ListenerGetGain(int32_t index, float* gain)
{
    if (gain == nullptr) return Audio_FailNullParameter();
    return WithListener(index, [&](AudioListener* listener) { *gain = listener->GetGain(); });
}

int32_t ZQAL_ListenerSetGain(int32_t index, float gain)
{
    // The negated test also catches NaN, which fails every comparison, so the listener is never
    // handed a negative or NaN gain.
    if (!(gain >= 0.0f)) gain = 0.0f;
    return WithListener(index, [&](AudioListener* listener) { listener->SetGain(gain); });
}

int32_t ZQAL_ListenerSetPosition(int32_t index, float x, float y, float z)
{
    return WithListener(index, [&](AudioListener* listener) { listener->SetPosition(x, y, z); });
}

int32_t ZQAL_ListenerSetVelocity(int32_t index, float x, float y, float z)
{
    return WithListener(index, [&](AudioListener* listener) { listener->SetVelocity(x, y, z); });
}

int32_t ZQAL_ListenerSetOrientation(int32_t index, float atX, float atY, float atZ, float upX, float upY, float upZ)
{
    // Look-at and up go over in one call, so the listener isn't left with a new direction and an
    // old up vector between two calls.
    return WithListener(index,
                        [&](AudioListener* listener) { listener->SetOrientation(atX, atY, atZ, upX, upY, upZ); });
}

int32_t ZQAL_ListenerGetGlobalMask(uint32_t* mask)
{
    if (mask == nullptr) return Audio_FailNullParameter();
    *mask = static_cast<uint32_t>(AudioListener_GetGlobalMask());
    return ZQAL_RESULT_OK;
}

// The global mask is reached through free functions, not the listener object, so this call and its
// getter need no listener and take no index. The cast keeps the bits as they are.
int32_t ZQAL_ListenerSetGlobalMask(uint32_t mask)
{
    AudioListener_SetGlobalMask(static_cast<int32_t>(mask));
    return ZQAL_RESULT_OK;
}
