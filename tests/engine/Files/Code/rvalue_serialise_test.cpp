#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Buffer/Buffer_Values.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "rvalue_test_support.h"

namespace {

using RValueBuffers = RValueTest;

std::string Hex(const IBuffer& b)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint32_t i = 0; i < b.m_UsedSize; ++i) {
        out += digits[b.m_pData[i] >> 4];
        out += digits[b.m_pData[i] & 15];
    }
    return out;
}

RValue Number(double d)
{
    RValue v{};
    v.InitReal(d);
    return v;
}

RValue Text(const char* text)
{
    RValue v{};
    RValue_MakeString(&v, text);
    return v;
}

RValue OfKind(uint32_t kind, int64_t payload = 0)
{
    RValue v{};
    v.kind = kind;
    v.v64 = payload;
    return v;
}

// Structural equality of two values (arrays compared element by element).
void ExpectSameValue(const RValue& expected, const RValue& actual, const std::string& where)
{
    ASSERT_EQ(actual.kind, expected.kind) << where;
    switch (expected.kind) {
    case KIND_STRING:
        EXPECT_STREQ(actual.pStr->text, RValueString::Text(expected.pStr) ? expected.pStr->text : "") << where;
        EXPECT_EQ(actual.pStr->refCount, 1) << where;
        break;
    case KIND_ARRAY:
        ASSERT_NE(actual.pArray, nullptr) << where;
        ASSERT_EQ(actual.pArray->length, expected.pArray->length) << where;
        EXPECT_EQ(actual.pArray->capacity, expected.pArray->length) << where;
        for (int32_t i = 0; i < expected.pArray->length; ++i) {
            ExpectSameValue(expected.pArray->elements[i], actual.pArray->elements[i], where + "[" + std::to_string(i) + "]");
        }
        break;
    case KIND_NUMBER:
    case KIND_BOOL:
        EXPECT_EQ(std::memcmp(&actual.val, &expected.val, 8), 0) << where;
        break;
    case KIND_INT32:
        EXPECT_EQ(actual.v32, expected.v32) << where;
        break;
    case KIND_PTR:
    case KIND_INT64:
    case KIND_REF:
        EXPECT_EQ(actual.v64, expected.v64) << where;
        break;
    default:
        EXPECT_EQ(actual.v64, 0) << where << ": other kinds come back with a zero payload";
        break;
    }
    EXPECT_EQ(actual.flags, 0u) << where;
}

TEST_F(RValueBuffers, WrittenBytesFollowTheFormat)
{
    struct Case {
        const char* what;
        RValue value;
        int alignment;
        const char* hex;
    } cases[] = {
        {"number", Number(1.5), 1, "00000000" "000000000000f83f"},
        {"bool", OfKind(KIND_BOOL, 0x3FF0000000000000), 1, "0d000000" "000000000000f03f"},
        {"int32", OfKind(KIND_INT32, 0xFFFFFFFE), 1, "07000000" "feffffff"},
        {"int64", OfKind(KIND_INT64, 0x0102030405060708), 1, "0a000000" "0807060504030201"},
        {"ref", OfKind(KIND_REF, 0x0100000300000002), 1, "0f000000" "0200000003000001"},
        {"ptr", OfKind(KIND_PTR, 0x1234), 1, "03000000" "3412000000000000"},
        {"string", Text("ab"), 1, "01000000" "616200"},
        {"null string body", OfKind(KIND_STRING), 1, "01000000" "00"},
        {"null array", OfKind(KIND_ARRAY), 1, "02000000"},
        {"undefined", OfKind(KIND_UNDEFINED), 1, "05000000"},
        {"struct", OfKind(KIND_STRUCT, 0x1000), 1, "06000000"},
        {"unset", OfKind(KIND_UNSET, 0), 1, "ffffff00"},
        {"marked array (whole word compared)", OfKind(KIND_ARRAY | RVALUE_MARK_NESTED_LIST, 0), 1, "02000040"},
        {"number, 8-aligned", Number(-2.0), 8, "00000000" "00000000" "00000000000000c0"},
        {"array [1, 'x']", MakeArray({Number(1), Text("x")}), 1,
         "02000000" "02000000" "00000000" "000000000000f03f" "01000000" "7800"},
    };
    for (Case& c : cases) {
        IBuffer buffer(0, eBuffer_Grow, c.alignment);
        EXPECT_TRUE(c.value.WriteBuffer(&buffer)) << c.what;
        EXPECT_EQ(Hex(buffer), c.hex) << c.what;
        if (c.value.kind == KIND_ARRAY) {
            DestroyValue(c.value);
        } else {
            c.value.Free();
        }
    }
}

