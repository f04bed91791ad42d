#pragma once
// What a slot can show: textured regions and meshes, and the untextured
// bounding boxes and clipping polygons. Attachments are reference counted:
// skins hold them, and so may the embedding program.

#include <string>
#include <vector>

struct spAtlas;
struct spAtlasRegion;
struct spBone;
struct spSlot;
struct spSlotData;
struct spSkin;

struct spColor {
    float r = 1, g = 1, b = 1, a = 1;
};

enum spAttachmentType {
    SP_ATTACHMENT_REGION = 0,
    SP_ATTACHMENT_BOUNDING_BOX = 1,
    SP_ATTACHMENT_MESH = 2,
    SP_ATTACHMENT_LINKED_MESH = 3,
    SP_ATTACHMENT_PATH = 4,
    SP_ATTACHMENT_POINT = 5,
    SP_ATTACHMENT_CLIPPING = 6,
};

struct spAttachment {
    spAttachment(spAttachmentType kind, const char* attachmentName) : name(attachmentName), type(kind) {}
    virtual ~spAttachment() = default;
    spAttachment(const spAttachment&) = delete;
    spAttachment& operator=(const spAttachment&) = delete;

    std::string name;
    spAttachmentType type;
    int refCount = 1;
};

// Adds a holder; spAttachment_dispose drops one and frees at zero.
void spAttachment_reference(spAttachment* attachment);
void spAttachment_dispose(spAttachment* attachment);

struct spRegionAttachment : spAttachment {
    explicit spRegionAttachment(const char* attachmentName) : spAttachment(SP_ATTACHMENT_REGION, attachmentName) {}
    std::string path;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    spColor color;
    void* rendererObject = nullptr;  // the spAtlasRegion it shows
    float offset[8] = {};            // corner positions in the bone's space
    float uvs[8] = {};
};

// Binds the region (texture coordinates and the trimmed placement); then
// spRegionAttachment_updateOffset places the corners.
void spRegionAttachment_setRegion(spRegionAttachment* attachment, const spAtlasRegion* region);
void spRegionAttachment_updateOffset(spRegionAttachment* attachment);
// spRegionAttachment_computeWorldVertices is with the bones (Skeleton.h):
// it is inline, for the drawing of every region in every frame.

struct spVertexAttachment : spAttachment {
    using spAttachment::spAttachment;
    // Unweighted: bones empty, vertices are x, y pairs in the slot bone's
    // space. Weighted: bones holds, per vertex, a count n and n bone indices;
    // vertices holds x, y, weight for each of those bones.
    std::vector<int> bones;
    std::vector<float> vertices;
    int worldVerticesLength = 0;  // 2 per vertex
};

// World positions of `count` floats of the vertices from `start`.
void spVertexAttachment_computeWorldVertices(const spVertexAttachment* attachment, const spSlot* slot, int start,
                                             int count, float* out, int offset, int stride);

struct spMeshAttachment : spVertexAttachment {
    explicit spMeshAttachment(const char* attachmentName) : spVertexAttachment(SP_ATTACHMENT_MESH, attachmentName) {}
    std::string path;
    void* rendererObject = nullptr;  // the spAtlasRegion it shows
    std::vector<float> regionUVs;    // 0..1 over the original image, v down
    std::vector<float> uvs;          // in the page
    std::vector<unsigned short> triangles;
    int hullLength = 0;
    float width = 0, height = 0;
    spColor color;
};

void spMeshAttachment_updateUVs(spMeshAttachment* attachment);

struct spBoundingBoxAttachment : spVertexAttachment {
    explicit spBoundingBoxAttachment(const char* attachmentName)
        : spVertexAttachment(SP_ATTACHMENT_BOUNDING_BOX, attachmentName) {}
};

struct spClippingAttachment : spVertexAttachment {
    explicit spClippingAttachment(const char* attachmentName)
        : spVertexAttachment(SP_ATTACHMENT_CLIPPING, attachmentName) {}
    spSlotData* endSlot = nullptr;  // clipping stops after this slot; none: at the end
};

// Makes attachments for a skeleton reader; the atlas form binds regions and
// meshes to the atlas regions their paths name.
struct spAttachmentLoader {
    spAtlas* atlas = nullptr;
    std::string error;
};

spAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas* atlas);
void spAttachmentLoader_dispose(spAttachmentLoader* loader);
// Null with loader->error set when a textured attachment's region is missing.
spAttachment* spAttachmentLoader_createAttachment(spAttachmentLoader* loader, spSkin* skin, spAttachmentType type,
                                                 const char* name, const char* path);
