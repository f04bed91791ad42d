// The particle built-ins: types, systems, particles, emitters and effects
// (the asset-struct family is Particle_Info.cpp). Each reads and checks its
// arguments and hands the work to the particle engine.

#include "engine/Files/Particle/Particle_Functions.h"

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Particle/ParticleSystem_Asset.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Arguments.h"
#include "engine/Files/Particle/Particle_Draw.h"
#include "engine/Files/Particle/Particle_Effects.h"
#include "engine/Files/Particle/Particle_Info.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/Particle/Particle_Update.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

using namespace particle_args;
using Args = RValue*;

float F(const Args a, int i)
{
    return Arg_GetFloat(a, i);
}
int32_t I(const Args a, int i)
{
    return Arg_GetInt32(a, i);
}
bool B(const Args a, int i)
{
    return Arg_GetBool(a, i);
}

// The built-ins' argument reader of layers: a name or a handle in the
// target room; a missing one is an error naming argument i + 1.
CLayer* LayerArg(const Args a, int i)
{
    // Names are looked up in the target room, so the same name can lead to a different layer once
    // that room changes.
    CLayer* layer = Layer_FromArgument(Layer_GetTargetRoom(), a, i);
    if (layer != nullptr) return layer;
    // The message shows the argument in the form the script gave it: a string goes through %s,
    // anything else is read as a number for %d. A bad name in a[0] is reported as argument 1.
    if (a[i].Kind() == KIND_STRING) {
        ReportRuntimeError("%s invalid argument %d layer name (%s) does not exist", Name(), i + 1, Arg_GetString(a, i));
    } else {
        ReportRuntimeError("%s invalid argument %d layer ID (%d) does not exist", Name(), i + 1, Arg_GetInt32(a, i));
    }
    // Null tells the caller that the error has already been reported; callers must test it before
    // they touch m_ID.
    return nullptr;
}

// ---- types -------------------------------------------------------------------------------

void F_TypeCreate(RValue& r, CInstance*, CInstance*, int, Args)
{
    // The result is a handle tagged as a particle type, not a bare number, so it can be told from
    // a system or emitter with the same index.
    SetHandle(r, RefType_ParticleType, ParticleType_Create());
}

void F_TypeDestroy(RValue&, CInstance*, CInstance*, int, Args a)
{
    const int32_t t = Type(a, 0);
    // A negative index from Type means there is no usable type, and the handlers of this group
    // then leave without a change. The test has to come before any setter call.
    if (t >= 0) ParticleType_Destroy(t);
}

void F_TypeExists(RValue& r, CInstance*, CInstance*, int, Args a)
{
    // An existence query must be able to take a handle that leads nowhere, so it reads the index
    // directly instead of going through Type, and lets ParticleType_Exists decide.
    const int32_t t = Arg_GetRefIndex(a, 0, RefType_ParticleType, 0, nullptr, true, true);
    SetNumber(r, ParticleType_Exists(t) ? 1 : 0);
}

void F_TypeClear(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_Clear(t);
}

void F_TypeShape(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_SetShape(t, I(a, 1));
}

void F_TypeSprite(RValue&, CInstance*, CInstance*, int, Args a)
{
    const int32_t t = Type(a, 0);
    if (t < 0) return;
    // The type is settled before the sprite is read. The current sprite count is passed as the
    // bound, so it is fetched on each call and not kept.
    const int32_t sprite = Arg_GetRefIndex(a, 1, RefType_Sprite, Sprite_Count(), nullptr, false, false);
    // A sprite that does not exist ends the call here, and the type keeps the sprite and flags it
    // had.
    if (!Sprite_Exists(sprite)) return;
    ParticleType_SetSprite(t, sprite, B(a, 2), B(a, 3), B(a, 4));
}

void F_TypeSubimage(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_SetSubimage(t, I(a, 1));
}

// One handler for the setters that take a type and four floats: the three size forms, speed and
// direction. The setter is a template argument, so each use becomes a plain function with its own
// address, as the table needs.
template <void (*Set)(int32_t, float, float, float, float)>
void F_TypeFour(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) Set(t, F(a, 1), F(a, 2), F(a, 3), F(a, 4));
}

void F_TypeScale(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_SetScale(t, F(a, 1), F(a, 2));
}

void F_TypeLife(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_SetLife(t, I(a, 1), I(a, 2));
}

