// The sync-test diff report as the console shows it, for pairs of states
// that differ in one known way.

#include <cmath>
#include <cstring>

#include "engine/Files/Object/Instance.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/multiplayer/Rollback_GameState.h"
#include "engine/multiplayer/Rollback_StateDiff.h"
#include "tests/engine/multiplayer/rollback_test_support.h"
#include "tests/support/ConsoleCapture.h"

using namespace rollback_test;

namespace {

// Most tests compare the complete text from this line to kEnd, so an extra or missing line in the
// report fails them too.
const std::string kStart = "============= Diff =============\n";
const std::string kEnd = "=========== End Diff ===========\n";

// Each test saves the room, changes one thing, saves again and checks what the report says about
// the pair.
class StateDiffTest : public RollbackWorld {
protected:
    std::vector<uint8_t> Save()
    {
        IBuffer buffer(128, eBuffer_Grow, 1);
        int32_t* ids = nullptr;
        int32_t bytes = 0;
        // The writer allocates the id list and leaves it to the caller. The report works on the
        // state bytes alone, so the list is freed at once.
        EXPECT_TRUE(RollbackState_Write(&buffer, &ids, &bytes));
        MemoryManager_Free(ids);
        return Written(buffer);
    }
    // Works out independently the position the report should print. If one state is the beginning
    // of the other, the result is the shorter length; for equal states it is the full size.
    static size_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        return i;
    }
    static std::string Report(const std::vector<uint8_t>& base, const std::vector<uint8_t>& rollback)
    {
        // The capture has to exist before the report prints and until its text is taken. The
        // return value is built before the local objects go away.
        ConsoleCapture console;
        StateDiff diff;
        diff.Report(base.data(), static_cast<int32_t>(base.size()), rollback.data(),
                    static_cast<int32_t>(rollback.size()));
        return ConsoleCapture::Text();
    }
    static std::string At(size_t position)
    {
        return "Diff at byte position " + std::to_string(position) + "\n";
    }
    // Expected in the report when the two sizes differ. Changing one number for another keeps the
    // size, so those tests leave this line out.
    static std::string Lengths(const std::vector<uint8_t>& base, const std::vector<uint8_t>& rollback)
    {
        return "Diff in state len: base: " + std::to_string(base.size()) + " rollback: " +
               std::to_string(rollback.size()) + "\n";
    }
};

TEST_F(StateDiffTest, IdenticalStatesPrintOnlyTheFrame)
{
    CInstance* a = Spawn(0);
    Set(a, "hp", Number(3));
    Set(a, "name", Text("x"));
    const std::vector<uint8_t> state = Save();
    // Nothing differs, so the position is the one past the last byte, and no field line follows.
    EXPECT_EQ(Report(state, state), kStart + At(state.size()) + kEnd);
}

TEST_F(StateDiffTest, OneNumberOfInstanceThree)
{
    CInstance* instances[4];
    // Iterates by reference to the pointer, so the loop fills the array itself.
    for (CInstance*& instance : instances) {
        instance = Spawn(0);
        Set(instance, "hp", Number(1));
    }
    const std::vector<uint8_t> base = Save();
    Set(instances[3], "hp", Number(2.5));
    const std::vector<uint8_t> rollback = Save();
    // The 3 is the instance's place in the saved order, counted from 0, and the numbers are shown
    // with six decimals.
    EXPECT_EQ(Report(base, rollback),
              kStart + At(FirstDifference(base, rollback)) + "Instance 3 (obj0) diff in varMap.hp: 1.000000 2.500000\n" +
                  kEnd);
}

TEST_F(StateDiffTest, DifferencesBelowSinglePrecisionAreNotReported)
{
    CInstance* a = Spawn(0);
    Set(a, "v", Number(1.0));
    const std::vector<uint8_t> base = Save();
    // 2^-40 is far below 2^-23, the step between floats just above 1, so both values become the
    // same float although their eight bytes differ.
    Set(a, "v", Number(1.0 + std::ldexp(1.0, -40)));
    const std::vector<uint8_t> rollback = Save();
    // Makes sure the states really differ. Otherwise an empty report would prove nothing about
    // precision.
    ASSERT_NE(base, rollback);
    EXPECT_EQ(Report(base, rollback), kStart + At(FirstDifference(base, rollback)) + kEnd);
}

TEST_F(StateDiffTest, DifferentInstanceCounts)
{
    Spawn(0);
    Rollback_SetFrame(4);
    const std::vector<uint8_t> base = Save();
    Spawn(1);
    Rollback_SetFrame(5);
    const std::vector<uint8_t> rollback = Save();
    // The frame number is stored at the very start of the state, so 4 against 5 already differs at
    // byte 0. With unequal instance counts no line about a single instance follows.
    EXPECT_EQ(Report(base, rollback), kStart + At(0) + "Diff in current frame: base: 4 rollback: 5\n" +
                                          Lengths(base, rollback) +
                                          "Diff in number of instances: 1 != 2\n" + kEnd);
}

