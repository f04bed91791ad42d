#pragma once
// The equaliser: up to eight other effects run in series on the block.
// Bypassing it discards what its children did, while they keep running.

#include "engine/ZQAL/src/AudioBuffer.h"
#include "engine/ZQAL/src/EffectSmoothing.h"

class EQEffect final : public AudioEffect {
public:
    static constexpr int32_t Slots = 8;
    static const AudioEffectParamInfo Params[1];

    EQEffect(const double* values, int32_t valueCount);

    void Process(float* samples, int32_t channels, int32_t frames) override;
    void SetParam(int32_t index, double value) override;

    // Slot 0-7; the caller keeps it in range. The main thread sets children
    // while the mixing thread runs them, so each slot is an atomic holder and
    // the mixer keeps its own reference for the length of a child's pass.
    void SetChild(int32_t slot, std::shared_ptr<AudioEffect> child);
    std::shared_ptr<AudioEffect> GetChild(int32_t slot) const;

private:
    std::atomic<std::shared_ptr<AudioEffect>> m_children[Slots];
    AudioBuffer m_scratch;
};
