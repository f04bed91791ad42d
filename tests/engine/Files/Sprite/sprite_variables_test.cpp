// The sprite and image built-in variables of an instance, read and written
// through the registry as script code reaches them: sprite and mask refs,
// the frame variables, and the sprite's size and origin as scaled.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/Sprite_Variables.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"

namespace {

// Passed as the index argument of both registry calls below, so each test reads and writes a
// variable through the same path.
constexpr int32_t kWholeValue = INT32_MIN;
// The upper 32 bits of a sprite ref's payload; the index fills the lower 32. The object ref tried
// further down differs only by carrying 0x1000000 here.
constexpr uint64_t kSpriteTag = 0x1000001;

RValue SpriteVarNumber(double d)
{
    RValue v{};
    v.InitReal(d);
    return v;
}

RValue SpriteVarRef(uint64_t tag, int32_t index)
{
    RValue v{};
    v.kind = KIND_REF;
    // The index goes through uint32_t first because a negative one would otherwise widen to 64
    // bits with its sign and overwrite the tag. With -1 the payload is 0x01000001FFFFFFFF.
    v.v64 = static_cast<int64_t>(tag << 32 | static_cast<uint32_t>(index));
    return v;
}

RValue SpriteVarUndefined()
{
    RValue v{};
    v.kind = KIND_UNDEFINED;
    return v;
}

class SpriteVariablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        // These flags are globals, so a value left by an earlier test in the same process would
        // carry over into this one.
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
        Variable_BuiltIn_Init();
        Sprite_BindBuiltinVariables();
        Sprite_FreeAll();
        // Three sprites: a (32 x 16, origin 8, 4, four frames), a deleted
        // slot, and b (two frames).
        a_ = MakeSprite("spr_a", 32, 16, 8, 4, 4);
        deleted_ = MakeSprite("spr_gone", 1, 1, 0, 0, 1);
        // b is made while spr_gone still exists, so it cannot be handed that index. deleted_
        // therefore stays an index with no sprite behind it for the whole test.
        b_ = MakeSprite("spr_b", 10, 10, 5, 5, 2);
        // A failure here leaves SetUp early with instance_ still null. TearDown runs all the same,
        // and deleting null does nothing.
        ASSERT_TRUE(Sprite_Delete(deleted_));
        instance_ = new CInstance(100001, 0);
    }
    void TearDown() override
    {
        delete instance_;
        Sprite_FreeAll();
        Variable_BuiltIn_Free();
    }

    // Uses EXPECT, not ASSERT, because gtest's fatal assertions need a function returning void.
    // The index comes back even when the lookup failed, with the failure already recorded.
    static int32_t MakeSprite(const char* name, int32_t width, int32_t height, int32_t x, int32_t y, int32_t frames)
    {
        const int32_t index = Sprite_AddEmpty(name);
        CSprite* sprite = Sprite_Get(index);
        EXPECT_NE(sprite, nullptr) << name;
        // EXPECT_NE does not stop the function, so this return keeps the writes below off a null
        // pointer.
        if (sprite == nullptr) return index;
        sprite->width = width;
        sprite->height = height;
        sprite->originX = x;
        sprite->originY = y;
        sprite->frameCount = frames;
        return index;
    }

    // Looks the variable up by name on each call, so no test depends on the order in which
    // variables were registered.
    static int32_t Slot(const char* name)
    {
        const int32_t slot = Variable_BuiltIn_Find(name);
        EXPECT_GE(slot, 0) << name;
        return slot;
    }

    RValue Get(const char* name)
    {
        RValue out{};
        EXPECT_TRUE(GetBuiltinVariable(instance_, Slot(name), kWholeValue, &out)) << name;
        return out;
    }
    double Number(const char* name)
    {
        const RValue v = Get(name);
        EXPECT_EQ(v.Kind(), KIND_NUMBER) << name;
        return v.val;
    }
    // The ref a variable reads, as its payload; fails unless it is a sprite ref.
    int32_t SpriteRefIndex(const char* name)
    {
        const RValue v = Get(name);
        EXPECT_EQ(v.Kind(), KIND_REF) << name;
        EXPECT_EQ(static_cast<uint64_t>(v.v64) >> 32, kSpriteTag) << name;
        // The low half read as signed: a payload of 0x01000001FFFFFFFF gives -1, the index for no
        // sprite.
        return v.v32;
    }
    // The message of the error a write raises, "" when it raises none.
    std::string WriteError(const char* name, const RValue& value)
    {
        try {
            EXPECT_TRUE(SetBuiltinVariable(instance_, Slot(name), kWholeValue, &value)) << name;
        } catch (const ZQQVLException& e) {
            return e.Message();
        }
        return "";
    }

    int32_t a_ = -1;
    int32_t deleted_ = -1;
    int32_t b_ = -1;
    // Owned by the fixture: created last in SetUp and deleted in TearDown.
    CInstance* instance_ = nullptr;
};

