#pragma once
// A sprite: the engine's image asset, a list of frames that instances,
// layers and the draw built-ins draw, with the geometry collisions use
// (size, origin, bounding box, collision masks). Frames live on texture
// pages of the game data (entries borrowed from the data, which stays for
// the run), or, for sprites made at run time, in bitmaps of their own with
// one texture each. Main thread only.

#include <cstdint>
#include <string>

struct FormChunk;
struct TexturePageEntry;
class CBitmap32;
class CInstance;
class CNineSliceData;
class CSkeletonSprite;
class CSequence;
class Sprite_GCProxy;
struct SpriteLoadRequest;
class TBitmap;
struct BitmapBounds;
struct VectorSwfData;
struct VectorFrameData;
struct VectorShapeSet;
struct VectorPlacement;

// Sprite kinds.
constexpr int32_t SPRITE_KIND_BITMAP = 0;
constexpr int32_t SPRITE_KIND_SWF = 1;      // vector art of SWF-style timelines
constexpr int32_t SPRITE_KIND_SKELETON = 2; // animated by a skeleton
constexpr int32_t SPRITE_KIND_VECTOR = 3;   // one vector shape per frame

// Collision kinds.
constexpr int32_t SPRITE_COLLISION_BOX = 0;
constexpr int32_t SPRITE_COLLISION_PRECISE = 1;
constexpr int32_t SPRITE_COLLISION_ROTATED_BOX = 2; // the collision box turned with the instance
constexpr int32_t SPRITE_COLLISION_SKELETON = 3; // collides by the posed skeleton

// Bounding-box modes.
constexpr int32_t SPRITE_BBOX_AUTOMATIC = 0;
constexpr int32_t SPRITE_BBOX_FULL = 1;
constexpr int32_t SPRITE_BBOX_MANUAL = 2;

constexpr int32_t SPRITE_SKELETON_FRAMES = 2147483647;

struct SpriteMask {
    int32_t byteSize;
    uint8_t* bits;
};

struct SpriteMaskLayout;

// A box in sprite pixels, inclusive on every side.
struct SpriteMaskBox {
    float left, top, right, bottom;
};

// Collision-mask shapes.
constexpr int32_t SPRITE_MASK_PRECISE = 0;
constexpr int32_t SPRITE_MASK_RECTANGLE = 1;
constexpr int32_t SPRITE_MASK_ELLIPSE = 2;
constexpr int32_t SPRITE_MASK_DIAMOND = 3;
constexpr int32_t SPRITE_MASK_SKELETON = 4;

class CSprite {
public:
    CSprite();
    virtual ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Releases everything the sprite owns and goes back to the defaults
    // (1 x 1, transparent, preload, collision kind 1, no frames).
    void Free();

    // ---- loading (Sprite_Load.cpp) -----------------------------------------------------------

    // Fills the sprite from its record in the game data's sprite chunk.
    // False with the chunk-and-offset error for a record that does not fit
    // the chunk or names things outside it.
    bool LoadFromChunk(const FormChunk& chunk, uint64_t recordOffset, std::string* error);
    // Run-time loads; each leaves the sprite as it was when it fails.
    bool LoadFromFile(const char* fileName, int32_t frameCount, int32_t collisionKind, bool removeBackground,
                      bool smooth, int32_t xOrigin, int32_t yOrigin, bool raw);
    bool LoadFromImageData(const void* data, uint32_t size, int32_t frameCount, int32_t collisionKind,
                           bool removeBackground, bool smooth, int32_t xOrigin, int32_t yOrigin, bool raw);
    bool LoadFromPixels(const void* pixels, int32_t width, int32_t height, int32_t frameCount, int32_t collisionKind,
                        bool removeBackground, bool smooth, int32_t xOrigin, int32_t yOrigin, bool raw);
    bool LoadFromDDS(const void* data, uint32_t size, int32_t collisionKind, int32_t xOrigin, int32_t yOrigin);
    // Queues a background sprite_add_ext of a file (read on a worker from the
    // bundle area, at once from the save area); the sprite fills once the
    // texture load manager has finished the request.
    bool LoadFromFileExt(const char* fileName, int32_t frameCount, int32_t xOrigin, int32_t yOrigin, bool prefetch,
                         bool inBundle);
    // Completes a background sprite_add_ext from its finished request
    // (Sprite_LoadRequest.cpp): the request's entries and image become the
    // sprite's frames. False, with the sprite as it was, when it holds none.
    bool FinishAsyncLoad(SpriteLoadRequest* request);
    // Makes this a skeleton sprite of valid data (which it then owns): its
    // size is the setup pose's bounds.
    void TakeSkeleton(CSkeletonSprite* data, int32_t xOrigin, int32_t yOrigin);