TEST_F(StateDiffTest, AKindChangePrintsTheKindAndComparesAsNumbers)
{
    CInstance* a = Spawn(0);
    Set(a, "v", Number(1.0));
    const std::vector<uint8_t> base = Save();
    Set(a, "v", Text("one"));
    const std::vector<uint8_t> rollback = Save();
    // The string's payload is a heap address, which as a double is far below
    // what %f shows.
    EXPECT_EQ(Report(base, rollback), kStart + At(FirstDifference(base, rollback)) + Lengths(base, rollback) +
                                          "Instance 0 (obj0) diff in kind of rvalues of varMap.v: 0 1\n" +
                                          "Instance 0 (obj0) diff in varMap.v: 1.000000 0.000000\n" + kEnd);
}

// Both states hold the same member values, but in the base the second place refers back to the
// first struct while the rollback has a struct of its own. That difference in shape is all the
// report names.
TEST_F(StateDiffTest, ASharedStructAgainstTwoCopies)
{
    CInstance* a = Spawn(0);
    RValue shared = Struct();
    Set(shared.pObj, "n", Number(1));
    a->AddValue("first", &shared, 0);
    a->AddValue("second", &shared, 0);
    // Gives up the test's own reference. The two members keep the struct alive for the save.
    shared.Free();
    const std::vector<uint8_t> base = Save();
    RValue copy = Struct();
    Set(copy.pObj, "n", Number(1));
    Set(a, "second", copy);
    const std::vector<uint8_t> rollback = Save();
    EXPECT_EQ(Report(base, rollback),
              kStart + At(FirstDifference(base, rollback)) + Lengths(base, rollback) +
                  "Instance 0 (obj0) diff in graph structure: orig instance seen: 1 rollback instance seens: 0\n" +
                  kEnd);
}

TEST_F(StateDiffTest, AnEmptyMapAgainstAFilledOne)
{
    // Maps are made with their first member, so a decoded instance without
    // variables has none: that is the varMaps line.
    CInstance* a = Spawn(0);
    const std::vector<uint8_t> base = Save();
    Set(a, "k", Number(1));
    const std::vector<uint8_t> rollback = Save();
    EXPECT_EQ(Report(base, rollback), kStart + At(FirstDifference(base, rollback)) + Lengths(base, rollback) +
                                          "Diff in varMaps [0]: orig varMap exists: 0 rollback varMap exists: 1\n" +
                                          kEnd);
    // Two maps of which the base runs out first.
    const std::vector<uint8_t> more = [&] {
        // Now both sides have a map, with one member against two, so the walk over the base ends
        // while the rollback still has a member to offer.
        Set(a, "k2", Number(2));
        return Save();
    }();
    const std::string text = Report(rollback, more);
    EXPECT_NE(text.find("Diff in number of hashmap elements [0]: orig iter state: 0 rollback iter state: 1\n"),
              std::string::npos)
        << text;
}

// Changes three unrelated things at once and looks for each line by itself, so the order of the
// lines does not matter here. An alarm that is not set reads -1.
TEST_F(StateDiffTest, AnyNumberOfOtherFieldsArePrintedWithTheirNames)
{
    CInstance* a = Spawn(0);
    const std::vector<uint8_t> base = Save();
    a->i_x = 5.0f;
    a->timer[4] = 3;
    a->EnsurePathState();
    const std::vector<uint8_t> rollback = Save();
    const std::string text = Report(base, rollback);
    EXPECT_NE(text.find("Instance 0 (obj0) diff in i_x: 0.000000 5.000000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Instance 0 (obj0) diff in timer[]: -1 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Diff in paths 0: orig path exists: 0 rollback path exists: 1\n"), std::string::npos) << text;
}

TEST_F(StateDiffTest, AStateThatCannotBeReadIsSaidSo)
{
    Spawn(0);
    const std::vector<uint8_t> base = Save();
    std::vector<uint8_t> rollback = base;
    // A state begins with 12 bytes of head and a 4-byte instance count, so 40 bytes end inside the
    // first 194-byte instance record.
    rollback.resize(40);
    const std::string text = Report(base, rollback);
    EXPECT_NE(text.find("Couldn't deserialize rollback instances\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Couldn't deserialize orig instances"), std::string::npos) << text;
    // The closing line is printed even though the comparison was given up.
    EXPECT_EQ(text.substr(text.size() - kEnd.size()), kEnd);
}

} // namespace
