/*
 * Builds tables of object indices per event kind and subkind, so that an event stage can go
 * straight to the objects concerned. Lists holds the storage and Counts the used length; a rebuild
 * resets the counts and refills the same blocks. A separate pass over the collision events flags
 * the objects involved and, in full mode, fills the pair set. Pointers from ObjectLists_Get lead
 * into this storage, so they must not be kept across a rebuild or ObjectLists_Free.
 */
#include "engine/Files/Object/Object_Lists.h"

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Object/Event.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Files/Support/Support_Various.h"

namespace {

constexpr const char* kObjectListsTag = "Files/Object/Object_Lists";
constexpr int32_t kGrowth = 5;
constexpr int32_t kFullPairsBit = 57;

// Holds only the allocated size; the number of entries in use is in Counts at the same kind and
// subkind.
struct ObjectEventList {
    int32_t capacity = 0;
    int32_t* items = nullptr;
};

ObjectEventList Lists[ObjectLists_KindCount][ObjectLists_SubkindCount];
int32_t Counts[ObjectLists_KindCount][ObjectLists_SubkindCount];
std::unordered_set<uint64_t> Pairs;

void Append(int32_t kind, int32_t subkind, int32_t objectIndex)
{
    ObjectEventList& list = Lists[kind][subkind];
    int32_t& count = Counts[kind][subkind];
    if (count == list.capacity) {
        const int32_t grown = list.capacity + kGrowth;
        auto* items = static_cast<int32_t*>(
            MemoryManager_Realloc(list.items, sizeof(int32_t) * static_cast<uint64_t>(grown), kObjectListsTag, __LINE__, true));
        // Storage, capacity and count stay as they were; this object is then missing from the
        // list.
        if (items == nullptr) return; // the allocator has reported it
        list.items = items;
        list.capacity = grown;
    }
    list.items[count++] = objectIndex;
}

// Lists kind for subkinds 0 .. lastSubkind: objects whose event has code, or
// (withoutCode) that have the event at all.
void Build(int32_t kind, int32_t lastSubkind, bool withoutCode)
{
    // Clears every subkind, not just those up to lastSubkind. Without it a second build would
    // append each object again.
    for (int32_t s = 0; s < ObjectLists_SubkindCount; ++s) Counts[kind][s] = 0;
    const int32_t limit = Object_IndexLimit();
    for (int32_t s = 0; s <= lastSubkind; ++s) {
        for (int32_t i = 0; i < limit; ++i) {
            const CObject* object = Object_Find(i);
            if (object == nullptr) continue;
            const CEvent* event = object->GetEvent(kind, s);
            if (event != nullptr && (withoutCode || event->m_pCode != nullptr)) Append(kind, s, i);
        }
    }
}

bool FullPairMode()
{
    // The shift binds tighter than the mask, so this tests the single bit 57.
    if ((GEN8_Get().usageMask >> kFullPairsBit & 1u) != 0) return true;
    const int32_t limit = Object_IndexLimit();
    for (int32_t i = 0; i < limit; ++i) {
        const CObject* object = Object_Find(i);
        if (object != nullptr && object->m_Physics.usesPhysics) return true;
    }
    return false;
}

// Calls f(object, other index) for every collision event of the object's map.
template <typename F>
void ForEachCollisionEvent(const CObject* object, F&& f)
{
    for (int32_t c = 0; c < object->m_Events.Capacity(); ++c) {
        const EventMap::Cell* cell = object->m_Events.CellAt(c);
        // The key packs the event kind above the subkind, and for kind 4, collision, the subkind
        // is the other object's index: 0x0000000400000007 is a collision with object 7.
        if (!EventMap::IsUsed(*cell) || static_cast<int32_t>(cell->key >> 32) != 4) continue;
        f(static_cast<int32_t>(static_cast<uint32_t>(cell->key)));
    }
}

} // namespace

void ObjectLists_Create()
{
    Build(0, 0, false);
    Build(1, 0, false);
    // The one kind listed even where the event has no code.
    Build(2, 12, true);
    Build(3, 16, false);
    // Kind 4 has object indices for subkinds and gets no list; CreateColPairs handles its events.
    for (int32_t s = 0; s < ObjectLists_SubkindCount; ++s) Counts[4][s] = 0;
    Build(5, 128, false);
    Build(6, 128, false);
    Build(7, 128, false);
    Build(8, 77, false);
    Build(9, 128, false);
    Build(10, 128, false);
    Build(13, 128, false);
    Build(14, 0, false);
    CreateColPairs();
}

void CreateColPairs()
{
    const int64_t started = Timing_GetMicroseconds();
    const bool full = FullPairMode();
    const int32_t limit = Object_IndexLimit();
    int32_t withCollisions = 0;
    for (int32_t i = 0; i < limit; ++i) {
        CObject* object = Object_Find(i);
        if (object == nullptr) continue;
        bool any = false;
        // The flags are set in either mode, the pairs only in full mode. An event naming an object
        // that does not exist flags its owner but records no pair. When objects 3 and 7 each have
        // an event for the other, both give the same key, so the set holds one entry.
        ForEachCollisionEvent(object, [&](int32_t otherIndex) {
            any = true;
            object->m_Flags |= ObjectFlag_CollisionEvents;
            CObject* other = Object_Find(otherIndex);
            if (other == nullptr) return;
            other->m_Flags |= ObjectFlag_CollisionEvents;
            if (full) Pairs.insert(CollisionPair_Key(i, otherIndex));
        });
        if (full && any) ++withCollisions;
    }
    const int64_t elapsed = Timing_GetMicroseconds() - started;
    // The integer division drops the part below a millisecond: 2345678 microseconds print as 2.345
    // seconds.
    OutputConsole.Output(
        "CreateColPairs took %lfs %lld usecs for %d object types obj_col_numb=%d physobjcount=%d resizes %d final "
        "size %d\n",
        static_cast<double>(elapsed / 1000) / 1000.0, static_cast<long long>(elapsed), Object_Count(), 0,
        withCollisions, 0, static_cast<int>(Pairs.size()));
}

void ObjectLists_Free()
{
    for (auto& kind : Lists) {
        for (ObjectEventList& list : kind) {
            MemoryManager_Free(list.items);
            // Pointer and capacity are reset together; a capacity left over would let Append write
            // through the freed block.
            list = ObjectEventList();
        }
    }
    for (auto& kind : Counts) {
        for (int32_t& count : kind) count = 0;
    }
    Pairs.clear();
}

const int32_t* ObjectLists_Get(int32_t kind, int32_t subkind, int32_t* count)
{
    if (kind < 0 || kind >= ObjectLists_KindCount || subkind < 0 || subkind >= ObjectLists_SubkindCount) {
        if (count != nullptr) *count = 0;
        return nullptr;
    }
    if (count != nullptr) *count = Counts[kind][subkind];
    // A list emptied by a rebuild keeps its storage, so the pointer can be non-null with a count
    // of 0; go by the count.
    return Lists[kind][subkind].items;
}

const std::unordered_set<uint64_t>& ObjectLists_CollisionPairs()
{
    return Pairs;
}
