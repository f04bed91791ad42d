// Stepping into, over and out of a call on an assembled program, with the
// python debugger driving it while it runs; and picking an instance with
// the mouse while the game is held.

#include "tests/engine/Files/Debug/debug_link_fixture.h"

#include <cstring>

#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "tests/support/WorldFixture.h"
#include "tools/datafile/DebugFileWriter.h"

namespace {

// caller: line 1 at 0, line 2 (the call and the drop of its result) at 16,
// line 3 at 28. callee: line 1 at 0, line 2 at 16.
constexpr const char* kCallProgram = R"(
.code caller
    push.i.e 1
    conv.i.v
    pop.v.v self.a
    call.i callee, 0
    popz.v
    push.i.e 2
    conv.i.v
    pop.v.v self.b
    exit.i
.code callee
.script callee
    push.i.e 7
    conv.i.v
    pop.v.v self.c
    push.i.e 8
    conv.i.v
    ret.v
)";

class DebugStepTest : public DebugLinkTest {
protected:
    void SetUp() override
    {
        DebugLinkTest::SetUp();
        // The source lines come from a debug-information file, installed
        // before the code objects are made, as loading does: every object
        // of a unit (the script's among them) reads the same lines.
        DebugFileProject debug;
        debug.units.resize(2);
        debug.units[0].lines = {0, 0, 16, 2, 28, 4};
        debug.units[0].source = "1\n2\n3\n";
        debug.units[1].lines = {0, 0, 16, 2};
        debug.units[1].source = "1\n2\n";
        file_ = DebugFile_Build(debug);
        const auto [dbgiAt, dbgiSize] = Chunk("DBGI");
        const auto [scptAt, scptSize] = Chunk("SCPT");
        ASSERT_TRUE(Code_SetDebugInfo(file_.data(), file_.size(), dbgiAt, dbgiSize, scptAt, scptSize));
        Load(kCallProgram);
        caller_ = Unit("caller");
        callee_ = Unit("callee");
        ASSERT_NE(caller_, nullptr);
        ASSERT_NE(callee_, nullptr);
        ASSERT_NE(caller_->debugInfo, nullptr);
    }
    void TearDown() override
    {
        DebugLinkTest::TearDown();
        Code_ClearDebugInfo();
    }

    std::pair<uint64_t, uint64_t> Chunk(const char* tag) const
    {
        for (size_t at = 8; at + 8 <= file_.size();) {
            uint32_t size = 0;
            std::memcpy(&size, &file_[at + 4], 4);
            if (std::memcmp(&file_[at], tag, 4) == 0) return {at + 8, size};
            at += 8 + size;
        }
        return {0, 0};
    }
    static std::string At(const CCode* code, int32_t offset)
    {
        char text[64];
        std::snprintf(text, sizeof text, "at %llx %d",
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(code->vm->code)), offset);
        return text;
    }
    static std::string Breakpoint(const CCode* code, int32_t offset)
    {
        const uint64_t address = reinterpret_cast<uintptr_t>(code->vm->code) + static_cast<uint32_t>(offset);
        return Hex({1, static_cast<uint32_t>(address), static_cast<uint32_t>(address >> 32), 1, 0});
    }
    void SetBreakpoint(DebuggerClient& client, const CCode* code, int32_t offset)
    {
        EXPECT_EQ(client.Ask("cmd 9 " + Breakpoint(code, offset)), "sent 9");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Debug_GetBreakpoint(0)->address == nullptr && std::chrono::steady_clock::now() < end) {
            Debug_NetworkUpdate();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_NE(Debug_GetBreakpoint(0)->address, nullptr);
    }
    void RunCaller()
    {
        Debug_InsertBreakpoints();
        RValue result = Run("caller");
        result.Free();
        Debug_RemoveBreakpoints();
    }

    std::vector<uint8_t> file_;
    CCode* caller_ = nullptr;
    CCode* callee_ = nullptr;
};

