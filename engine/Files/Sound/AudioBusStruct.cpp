// Bus structs.

#include "engine/Files/Sound/AudioBusStruct.h"

#include <cfloat>
#include <cmath>
#include <unordered_map>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Sound/AudioEffectStruct.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/Files/Sound/Audio_InterfaceState.h"
#include "engine/ZQAL/src/Audio_Main.h"

namespace {

// Exposes audio buses to scripts and ties each bus struct's lifetime to a library bus. Script
// accessors turn their instance back into an AudioBusStruct. Writes pass through SetParameter or
// SetEffect, which keep the struct and the library bus in step, while bypass and gain reads ask
// the library. The main bus has id 0 and its own pointer; script buses are entered in the id map
// by AudioBus_Create and leave it in Release. The collector reaches the slots' effects through
// Mark, and ClearWeakRefs has to run before ThreadFree so that the library work is already done.
const AudioEffectParamInfo BusParams[2] = {
    {"bypass", 0.0, 1.0, 0.0, true},
    {"gain", 0.0, DBL_MAX, 1.0, false},
};

AudioBusStruct* MainBus = nullptr;

// Holds plain pointers that keep nothing alive, so a bus must be erased before its memory goes;
// Release does that. The main bus is never entered here.
std::unordered_map<int32_t, AudioBusStruct*>& Buses()
{
    static std::unordered_map<int32_t, AudioBusStruct*> buses;
    return buses;
}

// Accessors receive the struct typed as an instance. The kind check behind this cast yields null
// for any other object, and the accessors then leave their result untouched.
AudioBusStruct* Self(CInstance* self) { return AudioBus_FromObject(reinterpret_cast<ZQObjectBase*>(self)); }

void GetBypass(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    // Parameter numbers follow the order of BusParams: 0 is bypass, 1 is gain.
    if (AudioBusStruct* bus = Self(self)) result.InitBool(Audio_BusGetParameter(bus->GetBusId(), 0) != 0.0);
}
void SetBypass(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    if (AudioBusStruct* bus = Self(self); bus != nullptr && argc >= 1)
        bus->SetParameter(0, RValue_ToBool(&args[0]) ? 1.0 : 0.0);
}
void GetGain(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    if (AudioBusStruct* bus = Self(self)) result.InitReal(Audio_BusGetParameter(bus->GetBusId(), 1));
}
void SetGain(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    // A plain number is read directly; other kinds go through the script conversion.
    if (AudioBusStruct* bus = Self(self); bus != nullptr && argc >= 1)
        bus->SetParameter(1, args[0].Kind() == KIND_NUMBER ? args[0].val : RValue_ToReal(&args[0]));
}
// Accessors are handed the element index as an int64 value, the whole-value
// index when the member is used without one.
int32_t ElementIndex(int argc, RValue* args, int at)
{
    return argc > at ? RValue_ToInt32(&args[at]) : ARRAY_INDEX_WHOLE_VALUE;
}
void GetEffectsMember(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    AudioBusStruct* bus = Self(self);
    if (bus == nullptr) return;
    // A getter has no value argument, so the element index comes first.
    const int32_t index = ElementIndex(argc, args, 0);
    AudioBus_GetEffects(bus, index != ARRAY_INDEX_WHOLE_VALUE, index, &result);
}
void SetEffectsMember(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    AudioBusStruct* bus = Self(self);
    if (bus == nullptr || argc < 1) return;
    // Here args[0] is the value being assigned, which moves the element index to args[1].
    const int32_t index = ElementIndex(argc, args, 1);
    AudioBus_SetEffects(bus, index != ARRAY_INDEX_WHOLE_VALUE, index, &args[0]);
}

const NativeClassMember Members[] = {
    {"bypass", GetBypass, SetBypass},
    {"gain", GetGain, SetGain},
    {"effects", GetEffectsMember, SetEffectsMember},
};
// One prototype pointer serves the whole class; each constructor passes its address to
// SetupNativeClass.
ZQObjectBase* Prototype = nullptr;

} // namespace

