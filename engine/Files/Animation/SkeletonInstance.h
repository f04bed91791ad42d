#pragma once
// Skeletal animation glue between the engine and the skeletal runtime
// (engine/Files/Animation/Runtime): a sprite's skeleton data (CSkeletonSprite),
// the per-instance posed skeleton and its tracks (CSkeletonInstance), and the
// skin objects scripts make (CSkeletonSkin). Instances are driven by frame
// numbers (image_index); one frame lasts 1 / sprite speed seconds (or 1 /
// game speed for speed type 1). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Code/Object/ObjectBase.h"

struct spAtlas;
struct spAtlasPage;
struct spAnimation;
struct spAnimationState;
struct spAnimationStateData;
struct spBone;
struct spEvent;
struct spRegionAttachment;
struct spSkeleton;
struct spSkeletonBounds;
struct spSkeletonClipping;
struct spSkeletonData;
struct spSkeletonJson;
struct spSkin;
struct spTrackEntry;
struct TexturePageEntry;
class CInstance;
class CSprite;
class CSkeletonInstance;
struct RValue;

constexpr int32_t ZQOBJECT_KIND_SKELETON_SKIN = 23;
// Event Other subkinds the glue raises on instances.
constexpr int32_t SkeletonEvent_AnimationUpdate = 58;
constexpr int32_t SkeletonEvent_AnimationEvent = 59;

// The instance whose step or draw is running, or null. Skeleton animation
// events reach only this instance.
extern CInstance* CurrentInstance;

// Frames wrap with the sequences' positive remainder (Sequence_Queries.h).
float FModPositive(float value, float length);

// One page of the table LoadFromData primes before the atlas is read: page
// textures then come from these entries, in page order.
struct SkeletonPresetPage {
    int32_t width = 0, height = 0;
    TexturePageEntry* entry = nullptr;
    int32_t textureId = -1; // used when there is no entry
};

// What an atlas page's renderer object points at.
struct SkeletonPageTexture {
    TexturePageEntry* entry = nullptr; // a sprite's page entry (borrowed)
    int32_t textureId = -1;            // a texture of its own, -1 none
    bool borrowed = false;             // not freed with the page
};

// A sprite's skeleton data; owned by its CSprite.
class CSkeletonSprite {
public:
    CSkeletonSprite() = default;
    ~CSkeletonSprite() { Free(); }
    CSkeletonSprite(const CSkeletonSprite&) = delete;
    CSkeletonSprite& operator=(const CSkeletonSprite&) = delete;

    // The kind-2 payload of a sprite record (from the skeleton format version
    // on): `pageEntries` are the record's page entries. False, with the
    // reason in LastError(), when the payload is malformed or its texts are
    // refused. `bytes` is the rest of the chunk: lengths are checked against it.
    bool LoadFromData(const uint8_t* bytes, uint64_t size, TexturePageEntry* const* pageEntries, int32_t pageCount);
    // "<folder><base>.atlas" and "<folder><base>.json" of a path, read from
    // the save area or else the bundle. asyncId < 0 reads them now;
    // otherwise the sprite load request of that id gets them (save area at
    // once, bundle on a worker) and a job reads them into this object once
    // both reads are done (SkeletonAsyncLoad.cpp). The asynchronous form is
    // false only when there is no such request; its outcome is the request's.
    bool LoadFromFiles(const char* path, int32_t asyncId);
    void Free();

    bool IsValid() const { return m_json != nullptr && m_data != nullptr && m_atlas != nullptr; }
    spSkeletonData* GetData() const { return m_data; }
    spAtlas* GetAtlas() const { return m_atlas; }
    spSkeletonClipping* GetClipper();
    bool IsPremultiplied() const { return m_premultiplied; }

    int32_t GetAtlasPageCount() const;
    // Page n's texture (the first page for n outside the pages); -1 none.
    int32_t GetAtlasPageTexture(int32_t n) const;

