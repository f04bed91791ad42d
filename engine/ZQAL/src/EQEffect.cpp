// The equaliser container.

#include "engine/ZQAL/src/EQEffect.h"

#include <algorithm>
#include <cstring>

// Saves a copy of the block, passes the block in place through the filled slots in slot order, and
// on bypass copies the saved block back over the result.
const AudioEffectParamInfo EQEffect::Params[1] = {AudioEffect_BypassParam};

EQEffect::EQEffect(const double* values, int32_t valueCount)
{
    SetBypass(AudioEffect_Value(Params, values, valueCount, 0));
}

void EQEffect::SetParam(int32_t index, double value)
{
    if (index == 0) SetBypass(value);
}

// A null child empties the slot.
void EQEffect::SetChild(int32_t slot, std::shared_ptr<AudioEffect> child)
{
    if (slot < 0 || slot >= Slots) return;
    m_children[slot].store(std::move(child));
}

std::shared_ptr<AudioEffect> EQEffect::GetChild(int32_t slot) const
{
    if (slot < 0 || slot >= Slots) return {};
    return m_children[slot].load();
}

void EQEffect::Process(float* samples, int32_t channels, int32_t frames)
{
    const size_t count = static_cast<size_t>(channels) * static_cast<size_t>(frames);
    m_scratch.Resize(channels, frames);
    float* dry = m_scratch.GetData(); // null when the allocator refused
    // The copy comes before the loop because the children overwrite samples. It is taken on every
    // block, since the bypass flag is read only after they have run.
    if (dry != nullptr) std::memcpy(dry, samples, count * sizeof(float));
    for (const auto& slot : m_children)
        if (const std::shared_ptr<AudioEffect> child = slot.load()) child->Process(samples, channels, frames);
    // Without a copy the children's output stays in the block.
    if (IsBypassed() && dry != nullptr) std::memcpy(samples, dry, count * sizeof(float));
}