// Shared by the step and death setters, which both take a number and a second particle type.
template <void (*Set)(int32_t, int32_t, int32_t)>
void F_TypeSpawn(RValue&, CInstance*, CInstance*, int, Args a)
{
    const int32_t t = Type(a, 0);
    if (t < 0) return;
    // The number goes into a local first because C++ leaves the order of evaluation of call
    // arguments open. This way it is read before the second type.
    const int32_t number = I(a, 1);
    // The second type is read with AnyType and handed on without a sign test here, unlike the
    // first one, so a negative value reaches the setter.
    Set(t, number, AnyType(a, 2));
}

// Does not fit F_TypeFour because a flag follows the four floats; hence six arguments with the
// type.
void F_TypeOrientation(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_SetOrientation(t, F(a, 1), F(a, 2), F(a, 3), F(a, 4), B(a, 5));
}

void F_TypeGravity(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_SetGravity(t, F(a, 1), F(a, 2));
}

void F_TypeColour1(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_SetColour1(t, I(a, 1));
}
void F_TypeColour2(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_SetColour2(t, I(a, 1), I(a, 2));
}
void F_TypeColour3(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_SetColour3(t, I(a, 1), I(a, 2), I(a, 3));
}
void F_TypeColourMix(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_SetColourMix(t, I(a, 1), I(a, 2));
}
// RGB and HSV share this handler since both take six whole numbers after the type. They are passed
// on in script order, with no range check or swap of a low and high value here.
template <void (*Set)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)>
void F_TypeColourSix(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) Set(t, I(a, 1), I(a, 2), I(a, 3), I(a, 4), I(a, 5), I(a, 6));
}
void F_TypeAlpha1(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_SetAlpha1(t, F(a, 1));
}
void F_TypeAlpha2(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_SetAlpha2(t, F(a, 1), F(a, 2));
}
void F_TypeAlpha3(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_SetAlpha3(t, F(a, 1), F(a, 2), F(a, 3));
}
void F_TypeBlend(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t t = Type(a, 0); t >= 0) ParticleType_SetBlend(t, B(a, 1));
}

// ---- systems -----------------------------------------------------------------------------

// An asset argument that must name a live asset.
int32_t AssetOrError(const Args a, int i)
{
    // Asset gives a negative index when the argument leads to no usable asset.
    const int32_t asset = Asset(a, i);
    if (asset < 0) {
        // The negative result no longer says what was asked for, so the argument is read a second
        // time to put the script's own number in the message.
        const int32_t requested = Arg_GetRefIndex(a, i, RefType_ParticleAsset, 0, nullptr, true, true);
        ReportRuntimeError("%s particle system resource %d does not exist", Name(), requested);
    }
    // Still negative after an error. Callers must check it and stop before they create anything.
    return asset;
}

void F_SystemCreate(RValue& r, CInstance*, CInstance*, int argc, Args a)
{
    // The table registers this built-in with -1 for its count and without the Exactly wrapper, so
    // the check happens here. On failure the result is left as it came in.
    if (!Arg_CheckCount(argc, 0, 1)) return;
    if (argc == 0) {
        // The first value is the layer and the second persistence, so -1 with true makes a
        // persistent system that is given no layer.
        SetHandle(r, RefType_ParticleSystem, ParticleSystem_CreateOnLayer(-1, true));
        return;
    }
    const int32_t asset = AssetOrError(a, 0);
    if (asset < 0) return;
    // The second and third values have the same meaning as above: no layer, persistent.
    SetHandle(r, RefType_ParticleSystem, ParticleSystem_CreateFromAsset(asset, -1, true, -1, -1));
}

void F_SystemCreateLayer(RValue& r, CInstance*, CInstance*, int argc, Args a)
{
    // Only the layer is required; persistence and the asset are optional and tested by argc below.
    if (!Arg_CheckCount(argc, 1, -1)) return;
    CLayer* layer = LayerArg(a, 0);
    if (layer == nullptr) return;
    // The argc test must stand first, as it keeps a[1] from being read when the script passed only
    // a layer. Without the argument the system is not persistent, whereas F_SystemCreate passes
    // true.
    const bool persistent = argc >= 2 && B(a, 1);
    int32_t id = -1;
    if (argc >= 3) {
        // The asset is resolved before any system is made, so a bad one leaves no empty system on
        // the layer.
        const int32_t asset = AssetOrError(a, 2);
        if (asset < 0) return;
        id = ParticleSystem_CreateFromAsset(asset, layer->m_ID, persistent, -1, -1);
    } else {
        id = ParticleSystem_CreateOnLayer(layer->m_ID, persistent);
    }
    // Both branches that get this far have replaced the initial -1 with the new system's id.
    SetHandle(r, RefType_ParticleSystem, id);
}