TEST_F(RValueBuffers, RoundTripOfNestedValues)
{
    RValue inner = MakeArray({Number(2), Text("deep"), MakeArray({})});
    RValue ref{};
    ref.InitAssetRef(0x0F000004);
    RValue unset{};
    unset.SetUnset();
    RValue array = MakeArray({
        Number(1), Text("s"), inner, OfKind(KIND_INT64, INT64_MIN), OfKind(KIND_BOOL, 0x3FF0000000000000),
        OfKind(KIND_UNDEFINED), OfKind(KIND_INT32, 0x80000000u), ref, unset, Text(""), Number(NAN), Number(-0.0),
        OfKind(KIND_NULL), OfKind(KIND_ARRAY | RVALUE_MARK_NESTED_MAP),
    });
    for (int alignment : {1, 4, 8}) {
        IBuffer buffer(0, eBuffer_Grow, alignment);
        ASSERT_TRUE(array.WriteBuffer(&buffer));
        RValue after = Number(42);
        ASSERT_TRUE(after.WriteBuffer(&buffer));

        buffer.Seek(0, 0);
        RValue back{};
        back.flags = RVALUE_FLAG_OWNS_OBJECT; // cleared by the read
        ASSERT_TRUE(RValue_ReadBuffer(&back, &buffer));
        ExpectSameValue(array, back, "alignment " + std::to_string(alignment));
        EXPECT_EQ(back.pArray->refCount, 1);

        RValue next{};
        ASSERT_TRUE(RValue_ReadBuffer(&next, &buffer)) << "the reader stops exactly after the value";
        EXPECT_EQ(next.val, 42.0);
        DestroyValue(back);
    }

    // A struct comes back as a struct with a null pointer.
    RValue structValue = OfKind(KIND_STRUCT, 0x5000);
    IBuffer buffer(0, eBuffer_Grow, 1);
    ASSERT_TRUE(structValue.WriteBuffer(&buffer));
    buffer.Seek(0, 0);
    RValue back{};
    ASSERT_TRUE(RValue_ReadBuffer(&back, &buffer));
    EXPECT_EQ(back.kind, KIND_STRUCT);
    EXPECT_EQ(back.pObj, nullptr);

    DestroyValue(array); // inner too
}

TEST_F(RValueBuffers, ReadingReleasesWhatTheValueHeld)
{
    IBuffer buffer(0, eBuffer_Grow, 1);
    RValue n = Number(3);
    ASSERT_TRUE(n.WriteBuffer(&buffer));
    buffer.Seek(0, 0);

    RValue keeper = Text("held");
    RValue v{};
    v.CopyConstruct(keeper);
    ASSERT_TRUE(RValue_ReadBuffer(&v, &buffer));
    EXPECT_EQ(v.val, 3.0);
    EXPECT_EQ(keeper.pStr->refCount, 1);
    keeper.Free();
}

// Raw little-endian pieces for hand-made (corrupt) buffers.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& u32(uint32_t x)
    {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(x >> (8 * i)));
        return *this;
    }
    Bytes& raw(const char* text, size_t n)
    {
        data.insert(data.end(), text, text + n);
        return *this;
    }
    Bytes& repeat(uint32_t word, int times)
    {
        for (int i = 0; i < times; ++i) u32(word);
        return *this;
    }
};

