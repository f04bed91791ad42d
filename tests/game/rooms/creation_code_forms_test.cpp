// Room creation code on a room the builder makes, started by the runner: a
// placed instance's pre-create unit, written with the kit, stores each value
// form of its statements as 16 bytes (payload, flags, kind) that are written
// here from the forms' notation; another object's variable is read from the
// instance placed before it, and with no such instance the read is an error
// of the PreCreate Event naming the statement's line.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "gen/CodeUnits.h"
#include "tests/game/support/GameFixture.h"

namespace {

using game_test::GameFixture;
using Bytes = std::array<uint8_t, 16>;

constexpr uint64_t kObjectTag = 0x1000000;
constexpr uint64_t kSpriteTag = 0x1000001;
constexpr uint64_t kRoomTag = 0x1000003;
constexpr uint64_t kScriptTag = 0x1000005;
constexpr uint64_t kInstanceTag = 0x4000001;

// The cell as it lies in memory, and the cell a form's notation gives.
Bytes BytesOf(const RValue& cell)
{
    static_assert(sizeof(RValue) == 16);
    Bytes bytes{};
    std::memcpy(bytes.data(), &cell, bytes.size());
    return bytes;
}

Bytes Cell16(uint64_t payload, uint32_t flags, uint32_t kind)
{
    Bytes bytes{};
    std::memcpy(bytes.data(), &payload, 8);
    std::memcpy(bytes.data() + 8, &flags, 4);
    std::memcpy(bytes.data() + 12, &kind, 4);
    return bytes;
}

Bytes Real16(double d)
{
    return Cell16(std::bit_cast<uint64_t>(d), 0, KIND_NUMBER);
}

Bytes Ref16(uint64_t tag, int32_t index)
{
    return Cell16(tag << 32 | static_cast<uint32_t>(index), 0, KIND_REF);
}

void ToStderr(const char* text)
{
    std::fputs(text, stderr);
}

class CreationCodeFormsTest : public GameFixture {
protected:
    // Objects 0 .. 9: the piece whose instances carry the forms, fillers,
    // and obj_qv, object 9, whose instance holds cam_h. Sprite 0 exists.
    void Describe(bool withCamera)
    {
        AddObject("obj_piece");
        for (int i = 1; i < 9; ++i) AddObject("obj_filler_" + std::to_string(i));
        AddObject("obj_qv");
        SpriteChunkSprite cage;
        cage.name = "spr_cage";
        cage.width = 16;
        cage.height = 24;
        cage.frames = {-1};
        Project().sprites = std::vector<std::optional<SpriteChunkSprite>>{cage};
        if (withCamera) Place("obj_qv", 0, 0, 100591, "qvl_RoomCC_rm_test_0_PreCreate");
        Place("obj_piece", 32, 32, 100600, "qvl_RoomCC_rm_test_1_PreCreate");
        Place("obj_piece", 64, 32, 100601, "qvl_RoomCC_rm_test_1_PreCreate");
        // Named by the forms' instance reference, later in the creation order.
        Place("obj_piece", 96, 32, 100772);
    }

