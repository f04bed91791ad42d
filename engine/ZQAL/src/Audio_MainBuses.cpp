// The flat interface's bus and effect families.

#include <memory>

#include "engine/ZQAL/src/AudioEmitter.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/EQEffect.h"
#include "engine/ZQAL/src/MixerBus.h"

namespace {

// The bus calls turn an integer handle into a live object through the registry, run a small lambda
// on it and return a result code. These helpers store the last-error text and yield that code in
// one step, so a caller can simply return them. Output pointers are tested before any lookup, so a
// null one is reported even when the mixer is missing.
int32_t FailNoMixer() { return Audio_SetLastError(ZQAL_RESULT_UNINITIALISED, "Audio mixer has not been initialised"); }
int32_t FailNoBus() { return Audio_FailInvalidIndex("Handle did not map to an existing audio bus"); }
int32_t FailNoEffect() { return Audio_FailInvalidIndex("Handle did not map to an existing audio effect"); }

// Runs op(registry, bus) for a bus that exists; the failure code otherwise.
template <class Op>
int32_t WithBus(int32_t handle, Op op)
{
    // The registry is fetched anew on each call, so no pointer to it outlives one. A missing
    // registry is reported ahead of a bad handle, and op runs only once both have been found,
    // which is why it can take references.
    BusRegistry* registry = BusRegistry_Get();
    if (registry == nullptr) return FailNoMixer();
    MixerBus* bus = registry->FindBus(handle);
    if (bus == nullptr) return FailNoBus();
    return op(*registry, *bus);
}

// In-use emitters routed to the bus, in index order.
template <class Op>
void ForEmittersOf(const MixerBus& bus, Op op)
{
    // The walk goes over the whole emitter table, not the bus's own list, so the index passed to
    // op is the emitter's public handle. Empty and inactive slots are skipped: with slots 0 and 3
    // in use on this bus and slot 1 inactive, op sees 0, then 3.
    const AudioVector<AudioEmitter*>& table = AudioEmitters_Table();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] != nullptr && table[i]->active && table[i]->GetBus() == &bus) op(static_cast<int32_t>(i));
}

} // namespace