TEST_F(RValueBuffers, CorruptOrTruncatedDataIsRefused)
{
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty buffer", Bytes{}},
        {"kind cut short", Bytes{}.raw("\x00\x00", 2)},
        {"number missing", Bytes{}.u32(KIND_NUMBER)},
        {"number cut short", Bytes{}.u32(KIND_NUMBER).u32(0)},
        {"bool cut short", Bytes{}.u32(KIND_BOOL).raw("\x01", 1)},
        {"text missing", Bytes{}.u32(KIND_STRING)},
        {"text without terminator", Bytes{}.u32(KIND_STRING).raw("abc", 3)},
        {"int64 cut short", Bytes{}.u32(KIND_INT64).u32(1)},
        {"int32 missing", Bytes{}.u32(KIND_INT32).raw("\x01\x02", 2)},
        {"array length missing", Bytes{}.u32(KIND_ARRAY)},
        {"negative array length", Bytes{}.u32(KIND_ARRAY).u32(0xFFFFFFFFu).repeat(KIND_UNDEFINED, 4)},
        {"smallest array length", Bytes{}.u32(KIND_ARRAY).u32(0x80000000u)},
        {"huge array length", Bytes{}.u32(KIND_ARRAY).u32(0x7FFFFFFFu).repeat(KIND_UNDEFINED, 8)},
        {"length beyond the bytes left", Bytes{}.u32(KIND_ARRAY).u32(5).repeat(KIND_UNDEFINED, 4)},
        {"missing last element", Bytes{}.u32(KIND_ARRAY).u32(3).u32(KIND_UNDEFINED).u32(KIND_INT32).u32(7)},
        {"corrupt nested element", Bytes{}.u32(KIND_ARRAY).u32(2).u32(KIND_ARRAY).u32(0xFFFFFFF0u).u32(KIND_UNDEFINED)},
        {"arrays nested too deeply",
         [] {
             Bytes b;
             for (int i = 0; i < RVALUE_BUFFER_MAX_DEPTH + 1; ++i) b.u32(KIND_ARRAY).u32(1);
             return b.u32(KIND_UNDEFINED);
         }()},
    };
    for (Case& c : cases) {
        // The buffer holds exactly the bytes (no terminator or padding after them).
        IBuffer buffer(c.bytes.data.empty() ? nullptr : c.bytes.data.data(), static_cast<int>(c.bytes.data.size()),
                       eBuffer_Fixed, 1, false);
        RValue v = Text("unchanged");
        RValueString* body = v.pStr;
        bool ok = true;
        bool reported = false;
        {
            ErrorSuppressionGuard suppress;
            ok = RValue_ReadBuffer(&v, &buffer);
            reported = suppress.ErrorSeen();
        }
        EXPECT_FALSE(ok) << c.what;
        EXPECT_TRUE(reported) << c.what;
        EXPECT_EQ(buffer.m_Position, 0u) << c.what << ": the position is restored";
        EXPECT_EQ(v.pStr, body) << c.what << ": the value keeps what it held";
        v.Free();
    }
}

TEST_F(RValueBuffers, DeepButAllowedNestingAndUnknownKindWords)
{
    // At the depth limit itself the data is accepted.
    Bytes deep;
    for (int i = 0; i < RVALUE_BUFFER_MAX_DEPTH; ++i) deep.u32(KIND_ARRAY).u32(1);
    deep.u32(KIND_INT32).u32(9);
    IBuffer buffer(deep.data.data(), static_cast<int>(deep.data.size()), eBuffer_Fixed, 1, false);
    RValue v{};
    ASSERT_TRUE(RValue_ReadBuffer(&v, &buffer));
    const RValue* at = &v;
    for (int i = 0; i < RVALUE_BUFFER_MAX_DEPTH; ++i) {
        ASSERT_EQ(at->kind, KIND_ARRAY);
        at = &at->pArray->elements[0];
    }
    EXPECT_EQ(at->kind, KIND_INT32);
    EXPECT_EQ(at->v32, 9);
    DestroyValue(v);

    // A word outside the kind codes is kept as read and nothing more is read.
    Bytes odd = Bytes{}.u32(99).u32(0xC0000001u).u32(KIND_NUMBER).raw("\0\0\0\0\0\0\xf0\x3f", 8);
    IBuffer oddBuffer(odd.data.data(), static_cast<int>(odd.data.size()), eBuffer_Fixed, 1, false);
    RValue a{}, b{}, c{};
    ASSERT_TRUE(RValue_ReadBuffer(&a, &oddBuffer));
    ASSERT_TRUE(RValue_ReadBuffer(&b, &oddBuffer));
    ASSERT_TRUE(RValue_ReadBuffer(&c, &oddBuffer));
    EXPECT_EQ(a.kind, 99u);
    EXPECT_EQ(b.kind, 0xC0000001u);
    EXPECT_EQ(b.v64, 0);
    EXPECT_EQ(c.kind, KIND_NUMBER);
    EXPECT_EQ(c.val, 1.0);
    b.Free();
}

