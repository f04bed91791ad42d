/*
 * Checks the debug built-ins through what they leave behind: console text, messages queued for the
 * debugger, collector settings, runtime flags and the game speed. Console output is collected in
 * Logged, which Shown empties before each message so that it returns that message alone. Much of
 * the state touched here is global to the process, so tests save it or set it back before they
 * end.
 */
#include <string>
#include <vector>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Function/Debug_Functions.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/support/BuiltinCalls.h"

namespace {

using RuntimeTest::Logged;
using RuntimeTest::Real;

class DebugFunctionsTest : public BuiltinCallTest {
protected:
    void Register() override { DebugFunctions_Register(); }

    static RValue Str(const std::string& text)
    {
        RValue v = RuntimeTest::Undefined();
        RValue_MakeString(&v, text.c_str());
        return v;
    }
    std::string Shown(std::initializer_list<RValue> args)
    {
        Logged.clear();
        Call("show_debug_message", args);
        return Logged;
    }
};

// The text buffer a message is built in ends at its length, with no NUL: a
// short message built where a longer one was must not carry the longer one's
// tail to the debugger.
TEST_F(DebugFunctionsTest, TheDebuggersCopyOfAMessageIsExactlyItsText)
{
    Debug_ResetLink();
    GameHeader_Set(0, 0, 0, "", "", ""); // a game built for debugging queues its messages
    Shown({Str(std::string(200, 'a'))});
    Shown({Str("{0}"), Str("short")});
    Buffer_Standard reply(64, eBuffer_Grow, 1);
    Debug_WriteMessages(&reply);
    // The reply opens with a two-byte little-endian message count, here the long text and the
    // short one.
    ASSERT_EQ(reply.m_pData[0] | reply.m_pData[1] << 8, 2);
    // Skips the count and the whole first record: two bytes, a four-byte length and 200 letters
    // with their NUL. That puts the second record at byte 2 + 207 = 209, with its length at offset
    // 2 and its text at offset 6.
    const uint8_t* second = reply.m_pData + 2 + (2 + 4 + 201);
    ASSERT_EQ(second[2] | second[3] << 8, 6) << "the text and its NUL";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second + 6), 5), "short");
    // Back to a header built without debugging, so that later messages are not queued.
    GameHeader_Set(GameHeader_BuiltWithoutDebugging, 0, 0, "", "", "");
    Debug_ResetLink();
}

TEST_F(DebugFunctionsTest, ShowDebugMessageWritesTextsFormatsAndPieces)
{
    EXPECT_EQ(Shown({Str("hello")}), "hello\n");
    EXPECT_EQ(Shown({Real(0)}), "0\n");
    EXPECT_EQ(Shown({RuntimeTest::Undefined()}), "undefined\n");
    EXPECT_EQ(Shown({Str("100% %s %d")}), "100% %s %d\n"); // never a printf format
    // Placeholders count from the argument after the format: {1} is "two" and {0} is 1. No
    // argument is left for {2}, so it stays in the text as written.
    EXPECT_EQ(Shown({Str("{1} and {0} {2}"), Real(1), Str("two")}), "two and 1 {2}\n");
    EXPECT_EQ(Shown({Real(5), Str("x")}), "5\n"); // a format only when the first is a string

    // 1024 bytes go as one line; longer texts in pieces of at most 1023
    // bytes that never split a character (two-byte "é" across the cut).
    const std::string exact(1024, 'a');
    EXPECT_EQ(Shown({Str(exact)}), exact + "\n");
    // With 1022 single bytes in front, the first "é" takes bytes 1023 and 1024. A plain cut after
    // 1023 bytes would end on its lead byte 0xC3, so the first piece has to stop sooner.
    std::string accented(1022, 'b');
    for (int i = 0; i < 600; ++i) accented += "\xC3\xA9";
    Logged.clear();
    std::vector<std::string> pieces;
    // Puts a bar after each write to the console, so the joined log can be split back into the
    // pieces as they were sent. The text itself holds no bar.
    ConsoleOutputHook = [](const char* text) { Logged += std::string(text) + "|"; };
    Call("show_debug_message", {Str(accented)});
    // Put back before the first assertion, since a failing ASSERT leaves the test at once and
    // would keep the bar hook installed.
    ConsoleOutputHook = RuntimeTest::LogText;
    size_t start = 0;
    std::string joined;
    for (size_t bar = Logged.find('|'); bar != std::string::npos; bar = Logged.find('|', start)) {
        pieces.push_back(Logged.substr(start, bar - start));
        start = bar + 1;
    }
    ASSERT_GE(pieces.size(), 3u);
    // Leaves out the last piece, which must be the newline on its own; the pieces before it have
    // to join up to the exact text.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        EXPECT_LE(pieces[i].size(), 1023u);
        EXPECT_NE(static_cast<unsigned char>(pieces[i].back()), 0xC3u) << "piece " << i << " ends inside a character";
        joined += pieces[i];
    }
    EXPECT_EQ(pieces.back(), "\n");
    EXPECT_EQ(joined, accented);
}

