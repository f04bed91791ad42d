/*
 * Turns the script arguments of the particle built-ins into table indices, and writes their
 * results as tagged values. The readers hand the argument to the shared reference helpers, then
 * most of them test the index again, so their callers get a usable index or -1. An emitter is read
 * after its system, because the system's emitter count is its limit. The setters fill kind, flags
 * and payload together.
 */
#include "engine/Files/Particle/Particle_Arguments.h"

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Particle/ParticleSystem_Asset.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Types.h"

namespace particle_args {

const char* Name()
{
    return CurrentBuiltin != nullptr && CurrentBuiltin->name != nullptr ? CurrentBuiltin->name : "Unknown Function";
}

int32_t System(const RValue* args, int i)
{
    const int32_t id = Arg_GetRefChecked(args, i, RefType_ParticleSystem, &ParticleSystem_Exists, false, false);
    // Tested again because the read above may hand back an id that names no system; callers then
    // have just -1 to check for.
    return ParticleSystem_Exists(id) ? id : -1;
}

int32_t Emitter(const RValue* args, int i, int32_t system)
{
    const ParticleSystem* s = ParticleSystem_Get(system);
    // A missing system gives a count of 0, so no index can pass the range test below.
    const auto count = static_cast<int32_t>(s != nullptr ? s->emitters.size() : 0);
    const int32_t id = Arg_GetRefIndex(args, i, RefType_ParticleEmitter, count, nullptr, false, false);
    return id >= 0 && id < count ? id : -1;
}

int32_t Type(const RValue* args, int i)
{
    const int32_t slots = ParticleType_SlotCount();
    const int32_t id = Arg_GetRefIndex(args, i, RefType_ParticleType, slots, nullptr, false, false);
    // An index outside the table skips this report; it covers just a hole between live types, such
    // as slot 3 of 10 after its type was freed.
    if (id >= 0 && id < slots && !ParticleType_Exists(id)) {
        // A freed slot inside the table is as missing as one beyond it.
        ReportRuntimeError("%s argument %d invalid reference to (%s) - requested %d max is %d", Name(), i + 1,
                           RefType_GetName(RefType_ParticleType), id, slots);
    }
    return ParticleType_Exists(id) ? id : -1;
}

int32_t AnyType(const RValue* args, int i)
{
    return Arg_GetRefIndex(args, i, RefType_ParticleType, 0, nullptr, true, false);
}

int32_t Asset(const RValue* args, int i)
{
    const int32_t id = Arg_GetRefChecked(args, i, RefType_ParticleAsset, &ParticleSystemAsset_IsValid, false, false);
    return ParticleSystemAsset_IsValid(id) ? id : -1;
}

void SetNumber(RValue& result, double value)
{
    result.kind = KIND_NUMBER;
    result.flags = 0;
    result.val = value;
}

void SetTruth(RValue& result, bool value)
{
    result.kind = KIND_BOOL;
    result.flags = 0;
    result.val = value ? 1.0 : 0.0;
}

void SetHandle(RValue& result, int32_t type, int32_t index)
{
    result.kind = KIND_REF;
    result.flags = 0;
    // Both halves go through uint32_t first. Widened directly, an index of -1 would set the upper
    // bits too and wipe out the tag; this way type 0x4000004 with -1 gives 0x04000004FFFFFFFF.
    result.v64 = static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32 | static_cast<uint32_t>(index);
}

} // namespace particle_args
