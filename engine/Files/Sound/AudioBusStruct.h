#pragma once
// Buses as scripts see them: a collected struct ("AudioBus") per library
// bus with the members bypass, gain and effects (eight slots of effect
// structs). Every slot that holds an effect struct owns one library effect
// made from it. The main bus is made when audio starts and lives until the
// process ends; the buses scripts make are found by bus id through a map.
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/ZQAL/src/AudioEffect.h"

class AudioEffectStruct;

constexpr int32_t AudioBusStruct_ObjectKind = 26;
constexpr int32_t AudioBusStruct_Slots = 8;

class AudioBusStruct final : public ZQObjectBase {
public:
    explicit AudioBusStruct(int32_t busId);
    ~AudioBusStruct() override;
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;
    // Runs on the main thread as the collector lets the bus go: the library
    // bus dies and the id leaves the map here.
    void ClearWeakRefs() override;

    int32_t GetBusId() const { return m_busId; }
    const std::vector<double>& GetParameterValues() const { return m_values; }
    // Slot 0-7's effect struct, else null.
    AudioEffectStruct* GetEffect(int32_t slot) const;
    // Slots outside 0-7 are ignored; the slot's old library effect dies.
    void SetEffect(int32_t slot, AudioEffectStruct* effect);
    // 0 bypass (floored), 1 gain; clamped to the bus table.
    void SetParameter(int32_t index, double value);

private:
    void Release();

    int32_t m_busId;
    bool m_released = false;
    std::vector<double> m_values;
    AudioEffectStruct* m_slots[AudioBusStruct_Slots] = {};
};

// The bus table: "bypass" (0-1, integer) and "gain" (0 and up, default 1).
const AudioEffectParamInfo* AudioBus_GetParameterTable(int32_t* count);

// Made at the end of audio start-up (kept from an earlier start), kept alive
// by the object container.
void AudioBus_CreateMain();
// Null before audio starts.
AudioBusStruct* AudioBus_GetMain();
// A new library bus and its struct, or null (reported) when none was made.
AudioBusStruct* AudioBus_Create();
// The main bus for its id, else the struct of a bus scripts made, else null.
AudioBusStruct* AudioBus_FindById(int32_t busId);
void AudioBus_Unregister(int32_t busId);
// The bus struct an object is, or null.
AudioBusStruct* AudioBus_FromObject(ZQObjectBase* object);

// The "effects" member with and without an index, as scripts reach it
// (misuse raises the member's runtime errors).
void AudioBus_GetEffects(AudioBusStruct* bus, bool indexed, int32_t index, RValue* result);
void AudioBus_SetEffects(AudioBusStruct* bus, bool indexed, int32_t index, const RValue* value);
