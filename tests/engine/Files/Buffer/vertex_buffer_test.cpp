// Vertex formats and vertex buffers through their built-ins, as scripts call
// them: format layouts and the builder's refusals, the validating writers'
// ordering rules and growth, release mode, the table, and the copies from
// engine buffers and between vertex buffers (byte for byte). Drawing and
// freezing need a device: tests/engine/Files/Graphics/vertex_submit_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Buffer/Buffer_Functions.h"
#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Buffer/VertexFormat.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Graphics/Graphics_Functions.h"
#include "tests/support/BuiltinCalls.h"

namespace {

using RuntimeTest::Real;

// Packs a handle as the built-ins expect it, with the type in the upper 32 bits and the index in
// the lower 32. Both halves go through uint32_t first, because a negative index widened directly
// would sign-extend and overwrite the type: index -1 must become 0xFFFFFFFF in the low half and
// nothing more.
RValue Ref(int32_t type, int32_t index)
{
    RValue v = RuntimeTest::Undefined();
    v.kind = KIND_REF;
    v.v64 = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32 | static_cast<uint32_t>(index));
    return v;
}

// Fixture for the tests below. Its helpers hand out bare indices and ids, and VB() and VF() turn
// those back into the typed handles scripts would pass. The format table, the vertex buffer table
// and the writer mode outlive a single test, so a test may rely on index 0 being free just because
// TearDown() empties them.
class VertexBufferTest : public BuiltinCallTest {
protected:
    void Register() override
    {
        Function_VertexFormat_Register();
        Function_VertexBuffer_Register();
        Buffer_RegisterBuiltins();
    }
    void TearDown() override
    {
        // The argument reads the other way round from the function's name: true selects the
        // validating writers and false the unchecked ones. Restoring it here keeps a test that
        // stopped halfway from leaving the next one without validation.
        VertexBuffer_SetReleaseMode(true);
        VertexBuffer_FreeAll();
        VertexFormat_FreeAll();
        Buffer_FreeAll();
        BuiltinCallTest::TearDown();
    }

    // A finished format of the adds named ("position", "colour", ...; or
    // {type, usage} customs through AddCustom before End).
    uint32_t Format(std::initializer_list<const char*> adds)
    {
        Call("vertex_format_begin");
        // The given name is the tail of a built-in's name, so "position" calls
        // vertex_format_add_position. The temporary string lives until the end of the full
        // expression, which keeps c_str() valid for the whole call.
        for (const char* add : adds) Call((std::string("vertex_format_add_") + add).c_str());
        return End();
    }
    // Closes whichever format is open, so tests can call it after adding custom elements by hand.
    // It takes the id from the low half of the handle after checking that the upper half says
    // vertex format.
    uint32_t End()
    {
        const RValue& handle = Call("vertex_format_end");
        EXPECT_EQ(handle.Kind(), KIND_REF);
        EXPECT_EQ(static_cast<int32_t>(handle.v64 >> 32), REFTYPE_VERTEX_FORMAT);
        return static_cast<uint32_t>(handle.v64);
    }
    int32_t Buffer() { return Index(Call("vertex_create_buffer")); }
    // Goes through the _ext built-in with an explicit size in bytes; the overload without an
    // argument uses the built-in's own default size.
    int32_t Buffer(double size) { return Index(Call("vertex_create_buffer_ext", {Real(size)})); }
    static int32_t Index(const RValue& handle)
    {
        // EXPECT rather than ASSERT, since ASSERT returns without a value and so cannot be used in
        // a function that returns one. A wrong type is reported and the test carries on with the
        // index.
        EXPECT_EQ(static_cast<int32_t>(handle.v64 >> 32), REFTYPE_VERTEX_BUFFER);
        return static_cast<int32_t>(handle.v64);
    }
    static RValue VB(int32_t index) { return Ref(REFTYPE_VERTEX_BUFFER, index); }
    static RValue VF(uint32_t id) { return Ref(REFTYPE_VERTEX_FORMAT, static_cast<int32_t>(id)); }

    // An engine buffer holding the bytes, all of them used.
    int32_t EngineBuffer(const std::vector<uint8_t>& bytes, int type = 1)
    {
        // Type 1 is the grow kind, which reads zeros past its end, and type 2 the wrap kind, which
        // goes round; the range copies below depend on that difference.
        const int32_t index = Buffer_Create(static_cast<int32_t>(bytes.size()), type, 1);
        IBuffer* b = Buffer_GetByIndex(index);
        std::memcpy(b->m_pData, bytes.data(), bytes.size());
        // The bytes were stored behind the buffer's back with memcpy, so the used size has to be
        // set by hand. The copies into vertex buffers treat it as the end of the source.
        b->m_UsedSize = static_cast<uint32_t>(bytes.size());
        return index;
    }
    // Bytes that step by 7 modulo 256. Because 7 is odd, no value returns within 256 bytes, so a
    // copy shifted by fewer than 256 bytes cannot match by accident. Seed 3 gives 3, 10, 17 and so
    // on.
    static std::vector<uint8_t> Pattern(size_t n, uint8_t seed)
    {
        std::vector<uint8_t> bytes(n);
        for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
        return bytes;
    }
    // Takes a snapshot of the raw block, so later writes or growth do not change the result. It
    // checks neither the index nor n: the buffer must exist and n must not exceed its capacity,
    // though it may exceed what was written.
    static std::vector<uint8_t> Data(int32_t index, size_t n)
    {
        const VertexBuffer* vb = VertexBuffer_Get(index);
        return std::vector<uint8_t>(vb->data, vb->data + n);
    }
};

// ---- formats ------------------------------------------------------------------------------

TEST_F(VertexBufferTest, FormatsPackTheirElementsWithoutGaps)
{
    const VertexFormat* f = VertexFormat_Find(Format({"position", "colour", "texcoord"}));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->elementCount, 3);
    // Position is two floats (8 bytes), colour four bytes and texcoord two floats, so the offsets
    // run 0, 8, 12 and the stride is 8 + 4 + 8 = 20.
    EXPECT_EQ(f->elements[0].offset, 0);
    EXPECT_EQ(f->elements[1].offset, 8);
    EXPECT_EQ(f->elements[2].offset, 12);
    EXPECT_EQ(f->stride, 20u);
    // One bit for each element, lowest first, so three elements give 0b111.
    EXPECT_EQ(f->elementMask, 7u);
    // Bits 1, 2 and 4 are set, one for each usage in the format; colour is usage 2, as the info
    // test below also reads back.
    EXPECT_EQ(f->usageMask, 0b10110u);
    // Ids carry this high bit. The small numbers that other tests use as ids naming nothing, such
    // as 5 and 12345, lack it and so cannot collide with a real format.
    EXPECT_EQ(f->id & 0x1000000, 0x1000000);

    // Texture coordinates count their semantic index; blend weights travel
    // as texture coordinates.
    Call("vertex_format_begin");
    Call("vertex_format_add_texcoord");
    // This spelling is a registered built-in too, and it must continue the same count of semantic
    // indices as the one above.
    Call("vertex_format_add_textcoord");
    Call("vertex_format_add_custom", {Real(4), Real(5)});
    const VertexFormat* t = VertexFormat_Find(End());
    ASSERT_NE(t, nullptr);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t->descs[i].usage, VertexUsage_TexCoord);
        EXPECT_EQ(t->descs[i].semanticIndex, i);
    }
    // The two texcoords take 8 bytes each, which leaves 16 for the custom element of type 4.
    EXPECT_EQ(t->stride, 32u);
}

