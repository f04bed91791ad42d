// The skeleton built-ins of the graphics group: each reads and checks its
// arguments, picks the calling instance's skeleton (or a sprite's skeleton
// data), calls one operation of the skeleton glue and shapes the result.
// An instance built-in without a skeleton returns its preset.

#include "engine/Files/Graphics/Skeleton_Functions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Sequence/Sequence_Queries.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// Gives scripts control of skeletal animation: tracks, skins, attachments, bones, slots, bounds
// and drawing. Skeleton_FindBuiltin finds a function by its script name in kSkeletonTable, where
// several spellings may share one function and templates supply near-identical variants. Functions
// acting on the caller reach its CSkeletonInstance, mostly through SelfSkeleton, while list and
// draw functions start from a sprite's CSkeletonSprite. Many write a preset result first and
// overwrite it on success, so an early return already has its answer. Nothing is remembered here
// between calls; lasting changes go to the instance, its skeleton or a script list.
constexpr int32_t kSpriteRefType = 0x1000001;
constexpr float kSkeletonPi = 3.14159265358979323846f;

using Builtin = void (*)(RValue&, CInstance*, CInstance*, int, RValue*);

// Accepts null. The kind is read through the base class because self may be an object of another
// kind, and then no CInstance member may be touched.
bool IsInstanceObject(const CInstance* self)
{
    const ZQObjectBase* object = self;
    return object != nullptr && object->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

// The calling instance's skeleton; null (after the context error when self
// is no instance) otherwise.
CSkeletonInstance* SelfSkeleton(CInstance* self)
{
    // The outcome of this check is not passed back, so the kind is tested again below before
    // GetSkeleton is called. Callers treat null alike, whether the caller is no instance or has no
    // skeleton.
    Builtin_RequireInstance(self);
    if (!IsInstanceObject(self)) return nullptr;
    return self->GetSkeleton();
}

int32_t I(const RValue* a, int i) { return Arg_GetInt32(a, i); }
float F(const RValue* a, int i) { return Arg_GetFloat(a, i); }
bool B(const RValue* a, int i) { return Arg_GetBool(a, i); }
// Returns an owned string. In calls such as S(a, 0).c_str() the temporary lives until the whole
// call expression ends, so the pointer is valid during the call but must not be kept after it.
std::string S(const RValue* a, int i) { return Arg_GetString(a, i); }

// A name argument of the draws: a non-empty string, else none.
const char* OptionalName(const RValue* a, int i, std::string& storage)
{
    // Any other kind, such as a number or undefined, means that no name was given; it is not
    // converted to text.
    if (a[i].Kind() != KIND_STRING) return nullptr;
    // The returned pointer points into storage, which the caller must keep alive and unchanged
    // while using it. That is why the draws hold separate strings for animation and skin.
    storage = Arg_GetString(a, i);
    return storage.empty() ? nullptr : storage.c_str();
}

// The result can be null, and the users of this function test for it, directly or through
// SkeletonOf.
CSprite* SpriteArg(const RValue* a, int i)
{
    return Sprite_Get(Arg_GetRefIndex(a, i, kSpriteRefType, Sprite_Count(), nullptr, true, true));
}

// Takes null, so it can be wrapped around SpriteArg or Sprite_Get directly. Bitmap and other
// sprites also give null.
CSkeletonSprite* SkeletonOf(const CSprite* sprite)
{
    return sprite != nullptr && sprite->GetKind() == SPRITE_KIND_SKELETON ? sprite->GetSkeletonData() : nullptr;
}

void SetString(RValue& result, const std::string& text) { RValue_AssignString(&result, text.c_str()); }

// After a reset to frame 0 the instance's image index starts over too.
void ResetInstanceFrame(CInstance* self, CSkeletonInstance* s)
{
    // The image index, its pending advance and track 0 are reset together so that instance and
    // skeleton agree on the frame. Only track 0 is tied to the image index here, so
    // F_AnimationSetExt leaves the index alone for other tracks.
    self->i_imageindex = 0;
    self->i_frameAdvance = 0;
    s->SetTrackFrame(0, 0);
}

// ---- animation and tracks --------------------------------------------------------------------

void F_AnimationSet(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, 2)) return;
    result.AssignReal(0);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const std::string name = S(a, 0);
    // Without a second argument the animation loops.
    const bool loop = argc > 1 ? B(a, 1) : true;
    // A false from SetAnimation is what restarts the frame count. The script gets 1 either way, so
    // the result only says whether there was a skeleton to act on.
    if (!s->SetAnimation(name.c_str(), loop, self)) ResetInstanceFrame(self, s);
    result.AssignReal(1);
}

