// Pausing, stepping, breakpoints, conditions and watches through the link,
// with the python debugger driving an assembled program while it runs.

#include "tests/engine/Files/Debug/debug_link_fixture.h"

namespace {

// A unit of three source lines; line 2 starts at byte 24.
constexpr const char* kProgram = R"(
.code stepped locals=1
    push.i.e 5
    conv.i.v
    pop.v.v local.x
    push.i.e 1
    conv.i.v
    pop.v.v self.a
    push.i.e 2
    conv.i.v
    pop.v.v self.b
    exit.i
)";
// With push.i.e and conv.i.v at 4 bytes each and a pop to a variable at 8, byte 24 is the pop into
// self.a, so a stop there comes before self.a is written. Byte 48 is the closing exit.i.
constexpr int32_t kLine2 = 24;
constexpr int32_t kLine3 = 48;

class DebugPauseTest : public DebugLinkTest {
protected:
    void SetUp() override
    {
        DebugLinkTest::SetUp();
        Load(kProgram);
        code_ = Unit("stepped");
        ASSERT_NE(code_, nullptr);
        // Source lines for the unit: the pairs {byte offset, character position}.
        pairs_ = {0, 0, kLine2, 2, kLine3, 4};
        // The buffer borrows the memory of pairs_ and its size is in bytes: 6 numbers give 24.
        // pairs_ must not grow or be reassigned while lines_ points into it.
        lines_ = new VMBuffer();
        lines_->code = reinterpret_cast<uint32_t*>(pairs_.data());
        lines_->size = static_cast<int32_t>(pairs_.size() * 4);
        code_->debugInfo = lines_;
        code_->text = "1\n2\n3\n";
    }
    void TearDown() override
    {
        // The unit is detached from the line table before the table is deleted, and the borrowed
        // pointer is cleared because the vector owns that memory, not the buffer.
        code_->debugInfo = nullptr;
        code_->text = "";
        lines_->code = nullptr;
        delete lines_;
        DebugLinkTest::TearDown();
    }

