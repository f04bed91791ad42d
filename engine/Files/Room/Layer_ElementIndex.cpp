// The element index of a room: a dense table of packed words and position
// blocks over a window of ids, with a hash map for the ids outside it.

#include "engine/Files/Room/Layer_ElementIndex.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kElementIndexTag = "Files/Room/Layer_ElementIndex";

int64_t NextPowerOfTwo(int64_t n)
{
    int64_t p = 1;
    while (p < n) p *= 2;
    return p;
}

// The table offset of an id. Offsets count modulo 2^32, as the inline
// lookups do, so a window that runs past the largest id goes on at the
// smallest and every part of the index agrees where an id lives.
uint32_t OffsetOf(int32_t id, int32_t base)
{
    return static_cast<uint32_t>(id) - static_cast<uint32_t>(base);
}

} // namespace

LayerElementIndex::~LayerElementIndex()
{
    MemoryManager_Free(table_);
}

uint64_t LayerElementIndex::WordOf(const Entry& entry)
{
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(entry.element));
    const uint64_t code = CodeOf(entry.kind);
    if ((address & ~AddressMask) != 0 || code == NoCode) return OnHashSide;
    return address | ((code | (entry.uiPlaced ? PlacedCode : 0)) << CodeShift);
}

LayerElementIndex::Entry LayerElementIndex::EntryOf(const Slot& slot)
{
    const auto code = static_cast<uint32_t>(slot.word >> CodeShift);
    return Entry{PointerOf(slot.word), (code & 0xFFu) | ((code & 0x100u) != 0 ? LayerElement_PendingDestroy : 0u),
                 (code & PlacedCode) != 0, slot.position};
}

LayerElementIndex::Entry LayerElementIndex::EntryFor(const CLayerElement* element)
{
    return Entry{const_cast<CLayerElement*>(element), element->m_Kind, element->m_pUIOwner != nullptr,
                 element->m_pPosition};
}

const LayerElementIndex::Entry* LayerElementIndex::FindOverflow(int32_t id) const
{
    if (overflow_.Count() == 0) return nullptr;
    const OverflowMap::Cell* cell = overflow_.Find(id);
    return cell != nullptr ? &cell->value : nullptr;
}

int64_t LayerElementIndex::WindowBound() const
{
    const int64_t wanted = static_cast<int64_t>(WindowPerElement) * (static_cast<int64_t>(Count()) + 1);
    return std::max<int64_t>(MinWindow, NextPowerOfTwo(wanted));
}

void LayerElementIndex::Allocate(int32_t window)
{
    MemoryManager_Free(table_);
    table_ = static_cast<Slot*>(
        MemoryManager_Alloc(sizeof(Slot) * static_cast<uint64_t>(window), kElementIndexTag, __LINE__, true));
    window_ = table_ != nullptr ? window : 0;
    inTable_ = 0;
}

void LayerElementIndex::Place(uint32_t offset, int32_t id, const Entry& entry)
{
    Slot& slot = table_[offset];
    if (slot.word == OnHashSide) {
        overflow_.Remove(id);
    } else if (slot.word != 0) {
        --inTable_;
    }
    const uint64_t word = WordOf(entry);
    if (word == OnHashSide) overflow_.Insert(id, entry);
    if (word != OnHashSide) ++inTable_;
    slot = Slot{word, word != OnHashSide ? entry.position : nullptr};
}

void LayerElementIndex::Insert(int32_t id, CLayerElement* element)
{
    if (element == nullptr) {
        Remove(id);
        return;
    }
    const Entry entry = EntryFor(element);
    const uint32_t offset = OffsetOf(id, base_);
    if (offset < static_cast<uint32_t>(window_)) {
        Place(offset, id, entry);
        return;
    }
    if (Count() == 0) {
        // Nothing entered (so every word is empty): the window starts here.
        if (window_ == 0) Allocate(MinWindow);
        if (window_ > 0) {
            base_ = id;
            Place(0, id, entry);
            return;
        }
    }
    // An id just below the base has an offset near 2^32: it never grows the
    // window downwards.
    const int64_t needed = static_cast<int64_t>(offset) + 1;
    if (needed <= WindowBound() && Grow(needed)) {
        Place(offset, id, entry);
        return;
    }
    overflow_.Insert(id, entry);
    if (overflow_.Count() > replaceMark_) Replace();
}

bool LayerElementIndex::Remove(int32_t id)
{
    const uint32_t offset = OffsetOf(id, base_);
    if (offset < static_cast<uint32_t>(window_)) {
        Slot& slot = table_[offset];
        if (slot.word == 0) return false;
        const bool marked = slot.word == OnHashSide;
        slot = Slot{0, nullptr};
        if (marked) return overflow_.Remove(id);
        --inTable_;
        return true;
    }
    return overflow_.Remove(id);
}

