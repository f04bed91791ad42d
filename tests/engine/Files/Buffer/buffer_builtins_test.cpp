// The buffer built-ins called by name through the registry, as compiled code
// and bytecode find them: their messages, preset results, the table's
// reference counts, strided copies and the surface and vertex-buffer checks.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "buffer_test_support.h"
#include "engine/Files/Buffer/Buffer_Functions.h"
#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Graphics/Surface_BufferAccess.h"
#include "engine/Files/Graphics/VertexBuffer_BufferAccess.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/support/BuiltinCalls.h"
#include "tests/support/TempFolders.h"

namespace {

using namespace BufferTest;

// Turns a table index into the reference form that buffer_create returns. Several tests pass
// Real(index) instead, because the built-ins take a buffer in either form.
RValue BufferHandle(int32_t index)
{
    return Buffer_MakeHandle(index);
}

// Starts a test with an empty buffer table and leaves none of its buffers or fake access tables
// behind. The tests go through Call for a built-in's result and through Error for the text it
// reports.
class BufferBuiltinsTest : public BuiltinCallTest {
protected:
    void Register() override
    {
        Buffer_RegisterBuiltins();
        // Emptying the table makes indices predictable: the first Create in a test returns 0 and
        // the second 1. Expected messages such as "Illegal Buffer Index 0" rely on this.
        Buffer_FreeAll();
    }
    void TearDown() override
    {
        Buffer_FreeAll();
        // The installed tables outlive a test, so they are taken out again.
        // SurfacesExchangeWholeImages, for one, begins by expecting surface 3 not to exist while
        // no table is set.
        Surface_SetBufferAccess(nullptr);
        VertexBuffer_SetBufferAccess(nullptr);
        BuiltinCallTest::TearDown();
    }

    // A new buffer's index.
    int32_t Create(int size, int type, int alignment = 1)
    {
        const RValue& handle = Call("buffer_create", {Real(size), Real(type), Real(alignment)});
        EXPECT_EQ(handle.Kind(), KIND_REF);
        // A buffer reference keeps its type in the high 32 bits and the table index in the low 32.
        // The narrowing cast on return therefore drops the type and leaves the index.
        EXPECT_EQ(static_cast<int32_t>(handle.v64 >> 32), REFTYPE_BUFFER);
        return static_cast<int32_t>(handle.v64);
    }

