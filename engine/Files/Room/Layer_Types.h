#pragma once
// The records of layers and layer elements.
//
// A room keeps its layers in a doubly linked list ordered by depth (layers of
// the UI kinds 2 and 4 ahead of every kind-1 layer); each layer keeps its
// elements in a doubly linked list. An element is one of nine kinds, each a
// record that starts with the shared head. Layers and elements come from
// batch-grown free lists (Layer_Pools.h) and go back to them when removed,
// reset to their defaults, so a record is never given back to the memory
// manager while the process runs. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Value/RValue.h"

class CInstance;
struct CLayer;

// Element kinds.
constexpr uint32_t LayerElement_Background = 1;
constexpr uint32_t LayerElement_Instance = 2;
constexpr uint32_t LayerElement_OldTilemap = 3;
constexpr uint32_t LayerElement_Sprite = 4;
constexpr uint32_t LayerElement_Tilemap = 5;
constexpr uint32_t LayerElement_ParticleSystem = 6;
constexpr uint32_t LayerElement_Tile = 7;
constexpr uint32_t LayerElement_Sequence = 8;
constexpr uint32_t LayerElement_Text = 9;
constexpr uint32_t LayerElement_KindCount = 9;
// Bit of the kind word: queued for deferred destruction. Built-ins compare
// the whole word with a kind, so a queued element no longer counts as one.
constexpr uint32_t LayerElement_PendingDestroy = 0x10000;

// Layer kinds: 1 room layer; 2 and 4 the UI-layer kinds (view space, GUI space).
constexpr uint32_t LayerKind_Room = 1;
constexpr uint32_t LayerKind_UIView = 2;
constexpr uint32_t LayerKind_UIGui = 4;

// Default tile mask of a tilemap (every tile bit but the top one).
constexpr uint32_t Tilemap_DefaultMask = 0x7FFFFFFF;

// ---- elements -------------------------------------------------------------------------

// The position of an element whose record keeps it outside itself: in a
// dense block beside the record's pool batch, 8 bytes an element, so a
// built-in that reads or writes a position by id touches the element
// index's entry and this block and no line of the record.
struct LayerElementPosition {
    float x = 0.0f;
    float y = 0.0f;
};

struct CLayerElement {
    uint32_t m_Kind = 0;          // kind in the low bits, LayerElement_PendingDestroy
    int32_t m_ID = -1;
    bool m_DrawEnabled = true;
    bool m_RuntimeCreated = false;
    int32_t m_OrderKey = 0;       // order inside layers of the UI kinds
    const char* m_pName = nullptr; // borrowed, never freed by the element
    CLayer* m_pLayer = nullptr;
    void* m_pUIOwner = nullptr;
    float* m_pClipRect = nullptr; // owned: left, top, right, bottom
    CLayerElement* m_pNext = nullptr;
    CLayerElement* m_pPrev = nullptr;
    // The record's position block; null for records that keep no position
    // outside themselves. Bound when the record is made and never changed:
    // a whole-record assignment puts the record's own head back after it.
    LayerElementPosition* m_pPosition = nullptr;

    // The kind without the pending-destroy bit.
    uint32_t Kind() const { return m_Kind & 0xFFFF; }
};

struct LayerBackgroundSettings {
    bool visible = true;
    bool foreground = false;
    int32_t spriteIndex = -1;
    bool htiled = false;
    bool vtiled = false;
    float xscale = 1.0f;
    float yscale = 1.0f;
    bool stretch = false;
    uint32_t blend = 0xFFFFFF;
    float alpha = 1.0f;
    float imageIndex = 0.0f;
    float imageSpeed = 0.0f;
    int32_t speedType = 0;
};

struct CLayerBackgroundElement : CLayerElement {
    LayerBackgroundSettings* m_pSettings = nullptr; // owned
};

struct CLayerInstanceElement : CLayerElement {
    int32_t m_InstanceID = -1;
    CInstance* m_pInstance = nullptr; // bound at room start or placement
};

// A legacy tile as room data lays it out (48 bytes).
struct LegacyTileRecord {
    int32_t x, y, index, left, top, width, height, depth, id;
    float xscale, yscale;
    uint32_t colour;
};
static_assert(sizeof(LegacyTileRecord) == 48, "a legacy tile record is 48 bytes");

