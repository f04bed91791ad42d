// sprite_get_info: a new struct describing a sprite, its frames' page
// entries, its nine-slice settings and the messages and frame timing of its
// sequence. Arrays that would be empty are stored as the real 0.

#include "engine/Files/Sprite/Sprite_Info.h"

#include <string>
#include <vector>

#include "engine/Files/Animation/Runtime/Animation.h"
#include "engine/Files/Animation/Runtime/SkeletonData.h"
#include "engine/Files/Animation/SkeletonInstance.h"

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Keyframes.h"
#include "engine/Files/Sequence/Sequence_Keys.h"
#include "engine/Files/Sequence/Sequence_Tracks.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"

namespace {

// Must stay equal to RefType_Sprite in Sprite_Functions.cpp, which checks the same kind of
// argument.
constexpr int32_t kInfoSpriteRefType = 0x1000001;

// The value has to hold the object before ZQObjectBase_InitAsStruct, which works through the
// value. When allocation fails, the value is left as it was and null is returned.
ZQObjectBase* NewStruct(RValue* value)
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (object == nullptr) return nullptr;
    value->InitObject(object);
    ZQObjectBase_InitAsStruct(value);
    return object;
}

// Stores the member with the value undefined instead of leaving it out, so a script can read it
// without first asking whether it exists.
void AddUndefined(ZQObjectBase* info, const char* name)
{
    RValue undefined;
    undefined.kind = KIND_UNDEFINED;
    undefined.v64 = 0;
    info->AddValue(name, &undefined, 0);
}

// An array of n structs filled by fill(i, struct), or the real 0 for none.
template <typename Fill>
void AddStructArray(ZQObjectBase* info, const char* name, int32_t n, Fill&& fill)
{
    if (n <= 0) {
        info->AddReal(name, 0, 0);
        return;
    }
    RValue array;
    array.kind = KIND_UNDEFINED;
    array.v64 = 0;
    RValueArray* body = ArrayValue_New(&array, n);
    // Without a body the filling is skipped, and whatever ArrayValue_New left in the value is
    // still added under the name.
    if (body != nullptr) {
        for (int32_t i = 0; i < n; ++i) {
            // An element whose struct could not be made is passed over, so the fill callbacks can
            // rely on a non-null object.
            if (ZQObjectBase* element = NewStruct(&body->elements[i])) fill(i, element);
        }
    }
    info->AddValue(name, &array, 0);
    // The local value is released only after AddValue has been given it; in the other order the
    // member would be made from a freed array.
    array.Free();
}

void AddFrames(ZQObjectBase* info, const CSprite& s)
{
    // A sprite without a frame table counts as having no frames whatever frameCount says, so
    // "frames" becomes the real 0.
    const int32_t n = s.frames != nullptr ? s.frameCount : 0;
    AddStructArray(info, "frames", n, [&](int32_t i, ZQObjectBase* frame) {
        const TexturePageEntry* e = s.frames[i];
        const TexturePageEntry none{};
        // A frame without a page entry still gets a struct, filled from a blank entry, so that
        // position i in the array stays frame i.
        if (e == nullptr) e = &none;
        frame->AddReal("x", e->x, 0);
        frame->AddReal("y", e->y, 0);
        frame->AddReal("w", e->width, 0);
        frame->AddReal("h", e->height, 0);
        frame->AddReal("x_offset", e->xOffset, 0);
        frame->AddReal("y_offset", e->yOffset, 0);
        frame->AddReal("crop_width", e->cropWidth, 0);
        frame->AddReal("crop_height", e->cropHeight, 0);
        frame->AddReal("original_width", e->untrimmedWidth, 0);
        frame->AddReal("original_height", e->untrimmedHeight, 0);
        frame->AddReal("texture", e->textureId, 0);
    });
}