    // Names appended to a ds_list in the data's order; false when the list
    // is missing (no names are added).
    bool ListAnimations(int32_t list) const;
    bool ListSkins(int32_t list) const;
    bool ListBones(int32_t list) const;
    bool ListSlots(int32_t list) const;
    // One ds_map {"name", "bone", "attachment"} per slot ("(none)" for none).
    bool ListSlotData(int32_t list) const;
    // Every attachment name that any skin holds for the slot, each once, in
    // ascending byte order (none for an unknown slot).
    std::vector<std::string> GetSlotAttachmentNames(const char* slot) const;

    // The bounds of the region and mesh attachments in the setup pose (the
    // default skin, else the first skin that shows any), each extreme
    // truncated to an integer; false when no skin shows one.
    bool GetSetupBounds(float* left, float* top, float* right, float* bottom) const;

    // ---- drawing (SkeletonDraw.cpp) ----
    // The one-shot draws. `instance` (or null) lends its own skeleton.
    void Draw(const char* animation, const char* skin, float frame, float x, float y, float xscale, float yscale,
              float angle, uint32_t colour, float alpha, CInstance* instance, const CSprite* sprite);
    void DrawTime(const char* animation, const char* skin, float time, float x, float y, float xscale, float yscale,
                  float angle, uint32_t colour, float alpha);
    void DrawCollision(const char* animation, float frame, float x, float y, float xscale, float yscale, float angle,
                       uint32_t colour, const CSprite* sprite);
    void DrawInstance(const CSkeletonInstance* source, const char* animation, const char* skin, float frame, float x,
                      float y, float xscale, float yscale, float angle, uint32_t colour, float alpha);
    // Appends to a ds_list the slots whose attachment covers the point (in
    // skeleton space), topmost first; the skeleton is posed first.
    bool FindSlotsAt(CSkeletonInstance* skeleton, float frame, float xscale, float yscale, float angle, float px,
                     float py, int32_t list, const CSprite* sprite);

    // The last loading error text.
    static const char* LastError();

    // Adopts already read runtime objects (asynchronous loads and tests).
    void Adopt(spAtlas* atlas, spSkeletonJson* json, spSkeletonData* data);

private:
    spSkeletonJson* m_json = nullptr;
    spSkeletonData* m_data = nullptr;
    spAtlas* m_atlas = nullptr;
    spSkeletonClipping* m_clipper = nullptr;
    bool m_premultiplied = false;
};

// A skin made by skeleton_skin_create; instances wearing it count it.
class CSkeletonSkin final : public ZQObjectBase {
public:
    explicit CSkeletonSkin(spSkin* skin, bool ownsSkin);
    ~CSkeletonSkin() override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;
    void ClearWeakRefs() override;

    spSkin* m_pSkin;
    int32_t m_RefCount = 0;
    bool m_OwnsSkin;
};

struct SkeletonBoneMap;

// An instance's posed skeleton and tracks.
class CSkeletonInstance {
public:
    explicit CSkeletonInstance(CSkeletonSprite* sprite);
    ~CSkeletonInstance();
    CSkeletonInstance(const CSkeletonInstance&) = delete;
    CSkeletonInstance& operator=(const CSkeletonInstance&) = delete;

    // The sprite data this state was built from.
    CSkeletonSprite* GetData() const { return m_sprite; }
    spSkeleton* GetSkeleton() const { return m_skeleton; }
    spAnimationState* GetState() const { return m_state; }
    spSkeletonBounds* GetBounds() const { return m_boundsRotated; }
    spSkeletonBounds* GetUnrotatedBounds() const { return m_bounds; }

    void SetSkeletonData(spSkeletonData* data);
    void CopyFrom(const CSkeletonInstance* source);

