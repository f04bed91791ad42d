// Timelines: the table and its run-time additions, moments added and cleared
// by time, and the built-ins' answers for missing timelines.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Object/TimeLine.h"
#include "tests/support/WorldFixture.h"

using namespace world_test;

namespace {

// Fixture for the timeline built-ins. Call runs a built-in by name with a null instance and
// flattens its answer to a double; Times reads the moment table directly, so a test can check what
// the built-ins left behind.
class TimelineTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Function_FreeAll();
        TimeLine_RegisterFunctions();
    }

    // A returned reference keeps its index in the low 32 bits of v64, so it is unpacked there;
    // other results are read from val.
    static double Call(const char* name, std::vector<double> args)
    {
        RValue result = CallBuiltinByName(name, nullptr, std::move(args));
        if (result.kind == KIND_REF) return static_cast<int32_t>(static_cast<uint32_t>(result.v64));
        return result.val;
    }

    static std::vector<int32_t> Times(int32_t index)
    {
        std::vector<int32_t> times;
        const CTimeLine* t = TimeLine_Data(index);
        for (int32_t i = 0; i < t->GetMomentCount(); ++i) times.push_back(t->GetMomentTime(i));
        return times;
    }
};

TEST_F(TimelineTest, AddedTimelinesAreNamedByTheTableLength)
{
    for (int i = 0; i < 3; ++i) TimeLine_Add();
    EXPECT_EQ(Call("timeline_add", {}), 3);
    EXPECT_STREQ(TimeLine_GetName(3), "__newtimeline3");
    EXPECT_EQ(TimeLine_Find("__newtimeline3"), 3);
    // Deleting leaves a hole at index 1 that is not filled again: the next timeline gets 4, so the
    // table counts 5 entries but 4 live ones.
    Call("timeline_delete", {1});
    EXPECT_FALSE(TimeLine_Exists(1));
    EXPECT_STREQ(TimeLine_GetName(1), "<undefined>");
    EXPECT_EQ(Call("timeline_add", {}), 4);
    EXPECT_EQ(TimeLine_Count(), 5);
    EXPECT_EQ(TimeLine_CountLive(), 4);
    // Starts empty, so a call that does not throw fails the comparison below.
    std::string message;
    try {
        Call("timeline_delete", {1});
    } catch (const ZQQVLException& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, "Trying to delete non-existing timeline.");
}

TEST_F(TimelineTest, MomentsStayInTimeOrderAndAreAddressedByTime)
{
    const int32_t t = TimeLine_Add();
    for (double time : {10, 5, 20}) Call("timeline_moment_add_script", {static_cast<double>(t), time, 3});
    EXPECT_EQ(Times(t), (std::vector<int32_t>{5, 10, 20}));
    // Time 10 already has a moment, so its script is replaced in place: the size stays 3 and index
    // 1 now holds script 4.
    Call("timeline_moment_add_script", {static_cast<double>(t), 10, 4});
    EXPECT_EQ(Call("timeline_size", {static_cast<double>(t)}), 3);
    EXPECT_EQ(TimeLine_Data(t)->GetEvent(1), TimeLine_ScriptAction(4));
    EXPECT_EQ(Call("timeline_max_moment", {static_cast<double>(t)}), 20);

    Call("timeline_moment_clear", {static_cast<double>(t), 20});
    // No moment lies at 7, so this clear changes nothing.
    Call("timeline_moment_clear", {static_cast<double>(t), 7});
    EXPECT_EQ(Times(t), (std::vector<int32_t>{5, 10}));
    Call("timeline_moment_clear", {static_cast<double>(t), 5});
    EXPECT_EQ(Times(t), (std::vector<int32_t>{10}));

    Call("timeline_clear", {static_cast<double>(t)});
    EXPECT_EQ(Call("timeline_exists", {static_cast<double>(t)}), 1);
    EXPECT_EQ(Call("timeline_size", {static_cast<double>(t)}), 0);
    // An existing but empty timeline answers 0 here, while a missing one answers -1.
    EXPECT_EQ(Call("timeline_max_moment", {static_cast<double>(t)}), 0);
    // Clearing a moment of an empty timeline reads no moment.
    Call("timeline_moment_clear", {static_cast<double>(t), 0});
    EXPECT_EQ(Call("timeline_size", {static_cast<double>(t)}), 0);

    EXPECT_EQ(Call("timeline_size", {99}), -1);
    EXPECT_EQ(Call("timeline_max_moment", {99}), -1);
    EXPECT_EQ(Call("timeline_exists", {99}), 0);
}

TEST_F(TimelineTest, EventMomentsAreOwnedAndScriptMomentsAreNot)
{
    const int32_t t = TimeLine_Add();
    CTimeLine* timeline = TimeLine_Data(t);
    // A moment's action is a plain integer holding either an event pointer or a script action. The
    // timeline takes over the event, so the test does not delete it.
    timeline->AppendMoment(1, reinterpret_cast<uintptr_t>(new CEvent(-1)));
    timeline->AppendMoment(2, reinterpret_cast<uintptr_t>(new CEvent(-1)));
    // Replacing an event with a script deletes the event (ASan sees a leak
    // or a double delete otherwise).
    timeline->AddMomentScript(1, 7);
    timeline->ClearMoment(2);
    EXPECT_EQ(timeline->GetMomentCount(), 1);
    // The moment at time 1 is left, at index 0. Nothing lies at or after 1.5, hence -1; the last
    // one before it is index 0.
    EXPECT_EQ(timeline->FirstMomentAtOrAfter(1.5), -1);
    EXPECT_EQ(timeline->LastMomentAtOrBefore(1.5), 0);
    // Preparing also sets the global EventContext, which afterwards names this timeline and the
    // moment event type.
    EXPECT_TRUE(TimeLine_Prepare());
    EXPECT_EQ(EventContext.event_object, t);
    EXPECT_EQ(EventContext.event_type, EventType_TimelineMoment);
}

} // namespace