    // ---- frames, textures and bounds (Sprite_Frames.cpp) -----------------------------------------

    // The frame (modulo the frame count, made non-negative) as a page entry
    // (null when the sprite has none) and as a texture id (-1 when none).
    TexturePageEntry* GetPageEntry(int32_t frame) const;
    int32_t GetTextureId(int32_t frame) const;
    // The mask bytes of a frame, or null.
    const uint8_t* GetCollisionMask(int32_t frame) const;
    // The same, given the mask box's layout (laidOut: SpriteMask_Layout's
    // answer for maskBox), which the masks stored in the game data are
    // strided by: a test that reads the mask lays the box out anyway.
    const uint8_t* GetCollisionMask(int32_t frame, const SpriteMaskLayout& boxLayout, bool laidOut) const;
    // A new bitmap of a bitmap sprite's frame read back from its texture; null when unavailable.
    CBitmap32* GenerateBitmapDataForFrame(int32_t frame) const;
    bool GenerateFrameBitmaps();
    TBitmap* GetFrameBitmapForSave(int32_t frame) const;
    void GetFrameBounds(int32_t frame, BitmapBounds* out) const;
    // The box in sprite-local, scaled coordinates (before rotation and
    // translation); wholePixel: the game's whole-pixel collision mode.
    void GetScaledBoundingBox(float xscale, float yscale, bool wholePixel, BitmapBounds* out) const;
    void InitTexturePageEntries();
    // Every frame i takes as alpha the grey of the source's frame i modulo
    // its frame count, then its texture is made again. Both sprites must own
    // their frames (made or duplicated at run time), else a script error.
    void SetAlphaFromSprite(const CSprite* source);
    void CreateFrameTextures(bool raw, bool dds);
    void FreeFrameTextures();
    void FreeMasks();
    // The box for the current bounding-box mode from the frame bitmaps.
    void ComputeBoundingBox();
    void ComputeCullRadius();
    // Attaches nine-slice settings (null detaches them); the sprite's
    // collector handle keeps them alive while it holds them.
    void SetNineSlice(CNineSliceData* data);
    CNineSliceData* GetNineSlice() const { return nineSlice; }
    bool NineSliceEnabled() const;

    // ---- collision masks (Sprite_Mask.cpp) ---------------------------------------------------

    // Rebuilds the box and masks of a bitmap sprite made at run time.
    // tolerance: the alpha tolerance already shifted into the top byte.
    void CreateCollisionMask(bool separate, int32_t mode, const SpriteMaskBox& rect, int32_t shape,
                             uint32_t tolerance);
    // One precise mask per frame over the current box (run-time sprites).
    void BuildPreciseMasks();
    // Rebuilds the masks the sprite built itself over its current box, with
    // the shape and tolerance they were built with.
    void RebuildMasks();
    // Manual mode only; a changed box rebuilds the masks.
    void SetBBox(const SpriteMaskBox& rect);
    // Modes 0..2 other than the current one; anything else is ignored.
    void SetBBoxMode(int32_t mode);
    // Fills mask over the current box from a frame's pixels (precise) or a
    // shape, then ORs merge (same size) into it when given.
    void BuildFrameMask(const uint8_t* merge, SpriteMask* mask, const CBitmap32* bitmap, int32_t shape,
                        uint32_t tolerance) const;
    // Stored masks in runs: each byte's bit 7 is the value, bits 0-6 the
    // run length minus 1.
    void LoadCompressedMasks(const uint8_t* const* encoded, const uint32_t* sizes, int32_t count);
    // Is the sprite-local point solid in bits (a mask of this sprite)? The
    // scales map the point through nine-slice borders when they are on.
    bool PointInMask(float x, float y, const uint8_t* bits, float xscale, float yscale, bool floorFirst) const;

    // ---- sprites made from others (Sprite_Copy.cpp) -----------------------------------------