void F_SystemDestroy(RValue&, CInstance*, CInstance*, int, Args a)
{
    // Reads the handle directly instead of through System, and passes the index on without a sign
    // test; the decision about a missing system is left to ParticleSystem_Destroy.
    ParticleSystem_Destroy(Arg_GetRefChecked(a, 0, RefType_ParticleSystem, nullptr, true, false));
}

void F_SystemExists(RValue& r, CInstance*, CInstance*, int, Args a)
{
    // Like F_TypeExists, this bypasses the helper for usable systems, because a dead handle is a
    // normal question here and should give 0.
    const int32_t s = Arg_GetRefChecked(a, 0, RefType_ParticleSystem, nullptr, true, true);
    SetNumber(r, ParticleSystem_Exists(s) ? 1 : 0);
}

// Shared by the built-ins that need nothing but a system: clear, update, draw and clearing of the
// particles. Act runs only for a usable index.
template <void (*Act)(int32_t)>
void F_SystemOnly(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t s = System(a, 0); s >= 0) Act(s);
}

// Adapts ParticleSystem_Reset to the one-argument form that F_SystemOnly accepts, with its second
// argument fixed to true.
void ClearSystem(int32_t s)
{
    ParticleSystem_Reset(s, true);
}

// Serves the on/off settings of a system: draw order, automatic update, automatic drawing and
// global space.
template <void (*Set)(int32_t, bool)>
void F_SystemFlag(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t s = System(a, 0); s >= 0) Set(s, B(a, 1));
}

void F_SystemDepth(RValue&, CInstance*, CInstance*, int, Args a)
{
    // The depth is read as a float here, while F_EffectDepth reads its depth as a whole number.
    if (const int32_t s = System(a, 0); s >= 0) ParticleSystem_SetDepth(s, F(a, 1));
}

void F_SystemColour(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t s = System(a, 0); s >= 0) ParticleSystem_SetColour(s, I(a, 1), F(a, 2));
}

void F_SystemPosition(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t s = System(a, 0); s >= 0) ParticleSystem_SetPosition(s, F(a, 1), F(a, 2));
}

void F_SystemAngle(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t s = System(a, 0); s >= 0) ParticleSystem_SetAngle(s, F(a, 1));
}

void F_SystemGetLayer(RValue& r, CInstance*, CInstance*, int, Args a)
{
    // Set first so that the script gets -1 when the system is unusable; a usable one overwrites
    // it.
    SetNumber(r, -1);
    if (const int32_t s = System(a, 0); s >= 0) SetNumber(r, ParticleSystem_GetLayer(s));
}

void F_SystemLayer(RValue&, CInstance*, CInstance*, int, Args a)
{
    const int32_t s = System(a, 0);
    if (s < 0) return;
    // LayerArg has reported a missing layer by the time it returns null, so the system simply
    // stays on its present layer.
    if (CLayer* layer = LayerArg(a, 1)) ParticleSystem_SetLayer(s, layer->m_ID);
}

// ---- particles ---------------------------------------------------------------------------

void F_ParticlesCreate(RValue&, CInstance*, CInstance*, int, Args a)
{
    const int32_t s = System(a, 0);
    if (s < 0) return;
    // Separate declarations fix the reading order: system, x, y, type, then the count. Nothing is
    // created unless both the system and the type are usable.
    const float x = F(a, 1), y = F(a, 2);
    const int32_t t = Type(a, 3);
    if (t < 0) return;
    // The count is read as 32 bits and widened for the call. One emitter holds at most 1 << 19 =
    // 524288 particles, so a request for 1000000 is cut down.
    ParticleSystem_CreateParticles(s, x, y, t, I(a, 4));
}

