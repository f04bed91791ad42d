/*
 * Keeps layers, elements of each kind and legacy tile blocks in free lists, so that taking and
 * giving one back seldom reaches the allocator. Records are built in batches, leave a list through
 * the Take functions, and are reset to their initial state when given back, which is why a taken
 * record can be used as new. Whoever gives a record back must already have unlinked it and removed
 * it from the room's indexes, as its memory stays valid and is soon handed out again.
 */
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Tilemap.h"

#include <new>
#include <type_traits>
#include <vector>

#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Handed to the allocator as the source label of these blocks.
constexpr const char* kPoolsTag = "Files/Room/Room_Layers";

// Records that keep their position outside themselves.
template <typename T>
constexpr bool kPositioned = std::is_base_of_v<LayerPositionRefs, T>;

// A free list of records of type T linked through their m_pNext; records
// come in batches that are never given back until FreeAll. A batch of
// positioned records comes with one dense block of their positions.
template <typename T>
class FreeList {
public:
    // Allocates nothing yet. The first size is remembered apart from the current one so that
    // FreeAll can go back to it.
    explicit FreeList(int32_t firstBatch) : firstBatch_(firstBatch), batch_(firstBatch) {}

    // The first batch, at the batch size as it stands (not doubled).
    void Fill() { AddBatch(batch_); }

    T* Take()
    {
        if (head_ == nullptr) {
            AddBatch(batch_);
            // Doubles after each refill, not after Fill. With a first batch of 16, Fill adds 16,
            // the 17th take adds 16 more, and the 33rd adds 32.
            batch_ *= 2;
        }
        T* record = head_;
        head_ = static_cast<T*>(record->m_pNext);
        // Cuts the record off from the free list, so its owner starts with a null link.
        record->m_pNext = nullptr;
        --free_;
        return record;
    }

    // The record must be reset already and must not be in the list: giving it twice would make the
    // list loop. The last one given is the next one taken.
    void Give(T* record)
    {
        record->m_pNext = head_;
        head_ = record;
        ++free_;
    }

    LayerPoolStats Stats() const { return {free_, batch_}; }

    void FreeAll()
    {
        // Only at the end, when no record is in use any more.
        for (void* block : blocks_) MemoryManager_Free(block);
        blocks_.clear();
        head_ = nullptr;
        free_ = 0;
        batch_ = firstBatch_;
    }

private:
    // Builds n records and puts them all on the free list; Give does the counting.
    void AddBatch(int32_t n)
    {
        auto* block = static_cast<T*>(MemoryManager_Alloc(sizeof(T) * static_cast<uint64_t>(n), kPoolsTag, __LINE__, true));
        if (block == nullptr) return; // the allocator has reported it
        if constexpr (kPositioned<T>) {
            auto* positions = static_cast<LayerElementPosition*>(
                MemoryManager_Alloc(sizeof(LayerElementPosition) * static_cast<uint64_t>(n), kPoolsTag, __LINE__, true));
            if (positions == nullptr) {
                // Without positions the records cannot be built, so the first block is released
                // too and the list stays as it was.
                MemoryManager_Free(block);
                return;
            }
            blocks_.push_back(block);
            blocks_.push_back(positions);
            // Goes from the last to the first because the list hands out the newest entry first:
            // block[0] is then taken first and records leave in memory order. Record i is bound to
            // position i for good.
            for (int32_t i = n - 1; i >= 0; --i) Give(new (&block[i]) T(positions[i]));
        } else {
            blocks_.push_back(block);
            for (int32_t i = n - 1; i >= 0; --i) Give(new (&block[i]) T());
        }
    }

    int32_t firstBatch_;
    int32_t batch_;
    int32_t free_ = 0;
    T* head_ = nullptr;
    std::vector<void*> blocks_;
};

struct Pools {
    FreeList<CLayer> layers{LayerPool_LayerBatch};
    FreeList<CLayerBackgroundElement> backgrounds{LayerPool_BackgroundBatch};
    FreeList<CLayerInstanceElement> instances{LayerPool_InstanceBatch};
    FreeList<CLayerOldTilemapElement> oldTilemaps{LayerPool_OldTilemapBatch};
    FreeList<CLayerSpriteElement> sprites{LayerPool_SpriteBatch};
    FreeList<CLayerTilemapElement> tilemaps{LayerPool_TilemapBatch};
    FreeList<CLayerParticleElement> particles{LayerPool_ParticleBatch};
    FreeList<CLayerTileElement> tiles{LayerPool_TileBatch};
    FreeList<CLayerSequenceElement> sequences{LayerPool_SequenceBatch};
    FreeList<CLayerTextElement> texts{LayerPool_TextBatch};
    FreeList<LegacyTileBlock> blocks{LayerPool_TileBlockBatch};
};