TEST_F(SpriteVariablesTest, SpriteAndMaskIndicesReadAsSpriteRefsAndTakeRefsNumbersAndMinusOne)
{
    // No sprite: the ref of type sprite with -1, all 16 bytes.
    const RValue none = Get("sprite_index");
    EXPECT_EQ(none.Kind(), KIND_REF);
    EXPECT_EQ(static_cast<uint64_t>(none.v64), kSpriteTag << 32 | 0xFFFFFFFFu);
    EXPECT_EQ(none.flags, 0u);
    EXPECT_EQ(SpriteRefIndex("mask_index"), -1);

    // Each write differs from the value before it (-1, b, a, -1), so a write that was silently
    // dropped would show in the next read.
    for (const char* name : {"sprite_index", "mask_index"}) {
        EXPECT_EQ(WriteError(name, SpriteVarRef(kSpriteTag, b_)), "") << name;
        EXPECT_EQ(SpriteRefIndex(name), b_) << name;
        EXPECT_EQ(WriteError(name, SpriteVarNumber(a_)), "") << name;
        EXPECT_EQ(SpriteRefIndex(name), a_) << name;
        EXPECT_EQ(WriteError(name, SpriteVarNumber(-1)), "") << name;
        EXPECT_EQ(SpriteRefIndex(name), -1) << name;
    }
    // The instance fields hold the bare index; the tag appears only in what the registry hands
    // out.
    EXPECT_EQ(instance_->i_spriteindex, -1);
    EXPECT_EQ(instance_->i_maskindex, -1);
}

TEST_F(SpriteVariablesTest, AnIndexNamingNoSpriteIsReportedAndNothingChanges)
{
    const auto range = [](int32_t index) {
        return "Unknown Function argument 1 invalid reference to (sprite) - requested " + std::to_string(index) +
               " max is " + std::to_string(Sprite_Count());
    };
    // The first three values are of an accepted type but name no sprite, and -4 shows that -1 is
    // the only negative that means none. The object ref carries a's valid index, so its tag alone
    // gets it refused.
    const struct {
        const char* what;
        RValue value;
        std::string error;
    } cases[] = {
        {"past the table", SpriteVarNumber(99), range(99)},
        {"a deleted sprite", SpriteVarRef(kSpriteTag, deleted_), range(deleted_)},
        {"noone", SpriteVarNumber(-4), range(-4)},
        {"an object ref", SpriteVarRef(0x1000000, a_),
         "Unknown Function argument 1 incorrect type (object) expecting a sprite"},
        {"undefined", SpriteVarUndefined(),
         "Unknown Function argument 1 incorrect type (undefined) expecting a sprite"},
    };
    for (const char* name : {"sprite_index", "mask_index"}) {
        // Starts from b, which no case names, so a refused write that still stored its index would
        // be seen.
        ASSERT_EQ(WriteError(name, SpriteVarNumber(b_)), "") << name;
        for (const auto& c : cases) {
            EXPECT_EQ(WriteError(name, c.value), c.error) << name << ": " << c.what;
            EXPECT_EQ(SpriteRefIndex(name), b_) << name << ": " << c.what;
        }
    }
}

TEST_F(SpriteVariablesTest, ASpriteOrMaskChangeMarksTheBoxAndTheCollisionStateDirty)
{
    // A solid instance takes part in collisions, so its changes are listed.
    instance_->m_Instflags |= INSTANCE_FLAG_SOLID;
    for (const char* name : {"sprite_index", "mask_index"}) {
        // Cleared on each pass, as the flag may already be set from construction or from the pass
        // before.
        instance_->m_Instflags &= ~INSTANCE_FLAG_BBOX_DIRTY;
        // Both variables are still -1 when their pass begins, so this writes the "no sprite" ref
        // back, and the later write of a is a real change.
        const RValue current = Get(name);
        // The same index again changes nothing.
        ASSERT_EQ(WriteError(name, current), "") << name;
        EXPECT_EQ(instance_->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY, 0u) << name;

        ASSERT_EQ(WriteError(name, SpriteVarRef(kSpriteTag, a_)), "") << name;
        EXPECT_NE(instance_->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY, 0u) << name;
        // A slot of 0 or more means the instance is listed; a negative one means it is not.
        EXPECT_GE(instance_->m_CollisionDirtySlot, 0) << name;
    }
    EXPECT_EQ(instance_->i_maskindex, a_);
}