int32_t ZQAL_BusCreate(int32_t* bus)
{
    if (bus == nullptr) return Audio_FailNullParameter();
    BusRegistry* registry = BusRegistry_Get();
    // On failure the output stays untouched, so the caller must look at the result code before
    // using the handle.
    if (registry == nullptr) return FailNoMixer();
    *bus = registry->CreateBus();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_BusDestroy(int32_t bus, int32_t)
{
    // Bus 0 is the main bus and is refused before the registry is consulted, so this failure comes
    // back even without a mixer.
    if (bus == 0) return Audio_SetLastError(ZQAL_RESULT_INVALID_OPERATION, "Cannot free main audio bus");
    BusRegistry* registry = BusRegistry_Get();
    // Without a registry there is no bus left to destroy, so teardown calls arriving late succeed
    // instead of failing as creation does.
    if (registry == nullptr) return ZQAL_RESULT_OK;
    MixerBus* found = registry->FindBus(bus);
    if (found == nullptr) return FailNoBus();
    registry->DestroyBus(found);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_BusClearEmitters(int32_t bus)
{
    return WithBus(bus, [](BusRegistry& registry, MixerBus& b) {
        // Emitters are cleared by moving them to the main bus, so clearing the main bus itself
        // would have nowhere to send them.
        if (&b == registry.GetMainBus())
            return Audio_SetLastError(ZQAL_RESULT_INVALID_OPERATION, "Cannot clear emitters on the main audio bus");
        // Copied: each move takes the emitter off this list.
        const AudioVector<AudioEmitter*> emitters = b.GetEmitters();
        for (AudioEmitter* emitter : emitters) registry.RouteEmitterToMain(emitter);
        return static_cast<int32_t>(ZQAL_RESULT_OK);
    });
}

int32_t ZQAL_BusGetNumEmitters(int32_t bus, int32_t* count)
{
    if (count == nullptr) return Audio_FailNullParameter();
    return WithBus(bus, [&](BusRegistry&, MixerBus& b) {
        int32_t n = 0;
        // Counts with the same walk that ZQAL_BusGetEmitterIds uses to fill its array, so the two
        // agree as long as no emitter is created, freed or rerouted between the calls.
        ForEmittersOf(b, [&](int32_t) { ++n; });
        *count = n;
        return static_cast<int32_t>(ZQAL_RESULT_OK);
    });
}

int32_t ZQAL_BusGetEmitterIds(int32_t bus, int32_t* ids)
{
    if (ids == nullptr) return Audio_FailNullParameter();
    return WithBus(bus, [&](BusRegistry&, MixerBus& b) {
        int32_t n = 0;
        // The ids are packed from the front whatever their values: emitters 2 and 7 land in ids[0]
        // and ids[1]. No capacity is passed in, so the caller must size the array from the count.
        ForEmittersOf(b, [&](int32_t index) { ids[n++] = index; });
        return static_cast<int32_t>(ZQAL_RESULT_OK);
    });
}

int32_t ZQAL_BusGetParameter(int32_t bus, int32_t parameter, double* value)
{
    if (value == nullptr) return Audio_FailNullParameter();
    return WithBus(bus, [&](BusRegistry&, MixerBus& b) {
        if (parameter == 0) {
            *value = b.GetBypass() != 0 ? 1.0 : 0.0;
        } else if (parameter == 1) {
            *value = b.GetGain();
        } else {
            // An unknown parameter number leaves the output value unwritten.
            return Audio_SetLastError(ZQAL_RESULT_INVALID_OPERATION, "Attempted to get unknown bus parameter");
        }
        return static_cast<int32_t>(ZQAL_RESULT_OK);
    });
}

int32_t ZQAL_BusSetParameter(int32_t bus, int32_t parameter, double value)
{
    return WithBus(bus, [&](BusRegistry&, MixerBus& b) {
        if (parameter == 0) {
            // Any non-zero value switches bypass on, so 0.25 is stored as 1 and reads back as 1.0.
            b.SetBypass(value != 0.0 ? 1 : 0);
        } else if (parameter == 1) {
            b.SetGain(value);
        } else {
            return Audio_SetLastError(ZQAL_RESULT_INVALID_OPERATION, "Attempted to set unknown bus parameter");
        }
        return static_cast<int32_t>(ZQAL_RESULT_OK);
    });
}

int32_t ZQAL_BusGetEffect(int32_t bus, int32_t slot, int32_t* effect)
{
    if (effect == nullptr) return Audio_FailNullParameter();
    return WithBus(bus, [&](BusRegistry&, MixerBus& b) {
        // Holding a shared pointer keeps the effect alive while its id is read. An empty slot is
        // not an error and gives -1.
        const std::shared_ptr<AudioEffect> held = b.GetEffect(slot);
        *effect = held ? held->GetId() : -1;
        return static_cast<int32_t>(ZQAL_RESULT_OK);
    });
}

int32_t ZQAL_BusSetEffect(int32_t bus, int32_t slot, int32_t effect)
{
    return WithBus(bus, [&](BusRegistry& registry, MixerBus& b) {
        std::shared_ptr<AudioEffect> found = registry.FindEffect(effect);
        // The effect is checked before the slot is touched, so an unknown handle leaves the slot's
        // present effect in place. The bus was looked up earlier, so if both handles are bad the
        // bus is the one reported.
        if (!found) return FailNoEffect();
        b.SetEffect(slot, std::move(found));
        return static_cast<int32_t>(ZQAL_RESULT_OK);
    });
}

int32_t ZQAL_BusClearEffect(int32_t bus, int32_t slot)
{
    return WithBus(bus, [&](BusRegistry&, MixerBus& b) {
        // A negative slot would index before the slot array.
        if (slot < 0 || slot >= MixerBus_Slots)
            return Audio_SetLastError(ZQAL_RESULT_INVALID_VALUE, "Attempted to clear a non-existent effect slot");
        // Must be read before the slot is reset, since afterwards it would look empty in every
        // case. The reset goes ahead either way, and an already empty slot is then reported as a
        // failure.
        const bool wasEmpty = !b.GetEffect(slot);
        b.SetEffect(slot, nullptr);
        if (wasEmpty)
            return Audio_SetLastError(ZQAL_RESULT_INVALID_OPERATION, "Attempted to clear an empty bus slot");
        return static_cast<int32_t>(ZQAL_RESULT_OK);
    });
}

int32_t ZQAL_EffectCreate(int32_t kind, const double* values, int32_t valueCount, int32_t* effect)
{
    if (effect == nullptr) return Audio_FailNullParameter();
    BusRegistry* registry = BusRegistry_Get();
    if (registry == nullptr) return FailNoMixer();
    // A null values pointer forces the count to 0, so a caller's stale count can't make the
    // registry read through it.
    const int32_t id = registry->CreateEffect(kind, values, values != nullptr ? valueCount : 0);
    if (id < 0) return Audio_SetLastError(ZQAL_RESULT_FAILED, "Audio effects of kind %d do not exist", kind);
    *effect = id;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_EffectDestroy(int32_t effect)
{
    BusRegistry* registry = BusRegistry_Get();
    if (registry == nullptr) return ZQAL_RESULT_OK;
    // The lookup comes first because DestroyEffect's outcome isn't examined here; a handle that
    // finds nothing is reported instead.
    if (!registry->FindEffect(effect)) return FailNoEffect();
    registry->DestroyEffect(effect);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_EffectSetParameter(int32_t effect, int32_t index, double value)
{
    BusRegistry* registry = BusRegistry_Get();
    if (registry == nullptr) return FailNoMixer();
    const std::shared_ptr<AudioEffect> found = registry->FindEffect(effect);
    if (!found) return FailNoEffect();
    // Index 0 is bypass and has its own setter. Other indices go through unshifted, so index 1 is
    // the first parameter after bypass.
    if (index == 0)
        found->SetBypass(value);
    else
        found->SetParam(index, value);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_EffectSetChild(int32_t effect, int32_t slot, int32_t child)
{
    BusRegistry* registry = BusRegistry_Get();
    if (registry == nullptr) return FailNoMixer();
    const std::shared_ptr<AudioEffect> parent = registry->FindEffect(effect);
    // Both handles are resolved before anything changes, and one message covers either being
    // unknown. The slot range is checked even when the parent turns out to hold no children; such
    // a parent then gives OK with nothing attached.
    std::shared_ptr<AudioEffect> held = registry->FindEffect(child);
    if (!parent || !held) return FailNoEffect();
    if (slot < 0 || slot >= EQEffect::Slots)
        return Audio_SetLastError(ZQAL_RESULT_INVALID_VALUE, "Attempted to set a non-existent effect slot");
    // Only the equaliser holds children; other kinds have no slots to fill.
    if (auto* eq = dynamic_cast<EQEffect*>(parent.get())) eq->SetChild(slot, std::move(held));
    return ZQAL_RESULT_OK;
}