TEST_F(RValueBuffers, WritingRefusesSelfContainingArraysAndFullBuffers)
{
    RValue array = MakeArray({Number(1), Number(2)});
    // The array holds itself as its second element.
    array.pArray->elements[1].CopyConstruct(array);
    IBuffer buffer(0, eBuffer_Grow, 1);
    {
        ErrorSuppressionGuard suppress;
        EXPECT_FALSE(array.WriteBuffer(&buffer));
        EXPECT_TRUE(suppress.ErrorSeen());
    }

    // The same array held twice (but not inside itself) is fine.
    RValue twice = MakeArray({Number(7)});
    RValue outer = MakeArray({Copy(twice), Copy(twice)});
    IBuffer ok(0, eBuffer_Grow, 1);
    EXPECT_TRUE(outer.WriteBuffer(&ok));

    // A fixed buffer that is too small refuses the write.
    IBuffer small(6, eBuffer_Fixed, 1);
    EXPECT_FALSE(Number(1).WriteBuffer(&small));

    DestroyValue(outer); // twice too
    DestroyValue(array);
}

TEST(IBufferBasics, GrowAlignAndRefuse)
{
    // A grow buffer of size 0 takes a u32 by growing to 4, then doubles.
    IBuffer grow(0, eBuffer_Grow, 1);
    RValue v{};
    v.InitInt64(0xAABBCCDD);
    EXPECT_EQ(grow.Write(eBuffer_U32, &v), BUFFER_OK);
    EXPECT_EQ(grow.m_Size, 4u);
    EXPECT_EQ(grow.Write(eBuffer_U32, &v), BUFFER_OK);
    EXPECT_EQ(grow.m_Size, 8u);
    EXPECT_EQ(grow.m_UsedSize, 8u);

    // A fixed buffer of 3 bytes refuses a u32 and keeps its position.
    IBuffer fixed(3, eBuffer_Fixed, 1);
    EXPECT_EQ(fixed.Write(eBuffer_U32, &v), BUFFER_FULL);
    EXPECT_EQ(fixed.m_Position, 0u);

    // Reads past the end give -1 and the number -3.
    RValue out{};
    fixed.Seek(0, 1000);
    EXPECT_EQ(fixed.Read(eBuffer_S32, &out), BUFFER_BAD_TYPE);
    EXPECT_EQ(out.val, -3.0);
    EXPECT_EQ(fixed.Seek(2, 1), 2);

    // Alignment rule: only the low nine bits count.
    EXPECT_EQ(Buffer_AlignmentFor(4), 4u);
    EXPECT_EQ(Buffer_AlignmentFor(600), 128u);
    EXPECT_EQ(Buffer_AlignmentFor(300), 512u);
    EXPECT_EQ(Buffer_AlignmentFor(512), 1u);
    EXPECT_EQ(Buffer_AlignmentFor(1024), 1u);
    EXPECT_EQ(Buffer_AlignmentFor(0), 1u);

    // Texts: written with their terminator, read back to it.
    IBuffer texts(0, eBuffer_Grow, 1);
    EXPECT_EQ(texts.WriteString("abc"), BUFFER_OK);
    EXPECT_EQ(texts.m_Position, 4u);
    EXPECT_EQ(texts.WriteString(nullptr), BUFFER_OK);
    texts.Seek(0, 0);
    char* first = texts.ReadString();
    char* second = texts.ReadString();
    EXPECT_STREQ(first, "abc");
    EXPECT_STREQ(second, "\x04");
    texts.Seek(2, 0);
    EXPECT_EQ(texts.ReadString(), nullptr) << "nothing is left at the end";
    MemoryManager_Free(first);
    MemoryManager_Free(second);
}

} // namespace
