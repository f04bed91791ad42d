#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/Platform/Bucket.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/engine/Files/Code/rvalue_test_support.h"

namespace {

using RValueStrings = RValueTest;

// Texts longer than the largest pool element are heap blocks, so the heap
// byte count shows whether a text was freed.
std::string LongText(char c)
{
    return std::string(2000, c);
}

TEST_F(RValueStrings, SharedBodyLivesUntilTheLastHolderReleases)
{
    const std::string text = LongText('a');
    const uint64_t before = MemoryManager_HeapBytesInUse();

    RValue first{};
    RValue_MakeString(&first, text.c_str());
    EXPECT_NE(first.pStr->text, text.c_str()) << "the text is copied";
    EXPECT_EQ(first.pStr->Length(), 2000);
    RValue second{};
    second.CopyConstruct(first);
    RValue third{};
    third.AssignValue(second);
    EXPECT_EQ(first.pStr, third.pStr);
    EXPECT_EQ(first.pStr->refCount, 3);

    first.Release();
    EXPECT_EQ(first.pStr, nullptr) << "a released string value drops its pointer";
    EXPECT_EQ(first.kind, KIND_STRING);
    second.FreeCounted();
    EXPECT_EQ(third.pStr->refCount, 1);
    EXPECT_EQ(std::string(third.pStr->text), text) << "the remaining holder's text is intact";
    EXPECT_GE(MemoryManager_HeapBytesInUse(), before + 2001);

    third.Free();
    EXPECT_EQ(MemoryManager_HeapBytesInUse(), before) << "the last release frees the text";
}

TEST_F(RValueStrings, ConstantBodyIsFreedButNotItsText)
{
    static const char kLiteral[] = "constant text";
    RValue c{};
    RValue_InitConstString(&c, kLiteral);
    ASSERT_EQ(c.kind, KIND_STRING);
    EXPECT_EQ(c.pStr->text, kLiteral) << "the literal is not copied";
    EXPECT_TRUE(c.pStr->IsConstant());
    EXPECT_EQ(c.pStr->Length(), 13);
    EXPECT_EQ(c.pStr->refCount, 1);

    RValue copy{};
    copy.CopyConstruct(c);
    EXPECT_EQ(copy.pStr, c.pStr) << "uses share the one constant body";
    copy.Free();
    // The last release frees the body; freeing the literal would fault.
    c.Free();

    RValue none{};
    RValue_InitConstString(&none, nullptr);
    EXPECT_EQ(none.pStr->text, nullptr);
    EXPECT_EQ(none.pStr->length, 0);
    none.Free();
}

TEST_F(RValueStrings, NullTextsMakeEmptyBodies)
{
    RValue v{};
    RValue_MakeString(&v, nullptr);
    ASSERT_EQ(v.kind, KIND_STRING);
    EXPECT_EQ(v.pStr->text, nullptr);
    EXPECT_EQ(v.pStr->refCount, 1);
    EXPECT_EQ(v.pStr->length, 0);
    v.Free();

    EXPECT_EQ(String_Duplicate(nullptr), nullptr);
}

TEST_F(RValueStrings, AssignStringFromItsOwnText)
{
    RValue v{};
    RValue_MakeString(&v, "self");
    RValue_AssignString(&v, v.pStr->text);
    ASSERT_EQ(v.kind, KIND_STRING);
    EXPECT_STREQ(v.pStr->text, "self");
    EXPECT_EQ(v.pStr->refCount, 1);

    RValue_AssignString(&v, v.pStr->text + 2);
    EXPECT_STREQ(v.pStr->text, "lf");
    v.Free();
}

TEST_F(RValueStrings, AssignStringBodySharesConstantTextOnly)
{
    static const char kName[] = "room_start";
    RValueString constant{kName, 1, static_cast<int32_t>(10u | RVALUESTRING_CONSTANT)};

    RValue v{};
    RValue_MakeString(&v, "old");
    RValue_AssignStringBody(&v, &constant);
    ASSERT_EQ(v.kind, KIND_STRING);
    EXPECT_NE(v.pStr, &constant);
    EXPECT_EQ(v.pStr->text, kName);
    EXPECT_TRUE(v.pStr->IsConstant());
    EXPECT_EQ(v.pStr->refCount, 1);
    v.Free();
    EXPECT_EQ(constant.refCount, 1) << "the given body is not touched";

    // A body whose text it owns: the new body must not free that text too.
    RValue owner{};
    RValue_MakeString(&owner, "owned");
    owner.pStr->refCount = 4; // whatever its count, the copy is held once
    RValue w{};
    RValue_AssignStringBody(&w, owner.pStr);
    EXPECT_STREQ(w.pStr->text, "owned");
    EXPECT_EQ(w.pStr->refCount, 1);
    w.Free();
    EXPECT_STREQ(owner.pStr->text, "owned");
    owner.pStr->refCount = 1;
    owner.Free();

    // Assigning a value's own body to it.
    RValue self{};
    RValue_MakeString(&self, "mine");
    RValue_AssignStringBody(&self, self.pStr);
    EXPECT_STREQ(self.pStr->text, "mine");
    self.Free();
}

// Short texts share their body's block; the boundary between that and a text
// of its own block sits where body, text and NUL fill the largest pool element.
TEST_F(RValueStrings, ShortTextsLiveInTheirBodysBlockAndLongOnesApart)
{
    struct Case {
        size_t length;
        bool inBody;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{15, true}, Case{495, true}, Case{496, false},
                         Case{5000, false}}) {
        const std::string text(c.length, 'q');
        RValue v{};
        RValue_MakeString(&v, text.c_str());
        ASSERT_EQ(v.kind, KIND_STRING) << c.length;
        EXPECT_EQ(v.pStr->IsInline(), c.inBody) << c.length;
        EXPECT_EQ(v.pStr->Length(), static_cast<int32_t>(c.length)) << "the flag never shows in the length";
        EXPECT_EQ(std::string(v.pStr->text), text);
        RValue copy{};
        copy.CopyConstruct(v);
        v.Free();
        EXPECT_EQ(std::string(copy.pStr->text), text) << "the last holder keeps the text";
        copy.Free();
    }
}

