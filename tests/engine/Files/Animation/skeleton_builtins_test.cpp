// The skeleton built-ins through the registry: instance context, presets,
// argument and list checks, logged lines, and the position maths.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Animation/Runtime/AnimationState.h"
#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Graphics/Graphics_Register.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "tests/engine/Files/Animation/SkeletonGlueFixture.h"
#include "tests/support/CallByName.h"
#include "tests/support/ScriptValues.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/WorldFixture.h"

using namespace skeleton_glue_test;
using namespace world_test;

namespace {



// Builds a script array from the given values, starting from an empty one. Each value is freed
// once it is pushed, so the array is what carries the items on from here.
RValue Arr(std::vector<RValue> items)
{
    RValue r;
    r.kind = KIND_UNDEFINED;
    CreateArrayOfReals(&r, 0, nullptr);
    for (RValue& v : items) {
        ArrayValue_Push(&r, &v);
        v.Free();
    }
    return r;
}

// Fixture with one instance at (100, 50) that wears the skeleton from SkeletonGlueFixture.h. An 8
// x 8 bitmap sprite and a vector sprite stand by for the calls that must refuse a sprite or fall
// back to a preset.
class SkeletonBuiltinsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Function_Graphics_Register();
        // At 30 frames a second "walk" is 60 frames long, "idle" 30 and "blink" half a frame, and
        // the event at 1 s falls on frame 30. The frame numbers expected below rest on this speed.
        GameSpeed::SetFPS(30);
        MakeObject(0);
        FinishObjects();
        spriteIndex_ = Sprite_AddEmpty("spr_hero");
        CSprite* sprite = Sprite_Get(spriteIndex_);
        sprite->SetKind(SPRITE_KIND_SKELETON);
        sprite->frameCount = SPRITE_SKELETON_FRAMES;
        // The skeleton data is in place before the instance is given the sprite further down.
        // MakeSkeleton returns null when the payload does not load, and the assertion then ends
        // the setup.
        sprite->SetSkeletonData(MakeSkeleton());
        ASSERT_NE(sprite->GetSkeletonData(), nullptr);
        bitmapIndex_ = Sprite_AddEmpty("spr_badge");
        Sprite_Get(bitmapIndex_)->frameCount = 1;
        Sprite_Get(bitmapIndex_)->width = 8;
        Sprite_Get(bitmapIndex_)->height = 8;
        vectorIndex_ = Sprite_AddEmpty("spr_vector");
        Sprite_Get(vectorIndex_)->SetKind(SPRITE_KIND_VECTOR);
        Sprite_Get(vectorIndex_)->frameCount = 1;
        // The position shows up in the bounds tests, where world coordinates are the skeleton's
        // own plus 100 and 50.
        self_ = Spawn(0, 100, 50);
        self_->SetSpriteIndex(spriteIndex_);
    }
    void TearDown() override
    {
        Sprite_FreeAll();
        // The speed set in SetUp is taken back, so it does not carry over into other tests.
        GameSpeed::SetFPS(0);
        WorldTest::TearDown();
    }

    // The error text a call raised ("" for none); the result in *out.
    std::string Call(const char* name, std::vector<RValue> args, RValue* out = nullptr, CInstance* self = nullptr)
    {
        // Calls run on the fixture's instance unless a test hands in another self, as the
        // instance-context test does.
        return CallCatchingError(name, std::move(args), out, self != nullptr ? self : self_);
    }
    double Real(const char* name, std::vector<RValue> args)
    {
        RValue r;
        EXPECT_EQ(Call(name, std::move(args), &r), "") << name;
        // A boolean result is brought to exactly 0 or 1, so tests can compare it with a plain
        // number; other results pass through as they are.
        const double v = r.Kind() == KIND_BOOL ? (r.val != 0) : r.val;
        r.Free();
        return v;
    }
    std::string Text(const char* name, std::vector<RValue> args)
    {
        RValue r;
        EXPECT_EQ(Call(name, std::move(args), &r), "") << name;
        std::string text = r.Kind() == KIND_STRING && RValueString::Text(r.pStr) != nullptr ? RValueString::Text(r.pStr) : "<none>";
        r.Free();
        return text;
    }
    CSkeletonInstance* Skeleton() { return self_->GetSkeleton(); }

    int32_t spriteIndex_ = -1, bitmapIndex_ = -1, vectorIndex_ = -1;
    CInstance* self_ = nullptr;
};