TEST_F(VertexBufferTest, TheBuilderRefusesWhatItCannotDo)
{
    // With no format open, the adds and the end are each refused with their own message. The
    // custom add gets legal arguments here, so that the missing format is the one thing wrong.
    EXPECT_EQ(Error("vertex_format_add_normal"), "vertex_format_add_normal(): haven't started a new format.");
    EXPECT_EQ(Error("vertex_format_add_custom", {Real(1), Real(1)}),
              "vertex_format_add_custom(): haven't started a new format.");
    EXPECT_EQ(Error("vertex_format_end"), "vertex_format_end(): Can't end format, you haven't started one yet.");
    Call("vertex_format_begin");
    // A second begin is refused and the open format survives it; the adds that follow go into that
    // first format.
    EXPECT_EQ(Error("vertex_format_begin"),
              "vertex_format_begin(): Can't start a new format, still creating another one.");
    // Each call has one bad argument and one good one, so the message shows which check fired.
    // Type 6 and usage 12 are accepted in a later test, which places 7 and 15 outside the legal
    // values.
    EXPECT_EQ(Error("vertex_format_add_custom", {Real(7), Real(1)}), "vertex_format_add_custom(): illegal types");
    EXPECT_EQ(Error("vertex_format_add_custom", {Real(1), Real(15)}), "vertex_format_add_custom(): illegal usage");
    // Exactly 32 adds must succeed after the two refused ones, which shows that a refused add uses
    // up no element. Thirty-two is also the number of bits in elementMask, one for each element.
    for (int i = 0; i < 32; ++i) Call("vertex_format_add_normal");
    EXPECT_EQ(Error("vertex_format_add_normal"), "vertex_format_add_normal(): Too many elements");
    EXPECT_EQ(Error("vertex_format_add_custom", {Real(1), Real(1)}), "vertex_format_add_custom(): Too many elements");
    // Running into the limit does not spoil the format: it can still be ended and holds the 32
    // elements accepted before the refusals.
    const VertexFormat* f = VertexFormat_Find(End());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->elementCount, 32);
    EXPECT_EQ(f->elementMask, 0xFFFFFFFFu);
    // Ending closed the builder, so a second end finds nothing open and gives the same message as
    // one without any begin.
    EXPECT_EQ(Error("vertex_format_end"), "vertex_format_end(): Can't end format, you haven't started one yet.");
}

TEST_F(VertexBufferTest, IdenticalFormatsGetTheirOwnIdsAndCompareEqual)
{
    const uint32_t a = Format({"position_3d", "color"});
    const uint32_t b = Format({"position_3d", "color"});
    const uint32_t c = Format({"position_3d", "normal"});
    EXPECT_NE(a, b);
    // Equality looks at the layout and not at the id. Copies between vertex buffers lean on this
    // when the two buffers were written with separately made formats.
    EXPECT_TRUE(VertexFormat_Equal(VertexFormat_Find(a), VertexFormat_Find(b)));
    EXPECT_FALSE(VertexFormat_Equal(VertexFormat_Find(a), VertexFormat_Find(c)));
}

TEST_F(VertexBufferTest, InfoDescribesTheFormatUntilItIsDeleted)
{
    const uint32_t id = Format({"position", "colour"});
    RValue& info = Call("vertex_format_get_info", {VF(id)});
    // An assertion, because pObj is read next and means something only when the value is a struct.
    ASSERT_EQ(info.Kind(), KIND_STRUCT);
    // The stride is 8 bytes of position plus 4 of colour. The struct's numbers are compared as
    // reals, the way a script sees them.
    EXPECT_EQ(ZQObjectBase_FindSlotByName(info.pObj, "stride")->val, 12.0);
    EXPECT_EQ(ZQObjectBase_FindSlotByName(info.pObj, "num_elements")->val, 2.0);
    const RValue* elements = ZQObjectBase_FindSlotByName(info.pObj, "elements");
    // Both the pointer and the kind are checked before pArray is touched; a failure ends the test
    // here instead of crashing it.
    ASSERT_TRUE(elements != nullptr && elements->Kind() == KIND_ARRAY);
    ASSERT_EQ(elements->pArray->length, 2);
    const RValue& colour = elements->pArray->elements[1];
    ASSERT_EQ(colour.Kind(), KIND_STRUCT);
    EXPECT_EQ(ZQObjectBase_FindSlotByName(colour.pObj, "type")->val, 5.0);
    EXPECT_EQ(ZQObjectBase_FindSlotByName(colour.pObj, "usage")->val, 2.0);
    EXPECT_EQ(ZQObjectBase_FindSlotByName(colour.pObj, "size")->val, 4.0);
    EXPECT_EQ(ZQObjectBase_FindSlotByName(colour.pObj, "offset")->val, 8.0);

    EXPECT_TRUE(Call("vertex_format_exists", {VF(id)}).val != 0);
    Call("vertex_format_delete", {VF(id)});
    EXPECT_FALSE(Call("vertex_format_exists", {VF(id)}).val != 0);
    // Asking about a deleted format gives undefined and no error, unlike the vertex_begin call
    // further down that names an unknown format and is refused.
    EXPECT_EQ(Call("vertex_format_get_info", {VF(id)}).Kind(), KIND_UNDEFINED);
    Call("vertex_format_delete", {VF(id)}); // an id naming nothing is ignored
}

// ---- writing -------------------------------------------------------------------------------

TEST_F(VertexBufferTest, OutOfOrderWritesWarnOnceAndStoreTheSameBytes)
{
    const uint32_t format = Format({"position", "colour"});
    const int32_t inOrder = Buffer(), outOfOrder = Buffer();
    Call("vertex_begin", {VB(inOrder), VF(format)});
    Call("vertex_position", {VB(inOrder), Real(1.5), Real(-2)});
    Call("vertex_colour", {VB(inOrder), Real(0x112233), Real(1)});
    Call("vertex_end", {VB(inOrder)});
    // An empty log after the ordered writes proves that the warning checked below comes from the
    // second buffer.
    EXPECT_EQ(RuntimeTest::Logged, "");

    Call("vertex_begin", {VB(outOfOrder), VF(format)});
    // Colour comes while position, declared before it, is still unwritten, and that is what
    // triggers the warning. The position call then fills the gap at offset 0. The whole log is
    // compared, so a second warning would fail the test.
    Call("vertex_colour", {VB(outOfOrder), Real(0x112233), Real(1)});
    Call("vertex_position", {VB(outOfOrder), Real(1.5), Real(-2)});
    Call("vertex_end", {VB(outOfOrder)});
    EXPECT_EQ(RuntimeTest::Logged, "warning - vertex_colour - vertex buffer is being filled out of order, should be "
                                   "filled in same order as format declaration\n");
    EXPECT_EQ(Data(inOrder, 12), Data(outOfOrder, 12));
    // The colour value is stored low byte first: 0x112233 becomes 33 22 11, and alpha 1 follows as
    // FF. It starts at byte 8, after the two floats of the position.
    const uint8_t colour[4] = {0x33, 0x22, 0x11, 0xFF};
    EXPECT_EQ(std::memcmp(Data(inOrder, 12).data() + 8, colour, 4), 0);
    EXPECT_EQ(Call("vertex_get_number", {VB(outOfOrder)}).val, 1.0);
}

