#pragma once
// The own cells of a few members of many structs, found once per struct and
// kept while its member table is unchanged. Code run on every struct of a
// queue each frame (an event's update, the mix that calls it) finds the same
// members in the same structs again and again; a table's address and its
// change count tell whether the cells found last time are still the ones
// that hold its members (the count moves on every insertion, removal or
// rebuild, and a table made again at the same address never repeats one).
// A call site keeps one in static storage:
//
//   static MemberCells<2> cells;
//   const auto& own = cells.Of(SelfObject(), {&__time, &__duration});
//   const HeldMember time(__time, own[0]), duration(__duration, own[1]);
//
// A cell is null where the table lacks the member (or the member is no
// script variable): the caller leaves that case to the Var or to the general
// read, as it would a missing one. A site gives the same members in the same
// order on every call. Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "game/kit/Variables.h"

namespace kit {

template <int N>
class MemberCells {
public:
    using Cells = std::array<RValue*, N>;

    LH_KIT_INLINE const Cells& Of(const ZQObjectBase* object, const Var* const (&members)[N])
    {
        const SlotMap* map = object != nullptr ? object->varMap : nullptr;
        if (map == nullptr) return none_;
        Entry* set = &entries_[2 * SetIndex(map)];
        if (set[0].map == map && set[0].changes == map->Changes()) [[likely]] return set[0].cells;
        return Refind(set, object, map, members);
    }

private:
    // Sets of two entries, the one filled last first: enough that a queue of
    // some dozens of structs seldom has three in one set, where each finds
    // its cells again every time.
    static constexpr uint32_t kSetBits = 7;

    struct Entry {
        const SlotMap* map = nullptr;
        uint32_t changes = 0;
        Cells cells{};
    };

    static uint32_t SetIndex(const SlotMap* map)
    {
        // The top bits of the address's 64-bit golden-ratio product, which
        // every bit of the address reaches: a 32-bit product of its low bits
        // crowded the tables of one queue of events into a few sets.
        const uint64_t address = reinterpret_cast<uintptr_t>(map);
        return static_cast<uint32_t>((address * 0x9E3779B97F4A7C15ull) >> (64 - kSetBits));
    }

    // Out of line: a hit then saves none of the registers a search needs.
    [[gnu::noinline]] const Cells& Refind(Entry* set, const ZQObjectBase* object, const SlotMap* map,
                                          const Var* const (&members)[N])
    {
        // The other entry serves where it stands: moving it first would make
        // two structs of one set, taken in turn, trade places on every call.
        if (set[1].map == map && set[1].changes == map->Changes()) return set[1].cells;
        set[1] = set[0];
        Fill(set[0], object, map, members);
        return set[0].cells;
    }

    void Fill(Entry& entry, const ZQObjectBase* object, const SlotMap* map, const Var* const (&members)[N])
    {
        entry.map = map;
        entry.changes = map->Changes();
        for (int i = 0; i < N; ++i) {
            const int32_t slot = members[i]->slot();
            entry.cells[i] = slot >= VariableSlot_FirstScript ? detail::FindOwnSlot(object, slot) : nullptr;
        }
    }

    Entry entries_[2u << kSetBits];
    const Cells none_{};
};

} // namespace kit

namespace kit {

// The same cells for the structs of a queue, kept by their position in it,
// with, in the same entry, the cell of the first member in the table of the
// struct's prototype where the struct's own table lacks it (a class's method,
// which its structs inherit). A loop over a queue meets the same struct at
// the same position frame after frame, so no two structs contend for one
// entry; one that moves (an earlier one left the queue) is found again once.
// An entry serves while the struct's table and its prototype's are the ones
// it was filled from, unchanged. A call site keeps one in static storage:
//
//   static QueueMemberCells<3> cells;
//   const auto& found = cells.At(i, event.v.pObj, {&__Update, &__outputLeft, &__outputRight});
//   const RValue* update = found.First(event.v.pObj, __Update);
//
// First answers what PeekMember gives for the first member (with the own
// cell or, lacking one, along the prototypes). Main thread only.
template <int N>
class QueueMemberCells {
public:
    using Cells = std::array<RValue*, N>;