    uint64_t Address(int32_t offset) const
    {
        // The code pointer steps in 32-bit words, so the byte offset is added to the address as an
        // integer. Adding it to the pointer would move four times too far.
        return reinterpret_cast<uintptr_t>(code_->vm->code) + static_cast<uint32_t>(offset);
    }
    // Command 9 with one entry.
    std::string Breakpoint(uint64_t address, bool enabled, const std::string& conditionHex = "")
    {
        // The words are the entry count, the low and high half of the address, the enabled flag
        // and the condition's length in bytes. Two hex digits make one byte, hence the division by
        // 2.
        return Hex({1, static_cast<uint32_t>(address), static_cast<uint32_t>(address >> 32), enabled ? 1u : 0u,
                    static_cast<uint32_t>(conditionHex.size() / 2)}) +
               conditionHex;
    }
    // Sends breakpoints and services the link until the table shows them.
    void SetBreakpoints(DebuggerClient& client, const std::string& payload, int32_t expected)
    {
        // The answer "sent 9" tells that the client wrote the command, not that the engine handled
        // it. The table changes while this thread calls Debug_NetworkUpdate, so the loop below
        // keeps servicing the link, for at most 60 seconds.
        EXPECT_EQ(client.Ask("cmd 9 " + payload), "sent 9");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (BreakpointCount() != expected && std::chrono::steady_clock::now() < end) {
            Debug_NetworkUpdate();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more service after the change, so that the received flag is set too.
        for (int i = 0; i < 20; ++i) Debug_NetworkUpdate();
        EXPECT_EQ(BreakpointCount(), expected);
    }
    static int32_t BreakpointCount()
    {
        int32_t n = 0;
        for (int32_t i = 0; i < Debug_BreakpointCount; ++i)
            if (Debug_GetBreakpoint(i)->address != nullptr) ++n;
        return n;
    }
    void RunStepped()
    {
        // Break words go into the code before the run and come out after it. Run does not return
        // while the program is held at a break, so whatever the client must do then has to be
        // queued with Say beforehand.
        Debug_InsertBreakpoints();
        RValue result = Run("stepped");
        result.Free();
        Debug_RemoveBreakpoints();
    }

    CCode* code_ = nullptr;
    std::vector<int32_t> pairs_;
    VMBuffer* lines_ = nullptr;
};

TEST_F(DebugPauseTest, ABreakpointPausesThenStepIntoStopsOnTheNextLine)
{
    auto client = Connect();
    SetBreakpoints(*client, Breakpoint(Address(0), true), 1);
    // The whole conversation is queued before the run. The two adjacent literals join into "cmd 6
    // 00000000", a single zero word, which selects step into; command 4 then lets the program run
    // on.
    for (const char* line : {"waitpaused", "where", "cmd 6 " "00000000", "waitpaused", "where", "cmd 4"})
        client->Say(line);
    RunStepped();
    EXPECT_EQ(client->Next(), "paused");
    EXPECT_EQ(client->Next(), "where 1 0");
    EXPECT_EQ(client->Next(), "sent 6");
    EXPECT_EQ(client->Next(), "paused");
    EXPECT_EQ(client->Next(), "where 1 " + std::to_string(kLine2)) << "step into stops at the next line";
    EXPECT_EQ(client->Next(), "sent 4");
    EXPECT_EQ(Member("b").val, 2.0) << "the program ran to its end";
    EXPECT_FALSE(Debug_IsGamePaused());
}

TEST_F(DebugPauseTest, BreakpointsOnlyTakeInstructionsOfTheGamesCode)
{
    auto client = Connect();
    // Inside an instruction's operand, outside any code, and null: all ignored.
    int32_t outside = 0;
    // Address(12) is the second word of the pop that starts at byte 8, and Address(1) is not on a
    // word boundary.
    for (uint64_t address : {Address(12), reinterpret_cast<uintptr_t>(&outside) + uint64_t{0}, uint64_t{0},
                             Address(1)}) {
        EXPECT_EQ(client->Ask("cmd 9 " + Breakpoint(address, true)), "sent 9");
    }
    // This valid breakpoint follows the four bad ones on the same link. A count of 1 with this
    // address in slot 0 therefore shows that none of the earlier ones took a place.
    SetBreakpoints(*client, Breakpoint(Address(kLine2), true), 1);
    EXPECT_EQ(Debug_GetBreakpoint(0)->address, code_->vm->code + kLine2 / 4);
    EXPECT_EQ(outside, 0);
    // Sending the same address with the enabled flag at 0 takes the entry out of the table, so the
    // expected count is 0.
    SetBreakpoints(*client, Breakpoint(Address(kLine2), false), 0);
}

TEST_F(DebugPauseTest, ConditionsBreakAboveOneHalfOrWhenTheyFail)
{
    auto client = Connect();
    struct Case {
        const char* condition;
        bool taken;
    };
    // A result of 0.5 does not break and 0.75 does, so the limit itself counts as false. The last
    // two conditions cannot be evaluated, one through a failing call and one through an unset
    // variable, and both break.
    for (const Case c : {Case{"push.d 0.5\nconv.d.v\nret.v\n", false}, Case{"push.d 0.75\nconv.d.v\nret.v\n", true},
                         Case{"call.i lh_vm_fail, 0\nret.v\n", true}, Case{"push.v self.nope\nret.v\n", true}}) {
        SCOPED_TRACE(c.condition);
        SetBreakpoints(*client, Breakpoint(Address(kLine2), true, ExpressionHex(c.condition, false)), 1);
        // The client is told to wait for a pause just in the cases that produce one; otherwise it
        // would sit in waitpaused and the next command would go unanswered.
        if (c.taken) {
            client->Say("waitpaused");
            client->Say("cmd 4");
        }
        RunStepped();
        if (c.taken) {
            EXPECT_EQ(client->Next(), "paused");
            EXPECT_EQ(client->Next(), "sent 4");
        }
        EXPECT_EQ(Member("b").val, 2.0);
        // Emptying the table makes the next case's wait for a count of 1 meaningful. With the old
        // entry left in, that wait would end before the new condition had arrived.
        SetBreakpoints(*client, Breakpoint(Address(kLine2), false), 0);
    }
}

TEST_F(DebugPauseTest, WatchesReadLocalsSelfAndGlobals)
{
    auto client = Connect();
    RValue g = vmtest::Real(42);
    ZQObjectBase_GetOrCreateSlot(GlobalObject, Code_Variable_FindOrAdd("g"))->AssignReal(42);
    g.Free();
    // The payload starts with the number of watches, 5, followed by an id and an expression for
    // each. A reply gives the id, then 0 with the value or 1 with an error text, and a failed
    // watch does not keep the next from being answered.
    const std::string watches = Hex({5, 1}) + ExpressionHex("push.v local.x\nret.v\n", true) + Hex({2}) +
                                ExpressionHex("push.v self.a\nret.v\n", true) + Hex({3}) +
                                ExpressionHex("push.v global.g\nret.v\n", true) + Hex({4}) +
                                ExpressionHex("push.v self.never_named\nret.v\n", true) + Hex({5}) +
                                ExpressionHex("call.i lh_vm_fail, 0\nret.v\n", true);
    // After self.a was set.
    SetBreakpoints(*client, Breakpoint(Address(kLine2 + 8), true), 1);
    for (const std::string& line : {std::string("waitpaused"), "watch " + watches, std::string("cmd 4")})
        client->Say(line);
    RunStepped();
    EXPECT_EQ(client->Next(), "paused");
    EXPECT_EQ(client->Next(), "watch 1 0 5.0");
    EXPECT_EQ(client->Next(), "watch 2 0 1.0");
    EXPECT_EQ(client->Next(), "watch 3 0 42.0");
    EXPECT_EQ(client->Next(), "watch 4 1 Unable to evaluate") << "an unknown variable";
    EXPECT_EQ(client->Next(), "watch 5 1 Unable to evaluate") << "an error inside";
    EXPECT_EQ(client->Next(), "sent 4");
    EXPECT_EQ(Member("b").val, 2.0);
}

TEST_F(DebugPauseTest, ClosingTheConnectionWhilePausedResumesAndClearsBreakpoints)
{
    auto client = Connect();
    SetBreakpoints(*client, Breakpoint(Address(kLine2), true), 1);
    client->Say("waitpaused");
    // No command to continue is queued, so RunStepped returns here just because losing the
    // connection releases the pause.
    client->Say("close");
    RunStepped();
    EXPECT_EQ(client->Next(), "paused");
    EXPECT_EQ(client->Next(), "closed-by-client");
    EXPECT_EQ(BreakpointCount(), 0);
    EXPECT_FALSE(Debug_IsGamePaused());
    EXPECT_FALSE(Debug_IsConnected());
    EXPECT_EQ(Member("b").val, 2.0);
}

TEST_F(DebugPauseTest, RestartSuspendsBreakpointsUntilTheNextRoom)
{
    auto client = Connect();
    SetBreakpoints(*client, Breakpoint(Address(kLine2), true), 1);
    EXPECT_EQ(client->Ask("cmd 14"), "sent 14");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The suspended flag is set when the engine handles command 14, which takes servicing the link
    // from this thread.
    while (!Debug_BreakpointsSuspended() && std::chrono::steady_clock::now() < end) {
        Debug_NetworkUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Debug_BreakpointsSuspended());
    Debug_NetworkUpdate();
    EXPECT_NE(code_->vm->code[kLine2 / 4], 0xFFFF0000u) << "no break word while suspended";
    // The room switch lifts the suspension and also writes the break word back at once: word 24 /
    // 4 = 6 is checked without a call to Debug_InsertBreakpoints.
    Debug_OnRoomSwitch("Room switch from a to b");
    EXPECT_FALSE(Debug_BreakpointsSuspended());
    EXPECT_EQ(code_->vm->code[kLine2 / 4], 0xFFFF0000u);
    // Nothing is run in this test, so the break word is taken out by hand before the unit is torn
    // down.
    Debug_RemoveBreakpoints();
    Debug_SetBreakpointsSuspended(false);
}

} // namespace
