#pragma once
// The setup of a skeleton as its reader built it: bones, slots, skins, events
// and animations. Shared, read-only, by every skeleton posed from it.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Animation/Runtime/Attachments.h"

struct spAnimation;

enum spBlendMode {
    SP_BLEND_MODE_NORMAL = 0,
    SP_BLEND_MODE_ADDITIVE = 1,
    SP_BLEND_MODE_MULTIPLY = 2,
    SP_BLEND_MODE_SCREEN = 3,
};

struct spBoneData {
    int index = 0;
    std::string name;
    spBoneData* parent = nullptr;
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

struct spSlotData {
    int index = 0;
    std::string name;
    spBoneData* boneData = nullptr;
    std::string attachmentName;  // empty: none at setup
    spColor color;
    bool hasDarkColor = false;
    spColor darkColor{0, 0, 0, 1};
    spBlendMode blendMode = SP_BLEND_MODE_NORMAL;
};

struct spEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct spSkin {
    explicit spSkin(const char* skinName) : name(skinName != nullptr ? skinName : "") {}
    ~spSkin();
    spSkin(const spSkin&) = delete;
    spSkin& operator=(const spSkin&) = delete;

    std::string name;
    // (slot index, attachment name) -> attachment; each entry holds a reference.
    std::map<std::pair<int, std::string>, spAttachment*> attachments;
};

spSkin* spSkin_create(const char* name);
void spSkin_dispose(spSkin* skin);
// Replaces any attachment under the same slot and name.
void spSkin_setAttachment(spSkin* skin, int slotIndex, const char* name, spAttachment* attachment);
spAttachment* spSkin_getAttachment(const spSkin* skin, int slotIndex, const char* name);
// Adds every entry of `other` (sharing its attachments).
void spSkin_addSkin(spSkin* skin, const spSkin* other);

struct spSkeletonData {
    spSkeletonData();
    ~spSkeletonData();
    spSkeletonData(const spSkeletonData&) = delete;
    spSkeletonData& operator=(const spSkeletonData&) = delete;

    std::string name;
    std::vector<std::unique_ptr<spBoneData>> bones;  // parents before children
    std::vector<std::unique_ptr<spSlotData>> slots;  // setup draw order
    std::vector<spSkin*> skins;
    spSkin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<spEventData>> events;
    std::vector<spAnimation*> animations;
};

void spSkeletonData_dispose(spSkeletonData* data);
spBoneData* spSkeletonData_findBone(const spSkeletonData* data, const char* name);
spSlotData* spSkeletonData_findSlot(const spSkeletonData* data, const char* name);
int spSkeletonData_findSlotIndex(const spSkeletonData* data, const char* name);
spSkin* spSkeletonData_findSkin(const spSkeletonData* data, const char* name);
spEventData* spSkeletonData_findEvent(const spSkeletonData* data, const char* name);
spAnimation* spSkeletonData_findAnimation(const spSkeletonData* data, const char* name);
