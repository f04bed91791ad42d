// Attachment geometry: region corners and texture coordinates, vertex
// attachments' world positions, mesh texture coordinates, and the loader.

#include "engine/Files/Animation/Runtime/Attachments.h"

#include <cmath>

#include "engine/Files/Animation/Runtime/Atlas.h"
#include "engine/Files/Animation/Runtime/Skeleton.h"

namespace {

// Links attachments to atlas regions and computes their geometry. The loader finds the region an
// attachment names and stores it in rendererObject; setRegion and updateUVs then derive page
// coordinates from it, and updateOffset derives a region's corners. Bounding boxes, clipping
// polygons and meshes share one routine that carries their vertices through the bones into world
// space. It reads the bones' world transforms, so these must be up to date before it is called.
// The atlas has to outlive the use of attachments bound to it.
constexpr float kAttachmentDegRad = 3.14159265358979323846f / 180.0f;

// Region corners in the order bottom-left, top-left, top-right, bottom-right,
// and the page corner each shows.
void SetRegionUVs(float* uvs, const spAtlasRegion* region)
{
    const float u = region->u, v = region->v, u2 = region->u2, v2 = region->v2;
    if (region->degrees == 90) {
        // The image was turned clockwise when packed, so its bottom-left corner lies at the
        // rectangle's top-left (u, v) and its top-left at the top-right (u2, v).
        const float turned[8] = {u, v, u2, v, u2, v2, u, v2};
        for (int i = 0; i < 8; ++i) uvs[i] = turned[i];
    } else {
        const float plain[8] = {u, v2, u, v, u2, v, u2, v2};
        for (int i = 0; i < 8; ++i) uvs[i] = plain[i];
    }
}

} // namespace

void spAttachment_reference(spAttachment* attachment)
{
    if (attachment != nullptr) ++attachment->refCount;
}

void spAttachment_dispose(spAttachment* attachment)
{
    if (attachment == nullptr) return;
    // The count starts at 1 for the creator, so a single dispose without an added reference frees
    // the attachment. The virtual destructor lets this work for every derived type.
    if (--attachment->refCount <= 0) delete attachment;
}

// Leaves the corners alone, so spRegionAttachment_updateOffset must follow. A null region unbinds
// but keeps the previous texture coordinates.
void spRegionAttachment_setRegion(spRegionAttachment* attachment, const spAtlasRegion* region)
{
    attachment->rendererObject = const_cast<spAtlasRegion*>(region);
    if (region != nullptr) SetRegionUVs(attachment->uvs, region);
}

// Must run again after a change of region, size, scale, rotation or position, since the corners
// are stored. Without a region the whole width and height are used as an untrimmed image.
void spRegionAttachment_updateOffset(spRegionAttachment* attachment)
{
    const auto* region = static_cast<const spAtlasRegion*>(attachment->rendererObject);
    float regionW = attachment->width, regionH = attachment->height;
    float offsetX = 0, offsetY = 0, originalW = attachment->width, originalH = attachment->height;
    if (region != nullptr) {
        regionW = static_cast<float>(region->width);
        regionH = static_cast<float>(region->height);
        offsetX = static_cast<float>(region->offsetX);
        offsetY = static_cast<float>(region->offsetY);
        originalW = static_cast<float>(region->originalWidth);
        originalH = static_cast<float>(region->originalHeight);
    }
    // The packed image may be trimmed: stretch the original size to the
    // attachment's and place the packed part inside it.
    const float regionScaleX = originalW != 0 ? attachment->width / originalW : 0;
    // A zero original size gives scale 0 and collapses the corners instead of dividing by zero.
    const float regionScaleY = originalH != 0 ? attachment->height / originalH : 0;
    // Scaling is about the attachment's centre. With width 100, scale 1, an original width of 200
    // and a packed part 100 wide at offset 50, regionScaleX is 0.5, so localX is -50 + 25 = -25
    // and localX2 is -25 + 50 = 25.
    const float localX = -attachment->width / 2 * attachment->scaleX + offsetX * regionScaleX * attachment->scaleX;
    const float localY = -attachment->height / 2 * attachment->scaleY + offsetY * regionScaleY * attachment->scaleY;
    const float localX2 = localX + regionW * regionScaleX * attachment->scaleX;
    const float localY2 = localY + regionH * regionScaleY * attachment->scaleY;
    const float cosR = std::cos(attachment->rotation * kAttachmentDegRad);
    const float sinR = std::sin(attachment->rotation * kAttachmentDegRad);
    const float corners[8] = {localX, localY, localX, localY2, localX2, localY2, localX2, localY};
    // Rotation comes after scaling and before the shift by x, y, so the attachment turns about its
    // own centre, not the bone's origin.
    for (int i = 0; i < 8; i += 2) {
        attachment->offset[i] = corners[i] * cosR - corners[i + 1] * sinR + attachment->x;
        attachment->offset[i + 1] = corners[i] * sinR + corners[i + 1] * cosR + attachment->y;
    }
}