    // Recognises the reference a built-in returns when it made no buffer. The whole 64-bit value
    // must match; its low half is all ones, which the cast in Create would read as index -1.
    static bool IsNoBuffer(const RValue& v)
    {
        return v.Kind() == KIND_REF && static_cast<uint64_t>(v.v64) == 0x8000001FFFFFFFFull;
    }

};

// Pins names, argument counts and registration order together, so a built-in that is added,
// dropped or moved has to be changed in this table as well.
TEST_F(BufferBuiltinsTest, RegistersTheGroupInOrder)
{
    const struct {
        const char* name;
        int arguments;
    } expected[] = {
        {"buffer_create", 3}, {"buffer_delete", 1}, {"buffer_write", 3}, {"buffer_read", 2}, {"buffer_poke", 4},
        {"buffer_peek", 3}, {"buffer_seek", 3}, {"buffer_save", 2}, {"buffer_save_ext", 4}, {"buffer_load", 1},
        {"buffer_load_ext", 3}, {"buffer_load_partial", 5}, {"buffer_save_async", 4}, {"buffer_load_async", 4},
        {"buffer_async_group_begin", 1}, {"buffer_async_group_end", 0}, {"buffer_async_group_option", 2},
        {"buffer_copy", 5}, {"buffer_copy_stride", 8}, {"buffer_exists", 1}, {"buffer_get_type", 1},
        {"buffer_get_alignment", 1}, {"buffer_fill", 5}, {"buffer_get_size", 1}, {"buffer_tell", 1},
        {"buffer_resize", 2}, {"buffer_md5", 3}, {"buffer_sha1", 3}, {"buffer_crc32", 3},
        {"buffer_base64_encode", 3}, {"buffer_base64_decode", 1}, {"buffer_base64_decode_ext", 3},
        {"buffer_sizeof", 1}, {"buffer_get_address", 1}, {"buffer_get_surface", 3}, {"buffer_get_surface_depth", 3},
        {"buffer_set_surface", 3}, {"buffer_set_surface_depth", 3}, {"buffer_get_used_size", 1},
        {"buffer_set_used_size", 2}, {"buffer_create_from_vertex_buffer", 3},
        {"buffer_create_from_vertex_buffer_ext", 5}, {"buffer_copy_from_vertex_buffer", 5}, {"buffer_compress", 3},
        {"buffer_decompress", 1},
    };
    // Has to stop the test on a mismatch, because the loop runs to Function_Count() and would
    // otherwise index past the end of expected.
    ASSERT_EQ(Function_Count(), static_cast<int32_t>(std::size(expected)));
    for (int32_t i = 0; i < Function_Count(); ++i) {
        const char* name = nullptr;
        // No entry in the table expects -2, so a count that Function_GetInfo failed to fill in
        // shows up as a mismatch.
        int32_t count = -2;
        Function_GetInfo(i, &name, nullptr, &count);
        EXPECT_STREQ(name, expected[i].name) << i;
        EXPECT_EQ(count, expected[i].arguments) << expected[i].name;
    }
}

// Refused arguments come first, while the table is still empty, so that the indices handed out
// afterwards show whether a refusal used up an entry.
TEST_F(BufferBuiltinsTest, CreationChecksItsArgumentsAndReusesLowIndices)
{
    EXPECT_EQ(Error("buffer_create", {Real(16), Real(1)}), "buffer_create() - wrong number of arguments");
    EXPECT_EQ(Error("buffer_create", {Real(-1), Real(1), Real(1)}), "buffer_create: Illegal size -1");
    EXPECT_EQ(Error("buffer_create", {Real(4), Real(1), Real(0)}), "buffer_create: Illegal alignment size 0");
    // 1025 is refused as an alignment and so is 0 above, while the size check lets 0 through:
    // other tests create buffers of size 0.
    EXPECT_EQ(Error("buffer_create", {Real(4), Real(1), Real(1025)}), "buffer_create: Illegal alignment size 1025");
    EXPECT_EQ(Error("buffer_create", {Real(16), Real(5), Real(1)}),
              "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
              "buffer_vbuffer");
    // The refused type left no entry reserved.
    EXPECT_EQ(Create(16, eBuffer_Fixed), 0);
    EXPECT_EQ(Create(16, eBuffer_Fixed), 1);
    // Frees the lower of two entries. The next Create must return 0 again rather than 2, and the
    // type read back must be that of the new buffer, not the deleted one.
    Call("buffer_delete", {BufferHandle(0)});
    EXPECT_EQ(Create(8, eBuffer_Fast), 0);
    EXPECT_EQ(Call("buffer_get_type", {BufferHandle(0)}).val, 3.0);
    EXPECT_EQ(Call("buffer_get_alignment", {Real(1)}).val, 1.0);

    // 33 buffers: the table doubles from 32 and keeps every entry in place.
    std::vector<IBuffer*> buffers;
    // Fills indices 2 to 39 on top of the two live buffers, which makes 40. The pointers are noted
    // as the buffers are made, so that they can be compared once the table has grown.
    for (int i = 2; i < 40; ++i) {
        EXPECT_EQ(Create(1, eBuffer_Grow), i);
        buffers.push_back(Buffer_GetByIndex(i));
    }
    EXPECT_GE(Buffer_GetCapacity(), 64);
    for (int i = 2; i < 40; ++i) EXPECT_EQ(Buffer_GetByIndex(i), buffers[static_cast<size_t>(i - 2)]);
    int32_t highest = 0;
    int32_t capacity = 0;
    // The return value counts live buffers, while the first output is the highest index in use: 40
    // buffers at indices 0 to 39.
    EXPECT_EQ(Buffer_GetStats(&highest, &capacity), 40);
    EXPECT_EQ(highest, 39);
    EXPECT_EQ(capacity, Buffer_GetCapacity());
}

// Follows the reference count through a refused delete, one release too many and a delete that
// succeeds, then checks how the lookups treat the emptied entry.
TEST_F(BufferBuiltinsTest, DeletedBuffersAreGoneAndBusyOnesStay)
{
    const int32_t b = Create(4, eBuffer_Grow);
    Buffer_AddRef(Buffer_GetByIndex(b));
    EXPECT_EQ(Error("buffer_delete", {BufferHandle(b)}), "Cannot delete buffer, it's in use by 1 others");
    // The refused delete must leave the buffer usable, so a write to it still returns 0.
    EXPECT_EQ(Call("buffer_write", {BufferHandle(b), Real(eBuffer_U8), Real(5)}).val, 0.0);
    Buffer_ReleaseRef(Buffer_GetByIndex(b));
    Buffer_ReleaseRef(Buffer_GetByIndex(b));
    EXPECT_EQ(RuntimeTest::Logged, "Decrementing buffer ref count to less than zero\n");
    // The extra release takes the count down to -1 besides logging its message, and this call
    // brings it back to 0. Had the count been held at 0, it would now be 1 and the delete below
    // would be refused.
    Buffer_AddRef(Buffer_GetByIndex(b));

    Call("buffer_delete", {BufferHandle(b)});
    EXPECT_FALSE(Call("buffer_exists", {BufferHandle(b)}).val != 0);
    EXPECT_EQ(Error("buffer_get_size", {BufferHandle(b)}), "Illegal Buffer Index 0");
    Call("buffer_delete", {BufferHandle(b)}); // an empty entry: nothing
    // The capacity is the first index outside the table. It gets a different message from an empty
    // entry inside the table, naming both the requested index and the limit. The search is for a
    // substring because the report holds more text than that.
    const int32_t past = Buffer_GetCapacity();
    EXPECT_NE(Error("buffer_get_size", {BufferHandle(past)})
                  .find("invalid reference to (buffer) - requested " + std::to_string(past) + " max is " +
                        std::to_string(past)),
              std::string::npos);

    // Takes the freed entry 0 again, which is why the string "0" below names a live buffer.
    const int32_t live = Create(4, eBuffer_Grow);
    for (const RValue& v : {Real(live), BufferHandle(live)}) {
        EXPECT_TRUE(Call("buffer_exists", {v}).val != 0);
    }
    // buffer_exists converts a numeric string to an index and answers false for values it cannot
    // convert, without an error. buffer_get_type does not convert: the same "0" gives -1, as does
    // the unused index 7.
    EXPECT_TRUE(Call("buffer_exists", {Str("0")}).val != 0);
    EXPECT_FALSE(Call("buffer_exists", {Str("zero")}).val != 0);
    EXPECT_FALSE(Call("buffer_exists", {Undefined()}).val != 0);
    EXPECT_EQ(Call("buffer_get_type", {Str("0")}).val, -1.0);
    EXPECT_EQ(Call("buffer_get_type", {Real(7)}).val, -1.0);
}

// Checks the value left in the result when an error report returns to the built-in instead of
// ending the call. Compiled code would go on with that value, so its kind matters as much as its
// number.
TEST_F(BufferBuiltinsTest, PresetResultsStandWhenAReportReturns)
{
    // Lets reports return, so the calls below run to their end and Call can hand back what the
    // built-in had set beforehand.
    ErrorSuppressed = true;
    const struct {
        const char* name;
        std::initializer_list<RValue> args;
        double preset;
    } cases[] = {
        {"buffer_create", {Real(-1), Real(1), Real(1)}, -1.0},
        {"buffer_write", {Real(3), Real(1), Real(1)}, -1.0},
        {"buffer_read", {Real(3), Real(1)}, 0.0},
        {"buffer_get_size", {Real(3)}, -1.0},
        {"buffer_get_used_size", {Real(3)}, -1.0},
    };
    // Occupies entry 0, so index 3 in the cases is an empty entry, and the surface depth call
    // further down has a real buffer to work with.
    Create(4, eBuffer_Fixed);
    for (const auto& c : cases) {
        const RValue& r = Call(c.name, c.args);
        EXPECT_EQ(r.Kind(), KIND_NUMBER) << c.name;
        EXPECT_EQ(r.val, c.preset) << c.name;
    }
    // Peek leaves undefined, unlike buffer_read, whose preset is the number 0. Compress leaves the
    // no-buffer reference.
    EXPECT_EQ(Call("buffer_peek", {Real(3), Real(0), Real(1)}).Kind(), KIND_UNDEFINED);
    EXPECT_TRUE(IsNoBuffer(Call("buffer_compress", {Real(3), Real(0), Real(-1)})));
    const RValue& depth = Call("buffer_get_surface_depth", {Real(0), Real(1), Real(0)});
    EXPECT_EQ(depth.Kind(), KIND_BOOL);
    EXPECT_EQ(depth.val, 0.0);
}

// Walks a two-byte fixed buffer through its result codes. The order matters, because the
// sequential calls share one position and both refused writes must leave it at 0 for the 16-bit
// write to fit.
TEST_F(BufferBuiltinsTest, WritesAndReadsReportMisuse)
{
    const int32_t b = Create(2, eBuffer_Fixed);
    EXPECT_EQ(Error("buffer_write", {BufferHandle(b), Real(eBuffer_U8), Undefined()}),
              "buffer_write: argument 3 incorrect type (undefined) expecting a Number (ZQGR)");
    // Four bytes do not fit into two, which gives -2. The type number 0 on the next line gives -1.
    // Neither is reported as an error; the code is the result.
    EXPECT_EQ(Call("buffer_write", {BufferHandle(b), Real(eBuffer_U32), Real(1)}).val, -2.0);
    EXPECT_EQ(Call("buffer_write", {BufferHandle(b), Real(0), Real(1)}).val, -1.0);
    // Fills both bytes and leaves the position at 2, so the single-byte read that follows starts
    // outside the buffer.
    EXPECT_EQ(Call("buffer_write", {BufferHandle(b), Real(eBuffer_U16), Real(0x0102)}).val, 0.0);
    EXPECT_EQ(Error("buffer_read", {BufferHandle(b), Real(eBuffer_U8)}),
              "Attempting to read from outside the buffer, returning 0");
    EXPECT_EQ(Call("buffer_seek", {BufferHandle(b), Real(0), Real(0)}).val, 0.0);
    // A 16-bit read comes back as a 32-bit integer, so the test looks at v32 and not at val.
    EXPECT_EQ(Call("buffer_read", {BufferHandle(b), Real(eBuffer_U16)}).v32, 0x0102);
    EXPECT_EQ(Call("buffer_tell", {BufferHandle(b)}).val, 2.0);
    Call("buffer_poke", {BufferHandle(b), Real(1), Real(eBuffer_U8), Real(9)});
    EXPECT_EQ(Call("buffer_peek", {BufferHandle(b), Real(1), Real(eBuffer_U8)}).v32, 9);
    EXPECT_EQ(Call("buffer_sizeof", {Real(eBuffer_F64)}).val, 8.0);
    // The address is the buffer's own data pointer, not a copy, so it holds only as long as the
    // buffer keeps that block.
    EXPECT_EQ(Call("buffer_get_address", {BufferHandle(b)}).ptr, Buffer_GetByIndex(b)->m_pData);

    const int32_t fast = Create(1, eBuffer_Fast);
    Call("buffer_seek", {BufferHandle(fast), Real(0), Real(5)});
    EXPECT_EQ(Call("buffer_read", {BufferHandle(fast), Real(eBuffer_U8)}).val, 0.0); // fast reads report nothing
}

// Setting the used size can raise it but not lower it, and the buffer's size is the ceiling: 10
// stays 10 after a request for 2, and a request for 50 becomes 20. A resize does bring it down,
// from 20 to 8 here, since it may not exceed the new size.
TEST_F(BufferBuiltinsTest, UsedSizeOnlyEverRises)
{
    const int32_t b = Create(20, eBuffer_Fixed);
    Call("buffer_set_used_size", {BufferHandle(b), Real(10)});
    Call("buffer_set_used_size", {BufferHandle(b), Real(2)});
    EXPECT_EQ(Call("buffer_get_used_size", {BufferHandle(b)}).val, 10.0);
    Call("buffer_set_used_size", {BufferHandle(b), Real(50)});
    EXPECT_EQ(Call("buffer_get_used_size", {BufferHandle(b)}).val, 20.0);
    EXPECT_EQ(Error("buffer_set_used_size", {BufferHandle(b), Real(-3)}), "Illegal size passed to buffer_set_used_size -3");
    Call("buffer_resize", {BufferHandle(b), Real(8)});
    EXPECT_EQ(Call("buffer_get_size", {BufferHandle(b)}).val, 8.0);
    EXPECT_EQ(Call("buffer_get_used_size", {BufferHandle(b)}).val, 8.0);
}

// A deleted buffer is tried as source and as destination, because the two have separate messages.
// Both name index 1, the entry that b had.
TEST_F(BufferBuiltinsTest, CopiesCheckTheirBuffers)
{
    const int32_t a = Create(10, eBuffer_Fixed);
    const int32_t b = Create(10, eBuffer_Fixed);
    Call("buffer_fill", {BufferHandle(a), Real(0), Real(eBuffer_U8), Real(7), Real(-1)});
    Call("buffer_delete", {BufferHandle(b)});
    EXPECT_EQ(Error("buffer_copy", {BufferHandle(b), Real(0), Real(1), BufferHandle(a), Real(0)}), "Illegal Source Buffer Index 1");
    EXPECT_EQ(Error("buffer_copy", {BufferHandle(a), Real(0), Real(1), BufferHandle(b), Real(0)}),
              "Illegal Destination Buffer Index 1");
    EXPECT_EQ(Error("buffer_copy", {BufferHandle(a), Real(0), Real(1), BufferHandle(a), Real(0)}),
              "Source and Destination buffers can't be the same");
    const int32_t c = Create(4, eBuffer_Grow);
    // A size of -1 means everything from the offset on. From offset 8 of 10 that is 2 bytes,
    // written at 3 and 4, so the grow buffer goes from 4 to exactly 5 bytes.
    EXPECT_EQ(Call("buffer_copy", {BufferHandle(a), Real(8), Real(-1), BufferHandle(c), Real(3)}).val, 0.0);
    EXPECT_EQ(Call("buffer_get_size", {BufferHandle(c)}).val, 5.0);
}

// The arguments are source, source offset, bytes per element, source stride, element count,
// destination, destination offset and destination stride. The numbers differ between cases to show
// what the end of a fixed, wrap or grow buffer does to the copy.
TEST_F(BufferBuiltinsTest, StridedCopiesStopAtTheEndOfAFixedSource)
{
    const int32_t source = Create(10, eBuffer_Fixed);
    IBuffer* s = Buffer_GetByIndex(source);
    for (int i = 0; i < 10; ++i) s->m_pData[i] = static_cast<uint8_t>(i + 1);
    const int32_t dest = Create(8, eBuffer_Fixed);
    // Source offset 8, 4 bytes per element, 2 elements: bytes 8 and 9, then
    // the source ends and the whole copy stops.
    Call("buffer_copy_stride", {Real(source), Real(8), Real(4), Real(4), Real(2), Real(dest), Real(0), Real(4)});
    EXPECT_EQ(Bytes(*Buffer_GetByIndex(dest)), (std::vector<uint8_t>{9, 10, 0, 0, 0, 0, 0, 0}));
    // The used size covers the 2 bytes that arrived, not the 8 that were asked for.
    EXPECT_EQ(Buffer_GetByIndex(dest)->m_UsedSize, 2u);

    // Negative offsets count back from the end; a wrap source wraps; a grow
    // destination grows to hold every element.
    const int32_t wrap = Create(4, eBuffer_Wrap);
    IBuffer* w = Buffer_GetByIndex(wrap);
    std::memcpy(w->m_pData, "abcd", 4);
    const int32_t grow = Create(0, eBuffer_Grow);
    // Offset -1 in a source of 4 is position 3. Elements start at 3, 6 and 9, which wrap to 3, 2
    // and 1, and two bytes from each give "da", "cd" and "bc". Packed at stride 2 they need 6
    // bytes, and the empty destination grows to just that.
    Call("buffer_copy_stride", {Real(wrap), Real(-1), Real(2), Real(3), Real(3), Real(grow), Real(0), Real(2)});
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Buffer_GetByIndex(grow)->m_pData), Buffer_GetByIndex(grow)->m_Size),
              "dacdbc");

    EXPECT_EQ(Error("buffer_copy_stride", {Real(9), Real(0), Real(1), Real(1), Real(1), Real(dest), Real(0), Real(1)}),
              "Illegal Source Buffer Index 9");
    EXPECT_EQ(Error("buffer_copy_stride", {Real(source), Real(0), Real(-1), Real(1), Real(1), Real(dest), Real(0), Real(1)}),
              "Size cannot be a negative number");
    EXPECT_EQ(Error("buffer_copy_stride", {Real(source), Real(0), Real(1), Real(1), Real(-1), Real(dest), Real(0), Real(1)}),
              "Count cannot be a negative number");
    EXPECT_EQ(Error("buffer_copy_stride", {Real(source), Real(0), Real(1), Real(1), Real(1), Real(9), Real(0), Real(1)}),
              "Illegal Destination Buffer Index 9");
    EXPECT_EQ(Error("buffer_copy_stride", {Real(source), Real(0), Real(1), Real(1), Real(1), Real(source), Real(0), Real(1)}),
              "Source and Destination buffers can't be the same");

    // Empty wrap buffers have no end to count back from: nothing happens.
    const int32_t empty = Create(0, eBuffer_Wrap);
    EXPECT_EQ(Call("buffer_copy_stride", {Real(empty), Real(-1), Real(1), Real(1), Real(1), Real(dest), Real(0), Real(1)}).val,
              0.0);
    const int32_t emptyDest = Create(0, eBuffer_Wrap);
    // These two calls have no result to compare; they need to return. With a size of 0 there is no
    // position to wrap to, for an offset counted from the end or for one counted from the start.
    Call("buffer_copy_stride", {Real(source), Real(0), Real(1), Real(1), Real(1), Real(emptyDest), Real(-1), Real(1)});
    Call("buffer_copy_stride", {Real(source), Real(0), Real(1), Real(1), Real(4), Real(emptyDest), Real(0), Real(1)});
}