void F_ParticlesCreateColour(RValue&, CInstance*, CInstance*, int, Args a)
{
    const int32_t s = System(a, 0);
    if (s < 0) return;
    const float x = F(a, 1), y = F(a, 2);
    const int32_t t = Type(a, 3);
    if (t < 0) return;
    // The colour sits at index 4 and the count at index 5. In F_ParticlesCreate index 4 is the
    // count, so the two must not be mixed up when either is edited.
    ParticleSystem_CreateParticlesColour(s, x, y, t, I(a, 4), I(a, 5));
}

void F_ParticlesBurst(RValue&, CInstance*, CInstance*, int, Args a)
{
    const int32_t s = System(a, 0);
    if (s < 0) return;
    const float x = F(a, 1), y = F(a, 2);
    // Uses Asset, not AssetOrError: a negative result drops the burst without the resource message
    // that the system creators add.
    const int32_t asset = Asset(a, 3);
    if (asset >= 0) ParticleSystem_BurstAsset(s, x, y, asset);
}

void F_ParticlesCount(RValue& r, CInstance*, CInstance*, int, Args a)
{
    // Zero is the answer for an unusable system, put in place before the lookup.
    SetNumber(r, 0);
    if (const int32_t s = System(a, 0); s >= 0) SetNumber(r, ParticleSystem_CountParticles(s));
}

// ---- emitters ----------------------------------------------------------------------------

void F_EmitterCreate(RValue& r, CInstance*, CInstance*, int, Args a)
{
    const int32_t s = System(a, 0);
    // The result is set on both paths. With an unusable system it is an emitter handle holding -1,
    // not an untouched value.
    SetHandle(r, RefType_ParticleEmitter, s >= 0 ? ParticleEmitter_Create(s) : -1);
}

void F_EmitterDestroy(RValue&, CInstance*, CInstance*, int, Args a)
{
    // Neither index is checked here. ParticleEmitter_Destroy ignores unknown systems and slots
    // outside the list, so destroying an emitter twice does no harm at this level.
    const int32_t s = Arg_GetRefChecked(a, 0, RefType_ParticleSystem, nullptr, true, false);
    const int32_t e = Arg_GetRefIndex(a, 1, RefType_ParticleEmitter, 0, nullptr, true, false);
    ParticleEmitter_Destroy(s, e);
}

void F_EmitterExists(RValue& r, CInstance*, CInstance*, int, Args a)
{
    const int32_t s = Arg_GetRefChecked(a, 0, RefType_ParticleSystem, nullptr, true, true);
    // The emitter id is a slot in one system's list, so it means nothing without the system: slot
    // 0 of two systems is two different emitters.
    const int32_t e = Arg_GetRefIndex(a, 1, RefType_ParticleEmitter, 0, nullptr, true, true);
    SetNumber(r, ParticleEmitter_Exists(s, e) ? 1 : 0);
}

// The system and emitter of arguments 0 and 1; false after an error.
bool SystemAndEmitter(const Args a, int32_t* s, int32_t* e)
{
    *s = System(a, 0);
    // The system must be settled first because Emitter looks the slot up in it. When this fails, e
    // is never written, so callers may use the pair only after a true result.
    if (*s < 0) return false;
    *e = Emitter(a, 1, *s);
    return *e >= 0;
}

void F_EmitterEnable(RValue&, CInstance*, CInstance*, int, Args a)
{
    // Both start without a value; they are filled by SystemAndEmitter and read only behind its
    // result.
    int32_t s, e;
    if (SystemAndEmitter(a, &s, &e)) ParticleEmitter_Enable(s, e, B(a, 2));
}

void F_EmitterRelative(RValue&, CInstance*, CInstance*, int, Args a)
{
    int32_t s, e;
    if (SystemAndEmitter(a, &s, &e)) ParticleEmitter_SetRelative(s, e, B(a, 2));
}

void F_EmitterClear(RValue&, CInstance*, CInstance*, int, Args a)
{
    int32_t s, e;
    if (SystemAndEmitter(a, &s, &e)) ParticleEmitter_Clear(s, e);
}

void F_EmitterRegion(RValue&, CInstance*, CInstance*, int, Args a)
{
    int32_t s, e;
    // The bounds come in pairs by axis, not as two corners. Values 10, 50, 20, 80 mean x from 10
    // to 50 and y from 20 to 80; a shape of 1 then makes it an ellipse, and a distribution of 0
    // spreads it linearly.
    if (SystemAndEmitter(a, &s, &e)) ParticleEmitter_SetRegion(s, e, F(a, 2), F(a, 3), F(a, 4), F(a, 5), I(a, 6), I(a, 7));
}