// start and count are in floats, two per vertex, and should be even. Output begins at out[offset]
// and advances by stride floats per vertex, so a stride above 2 leaves room for other vertex data.
void spVertexAttachment_computeWorldVertices(const spVertexAttachment* attachment, const spSlot* slot, int start,
                                             int count, float* out, int offset, int stride)
{
    const int end = start + count;
    if (attachment->bones.empty()) {
        const spBone* bone = slot->bone;
        // Stops early when the vertices run out, leaving the rest of out untouched.
        for (int v = start; v + 1 < end && static_cast<size_t>(v + 1) < attachment->vertices.size(); v += 2) {
            const float x = attachment->vertices[v], y = attachment->vertices[v + 1];
            out[offset] = x * bone->a + y * bone->b + bone->worldX;
            out[offset + 1] = x * bone->c + y * bone->d + bone->worldY;
            offset += stride;
        }
        return;
    }
    const spSkeleton* skeleton = slot->bone->skeleton;
    size_t b = 0, w = 0;
    // Weighted vertices vary in length, so the ones before start must be walked to find the
    // position. With start 4 and bone counts 1 and 2, b ends at 2 + 3 = 5 and w at 3 + 6 = 9.
    for (int v = 0; v < start; v += 2) {
        const int n = attachment->bones[b];
        b += static_cast<size_t>(n) + 1;
        w += static_cast<size_t>(n) * 3;
    }
    for (int v = start; v + 1 < end; v += 2) {
        // Reads the count and steps to the first bone index. The weighted path has no size check,
        // so the range must lie within the vertices that bones describes.
        const int n = attachment->bones[b++];
        float wx = 0, wy = 0;
        for (int k = 0; k < n; ++k, ++b, w += 3) {
            const spBone* bone = skeleton->bones[static_cast<size_t>(attachment->bones[b])];
            const float x = attachment->vertices[w], y = attachment->vertices[w + 1], weight = attachment->vertices[w + 2];
            // The sum is not divided by the total weight, so the weights of a vertex need to add
            // up to 1.
            wx += (x * bone->a + y * bone->b + bone->worldX) * weight;
            wy += (x * bone->c + y * bone->d + bone->worldY) * weight;
        }
        out[offset] = wx;
        out[offset + 1] = wy;
        offset += stride;
    }
}

// Needs regionUVs and rendererObject to be set, and must run again when either changes. Without a
// region the coordinates are copied as they are.
void spMeshAttachment_updateUVs(spMeshAttachment* attachment)
{
    const auto* region = static_cast<const spAtlasRegion*>(attachment->rendererObject);
    attachment->uvs.resize(attachment->regionUVs.size());
    for (size_t i = 0; i + 1 < attachment->regionUVs.size(); i += 2) {
        const float ru = attachment->regionUVs[i], rv = attachment->regionUVs[i + 1];
        if (region == nullptr) {
            attachment->uvs[i] = ru;
            attachment->uvs[i + 1] = rv;
        } else if (region->degrees == 90) {
            // Turned clockwise, the image's downward axis runs right to left in the page and its
            // rightward axis runs down. The bottom-left corner (0, 1) thus maps to (u, v),
            // matching SetRegionUVs.
            attachment->uvs[i] = region->u2 - rv * (region->u2 - region->u);
            attachment->uvs[i + 1] = region->v + ru * (region->v2 - region->v);
        } else {
            attachment->uvs[i] = region->u + ru * (region->u2 - region->u);
            attachment->uvs[i + 1] = region->v + rv * (region->v2 - region->v);
        }
    }
}

// Only borrows the atlas; disposing of the loader does not free it.
spAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas* atlas)
{
    auto* loader = new spAttachmentLoader();
    loader->atlas = atlas;
    return loader;
}

void spAttachmentLoader_dispose(spAttachmentLoader* loader) { delete loader; }

// The caller owns the result with a count of 1. Sizes, vertices and mesh coordinates are still
// unset, so the caller fills them in and then runs the offset or UV update.
spAttachment* spAttachmentLoader_createAttachment(spAttachmentLoader* loader, spSkin* /*skin*/, spAttachmentType type,
                                                 const char* name, const char* path)
{
    loader->error.clear();
    // An attachment without a path uses its own name as the region name.
    const char* regionName = path != nullptr && path[0] != '\0' ? path : name;
    switch (type) {
    case SP_ATTACHMENT_REGION:
    case SP_ATTACHMENT_MESH: {
        spAtlasRegion* region = spAtlas_findRegion(loader->atlas, regionName);
        if (region == nullptr) {
            loader->error = std::string("Region not found: ") + regionName;
            return nullptr;
        }
        if (type == SP_ATTACHMENT_REGION) {
            auto* attachment = new spRegionAttachment(name);
            attachment->path = regionName;
            spRegionAttachment_setRegion(attachment, region);
            return attachment;
        }
        auto* attachment = new spMeshAttachment(name);
        attachment->path = regionName;
        attachment->rendererObject = region;
        return attachment;
    }
    case SP_ATTACHMENT_BOUNDING_BOX:
        return new spBoundingBoxAttachment(name);
    case SP_ATTACHMENT_CLIPPING:
        return new spClippingAttachment(name);
    // Linked meshes, paths and points end up here and yield null with an error.
    default:
        loader->error = std::string("Unsupported attachment type: ") + name;
        return nullptr;
    }
}
