// The value forms of room creation code written with the kit: a pre-create
// unit in the room Parts' notation stores, statement by statement, the
// 16 bytes each form gives (kind, payload, flags), on the line it is on.

#include <gtest/gtest.h>

#include <cmath>
#include <bit>
#include <limits>
#include <vector>

#include "engine/Files/Code/Value/RValueString.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitWorld;

Var period{"period"};
Var emitter_type{"emitter_type"};
Var active{"active"};
Var signal_name{"signal_name"};
Var fx_obj{"fx_obj"};
Var on_done{"on_done"};
Var partner{"partner"};
Var owner_self{"owner_self"};
Var reach{"reach"};
Var targets{"targets"};
Var counts{"counts"};
Var y_offset{"y_offset"};
// The string picks the variable, not the C++ name, so this one reads and writes cam_h.
Var cam_h_of_qv{"cam_h"};
Var image_speed{"image_speed"};

// Filled by the unit's last statement only, so an entry shows that the unit ran to its end. It
// outlives a run, and a test that reads it clears it first.
std::vector<int32_t> LinesSeen;

// A unit of room code: one statement per line, line k assigning the k-th variable.
void RoomCC_test_room_0_PreCreate(const Script& script)
{
    // Each line() call comes before its assignment, so when an assignment raises, the frame
    // already holds that statement's number.
    line(1); period = 1.3;
    line(2); emitter_type = integer(1);
    line(3); active = false;
    line(4); signal_name = "on"_s;
    line(5); fx_obj = ObjectAsset{173};
    line(6); on_done = script;
    line(7); partner = instance_ref(100772);
    line(8); owner_self = self;
    line(9); reach = infinity;
    line(10); counts = ConstArray(5, 1);
    line(11); targets = Array(ObjectAsset{7});
    // Reads cam_h through the object reference, which needs a live instance of object 9. SetUp
    // spawns one and gives it 144.
    line(12); y_offset = Value(ObjectAsset{9})[cam_h_of_qv];
    line(13); image_speed = 0.5;
    LinesSeen.push_back(Current.frame->line);
}

class KitRoomCodeFormsTest : public KitWorld {
protected:
    // The objects are made and finished before instances of them are spawned. The unit runs on the
    // instance of object 0, and the one of object 9 only serves the cam_h read.
    void SetUp() override
    {
        KitWorld::SetUp();
        MakeObject(0);
        MakeObject(9);
        FinishObjects();
        placed_ = Instance_AsObject(Spawn(0));
        manager_ = Instance_AsObject(Spawn(9));
        manager_->SetSlotReal(cam_h_of_qv.slot(), 144, 0);
    }

    // Dereferences the slot without a check, so it is for members the unit has stored. Where a
    // member may be absent, the tests call FindSlot and compare with null.
    const RValue& Cell(const Var& v) { return *placed_->FindSlot(v.slot()); }

    ZQObjectBase* placed_ = nullptr;
    ZQObjectBase* manager_ = nullptr;
};