TEST_F(SkeletonBuiltinsTest, EveryNameIsBoundToItsOwnFunction)
{
    // Walks the whole function table and counts the skeleton names that are bound to something
    // other than a placeholder.
    int bound = 0;
    for (int32_t i = 0; i < Function_Count(); ++i) {
        const char* name = nullptr;
        TRoutine f = nullptr;
        Function_GetInfo(i, &name, &f, nullptr);
        if (name == nullptr) continue;
        const std::string n = name;
        // rfind with position 0 can match at the start alone, so this is a prefix test.
        if (n.rfind("skeleton_", 0) != 0 && n.rfind("draw_skeleton", 0) != 0) continue;
        // Names containing "blend" are neither checked nor counted, so they are not part of the
        // total below.
        if (n.find("blend") != std::string::npos) continue;
        EXPECT_FALSE(Graphics_IsPlaceholder(f)) << n;
        ++bound;
    }
    // The exact total catches a name that has gone missing from the table, which the loop cannot
    // notice. It has to change whenever a skeleton built-in is added or removed.
    EXPECT_EQ(bound, 52);
}

TEST_F(SkeletonBuiltinsTest, PositionsInFramesAndFractions)
{
    EXPECT_EQ(Real("skeleton_animation_set", {Str("blink")}), 1);
    // "blink" lasts 0.0166667 s, which is 0.5 frames; for an animation that short the position is
    // reported as -1 and not as a fraction.
    EXPECT_EQ(Real("skeleton_animation_get_position", {Num(0)}), -1); // half a frame long
    EXPECT_EQ(Real("skeleton_animation_set", {Str("idle")}), 1);
    // "idle" has 30 frames, so image index 15 is position 15 / 30 = 0.5.
    self_->i_imageindex = 15;
    EXPECT_DOUBLE_EQ(Real("skeleton_animation_get_position", {Num(0)}), 0.5);

    Real("skeleton_animation_set", {Str("walk")}); // 60 frames
    const struct {
        double position, frame;
    } cases[] = {{1.25, 15}, {-0.25, 45}, {1, 0}, {0.999, 59}};
    // Whole turns drop out of a position: 1.25 becomes 0.25 * 60 = 15, -0.25 becomes 0.75 * 60 =
    // 45, and 1 is the start again. 0.999 would be 59.94 and comes back as the whole frame 59.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        Real("skeleton_animation_set_position", {Num(0), Num(c.position)});
        EXPECT_NEAR(Skeleton()->GetTrackCurrentFrame(0), c.frame, 1e-3);
    }
    EXPECT_EQ(Text("skeleton_animation_get", {}), "walk");
    // Nothing was set on track 3, and its name is an empty string, not an error. The looping query
    // on track 4 below likewise answers 0.
    EXPECT_EQ(Text("skeleton_animation_get_ext", {Num(3)}), "");
    EXPECT_EQ(Real("skeleton_animation_get_frames", {Str("walk")}), 60);
    EXPECT_EQ(Real("skeleton_animation_get_duration", {Str("walk")}), 2);
    EXPECT_EQ(Real("skeleton_animation_is_looping", {Num(0)}), 1);
    EXPECT_EQ(Real("skeleton_animation_is_looping", {Num(4)}), 0);
}

TEST_F(SkeletonBuiltinsTest, AnAnimationWithoutMixStartsTheImageIndexOver)
{
    // Both values start away from zero, so the checks after the call can see that they were reset.
    self_->i_imageindex = 20;
    self_->i_frameAdvance = 0.5f;
    EXPECT_EQ(Real("skeleton_animation_set", {Str("idle"), Num(0)}), 1);
    EXPECT_EQ(self_->i_imageindex, 0);
    EXPECT_EQ(self_->i_frameAdvance, 0);
    // The 0 passed after the name turned looping off for track 0.
    EXPECT_FALSE(Skeleton()->IsTrackLooping(0));
    // The last argument picks the track. Track 2 is filled and cleared while "idle" stays on track
    // 0.
    EXPECT_EQ(Real("skeleton_animation_set_ext", {Str("walk"), Num(2)}), 1);
    EXPECT_EQ(Text("skeleton_animation_get_ext", {Num(2)}), "walk");
    EXPECT_EQ(Real("skeleton_animation_clear", {Num(2)}), 0);
    EXPECT_EQ(Text("skeleton_animation_get_ext", {Num(2)}), "");
}