// Burst and stream take the same arguments and differ only in the function called: one emits, the
// other sets the emitter up for later steps.
template <void (*Act)(int32_t, int32_t, int32_t, float)>
void F_EmitterEmit(RValue&, CInstance*, CInstance*, int, Args a)
{
    int32_t s, e;
    if (!SystemAndEmitter(a, &s, &e)) return;
    // An unusable type ends the call before the number is read, so the emitter's stream stays as
    // it was.
    const int32_t t = Type(a, 2);
    if (t < 0) return;
    // Whole particles: 2.9 emits 2 each time, -2.9 one in 2.
    Act(s, e, t, static_cast<float>(Real_ToInt64Saturated(Arg_GetReal(a, 3))));
}

// Shared by the delay and interval setters, which take a minimum, a maximum and a unit.
template <void (*Set)(int32_t, int32_t, double, double, int32_t)>
void F_EmitterTiming(RValue&, CInstance*, CInstance*, int, Args a)
{
    int32_t s, e;
    if (!SystemAndEmitter(a, &s, &e)) return;
    // The unit is the last argument but is read first, so that a bad one is refused before the
    // emitter's timing changes.
    const int32_t unit = I(a, 4);
    if (unit != ParticleUnit_Seconds && unit != ParticleUnit_Steps) {
        // The 5 is the position of a[4] counted from 1, as in the other messages.
        ReportRuntimeError("%s invalid argument %d expecting a time source unit", Name(), 5);
        return;
    }
    // The times pass through float before they widen to double, so 0.1 arrives as about
    // 0.100000001.
    Set(s, e, F(a, 2), F(a, 3), unit);
}

void F_EmitterDestroyAll(RValue&, CInstance*, CInstance*, int, Args a)
{
    if (const int32_t s = System(a, 0); s >= 0) ParticleEmitter_DestroyAll(s);
}

// ---- effects -----------------------------------------------------------------------------

template <bool Above>
void F_EffectShared(RValue&, CInstance*, CInstance*, int, Args a)
{
    // Above is fixed at compile time, so the above and below built-ins are two instances that
    // differ only in the system they pick.
    int32_t system = Above ? ParticleEffect_AboveSystem() : ParticleEffect_BelowSystem();
    // -1 means the shared system is not there yet. It is prepared on first use and the id must be
    // fetched again, since the local copy still holds -1.
    if (system == -1) {
        ParticleEffect_Prepare();
        system = Above ? ParticleEffect_AboveSystem() : ParticleEffect_BelowSystem();
    }
    // With no layer or depth argument, the effect's own values start at index 0. The layer and
    // depth forms below start them at 1.
    ParticleEffect_Create(system, I(a, 0), F(a, 1), F(a, 2), I(a, 3), I(a, 4));
}

void F_EffectLayer(RValue&, CInstance*, CInstance*, int, Args a)
{
    CLayer* layer = LayerArg(a, 0);
    if (layer == nullptr) {
        // LayerArg has already named the faulty argument; this adds a general message before the
        // call ends.
        ReportRuntimeError("Specified layer does not exist");
        return;
    }
    ParticleEffect_Create(ParticleEffect_LayerSystem(layer), I(a, 1), F(a, 2), F(a, 3), I(a, 4), I(a, 5));
}

void F_EffectDepth(RValue&, CInstance*, CInstance*, int, Args a)
{
    CRoom* room = Layer_GetTargetRoom();
    const int32_t depth = I(a, 0);
    // An existing layer at that depth is preferred. Only when the search finds none is a dynamic
    // layer made, which avoids a new layer for each effect.
    CLayer* layer = Layer_FindAtDepth(room, depth, true);
    if (layer == nullptr) layer = Layer_CreateDynamic(room, depth);
    // Creation can fail too; the effect is then dropped without a message from here.
    if (layer == nullptr) return;
    ParticleEffect_Create(ParticleEffect_LayerSystem(layer), I(a, 1), F(a, 2), F(a, 3), I(a, 4), I(a, 5));
}

void F_EffectClear(RValue&, CInstance*, CInstance*, int, Args)
{
    ParticleEffect_Clear();
}

