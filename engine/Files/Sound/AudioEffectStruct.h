#pragma once
// Effects as scripts see them: a collected struct per effect, one native
// class per kind ("BitcrusherEffect" ... "CompressorEffect") whose members
// are the kind's parameters with their ranges. The struct keeps the values
// and mirrors every change into each library effect made from it; every bus
// slot that holds the struct owns one such library effect. The equaliser
// kind holds eight sub-effect structs (its bands), fixed at creation.
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/ZQAL/src/AudioEffect.h"

constexpr int32_t AudioEffectStruct_ObjectKind = 27;
constexpr int32_t AudioEffectStruct_EQBands = 8;

class AudioEffectStruct final : public ZQObjectBase {
public:
    explicit AudioEffectStruct(int32_t type);
    ~AudioEffectStruct() override;
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;
    // Runs on the main thread as the collector lets the struct go: the
    // library effects die here, never on the collector's thread.
    void ClearWeakRefs() override;

    int32_t GetType() const { return m_type; }
    const AudioEffectParamInfo* GetParameterTable(int32_t* count) const { return AudioEffect_Params(m_type, count); }
    const std::vector<double>& GetParameterValues() const { return m_values; }
    const std::vector<int32_t>& GetLibraryEffects() const { return m_live; }
    // Clamps (the filters' frequency to 0.45 x the output rate), stores and
    // forwards to every live library effect.
    void SetParameter(int32_t index, double value);
    // A new library effect from the current values (for an equaliser, with
    // its bands' effects as children); its id, or -1.
    int32_t CreateLibraryEffect();
    // Destroys one of this struct's library effects; nothing for any other id.
    void RemoveLibraryEffect(int32_t id);
    // Equaliser bands in the order locut, loshelf, eq1 ... eq4, hishelf, hicut.
    AudioEffectStruct* GetBand(int32_t band) const;

    void SetBand(int32_t band, AudioEffectStruct* sub) { m_bands[band] = sub; }
    void SizeValues(size_t count) { m_values.assign(count, 0.0); }
    void StoreValue(int32_t index, double value);

private:
    void DestroyLibraryEffects();

    int32_t m_type;
    std::vector<double> m_values;
    std::vector<int32_t> m_live;
    AudioEffectStruct* m_bands[AudioEffectStruct_EQBands] = {};
};

// A new effect struct of the kind (0-11) with values from the params struct
// (or defaults), or null for another kind.
AudioEffectStruct* AudioEffectStruct_Create(int32_t kind, ZQObjectBase* params);
// The effect struct an object is, or null.
AudioEffectStruct* AudioEffectStruct_FromObject(ZQObjectBase* object);