struct LegacyTile {
    float x = 0, y = 0;
    int32_t index = 0, left = 0, top = 0, width = 0, height = 0;
    float depth = 0;
    int32_t id = 0;
    float xscale = 1, yscale = 1;
    uint32_t blend = 0xFFFFFF;
    float alpha = 1;
    bool visible = true;
};

constexpr int32_t LegacyTileBlock_Capacity = 32;

struct LegacyTileBlock {
    LegacyTile tiles[LegacyTileBlock_Capacity];
    int32_t count = 0;
    LegacyTileBlock* m_pNext = nullptr;
    LegacyTileBlock* m_pPrev = nullptr;
};

// The tile array: a count followed by that many tile pointers, all in one
// owned block.
struct LegacyTileArray {
    int32_t count;
    LegacyTileRecord* tiles[1];
};

struct CLayerOldTilemapElement : CLayerElement {
    LegacyTileArray* m_pTiles = nullptr; // owned
    int32_t m_TileCount = 0;
    LegacyTileBlock* m_pFirstBlock = nullptr;
    LegacyTileBlock* m_pLastBlock = nullptr;
    int32_t m_BlockCount = 0;
};

// m_X and m_Y of a record whose position lives in its block. Assigning a
// record copies the values, never where they live; a record is not copied
// whole, since a copy would share its original's block.
struct LayerPositionRefs {
    explicit LayerPositionRefs(LayerElementPosition& position) : m_X(position.x), m_Y(position.y) {}
    LayerPositionRefs(const LayerPositionRefs&) = delete;
    LayerPositionRefs& operator=(const LayerPositionRefs& other)
    {
        m_X = other.m_X;
        m_Y = other.m_Y;
        return *this;
    }

    float& m_X;
    float& m_Y;
};

// Made only by the pool, over a position block it sets to the defaults.
struct CLayerSpriteElement : CLayerElement, LayerPositionRefs {
    explicit CLayerSpriteElement(LayerElementPosition& position) : LayerPositionRefs(position)
    {
        position = LayerElementPosition();
        m_pPosition = &position;
    }

    int32_t m_SpriteIndex = -1;
    float m_SequenceHeadPos = 0.0f;
    float m_SequenceHeadDir = 1.0f;
    float m_ImageIndex = 0.0f;
    float m_ImageSpeed = 1.0f;
    int32_t m_SpeedType = 0;
    float m_XScale = 1.0f;
    float m_YScale = 1.0f;
    float m_Angle = 0.0f;
    int32_t m_Blend = -1;
    float m_Alpha = 1.0f;
    bool m_TileH = false;
    bool m_TileV = false;
    float m_TileArea[4] = {0, 0, 0, 0};
};

struct CLayerTilemapElement : CLayerElement {
    int32_t m_TileSet = -1;
    int32_t m_CollisionMask = -1;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    float m_AnimationFrame = 0.0f;
    // Plain cells, row-major, width x height (owned). Room data's cell streams
    // are decoded when the layer is built, so every reader sees plain cells.
    uint32_t* m_pCells = nullptr;
    uint32_t m_TileMask = Tilemap_DefaultMask;
};

struct CLayerParticleElement : CLayerElement {
    int32_t m_SystemID = -1;
    int32_t m_AssetIndex = -1;
    float m_XScale = 1.0f;
    float m_YScale = 1.0f;
    float m_Angle = 0.0f;
    uint32_t m_Blend = 0xFFFFFF;
    float m_Alpha = 1.0f;
    float m_X = 0.0f;
    float m_Y = 0.0f;
};

struct CLayerTileElement : CLayerElement {
    bool m_Visible = false;
    int32_t m_Index = -1;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    float m_XScale = 1.0f;
    float m_YScale = 1.0f;
    float m_Spare = 0.0f;
    int32_t m_Blend = -1;
    float m_Alpha = 1.0f;
    int32_t m_Left = 0;
    int32_t m_Top = 0;
};

// Bits of a sequence element's changed-properties mask.
constexpr uint64_t SequenceChanged_Angle = 0x100;
constexpr uint64_t SequenceChanged_Colour = 0x400;
constexpr uint64_t SequenceChanged_Position = 0x4000;
constexpr uint64_t SequenceChanged_Scale = 0x8000;