void F_AnimationSetExt(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 2, 3)) return;
    result.AssignReal(-1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const std::string name = S(a, 0);
    const int32_t track = I(a, 1);
    const bool loop = argc > 2 ? B(a, 2) : true;
    // Other tracks play on top of the instance's own frame count, so only a change on track 0 may
    // restart it.
    if (!s->SetAnimationExt(name.c_str(), track, loop, self) && track == 0) ResetInstanceFrame(self, s);
    result.AssignReal(1);
}

// Serves both skeleton_animation_get and skeleton_animation_get_ext: exactly one argument names
// the track, and any other count reads track 0.
void F_AnimationGet(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    SetString(result, "");
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    SetString(result, s->GetTrackAnimationName(argc == 1 ? I(a, 0) : 0));
}

void F_AnimationMix(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 3, -1)) return;
    result.AssignReal(-1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    // Both name strings are temporaries that last until SetMix returns.
    s->SetMix(S(a, 0).c_str(), S(a, 1).c_str(), F(a, 2));
    result.AssignReal(1);
}

void F_AnimationClear(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, 3)) return;
    result.AssignReal(0);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    // The optional arguments default to false and 0. The script sees the preset 0 whether or not a
    // track was cleared.
    s->ClearTrack(I(a, 0), argc > 1 ? B(a, 1) : false, argc > 2 ? F(a, 2) : 0.0f);
}

void F_AnimationGetDuration(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    result.AssignReal(0);
    CSkeletonInstance* s = SelfSkeleton(self);
    // Without a skeleton the duration is the preset 0.
    if (s != nullptr) result.AssignReal(s->GetAnimationDuration(S(a, 0).c_str()));
}

void F_AnimationGetFrames(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    result.AssignReal(0);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s != nullptr) result.AssignReal(s->GetAnimationFrames(S(a, 0).c_str()));
}

void F_AnimationGetFrame(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    result.AssignReal(-1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    // The skeleton is brought in line with the instance first, so the frame read matches the
    // instance as it is now and not as it was at an earlier sync.
    s->SyncToInstance(self);
    result.AssignReal(s->GetTrackCurrentFrame(I(a, 0)));
}

void F_AnimationSetFrame(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 2, -1)) return;
    result.AssignReal(0);
    CSkeletonInstance* s = SelfSkeleton(self);
    // The frame is passed on as given, fractions included, with no wrapping or clamping here;
    // F_AnimationSetPosition does both.
    if (s != nullptr) s->SetTrackFrame(I(a, 0), F(a, 1));
}

void F_AnimationGetPosition(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    result.AssignReal(-1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const int32_t track = I(a, 0);
    s->SyncToInstance(self);
    // Length and frame are both cut to whole numbers, so the position moves in steps of one frame:
    // frame 10.7 of 40 gives 10 / 40 = 0.25.
    const int32_t length = static_cast<int32_t>(s->GetTrackLength(track));
    const int32_t frame = static_cast<int32_t>(s->GetTrackCurrentFrame(track));
    // A track of length 0 has no position and keeps the preset -1, which also avoids dividing by
    // zero. The cast to double is needed because whole-number division would give 0 for every
    // frame before the last.
    if (length != 0) result.AssignReal(std::clamp(static_cast<double>(frame) / length, 0.0, 1.0));
}

void F_AnimationSetPosition(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 2, -1)) return;
    result.AssignReal(0);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const int32_t track = I(a, 0);
    const double position = Arg_GetReal(a, 1);
    // Only the fractional part counts, so positions wrap: 1.25 becomes 0.25 and -0.25 becomes
    // 0.75. A position of exactly 1 becomes 0, the first frame and not the last.
    double fraction = position - std::trunc(position);
    if (fraction < 0) fraction += 1;
    const int32_t length = static_cast<int32_t>(s->GetTrackLength(track));
    if (length == 0) return;
    // With length 40, a fraction of 0.75 gives frame 30. The upper limit matters for a tiny
    // negative position: adding 1 to -1e-20 rounds to exactly 1, which would give frame 40, one
    // past the last.
    const int32_t frame = std::clamp(static_cast<int32_t>(length * fraction), 0, std::max(length - 1, 0));
    s->SetTrackFrame(track, static_cast<float>(frame));
}

