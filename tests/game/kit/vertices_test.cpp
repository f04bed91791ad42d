// Whole vertices appended through the kit: a run of packed vertices lands
// after what the attribute writers wrote, byte for byte, and a value that
// names no buffer being written in a format of that vertex size is refused
// without a message.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Buffer/VertexFormat.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitSelfWorld;

Builtin vertex_format_begin{"vertex_format_begin"};
Builtin vertex_format_add_position{"vertex_format_add_position"};
Builtin vertex_format_add_colour{"vertex_format_add_colour"};
Builtin vertex_format_end{"vertex_format_end"};
Builtin vertex_create_buffer{"vertex_create_buffer"};
Builtin vertex_begin{"vertex_begin"};
Builtin vertex_end{"vertex_end"};
Builtin vertex_position{"vertex_position"};
Builtin vertex_argb{"vertex_argb"};
Builtin vertex_get_number{"vertex_get_number"};

class KitVerticesTest : public KitSelfWorld {
protected:
    // The two FreeAll calls name no buffer or format, so they empty stores that outlast the test;
    // without them what it made would still be there for the next one. They run before the base
    // tears its world down.
    void TearDown() override
    {
        VertexBuffer_FreeAll();
        VertexFormat_FreeAll();
        KitSelfWorld::TearDown();
    }
};

// Fields stand in the order the format adds its parts, position and then colour. Two floats and a
// 32-bit integer make 12 bytes with no padding, so sizeof(Packed) is also the vertex size.
struct Packed {
    float x, y;
    uint32_t argb;
};

TEST_F(KitVerticesTest, PackedVerticesFollowTheWrittenOnesAndBadTargetsAreRefused)
{
    RunUnit(self_, [&] {
        vertex_format_begin();
        vertex_format_add_position();
        vertex_format_add_colour();
        const Value format = vertex_format_end();
        const Value buffer = vertex_create_buffer();
        const Packed run[3] = {{1, 2, 0xFF0000FF}, {3, 4, 0x80FFFFFF}, {5, 6, 7}};

        EXPECT_FALSE(vertex_append(buffer, run, sizeof(Packed), 3)) << "not begun";
        vertex_begin(buffer, format);
        vertex_position(buffer, 10, 20);
        vertex_argb(buffer, 99);
        // Three vertices of 16 bytes would be 48 bytes, but run holds only 36, so the refusal has
        // to come before anything is read from it.
        EXPECT_FALSE(vertex_append(buffer, run, 16, 3)) << "another vertex size";
        EXPECT_FALSE(vertex_append(undefined, run, sizeof(Packed), 3));
        EXPECT_FALSE(vertex_append(Struct({}), run, sizeof(Packed), 3));
        EXPECT_TRUE(vertex_append(buffer, run, sizeof(Packed), 3));
        vertex_end(buffer);
        // One vertex from the writers plus three appended make four; the refused calls added
        // nothing.
        EXPECT_EQ(vertex_get_number(buffer).Real(), 4);

        Packed out[4];
        // The copy takes 4 * 12 = 48 bytes. The written vertex is out[0], so run[i] is looked for
        // at out[i + 1].
        std::memcpy(out, VertexBuffer_Get(buffer.Int())->data, sizeof out);
        EXPECT_EQ(out[0].x, 10);
        EXPECT_EQ(out[0].argb, 99u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(out[i + 1].x, run[i].x) << i;
            EXPECT_EQ(out[i + 1].y, run[i].y) << i;
            EXPECT_EQ(out[i + 1].argb, run[i].argb) << i;
        }
    });
}

} // namespace
