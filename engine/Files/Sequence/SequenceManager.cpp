#include "engine/Files/Sequence/SequenceManager.h"

#include <cstddef>
#include <vector>

namespace {

std::vector<CSequenceInstance*>& Instances()
{
    static std::vector<CSequenceInstance*> table;
    return table;
}

} // namespace

CSequence* CSequenceManager::GetSequence(int32_t)
{
    return nullptr;
}

CSequenceInstance* CSequenceManager::NewInstance()
{
    auto& table = Instances();
    size_t slot = 0;
    while (slot < table.size() && table[slot] != nullptr) ++slot;
    if (slot == table.size()) table.push_back(nullptr);
    auto* instance = new CSequenceInstance();
    instance->id = static_cast<int32_t>(slot);
    table[slot] = instance;
    return instance;
}

void CSequenceManager::FreeInstance(CSequenceInstance* instance)
{
    if (instance == nullptr) return;
    auto& table = Instances();
    if (instance->id >= 0 && static_cast<size_t>(instance->id) < table.size() &&
        table[static_cast<size_t>(instance->id)] == instance) {
        table[static_cast<size_t>(instance->id)] = nullptr;
    }
    delete instance;
}

CSequenceInstance* CSequenceManager::GetInstance(int32_t id)
{
    auto& table = Instances();
    return id >= 0 && static_cast<size_t>(id) < table.size() ? table[static_cast<size_t>(id)] : nullptr;
}

void CSequenceManager::CallEventMethod(CSequenceInstance*, int32_t, int32_t) {}

void CSequenceManager::Pause(CSequenceInstance* instance)
{
    if (instance != nullptr) instance->paused = true;
}

void CSequenceManager::Resume(CSequenceInstance* instance)
{
    if (instance != nullptr) instance->paused = false;
}

int32_t CSequenceManager::InstanceCount()
{
    int32_t count = 0;
    for (const CSequenceInstance* instance : Instances()) count += instance != nullptr ? 1 : 0;
    return count;
}

void CSequenceManager::FreeAll()
{
    for (CSequenceInstance*& instance : Instances()) {
        delete instance;
        instance = nullptr;
    }
    Instances().clear();
    Instances().shrink_to_fit();
}
