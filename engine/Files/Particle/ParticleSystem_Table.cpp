#include "engine/Files/Particle/ParticleSystem_Table.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<ParticleSystemRecord>>& Systems()
{
    static std::vector<std::unique_ptr<ParticleSystemRecord>> systems;
    return systems;
}

} // namespace

ParticleSystemRecord* ParticleSystem_Get(int32_t id)
{
    auto& systems = Systems();
    return id >= 0 && static_cast<size_t>(id) < systems.size() ? systems[static_cast<size_t>(id)].get() : nullptr;
}

int32_t ParticleSystem_Create(int32_t assetIndex)
{
    auto& systems = Systems();
    size_t slot = 0;
    while (slot < systems.size() && systems[slot] != nullptr) ++slot;
    if (slot == systems.size()) systems.emplace_back();
    systems[slot] = std::make_unique<ParticleSystemRecord>();
    systems[slot]->id = static_cast<int32_t>(slot);
    systems[slot]->assetIndex = assetIndex;
    return static_cast<int32_t>(slot);
}

void ParticleSystem_Destroy(int32_t id)
{
    if (ParticleSystem_Get(id) != nullptr) Systems()[static_cast<size_t>(id)].reset();
}

void ParticleSystem_DestroyAll()
{
    Systems().clear();
}
