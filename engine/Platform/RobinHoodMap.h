#pragma once
// The engine's open-addressing hash map with robin-hood probing.
//
// One template serves every keyed table of the engine (variable names, object
// member slots, pointer sets, integer-keyed objects, task tokens); what
// differs between them is the hash, the key comparison and whether the map
// records its longest probe run, which the Policy gives:
//
//   struct Policy {
//       static uint32_t Hash(Key key);          // full 32-bit hash
//       static bool Equal(Key a, Key b);
//       static constexpr bool TrackLongestProbe; // grow early on long runs
//   };
//
// Layout and rules:
// - the cell count is a power of two, 8 unless the creator asks for more;
// - a cell is {value, key, stored hash}; the stored hash is the hash with bit
//   31 cleared, and a stored hash of 0 marks an empty cell. A hash whose low
//   31 bits are all 0 is stored as ZeroHashSubstitute instead, so no key ever
//   looks like an empty cell (keys are always compared, so the substitute
//   only costs a comparison where it meets a real hash of the same value);
// - the home cell of a key is its stored hash & mask, and the distance of a
//   used cell at index i is (capacity + i - (stored hash & mask)) & mask;
// - before an insertion the map doubles when count > 0.6 x capacity, and
//   (for maps that track it) also when the longest probe run is above 16 and
//   count > 0.4 x capacity; both marks are computed in single precision and
//   truncated (4 and 3 for 8 cells). The map never shrinks by itself;
//   Resize lets an owner rebuild it smaller.
//
// Keys and values are copied bit for bit and cells start zero-filled, so both
// must be trivially copyable. The map does not own what keys point to.
// Not thread-safe: each owner guards its own map.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/Platform/MemoryManager.h"

template <typename Key, typename Value, typename Policy>
class RobinHoodMap {
    static_assert(std::is_trivially_copyable_v<Key>, "map keys are copied bit for bit");
    static_assert(std::is_trivially_copyable_v<Value>, "map values are copied bit for bit");

public:
    struct Cell {
        Value value;
        Key key;
        int32_t hash; // stored hash; 0 = empty
    };

    // Called with the old key and cell just before a cell is overwritten by an
    // insertion of an equal key, removed, or emptied by Clear.
    using ReplaceHook = void (*)(Key key, Cell* cell);

    static constexpr int32_t DefaultCapacity = 8;
    static constexpr int32_t LongProbeRun = 16;
    static constexpr int32_t ZeroHashSubstitute = 0x40000000;
    // Past this the cell array could no longer be indexed by a signed 32-bit
    // count; no engine table comes near it.
    static constexpr int32_t MaxCapacity = 1 << 30;

    // The stored hash of a key (never 0).
    static int32_t StoredHash(Key key)
    {
        const int32_t h = static_cast<int32_t>(Policy::Hash(key) & 0x7FFFFFFFu);
        return h != 0 ? h : ZeroHashSubstitute;
    }

    explicit RobinHoodMap(int32_t capacity = DefaultCapacity) { Allocate(RoundCapacity(capacity)); }

    ~RobinHoodMap() { MemoryManager_Free(cells_); }

    RobinHoodMap(const RobinHoodMap&) = delete;
    RobinHoodMap& operator=(const RobinHoodMap&) = delete;

    RobinHoodMap(RobinHoodMap&& other) noexcept { MoveFrom(other); }
    RobinHoodMap& operator=(RobinHoodMap&& other) noexcept
    {
        if (this != &other) {
            MemoryManager_Free(cells_);
            MoveFrom(other);
        }
        return *this;
    }

    // The cell count a map grown from the default size by count insertions
    // ends with: the smallest power of two (at least 8) whose grow mark lets
    // the last of them in without doubling. Probe-run growth aside, a map made
    // with it takes count insertions without rebuilding.
    static int32_t CapacityFor(int32_t count)
    {
        int32_t capacity = DefaultCapacity;
        while (count - 1 > MarkFor(capacity, 0.6f) && capacity < MaxCapacity) capacity *= 2;
        return capacity;
    }

    int32_t Capacity() const { return capacity_; }
    int32_t Count() const { return count_; }
    int32_t Mask() const { return mask_; }
    int32_t GrowMark() const { return growMark_; }
    int32_t LowMark() const { return lowMark_; }
    int32_t LongestProbe() const { return longestProbe_; }
    // Changes whenever cells may have moved (a key added or removed, the
    // cells rebuilt), so a walk over the cells spread over time can tell
    // whether the cells it has passed are still the ones it saw. Overwriting
    // the value of a present key leaves it alone. The values come from one
    // count per thread, so a map freed and made again at the same address on
    // that thread never repeats one its predecessor showed.
    uint32_t Changes() const { return changes_; }