AudioBusStruct::AudioBusStruct(int32_t busId) : ZQObjectBase(AudioBusStruct_ObjectKind), m_busId(busId)
{
    SetupNativeClass(this, &Prototype, "AudioBus", "AudioBusPrototype", Members,
                     static_cast<int32_t>(sizeof Members / sizeof Members[0]));
    // Starts the stored copies at bypass 0 and gain 1 without sending anything to the library.
    m_values = {BusParams[0].fallback, BusParams[1].fallback};
}

AudioBusStruct::~AudioBusStruct() { Release(); }

// The slots are a C++ array rather than script members, so their effects are queued here by hand.
// Without this an effect held only by a bus could be collected while still in use.
bool AudioBusStruct::Mark(uint32_t* markBits, int32_t bitCount)
{
    const bool marked = ZQObjectBase::Mark(markBits, bitCount);
    for (AudioEffectStruct* effect : m_slots)
        if (effect != nullptr) effect->QueueMark(false);
    return marked;
}

void AudioBusStruct::ClearWeakRefs()
{
    Release();
    ZQObjectBase::ClearWeakRefs();
}

void AudioBusStruct::Free(bool keepSmallMap)
{
    // Releases the library bus first. The destructor calls Release again, and m_released turns
    // that second call into a no-op.
    ClearWeakRefs();
    ReleaseMembers(keepSmallMap, nullptr);
    delete this;
}

// Relies on ClearWeakRefs having run on the main thread. With m_released already set, the
// destructor makes no library call and does not touch the map.
void AudioBusStruct::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

void AudioBusStruct::Release()
{
    // Reached from both ClearWeakRefs and the destructor. A second pass could destroy or
    // unregister a newer bus that had been given the same id.
    if (m_released) return;
    m_released = true;
    // The effect structs in the slots are not told: they keep their library
    // effects until they are freed themselves.
    if (this == MainBus) {
        // Only the pointer is dropped: library bus 0 stays, and there is no map entry to erase.
        // The next AudioBus_CreateMain then makes a new struct for it.
        MainBus = nullptr;
        return;
    }
    // The collector runs this: a failure is not reported, since a script
    // error raised from inside a sweep would leave it half done.
    if (AudioState_Get() == 1) ZQAL_BusDestroy(m_busId, 0);
    AudioBus_Unregister(m_busId);
}

AudioEffectStruct* AudioBusStruct::GetEffect(int32_t slot) const
{
    return slot >= 0 && slot < AudioBusStruct_Slots ? m_slots[slot] : nullptr;
}

void AudioBusStruct::SetEffect(int32_t slot, AudioEffectStruct* effect)
{
    if (slot < 0 || slot >= AudioBusStruct_Slots) return;
    // The library is asked which effect sits in the slot, because one struct may own several
    // library effects and only this slot's may be destroyed.
    int32_t held = -1;
    Audio_CheckResult(ZQAL_BusGetEffect(m_busId, slot, &held));
    if (held != -1) {
        // Detaches the effect from the bus before destroying it, so the bus never refers to a dead
        // effect.
        Audio_CheckResult(ZQAL_BusClearEffect(m_busId, slot));
        if (m_slots[slot] != nullptr) m_slots[slot]->RemoveLibraryEffect(held);
    }
    m_slots[slot] = effect;
    if (effect == nullptr) return;
    // Tells the collector about the new reference from the bus to the effect.
    GC_WriteBarrier(this, effect);
    // Every slot gets a library effect of its own, even when the same struct already sits in
    // another slot or bus.
    const int32_t id = effect->CreateLibraryEffect();
    ZQAL_BusSetEffect(m_busId, slot, id);
}

