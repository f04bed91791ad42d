// The effect base, parameter clamping and the factory.

#include "engine/ZQAL/src/AudioEffect.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/BitcrusherEffect.h"
#include "engine/ZQAL/src/CompressorEffect.h"
#include "engine/ZQAL/src/DelayEffect.h"
#include "engine/ZQAL/src/EQEffect.h"
#include "engine/ZQAL/src/FilterEffects.h"
#include "engine/ZQAL/src/GainEffect.h"
#include "engine/ZQAL/src/ReverbEffect.h"
#include "engine/ZQAL/src/TremoloEffect.h"

namespace {

// Creates effects by kind number, serves the parameter table of a kind, and holds what effects
// have in common: an id drawn from this counter and a bypass flag. AudioEffect_Params and
// AudioEffect_Create switch over the same kinds, so a new kind needs a case in both. The tables
// set the order in which the factory's callers pass their values, with bypass first.
std::atomic<int32_t> NextId{0};

} // namespace

const AudioEffectParamInfo AudioEffect_BypassParam{"bypass", 0.0, 1.0, 0.0, true};

double AudioEffect_Clamp(const AudioEffectParamInfo& info, double value)
{
    if (std::isnan(value)) return info.minimum;
    const double clamped = std::max(std::min(value, info.maximum), info.minimum);
    // Truncation follows the clamp and goes toward zero, so an integer parameter given 3.9 within
    // its range becomes 3.
    return info.integer ? std::trunc(clamped) : clamped;
}

// fetch_add returns the count before the step, so the first effect gets id 0, and two effects
// built on different threads still get different ids.
AudioEffect::AudioEffect() : m_id(NextId.fetch_add(1)) {}
AudioEffect::~AudioEffect() = default;
void AudioEffect::Reset(const AudioFormat&) {}

void AudioEffect::SetBypass(double value)
{
    // Clamped but not truncated: any value above 0 bypasses.
    const double clamped = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    // 0.3 bypasses, while -2 clamps to 0 and does not. Relaxed order is enough because the flag
    // publishes no other data.
    m_bypassed.store(clamped != 0.0, std::memory_order_relaxed);
}

const AudioEffectParamInfo* AudioEffect_Params(int32_t kind, int32_t* count)
{
    const AudioEffectParamInfo* table = nullptr;
    int32_t n = 0;
    // The table is taken by reference so that it keeps its array type; as a plain pointer,
    // std::size could not tell its length.
    const auto use = [&](const auto& params) {
        table = params;
        n = static_cast<int32_t>(std::size(params));
    };
    switch (kind) {
    case AudioEffect_Bitcrusher: use(BitcrusherEffect::Params); break;
    case AudioEffect_Delay: use(DelayEffect::Params); break;
    case AudioEffect_Gain: use(GainEffect::Params); break;
    case AudioEffect_HPF2: use(FilterEffect::HPF2Params); break;
    case AudioEffect_LPF2: use(FilterEffect::LPF2Params); break;
    case AudioEffect_Reverb1: use(Reverb1Effect::Params); break;
    case AudioEffect_Tremolo: use(TremoloEffect::Params); break;
    case AudioEffect_PeakEQ: use(FilterEffect::PeakEQParams); break;
    case AudioEffect_HiShelf: use(FilterEffect::HiShelfParams); break;
    case AudioEffect_LoShelf: use(FilterEffect::LoShelfParams); break;
    case AudioEffect_EQ: use(EQEffect::Params); break;
    case AudioEffect_Compressor: use(CompressorEffect::Params); break;
    default: break;
    }
    // An unknown kind still writes 0 here, so the caller's count is set on every path.
    if (count != nullptr) *count = n;
    return table;
}

namespace {

// The kind's object and its reference count in one allocation from the
// library's allocator.
template <class T, class... Args>
std::shared_ptr<AudioEffect> Make(Args&&... args)
{
    return std::allocate_shared<T>(AudioAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace

std::shared_ptr<AudioEffect> AudioEffect_Create(int32_t kind, const double* values, int32_t valueCount,
                                                const AudioFormat& format)
{
    // A count that comes with a null array is dropped, so the constructors are told that there are
    // no values to read.
    if (values == nullptr) valueCount = 0;
    switch (kind) {
    case AudioEffect_Bitcrusher: return Make<BitcrusherEffect>(values, valueCount);
    case AudioEffect_Delay: return Make<DelayEffect>(values, valueCount, format);
    case AudioEffect_Gain: return Make<GainEffect>(values, valueCount);
    // The five filter kinds share one class, so the kind goes along as an argument; the other
    // classes serve a single kind.
    case AudioEffect_HPF2:
    case AudioEffect_LPF2:
    case AudioEffect_PeakEQ:
    case AudioEffect_HiShelf:
    case AudioEffect_LoShelf: return Make<FilterEffect>(kind, values, valueCount, format);
    case AudioEffect_Reverb1: return Make<Reverb1Effect>(values, valueCount, format);
    case AudioEffect_Tremolo: return Make<TremoloEffect>(values, valueCount, format);
    case AudioEffect_EQ: return Make<EQEffect>(values, valueCount);
    case AudioEffect_Compressor: return Make<CompressorEffect>(values, valueCount, format);
    default: return {};
    }
}
