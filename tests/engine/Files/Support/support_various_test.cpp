/*
 * Exercises the clock, sleep, environment, path, text and array helpers, mostly through tables of
 * exact results. Tests that read the clock call Timing_Init first, because the readings count from
 * it, while the sleep plan is checked as plain arithmetic without waiting. Returned texts belong
 * to the caller and go through Take, which copies and frees them. The array tests contrast an
 * array that frees its texts with one that merely holds pointers.
 */
#include "engine/Files/Support/Support_Various.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Files/Platform/cArray.h"
#include "engine/Files/Support/UTF8.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Takes a memory-manager text and frees it when the test is done with it.
std::string Take(char* text)
{
    EXPECT_NE(text, nullptr);
    // EXPECT_NE records a failure but carries on, so null must be handled here; building a
    // std::string from it would be undefined.
    std::string copy = text != nullptr ? text : "<null>";
    MemoryManager_Free(text);
    return copy;
}

} // namespace

TEST(Timing, MicrosecondClockStartsNearZeroAndNeverGoesBack)
{
    Timing_Init();
    EXPECT_GT(Timing_GetFrequency(), 0);
    EXPECT_EQ(Timing_GetSeedCount(), Timing_GetStartCount());
    int64_t last = Timing_GetMicroseconds();
    EXPECT_GE(last, 0);
    EXPECT_LT(last, 10000000); // counted from Timing_Init, not from boot
    for (int i = 0; i < 10000; ++i) {
        int64_t now = Timing_GetMicroseconds();
        // Equal readings pass, since two calls can fall within the same microsecond.
        ASSERT_GE(now, last);
        last = now;
    }
}

TEST(Timing, SleepPlanClampsAndSplitsTimerFromSpin)
{
    struct Case {
        int64_t micros;
        bool precise;
        int32_t margin;
        int64_t expectMicros, expectTimerMillis;
    };
    // For precise sleeps the timer share is the whole milliseconds less the margin, never below 0:
    // 16666 gives 16 - 10 = 6, and 10999 gives 10 - 10 = 0. The cap comes first, so INT64_MAX
    // gives 3000 - 10 = 2990. Sleeps that are not precise leave the timer share at 0.
    const Case cases[] = {
        {0, false, 10, 0, 0},
        {-5, true, 10, 0, 0},
        {INT64_MIN, true, 10, 0, 0},
        {250, false, 10, 250, 0},
        {5000000, false, 10, 3000000, 0},   // capped at three seconds
        {INT64_MAX, true, 10, 3000000, 2990},
        {16666, true, 10, 16666, 6},        // 6 ms on the timer, the rest spun
        {10999, true, 10, 10999, 0},        // only spins
        {11000, true, 10, 11000, 1},
        {16666, true, 0, 16666, 16},
        {16666, true, -20, 16666, 16},      // a negative margin never oversleeps
        {16666, true, INT32_MAX, 16666, 0},
    };
    for (const Case& c : cases) {
        TimingSleepPlan plan = Timing_PlanSleep(c.micros, c.precise, c.margin);
        EXPECT_EQ(plan.micros, c.expectMicros) << c.micros;
        EXPECT_EQ(plan.timerMillis, c.expectTimerMillis) << c.micros << " margin " << c.margin;
    }
}

TEST(Timing, SleepsLastAtLeastTheRequestAndNonPositiveReturnsAtOnce)
{
    Timing_Init();
    for (bool precise : {false, true}) {
        int64_t start = Timing_GetMicroseconds();
        Timing_Sleep(3000, precise);
        // Only a lower bound is checked, because the system may wake the thread later than asked.
        EXPECT_GE(Timing_GetMicroseconds() - start, 3000) << precise;
    }
    int32_t savedMargin = Timing_SleepMargin.load();
    // 2500 microseconds hold 2 whole milliseconds, so a margin of 1 leaves 1 ms for the timer and
    // about 1.5 ms to spin.
    Timing_SleepMargin = 1; // so the precise sleep below uses the timer and then spins
    int64_t start = Timing_GetMicroseconds();
    Timing_SleepWrapper(2500, true);
    EXPECT_GE(Timing_GetMicroseconds() - start, 2500);
    // The margin is shared by the whole process, so it is put back for later tests.
    Timing_SleepMargin = savedMargin;

    start = Timing_GetMicroseconds();
    Timing_Sleep(0, true);
    Timing_Sleep(-1, false);
    Timing_Sleep(INT64_MIN, true);
    // "At once": far below any real sleep of those magnitudes, with room for a
    // loaded, sanitised machine.
    EXPECT_LT(Timing_GetMicroseconds() - start, 1000000);
}

TEST(EnvGetUTF8, CopiesSetValuesAndGivesNullOtherwise)
{
    // The value has an equals sign of its own, which must come back as part of the text.
    setenv("LH_SUPPORT_ENV", "x=\xC3\xA9", 1);
    EXPECT_EQ(Take(Env_GetUTF8("LH_SUPPORT_ENV")), "x=\xC3\xA9");
    setenv("LH_SUPPORT_ENV", "", 1);
    // A variable set to nothing gives an empty text that still has to be freed; only an unset one
    // gives null.
    EXPECT_EQ(Take(Env_GetUTF8("LH_SUPPORT_ENV")), "");
    unsetenv("LH_SUPPORT_ENV");
    EXPECT_EQ(Env_GetUTF8("LH_SUPPORT_ENV"), nullptr);
    EXPECT_EQ(Env_GetUTF8(nullptr), nullptr);
}