struct CLayerSequenceElement : CLayerElement {
    int32_t m_SequenceIndex = -1;
    int32_t m_InstanceID = -1;
    float m_Speed = 1.0f;
    int32_t m_SpeedType = 0;
    float m_XScale = 1.0f;
    float m_YScale = 1.0f;
    float m_Angle = 0.0f;
    int32_t m_Blend = -1;
    float m_Alpha = 1.0f;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_HeadPosition = 0.0f;
    uint64_t m_Changed = 0;
};

struct CLayerTextElement : CLayerElement {
    float m_X = 0.0f;
    float m_Y = 0.0f;
    int32_t m_Font = -1;
    float m_XScale = 1.0f;
    float m_YScale = 1.0f;
    float m_Angle = 0.0f;
    uint32_t m_Blend = 0xFFFFFF;
    float m_Alpha = 1.0f;
    float m_XOrigin = 0.0f;
    float m_YOrigin = 0.0f;
    int32_t m_Origin = 0;        // anchor 0-8: column = value mod 3, row = value div 3
    const char* m_pText = nullptr; // inside the game data, or owned
    int32_t m_Alignment = 0;
    float m_CharSpacing = 0.0f;
    float m_LineSpacing = 0.0f;
    float m_ParagraphSpacing = 0.0f;
    float m_FrameWidth = -1.0f;
    float m_FrameHeight = -1.0f;
    bool m_Wrap = false;
    int32_t m_WrapMode = 0;
};

// ---- effects -----------------------------------------------------------------------------

// Value types of an effect parameter.
constexpr int32_t LayerFxValue_Float = 1;
constexpr int32_t LayerFxValue_Int = 2;
constexpr int32_t LayerFxValue_Bool = 3;
constexpr int32_t LayerFxValue_Text = 4;

struct LayerFxParameter {
    char* name = nullptr; // owned
    int32_t type = 0;
    int32_t count = 0;
    void* values = nullptr; // owned: 4 bytes a value for 1 and 2, 1 for 3, owned texts for 4
};

struct LayerFxDescription {
    char* type = nullptr; // owned
    int32_t parameterCount = 0;
    LayerFxParameter* parameters = nullptr; // owned array
    bool affectsSingleLayerOnly = true;
};

// A new copy (null for null).
LayerFxDescription* LayerFxDescription_Copy(const LayerFxDescription* source);
void LayerFxDescription_Free(LayerFxDescription* description);

// ---- layers --------------------------------------------------------------------------------

class Layer_GCProxy;

struct CLayer {
    int32_t m_ID = -1;
    int32_t m_Depth = 0;
    float m_XOffset = 0.0f;
    float m_YOffset = 0.0f;
    float m_HSpeed = 0.0f;
    float m_VSpeed = 0.0f;
    bool m_Visible = true;
    bool m_BeingDestroyed = false;
    int32_t m_SavedViewport[4] = {0, 0, 0, 0};
    float m_SavedView[4] = {0, 0, 0, 0};
    float m_SavedAngle = 0.0f; // the camera's, kept with its view
    bool m_Dynamic = false;
    uint32_t m_Kind = LayerKind_Room;
    const char* m_pName = nullptr; // inside the game data, or owned
    RValue m_BeginScript{};       // -1: none
    RValue m_EndScript{};
    bool m_EffectActive = true;
    bool m_EffectEnabled = true;
    RValue m_Effect{};            // undefined: none
    LayerFxDescription* m_pFxDescription = nullptr; // owned
    int32_t m_Shader = -1;
    int32_t m_EffectSystemID = -1; // the layer's own effect particle system
    CLayerElement* m_pFirst = nullptr;
    CLayerElement* m_pLast = nullptr;
    int32_t m_ElementCount = 0;
    CLayer* m_pNext = nullptr;
    CLayer* m_pPrev = nullptr;
    Layer_GCProxy* m_pProxy = nullptr;

    CLayer() { SetValueDefaults(); }
    // The script and effect values as a fresh layer has them (holds nothing).
    void SetValueDefaults();
};

// The collector's view of a layer: made when a value the collector owns is
// stored in the layer; its mark reaches the layer's scripts and effect.
class Layer_GCProxy final : public ZQObjectBase {
public:
    explicit Layer_GCProxy(CLayer* layer);
    ~Layer_GCProxy() override = default;

    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;

    CLayer* m_pLayer;
};

// Cuts a layer from its proxy (the layer is about to be reset): the proxy
// forgets the layer and leaves the root container, so the collector frees it.
void Layer_DetachGCProxy(CLayer* layer);