// Runs one buffer through loading, saving, digests and base64. The later expectations build on the
// bytes the earlier calls left in it, so the order of the calls matters.
TEST_F(BufferBuiltinsTest, FilesDigestsAndBase64ByName)
{
    AreaFolders areas;
    // Loads read from the bundle folder, while saves are looked for in the save folder.
    areas.bundle.Write("in.bin", "abc");
    const RValue& loaded = Call("buffer_load", {Str("in.bin")});
    ASSERT_EQ(loaded.Kind(), KIND_REF);
    const int32_t b = static_cast<int32_t>(loaded.v64);
    EXPECT_EQ(Call("buffer_get_type", {BufferHandle(b)}).val, 1.0);
    // This is the standard CRC-32 of "abc", 0x352441C2, without its final inversion: 0xFFFFFFFF -
    // 0x352441C2 = 3403398717. A checksum from an ordinary CRC-32 tool will not match it directly.
    EXPECT_EQ(Call("buffer_crc32", {BufferHandle(b), Real(0), Real(-1)}).val, 3403398717.0);
    EXPECT_EQ(Text(Call("buffer_md5", {BufferHandle(b), Real(0), Real(-1)})), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Call("buffer_save", {BufferHandle(b), Str("out.bin")}).val, 0.0);
    EXPECT_EQ(areas.save.Read("out.bin"), "abc");
    // Offset 1 and size 1 pick out the middle byte of "abc".
    Call("buffer_save_ext", {BufferHandle(b), Str("part.bin"), Real(1), Real(1)});
    EXPECT_EQ(areas.save.Read("part.bin"), "b");

    // A missing file is logged and answered with the plain number -1, so a caller has to look at
    // the kind of the result before using it as a reference.
    EXPECT_EQ(Call("buffer_load", {Str("missing.bin")}).val, -1.0);
    EXPECT_EQ(RuntimeTest::Logged, "ERROR!!! :: Failed to open file: missing.bin for buffer_load()\n");

    // Reads 1 byte from file offset 1 to buffer offset 0, turning "abc" into "bbc". The load after
    // it puts the whole file at offset 3, which grows the buffer to "bbcabc".
    Call("buffer_load_partial", {BufferHandle(b), Str("in.bin"), Real(1), Real(1), Real(0)});
    Call("buffer_load_ext", {BufferHandle(b), Str("in.bin"), Real(3)});
    EXPECT_EQ(Bytes(*Buffer_GetByIndex(b)), (std::vector<uint8_t>{'b', 'b', 'c', 'a', 'b', 'c'}));

    EXPECT_EQ(Text(Call("buffer_base64_encode", {BufferHandle(b), Real(0), Real(-1)})), "YmJjYWJj");
    const RValue& decoded = Call("buffer_base64_decode", {Str("YmJj")});
    ASSERT_EQ(decoded.Kind(), KIND_REF);
    EXPECT_EQ(Bytes(*Buffer_GetByIndex(static_cast<int32_t>(decoded.v64))), (std::vector<uint8_t>{'b', 'b', 'c'}));
    // "eHk=" decodes to "xy". Written at offset 5 it replaces the last "c" and extends the buffer
    // from 6 to 7 bytes.
    Call("buffer_base64_decode_ext", {BufferHandle(b), Str("eHk="), Real(5)});
    EXPECT_EQ(Bytes(*Buffer_GetByIndex(b)), (std::vector<uint8_t>{'b', 'b', 'c', 'a', 'b', 'x', 'y'}));

    // A decode that yields no buffer must not leave a table entry behind, so the number of live
    // buffers is compared across the call.
    const int32_t before = Buffer_GetStats(nullptr, nullptr);
    EXPECT_TRUE(IsNoBuffer(Call("buffer_base64_decode", {Str("")})));
    EXPECT_EQ(Buffer_GetStats(nullptr, nullptr), before);
}