// Built on the first call, so the order in which static objects of other files are set up does not
// matter.
Pools& ThePools()
{
    static Pools pools;
    return pools;
}

bool Initialised = false;

// Calls f with the free list of an element kind (nothing for another kind).
template <typename F>
void WithElementList(uint32_t kind, F&& f)
{
    // The lists have different types, so f has to be a generic callable that is instantiated for
    // each of them.
    Pools& p = ThePools();
    switch (kind) {
    case LayerElement_Background: f(p.backgrounds); break;
    case LayerElement_Instance: f(p.instances); break;
    case LayerElement_OldTilemap: f(p.oldTilemaps); break;
    case LayerElement_Sprite: f(p.sprites); break;
    case LayerElement_Tilemap: f(p.tilemaps); break;
    case LayerElement_ParticleSystem: f(p.particles); break;
    case LayerElement_Tile: f(p.tiles); break;
    case LayerElement_Sequence: f(p.sequences); break;
    case LayerElement_Text: f(p.texts); break;
    default: break;
    }
}

} // namespace

void Layer_InitPools()
{
    // Repeated calls do nothing until LayerPools_FreeAll clears the flag.
    if (Initialised) return;
    Initialised = true;
    Pools& p = ThePools();
    p.layers.Fill();
    for (uint32_t kind = 1; kind <= LayerElement_KindCount; ++kind) {
        WithElementList(kind, [](auto& list) { list.Fill(); });
    }
    p.blocks.Fill();
    Layers_DropScriptInstance();
    Tilemap_SetGlobalMask(Tilemap_DefaultMask);
}

CLayer* LayerPool_TakeLayer()
{
    return ThePools().layers.Take();
}

void LayerPool_GiveLayer(CLayer* layer)
{
    if (layer == nullptr) return;
    // These members are released first, because overwriting the layer with a fresh one would lose
    // what they hold.
    layer->m_BeginScript.Free();
    layer->m_EndScript.Free();
    layer->m_Effect.Free();
    *layer = CLayer();
    ThePools().layers.Give(layer);
}

CLayerElement* LayerPool_TakeElement(uint32_t kind)
{
    CLayerElement* element = nullptr;
    // A kind without a list leaves the element null. The kind is stamped here because giving the
    // record back relies on it to find the right list.
    WithElementList(kind, [&](auto& list) { element = list.Take(); });
    if (element != nullptr) element->m_Kind = kind;
    return element;
}

void LayerPool_GiveElement(CLayerElement* element)
{
    if (element == nullptr) return;
    // Read before the record is reset, since it selects both the list and the concrete type for
    // the cast.
    const uint32_t kind = element->Kind();
    WithElementList(kind, [&](auto& list) {
        using T = std::remove_pointer_t<decltype(list.Take())>;
        auto* record = static_cast<T*>(element);
        if constexpr (kPositioned<T>) {
            // Made again over its own position block.
            LayerElementPosition& position = *record->m_pPosition;
            // The reference to the position was taken just before, as the record may not be read
            // after its destructor. Building it in place over the same position keeps the pairing
            // made in the batch.
            record->~T();
            list.Give(new (record) T(position));
        } else {
            *record = T();
            list.Give(record);
        }
    });
}

LegacyTileBlock* LayerPool_TakeTileBlock()
{
    return ThePools().blocks.Take();
}

void LayerPool_GiveTileBlock(LegacyTileBlock* block)
{
    if (block == nullptr) return;
    *block = LegacyTileBlock();
    ThePools().blocks.Give(block);
}

LayerPoolStats LayerPool_LayerStats()
{
    return ThePools().layers.Stats();
}

// Gives zero for both numbers when the kind has no list.
LayerPoolStats LayerPool_ElementStats(uint32_t kind)
{
    LayerPoolStats stats{0, 0};
    WithElementList(kind, [&](auto& list) { stats = list.Stats(); });
    return stats;
}

// Every layer, element and tile block pointer still held elsewhere is invalid after this. The
// lists return to their first batch sizes, and clearing the flag lets Layer_InitPools fill them
// again.
void LayerPools_FreeAll()
{
    Pools& p = ThePools();
    p.layers.FreeAll();
    for (uint32_t kind = 1; kind <= LayerElement_KindCount; ++kind) {
        WithElementList(kind, [](auto& list) { list.FreeAll(); });
    }
    p.blocks.FreeAll();
    Initialised = false;
}