    // Becomes a copy of a bitmap sprite (other kinds, and itself, change
    // nothing): frames of the game data are shared, others copied.
    void CopyFrom(const CSprite* source);
    // Appends the source's frames; sprites whose frames are the game data's
    // are refused with a script error. A sprite merged into itself doubles.
    void Merge(const CSprite* source);
    // Appends one frame made from an image (its size fitted to the sprite's).
    void AddFrameFromBitmap(const TBitmap* image, bool removeBackground, bool smooth, bool keepAsIs);
    // Becomes a one-frame sprite of the image.
    void CreateFromBitmap(const TBitmap* image, int32_t collisionKind, bool transparent, bool smooth, bool preload,
                          int32_t xOrigin, int32_t yOrigin, bool keepAsIs);
    // The same from pixels already made (a surface read straight into them,
    // with no bitmap between): the sprite takes the bitmap over, or deletes
    // it when it is invalid.
    void CreateFromBitmap32(CBitmap32* bitmap, int32_t collisionKind, bool transparent, bool smooth, bool preload,
                            int32_t xOrigin, int32_t yOrigin);

    // ---- vector sprites (VectorSprite_Load.cpp, VectorSprite_Draw.cpp) ------------------------

    // Kind 1 from its payload (the sprite chunk's record or a ".zqs" file);
    // kind 3 from its payload read with the record's vector version. False,
    // with the sprite as it was and the offset in error, for a null or
    // corrupt payload.
    bool LoadSWFData(const uint8_t* payload, uint32_t size, int32_t xOrigin, int32_t yOrigin, std::string* error);
    bool LoadVectorData(const uint8_t* payload, uint32_t size, int32_t xOrigin, int32_t yOrigin,
                        int32_t vectorVersion, std::string* error);
    // A ".zqs" file of the save area, else of the bundle area.
    bool LoadVectorFile(const char* fileName, int32_t xOrigin, int32_t yOrigin);
    void FreeSWFData();
    void FreeVectorData();
    // One frame of a kind-1 or kind-3 sprite (angles in degrees, colour
    // 0xBBGGRR, alpha 0..1).
    void DrawSWF(int32_t frame, float xOrigin, float yOrigin, float x, float y, float xscale, float yscale,
                 float angle, uint32_t colour, float alpha);
    void DrawVector(int32_t frame, float xOrigin, float yOrigin, float x, float y, float xscale, float yscale,
                    float angle, uint32_t colour, float alpha);
    // A frame repeated across a region on the tiled axes (bitmap frames tile
    // through the renderer's routine).
    void DrawTiledSWF(int32_t frame, float x, float y, float xscale, float yscale, bool tileX, bool tileY,
                      float regionLeft, float regionTop, float regionWidth, float regionHeight, uint32_t colour,
                      float alpha);
    void DrawTiledVector(int32_t frame, float x, float y, float xscale, float yscale, bool tileX, bool tileY,
                         float regionLeft, float regionTop, float regionWidth, float regionHeight, uint32_t colour,
                         float alpha);
    // Renders one shape under a matrix (4 x 4, row vectors); the triangles
    // it produced, fringes included.
    int32_t DrawShape(VectorShapeSet* shape, const float* matrix, float fringeWidth, bool antiAlias, bool textured,
                      const float* textureMatrix, uint32_t colour, const int32_t colourMultiply[4],
                      const int32_t colourAdd[4], int32_t texture, float u, float v);

    // ---- drawing (Sprite_Draw.cpp) ------------------------------------------------------------

    // Angles in degrees, colours 0xBBGGRR, alpha 0..1.
    void Draw(float subimage, float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha);
    void DrawInstance(CInstance* instance);
    void DrawSimple(float subimage, float x, float y);
    void DrawSimpleInstance(CInstance* instance);
    void DrawStretched(float subimage, float x, float y, float width, float height, uint32_t colour, float alpha);
    void DrawTiled(float subimage, float x, float y, float xscale, float yscale, bool tileX, bool tileY,
                   float regionLeft, float regionTop, float regionWidth, float regionHeight, uint32_t colour,
                   float alpha);
    void DrawPart(float subimage, float left, float top, float width, float height, float x, float y, float xscale,
                  float yscale, uint32_t colour, float alpha);
    void DrawGeneral(float subimage, float left, float top, float width, float height, float x, float y,
                     float xscale, float yscale, float angle, const uint32_t colours[4], float alpha);
    void DrawPos(float subimage, const float corners[8], uint32_t colour, float alpha);