// The result of a compression takes over the type and alignment of its source. Two types and an
// alignment of 4 are used so that a fixed default would show up.
TEST_F(BufferBuiltinsTest, CompressionMakesBuffersOfTheSourcesKind)
{
    for (int type : {eBuffer_Grow, eBuffer_Fast}) {
        const int32_t b = Create(1000, type, 4);
        Call("buffer_fill", {BufferHandle(b), Real(0), Real(eBuffer_U8), Real(42), Real(-1)});
        const RValue& packed = Call("buffer_compress", {BufferHandle(b), Real(0), Real(-1)});
        ASSERT_EQ(packed.Kind(), KIND_REF);
        const int32_t p = static_cast<int32_t>(packed.v64);
        EXPECT_EQ(Call("buffer_get_type", {BufferHandle(p)}).val, type);
        EXPECT_EQ(Call("buffer_get_alignment", {BufferHandle(p)}).val, 4.0);
        // A thousand equal bytes must pack into fewer than 100. The packed buffer counts as fully
        // used, which lets it be handed on whole.
        EXPECT_LT(Call("buffer_get_size", {BufferHandle(p)}).val, 100.0);
        EXPECT_EQ(Call("buffer_get_used_size", {BufferHandle(p)}).val, Call("buffer_get_size", {BufferHandle(p)}).val);
        const RValue& unpacked = Call("buffer_decompress", {BufferHandle(p)});
        ASSERT_EQ(unpacked.Kind(), KIND_REF);
        const IBuffer* u = Buffer_GetByIndex(static_cast<int32_t>(unpacked.v64));
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->m_Size, 1000u);
        EXPECT_EQ(Bytes(*u), Bytes(*Buffer_GetByIndex(b)));
    }
    // Nothing has been written to this buffer, and its bytes are no compressed stream either. Both
    // calls answer with the no-buffer reference and no error; an error comes once the buffer
    // itself is gone.
    const int32_t empty = Create(10, eBuffer_Fixed);
    EXPECT_TRUE(IsNoBuffer(Call("buffer_compress", {BufferHandle(empty), Real(0), Real(-1)})));
    EXPECT_TRUE(IsNoBuffer(Call("buffer_decompress", {BufferHandle(empty)})));
    Call("buffer_delete", {BufferHandle(empty)});
    EXPECT_EQ(Error("buffer_compress", {BufferHandle(empty), Real(0), Real(-1)}),
              "Error in buffer_compress(): Illegal Buffer Index");
    EXPECT_EQ(Error("buffer_decompress", {BufferHandle(empty)}), "Error in buffer_decompress(): Illegal Buffer Index");
}