TEST_F(VertexBufferTest, TheValidatingWritersRefuseMisuse)
{
    const uint32_t format = Format({"position", "colour"});
    const int32_t vb = Buffer();
    // The buffer exists but was not begun. The next call drops an argument on the same buffer and
    // gets the argument count message, so the count is checked before the writing state.
    EXPECT_EQ(Error("vertex_position", {VB(vb), Real(0), Real(0)}),
              "VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
    EXPECT_EQ(Error("vertex_position", {VB(vb), Real(0)}), "VERTEX BUILDER: Illegal argument count");
    // vb is the one buffer in the table, so vb + 1 names an empty slot.
    EXPECT_EQ(Error("vertex_position", {VB(vb + 1), Real(0), Real(0)}),
              "VERTEX BUILDER: Illegal vertex buffer specified.");
    EXPECT_EQ(Error("vertex_begin", {VB(vb), VF(12345)}), "Illegal vertex format specified");
    // The refused begin just above left nothing half started, so this one succeeds on the same
    // buffer.
    Call("vertex_begin", {VB(vb), VF(format)});
    EXPECT_EQ(Error("vertex_normal", {VB(vb), Real(0), Real(0), Real(0)}),
              "VERTEX BUILDER: Vertex format does not contain selected type.\n\n");
    Call("vertex_position", {VB(vb), Real(0), Real(0)});
    // The format has a single position element and this vertex already has it. Until the colour is
    // written there is no next vertex for a second position to go to.
    EXPECT_EQ(Error("vertex_position", {VB(vb), Real(0), Real(0)}),
              "VERTEX BUILDER: element already written, must write the whole vertex first\n\n");
    EXPECT_EQ(Error("vertex_end", {VB(vb)}), "Must finish writing vertex before end.");
    // Still writing: the vertex can be finished and ended.
    Call("vertex_argb", {VB(vb), Real(0x80FF0000)});
    Call("vertex_end", {VB(vb)});
    EXPECT_EQ(Call("vertex_get_number", {VB(vb)}).val, 1.0);
    // These built-ins each word a missing buffer differently, and the texts are compared exactly,
    // so a change to any of the messages shows up here.
    EXPECT_EQ(Error("vertex_get_number", {VB(vb + 3)}), "vertex_get_number: specified vertex buffer doesn't exists");
    EXPECT_EQ(Error("vertex_get_buffer_size", {VB(vb + 3)}), "Vertex Buffer index is out of range");
    EXPECT_EQ(Error("vertex_delete_buffer", {VB(vb + 3)}), "vertex_delete_buffer: Invalid vertex buffer specified");
    EXPECT_EQ(Error("vertex_create_buffer", {Real(1)}), "vertex_create_buffer: Illegal argument count");

    // The format went away while a buffer was being written.
    Call("vertex_begin", {VB(vb), VF(format)});
    Call("vertex_format_delete", {VF(format)});
    // The buffer holds its format by id, so a write after the deletion finds that the id names
    // nothing and reports it instead of using a freed format.
    EXPECT_EQ(Error("vertex_position", {VB(vb), Real(0), Real(0)}), "VERTEX BUILDER: vertex format invalid\n\n");
}

TEST_F(VertexBufferTest, RepeatedElementsFillInOrderAndTypedWritersIgnoreUsage)
{
    // The layout is two texcoords at bytes 0-7 and 8-15, four bytes at 16-19 and one float at
    // 20-23, for a stride of 24.
    Call("vertex_format_begin");
    Call("vertex_format_add_texcoord");
    Call("vertex_format_add_texcoord");
    Call("vertex_format_add_custom", {Real(6), Real(8)});
    Call("vertex_format_add_custom", {Real(1), Real(12)});
    const uint32_t format = End();
    const int32_t vb = Buffer();
    Call("vertex_begin", {VB(vb), VF(format)});
    Call("vertex_texcoord", {VB(vb), Real(1), Real(2)});
    // A second texcoord in one vertex is legal here because the format declares two: it goes to
    // the next unwritten one, at byte 8. With a single such element it would be refused as already
    // written.
    Call("vertex_texcoord", {VB(vb), Real(3), Real(4)});
    // The typed writers look for an unwritten element of their type and disregard its usage.
    // Values outside a byte wrap instead of clamping: 258 becomes 2 and -1 becomes 0xFF.
    Call("vertex_ubyte4", {VB(vb), Real(1), Real(258), Real(-1), Real(255)});
    Call("vertex_float1", {VB(vb), Real(0.25)});
    Call("vertex_end", {VB(vb)});
    const std::vector<uint8_t> data = Data(vb, 24);
    float f[4];
    // The four floats cover both texcoords, so f[0] is the first value of the first call and f[3]
    // the last value of the second.
    std::memcpy(f, data.data(), 16);
    EXPECT_EQ(f[0], 1.0f);
    EXPECT_EQ(f[3], 4.0f);
    EXPECT_EQ(data[16], 1);
    EXPECT_EQ(data[17], 2);
    EXPECT_EQ(data[18], 0xFF);
    EXPECT_EQ(data[19], 255);
    float last;
    std::memcpy(&last, data.data() + 20, 4);
    EXPECT_EQ(last, 0.25f);
}

TEST_F(VertexBufferTest, ColourAlphaBecomesATruncatedByte)
{
    const uint32_t format = Format({"colour"});
    // Alpha is limited to 0..1, multiplied by 255 and cut down, not rounded: 0.5 gives 127.5 and
    // so 127, and 0.999 gives 254.745 and so 254. NaN must land on 0, since converting it straight
    // to an integer is undefined in C++.
    const struct {
        double alpha;
        uint8_t byte;
    } cases[] = {{1.0, 255}, {0.5, 127}, {-1.0, 0}, {2.0, 255}, {NAN, 0}, {0.999, 254}};
    const int32_t vb = Buffer();
    Call("vertex_begin", {VB(vb), VF(format)});
    // Colour is the format's sole element, so each call completes a vertex and case i ends up in
    // bytes 4i to 4i + 3, with alpha last.
    for (const auto& c : cases) Call("vertex_colour", {VB(vb), Real(0xABCDEF), Real(c.alpha)});
    Call("vertex_end", {VB(vb)});
    const std::vector<uint8_t> data = Data(vb, 4 * std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(data[4 * i + 3], cases[i].byte) << cases[i].alpha;
        EXPECT_EQ(data[4 * i], 0xEF);
    }
}

TEST_F(VertexBufferTest, BuffersGrowByHalfTheirSizeAndAVertex)
{
    const uint32_t format = Format({"position", "colour", "texcoord"});
    const int32_t vb = Buffer(10);
    // A requested size of 10 is raised to the smallest block, 256 bytes.
    EXPECT_EQ(Call("vertex_get_buffer_size", {VB(vb)}).val, 256.0);
    Call("vertex_begin", {VB(vb), VF(format)});
    uint32_t expected = 256;
    for (int i = 0; i < 100; ++i) {
        // Mirrors the growth rule: when the next 20-byte vertex does not fit, the block gains one
        // stride plus half its old size, in whole bytes. Vertex 12 needs 260 bytes, so 256 becomes
        // 256 + 20 + 128 = 404; after that come 626, 959, 1458 and 2207.
        if (expected < uint32_t(i) * 20 + 20) expected = expected + 20 + expected / 2;
        Call("vertex_position", {VB(vb), Real(i), Real(-i)});
        Call("vertex_colour", {VB(vb), Real(i), Real(1)});
        Call("vertex_texcoord", {VB(vb), Real(0.5), Real(i)});
    }
    Call("vertex_end", {VB(vb)});
    // Guards the test itself: 100 vertices take 2000 bytes, so the computed size must have gone
    // past that for the comparison to mean anything.
    EXPECT_GT(expected, 2000u);
    EXPECT_EQ(Call("vertex_get_buffer_size", {VB(vb)}).val, double(expected));
    EXPECT_EQ(Call("vertex_get_number", {VB(vb)}).val, 100.0);
    float last[2];
    // The last vertex starts at 99 * 20 = 1980, which was written after the final growth, so its
    // position also shows that the write offset survived the moves.
    std::memcpy(last, Data(vb, 2000).data() + 99 * 20, 8);
    EXPECT_EQ(last[0], 99.0f);
    EXPECT_EQ(last[1], -99.0f);

    // A negative size is a small one, not four gigabytes.
    EXPECT_EQ(Call("vertex_get_buffer_size", {VB(Buffer(-1e9))}).val, 256.0);
    // Error() gives "<not thrown>" when the call succeeds. The test asks just that a size of 1e12
    // is refused, whatever the wording.
    EXPECT_NE(Error("vertex_create_buffer_ext", {Real(1e12)}), "<not thrown>");
}

TEST_F(VertexBufferTest, TheTableDoublesWhenFullAndReusesTheLowestSlot)
{
    // Indices start at 0 and run upwards because the fixture emptied the table. The first 32 fit
    // without growth, so the capacity is still 32 afterwards, and the 33rd buffer doubles it.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(Buffer(), i);
    int32_t last = 0, capacity = 0;
    VertexBuffer_CountLive(&last, &capacity);
    EXPECT_EQ(capacity, 32);
    EXPECT_EQ(Buffer(), 32);
    EXPECT_EQ(VertexBuffer_CountLive(&last, &capacity), 33);
    EXPECT_EQ(capacity, 64);
    Call("vertex_delete_buffer", {VB(5)});
    EXPECT_FALSE(Call("vertex_buffer_exists", {VB(5)}).val != 0);
    EXPECT_TRUE(Call("vertex_buffer_exists", {VB(6)}).val != 0);
    // A negative index is answered with false and raises no error.
    EXPECT_FALSE(Call("vertex_buffer_exists", {VB(-1)}).val != 0);
    // Slot 5 was freed while 33 and above were also empty, and the new buffer has to take the
    // lowest. An index kept by a script after deletion can therefore come to name a different
    // buffer.
    EXPECT_EQ(Buffer(), 5);
}

TEST_F(VertexBufferTest, ReleaseModeWritesInCallOrderWithoutChecks)
{
    const uint32_t format = Format({"position", "colour"});
    const int32_t vb = Buffer();
    // False switches to the unchecked writers. They place each value at the current write position
    // and do not look up which element it belongs to.
    VertexBuffer_SetReleaseMode(false);
    Call("vertex_begin", {VB(vb), VF(format)});
    Call("vertex_colour", {VB(vb), Real(0x0000FF), Real(1)});
    Call("vertex_position", {VB(vb), Real(3), Real(4)});
    Call("vertex_end", {VB(vb)});
    EXPECT_EQ(RuntimeTest::Logged, "");
    const std::vector<uint8_t> data = Data(vb, 12);
    // The colour call came first, so its four bytes sit at 0-3 and the position follows at 4-11.
    // This is the opposite of the validating writers, which moved both to their declared places.
    EXPECT_EQ(data[0], 0xFF); // the colour where the position belongs
    EXPECT_EQ(data[3], 0xFF);
    float x;
    std::memcpy(&x, data.data() + 4, 4);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(Call("vertex_get_number", {VB(vb)}).val, 1.0);

    // Values larger than the format's vertex never write past the block,
    // and buffers that are not being written are left alone.
    const uint32_t small = Format({"position"});
    const int32_t tiny = Buffer(1);
    Call("vertex_begin", {VB(tiny), VF(small)});
    // The format has 8 bytes to a vertex but each call stores 16, so making room by stride alone
    // would fall short. The capacity must cover 200 * 16 = 3200 bytes.
    for (int i = 0; i < 200; ++i) Call("vertex_float4", {VB(tiny), Real(i), Real(i), Real(i), Real(i)});
    EXPECT_GE(VertexBuffer_Get(tiny)->capacity, 200u * 16);
    Call("vertex_end", {VB(tiny)});
    // With the buffer ended, this write must be dropped. The next two calls, one on an index with
    // no buffer and one lacking its coordinates, are dropped as well, without an error.
    Call("vertex_float4", {VB(tiny), Real(1), Real(2), Real(3), Real(4)});
    Call("vertex_position", {VB(99), Real(1), Real(2)});
    Call("vertex_position", {VB(tiny)});
    // One call completes the single-element vertex, so the count is 200. Dividing the 3200 stored
    // bytes by the stride of 8 would have given 400.
    EXPECT_EQ(Call("vertex_get_number", {VB(tiny)}).val, 200.0);
    // The plain entry points take a bare index without a handle, so they must themselves cope with
    // one below zero or past the end of the table.
    Vertex_Position(-1, 1, 2);
    Vertex_Position(1000, 1, 2);

    // The same kind of write that was dropped in silence a moment ago raises an error again once
    // validation is back on.
    VertexBuffer_SetReleaseMode(true);
    EXPECT_EQ(Error("vertex_position", {VB(tiny), Real(1), Real(2)}),
              "VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
}

TEST_F(VertexBufferTest, CompiledCodeWritesThroughPlainEntries)
{
    const uint32_t format = Format({"position_3d", "normal", "colour", "texcoord"});
    const int32_t vb = Buffer();
    // These functions are called directly with numbers, with no built-in or argument array in
    // between. The layout is position at 0-11, normal at 12-23, colour at 24-27 and texcoord at
    // 28-35.
    Vertex_Begin(vb, format);
    Vertex_Position3D(vb, 1, 2, 3);
    Vertex_Normal(vb, 0, 0, -1);
    Vertex_Colour(vb, 0x010203, 0.5);
    Vertex_Texcoord(vb, 0.25f, 0.75f);
    Vertex_End(vb);
    EXPECT_EQ(VertexBuffer_Get(vb)->vertexCount, 1);
    const std::vector<uint8_t> data = Data(vb, 36);
    // Byte 24 is the low byte of 0x010203 and byte 27 is the alpha, 0.5 cut down to 127. The float
    // at 32 is the second texture coordinate.
    EXPECT_EQ(data[24], 3);
    EXPECT_EQ(data[27], 127);
    float v;
    std::memcpy(&v, data.data() + 32, 4);
    EXPECT_EQ(v, 0.75f);
    // The call is wrapped in a lambda because Error() works by built-in name, while this is a
    // direct C++ call.
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Vertex_Begin(vb + 1, format); }), "Illegal vertex buffer specified");
}

