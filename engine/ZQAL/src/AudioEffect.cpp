// The effect base, parameter clamping and the factory.

#include "engine/ZQAL/src/AudioEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/GainEffect.h"

namespace {

std::atomic<int32_t> NextId{0};

} // namespace

const AudioEffectParamInfo AudioEffect_BypassParam{"bypass", 0.0, 1.0, 0.0, true};

double AudioEffect_Clamp(const AudioEffectParamInfo& info, double value)
{
    if (std::isnan(value)) return info.minimum;
    const double clamped = std::max(std::min(value, info.maximum), info.minimum);
    return info.integer ? std::trunc(clamped) : clamped;
}

AudioEffect::AudioEffect() : m_id(NextId.fetch_add(1)) {}
AudioEffect::~AudioEffect() = default;
void AudioEffect::Reset(const AudioFormat&) {}

void AudioEffect::SetBypass(double value)
{
    // Clamped but not truncated: any value above 0 bypasses.
    const double clamped = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    m_bypassed.store(clamped != 0.0, std::memory_order_relaxed);
}

const AudioEffectParamInfo* AudioEffect_Params(int32_t kind, int32_t* count)
{
    const AudioEffectParamInfo* table = nullptr;
    int32_t n = 0;
    switch (kind) {
    case AudioEffect_Gain:
        table = GainEffect::Params;
        n = 2;
        break;
    default: break;
    }
    if (count != nullptr) *count = n;
    return table;
}

std::shared_ptr<AudioEffect> AudioEffect_Create(int32_t kind, const double* values, int32_t valueCount,
                                                const AudioFormat& format)
{
    std::shared_ptr<AudioEffect> effect;
    switch (kind) {
    case AudioEffect_Gain:
        effect = std::allocate_shared<GainEffect>(AudioAllocator<GainEffect>(), values, valueCount);
        break;
    default: return effect; // the other kinds come with the effects themselves
    }
    effect->Reset(format);
    return effect;
}