// An array of n values filled by fill(i, element), or the real 0 for none
// unless `keepEmpty`.
template <typename Fill>
void AddValueArray(ZQObjectBase* info, const char* name, int32_t n, bool keepEmpty, Fill&& fill)
{
    if (n <= 0 && !keepEmpty) {
        info->AddReal(name, 0, 0);
        return;
    }
    RValue array;
    array.kind = KIND_UNDEFINED;
    array.v64 = 0;
    // With keepEmpty a count of 0 or less still makes an array, of length 0.
    RValueArray* body = ArrayValue_New(&array, n > 0 ? n : 0);
    if (body != nullptr) {
        for (int32_t i = 0; i < n; ++i) fill(i, &body->elements[i]);
    }
    info->AddValue(name, &array, 0);
    array.Free();
}

// The element is overwritten without being freed first, so it must be a fresh one that owns
// nothing.
void SetText(RValue* element, const std::string& text)
{
    element->kind = KIND_UNDEFINED;
    element->flags = 0;
    RValue_MakeString(element, text.c_str());
}

void AddSkeleton(ZQObjectBase* info, const CSkeletonSprite& skeleton)
{
    const int32_t pages = skeleton.GetAtlasPageCount();
    info->AddReal("num_atlas", pages, 0);
    AddValueArray(info, "atlas_textures", pages, false,
                  [&](int32_t i, RValue* element) { element->InitReal(skeleton.GetAtlasPageTexture(i)); });
    info->AddBool("premultiplied", skeleton.IsPremultiplied(), 0);
    const spSkeletonData* data = skeleton.GetData();
    // The atlas members and "premultiplied" are already in place here; without skeleton data the
    // animation, skin, bone and slot members are absent, not undefined.
    if (data == nullptr) return;
    AddValueArray(info, "animation_names", int32_t(data->animations.size()), false, [&](int32_t i, RValue* element) {
        // A missing animation gives an empty string, which keeps the later names at their own
        // index. The skins below are treated the same way.
        const spAnimation* animation = data->animations[size_t(i)];
        SetText(element, animation != nullptr ? animation->name : std::string());
    });
    AddValueArray(info, "skin_names", int32_t(data->skins.size()), false, [&](int32_t i, RValue* element) {
        const spSkin* skin = data->skins[size_t(i)];
        SetText(element, skin != nullptr ? skin->name : std::string());
    });
    AddStructArray(info, "bones", int32_t(data->bones.size()), [&](int32_t i, ZQObjectBase* bone) {
        const spBoneData& b = *data->bones[size_t(i)];
        // A root bone has no parent and gets undefined, which cannot be confused with a bone that
        // has an empty name.
        if (b.parent != nullptr) bone->AddString("parent", b.parent->name.c_str(), 0);
        else AddUndefined(bone, "parent");
        bone->AddString("name", b.name.c_str(), 0);
        bone->AddReal("index", b.index, 0);
        bone->AddReal("length", b.length, 0);
        bone->AddReal("x", b.x, 0);
        bone->AddReal("y", b.y, 0);
        bone->AddReal("rotation", b.rotation, 0);
        bone->AddReal("scale_x", b.scaleX, 0);
        bone->AddReal("scale_y", b.scaleY, 0);
        bone->AddReal("shear_x", b.shearX, 0);
        bone->AddReal("shear_y", b.shearY, 0);
        // Only normal inheritance is read; other modes refuse the sprite.
        bone->AddReal("transform_mode", 0, 0);
    });
    AddStructArray(info, "slots", int32_t(data->slots.size()), [&](int32_t i, ZQObjectBase* slot) {
        const spSlotData& d = *data->slots[size_t(i)];
        slot->AddString("name", d.name.c_str(), 0);
        slot->AddReal("index", d.index, 0);
        // Here a missing bone is given as text, unlike the undefined used for a bone's parent.
        slot->AddString("bone", d.boneData != nullptr ? d.boneData->name.c_str() : "(none)", 0);
        slot->AddString("attachment", d.attachmentName.c_str(), 0);
        slot->AddReal("red", d.color.r, 0);
        slot->AddReal("green", d.color.g, 0);
        slot->AddReal("blue", d.color.b, 0);
        slot->AddReal("alpha", d.color.a, 0);
        slot->AddReal("blend_mode", d.blendMode, 0);
        // The dark_ members exist only on slots that have a dark colour, so scripts must test for
        // them before reading.
        if (d.hasDarkColor) {
            slot->AddReal("dark_red", d.darkColor.r, 0);
            slot->AddReal("dark_green", d.darkColor.g, 0);
            slot->AddReal("dark_blue", d.darkColor.b, 0);
            slot->AddReal("dark_alpha", d.darkColor.a, 0);
        }
        const std::vector<std::string> names = skeleton.GetSlotAttachmentNames(d.name.c_str());
        // The one list here that stays an array when empty: a slot without attachments gives an
        // array of length 0 and not the real 0.
        AddValueArray(slot, "attachments", int32_t(names.size()), true,
                      [&](int32_t k, RValue* element) { SetText(element, names[size_t(k)]); });
    });
}

