// A surface's write stamp through the kit: a surface's number reads the
// engine's stamp; any value that names no surface reads 0.

#include <gtest/gtest.h>

#include "engine/Files/Graphics/Graphics_Surface.h"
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

} // namespace