TEST_F(VertexBufferTest, WholeVerticesAppendAfterTheCompleteOnesInBothWriterModes)
{
    const uint32_t format = Format({"position", "colour"});
    // Must match the format byte for byte: two floats at 0-7 and a 32-bit colour at 8-11, 12 bytes
    // without padding. Both the appends and the read back treat it as raw memory.
    struct Packed {
        float x, y;
        uint32_t colour;
    };
    const Packed two[2] = {{1, 2, 0x11223344}, {5, 6, 0x55667788}};
    for (const bool validating : {true, false}) {
        SCOPED_TRACE(validating ? "validating writers" : "release-mode writers");
        VertexBuffer_SetReleaseMode(validating);
        const int32_t vb = Buffer(1); // grows for the append
        Call("vertex_begin", {VB(vb), VF(format)});
        Call("vertex_position", {VB(vb), Real(9), Real(8)});
        Call("vertex_argb", {VB(vb), Real(0x01020304)});
        // Appending is allowed here because the vertex before it is complete. The element writes
        // after it must carry on behind the two appended vertices, which gives 1 + 2 + 1 = 4 in
        // call order.
        EXPECT_TRUE(VertexBuffer_AppendVertices(vb, two, sizeof(Packed), 2));
        Call("vertex_position", {VB(vb), Real(7), Real(6)});
        Call("vertex_argb", {VB(vb), Real(0x0A0B0C0D)});
        Call("vertex_end", {VB(vb)});
        EXPECT_EQ(RuntimeTest::Logged, "");
        EXPECT_EQ(Call("vertex_get_number", {VB(vb)}).val, 4.0);
        Packed out[4];
        std::memcpy(out, VertexBuffer_Get(vb)->data, sizeof out);
        const Packed want[4] = {{9, 8, 0x01020304}, two[0], two[1], {7, 6, 0x0A0B0C0D}};
        // Fields are compared one at a time so that a failure names the vertex and the member.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(out[i].x, want[i].x) << i;
            EXPECT_EQ(out[i].y, want[i].y) << i;
            EXPECT_EQ(out[i].colour, want[i].colour) << i;
        }
    }
}

