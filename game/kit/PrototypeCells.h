#pragma once
// The cell of a member that many structs inherit from their prototype, found
// once per prototype and kept while the prototype's member table is
// unchanged. The structs a constructor makes share its statics as their
// prototype, where a class keeps its methods: a loop calling each element's
// method finds the same member in the same few prototypes again and again.
// A table's address and its change count tell whether the cell found last
// time still holds the member (see MemberCells). A call site keeps one in
// static storage, for the structs whose own table lacks the member:
//
//   static PrototypeCells inherited;
//   const RValue* update = own[0] != nullptr ? PeekMember(event, __Update, own[0])
//                                            : inherited.Of(event.v.pObj, __Update);
//
// Of answers what PeekMember gives for a struct without an own cell for the
// member: the cell of a set member along the prototypes, null where there is
// none or only the general read serves it (an accessor). A site gives the
// same member on every call. Main thread only.

#include <cstdint>

#include "game/kit/Variables.h"

namespace kit {

class PrototypeCells {
public:
    LH_KIT_INLINE const RValue* Of(const ZQObjectBase* object, const Var& member)
    {
        if (member.slot() < VariableSlot_FirstScript) return nullptr;
        const ZQObjectBase* prototype = object->m_Prototype;
        const SlotMap* map = prototype != nullptr ? prototype->varMap : nullptr;
        if (map == nullptr) return detail::SetMemberFrom(object, member.slot(), nullptr);
        Entry& entry = entries_[SetIndex(map)];
        if (entry.map != map || entry.changes != map->Changes()) [[unlikely]] Fill(entry, prototype, map, member);
        // Null: the first prototype lacks it, and the ones past it answer.
        if (entry.cell == nullptr) [[unlikely]] return detail::SetMemberFrom(object, member.slot(), nullptr);
        const RValue* cell = entry.cell;
        if (cell->Kind() == KIND_UNSET) return nullptr;
        if (cell->Kind() == KIND_STRUCT && cell->pObj != nullptr && cell->pObj->m_Kind == ZQOBJECT_KIND_ACCESSOR) {
            return nullptr;
        }
        return cell;
    }

private:
    // Enough that the prototypes of a queue's few kinds of struct seldom share one.
    static constexpr uint32_t kBits = 4;

    struct Entry {
        const SlotMap* map = nullptr;
        uint32_t changes = 0;
        const RValue* cell = nullptr;
    };

    static uint32_t SetIndex(const SlotMap* map)
    {
        // Tables lie at least 16 bytes apart; the product spreads them.
        return (static_cast<uint32_t>(reinterpret_cast<uintptr_t>(map) >> 4) * 0x9E3779B1u) >> (32 - kBits);
    }

    static void Fill(Entry& entry, const ZQObjectBase* prototype, const SlotMap* map, const Var& member)
    {
        const int32_t slot = member.slot();
        entry.map = map;
        entry.changes = map->Changes();
        entry.cell = detail::FindSlotAt(prototype, slot, prototype, true);
    }

    Entry entries_[1u << kBits];
};

} // namespace kit
