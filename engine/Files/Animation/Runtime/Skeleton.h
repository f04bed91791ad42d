#pragma once
// A posed skeleton: bones with local and world transforms, slots with colour
// and attachment, the draw order and the skin worn.

#include <vector>

#include "engine/Files/Animation/Runtime/SkeletonData.h"

struct spSkeleton;

// Bones inherit rotation, scale, shear and position from their parents (the
// normal mode: the parent's whole 2 x 2 matrix applies).
struct spBone {
    spBoneData* data = nullptr;
    spSkeleton* skeleton = nullptr;
    spBone* parent = nullptr;
    std::vector<spBone*> children;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // The local values the last world transform used.
    float ax = 0, ay = 0, arotation = 0, ascaleX = 1, ascaleY = 1, ashearX = 0, ashearY = 0;
    // World transform: world = (a b; c d) * local + (worldX, worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

// A region's corners in world space, in the order bottom-left, top-left,
// top-right, bottom-right (y up). Inline: every region of every drawn
// skeleton goes through it each frame.
inline void spRegionAttachment_computeWorldVertices(const spRegionAttachment* attachment, const spBone* bone,
                                                    float* out, int offset, int stride)
{
    // Taken once: the writes to out could otherwise alias them.
    const float a = bone->a, b = bone->b, c = bone->c, d = bone->d, worldX = bone->worldX, worldY = bone->worldY;
    for (int i = 0; i < 8; i += 2) {
        const float x = attachment->offset[i], y = attachment->offset[i + 1];
        out[offset] = x * a + y * b + worldX;
        out[offset + 1] = x * c + y * d + worldY;
        offset += stride;
    }
}

// With y down (screen space) the skeleton's y axis is flipped at the root.
void spBone_setYDown(int yDown);
int spBone_isYDown();
void spBone_setToSetupPose(spBone* bone);
void spBone_updateWorldTransform(spBone* bone);
// Takes a world position into the bone's local space (as a child's x, y).
void spBone_worldToLocal(const spBone* bone, float worldX, float worldY, float* localX, float* localY);
void spBone_localToWorld(const spBone* bone, float localX, float localY, float* worldX, float* worldY);
float spBone_getWorldRotationX(const spBone* bone);
float spBone_getWorldRotationY(const spBone* bone);
float spBone_getWorldScaleX(const spBone* bone);
float spBone_getWorldScaleY(const spBone* bone);

struct spSlot {
    spSlotData* data = nullptr;
    spBone* bone = nullptr;
    spColor color;
    spColor* darkColor = nullptr;  // points at darkStorage when the data has one
    spColor darkStorage{0, 0, 0, 1};
    spAttachment* attachment = nullptr;
};

void spSlot_setAttachment(spSlot* slot, spAttachment* attachment);
void spSlot_setToSetupPose(spSlot* slot);

struct spSkeleton {
    spSkeletonData* data = nullptr;
    std::vector<spBone*> bones;
    spBone* root = nullptr;
    std::vector<spSlot*> slots;
    std::vector<spSlot*> drawOrder;
    spSkin* skin = nullptr;
    spColor color;
    float scaleX = 1, scaleY = 1, x = 0, y = 0;
};

spSkeleton* spSkeleton_create(spSkeletonData* data);
void spSkeleton_dispose(spSkeleton* skeleton);
void spSkeleton_updateWorldTransform(spSkeleton* skeleton);
void spSkeleton_setToSetupPose(spSkeleton* skeleton);
void spSkeleton_setBonesToSetupPose(spSkeleton* skeleton);
void spSkeleton_setSlotsToSetupPose(spSkeleton* skeleton);
spBone* spSkeleton_findBone(const spSkeleton* skeleton, const char* name);
spSlot* spSkeleton_findSlot(const spSkeleton* skeleton, const char* name);
int spSkeleton_findSlotIndex(const spSkeleton* skeleton, const char* name);
// Changing skins keeps what slots show where the new skin has an attachment
// of the same name; without an old skin, slots show the new skin's setup ones.
void spSkeleton_setSkin(spSkeleton* skeleton, spSkin* skin);
// 0 when no skin has that name; null takes the skin off.
int spSkeleton_setSkinByName(spSkeleton* skeleton, const char* name);
// Looks in the worn skin, then the data's default skin.
spAttachment* spSkeleton_getAttachmentForSlotName(const spSkeleton* skeleton, const char* slotName, const char* name);
spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* skeleton, int slotIndex, const char* name);
// 0 when the slot or the attachment is not found; a null name empties the slot.
int spSkeleton_setAttachment(spSkeleton* skeleton, const char* slotName, const char* attachmentName);