    void SetReplaceHook(ReplaceHook hook) { replaceHook_ = hook; }

    // Cells in array order, for walks over the used ones (IsUsed).
    Cell* CellAt(int32_t index) { return &cells_[index]; }
    const Cell* CellAt(int32_t index) const { return &cells_[index]; }
    static bool IsUsed(const Cell& cell) { return cell.hash != 0; }

    // Inserts or overwrites; returns the cell that now holds key (valid until
    // the map next changes).
    Cell* Insert(Key key, Value value)
    {
        if (cells_ == nullptr) Allocate(DefaultCapacity); // a moved-from map
        if (NeedsGrowth()) Grow();
        return Place(key, value, StoredHash(key));
    }

    Cell* Find(Key key) { return const_cast<Cell*>(std::as_const(*this).Find(key)); }

    const Cell* Find(Key key) const
    {
        if (cells_ == nullptr) return nullptr;
        const int32_t h = StoredHash(key);
        int32_t i = h & mask_;
        for (int32_t d = 0; d <= mask_; ++d) {
            const Cell& cell = cells_[i];
            if (cell.hash == 0) return nullptr;
            if (cell.hash == h && Policy::Equal(cell.key, key)) return &cell;
            // Robin-hood order: past a cell nearer its home than we are to
            // ours, the key cannot be further on.
            if (d > Distance(i, cell.hash)) return nullptr;
            i = (i + 1) & mask_;
        }
        return nullptr;
    }

    // Removes key; false when it is absent. The following cells of the run
    // move back one place each while they are away from their home cell.
    bool Remove(Key key)
    {
        Cell* found = Find(key);
        if (found == nullptr) return false;
        if (replaceHook_ != nullptr) replaceHook_(found->key, found);
        int32_t i = static_cast<int32_t>(found - cells_);
        for (;;) {
            const int32_t next = (i + 1) & mask_;
            const Cell& following = cells_[next];
            if (following.hash == 0 || Distance(next, following.hash) == 0) break;
            cells_[i] = following;
            i = next;
        }
        std::memset(static_cast<void*>(&cells_[i]), 0, sizeof(Cell));
        --count_;
        changes_ = NextChange();
        return true;
    }

    // Empties every cell, keeping the capacity.
    void Clear()
    {
        if (cells_ == nullptr) return;
        if (replaceHook_ != nullptr) {
            for (int32_t i = 0; i < capacity_; ++i) {
                if (cells_[i].hash != 0) replaceHook_(cells_[i].key, &cells_[i]);
            }
        }
        std::memset(static_cast<void*>(cells_), 0, sizeof(Cell) * static_cast<size_t>(capacity_));
        count_ = 0;
        longestProbe_ = 0;
        changes_ = NextChange();
        SetMarks();
    }

    // Rebuilds the map with the given cell count (rounded up to a power of
    // two, at least 8); ignored when the entries would not fit below the grow
    // mark of the new size.
    void Resize(int32_t capacity)
    {
        capacity = RoundCapacity(capacity);
        if (cells_ == nullptr || capacity == capacity_ || count_ > MarkFor(capacity, 0.6f)) return;
        Rehash(capacity);
    }

private:
    static uint32_t NextChange()
    {
        static constinit thread_local uint32_t changes = 0;
        return ++changes;
    }

    static int32_t RoundCapacity(int32_t wanted)
    {
        int32_t capacity = DefaultCapacity;
        while (capacity < wanted && capacity < MaxCapacity) capacity *= 2;
        return capacity;
    }

    static int32_t MarkFor(int32_t capacity, float factor)
    {
        return static_cast<int32_t>(static_cast<float>(capacity) * factor);
    }

    int32_t Distance(int32_t index, int32_t storedHash) const
    {
        return (capacity_ + index - (storedHash & mask_)) & mask_;
    }

    bool NeedsGrowth() const
    {
        if (count_ > growMark_) return true;
        if constexpr (Policy::TrackLongestProbe) {
            if (longestProbe_ > LongProbeRun && count_ > lowMark_) return true;
        }
        return false;
    }

    void SetMarks()
    {
        mask_ = capacity_ - 1;
        growMark_ = MarkFor(capacity_, 0.6f);
        lowMark_ = MarkFor(capacity_, 0.4f);
    }

    void Allocate(int32_t capacity)
    {
        cells_ = static_cast<Cell*>(
            MemoryManager_Alloc(sizeof(Cell) * static_cast<uint64_t>(capacity), __FILE__, __LINE__, true));
        capacity_ = capacity;
        count_ = 0;
        longestProbe_ = 0;
        changes_ = NextChange();
        SetMarks();
    }

