#pragma once
// A room's element index: element id -> element, with the element's kind
// word kept beside the pointer, so a built-in that wants an element of one
// kind answers from the index and touches the element only for the value it
// reads or writes.
//
// Element ids come from one process-wide counter, so a room's elements hold
// a band of recent ids with other rooms' ids interleaved. Ids inside the
// window [base, base + window) live in a dense table at id - base (counted
// modulo 2^32); any other id (an old straggler below the base, one far above
// the rest) lives in a hash map beside it. The window grows by doubling
// while it stays within a bound tied to the number of elements; when the
// hash side has gained enough, everything is placed again around the
// densest band of ids, with room left above it for the ids still to come.
//
// A table entry is a word and the element's position block (null when its
// record keeps none). The word is the element's address in its low 48 bits
// and a code of its kind word in the high 16, with a bit for an element a
// UI layer placed (m_pUIOwner set). An entry is 16 bytes, so one cache line
// serves 4 neighbouring ids: a lookup by id with its kind and owner tests
// reads one table line and no line of the element, and a position read or
// write adds one line of the dense position blocks. An element whose
// address or kind word does not fit that form (none the engine makes) is
// kept on the hash side, its table word marking it so. Main thread only.

#include <cstdint>

#include "engine/Files/Room/Layer_Types.h"
#include "engine/Platform/RobinHoodMap.h"

class LayerElementIndex {
public:
    // The element's m_Kind and whether its m_pUIOwner was set, both as they
    // were when it was entered or refreshed, and its position block.
    struct Entry {
        CLayerElement* element;
        uint32_t kind;
        bool uiPlaced;
        LayerElementPosition* position;
    };

    // The smallest window, and the bound on the window per element: the
    // table never spends more than this many entries on each element it
    // holds (past the smallest window).
    static constexpr int32_t MinWindow = 256;
    static constexpr int32_t WindowPerElement = 8;
    // The hash side gains at least this many between re-placements.
    static constexpr int32_t OverflowSlack = 64;

    LayerElementIndex() = default;
    ~LayerElementIndex();
    LayerElementIndex(const LayerElementIndex&) = delete;
    LayerElementIndex& operator=(const LayerElementIndex&) = delete;

    // Enters or replaces the element of an id (null removes the id).
    void Insert(int32_t id, CLayerElement* element);
    // False when the id is not entered.
    bool Remove(int32_t id);
    // Forgets every element and frees the table.
    void Clear();
    // Copies the element's kind word and UI owner test into its entry again
    // (after the pending-destroy bit changed, or a UI layer took an element
    // already entered); nothing when the element is not entered under its id.
    void RefreshKind(const CLayerElement* element);

    CLayerElement* Find(int32_t id) const
    {
        const uint32_t offset = static_cast<uint32_t>(id) - static_cast<uint32_t>(base_);
        if (offset < static_cast<uint32_t>(window_) && table_[offset].word != OnHashSide) {
            return PointerOf(table_[offset].word);
        }
        const Entry* entry = FindOverflow(id);
        return entry != nullptr ? entry->element : nullptr;
    }

    // The element of the id when its whole kind word (pending-destroy bit
    // included) equals kind, else null; *uiPlaced tells whether a UI layer
    // placed it and *position gives its position block (null when its record
    // keeps none), both set only when an element is found.
    CLayerElement* FindOfKind(int32_t id, uint32_t kind, bool* uiPlaced, LayerElementPosition** position) const
    {
        const uint32_t offset = static_cast<uint32_t>(id) - static_cast<uint32_t>(base_);
        if (offset < static_cast<uint32_t>(window_)) {
            const Slot& slot = table_[offset];
            const uint64_t code = slot.word >> CodeShift;
            if ((code & ~PlacedCode) == CodeOf(kind)) {
                *uiPlaced = (code & PlacedCode) != 0;
                *position = slot.position;
                return PointerOf(slot.word);
            }
            if (slot.word != OnHashSide) return nullptr;
        }
        const Entry* entry = FindOverflow(id);
        if (entry == nullptr || entry->kind != kind) return nullptr;
        *uiPlaced = entry->uiPlaced;
        *position = entry->position;
        return entry->element;
    }
    CLayerElement* FindOfKind(int32_t id, uint32_t kind, bool* uiPlaced) const
    {
        LayerElementPosition* position = nullptr;
        return FindOfKind(id, kind, uiPlaced, &position);
    }
    CLayerElement* FindOfKind(int32_t id, uint32_t kind) const
    {
        bool uiPlaced = false;
        return FindOfKind(id, kind, &uiPlaced);
    }

    int32_t Count() const { return inTable_ + overflow_.Count(); }
    // The layout, for tests.
    int32_t Base() const { return base_; }
    int32_t Window() const { return window_; }
    int32_t OverflowCount() const { return overflow_.Count(); }

private:
    using OverflowMap = RobinHoodMap<int32_t, Entry, IntegerKeyPolicy<true>>;

    static constexpr int CodeShift = 48;
    static constexpr uint64_t AddressMask = (uint64_t{1} << CodeShift) - 1;
    // Kind codes: the kind's low 8 bits, bit 8 the pending-destroy bit. A
    // kind word with any other bit set has no code. Bit 9 of a word's code
    // marks an element a UI layer placed.
    static constexpr uint64_t NoCode = 0xFFFE;
    static constexpr uint64_t PlacedCode = 0x200;
    static constexpr uint64_t OnHashSide = uint64_t{0xFFFF} << CodeShift;

    // A table entry; all zero when the id has no element.
    struct Slot {
        uint64_t word;
        LayerElementPosition* position;
    };

    static constexpr uint64_t CodeOf(uint32_t kind)
    {
        return (kind & ~(LayerElement_PendingDestroy | 0xFFu)) != 0
                   ? NoCode
                   : (kind & 0xFFu) | ((kind & LayerElement_PendingDestroy) != 0 ? 0x100u : 0u);
    }
    static CLayerElement* PointerOf(uint64_t word)
    {
        return reinterpret_cast<CLayerElement*>(static_cast<uintptr_t>(word & AddressMask));
    }
    // The table word of an entry; OnHashSide when it has none.
    static uint64_t WordOf(const Entry& entry);
    // The entry a table slot holds.
    static Entry EntryOf(const Slot& slot);
    // The entry of an element as it stands.
    static Entry EntryFor(const CLayerElement* element);

    const Entry* FindOverflow(int32_t id) const;
    // The largest window the current element count allows.
    int64_t WindowBound() const;
    // Puts an entry in the table at its offset (or on the hash side, marked
    // there, when it has no word).
    void Place(uint32_t offset, int32_t id, const Entry& entry);
    // Makes the window at least `needed` long (keeping the base) and moves
    // hash-side ids it now covers into the table; false when memory ran out.
    bool Grow(int64_t needed);
    // Places every element again around the densest band of ids.
    void Replace();
    void Allocate(int32_t window);

    Slot* table_ = nullptr;
    int32_t base_ = 0;
    int32_t window_ = 0;
    int32_t inTable_ = 0;
    int32_t replaceMark_ = OverflowSlack;
    OverflowMap overflow_;
};
