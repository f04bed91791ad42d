#include "engine/Files/Code/Collector/GC_Generation.h"

#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int32_t GenerationMapFlags = ZQOBJECT_FLAG_IN_OWN_MAP | ZQOBJECT_FLAG_IN_OTHER_MAPS;

// Constant-initialised, so objects made by static initialisers elsewhere find
// the records ready; each map is made on first use.
constinit GCGeneration g_Generations[GC_GenerationCount];
constinit IndexRange g_Ranges[GC_GenerationCount];

GCGeneration& Record(int32_t generation)
{
    GCGeneration& record = g_Generations[generation];
    if (record.map == nullptr) record.Init(generation);
    return record;
}

// Frees the maps and roots when the program ends.
struct GenerationTeardown {
    ~GenerationTeardown()
    {
        for (GCGeneration& record : g_Generations) record.Destroy();
    }
} g_GenerationTeardown;

int32_t SmallestPowerOfTwoNotBelow(int32_t wanted)
{
    int32_t size = GCGeneration_MapBuckets;
    while (size < wanted && size < (1 << 30)) size *= 2;
    return size;
}

} // namespace

IndexRange* GC_GenerationRange(int32_t generation)
{
    if (generation < 0 || generation >= GC_GenerationCount) return nullptr;
    return &g_Ranges[generation];
}

void GC_UntrackObject(ZQObjectBase* object)
{
    if (object == nullptr) return;
    if ((object->m_Flags & GenerationMapFlags) != 0) GC_RemoveFromGenerationMaps(object);
    // An object deleted outside the collector must not stay on the mark list
    // nor among the member walks waiting beside it.
    GC_MarkList_Forget(object);
}

IndexRange& GCGeneration::Range()
{
    return *GC_GenerationRange(index);
}

void GCGeneration::Init(int32_t generation)
{
    index = generation;
    if (map == nullptr) map = new PointerSet(GCGeneration_MapBuckets);
    rootCount = 0;
    // The range is left as it is: objects made before the record's first use
    // are already in it, and a collection only ever scans the range.
    lastCollectionStep = -1;
    baselineMarked = 0;
    baselineFreed = 0;
    marked = 0;
    freed = 0;
    baselineRatio = 4096.0f;
    previousRootAge = 0;
    rootAge = 0;
    baselineSource = 0;
    time = -1;
    previousTime = -1;
}

void GCGeneration::Clear()
{
    if (map != nullptr) {
        for (int32_t i = 0; i < map->Capacity(); ++i) {
            const PointerSet::Cell* cell = map->CellAt(i);
            if (PointerSet::IsUsed(*cell) && cell->key != nullptr) cell->key->m_Flags &= ~GenerationMapFlags;
        }
        map->Clear();
    }
    rootCount = 0;
    Range().Clear();
    lastCollectionStep = -1;
    baselineMarked = 0;
    baselineFreed = 0;
    marked = 0;
    freed = 0;
    baselineRatio = 4096.0f;
    previousRootAge = 0;
    rootAge = 0;
    baselineSource = 0;
    time = -1;
    previousTime = -1;
}

void GCGeneration::Destroy()
{
    delete map;
    map = nullptr;
    MemoryManager_Free(roots);
    roots = nullptr;
    rootCount = 0;
    rootCapacity = 0;
}

void GCGeneration::Remove(ZQObjectBase* object)
{
    if (map != nullptr && object != nullptr) map->Remove(object);
}

void GCGeneration::AddExtraRoot(ZQObjectBase* object)
{
    if (rootCount == rootCapacity) {
        const int32_t grown = rootCapacity == 0 ? 1 : rootCapacity * 2;
        auto* resized = static_cast<ZQObjectBase**>(MemoryManager_Realloc(
            roots, static_cast<uint64_t>(grown) * sizeof(ZQObjectBase*), __FILE__, __LINE__, false));
        if (resized == nullptr) return; // the allocator has reported it
        roots = resized;
        rootCapacity = grown;
    }
    roots[rootCount++] = object;
}

GCGeneration* GC_GetGeneration(int32_t generation)
{
    if (generation < 0 || generation >= GC_GenerationCount) return nullptr;
    return &Record(generation);
}

void GC_AddRoot(GCGeneration* record, ZQObjectBase* object)
{
    if (record == nullptr || object == nullptr) return;
    if (record->map == nullptr) record->Init(record->index);
    object->m_Flags |= GenerationMapFlags;
    record->map->Insert(object, object);
}

void GC_RemoveFromGenerationMaps(ZQObjectBase* object)
{
    if (object == nullptr) return;
    // Promotion and map rotation keep an object's entries at or below its
    // generation; every map is asked anyway, so that no entry can outlive the
    // object whatever route it took.
    for (int32_t g = 0; g < GC_GenerationCount; ++g) g_Generations[g].Remove(object);
    object->m_Flags &= ~GenerationMapFlags;
}

void GC_ShrinkGenerationMaps(int32_t below)
{
    if (below > GC_GenerationCount) below = GC_GenerationCount;
    for (int32_t g = 0; g < below; ++g) {
        PointerSet* map = Record(g).map;
        const int32_t buckets = map->Capacity();
        const int32_t count = map->Count();
        if (buckets <= GCGeneration_MapBuckets || static_cast<int64_t>(count) * 16 >= buckets) continue;
        int32_t wanted = static_cast<int32_t>(static_cast<double>(count) * 1.6666666);
        if (wanted < GCGeneration_MapBuckets) wanted = GCGeneration_MapBuckets;
        map->Resize(SmallestPowerOfTwoNotBelow(wanted));
    }
}

void GC_RotateGenerationMaps(int32_t n)
{
    if (n < 2 || n >= GC_GenerationCount) return;
    PointerSet* moving = Record(n - 2).map;
    PointerSet* target = Record(n - 1).map;
    for (int32_t i = 0; i < moving->Capacity(); ++i) {
        const PointerSet::Cell* cell = moving->CellAt(i);
        if (PointerSet::IsUsed(*cell)) target->Insert(cell->key, cell->value);
    }
    for (int32_t g = n - 2; g >= 1; --g) g_Generations[g].map = Record(g - 1).map;
    moving->Clear();
    g_Generations[0].map = moving;
}

void GC_CountObjectsPerGeneration(int32_t counts[5])
{
    for (int32_t g = 0; g < GC_GenerationCount; ++g) counts[g] = 0;
    const ObjectTable& table = g_ObjectTable;
    for (int32_t i = 0; i < table.capacity; ++i) {
        const ZQObjectBase* object = table.entries[i];
        if (object != nullptr && object->m_Generation >= 0 && object->m_Generation < GC_GenerationCount) {
            ++counts[object->m_Generation];
        }
    }
}