void F_AnimationIsLooping(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    result.AssignBool(false);
    CSkeletonInstance* s = SelfSkeleton(self);
    // Reads the track without a sync, unlike F_AnimationIsFinished, whose answer depends on how
    // far the track has played.
    if (s != nullptr) result.AssignBool(s->IsTrackLooping(I(a, 0)));
}

void F_AnimationIsFinished(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    result.AssignBool(false);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    // Synced first, because the answer depends on the current frame.
    s->SyncToInstance(self);
    result.AssignBool(s->IsTrackFinished(I(a, 0)));
}

void F_AnimationGetEventFrames(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 2, -1)) return;
    const double none = -1;
    Builtin_RequireInstance(self);
    CSkeletonInstance* s = IsInstanceObject(self) ? self->GetSkeleton() : nullptr;
    std::vector<double> frames;
    // With no skeleton, or when GetEventFrames returns false, the script gets an array holding
    // just -1. Once the argument count is accepted the result is therefore an array in every case,
    // and scripts can test its first element.
    if (s == nullptr || !s->GetEventFrames(S(a, 0).c_str(), S(a, 1).c_str(), &frames)) {
        CreateArrayOfReals(&result, 1, &none);
        return;
    }
    CreateArrayOfReals(&result, static_cast<int32_t>(frames.size()), frames.data());
}

// ---- skins and attachments -------------------------------------------------------------------

void F_SkinSet(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    result.AssignReal(-1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    // Takes a skin object such as F_SkinCreate returns. The kind has to be tested before the cast,
    // because other structs can be passed as well; those fall through to the lookup by name.
    if (a[0].Kind() == KIND_STRUCT && a[0].pObj != nullptr && a[0].pObj->m_Kind == ZQOBJECT_KIND_SKELETON_SKIN) {
        s->SetSkin(static_cast<CSkeletonSkin*>(a[0].pObj));
        return;
    }
    s->SetSkinByName(S(a, 0).c_str());
    result.AssignReal(1);
}

void F_SkinGet(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    SetString(result, "");
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s != nullptr) SetString(result, s->GetSkinName());
}

void F_SkinCreate(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 2, -1)) return;
    Builtin_RequireInstance(self);
    if (!IsInstanceObject(self)) return;
    // The whole list is checked before the skeleton is touched, so one bad element means that no
    // skin is created. These errors are reported even if the instance has no skeleton.
    if (a[1].Kind() != KIND_ARRAY) {
        ReportRuntimeError("skeleton_skin_create argument 2 incorrect type (%s) expecting an Array",
                           RValue_KindName(&a[1]));
        return;
    }
    std::vector<std::string> names;
    RValueArray* array = a[1].pArray;
    // A null array counts as length 0 and leads to a skin made from no names.
    const int32_t n = array != nullptr ? array->Length() : 0;
    for (int32_t i = 0; i < n; ++i) {
        const RValue* element = array->At(i);
        if (element->Kind() != KIND_STRING) {
            ReportRuntimeError("skeleton_skin_create argument 2 [array element %d] incorrect type (%s) expecting a String",
                               i, RValue_KindName(element));
            return;
        }
        // A string value without text becomes an empty name, since a std::string must not be built
        // from a null pointer.
        names.emplace_back(RValueString::Text(element->pStr) != nullptr ? RValueString::Text(element->pStr) : "");
    }
    CSkeletonInstance* s = self->GetSkeleton();
    if (s == nullptr) return;
    CSkeletonSkin* skin = s->CreateSkin(S(a, 0).c_str(), names);
    // result may already hold a value, so it is released before the skin object is put in.
    result.Free();
    result.InitObject(skin);
}