    // ---- animation ----
    bool SetAnimation(const char* name, bool loop, CInstance* instance);
    bool SetAnimationExt(const char* name, int32_t track, bool loop, CInstance* instance);
    void ClearTrack(int32_t track, bool withMix, float mixTime);
    void SetMix(const char* from, const char* to, float duration);
    float GetFrameCount(int32_t track, const CSprite* sprite) const;
    float GetTrackFrame(int32_t track) const;
    // The frame the track's time stands at, at the game speed.
    float GetTrackCurrentFrame(int32_t track) const { return GetTrackFrame(track); }
    // The track's animation length in frames at the game speed; 0 without one.
    float GetTrackLength(int32_t track) const;
    void SetTrackFrame(int32_t track, float frame);
    bool IsTrackFinished(int32_t track) const;
    bool IsTrackLooping(int32_t track) const;
    std::string GetTrackAnimationName(int32_t track) const;
    float GetAnimationDuration(const char* name) const;
    int32_t GetAnimationFrames(const char* name) const;
    // False (with the warning logged) when nothing is found.
    bool GetEventFrames(const char* animation, const char* event, std::vector<double>* frames) const;

    // ---- skins and attachments ----
    std::string GetSkinName() const;
    void SetSkinByName(const char* name);
    void SetSkin(CSkeletonSkin* skin);
    CSkeletonSkin* CreateSkin(const char* name, const std::vector<std::string>& skins);
    bool AddAttachment(const char* name, int32_t textureId, TexturePageEntry* entry, float u, float v, float u2,
                       float v2, int32_t width, int32_t height, float x, float y, float xscale, float yscale,
                       float rotation, uint32_t colour, float alpha, bool replace);
    bool AddSpriteAttachment(const char* name, CSprite* sprite, int32_t frame, float xorigin, float yorigin,
                             float xscale, float yscale, float rotation, uint32_t colour, float alpha, bool replace);
    bool RemoveAttachment(const char* name);
    bool HasAttachment(const char* slot, const char* name, bool customOnly) const;
    // A custom attachment of that name, or null.
    spRegionAttachment* FindCustomAttachment(const char* name) const;
    void SetAttachment(const char* slot, const char* name, bool customOnly);
    std::string GetAttachmentName(const char* slot) const;

    // ---- bones, slots and bounds ----
    bool GetBoneData(const char* bone, int32_t map) const;
    bool SetBoneData(const char* bone, int32_t map);
    bool GetBoneState(const CInstance* instance, const char* bone, int32_t map);
    bool SetBoneState(const CInstance* instance, const char* bone, int32_t map);
    float GetSlotAlpha(const char* slot) const;
    int32_t GetSlotColour(const char* slot) const;
    void SetSlotAlpha(const char* slot, float alpha);
    void SetSlotColour(const char* slot, uint32_t colour);
    bool ListSlotData(int32_t list) const;
    // Poses, then the rotated bounds' box moved by (x, y); false without polygons.
    bool GetBoundingBox(float frame, float x, float y, float xscale, float yscale, float angle, float box[4],
                        const CSprite* sprite);
    int32_t GetNumBounds();
    // Attachment name and world points of bounding polygon index; false outside.
    bool GetBounds(int32_t index, std::string* name, std::vector<float>* points);
    bool GetMinMax(float box[4]);
    void RefreshWorld();
    // Takes off and releases a skin object the skeleton wears.
    void DropHeldSkin() { ReleaseHeldSkin(); }

    // ---- collisions (shapes in room space, instance at (x, y)) ----
    bool PointCollision(float frame, float x, float y, float xscale, float yscale, float angle, float px, float py,
                        const CSprite* sprite);
    bool LineCollision(float frame, float x, float y, float xscale, float yscale, float angle, float x1, float y1,
                       float x2, float y2, const CSprite* sprite);
    bool RectangleCollision(float frame, float x, float y, float xscale, float yscale, float angle, float x1,
                            float y1, float x2, float y2, const CSprite* sprite);
    bool EllipseCollision(float frame, float x, float y, float xscale, float yscale, float angle, float x1, float y1,
                          float x2, float y2, const CSprite* sprite);
    // Against another posed skeleton at (ox, oy), this one at (x, y).
    bool SkeletonCollision(float x, float y, CSkeletonInstance* other, float ox, float oy);

    // ---- posing ----
    // Re-poses when forced or when frame, scales or angle changed; true when it did.
    bool Update(float frame, float xscale, float yscale, float angle, CInstance* instance, const CSprite* sprite);
    void SyncToInstance(CInstance* instance);

    // The instance animation events go to during the running update, or null.
    CInstance* EventInstance() const { return m_eventInstance; }