TEST_F(SkeletonBuiltinsTest, EventFramesAndTheirWarnings)
{
    ConsoleCapture capture;
    RValue r;
    EXPECT_EQ(Call("skeleton_animation_get_event_frames", {Str("walk"), Str("step")}, &r), "");
    ASSERT_EQ(ArrayValue_Length(&r), 1);
    // The event at 1 s is frame 1 * 30 = 30.
    EXPECT_EQ(r.pArray->At(0)->val, 30);
    r.Free();
    EXPECT_EQ(Call("skeleton_animation_get_event_frames", {Str("walk"), Str("jump")}, &r), "");
    // An event that is not found still gives an array with one element, -1, so a script has to
    // look at the value and not at the length.
    ASSERT_EQ(ArrayValue_Length(&r), 1);
    EXPECT_EQ(r.pArray->At(0)->val, -1);
    r.Free();
    EXPECT_TRUE(ConsoleCapture::Contains("WARNING: Could not find event with name \"jump\" in animation \"walk\"\n"));
    // "step" exists in the skeleton, but "idle" has no events at all, and that has a warning of
    // its own.
    EXPECT_EQ(Call("skeleton_animation_get_event_frames", {Str("idle"), Str("step")}, &r), "");
    r.Free();
    EXPECT_TRUE(ConsoleCapture::Contains("WARNING: Could not find any events in animation \"idle\"\n"));
}

TEST_F(SkeletonBuiltinsTest, AttachmentsFromSprites)
{
    ConsoleCapture capture;
    // The vector sprite has a frame too, so it is refused for its kind and not for being empty.
    EXPECT_EQ(Real("skeleton_attachment_create", {Str("v"), Num(vectorIndex_), Num(0), Num(0), Num(0), Num(1), Num(1), Num(0)}), -1);
    EXPECT_TRUE(ConsoleCapture::Contains("ERROR: Sprite 'spr_vector' is not valid for use as an attachment (must be a bitmap)\n"));
    // A negative image index is refused as well. Nothing may be stored under the name by the
    // failed call, or the create two lines down would count as a second one.
    EXPECT_EQ(Real("skeleton_attachment_create", {Str("b"), Num(bitmapIndex_), Num(-1), Num(0), Num(0), Num(1), Num(1), Num(0)}), -1);
    EXPECT_EQ(Real("skeleton_attachment_exists", {Str("b")}), 0);
    EXPECT_EQ(Real("skeleton_attachment_create", {Str("b"), Num(bitmapIndex_), Num(0), Num(4), Num(4), Num(1), Num(1), Num(0)}), 1);
    EXPECT_EQ(Real("skeleton_attachment_exists", {Str("b")}), 1);
    // Twice under one name is a script error; replace takes its place.
    EXPECT_NE(Call("skeleton_attachment_create", {Str("b"), Num(bitmapIndex_), Num(0), Num(4), Num(4), Num(1), Num(1), Num(0)}), "");
    // The replacing call also takes a colour and an alpha, here 0xFF and 0.5, and succeeds on the
    // name that the create call above refused.
    EXPECT_EQ(Real("skeleton_attachment_replace_colour", {Str("b"), Num(bitmapIndex_), Num(0), Num(4), Num(4), Num(1), Num(1), Num(0), Num(0xFF), Num(0.5)}), 1);

    // A sprite as the attachment: made once under its name, then reused.
    EXPECT_EQ(Real("skeleton_attachment_set", {Str("hat"), Num(bitmapIndex_)}), 1);
    // The attachment made from a sprite goes by the sprite's name.
    EXPECT_EQ(Text("skeleton_attachment_get", {Str("hat")}), "spr_badge");
    spRegionAttachment* made = Skeleton()->FindCustomAttachment("spr_badge");
    ASSERT_NE(made, nullptr);
    // Setting -1 empties the slot but keeps the attachment: the same pointer is found again once
    // the sprite is set a second time.
    EXPECT_EQ(Real("skeleton_attachment_set", {Str("hat"), Num(-1)}), 1);
    EXPECT_EQ(Text("skeleton_attachment_get", {Str("hat")}), "");
    EXPECT_EQ(Real("skeleton_attachment_set", {Str("hat"), Num(bitmapIndex_)}), 1);
    EXPECT_EQ(Skeleton()->FindCustomAttachment("spr_badge"), made);

    // The refused vector sprite has already logged a line, and the check below compares the whole
    // text.
    capture.Text().clear();
    Call("skeleton_attachment_destroy", {Str("nothing")});
    EXPECT_EQ(ConsoleCapture::Text(), "skeleton_attachment_destroy: Attempted to destroy non-existant attachment 'nothing'\n");
}