TEST_F(VertexBufferTest, AppendingRefusesWhatItCannotPlaceAndWritesNothing)
{
    const uint32_t format = Format({"position", "colour"});
    // Room for two vertices of zeros. Calls that claim more than that have to be refused before
    // the source is read.
    const float bytes[6] = {};
    const int32_t vb = Buffer();
    EXPECT_FALSE(VertexBuffer_AppendVertices(vb, bytes, 12, 1)); // not begun
    Call("vertex_begin", {VB(vb), VF(format)});
    // The vertex size passed in must equal the stride of the format being written, 12 here.
    EXPECT_FALSE(VertexBuffer_AppendVertices(vb, bytes, 8, 1)); // another vertex size
    EXPECT_FALSE(VertexBuffer_AppendVertices(vb + 7, bytes, 12, 1));
    EXPECT_FALSE(VertexBuffer_AppendVertices(-1, bytes, 12, 1));
    Call("vertex_position", {VB(vb), Real(1), Real(2)});
    EXPECT_FALSE(VertexBuffer_AppendVertices(vb, bytes, 12, 1)); // a vertex half written
    // Completes the vertex, so the refusal that follows is due to the size alone.
    Call("vertex_argb", {VB(vb), Real(3)});
    // The request is 0x7FFFFFFF * 12 bytes, more than 32 bits can hold, so it has to be turned
    // down before any growth or copying.
    EXPECT_FALSE(VertexBuffer_AppendVertices(vb, bytes, 12, 0x7FFFFFFF)); // past the largest block
    // Appending zero vertices counts as success and changes nothing.
    EXPECT_TRUE(VertexBuffer_AppendVertices(vb, bytes, 12, 0));
    Call("vertex_end", {VB(vb)});
    EXPECT_FALSE(VertexBuffer_AppendVertices(vb, bytes, 12, 1)); // ended
    // The one vertex is the one written by element. The refusals report through their return value
    // and leave the log empty.
    EXPECT_EQ(Call("vertex_get_number", {VB(vb)}).val, 1.0);
    EXPECT_EQ(RuntimeTest::Logged, "");
}

// A new block is cleared only when something other than appends reaches
// it: what was never written must still read as zero, also in a block the
// allocator hands back from a buffer just freed with other bytes in it.
TEST_F(VertexBufferTest, BytesNeverWrittenReadAsZeroAfterAppends)
{
    const uint32_t format = Format({"position", "colour"});
    constexpr uint32_t kCapacity = 1200; // 100 vertices of 12 bytes
    const std::vector<uint8_t> dirty = Pattern(kCapacity, 1);
    const std::vector<uint8_t> vertex = Pattern(12, 200);
    // Fills a buffer to its last byte, deletes it and creates another of the same size, which
    // makes it likely that the allocator returns the same memory with the old bytes in it. The new
    // buffer is returned still open with two vertices, 24 bytes, appended, so the caller has to
    // end it.
    auto dirty_then_new = [&] {
        const int32_t old = Buffer(kCapacity);
        Call("vertex_begin", {VB(old), VF(format)});
        EXPECT_TRUE(VertexBuffer_AppendVertices(old, dirty.data(), 12, kCapacity / 12));
        Call("vertex_end", {VB(old)});
        Call("vertex_delete_buffer", {VB(old)});
        const int32_t vb = Buffer(kCapacity);
        Call("vertex_begin", {VB(vb), VF(format)});
        EXPECT_TRUE(VertexBuffer_AppendVertices(vb, vertex.data(), 12, 1));
        EXPECT_TRUE(VertexBuffer_AppendVertices(vb, vertex.data(), 12, 1));
        return vb;
    };
    const auto zero = [](uint8_t b) { return b == 0; };
    {
        SCOPED_TRACE("the block past the appended vertices");
        const int32_t vb = dirty_then_new();
        Call("vertex_end", {VB(vb)});
        // Reads the whole block, far past the two vertices. By this point the tail must have been
        // cleared, or the pattern from the deleted buffer could show through.
        const std::vector<uint8_t> data = Data(vb, kCapacity);
        // Checks the second appended vertex, at bytes 12-23, next to where the zeros begin:
        // clearing must not eat into appended data.
        EXPECT_TRUE(std::equal(vertex.begin(), vertex.end(), data.begin() + 12));
        EXPECT_TRUE(std::all_of(data.begin() + 24, data.end(), zero));
        Call("vertex_delete_buffer", {VB(vb)});
    }
    {
        SCOPED_TRACE("a gap left by an update past the end, read back by a built-in");
        const int32_t vb = dirty_then_new();
        Call("vertex_end", {VB(vb)});
        const RValue source = Buffer_MakeHandle(EngineBuffer(vertex));
        // Twelve bytes land at offset 60, the start of vertex 5, while the data ended at 24. Bytes
        // 24-59 become three vertices nobody wrote, and the count jumps from 2 to 6, which makes
        // 72 bytes.
        Call("vertex_update_buffer_from_buffer", {VB(vb), Real(60), source});
        ASSERT_EQ(Call("vertex_get_number", {VB(vb)}).val, 6.0);
        const RValue& copy = Call("buffer_create_from_vertex_buffer", {VB(vb), Real(1), Real(1)});
        const IBuffer* b = Buffer_GetByIndex(static_cast<int32_t>(copy.v64));
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->m_UsedSize, 72u);
        EXPECT_TRUE(std::all_of(b->m_pData + 24, b->m_pData + 60, zero));
        EXPECT_TRUE(std::equal(vertex.begin(), vertex.end(), b->m_pData + 60));
        Call("vertex_delete_buffer", {VB(vb)});
    }
    {
        SCOPED_TRACE("a block grown under the appends");
        const int32_t vb = dirty_then_new();
        const std::vector<uint8_t> more = Pattern(kCapacity, 77);
        // 24 bytes are in use and 1200 more are added, so 1224 bytes cannot fit in 1200 and the
        // block has to grow with appends as its sole writers.
        EXPECT_TRUE(VertexBuffer_AppendVertices(vb, more.data(), 12, kCapacity / 12));
        Call("vertex_end", {VB(vb)});
        const VertexBuffer* v = VertexBuffer_Get(vb);
        // Requires spare room behind the data; without it the check for zeros at the end would
        // pass on an empty range.
        ASSERT_GT(v->capacity, kCapacity + 24);
        const std::vector<uint8_t> data = Data(vb, v->capacity);
        EXPECT_TRUE(std::equal(more.begin(), more.end(), data.begin() + 24));
        EXPECT_TRUE(std::all_of(data.begin() + 24 + kCapacity, data.end(), zero));
    }
    EXPECT_EQ(RuntimeTest::Logged, "");
}

