// An instance placed by the id a variable holds ends exactly as the script's
// `if (instance_exists(id)) { id.x = px; id.y = py; }` leaves it, position
// bits, box and refresh listing; whatever the quick form does not judge it
// leaves untouched for that general form.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/Files/Variable/Variable_Targets.h"
#include "game/kit/InstancePlacing.h"
#include "tests/support/KitWorld.h"

namespace kit_instance_placing_test {

using namespace kit;
using kit_test::KitWorld;

Builtin instance_exists{"instance_exists"};
Var x{"x"}, y{"y"};

// Comparing bit patterns lets a NaN position equal itself, which float comparison would deny, and
// tells 0 from -0.
uint32_t Bits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

class KitInstancePlacingTest : public KitWorld {
protected:
    void SetUp() override
    {
        // The base set-up comes first, then both objects, then FinishObjects, and only then a
        // spawn. Object 0 is the runner's alone; object 1 is that of each box and twin.
        KitWorld::SetUp();
        MakeObject(0);
        MakeObject(1);
        FinishObjects();
        runner_ = Spawn(0, 0, 0);
    }

    ZQObjectBase* Runner() { return Instance_AsObject(runner_); }

    CInstance* runner_ = nullptr;
};

// How an id is held, made for the instance it names.
enum class Held { Ref, Int32, Int64, Number, NooneNumber, NooneInt32, ObjectIndex };

// Gives the id the 32-bit integer kind, which neither integer() nor a Value made from a double
// has.
Value Int32(int32_t n)
{
    RValue raw;
    raw.flags = 0;
    raw.InitInt32(n);
    return Value::Adopt(raw);
}

// Only the first four forms read the instance's id. The noone forms and the object index ignore
// it, the index being 1 because the boxes are spawned from object 1.
Value Holding(Held held, const CInstance* instance)
{
    switch (held) {
    case Held::Ref: return instance_ref(instance->m_ID);
    case Held::Int32: return Int32(instance->m_ID);
    case Held::Int64: return integer(instance->m_ID);
    case Held::Number: return Value(double(instance->m_ID));
    case Held::NooneNumber: return Value(double(Target_Noone));
    case Held::NooneInt32: return Int32(Target_Noone);
    case Held::ObjectIndex: return Value(1.0);
    }
    return Value();
}

TEST_F(KitInstancePlacingTest, PlacesAsTheExistenceTestAndTwoWritesByIdDo)
{
    struct Case {
        const char* name;
        Held held;
        // Marks both instances destroyed before the id is used, while their memory stays readable
        // for the checks.
        bool gone;
        Value at_x, at_y;
        PlaceById expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 12.3, -4.7 and 0.1 have no exact float, so the rounding must agree too, and 1e39 lies beyond
    // a float's range. The place 7, 8 is where the instances already stand, which shows whether an
    // unchanged position still marks the box.
    const Case cases[] = {
        {"ref", Held::Ref, false, Value(12.3), Value(-4.7), PlaceById::Placed},
        {"32-bit integer", Held::Int32, false, Value(1e39), Value(0.1), PlaceById::Placed},
        {"64-bit integer", Held::Int64, false, Value(12.0), Value(4.0), PlaceById::Unjudged},
        {"same place", Held::Ref, false, Value(7.0), Value(8.0), PlaceById::Placed},
        {"not a number", Held::Ref, false, Value(nan), Value(3.0), PlaceById::Placed},
        {"gone", Held::Ref, true, Value(12.0), Value(4.0), PlaceById::None},
        {"gone 32-bit integer", Held::Int32, true, Value(12.0), Value(4.0), PlaceById::None},
        {"noone", Held::NooneNumber, false, Value(12.0), Value(4.0), PlaceById::None},
        {"noone 32-bit integer", Held::NooneInt32, false, Value(12.0), Value(4.0), PlaceById::None},
        {"number id", Held::Number, false, Value(12.0), Value(4.0), PlaceById::Unjudged},
        {"object index", Held::ObjectIndex, false, Value(12.0), Value(4.0), PlaceById::Unjudged},
        {"text place", Held::Ref, false, "2"_s, Value(4.0), PlaceById::Unjudged},
        {"bool place", Held::Ref, false, Value(3.0), Value(true), PlaceById::Unjudged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box placed the quick way, and a twin placed the script's way.
        CInstance* box = Spawn(1, 7, 8);
        CInstance* twin = Spawn(1, 7, 8);
        for (CInstance* i : {box, twin}) {
            // Both boxes are computed before the placing, so the pair starts alike and a later
            // difference comes from how each was placed.
            i->ComputeBoundingBox();
            if (c.gone) i->m_Instflags |= INSTANCE_FLAG_DESTROYED;
        }
        const Value held = Holding(c.held, box);
        PlaceById result = PlaceById::Unjudged;
        // The runner is self here, so the instance is reached through the held id and not as self.
        RunUnit(Runner(), [&] { result = place_by_id(held.v, c.at_x, c.at_y); });
        EXPECT_EQ(result, c.expected);
        if (result == PlaceById::Unjudged) {
            EXPECT_EQ(Bits(box->i_x), Bits(7.0f)) << "nothing written";
            EXPECT_EQ(Bits(box->i_y), Bits(8.0f)) << "nothing written";
        } else {
            // A result of None is checked here as well: for a gone instance instance_exists is
            // false, the twin stays at 7, 8, and the box must match it.
            const Value twin_held = Holding(c.held, twin);
            RunUnit(Runner(), [&] {
                if (instance_exists(twin_held).Truth()) {
                    twin_held[x] = c.at_x;
                    twin_held[y] = c.at_y;
                }
            });
            EXPECT_EQ(Bits(box->i_x), Bits(twin->i_x));
            EXPECT_EQ(Bits(box->i_y), Bits(twin->i_y));
            EXPECT_EQ(box->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY, twin->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY);
            // Only being listed is compared, with a slot of 0 or more, since two instances need
            // not share a slot number.
            EXPECT_EQ(box->m_CollisionDirtySlot >= 0, twin->m_CollisionDirtySlot >= 0) << "listed for the refresh";
        }
        // The flag was set by hand, so it is taken off again before the next case spawns its pair.
        for (CInstance* i : {box, twin}) i->m_Instflags &= ~INSTANCE_FLAG_DESTROYED;
    }
}

} // namespace kit_instance_placing_test