TEST_F(SkeletonBuiltinsTest, SlotsBonesAndBounds)
{
    // 4294967295 is 0xFFFFFFFF, all four bytes full. A slot that does not exist gives the same
    // number, so this result cannot tell a missing slot from an untinted one.
    EXPECT_EQ(Real("skeleton_slot_colour_get", {Str("body")}), 4294967295.0);
    EXPECT_EQ(Real("skeleton_slot_color_get", {Str("missing")}), 4294967295.0);
    EXPECT_EQ(Real("skeleton_slot_colour_set", {Str("body"), Num(0x0000FF), Num(0.25)}), 1);
    // The colour reads back with FF in its top byte although the alpha was set to 0.25; the alpha
    // has to be asked for separately.
    EXPECT_EQ(Real("skeleton_slot_colour_get", {Str("body")}), double(0xFF0000FFu));
    EXPECT_EQ(Real("skeleton_slot_alpha_get", {Str("body")}), 0.25);

    RValue r;
    // The skeleton has one bounding box, so index 5 is out of range. The answer is a short array,
    // a count of 0 and a string, and not an error.
    EXPECT_EQ(Call("skeleton_get_bounds", {Num(5)}, &r), "");
    ASSERT_EQ(ArrayValue_Length(&r), 2);
    EXPECT_EQ(r.pArray->At(0)->val, 0);
    EXPECT_EQ(r.pArray->At(1)->Kind(), KIND_STRING);
    r.Free();
    // The boxes are counted and read after this update; the out-of-range query above ran without
    // one.
    Skeleton()->Update(0, 1, 1, 0, nullptr, nullptr);
    EXPECT_EQ(Real("skeleton_get_num_bounds", {}), 1);
    EXPECT_EQ(Call("skeleton_get_bounds", {Num(0)}, &r), "");
    // Ten elements: the vertex count, the box's name, and four vertices with two coordinates each.
    ASSERT_EQ(ArrayValue_Length(&r), 10);
    EXPECT_EQ(r.pArray->At(0)->val, 4);
    EXPECT_STREQ(RValueString::Text(r.pArray->At(1)->pStr), "box");
    EXPECT_NEAR(r.pArray->At(2)->val, 90, 1e-4); // -10 + x
    r.Free();
    EXPECT_EQ(Call("skeleton_get_minmax", {}, &r), "");
    ASSERT_EQ(ArrayValue_Length(&r), 4);
    // The extremes are those of the bounding box, 100 - 10 = 90 and 50 + 10 = 60. The 32 pixel
    // wide body, centred on the root, would have put the left edge at 84.
    EXPECT_NEAR(r.pArray->At(0)->val, 90, 1e-4);
    EXPECT_NEAR(r.pArray->At(3)->val, 60, 1e-4);
    r.Free();

    const int map = CreateDsMap(0);
    EXPECT_EQ(Real("skeleton_bone_data_get", {Str("arm"), Num(map)}), 1);
    EXPECT_EQ(Real("skeleton_bone_data_get", {Str("leg"), Num(map)}), 0);
    EXPECT_EQ(Real("skeleton_bone_state_get", {Str("arm"), Num(map)}), 1);
    // Destroyed on purpose: with a map that is gone the call below returns 0, just as it does for
    // an unknown bone, and raises no error.
    DsMap_Destroy(map);
    EXPECT_EQ(Real("skeleton_bone_state_get", {Str("arm"), Num(map)}), 0);
}