// Vertices made in the buffer's own room and handed over: the buffer ends
// as appends of the same bytes leave it, room that is not handed over reads
// as zero, and room is refused wherever an append would be refused, would
// grow the buffer, or would cover bytes already there to be read.
TEST_F(VertexBufferTest, VerticesMadeInPlaceEndAsAppendsOfTheSameBytes)
{
    const uint32_t format = Format({"position", "colour"});
    constexpr uint32_t kCapacity = 1200; // 100 vertices of 12 bytes
    const std::vector<uint8_t> three = Pattern(36, 5), two = Pattern(24, 90);
    // Every buffer from here has room for exactly 100 vertices and is open for writing, so the
    // number still free can be counted exactly.
    auto begun = [&] {
        const int32_t vb = Buffer(kCapacity);
        Call("vertex_begin", {VB(vb), VF(format)});
        return vb;
    };
    const int32_t appended = begun(), made = begun();
    ASSERT_TRUE(VertexBuffer_AppendVertices(appended, three.data(), 12, 3));
    ASSERT_TRUE(VertexBuffer_AppendVertices(appended, two.data(), 12, 2));
    for (const std::vector<uint8_t>* run : {&three, &two}) {
        // More room than is handed over: the rest is stored into and dropped.
        uint8_t* room = VertexBuffer_ReserveVertices(made, 12, 5);
        ASSERT_NE(room, nullptr);
        // Spoils all five reserved vertices before the real ones are copied in. After the second
        // pass the marker remains in bytes 60-95, which were not committed, and the comparison
        // after vertex_end needs those to be zero.
        std::memset(room, 0xEE, 60);
        std::memcpy(room, run->data(), run->size());
        // Committing fewer vertices than were reserved is normal: 3 of 5 in the first pass and 2
        // of 5 in the second. The next room starts right after the committed ones, at byte 36 and
        // then 60.
        ASSERT_TRUE(VertexBuffer_CommitVertices(made, 12, static_cast<uint32_t>(run->size() / 12)));
    }
    // Five of the 100 vertices are in use, so 95 is the largest request that fits. This room is
    // left uncommitted, and the count of 5 below shows that reserving alone adds nothing.
    EXPECT_NE(VertexBuffer_ReserveVertices(made, 12, 95), nullptr);
    EXPECT_EQ(VertexBuffer_ReserveVertices(made, 12, 96), nullptr) << "only room the block has";
    Call("vertex_end", {VB(appended)});
    Call("vertex_end", {VB(made)});
    EXPECT_EQ(Call("vertex_get_number", {VB(made)}).val, 5.0);
    // Compares the full capacity and not just the 60 bytes in use, so leftover marker bytes or a
    // differently treated tail would fail.
    EXPECT_EQ(Data(made, kCapacity), Data(appended, kCapacity));
    EXPECT_TRUE(std::all_of(VertexBuffer_Get(made)->data + 60, VertexBuffer_Get(made)->data + kCapacity,
                            [](uint8_t b) { return b == 0; }));

    const int32_t other = Buffer(kCapacity);
    EXPECT_EQ(VertexBuffer_ReserveVertices(other, 12, 1), nullptr) << "not begun";
    Call("vertex_begin", {VB(other), VF(format)});
    EXPECT_EQ(VertexBuffer_ReserveVertices(other, 8, 1), nullptr) << "another vertex size";
    EXPECT_EQ(VertexBuffer_ReserveVertices(-1, 12, 1), nullptr);
    Call("vertex_position", {VB(other), Real(1), Real(2)});
    EXPECT_EQ(VertexBuffer_ReserveVertices(other, 12, 1), nullptr) << "a vertex half written";
    EXPECT_FALSE(VertexBuffer_CommitVertices(other, 12, 1)) << "a vertex half written";
    Call("vertex_argb", {VB(other), Real(3)});
    // The vertex is complete again, yet room is still refused: an element write has already had
    // the block cleared, so stores that are later dropped would no longer be wiped to zero.
    EXPECT_EQ(VertexBuffer_ReserveVertices(other, 12, 1), nullptr) << "a block the writers have cleared";
    Call("vertex_end", {VB(other)});
    const int32_t fresh = begun();
    // An untouched block may be handed out to its last byte, 100 * 12 = 1200. One vertex more
    // would need growth, which an append would do but a reservation does not.
    EXPECT_NE(VertexBuffer_ReserveVertices(fresh, 12, 100), nullptr);
    EXPECT_EQ(VertexBuffer_ReserveVertices(fresh, 12, 101), nullptr) << "would grow the block";
    Call("vertex_end", {VB(fresh)});
    EXPECT_FALSE(VertexBuffer_CommitVertices(fresh, 12, 1)) << "ended";
    // Written again from its start: the old vertices are bytes to be read.
    Call("vertex_begin", {VB(made), VF(format)});
    EXPECT_EQ(VertexBuffer_ReserveVertices(made, 12, 1), nullptr) << "over vertices already there";
    EXPECT_FALSE(VertexBuffer_CommitVertices(made, 12, 1));
    // An append may still overwrite the old vertices, since it copies finished bytes and leaves no
    // room half filled.
    ASSERT_TRUE(VertexBuffer_AppendVertices(made, two.data(), 12, 2));
    Call("vertex_end", {VB(made)});
    // Beginning again did not erase the earlier data. The new pair covers vertices 0 and 1, the
    // last 12 bytes of the first run stay at vertex 2, and the second run stays at vertices 3 and
    // 4: 24 + 12 + 24 = 60 bytes.
    EXPECT_EQ(Data(made, 60), [&] {
        std::vector<uint8_t> want = two;
        want.insert(want.end(), three.begin() + 24, three.end());
        want.insert(want.end(), two.begin(), two.end());
        return want;
    }());
    EXPECT_EQ(RuntimeTest::Logged, "");
}

// ---- copies ---------------------------------------------------------------------------------

