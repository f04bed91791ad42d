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