    static const RValue* Cell(CInstance* instance, const char* name)
    {
        const int32_t slot = Code_Variable_Find(name);
        EXPECT_GE(slot, VariableSlot_FirstScript) << name;
        return slot < 0 ? nullptr : Instance_AsObject(instance)->FindSlot(slot);
    }
};

TEST_F(CreationCodeFormsTest, EachFormStoresTheSixteenBytesItsNotationGives)
{
    Describe(true);
    const int rootDepth = GCRoots_Depth();
    ASSERT_TRUE(Start());
    EXPECT_EQ(GCRoots_Depth(), rootDepth) << "a statement left self on the root stack";
    // Every object the statements stored must still be held after a full collection.
    GC_Collect(4);

    CInstance* camera = InstanceById(100591);
    CInstance* piece = InstanceById(100600);
    CInstance* twin = InstanceById(100601);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(twin, nullptr);
    ASSERT_NE(Cell(camera, "cam_h"), nullptr);
    EXPECT_EQ(BytesOf(*Cell(camera, "cam_h")), Real16(144));

    // A script's tag comes from its function id, a script id below 0x1000000.
    const int32_t scriptId = qvl_Script_spawn_dropped_onions_ref.id;
    ASSERT_GE(scriptId, 100000);
    ASSERT_LT(scriptId, 0x1000000);
    const struct {
        const char* notation;
        const char* variable;
        Bytes bytes;
    } forms[] = {
        {"1.3", "period", Real16(1.3)},
        {"1 (integer)", "emitter_type", Cell16(1, 0, KIND_INT64)},
        {"true", "active", Cell16(std::bit_cast<uint64_t>(1.0), 0, KIND_BOOL)},
        {"object 7", "fx_obj", Ref16(kObjectTag, 7)},
        {"sprite 0", "look", Ref16(kSpriteTag, 0)},
        {"room 0", "next_room", Ref16(kRoomTag, 0)},
        {"script spawn_dropped_onions", "on_done", Ref16(kScriptTag, scriptId)},
        {"instance 100772", "partner", Ref16(kInstanceTag, 100772)},
        {"self", "owner_self", Cell16(reinterpret_cast<uintptr_t>(Instance_AsObject(piece)), 0, KIND_STRUCT)},
        {"infinity", "reach", Real16(std::numeric_limits<double>::infinity())},
        {"object 9.cam_h", "y_offset", Real16(144)},
    };
    for (const auto& form : forms) {
        const RValue* cell = Cell(piece, form.variable);
        ASSERT_NE(cell, nullptr) << form.notation;
        EXPECT_EQ(BytesOf(*cell), form.bytes) << form.notation;
    }

    // undefined: the kind, no payload.
    const RValue* open = Cell(piece, "left_open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->kind, static_cast<uint32_t>(KIND_UNDEFINED));
    EXPECT_EQ(open->flags, 0u);

    // A constant string: one value per literal, shared by every instance the
    // unit runs on and never freed.
    const RValue* text = Cell(piece, "signal_name");
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->Kind(), KIND_STRING);
    EXPECT_EQ(BytesOf(*text), Cell16(reinterpret_cast<uintptr_t>(text->pStr), 0, KIND_STRING));
    EXPECT_STREQ(text->pStr->text, "on");
    EXPECT_TRUE(text->pStr->IsConstant());
    EXPECT_EQ(Cell(twin, "signal_name")->pStr, text->pStr);

    // Both array forms: a new array each time, its elements as their own forms.
    const struct {
        const char* notation;
        const char* variable;
        std::vector<Bytes> elements;
    } arrays[] = {
        {"[5, 1]", "counts", {Real16(5), Real16(1)}},
        {"[object 7]", "targets", {Ref16(kObjectTag, 7)}},
    };
    for (const auto& form : arrays) {
        const RValue* cell = Cell(piece, form.variable);
        ASSERT_NE(cell, nullptr) << form.notation;
        ASSERT_EQ(cell->Kind(), KIND_ARRAY) << form.notation;
        EXPECT_EQ(BytesOf(*cell), Cell16(reinterpret_cast<uintptr_t>(cell->pArray), 0, KIND_ARRAY)) << form.notation;
        ASSERT_EQ(cell->pArray->length, static_cast<int32_t>(form.elements.size())) << form.notation;
        for (size_t i = 0; i < form.elements.size(); ++i) {
            EXPECT_EQ(BytesOf(cell->pArray->elements[i]), form.elements[i]) << form.notation << " element " << i;
        }
        EXPECT_NE(Cell(twin, form.variable)->pArray, cell->pArray) << form.notation;
    }

    // sprite_index = sprite 0: through the built-in's setter, no member.
    EXPECT_EQ(piece->i_spriteindex, 0);
    EXPECT_EQ(Instance_AsObject(piece)->FindSlot(Variable_BuiltIn_Find("sprite_index")), nullptr);
    RValue sprite{};
    ASSERT_TRUE(GetBuiltinVariable(piece, Variable_BuiltIn_Find("sprite_index"), INT32_MIN, &sprite));
    EXPECT_EQ(BytesOf(sprite), Ref16(kSpriteTag, 0));
}

TEST_F(CreationCodeFormsTest, ReadingObjectNinesVariableWithoutALiveInstanceIsAPreCreateEventError)
{
    Describe(false);
    // The error ends the game's process: it runs in a child started afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ConsoleOutputHook = ToStderr;
            Start();
        },
        ::testing::ExitedWithCode(1),
        "ERROR in action number 1\nof PreCreate Event for object obj_piece:\n"
        "Unable to find any instance for object index '9' name 'obj_qv'\n(.|\n)*"
        "qvl_RoomCC_rm_test_1_PreCreate \\(line 14\\)\n");
}

} // namespace
