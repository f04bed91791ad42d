// Bones' world transforms, slots, setup pose and skins of a posed skeleton.

#include "engine/Files/Animation/Runtime/Skeleton.h"

#include <cmath>

namespace {

// Builds a posed skeleton from shared skeleton data and keeps its bones, slots and skin. The local
// pose is set first, by the setup pose or by changing bone fields; spSkeleton_updateWorldTransform
// then turns it into world matrices, which the conversion and query functions read. A change to a
// bone therefore shows in world space only after the next update. Attachments are looked up in the
// current skin first and then in the default skin of the data.
constexpr float kBoneDegRad = 3.14159265358979323846f / 180.0f;
constexpr float kBoneRadDeg = 180.0f / 3.14159265358979323846f;

// Shared by all skeletons and read during each root bone's update, so a change takes effect at the
// next world transform update.
int g_yDown = 0;

} // namespace

void spBone_setYDown(int yDown) { g_yDown = yDown; }
int spBone_isYDown() { return g_yDown; }

// Changes only the local values; the world matrix stays as it was until the next update.
void spBone_setToSetupPose(spBone* bone)
{
    const spBoneData& data = *bone->data;
    bone->x = data.x;
    bone->y = data.y;
    bone->rotation = data.rotation;
    bone->scaleX = data.scaleX;
    bone->scaleY = data.scaleY;
    bone->shearX = data.shearX;
    bone->shearY = data.shearY;
}

// The parent's world values must already be computed for this pass, otherwise the bone follows its
// parent's previous position.
void spBone_updateWorldTransform(spBone* bone)
{
    // The a-prefixed fields record the local values this world matrix was built from.
    bone->ax = bone->x;
    bone->ay = bone->y;
    bone->arotation = bone->rotation;
    bone->ascaleX = bone->scaleX;
    bone->ascaleY = bone->scaleY;
    bone->ashearX = bone->shearX;
    bone->ashearY = bone->shearY;
    // The two axes get separate angles so that shear can tilt them apart. Rotation 30 without
    // shear puts the x axis at 30 degrees and the y axis at 120; shearY 10 moves only the latter,
    // to 130.
    const float rotationX = (bone->rotation + bone->shearX) * kBoneDegRad;
    const float rotationY = (bone->rotation + 90 + bone->shearY) * kBoneDegRad;
    const float la = std::cos(rotationX) * bone->scaleX;
    const float lb = std::cos(rotationY) * bone->scaleY;
    const float lc = std::sin(rotationX) * bone->scaleX;
    const float ld = std::sin(rotationY) * bone->scaleY;
    const spBone* parent = bone->parent;
    if (parent == nullptr) {
        const spSkeleton* skeleton = bone->skeleton;
        const float sx = skeleton->scaleX;
        // Flipping y at the root is enough, because children inherit it through the parent's
        // matrix. With y down, skeleton y 100, scaleY 1 and bone y 10, worldY is -10 + 100 = 90.
        const float sy = g_yDown ? -skeleton->scaleY : skeleton->scaleY;
        bone->a = la * sx;
        bone->b = lb * sx;
        bone->c = lc * sy;
        bone->d = ld * sy;
        bone->worldX = bone->x * sx + skeleton->x;
        bone->worldY = bone->y * sy + skeleton->y;
        return;
    }
    // The position uses the parent's axes alone; the bone's own rotation and scale do not move its
    // origin.
    bone->worldX = parent->a * bone->x + parent->b * bone->y + parent->worldX;
    bone->worldY = parent->c * bone->x + parent->d * bone->y + parent->worldY;
    // This is the parent matrix times the local one. The order matters: swapped, a scaled parent
    // would stretch children along the wrong axes.
    bone->a = parent->a * la + parent->b * lc;
    bone->b = parent->a * lb + parent->b * ld;
    bone->c = parent->c * la + parent->d * lc;
    bone->d = parent->c * lb + parent->d * ld;
}

// Undoes spBone_localToWorld by inverting the 2x2 matrix. With a 2, d 4, b and c 0 and a point 8,
// 12 away from the bone's origin, det is 8 and the result is 4, 3.
void spBone_worldToLocal(const spBone* bone, float worldX, float worldY, float* localX, float* localY)
{
    const float det = bone->a * bone->d - bone->b * bone->c;
    const float x = worldX - bone->worldX, y = worldY - bone->worldY;
    // A bone scaled to zero on an axis has no inverse, so the answer is 0, 0 instead of a division
    // by zero.
    if (det == 0) {
        *localX = 0;
        *localY = 0;
        return;
    }
    const float inv = 1 / det;
    *localX = (x * bone->d - y * bone->b) * inv;
    *localY = (y * bone->a - x * bone->c) * inv;
}