TEST_F(SpriteVariablesTest, ImageIndexAndImageSingleSetTheFrameAndDropThePendingAdvance)
{
    // Any nonzero value would do: it makes the reset to 0 visible.
    instance_->i_frameAdvance = 0.75f;
    ASSERT_EQ(WriteError("image_index", SpriteVarNumber(0.1)), "");
    EXPECT_EQ(instance_->i_imageindex, 0.1f);
    EXPECT_EQ(instance_->i_frameAdvance, 0.0f);
    // 0.1 has no exact binary form. It is stored as a float and widened on reading, so script sees
    // about 0.1000000015, not the double 0.1.
    EXPECT_EQ(Number("image_index"), static_cast<double>(0.1f));
    EXPECT_EQ(instance_->i_imagespeed, 1.0f) << "image_index leaves the animation running";

    // While the instance animates, image_single reads -1.
    EXPECT_EQ(Number("image_single"), -1.0);
    instance_->i_frameAdvance = 0.75f;
    ASSERT_EQ(WriteError("image_single", SpriteVarNumber(3)), "");
    EXPECT_EQ(instance_->i_imageindex, 3.0f);
    EXPECT_EQ(instance_->i_frameAdvance, 0.0f);
    EXPECT_EQ(instance_->i_imagespeed, 0.0f);
    EXPECT_EQ(Number("image_single"), 3.0);
    ASSERT_EQ(WriteError("image_single", SpriteVarNumber(0)), "");
    EXPECT_EQ(Number("image_single"), 0.0) << "frame 0 is a frame, not the animation";

    // A negative value starts the animation again, the frame kept.
    instance_->i_imageindex = 2.0f;
    ASSERT_EQ(WriteError("image_single", SpriteVarNumber(-1)), "");
    EXPECT_EQ(instance_->i_imagespeed, 1.0f);
    EXPECT_EQ(instance_->i_imageindex, 2.0f);
    EXPECT_EQ(Number("image_single"), -1.0);
}

TEST_F(SpriteVariablesTest, TheFrameCountComesFromTheSpriteAndTheFrameIsFittedIntoIt)
{
    EXPECT_EQ(Number("image_number"), 0.0) << "no sprite";
    ASSERT_EQ(WriteError("image_index", SpriteVarNumber(5)), "");
    EXPECT_EQ(Number("image_index"), 5.0) << "no frames to fit into";

    ASSERT_EQ(WriteError("sprite_index", SpriteVarNumber(b_)), "");
    EXPECT_EQ(Number("image_number"), 2.0);
    EXPECT_EQ(Number("image_index"), 1.0) << "frame 5 of a two-frame sprite";

    // Written while b, with two frames, is current. Had the write fitted 7 into b, 1 would be
    // stored and would still read 1 under a; the 3 expected below shows the raw 7 is kept and
    // fitted to the sprite in use.
    ASSERT_EQ(WriteError("image_single", SpriteVarNumber(7)), "");
    ASSERT_EQ(WriteError("sprite_index", SpriteVarNumber(a_)), "");
    EXPECT_EQ(Number("image_number"), 4.0);
    EXPECT_EQ(Number("image_single"), 3.0) << "frame 7 of a four-frame sprite";
}

TEST_F(SpriteVariablesTest, SizeAndOriginAreTheSpritesTimesTheInstancesScales)
{
    // Signs are kept, so a negative scale gives a negative size and offset: 16 x -0.5 = -8. The
    // scales are powers of two, so the products are exact and can be compared with EXPECT_EQ.
    const struct {
        const char* name;
        double plain;  // sprite a at scale 1
        double scaled; // at x scale 2, y scale -0.5
    } rows[] = {
        {"sprite_width", 32, 64},
        {"sprite_height", 16, -8},
        {"sprite_xoffset", 8, 16},
        {"sprite_yoffset", 4, -2},
    };
    for (const auto& row : rows) EXPECT_EQ(Number(row.name), 0.0) << row.name << " without a sprite";

    ASSERT_EQ(WriteError("sprite_index", SpriteVarNumber(a_)), "");
    for (const auto& row : rows) EXPECT_EQ(Number(row.name), row.plain) << row.name;
    instance_->SetImageXScale(2.0f);
    instance_->SetImageYScale(-0.5f);
    for (const auto& row : rows) EXPECT_EQ(Number(row.name), row.scaled) << row.name;

    // The mask does not count; a sprite deleted since reads as none.
    ASSERT_EQ(WriteError("mask_index", SpriteVarNumber(b_)), "");
    // b is 10 wide, so a width taken from the mask would read 10 x 2 = 20.
    EXPECT_EQ(Number("sprite_width"), 64.0);
    ASSERT_TRUE(Sprite_Delete(a_));
    // The scales are still 2 and -0.5 here. A zero times the negative one may be -0.0, which
    // compares equal to 0.0.
    for (const auto& row : rows) EXPECT_EQ(Number(row.name), 0.0) << row.name << " of a deleted sprite";
}

} // namespace