// The first key of a keyframe's channel map, or null.
CTrackKeyBase* FirstKey(const CKeyframeBase* keyframe)
{
    CTrackKeyBase* first = nullptr;
    // The visit is not stopped early; the test on first makes the later keys pass without effect.
    // Null keys are skipped in the same way.
    ChannelMap_ForEach(keyframe->channels, [&](int32_t, CTrackKeyBase* key) {
        if (first == nullptr) first = key;
    });
    return first;
}

void AddMessages(ZQObjectBase* info, const CSequence& sequence)
{
    const IKeyframeStore* store = sequence.messageEventKeyframes;
    // No store at all gives undefined, while a store that holds no messages ends as the real 0
    // through AddStructArray.
    if (store == nullptr) {
        AddUndefined(info, "messages");
        return;
    }
    // The text is borrowed from the key and not copied, which is enough because the list is used
    // up before this function returns.
    struct Message {
        float frame;
        const char* text;
    };
    // The messages are gathered first because the array needs its final length when it is made,
    // and a keyframe can carry several.
    std::vector<Message> messages;
    for (int32_t k = 0; k < store->GetKeyframeCount(); ++k) {
        const CKeyframeBase* keyframe = store->At(k);
        // The cast is unchecked and relies on messageEventKeyframes holding only message keys.
        const auto* key = static_cast<const CMessageEventKey*>(FirstKey(keyframe));
        if (key == nullptr) continue;
        // A keyframe at 10 with two messages gives two structs, both with frame 10, in the key's
        // order. A null message becomes an empty string.
        for (int32_t m = 0; m < key->messageCount; ++m)
            messages.push_back(Message{keyframe->frame, key->messages[m] != nullptr ? key->messages[m] : ""});
    }
    AddStructArray(info, "messages", int32_t(messages.size()), [&](int32_t i, ZQObjectBase* message) {
        message->AddReal("frame", messages[size_t(i)].frame, 0);
        message->AddString("message", messages[size_t(i)].text, 0);
    });
}

void AddFrameInfo(ZQObjectBase* info, const CSequence& sequence)
{
    // Walks the sequence's own track list and stops at the first sprite-frames track; later ones
    // of that type are not reported.
    const CSequenceBaseTrack* track = sequence.firstTrack;
    while (track != nullptr && track->type != TrackType_SpriteFrames) track = track->next;
    if (track == nullptr) {
        AddUndefined(info, "frame_info");
        return;
    }
    // The type test in the loop above is what makes this cast valid.
    const IKeyframeStore* store = static_cast<const CSequenceSpriteFramesTrack*>(track)->store;
    struct Frame {
        float frame, duration;
        int32_t image;
    };
    std::vector<Frame> frames;
    // The null test sits in the loop condition, so a track without a store leaves the list empty
    // and "frame_info" becomes the real 0.
    for (int32_t k = 0; store != nullptr && k < store->GetKeyframeCount(); ++k) {
        const CKeyframeBase* keyframe = store->At(k);
        const auto* key = static_cast<const CSpriteFramesTrackKey*>(FirstKey(keyframe));
        // Keyframes without a key are dropped, so the position in this array is not a keyframe
        // number; "image_index" tells which image is shown.
        if (key != nullptr) frames.push_back(Frame{keyframe->frame, keyframe->length, key->imageIndex});
    }
    AddStructArray(info, "frame_info", int32_t(frames.size()), [&](int32_t i, ZQObjectBase* frame) {
        frame->AddReal("frame", frames[size_t(i)].frame, 0);
        frame->AddReal("duration", frames[size_t(i)].duration, 0);
        frame->AddReal("image_index", frames[size_t(i)].image, 0);
    });
}

} // namespace