TEST_F(DebugFunctionsTest, CollectorSettingsRoundTripAndStatistics)
{
    // These settings belong to the collector and outlive the test, so they are read first and put
    // back at the end.
    const bool enabled = GC_IsEnabled();
    const int64_t target = GC_GetTargetFrameTime();
    Call("gc_enable", {Real(0)});
    EXPECT_EQ(Call("gc_is_enabled").val, 0.0);
    Call("gc_enable", {Real(1)});
    EXPECT_EQ(Call("gc_is_enabled").val, 1.0);
    Call("gc_target_frame_time", {Real(-250)});
    const RValue& got = Call("gc_get_target_frame_time");
    ASSERT_EQ(got.Kind(), KIND_INT64);
    // A negative target is neither clamped nor refused, and comes back as a 64-bit integer rather
    // than a real.
    EXPECT_EQ(got.v64, -250);

    const RValue& stats = Call("gc_get_stats");
    ASSERT_EQ(stats.Kind(), KIND_STRUCT);
    for (const char* key : {"objects_touched", "objects_collected", "traversal_time", "collection_time", "gc_frame",
                            "generation_collected", "num_generations"}) {
        const RValue* member = stats.pObj->FindSlot(Code_Variable_FindOrAdd(key));
        ASSERT_NE(member, nullptr) << key;
        EXPECT_EQ(member->Kind(), KIND_NUMBER) << key;
    }
    EXPECT_EQ(stats.pObj->FindSlot(Code_Variable_FindOrAdd("num_generations"))->val, 5.0);
    const RValue* counts = stats.pObj->FindSlot(Code_Variable_FindOrAdd("num_objects_in_generation"));
    ASSERT_NE(counts, nullptr);
    ASSERT_EQ(counts->Kind(), KIND_ARRAY);
    // One count per generation, so the length has to agree with num_generations above.
    EXPECT_EQ(counts->pArray->length, 5);

    GC_SetEnabled(enabled);
    GC_SetTargetFrameTime(target);
}

TEST_F(DebugFunctionsTest, DebugEventsSwitchTheirFlags)
{
    // Pairs an event's text with a check that holds once the event has taken effect.
    struct Row {
        const char* text;
        std::function<bool()> holds;
    };
    // Order matters: the two events of a pair follow each other, so the second has to undo the
    // first and can't pass on a value that was already there.
    const std::vector<Row> rows = {
        {"VMBadRefsIgnore", [] { return VM_BadRefsIgnored; }},
        {"VMBadRefsCrash", [] { return !VM_BadRefsIgnored; }},
        {"VMTraceOn", [] { return Runner_VMTrace(); }},
        {"VMTraceOff", [] { return !Runner_VMTrace(); }},
        {"MultithreadGCOff", [] { return !GC_GetThreadSwitch(); }},
        {"MultithreadGCOn", [] { return GC_GetThreadSwitch(); }},
        {"ErrorOnWarning", [] { return ErrorOnWarning.load(); }},
    };
    for (const Row& row : rows) {
        Call("debug_event", {Str(row.text), Real(1)});
        EXPECT_TRUE(row.holds()) << row.text;
    }
    // No row switches this flag off again, so it is cleared by hand before other tests run.
    ErrorOnWarning.store(false);

    Logged.clear();
    // The second argument asks for quiet: the figures come back as a struct, and the log emptied
    // just above must not mention them.
    const RValue& dump = Call("debug_event", {Str("DumpMemory"), Real(1)});
    ASSERT_EQ(dump.Kind(), KIND_STRUCT);
    const RValue* used = dump.pObj->FindSlot(Code_Variable_FindOrAdd("totalUsed"));
    ASSERT_NE(used, nullptr);
    EXPECT_GT(used->val, 0.0);
    EXPECT_EQ(Logged.find("totalUsed"), std::string::npos) << "quiet prints nothing";
}

TEST_F(DebugFunctionsTest, GameSpeedInFramesAndMicroseconds)
{
    GameSpeed::SetFPS(60.0);
    EXPECT_EQ(Call("game_get_speed", {Real(0)}).val, 60.0);
    // Type 0 is frames per second and type 1 is microseconds per frame: 1000000 / 60 is about
    // 16666.667, within the tolerance.
    EXPECT_NEAR(Call("game_get_speed", {Real(1)}).val, 16666.666, 0.001);
    // Set as a frame length and read back as a rate: 1000000 / 20000 = 50.
    Call("game_set_speed", {Real(20000), Real(1)});
    EXPECT_EQ(Call("game_get_speed", {Real(0)}).val, 50.0);
    Call("game_set_speed", {Real(0), Real(0)}); // no rate: nothing changes
    Call("game_set_speed", {Real(0), Real(1)});
    EXPECT_EQ(Call("game_get_speed", {Real(0)}).val, 50.0);
    // Without a target, the measured frame.
    GameSpeed::SetFPS(0.0);
    // A measured frame of 25000 microseconds reads as 1000000 / 25000 = 40 frames per second, and
    // as itself in microseconds.
    MainLoop_SetFrameTimes(0, 25000);
    EXPECT_EQ(Call("game_get_speed", {Real(0)}).val, 40.0);
    EXPECT_EQ(Call("game_get_speed", {Real(1)}).val, 25000.0);
    MainLoop_SetFrameTimes(0, 0);
}

} // namespace