TEST_F(VertexBufferTest, BuffersMadeFromEngineBuffersHoldTheirBytes)
{
    Call("vertex_format_begin");
    Call("vertex_format_add_position_3d");
    Call("vertex_format_add_colour");
    Call("vertex_format_add_texcoord");
    const uint32_t format = End();
    const std::vector<uint8_t> bytes = Pattern(100, 3);
    const int32_t source = EngineBuffer(bytes);
    const RValue& made = Call("vertex_create_buffer_from_buffer", {Buffer_MakeHandle(source), VF(format)});
    const int32_t vb = static_cast<int32_t>(made.v64);
    // The stride is 12 + 4 + 8 = 24, so 100 bytes hold four whole vertices. The 4 bytes left over
    // are not counted but are still copied, as the capacity and the full comparison show.
    EXPECT_EQ(Call("vertex_get_number", {VB(vb)}).val, 4.0);
    EXPECT_EQ(VertexBuffer_Get(vb)->capacity, 100u);
    EXPECT_EQ(Data(vb, 100), bytes);

    // A range: from byte 10, four vertices; past the end of a grow buffer
    // reads zeros, a wrap buffer goes round.
    const RValue& ranged =
        Call("vertex_create_buffer_from_buffer_ext", {Buffer_MakeHandle(source), VF(format), Real(10), Real(4)});
    const std::vector<uint8_t> got = Data(static_cast<int32_t>(ranged.v64), 96);
    // Four vertices need 96 bytes and 90 remain from byte 10, so the last 6 are the zeros checked
    // next.
    EXPECT_TRUE(std::equal(bytes.begin() + 10, bytes.end(), got.begin()));
    EXPECT_TRUE(std::all_of(got.begin() + 90, got.end(), [](uint8_t b) { return b == 0; }));
    const int32_t wrap = EngineBuffer(bytes, 2);
    const RValue& wrapped =
        Call("vertex_create_buffer_from_buffer_ext", {Buffer_MakeHandle(wrap), VF(format), Real(-10), Real(2)});
    const std::vector<uint8_t> round = Data(static_cast<int32_t>(wrapped.v64), 48);
    // A start of -10 in the wrap buffer means byte 90, so the 48 bytes are 90-99 followed by 0-37.
    for (size_t i = 0; i < 48; ++i) EXPECT_EQ(round[i], bytes[(90 + i) % 100]) << i;
    // Negative counts and starts past the end copy nothing.
    const RValue& none =
        Call("vertex_create_buffer_from_buffer_ext", {Buffer_MakeHandle(source), VF(format), Real(4), Real(-1)});
    EXPECT_EQ(Call("vertex_get_number", {none}).val, 0.0);
    const RValue& past =
        Call("vertex_create_buffer_from_buffer_ext", {Buffer_MakeHandle(source), VF(format), Real(500), Real(1)});
    // The vertex buffer is still made at the requested size of one vertex, 24 bytes, and reads as
    // zeros.
    const std::vector<uint8_t> zeros = Data(static_cast<int32_t>(past.v64), 24);
    EXPECT_TRUE(std::all_of(zeros.begin(), zeros.end(), [](uint8_t b) { return b == 0; }));

    EXPECT_EQ(Error("vertex_create_buffer_from_buffer", {Buffer_MakeHandle(77), VF(format)}),
              "vertex_create_buffer_from_buffer: specified buffer doesn't exists");
    EXPECT_EQ(Error("vertex_create_buffer_from_buffer", {Buffer_MakeHandle(source), VF(5)}),
              "vertex_create_buffer_from_buffer: specified vertex format doesn't exist");
    // A thousand million vertices of 24 bytes are too many for a block, so the creation itself
    // fails although both handles are good.
    EXPECT_EQ(Error("vertex_create_buffer_from_buffer_ext", {Buffer_MakeHandle(source), VF(format), Real(0), Real(1e9)}),
              "vertex_create_buffer_from_buffer_ext: could not create vertex buffer");
}

TEST_F(VertexBufferTest, UpdatesFromEngineBuffersLandOnElementBoundaries)
{
    Call("vertex_format_begin");
    Call("vertex_format_add_custom", {Real(1), Real(1)});
    Call("vertex_format_add_custom", {Real(2), Real(4)});
    const uint32_t format = End(); // a float (0-3) and a float2 (4-11), stride 12
    const int32_t vb = Buffer();
    Call("vertex_begin", {VB(vb), VF(format)});
    Call("vertex_float1", {VB(vb), Real(1)});
    Call("vertex_float2", {VB(vb), Real(2), Real(3)});
    Call("vertex_end", {VB(vb)});
    const std::vector<uint8_t> bytes = Pattern(40, 9);
    const RValue source = Buffer_MakeHandle(EngineBuffer(bytes));

    // Offset 2 lies inside the float at 0-3. The places where an update may begin are 0, 4, 12, 16
    // and so on.
    EXPECT_EQ(Error("vertex_update_buffer_from_buffer", {VB(vb), Real(2), source}),
              "vertex_update_buffer_from_buffer: destination offset must be aligned to a vertex element");
    // Six bytes from offset 0 would end at 6, inside the float2 at 4-11. The end of the copy is
    // held to the same boundaries as its start.
    EXPECT_EQ(Error("vertex_update_buffer_from_buffer", {VB(vb), Real(0), source, Real(0), Real(6)}),
              "vertex_update_buffer_from_buffer: destination size must be aligned to a vertex element");
    // -4 is a multiple of four, yet the message is about the sign and not the alignment.
    EXPECT_EQ(Error("vertex_update_buffer_from_buffer", {VB(vb), Real(-4), source}),
              "vertex_update_buffer_from_buffer: destination offset must be a positive number");
    EXPECT_EQ(Error("vertex_update_buffer_from_buffer", {VB(vb), Real(0), source, Real(-1)}),
              "vertex_update_buffer_from_buffer: source offset must be a positive number");
    EXPECT_EQ(Error("vertex_update_buffer_from_buffer", {VB(vb), Real(0)}),
              "vertex_update_buffer_from_buffer: Illegal argument count");

    // 4 bytes into the float2, 32 bytes from source byte 8: ends at 36, a
    // vertex boundary; the block grows to exactly that.
    Call("vertex_update_buffer_from_buffer", {VB(vb), Real(4), source, Real(8), Real(32)});
    const VertexBuffer* v = VertexBuffer_Get(vb);
    EXPECT_EQ(v->vertexCount, 3);
    EXPECT_EQ(v->writePosition, 36u);
    const std::vector<uint8_t> data = Data(vb, 36);
    float first;
    std::memcpy(&first, data.data(), 4);
    // The update began at byte 4, so the float written earlier through vertex_float1 must be
    // intact.
    EXPECT_EQ(first, 1.0f);
    EXPECT_TRUE(std::equal(bytes.begin() + 8, bytes.begin() + 40, data.begin() + 4));
    // A source offset past the used bytes copies nothing.
    Call("vertex_update_buffer_from_buffer", {VB(vb), Real(0), source, Real(400)});
    // The update returns without an error and leaves the existing bytes as they were.
    EXPECT_EQ(Data(vb, 36), data);

    // A write begun with vertex_begin is abandoned.
    Call("vertex_begin", {VB(vb), VF(format)});
    Call("vertex_float1", {VB(vb), Real(5)});
    // At this point a vertex is half written. The update must drop both the open format and the
    // mask of written elements, or a later write would go on from a vertex that has since been
    // overwritten.
    Call("vertex_update_buffer_from_buffer", {VB(vb), Real(0), source, Real(0), Real(12)});
    EXPECT_EQ(VertexBuffer_Get(vb)->writingFormatId, VertexBuffer_NoFormat);
    EXPECT_EQ(VertexBuffer_Get(vb)->writtenMask, 0);
}