void F_AttachmentSet(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 2, -1)) return;
    result.AssignReal(-1);
    const std::string slot = S(a, 0);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const uint32_t kind = a[1].Kind();
    std::string name;
    bool clear = false;
    // The second argument has three forms: a string names an attachment, the number -1 empties the
    // slot, and anything else is taken as a sprite.
    if (kind == KIND_STRING) {
        name = S(a, 1);
    } else if ((kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64) && Arg_GetReal(a, 1) == -1) {
        clear = true;
    } else {
        CSprite* sprite = SpriteArg(a, 1);
        if (sprite == nullptr) return;
        // The sprite's own name becomes the attachment's name, so setting the same sprite on the
        // slot again finds the attachment made the first time.
        name = sprite->GetName();
        if (!s->HasAttachment(slot.c_str(), name.c_str(), false)) {
            // Made from frame 0 with the sprite's origin, scale 1, no rotation, white and full
            // alpha. Scripts that need other values create the attachment first and then set it by
            // name.
            s->AddSpriteAttachment(name.c_str(), sprite, 0, static_cast<float>(sprite->originX),
                                   static_cast<float>(sprite->originY), 1, 1, 0, 0xFFFFFF, 1, false);
        }
    }
    // A null name empties the slot.
    s->SetAttachment(slot.c_str(), clear ? nullptr : name.c_str(), false);
    result.AssignReal(1);
}

void F_AttachmentGet(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    SetString(result, "");
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s != nullptr) SetString(result, s->GetAttachmentName(S(a, 0).c_str()));
}

void F_AttachmentExists(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s != nullptr) result.AssignBool(s->FindCustomAttachment(S(a, 0).c_str()) != nullptr);
}

void F_AttachmentDestroy(RValue&, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const std::string name = S(a, 0);
    // An unknown name is only logged to the console, and the script goes on.
    if (!s->RemoveAttachment(name.c_str()))
        DebugConsole.Output("skeleton_attachment_destroy: Attempted to destroy non-existant attachment '%s'\n",
                            name.c_str());
}

// Four variants in one body. Colour adds arguments 8 and 9 for colour and alpha, which raises the
// least count from 8 to 10, and Replace is passed on to AddSpriteAttachment. The arguments start
// with name, sprite and frame, followed by five floats.
template <bool Colour, bool Replace>
void F_AttachmentCreate(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, Colour ? 10 : 8, -1)) return;
    result.AssignReal(-1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    // The index is kept, rather than using SpriteArg, so that Sprite_Exists can vouch for it
    // before the sprite is used without a null test.
    const int32_t index = Arg_GetRefIndex(a, 1, kSpriteRefType, Sprite_Count(), nullptr, true, true);
    const int32_t frame = I(a, 2);
    if (!Sprite_Exists(index) || frame < 0) return;
    CSprite* sprite = Sprite_Get(index);
    // Only bitmap sprites are accepted. Another kind is logged by name and the result stays -1.
    if (sprite->GetKind() != SPRITE_KIND_BITMAP) {
        DebugConsole.Output("ERROR: Sprite '%s' is not valid for use as an attachment (must be a bitmap)\n",
                            sprite->GetName());
        return;
    }
    // Without Colour these are opaque white, and arguments 8 and 9 are not read, as only the
    // chosen side of the condition is evaluated.
    const uint32_t colour = Colour ? static_cast<uint32_t>(I(a, 8)) : 0xFFFFFFu;
    const float alpha = Colour ? F(a, 9) : 1.0f;
    s->AddSpriteAttachment(S(a, 0).c_str(), sprite, frame, F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), colour, alpha,
                           Replace);
    result.AssignReal(1);
}

// ---- bones, slots and bounds -----------------------------------------------------------------