TEST_F(SkeletonBuiltinsTest, ArgumentAndListChecks)
{
    RValue mixed = Arr({Str("a"), Num(3)});
    // In the message arguments count from 1 and array elements from 0, so the number in the second
    // place of the second argument is "argument 2 [array element 1]".
    EXPECT_EQ(Call("skeleton_skin_create", {Str("mix"), mixed}),
              "skeleton_skin_create argument 2 [array element 1] incorrect type (number) expecting a String");
    EXPECT_EQ(Call("skeleton_skin_create", {Str("mix"), Num(1)}),
              "skeleton_skin_create argument 2 incorrect type (number) expecting an Array");
    RValue skin;
    // "nothing" is not a skin of this skeleton, yet the call raises no error and still returns a
    // skin struct.
    EXPECT_EQ(Call("skeleton_skin_create", {Str("mix"), Arr({Str("red"), Str("nothing")})}, &skin), "");
    ASSERT_EQ(skin.Kind(), KIND_STRUCT);
    EXPECT_EQ(Real("skeleton_skin_set", {skin}), -1); // a skin object keeps the preset
    // Shows that the -1 above is no failure: the skin was applied and goes by the name it was
    // created with.
    EXPECT_EQ(Text("skeleton_skin_get", {}), "mix");
    EXPECT_EQ(Real("skeleton_skin_set", {Str("default")}), 1);
    EXPECT_EQ(Text("skeleton_skin_get", {}), "default");

    // This test has not made a list yet, and the error is about the sprite, so the sprite is
    // judged before the list.
    EXPECT_EQ(Call("skeleton_animation_list", {Num(bitmapIndex_), Num(0)}),
              "skeleton_animation_list: Sprite is not a Skeleton");
    const int32_t list = DsTable_Add(DS_KIND_LIST, new CDS_List());
    EXPECT_EQ(Call("skeleton_animation_list", {Num(spriteIndex_), Num(list)}), "");
    CDS_List* names = DsList_Get(list);
    ASSERT_NE(names, nullptr);
    // The four animations of the fixture. The next call adds its three slots to the same list
    // without emptying it, which makes 7.
    EXPECT_EQ(names->Size(), 4);
    EXPECT_EQ(Real("skeleton_slot_data", {Num(spriteIndex_), Num(list)}), 1);
    EXPECT_EQ(names->Size(), 7);
    // The handle is used once more after this to get the error for a list that is gone. The names
    // pointer must not be used from here on.
    DsTable_Destroy(DS_KIND_LIST, list);
    EXPECT_EQ(Call("skeleton_animation_list", {Num(spriteIndex_), Num(list)}), "Data structure with index does not exist.");
    EXPECT_EQ(Call("skeleton_find_slot", {Num(0), Num(0), Num(list)}), "Data structure with index does not exist.");
}

TEST_F(SkeletonBuiltinsTest, InstanceContextPresetsAndDrawInstanceLines)
{
    // A plain struct passed where an instance is expected. The built-ins have to check the
    // object's kind before they touch any instance field, because the cast below does not make it
    // an instance.
    ZQObjectBase* plain = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    EXPECT_EQ(Call("skeleton_animation_get", {}, nullptr, reinterpret_cast<CInstance*>(plain)),
              "skeleton_animation_get() must be called in an instance context");
    EXPECT_EQ(Call("skeleton_get_num_bounds", {}, nullptr, reinterpret_cast<CInstance*>(plain)),
              "skeleton_get_num_bounds() must be called in an instance context");

    // An instance without a skeleton gets the presets.
    self_->SetSpriteIndex(bitmapIndex_);
    // The presets differ from call to call: skeleton_animation_set gives 0, its _ext form -1, and
    // the skin name is an empty string.
    EXPECT_EQ(Real("skeleton_animation_set", {Str("walk")}), 0);
    EXPECT_EQ(Real("skeleton_animation_set_ext", {Str("walk"), Num(0)}), -1);
    EXPECT_EQ(Real("skeleton_animation_get_frame", {Num(0)}), -1);
    EXPECT_EQ(Real("skeleton_animation_get_position", {Num(0)}), -1);
    EXPECT_EQ(Text("skeleton_skin_get", {}), "");
    EXPECT_EQ(Real("skeleton_slot_alpha_get", {Str("body")}), -1);

    ConsoleCapture capture;
    // Index -1 matches no instance. The second call below finds its instance, which by now wears
    // the bitmap sprite, and so gets the other message.
    Call("draw_skeleton_instance", {Num(-1), Str(""), Str(""), Num(0), Num(0), Num(0), Num(1), Num(1), Num(0),
                                    Num(0xFFFFFF), Num(1)});
    // The logged name has its words in another order than the built-in's own name, and scripts see
    // it exactly like this.
    EXPECT_EQ(ConsoleCapture::Text(), "skeleton_draw_instance: could not find specified instance -1\n");
    capture.Text().clear();
    Call("draw_skeleton_instance", {Num(self_->m_ID), Str(""), Str(""), Num(0), Num(0), Num(0), Num(1), Num(1),
                                    Num(0), Num(0xFFFFFF), Num(1)});
    EXPECT_EQ(ConsoleCapture::Text(),
              "skeleton_draw_instance: specified instance " + std::to_string(self_->m_ID) + " does not have skeleton data\n");
}

} // namespace