// The buffers compression makes sit on blocks of exactly their size: one
// byte more must move them to a new block, not write past the old one.
TEST_F(BufferBuiltinsTest, CompressionResultsGrowIntoNewBlocks)
{
    const int32_t noisy = Create(1000, eBuffer_Grow, 4);
    uint32_t state = 12345;
    for (int i = 0; i < 1000; ++i) {
        // Unsigned arithmetic wraps by definition, so the bytes are the same in each run. The top
        // byte is taken because the low bits of such a generator repeat after short periods and
        // would compress well.
        state = state * 1103515245u + 12345u;
        Buffer_GetByIndex(noisy)->m_pData[i] = static_cast<uint8_t>(state >> 24);
    }
    // Writing through m_pData bypasses the buffer's bookkeeping, so the used size has to be set by
    // hand.
    Buffer_GetByIndex(noisy)->m_UsedSize = 1000;
    // 8192 equal bytes inflate into a first output block of exactly 8192.
    const int32_t plain = Create(8192, eBuffer_Grow, 4);
    Call("buffer_fill", {BufferHandle(plain), Real(0), Real(eBuffer_U8), Real(42), Real(-1)});
    const int32_t packed = static_cast<int32_t>(Call("buffer_compress", {BufferHandle(noisy), Real(0), Real(-1)}).v64);
    const int32_t unpacked = static_cast<int32_t>(
        Call("buffer_decompress", {Call("buffer_compress", {BufferHandle(plain), Real(0), Real(-1)})}).v64);
    for (const int32_t made : {packed, unpacked}) {
        IBuffer* b = Buffer_GetByIndex(made);
        ASSERT_NE(b, nullptr);
        // Copied before the resize, since the old block may be gone afterwards. The IBuffer object
        // itself stays, so b remains usable.
        const std::vector<uint8_t> before = Bytes(*b);
        Call("buffer_resize", {BufferHandle(made), Real(Call("buffer_get_size", {BufferHandle(made)}).val + 1)});
        std::vector<uint8_t> after = Bytes(*b);
        ASSERT_EQ(after.size(), before.size() + 1);
        // The added byte must read as 0; the rest must have moved over unchanged.
        EXPECT_EQ(after.back(), 0);
        after.pop_back();
        EXPECT_EQ(after, before);
    }
    EXPECT_EQ(Buffer_GetByIndex(unpacked)->m_Size, 8193u);
}