    void Grow()
    {
        if (capacity_ >= MaxCapacity) {
            // Cannot double any more; with the table this full an insertion
            // would have nowhere to go.
            std::fputs("RobinHoodMap: table cannot grow past 2^30 cells\n", stderr);
            std::abort();
        }
        Rehash(capacity_ * 2);
    }

    // Moves every entry into a new cell array of the given size, in old-array
    // order and through the same insertion (which may grow the new array again
    // when its probe runs turn out long).
    void Rehash(int32_t capacity)
    {
        Cell* old = cells_;
        const int32_t oldCapacity = capacity_;
        Allocate(capacity);
        for (int32_t i = 0; i < oldCapacity; ++i) {
            if (old[i].hash > 0) {
                if (NeedsGrowth()) Grow();
                Place(old[i].key, old[i].value, old[i].hash);
            }
        }
        MemoryManager_Free(old);
        SetMarks();
    }

    Cell* Place(Key key, Value value, int32_t h)
    {
        ++count_;
        const uint32_t changesBefore = changes_;
        changes_ = NextChange();
        Cell carried{value, key, h};
        Cell* placed = nullptr; // where the inserted key ended up
        int32_t i = h & mask_;
        int32_t d = 0;
        int32_t steps = 0;
        for (;;) {
            Cell& cell = cells_[i];
            if (cell.hash == 0) {
                cell = carried;
                if (placed == nullptr) placed = &cell;
                break;
            }
            if (cell.hash == carried.hash && Policy::Equal(cell.key, carried.key)) {
                if (replaceHook_ != nullptr) replaceHook_(cell.key, &cell);
                cell = carried;
                --count_;
                changes_ = changesBefore;
                if (placed == nullptr) placed = &cell;
                break;
            }
            const int32_t cellDistance = Distance(i, cell.hash);
            if (cellDistance < d) {
                std::swap(carried, cell);
                if (placed == nullptr) placed = &cell;
                d = cellDistance;
            }
            i = (i + 1) & mask_;
            ++d;
            ++steps;
        }
        if (steps > longestProbe_) longestProbe_ = steps;
        return placed;
    }

    void MoveFrom(RobinHoodMap& other)
    {
        capacity_ = other.capacity_;
        count_ = other.count_;
        mask_ = other.mask_;
        growMark_ = other.growMark_;
        cells_ = other.cells_;
        replaceHook_ = other.replaceHook_;
        longestProbe_ = other.longestProbe_;
        lowMark_ = other.lowMark_;
        changes_ = NextChange();
        // The moved-from map is empty and makes its cells on its next insertion.
        other.cells_ = nullptr;
        other.capacity_ = 0;
        other.count_ = 0;
        other.mask_ = 0;
        other.growMark_ = 0;
        other.longestProbe_ = 0;
        other.lowMark_ = 0;
    }

    int32_t capacity_ = 0;
    int32_t count_ = 0;
    int32_t mask_ = 0;
    int32_t growMark_ = 0;
    Cell* cells_ = nullptr;
    ReplaceHook replaceHook_ = nullptr;
    int32_t longestProbe_ = 0;
    int32_t lowMark_ = 0;
    uint32_t changes_ = 0;
};

// ---- hash policies shared by the engine's maps ------------------------------

// Integer keys: 1 + key x 0x9E3779B1 in 32-bit arithmetic.
inline uint32_t Hash_Integer(int32_t key)
{
    return 1u + static_cast<uint32_t>(key) * 0x9E3779B1u;
}

// Pointer keys: (p >> 6) x 7 + 1 in 32-bit arithmetic.
inline uint32_t Hash_Pointer(const void* p)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p) >> 6) * 7u + 1u;
}

template <bool TrackLongest>
struct IntegerKeyPolicy {
    static uint32_t Hash(int32_t key) { return Hash_Integer(key); }
    static bool Equal(int32_t a, int32_t b) { return a == b; }
    static constexpr bool TrackLongestProbe = TrackLongest;
};

// Slot ids: key + 1 (slot -1, "no variable", stays a valid key).
struct SlotKeyPolicy {
    static uint32_t Hash(int32_t key) { return static_cast<uint32_t>(key) + 1u; }
    static bool Equal(int32_t a, int32_t b) { return a == b; }
    static constexpr bool TrackLongestProbe = false;
};

template <typename Pointer, bool TrackLongest = true>
struct PointerKeyPolicy {
    static uint32_t Hash(Pointer key) { return Hash_Pointer(key); }
    static bool Equal(Pointer a, Pointer b) { return a == b; }
    static constexpr bool TrackLongestProbe = TrackLongest;
};