namespace {

// A member of a struct value, or null.
const RValue* Member(const RValue& value, const char* name)
{
    // Anything that is not a struct answers null, like a missing member. The pointer returned
    // leads into the struct, so it is good until the value is freed.
    if (value.Kind() != KIND_STRUCT || value.pObj == nullptr) return nullptr;
    // Asking for a name that no variable has yet adds the name to the variable table, but not to
    // the struct.
    return value.pObj->FindSlot(Code_Variable_FindOrAdd(name));
}

std::vector<std::string> Texts(const RValue* value)
{
    std::vector<std::string> out;
    if (value == nullptr || value->Kind() != KIND_ARRAY) return out;
    for (int32_t i = 0; i < value->pArray->Length(); ++i) {
        const RValue* e = value->pArray->At(i);
        // An element of another kind is kept as a marker, so that it makes the comparison fail and
        // does not just shorten the list.
        out.push_back(e->Kind() == KIND_STRING ? RValueString::Text(e->pStr) : "<not text>");
    }
    return out;
}

} // namespace

TEST_F(SkeletonBuiltinsTest, SpriteInfoDescribesTheSkeletonData)
{
    RValue info;
    ASSERT_EQ(Call("sprite_get_info", {Num(spriteIndex_)}, &info), "");
    ASSERT_EQ(info.Kind(), KIND_STRUCT);
    EXPECT_EQ(Member(info, "frames"), nullptr) << "frames belong to bitmap sprites";
    EXPECT_EQ(Member(info, "num_atlas")->val, 1);
    ASSERT_EQ(Member(info, "atlas_textures")->Kind(), KIND_ARRAY);
    EXPECT_EQ(Member(info, "atlas_textures")->pArray->Length(), 1);
    EXPECT_EQ(Member(info, "premultiplied")->Kind(), KIND_BOOL);
    EXPECT_EQ(Member(info, "premultiplied")->val, 0);
    // Names come in the order of the JSON, not sorted, unlike the attachment names further down.
    EXPECT_EQ(Texts(Member(info, "animation_names")), (std::vector<std::string>{"walk", "idle", "pose", "blink"}));
    EXPECT_EQ(Texts(Member(info, "skin_names")), (std::vector<std::string>{"default", "red"}));

    const RValue* bones = Member(info, "bones");
    ASSERT_EQ(bones->Kind(), KIND_ARRAY);
    ASSERT_EQ(bones->pArray->Length(), 2);
    const RValue& root = *bones->pArray->At(0);
    const RValue& arm = *bones->pArray->At(1);
    EXPECT_EQ(Member(root, "parent")->Kind(), KIND_UNDEFINED) << "the root has no parent";
    EXPECT_STREQ(RValueString::Text(Member(arm, "parent")->pStr), "root");
    EXPECT_STREQ(RValueString::Text(Member(arm, "name")->pStr), "arm");
    EXPECT_EQ(Member(arm, "index")->val, 1);
    // Length and x are given in the JSON. The scale of 1 and transform mode of 0 are not, so these
    // are the defaults for a bone that leaves them out.
    EXPECT_EQ(Member(arm, "length")->val, 20);
    EXPECT_EQ(Member(arm, "x")->val, 10);
    EXPECT_EQ(Member(arm, "scale_x")->val, 1);
    EXPECT_EQ(Member(arm, "transform_mode")->val, 0);

    const RValue* slots = Member(info, "slots");
    ASSERT_EQ(slots->Kind(), KIND_ARRAY);
    ASSERT_EQ(slots->pArray->Length(), 3);
    const RValue& hat = *slots->pArray->At(1);
    EXPECT_STREQ(RValueString::Text(Member(hat, "name")->pStr), "hat");
    EXPECT_EQ(Member(hat, "index")->val, 1);
    EXPECT_STREQ(RValueString::Text(Member(hat, "bone")->pStr), "arm");
    // The missing attachment is an empty string, where the root's missing parent is undefined.
    EXPECT_STREQ(RValueString::Text(Member(hat, "attachment")->pStr), "") << "no setup attachment";
    EXPECT_EQ(Member(hat, "alpha")->val, 1);
    EXPECT_EQ(Member(hat, "blend_mode")->val, 0);
    EXPECT_EQ(Member(hat, "dark_red"), nullptr) << "no dark colour, no dark members";
    // Every skin's names for the slot, once each, in byte order.
    EXPECT_EQ(Texts(Member(hat, "attachments")), (std::vector<std::string>{"cap", "hat"}));
    EXPECT_EQ(Texts(Member(*slots->pArray->At(0), "attachments")), (std::vector<std::string>{"body"}));
    info.Free();

    // A two-colour additive slot reports its dark colour; a sprite without
    // animations or with no pages stores the real 0 for those arrays.
    std::string json = kJson;
    // This has to match the slot's line in kJson to the letter. If it is not found, the replace
    // below throws std::out_of_range.
    const std::string plain = R"({"name": "box", "bone": "root", "attachment": "box"})";
    json.replace(json.find(plain), plain.size(),
                 R"({"name": "box", "bone": "root", "attachment": "box", "color": "ff000080", "dark": "00ff00", "blend": "additive"})");
    // Runs from the comma after the skins to the end of the text. Taking the comma along leaves
    // none dangling before the closing brace.
    const std::string animations = json.substr(json.find(R"(,
  "animations")"));
    // The last two characters, the outer closing brace and its newline, stay, so what remains is
    // valid JSON without animations.
    json.replace(json.find(animations), animations.size() - 2, "");
    const std::vector<uint8_t> bytes = Payload(3, json);
    auto* tinted = new CSkeletonSprite();
    ASSERT_TRUE(tinted->LoadFromData(bytes.data(), bytes.size(), nullptr, 0)) << CSkeletonSprite::LastError();
    const int32_t tintedIndex = Sprite_AddEmpty("spr_tinted");
    Sprite_Get(tintedIndex)->SetKind(SPRITE_KIND_SKELETON);
    Sprite_Get(tintedIndex)->SetSkeletonData(tinted);
    ASSERT_EQ(Call("sprite_get_info", {Num(tintedIndex)}, &info), "");
    // With no animations the member is a number, so a script has to check the kind before it
    // indexes the member.
    EXPECT_EQ(Member(info, "animation_names")->Kind(), KIND_NUMBER);
    EXPECT_EQ(Member(info, "animation_names")->val, 0);
    const RValue& box = *Member(info, "slots")->pArray->At(2);
    // "ff000080" reads as red 255 / 255 = 1, green 0 and alpha 0x80 = 128, which is 128 / 255 or
    // about 0.502.
    EXPECT_EQ(Member(box, "red")->val, 1);
    EXPECT_EQ(Member(box, "green")->val, 0);
    EXPECT_NEAR(Member(box, "alpha")->val, 128.0 / 255.0, 1e-6);
    EXPECT_EQ(Member(box, "blend_mode")->val, 1);
    ASSERT_NE(Member(box, "dark_red"), nullptr);
    // "00ff00" gives dark red 0 and dark green 1. It has no alpha digits, and the dark alpha is
    // reported as 1.
    EXPECT_EQ(Member(box, "dark_red")->val, 0);
    EXPECT_EQ(Member(box, "dark_green")->val, 1);
    EXPECT_EQ(Member(box, "dark_alpha")->val, 1);
    // The dark members are decided slot by slot: "body" in the same skeleton has none.
    EXPECT_EQ(Member(*Member(info, "slots")->pArray->At(0), "dark_red"), nullptr);
    info.Free();

    // Other kinds get none of the skeleton members.
    ASSERT_EQ(Call("sprite_get_info", {Num(vectorIndex_)}, &info), "");
    EXPECT_EQ(Member(info, "num_atlas"), nullptr);
    EXPECT_EQ(Member(info, "slots"), nullptr);
    info.Free();
}
