/*
 * Checks how string values share, count and free their text bodies, and how constant texts differ
 * from owned ones. Values point at a common body whose reference count says how many hold it; the
 * last one to let go frees the body, and the text too unless it is marked constant. Most tests
 * read the body's fields directly between steps, so a copy or a release shows up as an exact
 * count. The fixture resets the value model's process-wide settings around each test, while the
 * tests free the values they make.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Platform/MemoryManager.h"
#include "rvalue_test_support.h"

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
    // Read before any value exists, so the closing equality compares with a heap that holds no
    // text of this test.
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
    // One hold comes from RValue_MakeString and one from each of the two copies.
    EXPECT_EQ(first.pStr->refCount, 3);

    first.Release();
    EXPECT_EQ(first.pStr, nullptr) << "a released string value drops its pointer";
    EXPECT_EQ(first.kind, KIND_STRING);
    // The three releases each use a different method and lower the count by one: 3, 2, 1, then
    // freed.
    second.FreeCounted();
    EXPECT_EQ(third.pStr->refCount, 1);
    EXPECT_EQ(std::string(third.pStr->text), text) << "the remaining holder's text is intact";
    // 2001 is the 2000 characters plus the terminator.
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
    // The constant flag shares the length field with the count of characters, so Length() has to
    // leave the flag out to give 13.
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
    // The raw field is 0, so a null text carries no constant flag either.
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
    // The source lies in the body being replaced, so its text must be copied before that body is
    // released.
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
    // This body is on the stack and its text is static, so neither may ever reach the allocator.
    // Its length field holds 10 characters plus the constant flag.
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
    // Only one value really holds this body; with the count left at 4 the release would not free
    // it.
    owner.pStr->refCount = 1;
    owner.Free();

    // Assigning a value's own body to it.
    RValue self{};
    RValue_MakeString(&self, "mine");
    RValue_AssignStringBody(&self, self.pStr);
    EXPECT_STREQ(self.pStr->text, "mine");
    self.Free();
}

// The count starts at 20001 and both threads change it at once. A lost update would leave
// something other than 1, or free the text while it is still held.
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