template <int Which>
void F_Bone(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 2, -1)) return;
    result.AssignReal(-1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const std::string bone = S(a, 0);
    const int32_t map = I(a, 1);
    bool done = false;
    // Which is fixed for each table entry: 0 and 1 read and write bone data, 2 and 3 bone state.
    // The state calls also take the instance.
    switch (Which) {
    case 0: done = s->GetBoneData(bone.c_str(), map); break;
    case 1: done = s->SetBoneData(bone.c_str(), map); break;
    case 2: done = s->GetBoneState(self, bone.c_str(), map); break;
    default: done = s->SetBoneState(self, bone.c_str(), map); break;
    }
    // Scripts can tell three outcomes apart: 1 for done, 0 when the skeleton refused, and -1 when
    // there was no skeleton.
    result.AssignReal(done ? 1 : 0);
}

void F_CollisionDrawSet(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    result.AssignReal(-1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    // Sets a flag on this instance's skeleton; nothing is drawn by this call.
    s->m_drawCollision = B(a, 0);
    result.AssignReal(1);
}

void F_SlotColourSet(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 3, -1)) return;
    result.AssignReal(-1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const std::string slot = S(a, 0);
    // Colour and alpha are stored by separate calls, so this function always changes both.
    s->SetSlotColour(slot.c_str(), static_cast<uint32_t>(I(a, 1)));
    s->SetSlotAlpha(slot.c_str(), F(a, 2));
    result.AssignReal(1);
}

void F_SlotColourGet(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    result.AssignReal(-1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const int32_t colour = s->GetSlotColour(S(a, 0).c_str());
    // Alpha is set to full in the top byte: colour 0x0000FF gives 0xFF0000FF, or 4278190335. A -1
    // from GetSlotColour gives 4294967295, the same number as opaque white.
    const uint32_t packed = colour == -1 ? 0xFFFFFFFFu : 0xFF000000u | static_cast<uint32_t>(colour);
    // Converted from unsigned, so the number stays positive although its top bit is set; only a
    // missing skeleton gives -1.
    result.AssignReal(static_cast<double>(packed));
}

void F_SlotAlphaGet(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    result.AssignReal(-1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s != nullptr) result.AssignReal(s->GetSlotAlpha(S(a, 0).c_str()));
}

void F_SlotDataInstance(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    result.AssignReal(-1);
    // Tests the kind directly, so a caller that is no instance just gets -1, without the context
    // error SelfSkeleton would raise.
    if (!IsInstanceObject(self)) return;
    const int32_t list = I(a, 0);
    // The list must exist before the skeleton is asked to fill it; a bad list id is answered with
    // -1 and no error.
    if (DsList_Get(list) == nullptr) return;
    CSkeletonInstance* s = self->GetSkeleton();
    if (s == nullptr) return;
    s->ListSlotData(list);
    result.AssignReal(1);
}

void F_FindSlot(RValue&, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 3, -1)) return;
    const float x = F(a, 0), y = F(a, 1);
    const int32_t list = I(a, 2);
    // Found slots go into the list, so without a valid list there is nowhere to put an answer and
    // the call ends.
    if (DsList_Get(list) == nullptr || !IsInstanceObject(self)) return;
    CSprite* sprite = Sprite_Get(self->i_spriteindex);
    CSkeletonSprite* data = SkeletonOf(sprite);
    if (data == nullptr) return;
    CSkeletonInstance* s = self->GetSkeleton();
    // The frame count comes from the instance's skeleton and the slot data from its sprite.
    // Without a skeleton the count is 0, and s is handed on as null.
    const float length = s != nullptr ? s->GetFrameCount(0, sprite) : 0;
    const float frame = FModPositive(self->i_imageindex, length);
    // Into skeleton space: the draw turns by -angle about the position.
    const float r = self->i_imageangle * kSkeletonPi / 180.0f;
    // Example: for an instance at (100, 100) with angle 90, the point (100, 90) has dx = 0 and dy
    // = -10, which turns into about (10, 0) along the skeleton's own x axis. Scale is not undone
    // here but passed on with the point.
    const float dx = x - self->i_x, dy = y - self->i_y;
    const float px = dx * std::cos(r) - dy * std::sin(r), py = dx * std::sin(r) + dy * std::cos(r);
    data->FindSlotsAt(s, frame, self->i_imagescalex, self->i_imagescaley, self->i_imageangle, px, py, list, sprite);
}