void AudioBusStruct::SetParameter(int32_t index, double value)
{
    if (index < 0 || index > 1) return;
    const AudioEffectParamInfo& info = BusParams[index];
    if (value > info.maximum) value = info.maximum;
    // Written as a negated comparison so that NaN, which fails every comparison, ends at the
    // minimum. A gain of -2 or NaN becomes 0.
    if (!(value > info.minimum)) value = info.minimum;
    // Applies to bypass only: 0.7 becomes 0, and anything from 1 up has already been clamped to 1.
    if (info.integer) value = std::floor(value);
    m_values[static_cast<size_t>(index)] = value;
    Audio_BusSetParameter(m_busId, index, value);
}

const AudioEffectParamInfo* AudioBus_GetParameterTable(int32_t* count)
{
    if (count != nullptr) *count = 2;
    return BusParams;
}

void AudioBus_CreateMain()
{
    if (MainBus == nullptr) MainBus = new AudioBusStruct(0);
    // A bus kept from an earlier run of the game in this process belongs to
    // that run's container: unless this run's holds it too, nothing marks
    // it, and the effects this run puts in its slots are collected under it.
    ObjectContainer_Add(MainBus);
}

AudioBusStruct* AudioBus_GetMain() { return MainBus; }

AudioBusStruct* AudioBus_Create()
{
    const int32_t id = Audio_BusCreate();
    // No struct is made for a failed bus, so each struct built here has a valid id.
    if (id < 0) return nullptr;
    auto* bus = new AudioBusStruct(id);
    Buses()[id] = bus;
    return bus;
}

AudioBusStruct* AudioBus_FindById(int32_t busId)
{
    // The main bus is compared first because the map does not contain it.
    if (MainBus != nullptr && MainBus->GetBusId() == busId) return MainBus;
    auto found = Buses().find(busId);
    return found != Buses().end() ? found->second : nullptr;
}

void AudioBus_Unregister(int32_t busId) { Buses().erase(busId); }

AudioBusStruct* AudioBus_FromObject(ZQObjectBase* object)
{
    // The kind number is what makes the static_cast below valid.
    if (object == nullptr || object->m_Kind != AudioBusStruct_ObjectKind) return nullptr;
    return static_cast<AudioBusStruct*>(object);
}

void AudioBus_GetEffects(AudioBusStruct* bus, bool indexed, int32_t index, RValue* result)
{
    if (!indexed) {
        // Collects the eight slots into a temporary list for the result array; m_slots itself is
        // not handed out.
        ZQObjectBase* slots[AudioBusStruct_Slots];
        for (int32_t i = 0; i < AudioBusStruct_Slots; ++i) slots[i] = bus->GetEffect(i);
        CreateArrayOfObjects(result, AudioBusStruct_Slots, slots);
        return;
    }
    // Valid elements are 0 to 7, so index 8 reports "Invalid index 8 for array of size 8."
    if (index > 7) ReportRuntimeError("Invalid index %d for array of size %d.", index, AudioBusStruct_Slots);
    if (AudioEffectStruct* effect = bus->GetEffect(index)) result->InitObject(effect);
    else {
        // An empty slot reads as undefined, the same value that clears a slot when assigned.
        result->kind = KIND_UNDEFINED;
        result->v64 = 0;
    }
}

void AudioBus_SetEffects(AudioBusStruct* bus, bool indexed, int32_t index, const RValue* value)
{
    if (!indexed) ReportRuntimeError("Cannot overwrite Struct.AudioBus.effects - access elements by index.");
    if (index > 7) ReportRuntimeError("Invalid index %d for array of size %d.", index, AudioBusStruct_Slots);
    if (value->Kind() == KIND_UNDEFINED) {
        bus->SetEffect(index, nullptr);
        return;
    }
    // The object pointer is looked at only for a struct value. Structs of another kind, such as a
    // bus (26 rather than 27), come back null and raise the error below.
    AudioEffectStruct* effect = value->Kind() == KIND_STRUCT ? AudioEffectStruct_FromObject(value->pObj) : nullptr;
    if (effect == nullptr)
        ReportRuntimeError("Elements in AudioBus.effects must be either of type Struct.AudioEffect or undefined.");
    bus->SetEffect(index, effect);
}