void spBone_localToWorld(const spBone* bone, float localX, float localY, float* worldX, float* worldY)
{
    *worldX = localX * bone->a + localY * bone->b + bone->worldX;
    *worldY = localX * bone->c + localY * bone->d + bone->worldY;
}

// Angles are in degrees from -180 to 180. They come from the world matrix, so they include the
// parents' rotation and any y flip.
float spBone_getWorldRotationX(const spBone* bone) { return std::atan2(bone->c, bone->a) * kBoneRadDeg; }
float spBone_getWorldRotationY(const spBone* bone) { return std::atan2(bone->d, bone->b) * kBoneRadDeg; }
// A column's length is never negative, so a mirrored axis reports the same scale as an unmirrored
// one.
float spBone_getWorldScaleX(const spBone* bone) { return std::sqrt(bone->a * bone->a + bone->c * bone->c); }
float spBone_getWorldScaleY(const spBone* bone) { return std::sqrt(bone->b * bone->b + bone->d * bone->d); }

// Stores the pointer without adding a reference, so the attachment must be kept alive by its skin
// or another holder.
void spSlot_setAttachment(spSlot* slot, spAttachment* attachment) { slot->attachment = attachment; }

void spSlot_setToSetupPose(spSlot* slot)
{
    slot->color = slot->data->color;
    // Slots without a dark colour have a null pointer here and are left so.
    if (slot->darkColor != nullptr) *slot->darkColor = slot->data->darkColor;
    // Clearing first means a slot with no setup attachment ends up empty. A name found in neither
    // skin gives null as well.
    slot->attachment = nullptr;
    if (!slot->data->attachmentName.empty()) {
        slot->attachment = spSkeleton_getAttachmentForSlotIndex(slot->bone->skeleton, slot->data->index,
                                                                slot->data->attachmentName.c_str());
    }
}

// The skeleton refers to the data without copying it, so the data must outlive it. World matrices
// are not computed here; an update has to follow before they are read.
spSkeleton* spSkeleton_create(spSkeletonData* data)
{
    auto* skeleton = new spSkeleton();
    skeleton->data = data;
    skeleton->bones.reserve(data->bones.size());
    for (const auto& boneData : data->bones) {
        auto* bone = new spBone();
        bone->data = boneData.get();
        bone->skeleton = skeleton;
        if (boneData->parent != nullptr) {
            // Relies on the data listing parents before children: the parent's bone must already
            // be in the vector at its index.
            bone->parent = skeleton->bones[static_cast<size_t>(boneData->parent->index)];
            bone->parent->children.push_back(bone);
        }
        spBone_setToSetupPose(bone);
        skeleton->bones.push_back(bone);
    }
    skeleton->root = skeleton->bones.empty() ? nullptr : skeleton->bones.front();
    for (const auto& slotData : data->slots) {
        auto* slot = new spSlot();
        slot->data = slotData.get();
        slot->bone = skeleton->bones[static_cast<size_t>(slotData->boneData->index)];
        // The pointer doubles as a flag for two-colour slots and refers to storage within the slot
        // itself.
        if (slotData->hasDarkColor) slot->darkColor = &slot->darkStorage;
        skeleton->slots.push_back(slot);
    }
    // Both lists hold the same slot pointers, but slots keeps the data's order while drawOrder may
    // be rearranged.
    skeleton->drawOrder = skeleton->slots;
    // Runs once all slots exist and their bones are linked, because the attachment lookup reaches
    // the skeleton through the slot's bone.
    for (spSlot* slot : skeleton->slots) spSlot_setToSetupPose(slot);
    return skeleton;
}

// Deletes each slot once through slots; drawOrder merely repeats those pointers. The skeleton data
// is not freed and no attachment reference is dropped here.
void spSkeleton_dispose(spSkeleton* skeleton)
{
    if (skeleton == nullptr) return;
    for (spSlot* slot : skeleton->slots) delete slot;
    for (spBone* bone : skeleton->bones) delete bone;
    delete skeleton;
}

void spSkeleton_updateWorldTransform(spSkeleton* skeleton)
{
    // Bones are stored parents first, so one pass suffices.
    for (spBone* bone : skeleton->bones) spBone_updateWorldTransform(bone);
}

void spSkeleton_setToSetupPose(spSkeleton* skeleton)
{
    spSkeleton_setBonesToSetupPose(skeleton);
    spSkeleton_setSlotsToSetupPose(skeleton);
}

void spSkeleton_setBonesToSetupPose(spSkeleton* skeleton)
{
    for (spBone* bone : skeleton->bones) spBone_setToSetupPose(bone);
}

void spSkeleton_setSlotsToSetupPose(spSkeleton* skeleton)
{
    // Undoes any reordering as well, so slots are drawn in the data's order again.
    skeleton->drawOrder = skeleton->slots;
    for (spSlot* slot : skeleton->slots) spSlot_setToSetupPose(slot);
}

