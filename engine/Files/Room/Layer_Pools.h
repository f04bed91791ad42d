#pragma once
// The room's id indexes and the free lists of layers and elements.
//
// Each room keeps two LayerIdMaps, layers by layer id and instance elements
// by instance id, beside its element index (Layer_ElementIndex.h). A
// LayerIdMap is the engine's robin-hood map keyed by int32 with the hash
// 1 + key x 0x9E3779B1 (its low 31 bits stored; a hash of 0 is stored as a
// substitute so no key looks like an empty cell, and keys are always
// compared, so two keys of equal hashes stay apart); it starts at 8 cells
// and doubles.
//
// Every layer, element and legacy tile block comes from a free list that
// hands out records at their kind's defaults and takes them back after the
// caller has reset them. Layer_InitPools fills each list with its first
// batch; a list found empty later gets a batch of its current size, which
// then doubles. The lists free what they hold only at the end
// (LayerPools_FreeAll). Main thread only.

#include <cstdint>

#include "engine/Files/Room/Layer_Types.h"
#include "engine/Platform/RobinHoodMap.h"

using LayerIdMap = RobinHoodMap<int32_t, void*, IntegerKeyPolicy<true>>;

// First batches, in records.
constexpr int32_t LayerPool_LayerBatch = 32;
constexpr int32_t LayerPool_BackgroundBatch = 32;
constexpr int32_t LayerPool_InstanceBatch = 256;
constexpr int32_t LayerPool_OldTilemapBatch = 32;
constexpr int32_t LayerPool_SpriteBatch = 64;
constexpr int32_t LayerPool_TilemapBatch = 32;
constexpr int32_t LayerPool_ParticleBatch = 32;
constexpr int32_t LayerPool_TileBatch = 1024;
constexpr int32_t LayerPool_SequenceBatch = 32;
constexpr int32_t LayerPool_TextBatch = 32;
constexpr int32_t LayerPool_TileBlockBatch = 32;

// Runs once per process before the first layers are made: fills the lists,
// drops the layers' script instance and resets the global tile mask.
void Layer_InitPools();

// A layer at its defaults.
CLayer* LayerPool_TakeLayer();
// Takes back a layer the caller has emptied; it is reset here.
void LayerPool_GiveLayer(CLayer* layer);
// An element of the kind (1-9) at its defaults, null for another kind.
CLayerElement* LayerPool_TakeElement(uint32_t kind);
// Takes back an element whose owned parts the caller has freed; it is reset
// to its kind's defaults here.
void LayerPool_GiveElement(CLayerElement* element);
LegacyTileBlock* LayerPool_TakeTileBlock();
void LayerPool_GiveTileBlock(LegacyTileBlock* block);

// Records a list holds now and the size of its next batch (tests).
struct LayerPoolStats {
    int32_t free;
    int32_t nextBatch;
};
LayerPoolStats LayerPool_LayerStats();
LayerPoolStats LayerPool_ElementStats(uint32_t kind);

// Frees every record the lists hold (process end, tests); the next take
// starts with first batches again.
void LayerPools_FreeAll();