// ---- surfaces and vertex buffers, through fakes of their tables -------------------------------

struct FakeSurface {
    int32_t width = 2;
    int32_t height = 2;
    int32_t format = 6;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(16);
    std::vector<uint8_t> depth;
};
// The lambdas in the table capture nothing, so what they share with the test lives here. The test
// assigns a fresh FakeSurface before using it.
FakeSurface Fake;

// Stands in for the surface system with a single surface, number 3. The entries are, in order:
// existence, width, height, format, reading colour, reading depth, writing colour and writing
// depth. Reading depth returns null, which makes buffer_get_surface_depth answer false.
const SurfaceBufferAccess kFakeSurfaces = {
    [](int32_t s) { return s == 3; },
    [](int32_t s) { return s == 3 ? Fake.width : -1; },
    [](int32_t s) { return s == 3 ? Fake.height : -1; },
    [](int32_t) { return Fake.format; },
    [](int32_t) {
        // The block is new for each call and the fake keeps no pointer to it, so ownership passes
        // to the caller.
        auto* p = static_cast<uint8_t*>(MemoryManager_Alloc(Fake.pixels.size(), __FILE__, __LINE__, false));
        std::memcpy(p, Fake.pixels.data(), Fake.pixels.size());
        return p;
    },
    [](int32_t) -> float* { return nullptr; },
    [](int32_t, const uint8_t* pixels) {
        std::memcpy(Fake.pixels.data(), pixels, Fake.pixels.size());
        return true;
    },
    [](int32_t, const uint8_t* depth) {
        Fake.depth.assign(depth, depth + 16);
        return true;
    },
};