TEST_F(VertexBufferTest, UpdatesBetweenVertexBuffersCopyWholeVertices)
{
    const uint32_t format = Format({"position", "colour"});
    const uint32_t same = Format({"position", "colour"});
    const uint32_t other = Format({"position_3d"});
    const int32_t source = Buffer(), destination = Buffer(), foreign = Buffer();
    Call("vertex_begin", {VB(source), VF(format)});
    for (int i = 0; i < 5; ++i) {
        // Every vertex gets its own values, so copying the wrong one would be noticed.
        Call("vertex_position", {VB(source), Real(i), Real(10 * i)});
        Call("vertex_colour", {VB(source), Real(i), Real(1)});
    }
    Call("vertex_end", {VB(source)});
    Call("vertex_begin", {VB(foreign), VF(other)});
    Call("vertex_position_3d", {VB(foreign), Real(0), Real(0), Real(0)});
    Call("vertex_end", {VB(foreign)});
    // Begins and ends without a vertex, which gives the destination a format but no data. Its
    // format has another id and an equal layout, and the copy must accept that.
    Call("vertex_begin", {VB(destination), VF(same)});
    Call("vertex_end", {VB(destination)});

    // Vertices 1-3 of the source to vertex 2 of the destination.
    Call("vertex_update_buffer_from_vertex", {VB(destination), Real(2), VB(source), Real(1), Real(3)});
    // Three vertices placed at vertex 2 end at 2 + 3 = 5, though vertices 0 and 1 were never
    // written.
    EXPECT_EQ(VertexBuffer_Get(destination)->vertexCount, 5);
    const std::vector<uint8_t> from = Data(source, 60), to = Data(destination, 60);
    // Source vertices 1-3 are bytes 12-47, and they arrive at 24-59.
    EXPECT_TRUE(std::equal(from.begin() + 12, from.begin() + 48, to.begin() + 24));
    // Counts past the source's end stop at it; starts past it copy nothing.
    Call("vertex_update_buffer_from_vertex", {VB(destination), Real(0), VB(source), Real(4), Real(100)});
    EXPECT_TRUE(std::equal(from.begin() + 48, from.begin() + 60, Data(destination, 12).begin()));
    Call("vertex_update_buffer_from_vertex", {VB(destination), Real(0), VB(source), Real(9)});
    // Neither copying to the front nor copying nothing changes the count, which stays at the
    // furthest vertex reached.
    EXPECT_EQ(VertexBuffer_Get(destination)->vertexCount, 5);

    EXPECT_EQ(Error("vertex_update_buffer_from_vertex", {VB(destination), Real(0), VB(destination)}),
              "vertex_update_buffer_from_vertex: source and destination cannot be the same vertex buffer");
    EXPECT_EQ(Error("vertex_update_buffer_from_vertex", {VB(foreign), Real(0), VB(source)}),
              "vertex_update_buffer_from_vertex: source and destination vertex buffers must use the same vertex "
              "format");
    EXPECT_EQ(Error("vertex_update_buffer_from_vertex", {VB(destination), Real(-1), VB(source)}),
              "vertex_update_buffer_from_buffer: destination vertex must be a positive number");
    EXPECT_EQ(Error("vertex_update_buffer_from_vertex", {VB(destination), Real(0), VB(source), Real(-2)}),
              "vertex_update_buffer_from_buffer: source vertex must be a positive number");
    EXPECT_EQ(Error("vertex_update_buffer_from_vertex", {VB(destination), Real(0), VB(40)}),
              "vertex_update_buffer_from_vertex: source vertex buffer index is out of range");

    // A destination without a format takes the source's.
    const int32_t fresh = Buffer();
    // With the start and count left out, the copy takes the whole source, all five vertices.
    Call("vertex_update_buffer_from_vertex", {VB(fresh), Real(0), VB(source)});
    // Here the id itself is taken over, so the two buffers share one format and not merely an
    // equal layout.
    EXPECT_EQ(VertexBuffer_Get(fresh)->dataFormatId, format);
    EXPECT_EQ(Data(fresh, 60), from);
}

TEST_F(VertexBufferTest, SubmitsAreCheckedBeforeAnythingIsDrawn)
{
    const uint32_t format = Format({"position", "texcoord"});
    const int32_t vb = Buffer();
    // The buffer exists but has not been through begin and end, so submitting is refused even with
    // good arguments.
    EXPECT_EQ(Error("vertex_submit", {VB(vb), Real(4), Real(-1)}),
              "vertex_submit: Must finish with vertex_end() before submitting.");
    Call("vertex_begin", {VB(vb), VF(format)});
    Call("vertex_position", {VB(vb), Real(0), Real(0)});
    Call("vertex_texcoord", {VB(vb), Real(0), Real(0)});
    Call("vertex_end", {VB(vb)});
    // 7 is outside the primitive types, while the 4 used in the other calls gets past this check.
    EXPECT_EQ(Error("vertex_submit", {VB(vb), Real(7), Real(-1)}), "vertex_submit: Primitive type error.");
    EXPECT_EQ(Error("vertex_submit", {VB(vb), Real(4)}), "vertex_submit: Illegal argument count");
    EXPECT_EQ(Error("vertex_submit", {VB(vb + 1), Real(4), Real(-1)}), "vertex_submit: Illegal vertex buffer specified.");
    // The arguments are all good now, so the check on the format is reached: it has position and
    // texcoord but no colour.
    EXPECT_EQ(Error("vertex_submit", {VB(vb), Real(4), Real(-1)}),
              "vertex_submit: vertex format not supported by fixed function emulation (at a minimum you need position "
              "and colour)");
    // The format is still the unsupported one, yet the offset is what gets reported, so the offset
    // is checked before the format.
    EXPECT_EQ(Error("vertex_submit_ext", {VB(vb), Real(4), Real(-1), Real(-1), Real(1)}),
              "vertex_submit_ext: offset cannot be a negative number!");
    // The texture is also checked ahead of the format. The -1 in the other calls is accepted in
    // this place, unlike an index that names no texture.
    EXPECT_EQ(Error("vertex_submit", {VB(vb), Real(4), Real(1e7)}),
              "vertex_submit: trying to use a texture that does not exist");
    // The plain entry point has its own message for a missing buffer, without the built-in's name
    // in front.
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Vertex_Submit(vb + 1, 4, -1, 0, -1); }),
              "Vertex Submit being passed an invalid buffer index");
    EXPECT_EQ(Error("vertex_freeze", {VB(vb), Real(1)}), "vertex_freeze: Illegal argument count");
    Call("vertex_begin", {VB(vb), VF(format)});
    // The argument count is right this time, so the refusal comes from the buffer still being open
    // for writing.
    EXPECT_EQ(Error("vertex_freeze", {VB(vb)}), "vertex_freeze: must end the vertex builder first");
}

} // namespace
