// A surface's write stamp through the kit: a surface's number reads the
// engine's stamp; any value that names no surface reads 0.

#include <gtest/gtest.h>

#include "engine/Files/Graphics/Graphics_Surface.h"
#include "game/kit/SurfaceFacts.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitSelfWorld;

class KitSurfacesTest : public KitSelfWorld {
protected:
    void TearDown() override
    {
        GR_Surface_FreeAll();
        KitSelfWorld::TearDown();
    }
};

TEST_F(KitSurfacesTest, ASurfaceNumberReadsTheStampAndOtherValuesReadZero)
{
    const int32_t id = GR_Surface_Create(4, 4, -1, 6);
    ASSERT_TRUE(GR_Surface_Exists(id));
    const uint64_t made = GR_Surface_GetWriteStamp(id);
    ASSERT_NE(made, 0u);
    RunUnit(self_, [&] {
        EXPECT_EQ(surface_write_stamp(Value(id)), made);
        for (const Value& other : {Value(), Value(-1), Value(id + 1), Value("surface"_s), Array(id)}) {
            EXPECT_EQ(surface_write_stamp(other), 0u);
        }
    });
}

TEST_F(KitSurfacesTest, FactsLastWhileTheirContentDoesAndTheOldestMakeRoom)
{
    const int32_t a = GR_Surface_Create(4, 4, -1, 6), b = GR_Surface_Create(4, 4, -1, 6),
                  c = GR_Surface_Create(4, 4, -1, 6);
    RunUnit(self_, [&] {
        SurfaceFacts<int, 2> facts;
        const auto fact = [&](int32_t id) {
            const int* known = facts.Find(Value(id));
            return known != nullptr ? *known : -1;
        };
        facts.Note(Value(a), 1);
        facts.Note(Value(b), 2);
        EXPECT_EQ(fact(a), 1);
        EXPECT_EQ(fact(b), 2);
        // A fact noted again for the same content replaces the old one and
        // takes no second place: both facts stay.
        facts.Note(Value(b), 5);
        EXPECT_EQ(fact(a), 1);
        EXPECT_EQ(fact(b), 5);
        // It has become the newest, so a new fact takes the other's place.
        facts.Note(Value(a), 6);
        facts.Note(Value(c), 3);
        EXPECT_EQ(fact(b), -1);
        EXPECT_EQ(fact(a), 6);
        EXPECT_EQ(fact(c), 3);
        // A value that names no surface is never noted.
        facts.Note(Value(-1), 7);
        EXPECT_EQ(fact(-1), -1);
        EXPECT_EQ(fact(a), 6);
        EXPECT_EQ(fact(c), 3);
    });
    // Made anew, a surface has another content, whatever number it takes.
    GR_Surface_Free(b, false);
    const int32_t again = GR_Surface_Create(4, 4, -1, 6);
    RunUnit(self_, [&] {
        SurfaceFacts<int, 2> facts;
        facts.Note(Value(again), 8);
        GR_Surface_Free(again, false);
        const int32_t third = GR_Surface_Create(4, 4, -1, 6);
        EXPECT_EQ(facts.Find(Value(third)), nullptr);
    });
}

} // namespace