TEST_F(KitRoomCodeFormsTest, EachFormStoresTheSixteenBytesOfItsNotation)
{
    // The Script is given the address of this local, which therefore has to live as long as the
    // Script is used. Its number, 100004, comes back as the low half of the stored reference.
    FunctionRefInfo spawn{"qvl_Script_spawn_dropped_onions", 100004};
    const Script spawn_dropped_onions{nullptr, &spawn};
    LinesSeen.clear();
    RunUnit(placed_, [&] { RoomCC_test_room_0_PreCreate(spawn_dropped_onions); });
    EXPECT_EQ(LinesSeen, std::vector<int32_t>{13});

    // Payloads are compared as 64 raw bits, so a real must match exactly. A reference has its type
    // in the high 32 bits and its index in the low 32: object 173 is 0x1000000 above 0xAD. A bool
    // is stored as a real, so false has the bits of 0.0.
    const struct {
        const char* form;
        const Var& variable;
        uint32_t kind;
        uint64_t payload;
    } plain[] = {
        {"real", period, KIND_NUMBER, std::bit_cast<uint64_t>(1.3)},
        {"integer", emitter_type, KIND_INT64, 1},
        {"bool", active, KIND_BOOL, std::bit_cast<uint64_t>(0.0)},
        {"object 173", fx_obj, KIND_REF, 0x1000000ull << 32 | 173},
        {"script spawn_dropped_onions", on_done, KIND_REF, 0x1000005ull << 32 | 100004},
        {"instance 100772", partner, KIND_REF, 0x4000001ull << 32 | 100772},
        {"infinity", reach, KIND_NUMBER, std::bit_cast<uint64_t>(std::numeric_limits<double>::infinity())},
        {"object 9.cam_h", y_offset, KIND_NUMBER, std::bit_cast<uint64_t>(144.0)},
    };
    for (const auto& c : plain) {
        const RValue& stored = Cell(c.variable);
        EXPECT_EQ(stored.Kind(), c.kind) << c.form;
        EXPECT_EQ(static_cast<uint64_t>(stored.v64), c.payload) << c.form;
        EXPECT_EQ(stored.flags, 0u) << c.form;
    }

    const RValue& text = Cell(signal_name);
    ASSERT_EQ(text.Kind(), KIND_STRING);
    EXPECT_EQ(text.pStr, "on"_s.Raw().pStr) << "the one constant string, with a reference more";
    EXPECT_TRUE(text.pStr->IsConstant());

    EXPECT_EQ(Cell(owner_self).Kind(), KIND_STRUCT);
    EXPECT_EQ(Cell(owner_self).pObj, placed_);

    // ConstArray lists its elements: (5, 1) gives two reals, 5 and 1, not five copies of 1.
    const RValue& counted = Cell(counts);
    ASSERT_EQ(counted.Kind(), KIND_ARRAY);
    ASSERT_EQ(counted.pArray->length, 2);
    EXPECT_EQ(counted.pArray->elements[0].val, 5.0);
    EXPECT_EQ(counted.pArray->elements[1].val, 1.0);
    const RValue& objects = Cell(targets);
    ASSERT_EQ(objects.Kind(), KIND_ARRAY);
    ASSERT_EQ(objects.pArray->length, 1);
    EXPECT_EQ(objects.pArray->elements[0].Kind(), KIND_REF);
    // A reference inside an array has the same layout as one stored directly in a member.
    EXPECT_EQ(static_cast<uint64_t>(objects.pArray->elements[0].v64), 0x1000000ull << 32 | 7);

    EXPECT_EQ(placed_->FindSlot(image_speed.slot()), nullptr) << "a built-in is no member";
    EXPECT_FLOAT_EQ(static_cast<CInstance*>(placed_)->i_imagespeed, 0.5f);
}

TEST_F(KitRoomCodeFormsTest, AFailingStatementNamesItsLine)
{
    manager_->SetSlotReal(cam_h_of_qv.slot(), 0, 0);
    // With its only instance flagged as destroyed, object 9 has none left to read cam_h from, so
    // statement 12 raises.
    static_cast<CInstance*>(manager_)->m_Instflags |= INSTANCE_FLAG_DESTROYED;
    FunctionRefInfo spawn{"qvl_Script_spawn_dropped_onions", 100004};
    const Script spawn_dropped_onions{nullptr, &spawn};
    // No statement has the number 0, so a run that raises nothing fails the check below.
    int32_t failedOn = 0;
    RunUnit(placed_, [&] {
        // Caught inside the unit, while the frame that holds the failing line is still the current
        // one.
        try {
            RoomCC_test_room_0_PreCreate(spawn_dropped_onions);
        } catch (const ZQQVLException&) {
            failedOn = Current.frame->line;
        }
    });
    EXPECT_EQ(failedOn, 12) << "object 9.cam_h with no instance of object 9";
    EXPECT_EQ(placed_->FindSlot(y_offset.slot()), nullptr) << "the failed statement stored nothing";
}

} // namespace