    // ---- state ----
    float m_lastFrame = 0;
    int32_t m_lastDirection = 0;
    float m_lastInstanceFrame = 0;
    bool m_drawCollision = false;
    bool m_force = false;
    float m_lastAngle = 0;

private:
    void ReleaseHeldSkin();
    void Rewind(float delta);

    CSkeletonSprite* m_sprite = nullptr;
    spSkeletonData* m_data = nullptr;
    spSkeleton* m_skeleton = nullptr;
    spSkeletonBounds* m_bounds = nullptr;
    spSkeletonBounds* m_boundsRotated = nullptr;
    spAnimation* m_current = nullptr;
    spAnimationState* m_state = nullptr;
    spAnimationStateData* m_stateData = nullptr;
    CSkeletonSkin* m_heldSkin = nullptr;
    std::vector<spRegionAttachment*> m_custom;
    std::vector<spAtlas*> m_customAtlases;
    CInstance* m_eventInstance = nullptr; // set while an update may raise events
};

// ---- drawing (SkeletonDraw.cpp) --------------------------------------------------------

// The blend switches of draw_enable_skeleton_blendmodes (default off) and
// draw_enable_skeleton_blend_override (default on).
extern bool SkeletonBlendModes;
extern bool SkeletonBlendOverride;

struct NativeTexture;
struct ShaderRecord;

// What the drawing reaches outside itself; tests put recorders in place.
struct SkeletonDrawHooks {
    void* (*allocVertices)(int32_t type, NativeTexture* texture, uint32_t format, int32_t n);
    void (*flush)();
    // The tint uniform's handle in a shader (-1 none) and its upload.
    int32_t (*findTintUniform)(const ShaderRecord* shader);
    void (*setTint)(int32_t handle, const float values[4]);
    // The texture a page draws with, and the page's rectangle on it
    // (u0, v0, u1, v1); null when the page has none.
    NativeTexture* (*pageTexture)(const spAtlasPage* page, float rect[4]);
};
extern SkeletonDrawHooks Skeleton_DrawHooks;
// Forgets the cached shader and tint values (a new device, tests).
void Skeleton_ResetTintCache();

// Every slot in draw order as textured triangles at (x, y), turned by angle
// degrees, tinted by colour (0xBBGGRR) and alpha.
void Skeleton_Draw(CSkeletonSprite* sprite, spSkeleton* skeleton, float x, float y, uint32_t colour, float alpha,
                   float angle);
// The rotated bounds' box and polygons as lines at (x, y) in the drawing colour.
void Skeleton_DrawBounds(const spSkeletonBounds* bounds, float x, float y);
// How the sprite drawing code draws a skeleton sprite: the instance being
// drawn poses and draws its own skeleton; otherwise a one-shot draw.
void Sprite_DrawSkeleton(CSprite* sprite, float frame, float x, float y, float xscale, float yscale, float angle,
                         uint32_t colour, float alpha);

// The page-texture hooks the runtime calls while reading and disposing atlases.
void SkeletonAtlas_CreatePageTexture(spAtlasPage* page, const char* path);
void SkeletonAtlas_DisposePageTexture(spAtlasPage* page);
// Installs the hooks (idempotent).
void SkeletonAtlas_InstallHooks();
// A texture from a page file's bytes: "RAW " (width, height, then 4-byte
// pixels from offset 16), GIF, PNG, QOI, JPEG, or a pre-encoded block. -1
// for anything else or sizes the bytes cannot hold.
int32_t SkeletonAtlas_TextureFromFileBytes(const uint8_t* bytes, uint32_t size, int32_t* width, int32_t* height);
// The texture id a page draws with (-1 none).
int32_t SkeletonAtlas_PageTexture(const spAtlasPage* page);

// The last step of an asynchronous skeleton load, on the main thread: each
// atlas page gets the texture of the image read for it (decoded pixels when
// they were kept, else its bytes); a page without an image keeps none.
struct SpriteLoadRequest;
void SkeletonAtlas_FinishAsyncPages(SpriteLoadRequest* request);
