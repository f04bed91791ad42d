// Fuzz target of the skeleton readers: the first byte picks the reader
// ('a' the atlas text, anything else the skeleton JSON over a fixed atlas),
// the rest is its text. A skeleton that reads is then posed through every
// animation, mixed, bounded and clipped, so what the reader lets through
// must also be safe to use.
//
// Built by scripts/fuzz.sh (clang, libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer) from tests/fuzz/CMakeLists.txt.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Animation/Runtime/Animation.h"
#include "engine/Files/Animation/Runtime/AnimationState.h"
#include "engine/Files/Animation/Runtime/Atlas.h"
#include "engine/Files/Animation/Runtime/Skeleton.h"
#include "engine/Files/Animation/Runtime/SkeletonBounds.h"
#include "engine/Files/Animation/Runtime/SkeletonClipping.h"
#include "engine/Files/Animation/Runtime/SkeletonJson.h"

namespace {

// Region r is plain, while s has offsets and a rotation, so a skeleton that names both takes the
// reader through either kind of region.
constexpr char kAtlas[] = "page p.png\nsize 64 64\nregion r\nbounds 0 0 32 32\n"
                          "region s\nbounds 32 0 16 32\noffsets 2 2 20 40\nrotate 90\n";

// Walks the slots in draw order as a renderer would, but discards the geometry. A clip runs from
// its clipping attachment to its end slot, so every other slot must reach clipEnd, whatever it
// holds.
void Draw(spSkeleton* skeleton, spSkeletonClipping* clipper)
{
    std::vector<float> vertices;
    for (spSlot* slot : skeleton->drawOrder) {
        spAttachment* attachment = slot->attachment;
        if (attachment == nullptr) {
            // An empty slot can still be the one a clip ends at; skipping this call would carry
            // the clip on to later slots.
            spSkeletonClipping_clipEnd(clipper, slot);
            continue;
        }
        if (attachment->type == SP_ATTACHMENT_CLIPPING) {
            spSkeletonClipping_clipStart(clipper, slot, static_cast<spClippingAttachment*>(attachment));
            continue;
        }
        if (attachment->type == SP_ATTACHMENT_REGION) {
            auto* region = static_cast<spRegionAttachment*>(attachment);
            // Four corners of x and y, written with stride 2, make 8 floats; the quad below splits
            // them into triangles 0-1-2 and 2-3-0.
            vertices.resize(8);
            spRegionAttachment_computeWorldVertices(region, slot->bone, vertices.data(), 0, 2);
            static const unsigned short quad[6] = {0, 1, 2, 2, 3, 0};
            if (spSkeletonClipping_isClipping(clipper)) {
                spSkeletonClipping_clipTriangles(clipper, vertices.data(), 8, quad, 6, region->uvs, 2);
            }
        } else if (attachment->type == SP_ATTACHMENT_MESH) {
            auto* mesh = static_cast<spMeshAttachment*>(attachment);
            // The length counts floats, not vertices: a mesh of 5 vertices needs 10.
            vertices.resize(static_cast<size_t>(mesh->worldVerticesLength));
            spVertexAttachment_computeWorldVertices(mesh, slot, 0, mesh->worldVerticesLength, vertices.data(), 0, 2);
            if (spSkeletonClipping_isClipping(clipper)) {
                spSkeletonClipping_clipTriangles(clipper, vertices.data(), mesh->worldVerticesLength,
                                                 mesh->triangles.data(), static_cast<int>(mesh->triangles.size()),
                                                 mesh->uvs.data(), 2);
            }
        }
        spSkeletonClipping_clipEnd(clipper, slot);
    }
    // Closes a clip whose end slot did not come up after it, since the next pose reuses the same
    // clipper.
    spSkeletonClipping_clipEnd2(clipper);
}

void Exercise(spSkeletonData* data)
{
    spSkeleton* skeleton = spSkeleton_create(data);
    spAnimationStateData* mixes = spAnimationStateData_create(data);
    // Each animation after the first fades in from the one before: at the 0.1 step the mix stands
    // at 0.1 / 0.25 = 0.4, and the 0.3 step takes it past its end.
    mixes->defaultMix = 0.25f;
    spAnimationState* state = spAnimationState_create(mixes);
    spSkeletonBounds* bounds = spSkeletonBounds_create();
    spSkeletonClipping* clipper = spSkeletonClipping_create();
    for (spSkin* skin : data->skins) spSkeleton_setSkin(skeleton, skin);
    // The last skin set stays in force, and the slots take their setup attachments from it.
    spSkeleton_setSlotsToSetupPose(skeleton);
    for (spAnimation* animation : data->animations) {
        // Track 0 loops and track 1 plays once on top of it, so the steps, 2.1 seconds in all,
        // cover both wrapping and running past the end of a shorter animation.
        spAnimationState_setAnimation(state, 0, animation, 1);
        spAnimationState_setAnimation(state, 1, animation, 0);
        for (float step : {0.0f, 0.1f, 0.3f, 1.7f}) {
            // The order matters: update moves the track times, apply writes the local pose, and
            // the world transforms made from it are what the bounds and Draw read.
            spAnimationState_update(state, step);
            spAnimationState_apply(state, skeleton);
            spSkeleton_updateWorldTransform(skeleton);
            spSkeletonBounds_update(bounds, skeleton, 1);
            spSkeletonBounds_containsPoint(bounds, 1, 2);
            spSkeletonBounds_intersectsSegment(bounds, -5, -5, 5, 5);
            Draw(skeleton, clipper);
        }
    }
    spSkeletonClipping_dispose(clipper);
    spSkeletonBounds_dispose(bounds);
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(mixes);
    spSkeleton_dispose(skeleton);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // One byte is enough and gives an empty text; the upper limit of 1 MiB keeps the length within
    // an int.
    if (size < 1 || size > (1u << 20)) return 0;
    const auto* text = reinterpret_cast<const char*>(bytes + 1);
    const int length = static_cast<int>(size - 1);
    if (bytes[0] == 'a') {
        spAtlas_dispose(spAtlas_create(text, length, "dir", nullptr));
        return 0;
    }
    spAtlas* atlas = spAtlas_create(kAtlas, static_cast<int>(sizeof kAtlas - 1), "", nullptr);
    spSkeletonJson* json = spSkeletonJson_create(atlas);
    if (spSkeletonData* data = spSkeletonJson_readSkeletonDataLength(json, text, length)) {
        Exercise(data);
        // The data goes only after Exercise has disposed of the skeleton and mix table built on
        // it, and before the atlas its attachments were read against.
        spSkeletonData_dispose(data);
    }
    spSkeletonJson_dispose(json);
    spAtlas_dispose(atlas);
    return 0;
}