// Binds a handler to its argument count through Arg_Exactly. The handlers index their arguments
// without looking at argc, so N has to cover the highest index used: F_EmitterRegion reads a[7]
// and needs 8.
template <void (*Fn)(RValue&, CInstance*, CInstance*, int, RValue*), int N>
constexpr TRoutine Exactly = &Arg_Exactly<Fn, N>;

} // namespace

void Function_Particle_Register()
{
    // One row of the table: the script name, the routine and the argument count announced for it.
    // For wrapped routines the count repeats the N of Exactly and both must change together.
    struct Entry {
        const char* name;
        TRoutine routine;
        int32_t count;
    };
    // The color and colour spellings are separate rows with the same routine, so a change to one
    // spelling must be made to its twin. A count of -1 marks the two system creators, which check
    // argc themselves.
    static const Entry kEntries[] = {
        {"part_type_create", Exactly<F_TypeCreate, 0>, 0},
        {"part_type_destroy", Exactly<F_TypeDestroy, 1>, 1},
        {"part_type_exists", Exactly<F_TypeExists, 1>, 1},
        {"part_type_clear", Exactly<F_TypeClear, 1>, 1},
        {"part_type_shape", Exactly<F_TypeShape, 2>, 2},
        {"part_type_sprite", Exactly<F_TypeSprite, 5>, 5},
        {"part_type_subimage", Exactly<F_TypeSubimage, 2>, 2},
        {"part_type_size", Exactly<F_TypeFour<ParticleType_SetSize>, 5>, 5},
        {"part_type_size_x", Exactly<F_TypeFour<ParticleType_SetSizeX>, 5>, 5},
        {"part_type_size_y", Exactly<F_TypeFour<ParticleType_SetSizeY>, 5>, 5},
        {"part_type_scale", Exactly<F_TypeScale, 3>, 3},
        {"part_type_life", Exactly<F_TypeLife, 3>, 3},
        {"part_type_step", Exactly<F_TypeSpawn<ParticleType_SetStep>, 3>, 3},
        {"part_type_death", Exactly<F_TypeSpawn<ParticleType_SetDeath>, 3>, 3},
        {"part_type_speed", Exactly<F_TypeFour<ParticleType_SetSpeed>, 5>, 5},
        {"part_type_direction", Exactly<F_TypeFour<ParticleType_SetDirection>, 5>, 5},
        {"part_type_orientation", Exactly<F_TypeOrientation, 6>, 6},
        {"part_type_gravity", Exactly<F_TypeGravity, 3>, 3},
        {"part_type_color_mix", Exactly<F_TypeColourMix, 3>, 3},
        {"part_type_color_rgb", Exactly<F_TypeColourSix<ParticleType_SetColourRGB>, 7>, 7},
        {"part_type_color_hsv", Exactly<F_TypeColourSix<ParticleType_SetColourHSV>, 7>, 7},
        {"part_type_color1", Exactly<F_TypeColour1, 2>, 2},
        {"part_type_color2", Exactly<F_TypeColour2, 3>, 3},
        {"part_type_color3", Exactly<F_TypeColour3, 4>, 4},
        {"part_type_colour_mix", Exactly<F_TypeColourMix, 3>, 3},
        {"part_type_colour_rgb", Exactly<F_TypeColourSix<ParticleType_SetColourRGB>, 7>, 7},
        {"part_type_colour_hsv", Exactly<F_TypeColourSix<ParticleType_SetColourHSV>, 7>, 7},
        {"part_type_colour1", Exactly<F_TypeColour1, 2>, 2},
        {"part_type_colour2", Exactly<F_TypeColour2, 3>, 3},
        {"part_type_colour3", Exactly<F_TypeColour3, 4>, 4},
        {"part_type_alpha1", Exactly<F_TypeAlpha1, 2>, 2},
        {"part_type_alpha2", Exactly<F_TypeAlpha2, 3>, 3},
        {"part_type_alpha3", Exactly<F_TypeAlpha3, 4>, 4},
        {"part_type_blend", Exactly<F_TypeBlend, 2>, 2},
        {"particle_add", &F_ParticleAdd, 1},
        {"particle_delete", Exactly<F_ParticleDelete, 1>, 1},
        {"particle_exists", Exactly<F_ParticleExists, 1>, 1},
        {"particle_get_info", Exactly<F_ParticleGetInfo, 1>, 1},
        {"part_system_create", &F_SystemCreate, -1},
        {"part_system_destroy", Exactly<F_SystemDestroy, 1>, 1},
        {"part_system_exists", Exactly<F_SystemExists, 1>, 1},
        {"part_system_clear", Exactly<F_SystemOnly<ClearSystem>, 1>, 1},
        {"part_system_draw_order", Exactly<F_SystemFlag<ParticleSystem_SetDrawOrder>, 2>, 2},
        {"part_system_depth", Exactly<F_SystemDepth, 2>, 2},
        {"part_system_color", Exactly<F_SystemColour, 3>, 3},
        {"part_system_colour", Exactly<F_SystemColour, 3>, 3},
        {"part_system_position", Exactly<F_SystemPosition, 3>, 3},
        {"part_system_angle", Exactly<F_SystemAngle, 2>, 2},
        {"part_system_automatic_update", Exactly<F_SystemFlag<ParticleSystem_SetAutomaticUpdate>, 2>, 2},
        {"part_system_automatic_draw", Exactly<F_SystemFlag<ParticleSystem_SetAutomaticDraw>, 2>, 2},
        {"part_system_update", Exactly<F_SystemOnly<ParticleSystem_Update>, 1>, 1},
        {"part_system_drawit", Exactly<F_SystemOnly<ParticleSystem_DrawIt>, 1>, 1},
        {"part_system_create_layer", &F_SystemCreateLayer, -1},
        {"part_system_get_layer", Exactly<F_SystemGetLayer, 1>, 1},
        {"part_system_layer", Exactly<F_SystemLayer, 2>, 2},
        {"part_system_global_space", Exactly<F_SystemFlag<ParticleSystem_SetGlobalSpace>, 2>, 2},
        {"part_system_get_info", Exactly<F_SystemGetInfo, 1>, 1},
        {"part_particles_create", Exactly<F_ParticlesCreate, 5>, 5},
        {"part_particles_create_color", Exactly<F_ParticlesCreateColour, 6>, 6},
        {"part_particles_create_colour", Exactly<F_ParticlesCreateColour, 6>, 6},
        {"part_particles_burst", Exactly<F_ParticlesBurst, 4>, 4},
        {"part_particles_clear", Exactly<F_SystemOnly<ParticleSystem_ClearParticles>, 1>, 1},
        {"part_particles_count", Exactly<F_ParticlesCount, 1>, 1},
        {"part_emitter_create", Exactly<F_EmitterCreate, 1>, 1},
        {"part_emitter_destroy", Exactly<F_EmitterDestroy, 2>, 2},
        {"part_emitter_destroy_all", Exactly<F_EmitterDestroyAll, 1>, 1},
        {"part_emitter_enable", Exactly<F_EmitterEnable, 3>, 3},
        {"part_emitter_exists", Exactly<F_EmitterExists, 2>, 2},
        {"part_emitter_clear", Exactly<F_EmitterClear, 2>, 2},
        {"part_emitter_region", Exactly<F_EmitterRegion, 8>, 8},
        {"part_emitter_burst", Exactly<F_EmitterEmit<ParticleEmitter_Burst>, 4>, 4},
        {"part_emitter_stream", Exactly<F_EmitterEmit<ParticleEmitter_SetStream>, 4>, 4},
        {"part_emitter_delay", Exactly<F_EmitterTiming<ParticleEmitter_SetDelay>, 5>, 5},
        {"part_emitter_interval", Exactly<F_EmitterTiming<ParticleEmitter_SetInterval>, 5>, 5},
        {"part_emitter_relative", Exactly<F_EmitterRelative, 3>, 3},
        {"effect_create_below", Exactly<F_EffectShared<false>, 5>, 5},
        {"effect_create_above", Exactly<F_EffectShared<true>, 5>, 5},
        {"effect_create_layer", Exactly<F_EffectLayer, 6>, 6},
        {"effect_create_depth", Exactly<F_EffectDepth, 6>, 6},
        {"effect_clear", Exactly<F_EffectClear, 0>, 0},
    };
    // Catches a row lost or added by accident: a new built-in stops the build until the 80 becomes
    // 81.
    static_assert(sizeof kEntries / sizeof kEntries[0] == 80, "the group registers 80 names");
    for (const Entry& e : kEntries) Function_Add(e.name, e.routine, e.count, false);
}
