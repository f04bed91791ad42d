/*
 * Turns a script's struct of play options into the fields of one play request and brings the
 * numbers into range. Each option is looked up by name and converted only when the struct has it,
 * so the caller's defaults survive for the rest. Gain, offset and pitch are clamped as soon as
 * they are read. An emitter wins over a position, and a listener mask is read last so that it
 * replaces the one taken from the emitter.
 */
#include "engine/Files/Sound/Sound_PlayParams.h"

#include <cfloat>

#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/Audio_Main.h"

namespace {

// The own member's value, or null when the struct has none.
const RValue* Member(ZQObjectBase* object, const char* name, RValue* scratch)
{
    // The lookup's own answer is ignored, so an unset scratch is the only sign of a missing
    // member; without this reset an earlier value could pass for this one.
    scratch->SetUnset();
    JS_GetOwnProperty(object, scratch, name);
    return scratch->Kind() == KIND_UNSET ? nullptr : scratch;
}

void ReadFloat(ZQObjectBase* object, const char* name, float* field)
{
    RValue v;
    if (const RValue* member = Member(object, name, &v)) *field = static_cast<float>(RValue_ToReal(member));
}

} // namespace

void SoundPlayParams_Clamp(SoundPlayParams* params)
{
    // The tests are negated so that NaN, which fails every comparison, is replaced as well.
    if (!(params->gain > 0.0)) params->gain = 0.0;
    // Exactly -1 passes through untouched, while -0.5 becomes 0.
    if (params->offset != -1.0 && !(params->offset > 0.0)) params->offset = 0.0;
    if (!(params->pitch > DBL_MIN)) params->pitch = DBL_MIN;
}

void SoundPlayParams_ReadFromStruct(SoundPlayParams* params, ZQObjectBase* object)
{
    RValue v;
    if (const RValue* m = Member(object, "sound", &v)) params->soundId = RValue_ToInt32(m);
    if (const RValue* m = Member(object, "priority", &v)) params->priority = RValue_ToReal(m);
    if (const RValue* m = Member(object, "loop", &v)) params->loop = RValue_ToBool(m);
    if (const RValue* m = Member(object, "gain", &v)) params->gain = RValue_ToReal(m);
    if (const RValue* m = Member(object, "offset", &v)) params->offset = RValue_ToReal(m);
    if (const RValue* m = Member(object, "pitch", &v)) params->pitch = RValue_ToReal(m);
    SoundPlayParams_Clamp(params);
    if (const RValue* m = Member(object, "emitter", &v)) {
        params->kind = 2;
        // The index is stored even when no such emitter exists; then only the mask keeps its
        // former value.
        params->emitterIndex = RValue_ToInt32(m);
        if (Audio_EmitterExists(params->emitterIndex))
            params->listenerMask = Audio_EmitterGetListenerMask(params->emitterIndex);
    } else if (const RValue* m = Member(object, "position", &v); m != nullptr && m->Kind() == KIND_STRUCT) {
        // Anything but a struct in "position" counts as no position.
        ZQObjectBase* position = m->pObj;
        params->kind = 1;
        // ReadFloat uses a scratch value of its own, so v goes on holding the struct while its
        // members are read.
        ReadFloat(position, "x", &params->position[0]);
        ReadFloat(position, "y", &params->position[1]);
        ReadFloat(position, "z", &params->position[2]);
        ReadFloat(position, "falloff_ref", &params->falloffReference);
        ReadFloat(position, "falloff_max", &params->falloffMax);
        ReadFloat(position, "falloff_fac", &params->falloffFactor);
    }
    if (const RValue* m = Member(object, "listener_mask", &v))
        params->listenerMask = static_cast<uint32_t>(RValue_ToInt32(m));
}