TEST(PathGetDirectory, Table)
{
    struct Case {
        const char* path;
        const char* kept;
        const char* dropped;
    };
    const Case cases[] = {
        {"a/b/c.txt", "a/b/", "a/b"},
        {"a\\b\\c.txt", "a\\b\\", "a\\b"},
        {"a\\b/c.txt", "a\\b/", "a\\b"},   // the last of either kind
        {"a/b\\c.txt", "a/b\\", "a/b"},
        {"file.txt", "", ""},
        {"/x", "/", ""},
        {"/", "/", ""},
        {"", "", ""},
        {"dir/", "dir/", "dir"},
        {"\xC3\xA9t\xC3\xA9/f", "\xC3\xA9t\xC3\xA9/", "\xC3\xA9t\xC3\xA9"},
        {"\xE2\x82/f", "\xE2\x82/", "\xE2\x82"}, // a cut sequence does not swallow the '/'
    };
    for (const Case& c : cases) {
        // The flag decides whether the separator stays: "/x" gives "/" with it and an empty text
        // without it.
        EXPECT_EQ(Take(Path_GetDirectory(c.path, true)), c.kept) << c.path;
        EXPECT_EQ(Take(Path_GetDirectory(c.path, false)), c.dropped) << c.path;
    }
    // Unlike Env_GetUTF8, a null path gives an allocated empty text, so the caller has something
    // to free.
    EXPECT_EQ(Take(Path_GetDirectory(nullptr, true)), "");
}

TEST(UTF8FindLast, DecodesWholeCodePoints)
{
    const char* text = "a/\xE2\x82\xAC/b";
    // The result points into the text itself. Separators sit at 1 and 5, and the later one wins.
    EXPECT_EQ(UTF8_FindLast(text, '\\', '/'), text + 5);
    // Passing the same code point twice searches for just that one; the match points to its first
    // byte.
    EXPECT_EQ(UTF8_FindLast(text, 0x20AC, 0x20AC), text + 2);
    EXPECT_EQ(UTF8_FindLast(text, 0x82, 0xAC), nullptr); // continuation bytes are no code points
    EXPECT_EQ(UTF8_FindLast("abc", '/', '\\'), nullptr);
    EXPECT_EQ(UTF8_FindLast(nullptr, '/', '\\'), nullptr);
}

TEST(NextPowerOfTwo, Table)
{
    // Exact powers stay as they are. Above 0x80000000 the next power does not fit in 32 bits and
    // the result is 0, the same as for input 0.
    const uint32_t cases[][2] = {
        {0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {1024, 1024}, {1025, 2048},
        {0x7FFFFFFFu, 0x80000000u}, {0x80000000u, 0x80000000u}, {0x80000001u, 0}, {0xFFFFFFFFu, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST(TextWideToNarrow, KeepsTheLowByteOfEachUnit)
{
    // Each unit is cut on its own, even half of a surrogate pair: 0x20AC becomes 0xAC and 0xD83D
    // becomes 0x3D.
    const char16_t wide[] = {u'A', 0x00E9, 0x20AC, 0xD83D, u'z', 0};
    char* narrow = Text_WideToNarrow(wide);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(std::strlen(narrow), 5u);
    // Six bytes are compared so that the terminator is covered too.
    EXPECT_EQ(std::memcmp(narrow, "A\xE9\xAC\x3Dz", 6), 0);
    MemoryManager_Free(narrow);
    EXPECT_EQ(Take(Text_WideToNarrow(u"")), "");
    EXPECT_EQ(Text_WideToNarrow(nullptr), nullptr);
}

namespace {

// Counts how often the base class drops a slot, to see which ClearAt runs.
int g_BaseClears = 0;
class CountingArray : public cArray<char*> {
public:
    bool ClearAt(uint64_t index) override
    {
        ++g_BaseClears;
        // Passes the call on so that the slot is still dropped; the override only adds the count.
        return cArray<char*>::ClearAt(index);
    }
};

char* NewBlock(const char* text)
{
    // The extra byte holds the terminator that strcpy writes.
    auto* block = static_cast<char*>(MemoryManager_Alloc(std::strlen(text) + 1, __FILE__, __LINE__, false));
    std::strcpy(block, text);
    return block;
}

} // namespace

TEST(CArray, OwningArrayFreesItsTextsOnShrinkClearAndDestruction)
{
    {
        cOwningArrayFree<char*> texts;
        texts.SetLength(3);
        EXPECT_EQ(texts.Length(), 3u);
        // New slots must start as null, so that clearing one that was never filled has no stray
        // pointer to free.
        EXPECT_EQ(texts[2], nullptr);
        texts[0] = NewBlock("zero");
        texts[1] = NewBlock("one");
        texts[2] = NewBlock("two");
        texts.SetLength(1); // frees "one" and "two"
        EXPECT_EQ(std::string(texts[0]), "zero");
        texts.SetLength(4);
        EXPECT_EQ(texts[3], nullptr);
        EXPECT_TRUE(texts.ClearAt(0));
        // Index 4 equals the length, so it is the first one out of range.
        EXPECT_FALSE(texts.ClearAt(4));
        texts[1] = NewBlock("again");
        // Destruction frees "again"; the sanitizer's leak check would report it otherwise.
    }
    {
        CountingArray plain;
        // This text lives on the stack, so the array must drop the pointer without freeing it.
        char borrowed[] = "borrowed";
        plain.SetLength(2);
        plain[0] = borrowed;
        plain.Clear();
        EXPECT_EQ(plain.Length(), 0u);
        EXPECT_EQ(plain.Items(), nullptr);
        // Only slot 0 was filled, yet the count is 2: Clear calls the overridden ClearAt for null
        // slots as well. This check has to precede the next ClearAt call, which raises the count
        // again.
        EXPECT_EQ(g_BaseClears, 2);
        EXPECT_FALSE(plain.ClearAt(0)); // no array
    }
}