    struct Entry {
        const SlotMap* map = nullptr;
        uint32_t changes = 0;
        uint32_t prototypeChanges = 0;
        const ZQObjectBase* prototype = nullptr;
        const SlotMap* prototypeMap = nullptr;
        Cells cells{};
        // The first member's cell in the prototype's own table, where the
        // struct's own table lacks it and the member is a script variable;
        // null where that table lacks it too.
        const RValue* inherited = nullptr;

        LH_KIT_INLINE const RValue* First(const ZQObjectBase* object, const Var& member) const
        {
            // The struct's own cell, a member past the first prototype or
            // no script variable at all: the plain lookup, out of line.
            if (inherited == nullptr) [[unlikely]] return FirstOfAnyPlace(object, member);
            const RValue* cell = inherited;
            if (cell->Kind() == KIND_UNSET) return nullptr;
            if (cell->Kind() == KIND_STRUCT && cell->pObj != nullptr && cell->pObj->m_Kind == ZQOBJECT_KIND_ACCESSOR) {
                return nullptr;
            }
            return cell;
        }

    private:
        [[gnu::noinline]] const RValue* FirstOfAnyPlace(const ZQObjectBase* object, const Var& member) const
        {
            const int32_t slot = member.slot();
            if (slot < VariableSlot_FirstScript) return nullptr;
            return detail::SetMemberFrom(object, slot, cells[0]);
        }
    };

    LH_KIT_INLINE const Entry& At(uint32_t position, const ZQObjectBase* object, const Var* const (&members)[N])
    {
        if (position >= count_) [[unlikely]] Grow(position);
        Entry& entry = entries_[position];
        const SlotMap* map = object->varMap;
        const ZQObjectBase* prototype = object->m_Prototype;
        if (entry.map == map && entry.prototype == prototype && (map == nullptr || entry.changes == map->Changes()) &&
            (entry.cells[0] != nullptr || prototype == nullptr ||
             (entry.prototypeMap == prototype->varMap &&
              (entry.prototypeMap == nullptr || entry.prototypeChanges == entry.prototypeMap->Changes())))) [[likely]] {
            return entry;
        }
        Fill(entry, object, members);
        return entry;
    }

private:
    // Out of line: a hit then saves none of the registers a search needs.
    [[gnu::noinline]] static void Fill(Entry& entry, const ZQObjectBase* object, const Var* const (&members)[N])
    {
        const SlotMap* map = object->varMap;
        const ZQObjectBase* prototype = object->m_Prototype;
        entry = Entry{};
        entry.map = map;
        entry.changes = map != nullptr ? map->Changes() : 0;
        entry.prototype = prototype;
        for (int i = 0; i < N; ++i) {
            const int32_t slot = members[i]->slot();
            entry.cells[i] =
                map != nullptr && slot >= VariableSlot_FirstScript ? detail::FindOwnSlot(object, slot) : nullptr;
        }
        if (entry.cells[0] != nullptr || prototype == nullptr) return;
        entry.prototypeMap = prototype->varMap;
        entry.prototypeChanges = entry.prototypeMap != nullptr ? entry.prototypeMap->Changes() : 0;
        const int32_t slot = members[0]->slot();
        if (entry.prototypeMap != nullptr && slot >= VariableSlot_FirstScript) {
            entry.inherited = detail::FindSlotAt(prototype, slot, prototype, true);
        }
    }

    // Room for the queue's positions up to this one, the entries kept.
    [[gnu::noinline]] void Grow(uint32_t position)
    {
        store_.resize(position + 1);
        entries_ = store_.data();
        count_ = static_cast<uint32_t>(store_.size());
    }

    // The store's data and size, kept beside it: a lookup then reads two
    // plain fields, which timed faster than the vector's own.
    Entry* entries_ = nullptr;
    uint32_t count_ = 0;
    std::vector<Entry> store_;
};

} // namespace kit
