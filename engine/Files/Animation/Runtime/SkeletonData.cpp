// Skins and the skeleton data's lookups.

#include "engine/Files/Animation/Runtime/SkeletonData.h"

#include <cstring>

#include "engine/Files/Animation/Runtime/Animation.h"

// Keeps skins, which map a slot index and name to an attachment, and finds the parts of the
// skeleton data by name. A skin takes a reference for each entry and gives it back when the entry
// is replaced or the skin is destroyed, so skins can share attachments. The skeleton data disposes
// of its skins and animations. Failed lookups give null, or -1 for an index.
spSkin::~spSkin()
{
    for (auto& entry : attachments) spAttachment_dispose(entry.second);
}

spSkin* spSkin_create(const char* name) { return new spSkin(name); }
void spSkin_dispose(spSkin* skin) { delete skin; }

void spSkin_setAttachment(spSkin* skin, int slotIndex, const char* name, spAttachment* attachment)
{
    if (skin == nullptr || name == nullptr || attachment == nullptr) return;
    // Taken before the old entry is released, so setting the attachment already stored there
    // cannot drop its last reference.
    spAttachment_reference(attachment);
    auto [it, added] = skin->attachments.emplace(std::make_pair(slotIndex, std::string(name)), attachment);
    // emplace leaves an existing entry as it was, so the swap is done by hand.
    if (!added) {
        spAttachment_dispose(it->second);
        it->second = attachment;
    }
}

spAttachment* spSkin_getAttachment(const spSkin* skin, int slotIndex, const char* name)
{
    if (skin == nullptr || name == nullptr) return nullptr;
    const auto it = skin->attachments.find(std::make_pair(slotIndex, std::string(name)));
    return it == skin->attachments.end() ? nullptr : it->second;
}

void spSkin_addSkin(spSkin* skin, const spSkin* other)
{
    // Adding a skin to itself would change nothing, so it is skipped.
    if (skin == nullptr || other == nullptr || skin == other) return;
    for (const auto& entry : other->attachments) {
        // Where both skins have the same slot and name, the one from `other` wins.
        spSkin_setAttachment(skin, entry.first.first, entry.first.second.c_str(), entry.second);
    }
}

spSkeletonData::spSkeletonData() = default;

spSkeletonData::~spSkeletonData()
{
    // Animations and skins are raw pointers and need explicit disposal; bones, slots and events
    // free themselves after this body.
    for (spAnimation* animation : animations) spAnimation_dispose(animation);
    for (spSkin* skin : skins) spSkin_dispose(skin);
}

void spSkeletonData_dispose(spSkeletonData* data) { delete data; }

namespace {

template <class Items>
auto FindByName(const Items& items, const char* name) -> decltype(&*items.front())
{
    // Comparing a std::string with a null pointer is undefined, so null is caught first.
    if (name == nullptr) return nullptr;
    for (const auto& item : items) {
        // The first match wins. &*item yields a plain pointer from both raw and unique_ptr items.
        if (item->name == name) return &*item;
    }
    return nullptr;
}

} // namespace

spBoneData* spSkeletonData_findBone(const spSkeletonData* data, const char* name)
{
    return data == nullptr ? nullptr : FindByName(data->bones, name);
}

spSlotData* spSkeletonData_findSlot(const spSkeletonData* data, const char* name)
{
    return data == nullptr ? nullptr : FindByName(data->slots, name);
}

int spSkeletonData_findSlotIndex(const spSkeletonData* data, const char* name)
{
    const spSlotData* slot = spSkeletonData_findSlot(data, name);
    // Returns the index stored in the slot, not its position in the search.
    return slot == nullptr ? -1 : slot->index;
}

spSkin* spSkeletonData_findSkin(const spSkeletonData* data, const char* name)
{
    return data == nullptr ? nullptr : FindByName(data->skins, name);
}

spEventData* spSkeletonData_findEvent(const spSkeletonData* data, const char* name)
{
    return data == nullptr ? nullptr : FindByName(data->events, name);
}

spAnimation* spSkeletonData_findAnimation(const spSkeletonData* data, const char* name)
{
    return data == nullptr ? nullptr : FindByName(data->animations, name);
}