void F_GetMinMax(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    double box[4] = {0, 0, 0, 0};
    CSkeletonInstance* s = SelfSkeleton(self);
    float b[4];
    // b is read only after GetMinMax succeeds; otherwise the script still gets four numbers, all
    // 0. The box is relative to the instance, so its position is added: (-10, -20, 10, 0) at (100,
    // 50) becomes (90, 30, 110, 50).
    if (s != nullptr && s->GetMinMax(b)) {
        box[0] = b[0] + self->i_x;
        box[1] = b[1] + self->i_y;
        box[2] = b[2] + self->i_x;
        box[3] = b[3] + self->i_y;
    }
    CreateArrayOfReals(&result, 4, box);
}

void F_GetNumBounds(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    result.AssignReal(0);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s != nullptr) result.AssignReal(s->GetNumBounds());
}

void F_GetBounds(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    CSkeletonInstance* s = SelfSkeleton(self);
    std::string name;
    std::vector<float> points;
    if (s == nullptr || !s->GetBounds(I(a, 0), &name, &points)) {
        // The failure result has the same first two elements as a real one, a count of 0 and an
        // empty name, so scripts can read both without testing the length.
        const RealOrText empty[2] = {{0, nullptr}, {0, ""}};
        CreateArrayOfRealsAndStrings(&result, 2, empty);
        return;
    }
    // points holds x and y in turn, so there are half as many points as numbers.
    const size_t n = points.size() / 2;
    std::vector<RealOrText> items;
    items.push_back({static_cast<double>(n), nullptr});
    // The item only points at name's text, so name must stay unchanged until the array has been
    // created. A null text pointer marks an item as a number.
    items.push_back({0, name.c_str()});
    for (size_t i = 0; i < n; ++i) {
        // The array is flat: count, name, then x and y of each point in room coordinates. A
        // triangle (0, 0), (10, 0), (0, 10) on an instance at (100, 50) gives 3, the name, 100,
        // 50, 110, 50, 100, 60.
        items.push_back({points[2 * i] + self->i_x, nullptr});
        items.push_back({points[2 * i + 1] + self->i_y, nullptr});
    }
    CreateArrayOfRealsAndStrings(&result, static_cast<int32_t>(items.size()), items.data());
}

// The sprite list built-ins: the sprite must be a skeleton sprite, the list must exist.
template <int Which>
void F_SpriteList(RValue& result, CInstance*, CInstance*, int argc, RValue* a)
{
    // Indexed by Which, so the order has to match both the switch below and the table entries; a
    // new variant needs its own message here.
    static const char* const kErrors[] = {
        "skeleton_animation_list: Sprite is not a Skeleton", "skeleton_skin_list: Sprite is not a Skeleton",
        "skeleton_bone_list: Sprite is not a Skeleton", "skeleton_slot_list: Sprite is not a Skeleton",
        "skeleton_slot_map: Sprite is not a Skeleton"};
    if (!Arg_CheckCount(argc, 2, -1)) return;
    result.AssignReal(-1);
    const CSprite* sprite = SpriteArg(a, 0);
    // A missing sprite is reported with the same message as a sprite of another kind.
    if (sprite == nullptr || sprite->GetKind() != SPRITE_KIND_SKELETON) {
        ReportRuntimeError("%s", kErrors[Which]);
        return;
    }
    const int32_t list = I(a, 1);
    if (DsList_Get(list) == nullptr) return;
    const CSkeletonSprite* data = sprite->GetSkeletonData();
    if (data == nullptr) return;
    // The first four variants fill the list and leave the result at -1; only the slot data variant
    // answers 1.
    switch (Which) {
    case 0: data->ListAnimations(list); break;
    case 1: data->ListSkins(list); break;
    case 2: data->ListBones(list); break;
    case 3: data->ListSlots(list); break;
    default:
        data->ListSlotData(list);
        result.AssignReal(1);
        break;
    }
}

