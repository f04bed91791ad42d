#pragma once

#include <cstdint>
#include <vector>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/ScopedRValue.h"

// Visits the used cells of an object's member map in map order. The slots
// are taken first and each cell is looked up again when its turn comes: a
// getter run for an earlier member may add or remove members.
template <class F>
void Struct_ForEachMember(ZQObjectBase* object, F&& visit)
{
    if (object == nullptr || object->varMap == nullptr) return;
    std::vector<int32_t> slots;
    slots.reserve(static_cast<size_t>(object->varMap->Count()));
    for (int32_t i = 0; i < object->varMap->Capacity(); ++i) {
        const SlotMap::Cell* entry = object->varMap->CellAt(i);
        if (SlotMap::IsUsed(*entry) && entry->value != nullptr) slots.push_back(entry->key);
    }
    for (int32_t slot : slots) {
        const RValue* cell = object->FindSlot(slot);
        if (cell != nullptr) visit(slot, *cell);
    }
}