// Fills the struct in a fixed order: the plain fields first, then the parts that depend on the
// sprite's kind, then the nine-slice and the sequence. A wrong argument count, an unknown sprite
// or a failed allocation returns early, before anything is written to the result.
void F_SpriteGetInfo(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const CSprite* s = Sprite_Get(Arg_GetRefIndex(args, 0, kInfoSpriteRefType, Sprite_Count(), nullptr, true, true));
    if (s == nullptr) return;
    // The struct is stored in the result at once and the members are added to it in place, so
    // nothing has to be handed over at the end.
    ZQObjectBase* info = NewStruct(&result);
    if (info == nullptr) return;
    info->AddReal("width", s->width, 0);
    info->AddReal("height", s->height, 0);
    info->AddReal("xoffset", s->originX, 0);
    info->AddReal("yoffset", s->originY, 0);
    info->AddBool("transparent", s->transparent, 0);
    info->AddBool("smooth", s->smooth, 0);
    info->AddBool("preload", s->preload, 0);
    info->AddReal("type", s->kind, 0);
    info->AddReal("bbox_left", s->bboxLeft, 0);
    info->AddReal("bbox_top", s->bboxTop, 0);
    info->AddReal("bbox_right", s->bboxRight, 0);
    info->AddReal("bbox_bottom", s->bboxBottom, 0);
    info->AddString("name", s->GetName(), 0);
    // A bitmap sprite whose first frame has no page entry reports 0 subimages. Other kinds do not
    // use the frame table, so their frameCount is taken as it is.
    const bool noFrames = s->kind == SPRITE_KIND_BITMAP && (s->frames == nullptr || s->frames[0] == nullptr);
    info->AddReal("num_subimages", noFrames ? 0 : s->frameCount, 0);
    // When the sprite has a sequence, its speed and speed type take the place of the sprite's own;
    // both lines must choose the same source, since the type says how the speed is to be read.
    info->AddReal("frame_speed", s->sequence != nullptr ? s->sequence->playbackSpeed : s->playbackSpeed, 0);
    info->AddReal("frame_type", s->sequence != nullptr ? s->sequence->playbackSpeedType : s->playbackSpeedType, 0);
    // At most one of these two flags is true, because both test the same field; with both false
    // the sprite uses some other collision kind.
    info->AddBool("use_mask", s->collisionKind == SPRITE_COLLISION_PRECISE, 0);
    info->AddBool("rotated_bounds", s->collisionKind == SPRITE_COLLISION_ROTATED_BOX, 0);
    // Before the masks are in memory, the count noted from the file is given instead.
    info->AddReal("num_masks", s->masks != nullptr ? s->maskCount : s->fileMaskCount, 0);
    // Sprites of the remaining kinds get neither "frames" nor the skeleton members.
    if (s->kind == SPRITE_KIND_BITMAP) AddFrames(info, *s);
    else if (s->kind == SPRITE_KIND_SKELETON && s->GetSkeletonData() != nullptr) AddSkeleton(info, *s->GetSkeletonData());
    // The sprite's own nine-slice object is passed here; no separate struct is built to describe
    // it.
    if (s->nineSlice != nullptr) info->AddObject("nineslice", s->nineSlice, 0);
    else AddUndefined(info, "nineslice");
    if (s->sequence != nullptr) {
        AddMessages(info, *s->sequence);
        AddFrameInfo(info, *s->sequence);
    } else {
        // Both members are set without a sequence too, so scripts find them on every sprite's
        // struct.
        AddUndefined(info, "frame_info");
        AddUndefined(info, "messages");
    }
}