// ---- drawing ---------------------------------------------------------------------------------

void F_DrawSkeleton(RValue& result, CInstance* self, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 11, -1)) return;
    result.AssignReal(-1);
    CSprite* sprite = SpriteArg(a, 0);
    CSkeletonSprite* data = SkeletonOf(sprite);
    if (data == nullptr) return;
    std::string animation, skin;
    // The caller is passed only if it shows this very sprite, because otherwise its skeleton state
    // belongs to other data. sprite cannot be null here, since SkeletonOf returned data for it.
    CInstance* instance = IsInstanceObject(self) && self->i_spriteindex == sprite->GetIndex() ? self : nullptr;
    data->Draw(OptionalName(a, 1, animation), OptionalName(a, 2, skin), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7),
               F(a, 8), static_cast<uint32_t>(I(a, 9)), F(a, 10), instance, sprite);
}

void F_DrawSkeletonTime(RValue& result, CInstance*, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 11, -1)) return;
    result.AssignReal(-1);
    CSkeletonSprite* data = SkeletonOf(SpriteArg(a, 0));
    if (data == nullptr) return;
    std::string animation, skin;
    // Takes the arguments in the order of F_DrawSkeleton, but passes on neither the caller nor the
    // sprite, so the calling instance plays no part in the drawing.
    data->DrawTime(OptionalName(a, 1, animation), OptionalName(a, 2, skin), F(a, 3), F(a, 4), F(a, 5), F(a, 6),
                   F(a, 7), F(a, 8), static_cast<uint32_t>(I(a, 9)), F(a, 10));
}

void F_DrawSkeletonCollision(RValue& result, CInstance*, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 9, -1)) return;
    result.AssignReal(-1);
    CSprite* sprite = SpriteArg(a, 0);
    CSkeletonSprite* data = SkeletonOf(sprite);
    if (data == nullptr) return;
    std::string animation;
    // There is no skin argument, so everything after the animation sits one place earlier than in
    // F_DrawSkeleton and the colour is argument 8.
    data->DrawCollision(OptionalName(a, 1, animation), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7),
                        static_cast<uint32_t>(I(a, 8)), sprite);
}

void F_DrawSkeletonInstance(RValue& result, CInstance*, CInstance*, int argc, RValue* a)
{
    if (!Arg_CheckCount(argc, 11, -1)) return;
    result.AssignReal(-1);
    const int32_t id = I(a, 0);
    // The instance to draw is named by its id and need not be the caller. Negative ids are not
    // looked up and count as not found.
    CInstance* instance = id >= 0 ? FindInstanceById(id) : nullptr;
    if (instance == nullptr) {
        DebugConsole.Output("skeleton_draw_instance: could not find specified instance %d\n", id);
        return;
    }
    CSkeletonInstance* s = instance->GetSkeleton();
    if (s == nullptr) {
        DebugConsole.Output("skeleton_draw_instance: specified instance %d does not have skeleton data\n", id);
        return;
    }
    // The skeleton data comes from the sprite the instance shows now, while its pose comes from s.
    // If that sprite is not a skeleton sprite, nothing is drawn and nothing is logged.
    CSkeletonSprite* data = SkeletonOf(Sprite_Get(instance->i_spriteindex));
    if (data == nullptr) return;
    std::string animation, skin;
    data->DrawInstance(s, OptionalName(a, 1, animation), OptionalName(a, 2, skin), F(a, 3), F(a, 4), F(a, 5), F(a, 6),
                       F(a, 7), F(a, 8), static_cast<uint32_t>(I(a, 9)), F(a, 10));
}

// Pairs a script name with the function that runs it.
struct SkeletonEntry {
    const char* name;
    Builtin function;
};