void LayerElementIndex::Clear()
{
    MemoryManager_Free(table_);
    table_ = nullptr;
    base_ = 0;
    window_ = 0;
    inTable_ = 0;
    replaceMark_ = OverflowSlack;
    overflow_.Clear();
}

void LayerElementIndex::RefreshKind(const CLayerElement* element)
{
    if (element == nullptr) return;
    const int32_t id = element->m_ID;
    const Entry entry = EntryFor(element);
    const uint32_t offset = OffsetOf(id, base_);
    const bool inWindow = offset < static_cast<uint32_t>(window_);
    if (inWindow && table_[offset].word != OnHashSide) {
        if (table_[offset].word != 0 && PointerOf(table_[offset].word) == element) Place(offset, id, entry);
        return;
    }
    OverflowMap::Cell* cell = overflow_.Count() > 0 ? overflow_.Find(id) : nullptr;
    if (cell == nullptr || cell->value.element != element) return;
    if (inWindow) {
        // The new kind word may have a table word now.
        Place(offset, id, entry);
    } else {
        cell->value = entry;
    }
}

bool LayerElementIndex::Grow(int64_t needed)
{
    int64_t window = std::max<int64_t>(window_, MinWindow);
    while (window < needed) window *= 2;
    if (window != window_) {
        auto* table = static_cast<Slot*>(
            MemoryManager_Alloc(sizeof(Slot) * static_cast<uint64_t>(window), kElementIndexTag, __LINE__, true));
        if (table == nullptr) return false;
        if (table_ != nullptr) std::memcpy(table, table_, sizeof(Slot) * static_cast<size_t>(window_));
        MemoryManager_Free(table_);
        table_ = table;
        window_ = static_cast<int32_t>(window);
    }
    if (overflow_.Count() == 0) return true;
    // Hash-side ids the window now covers move into the table, so an id
    // inside the window is looked for on the hash side only when its word
    // says so.
    std::vector<std::pair<int32_t, Entry>> covered;
    for (int32_t i = 0; i < overflow_.Capacity(); ++i) {
        const OverflowMap::Cell* cell = overflow_.CellAt(i);
        if (!OverflowMap::IsUsed(*cell)) continue;
        const uint32_t offset = OffsetOf(cell->key, base_);
        if (offset < static_cast<uint32_t>(window_) && table_[offset].word == 0) covered.emplace_back(cell->key, cell->value);
    }
    for (const auto& [id, entry] : covered) {
        overflow_.Remove(id);
        Place(OffsetOf(id, base_), id, entry);
    }
    return true;
}

void LayerElementIndex::Replace()
{
    std::vector<std::pair<int32_t, Entry>> all;
    all.reserve(static_cast<size_t>(Count()));
    for (int32_t i = 0; i < window_; ++i) {
        const Slot& slot = table_[i];
        if (slot.word != 0 && slot.word != OnHashSide) {
            all.emplace_back(static_cast<int32_t>(static_cast<uint32_t>(base_) + static_cast<uint32_t>(i)), EntryOf(slot));
        }
    }
    for (int32_t i = 0; i < overflow_.Capacity(); ++i) {
        const OverflowMap::Cell* cell = overflow_.CellAt(i);
        if (OverflowMap::IsUsed(*cell)) all.emplace_back(cell->key, cell->value);
    }
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // The band of half a window holding the most ids, the newest of equals:
    // the other half stays free for the ids to come.
    const int64_t window = WindowBound();
    const int64_t band = window / 2;
    size_t best = 0;
    size_t bestCount = 0;
    size_t end = 0;
    for (size_t start = 0; start < all.size(); ++start) {
        if (end < start) end = start;
        while (end < all.size() && static_cast<int64_t>(all[end].first) - all[start].first < band) ++end;
        if (end - start >= bestCount) {
            bestCount = end - start;
            best = start;
        }
    }

    overflow_.Clear();
    Allocate(static_cast<int32_t>(window));
    base_ = all.empty() ? 0 : all[best].first;
    for (const auto& [id, entry] : all) {
        const uint32_t offset = OffsetOf(id, base_);
        if (offset < static_cast<uint32_t>(window_)) {
            Place(offset, id, entry);
        } else {
            overflow_.Insert(id, entry);
        }
    }
    // The next re-placement waits until a quarter of the count more has
    // joined the hash side, so its cost spreads over the insertions that
    // led to it.
    replaceMark_ = overflow_.Count() + std::max(OverflowSlack, Count() / 4);
}