TEST_F(RValueStrings, ATextOfItsOwnRightAfterItsBodyIsStillFreed)
{
    // A 12-byte text and a body are both 16-byte elements, so a text made
    // just before its body often lies right after it. It is not the body's
    // own text: releasing the value must free both.
    MemoryManager_Init();
    CBucketBase* pool = MemoryManager_PoolForSize(16);
    const int32_t inUse = pool->InUseCount();
    int adjacent = 0;
    for (int i = 0; i < 64; ++i) {
        auto* text = static_cast<char*>(MemoryManager_Alloc(12, "tests/rvalue_string_test", __LINE__, false));
        std::memcpy(text, "eleven char", 12);
        RValue v{};
        RValue_MakeStringOwned(&v, text, 11);
        ASSERT_EQ(v.kind, KIND_STRING);
        if (v.pStr->text == reinterpret_cast<const char*>(v.pStr + 1)) ++adjacent;
        EXPECT_FALSE(v.pStr->IsInline());
        EXPECT_EQ(v.pStr->Length(), 11);
        v.Free();
    }
    EXPECT_EQ(pool->InUseCount(), inUse) << "every text and body went back";
    // Not a requirement, but without it the test would not show the case.
    EXPECT_GT(adjacent, 0);
}

TEST_F(RValueStrings, CountsStayExactWhenAnotherThreadReleases)
{
    // The collector's thread releases the values of freed objects while the
    // main thread copies the same strings.
    RValue shared{};
    RValue_MakeString(&shared, "shared");
    constexpr int kCopies = 20000;
    std::vector<RValue> handedOver(kCopies);
    for (RValue& v : handedOver) {
        v = RValue{};
        v.CopyConstruct(shared);
    }

    std::thread releaser([&] {
        for (RValue& v : handedOver) v.Release();
    });
    for (int i = 0; i < kCopies; ++i) {
        RValue local{};
        local.CopyConstruct(shared);
        local.Release();
    }
    releaser.join();

    EXPECT_EQ(shared.pStr->refCount, 1);
    EXPECT_STREQ(shared.pStr->text, "shared");
    shared.Free();
}

} // namespace