// Colour and color spellings share one function, and so do other aliases. The number in F_Bone and
// F_SpriteList must agree with the switch in that template. Names have to be unique, since the
// search stops at the first match.
constexpr SkeletonEntry kSkeletonTable[] = {
    {"skeleton_animation_set", F_AnimationSet},
    {"skeleton_animation_get", F_AnimationGet},
    {"skeleton_animation_mix", F_AnimationMix},
    {"skeleton_animation_set_ext", F_AnimationSetExt},
    {"skeleton_animation_get_ext", F_AnimationGet},
    {"skeleton_animation_get_duration", F_AnimationGetDuration},
    {"skeleton_animation_get_frames", F_AnimationGetFrames},
    {"skeleton_animation_clear", F_AnimationClear},
    {"skeleton_skin_set", F_SkinSet},
    {"skeleton_skin_get", F_SkinGet},
    {"skeleton_skin_create", F_SkinCreate},
    {"skeleton_attachment_set", F_AttachmentSet},
    {"skeleton_attachment_get", F_AttachmentGet},
    {"skeleton_attachment_create", F_AttachmentCreate<false, false>},
    {"skeleton_attachment_create_colour", F_AttachmentCreate<true, false>},
    {"skeleton_attachment_create_color", F_AttachmentCreate<true, false>},
    {"skeleton_attachment_replace", F_AttachmentCreate<false, true>},
    {"skeleton_attachment_replace_colour", F_AttachmentCreate<true, true>},
    {"skeleton_attachment_replace_color", F_AttachmentCreate<true, true>},
    {"skeleton_attachment_destroy", F_AttachmentDestroy},
    {"skeleton_attachment_exists", F_AttachmentExists},
    {"skeleton_collision_draw_set", F_CollisionDrawSet},
    {"skeleton_bone_data_get", F_Bone<0>},
    {"skeleton_bone_data_set", F_Bone<1>},
    {"skeleton_bone_state_get", F_Bone<2>},
    {"skeleton_bone_state_set", F_Bone<3>},
    {"draw_skeleton", F_DrawSkeleton},
    {"draw_skeleton_time", F_DrawSkeletonTime},
    {"draw_skeleton_instance", F_DrawSkeletonInstance},
    {"draw_skeleton_collision", F_DrawSkeletonCollision},
    {"skeleton_animation_list", F_SpriteList<0>},
    {"skeleton_skin_list", F_SpriteList<1>},
    {"skeleton_bone_list", F_SpriteList<2>},
    {"skeleton_slot_list", F_SpriteList<3>},
    {"skeleton_slot_data", F_SpriteList<4>},
    {"skeleton_slot_data_instance", F_SlotDataInstance},
    {"skeleton_slot_colour_set", F_SlotColourSet},
    {"skeleton_slot_color_set", F_SlotColourSet},
    {"skeleton_slot_colour_get", F_SlotColourGet},
    {"skeleton_slot_color_get", F_SlotColourGet},
    {"skeleton_slot_alpha_get", F_SlotAlphaGet},
    {"skeleton_animation_get_frame", F_AnimationGetFrame},
    {"skeleton_animation_set_frame", F_AnimationSetFrame},
    {"skeleton_animation_is_looping", F_AnimationIsLooping},
    {"skeleton_animation_is_finished", F_AnimationIsFinished},
    {"skeleton_animation_get_position", F_AnimationGetPosition},
    {"skeleton_animation_set_position", F_AnimationSetPosition},
    {"skeleton_animation_get_event_frames", F_AnimationGetEventFrames},
    {"skeleton_get_minmax", F_GetMinMax},
    {"skeleton_get_num_bounds", F_GetNumBounds},
    {"skeleton_get_bounds", F_GetBounds},
    {"skeleton_find_slot", F_FindSlot},
};

} // namespace

// Compares the names one after another, with upper and lower case distinct, and returns null for a
// name not in the table.
TRoutine Skeleton_FindBuiltin(const char* name)
{
    for (const SkeletonEntry& e : kSkeletonTable)
        if (std::strcmp(e.name, name) == 0) return e.function;
    return nullptr;
}

// Counts table entries, so each alias adds one even where the function is shared.
int32_t Skeleton_BuiltinCount() { return static_cast<int32_t>(std::size(kSkeletonTable)); }