spBone* spSkeleton_findBone(const spSkeleton* skeleton, const char* name)
{
    if (skeleton == nullptr || name == nullptr) return nullptr;
    for (spBone* bone : skeleton->bones) {
        if (bone->data->name == name) return bone;
    }
    return nullptr;
}

spSlot* spSkeleton_findSlot(const spSkeleton* skeleton, const char* name)
{
    if (skeleton == nullptr || name == nullptr) return nullptr;
    for (spSlot* slot : skeleton->slots) {
        if (slot->data->name == name) return slot;
    }
    return nullptr;
}

// Gives -1 for an unknown or null name, which spSkeleton_getAttachmentForSlotIndex accepts and
// answers with null.
int spSkeleton_findSlotIndex(const spSkeleton* skeleton, const char* name)
{
    const spSlot* slot = spSkeleton_findSlot(skeleton, name);
    return slot == nullptr ? -1 : slot->data->index;
}

// Passing null removes the skin but leaves the slots showing what they show. Call
// spSkeleton_setSlotsToSetupPose afterwards to look the setup attachments up afresh.
void spSkeleton_setSkin(spSkeleton* skeleton, spSkin* skin)
{
    if (skeleton->skin == skin) return;
    if (skin != nullptr) {
        if (skeleton->skin != nullptr) {
            // Keep showing what the old skin showed, under the new skin's name.
            for (spSlot* slot : skeleton->slots) {
                if (slot->attachment == nullptr) continue;
                spAttachment* shown =
                    spSkin_getAttachment(skeleton->skin, slot->data->index, slot->attachment->name.c_str());
                // A slot showing something that did not come from the old skin, such as a default
                // skin attachment, is left alone.
                if (shown != slot->attachment) continue;
                spAttachment* replacement = spSkin_getAttachment(skin, slot->data->index, shown->name.c_str());
                // When the new skin has no attachment of that name, the slot keeps the old skin's
                // one.
                if (replacement != nullptr) spSlot_setAttachment(slot, replacement);
            }
        } else {
            // With no earlier skin there is nothing to match, so slots take their setup
            // attachments from the new skin, replacing whatever they show. Slots the skin lacks
            // stay unchanged.
            for (spSlot* slot : skeleton->slots) {
                if (slot->data->attachmentName.empty()) continue;
                spAttachment* attachment =
                    spSkin_getAttachment(skin, slot->data->index, slot->data->attachmentName.c_str());
                if (attachment != nullptr) spSlot_setAttachment(slot, attachment);
            }
        }
    }
    // Assigned last because the loop above still looks up attachments in the old skin.
    skeleton->skin = skin;
}

// A null name removes the skin and counts as success. An unknown name returns 0 and keeps the
// current skin.
int spSkeleton_setSkinByName(spSkeleton* skeleton, const char* name)
{
    if (name == nullptr) {
        spSkeleton_setSkin(skeleton, nullptr);
        return 1;
    }
    spSkin* skin = spSkeletonData_findSkin(skeleton->data, name);
    if (skin == nullptr) return 0;
    spSkeleton_setSkin(skeleton, skin);
    return 1;
}

spAttachment* spSkeleton_getAttachmentForSlotName(const spSkeleton* skeleton, const char* slotName, const char* name)
{
    return spSkeleton_getAttachmentForSlotIndex(skeleton, spSkeletonData_findSlotIndex(skeleton->data, slotName), name);
}

spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* skeleton, int slotIndex, const char* name)
{
    if (slotIndex < 0 || name == nullptr) return nullptr;
    if (skeleton->skin != nullptr) {
        // A hit in the current skin hides a default skin attachment of the same name; a miss falls
        // through to the default skin.
        if (spAttachment* found = spSkin_getAttachment(skeleton->skin, slotIndex, name)) return found;
    }
    if (skeleton->data->defaultSkin != nullptr) return spSkin_getAttachment(skeleton->data->defaultSkin, slotIndex, name);
    return nullptr;
}

// A null attachment name empties the slot and returns 1. An unknown slot or attachment returns 0
// and leaves the slot as it was.
int spSkeleton_setAttachment(spSkeleton* skeleton, const char* slotName, const char* attachmentName)
{
    spSlot* slot = spSkeleton_findSlot(skeleton, slotName);
    if (slot == nullptr) return 0;
    if (attachmentName == nullptr) {
        spSlot_setAttachment(slot, nullptr);
        return 1;
    }
    spAttachment* attachment = spSkeleton_getAttachmentForSlotIndex(skeleton, slot->data->index, attachmentName);
    if (attachment == nullptr) return 0;
    spSlot_setAttachment(slot, attachment);
    return 1;
}