    // ---- what other subsystems read --------------------------------------------------------

    int GetIndex() const { return index; }
    const char* GetName() const { return name != nullptr ? name : ""; }
    int32_t GetKind() const { return kind; }
    void SetKind(int32_t value) { kind = value; }
    int32_t GetCollisionKind() const { return collisionKind; }
    void SetCollisionKind(int32_t value) { collisionKind = value; }
    CSkeletonSprite* GetSkeletonData() const { return skeleton; }
    void SetSkeletonData(CSkeletonSprite* data) { skeleton = data; }

    // ---- fields ------------------------------------------------------------------------------

    int32_t maskCount = 0;
    SpriteMask* masks = nullptr; // built masks, owned
    int32_t bitmapCount = 0;
    CBitmap32** bitmaps = nullptr; // frame bitmaps, owned
    int32_t textureCount = 0;
    int32_t* textureIds = nullptr; // one texture per frame bitmap, owned; -1 none
    TexturePageEntry** frames = nullptr; // per frame; borrowed from the game data unless ownsEntries
    CSkeletonSprite* skeleton = nullptr;
    const uint8_t* fileMasks = nullptr; // masks stored in the game data, in place
    // The box the current masks (built or stored) were laid out over. Masks
    // keep it when the box changes without a rebuild (a game-data sprite's
    // stored masks cannot be rebuilt), so reads never leave them.
    SpriteMaskBox maskBox{0, 0, 0, 0};
    int32_t maskShape = SPRITE_MASK_PRECISE;
    uint32_t maskTolerance = 0;
    const char* name = nullptr;         // the table's copy
    VectorSwfData* swfData = nullptr;        // kind 1: items and timeline, owned
    VectorFrameData* vectorFrames = nullptr; // kind 3: shapes and durations, owned
    int32_t fillEntryCount = 0;              // kinds 1 and 3: page entries in frames (bitmap and gradient fills)
    CSequence* sequence = nullptr;
    CNineSliceData* nineSlice = nullptr;
    Sprite_GCProxy* gcProxy = nullptr;
    int32_t bboxMode = SPRITE_BBOX_AUTOMATIC;
    float bboxLeft = 0, bboxTop = 0, bboxRight = 0, bboxBottom = 0;
    int32_t frameCount = 0;
    int32_t width = 1, height = 1;
    int32_t originX = 0, originY = 0;
    int32_t cullRadius = 0;
    uint32_t frameFormat = 6; // rgba8unorm
    int32_t ownEntryCount = 0;
    int32_t index = 0;
    int32_t fileMaskCount = 0;
    float playbackSpeed = 30.0f;
    int32_t playbackSpeedType = 0;
    int32_t kind = SPRITE_KIND_BITMAP;
    bool fromGameFile = false;
    int32_t collisionKind = SPRITE_COLLISION_PRECISE;
    bool masksBuilt = false;
    bool transparent = true;
    bool smooth = false;
    bool preload = true;
    bool maskPerFrame = true;
    bool ownsEntries = false;

private:
    // Takes frames cut from one image (or one per image) as the sprite's
    // own bitmaps, textures and entries.
    void AdoptFrames(CBitmap32** frameBitmaps, int32_t count, int32_t collisionKind, int32_t xOrigin,
                     int32_t yOrigin);
    int32_t WrapFrame(int32_t frame) const;
    // Draw helpers (Sprite_Draw.cpp).
    bool Culled(float x, float y, float radius) const;
    void DrawFrame(int32_t frame, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                   float alpha, int errorPage, int errorTexture);
    void DrawUntransformed(int32_t frame, float x, float y, int errorPage, int errorTexture);
    // Vector helpers (VectorSprite_Draw.cpp).
    void DrawSWFObject(const VectorPlacement& object, const float* spriteMatrix, uint32_t colour, bool antiAlias);
    void DrawVectorShape(VectorShapeSet* shape, const float* matrix, uint32_t colour, bool antiAlias);
    void SolidFillTexel(int32_t* texture, float* u, float* v) const;
};

// Sprite_Draw.cpp: the sphere test of sprite culling against the current
// view and projection, after the world matrix.
bool Sprite_SphereVisible(float x, float y, float z, float radius);