TEST_F(DebugStepTest, StepIntoOverAndOutOfACall)
{
    struct Case {
        const char* what;
        bool breakInCallee; // else at the call in the caller
        uint32_t mode;
        bool stopsInCallee;
        int32_t stopsAt;
    };
    const std::vector<Case> cases = {
        {"into from the call: the callee's first instruction", false, 0, true, 0},
        {"over the call: the caller's next line, the callee runs whole", false, 1, false, 28},
        {"out of the callee: the caller right after the call returned", true, 2, false, 24},
        {"over inside the callee: its next line", true, 1, true, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto client = Connect();
        const CCode* stopCode = c.breakInCallee ? callee_ : caller_;
        const int32_t stopOffset = c.breakInCallee ? 0 : 16;
        SetBreakpoint(*client, stopCode, stopOffset);
        for (const std::string& line : {std::string("waitpaused"), std::string("at"), "cmd 6 " + Hex({c.mode}),
                                        std::string("waitpaused"), std::string("at"), std::string("cmd 4")})
            client->Say(line);
        RunCaller();
        EXPECT_EQ(client->Next(), "paused");
        EXPECT_EQ(client->Next(), At(stopCode, stopOffset));
        EXPECT_EQ(client->Next(), "sent 6");
        EXPECT_EQ(client->Next(), "paused");
        EXPECT_EQ(client->Next(), At(c.stopsInCallee ? callee_ : caller_, c.stopsAt));
        EXPECT_EQ(client->Next(), "sent 4");
        EXPECT_EQ(Member("b").val, 2.0) << "the program ran to its end";
        EXPECT_EQ(Member("c").val, 7.0);
        EXPECT_EQ(g_DebugStepState.mode, -1) << "the break cleared the step";
        EXPECT_FALSE(Debug_IsGamePaused());
        // The next case starts without breakpoints or a connection.
        EXPECT_EQ(client->Ask("close"), "closed-by-client");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Debug_IsConnected() && std::chrono::steady_clock::now() < end) {
            Debug_NetworkUpdate();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(Debug_IsConnected());
        ASSERT_EQ(Debug_GetBreakpoint(0)->address, nullptr);
    }
}

// ---- picking --------------------------------------------------------------------------------

class DebugPickTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Debug_ResetLink();
        IO_Init();
        sprite_ = Sprite_AddEmpty("spr_pick");
        // 10 x 10 with its whole area as the collision box, origin at the top left.
        CSprite* s = Sprite_Get(sprite_);
        s->width = 10;
        s->height = 10;
        s->bboxLeft = 0;
        s->bboxTop = 0;
        s->bboxRight = 9;
        s->bboxBottom = 9;
        s->originX = 0;
        s->originY = 0;
        s->frameCount = 0;
        s->SetCollisionKind(SPRITE_COLLISION_BOX);
        MakeObject(0)->m_spriteIndex = sprite_;
        FinishObjects();
    }
    void TearDown() override
    {
        IO_OnMouseUp(1, 0, 0);
        IO_StartStep();
        Debug_ResetLink();
        WorldTest::TearDown();
    }
    // The primary button's state and the mouse at a device pixel, as a frame
    // sees them, then the picking step.
    static void Mouse(int32_t x, int32_t y, bool down)
    {
        IO_SetMessageMousePosition(x, y);
        if (down) {
            IO_OnMouseDown(1, x, y);
        } else {
            IO_OnMouseUp(1, x, y);
        }
        IO_StartStep();
        IO_SetDevicePointer(0, x, y, down ? 1u : 0u);
        Debug_PickInstance();
    }
    // An instance whose box holds the room point under device pixel (x, y).
    CInstance* SpawnUnder(int32_t x, int32_t y)
    {
        float rx = 0.0f, ry = 0.0f;
        Window_DeviceToRoom(x, y, &rx, &ry);
        CInstance* instance = Spawn(0, rx - 4.0f, ry - 4.0f);
        // Its box as a frame's step leaves it.
        if (instance != nullptr) instance->ComputeBoundingBox(true);
        return instance;
    }

    int32_t sprite_ = -1;
};

TEST_F(DebugPickTest, APressPicksTheInstanceUnderTheMouseOnceUntilReleased)
{
    CInstance* first = SpawnUnder(20, 20);
    CInstance* second = SpawnUnder(100, 100);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Debug_GetPickedInstance(), -1) << "nothing before any pick";

    Mouse(20, 20, true);
    EXPECT_EQ(Debug_GetPickedInstance(), first->m_ID);
    Mouse(100, 100, true);
    EXPECT_EQ(Debug_GetPickedInstance(), first->m_ID) << "held down: no new pick";
    Mouse(100, 100, false);
    EXPECT_EQ(Debug_GetPickedInstance(), first->m_ID) << "a release picks nothing";
    Mouse(100, 100, true);
    EXPECT_EQ(Debug_GetPickedInstance(), second->m_ID);
    Mouse(100, 100, false);
    Mouse(300, 300, true);
    EXPECT_EQ(Debug_GetPickedInstance(), -1) << "a press on empty space";
    Mouse(300, 300, false);

    // A deactivated instance is passed over.
    second->SetDeactivatedFlag(true);
    Mouse(100, 100, true);
    EXPECT_EQ(Debug_GetPickedInstance(), -1);
    second->SetDeactivatedFlag(false);
}

} // namespace