TEST_F(BufferBuiltinsTest, SurfacesExchangeWholeImages)
{
    const int32_t b = Create(0, eBuffer_Grow);
    // Surface 3 exists in the fake table, but with no table installed it is reported as missing.
    EXPECT_EQ(Error("buffer_get_surface", {BufferHandle(b), Real(3), Real(0)}), "surface does not exist 3");
    EXPECT_EQ(Error("buffer_set_surface_depth", {BufferHandle(b), Real(3), Real(0)}), "surface does not exist 3");

    Surface_SetBufferAccess(&kFakeSurfaces);
    Fake = FakeSurface{};
    for (int i = 0; i < 16; ++i) Fake.pixels[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    Call("buffer_get_surface", {BufferHandle(b), Real(3), Real(2)});
    IBuffer* buffer = Buffer_GetByIndex(b);
    // The 16 image bytes start at offset 2, so they end at 18; the first pixel byte is at 2 and
    // the last at 17.
    EXPECT_EQ(buffer->m_UsedSize, 18u);
    EXPECT_EQ(buffer->m_pData[2], 0);
    EXPECT_EQ(buffer->m_pData[17], 15);

    // A fixed buffer takes the rows that fit.
    const int32_t small = Create(12, eBuffer_Fixed);
    // A row is 8 bytes. Of the 12 available one full row fits, and the position stops after it at
    // 8 instead of taking half of the second.
    Call("buffer_get_surface", {BufferHandle(small), Real(3), Real(0)});
    EXPECT_EQ(Buffer_GetByIndex(small)->m_Position, 8u);

    // Setting needs the whole image after the offset.
    for (int i = 0; i < 18; ++i) buffer->m_pData[i] = 0xA0;
    // The offsets below depend on this size: 16 bytes fit from offset 4 at the latest, so 5 is
    // refused while 2 and 1 are accepted.
    ASSERT_EQ(buffer->m_Size, 20u);
    Call("buffer_set_surface", {BufferHandle(b), Real(3), Real(5)});
    EXPECT_EQ(Fake.pixels[0], 0); // 5 + 16 > 20: refused
    Call("buffer_set_surface", {BufferHandle(b), Real(3), Real(2)});
    EXPECT_EQ(Fake.pixels, std::vector<uint8_t>(16, 0xA0));
    EXPECT_FALSE(Call("buffer_set_surface_depth", {BufferHandle(b), Real(3), Real(5)}).val != 0);
    EXPECT_TRUE(Call("buffer_set_surface_depth", {BufferHandle(b), Real(3), Real(1)}).val != 0);
    EXPECT_EQ(Fake.depth.size(), 16u);
    EXPECT_FALSE(Call("buffer_get_surface_depth", {BufferHandle(b), Real(3), Real(0)}).val != 0);

    // A size whose product passes 32 bits is still too big.
    Fake.width = 65536;
    Fake.height = 65536;
    Fake.format = 15;
    Call("buffer_set_surface", {BufferHandle(b), Real(3), Real(0)});
    EXPECT_EQ(Fake.pixels, std::vector<uint8_t>(16, 0xA0));
}

// State behind the fake vertex buffer table. The default bytes are blank, so the test's reset
// fills them in before use.
struct FakeVertexBuffer {
    bool exists = true;
    VertexBufferBytes bytes;
    int32_t formatSize = 4;
};
FakeVertexBuffer FakeVB;
const uint8_t kVertices[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Knows one vertex buffer, index 1, and one format, 0. Other formats get -1 as their size, which
// the built-ins report as an invalid format.
const VertexBufferAccess kFakeVertexBuffers = {
    [](int32_t index, VertexBufferBytes* out) {
        if (index != 1 || !FakeVB.exists) return false;
        *out = FakeVB.bytes;
        return true;
    },
    [](int32_t format) { return format == 0 ? FakeVB.formatSize : -1; },
};

// Three built-ins share the same checks but word their messages differently, so each fault is put
// to all three. The valid copies come last.
TEST_F(BufferBuiltinsTest, VertexBufferChecksComeInOrder)
{
    VertexBuffer_SetBufferAccess(&kFakeVertexBuffers);
    auto reset = [] {
        FakeVB = FakeVertexBuffer{};
        // Three vertices of 4 bytes each cover the 12 bytes of kVertices.
        FakeVB.bytes = VertexBufferBytes{kVertices, 3, 0, false};
    };
    const int32_t dest = Create(2, eBuffer_Grow);
    const struct {
        const char* what;
        void (*setUp)();
        const char* create;
        const char* createExt;
        const char* copy;
    } steps[] = {
        {"missing", [] { FakeVB.exists = false; }, "buffer_create_from_vertex_buffer: Specified vertex buffer doesn't exist.",
         "buffer_create_from_vertex_buffer_ext: Specified vertex buffer doesn't exist.",
         "buffer_copy_from_vertex_buffer: Illegal Vertex Buffer Index"},
        {"frozen (and empty)", [] { FakeVB.bytes.frozen = true; FakeVB.bytes.vertexCount = 0; },
         "buffer_create_from_vertex_buffer: Can't create buffer from frozen vertex buffer.",
         "buffer_create_from_vertex_buffer_ext: Can't create buffer from frozen vertex buffer.",
         "buffer_copy_from_vertex_buffer: Can't copy from frozen vertex buffer."},
        {"without a format", [] { FakeVB.bytes.formatId = -1; },
         "buffer_create_from_vertex_buffer: Can't create buffer from empty vertex buffer.",
         "buffer_create_from_vertex_buffer_ext: Can't create buffer from empty vertex buffer.",
         "buffer_copy_from_vertex_buffer: Can't copy from empty vertex buffer."},
        {"an unknown format", [] { FakeVB.bytes.formatId = 5; },
         "buffer_create_from_vertex_buffer: vertex format is invalid.",
         "buffer_create_from_vertex_buffer_ext: vertex format is invalid.",
         "buffer_copy_from_vertex_buffer: vertex format is invalid."},
    };
    for (const auto& step : steps) {
        // Comes before setUp so that a fault from the previous step does not carry over and
        // trigger an earlier check.
        reset();
        step.setUp();
        EXPECT_EQ(Error("buffer_create_from_vertex_buffer", {Real(1), Real(1), Real(1)}), step.create) << step.what;
        EXPECT_EQ(Error("buffer_create_from_vertex_buffer_ext", {Real(1), Real(1), Real(1), Real(0), Real(1)}),
                  step.createExt)
            << step.what;
        EXPECT_EQ(Error("buffer_copy_from_vertex_buffer", {Real(1), Real(0), Real(1), BufferHandle(dest), Real(0)}), step.copy)
            << step.what;
    }
    reset();
    EXPECT_EQ(Error("buffer_create_from_vertex_buffer", {Real(1), Real(1), Real(2000)}),
              "buffer_create_from_vertex_buffer: Illegal alignment size");
    EXPECT_EQ(Error("buffer_create_from_vertex_buffer_ext", {Real(1), Real(1), Real(1), Real(0), Real(0)}),
              "buffer_create_from_vertex_buffer_ext: Specified number of verts invalid.");
    // The last two arguments are start and count. With 3 vertices the last valid start is 2, so 3
    // is already out of range.
    EXPECT_EQ(Error("buffer_create_from_vertex_buffer_ext", {Real(1), Real(1), Real(1), Real(3), Real(1)}),
              "buffer_create_from_vertex_buffer_ext: Specified start vertex out of range.");
    EXPECT_EQ(Error("buffer_copy_from_vertex_buffer", {Real(1), Real(-1), Real(1), BufferHandle(dest), Real(0)}),
              "buffer_copy_from_vertex_buffer: Specified start vertex out of range.");
    EXPECT_EQ(Error("buffer_copy_from_vertex_buffer", {Real(1), Real(0), Real(1), Real(30), Real(0)}),
              "buffer_copy_from_vertex_buffer: Illegal Destination Buffer Index");

    const RValue& all = Call("buffer_create_from_vertex_buffer", {Real(1), Real(0), Real(1)});
    ASSERT_EQ(all.Kind(), KIND_REF);
    EXPECT_EQ(Bytes(*Buffer_GetByIndex(static_cast<int32_t>(all.v64))),
              std::vector<uint8_t>(kVertices, kVertices + 12));
    // From vertex 2 just one of the five requested is left, so the count is cut down and the
    // result holds its 4 bytes, 9 to 12.
    const RValue& tail = Call("buffer_create_from_vertex_buffer_ext", {Real(1), Real(0), Real(1), Real(2), Real(5)});
    EXPECT_EQ(Bytes(*Buffer_GetByIndex(static_cast<int32_t>(tail.v64))), (std::vector<uint8_t>{9, 10, 11, 12}));
    // Vertices 1 and 2 are left of the nine requested. Their 8 bytes go to offset 1, so the grow
    // buffer goes from 2 to 9 bytes and its first byte stays 0.
    Call("buffer_copy_from_vertex_buffer", {Real(1), Real(1), Real(9), BufferHandle(dest), Real(1)});
    EXPECT_EQ(Bytes(*Buffer_GetByIndex(dest)), (std::vector<uint8_t>{0, 5, 6, 7, 8, 9, 10, 11, 12}));
}

} // namespace
