// What the debugger gets from the interpreter: conditional breakpoints, the
// windows of data-structure requests, and the call-stack records.

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Debug/Debug_ReplyRecords.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Sequences.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "tests/engine/Files/Physics/physics_test_support.h"
#include "tests/engine/Files/Code/VM/vm_test_support.h"

namespace {

using namespace vmtest;

// Reads a reply back in the order it was written.
class Reply {
public:
    // The writer leaves the position at the end, so it is set back to the start. The position
    // belongs to the buffer, which must outlive the reader and should have only one reader at a
    // time.
    explicit Reply(IBuffer& buffer) : buffer_(buffer) { buffer_.Seek(0, 0); }
    // The kind of value a read yields depends on the type asked for, so the integer is taken from
    // whichever field that kind uses. A 32-bit integer is returned from its own field, which keeps
    // the sign: -1 comes back as -1.
    int64_t Int(int type)
    {
        RValue v = Undefined();
        // Records a failure without stopping, so a reply that is too short shows up at the first
        // field it lacks.
        EXPECT_EQ(buffer_.Read(type, &v), 0) << "reading past the reply";
        const int64_t n = v.Kind() == KIND_NUMBER ? static_cast<int64_t>(v.val) : v.v64;
        if (v.Kind() == KIND_INT32) return v.v32;
        return n;
    }
    uint32_t U32() { return static_cast<uint32_t>(Int(eBuffer_U32)); }
    uint64_t U64() { return static_cast<uint64_t>(Int(eBuffer_U64)); }
    float F32()
    {
        RValue v = Undefined();
        buffer_.Read(eBuffer_F32, &v);
        return static_cast<float>(v.val);
    }
    // Passes over the length word and reads the string after it. The text is copied before its
    // memory is released, so the caller owns nothing that needs freeing.
    std::string Text()
    {
        U32();
        char* text = buffer_.ReadString();
        std::string copy = text != nullptr ? text : "";
        MemoryManager_Free(text);
        return copy;
    }
    double F64()
    {
        RValue v = Undefined();
        buffer_.Read(eBuffer_F64, &v);
        return v.val;
    }
    // A value record: its kind word, then the real it carries (kinds with
    // no real read as 0).
    std::pair<uint32_t, double> Value()
    {
        // The top four bits are left out when choosing the payload but stay in the kind returned,
        // so a test can still compare them.
        const uint32_t kind = U32();
        switch (kind & 0x0FFFFFFF) {
        case KIND_NUMBER:
        case KIND_BOOL:
            return {kind, F64()};
        case KIND_STRING: {
            // The length counts the terminator: "set" is announced as 4.
            const uint32_t length = U32();
            char* text = buffer_.ReadString();
            EXPECT_EQ(std::strlen(text) + 1, length);
            MemoryManager_Free(text);
            return {kind, 0.0};
        }
        // Both fields are read only to move past them. Each case has to consume its whole payload,
        // or the next record would be read from the wrong place.
        case KIND_STRUCT:
            U64();
            Int(eBuffer_S32);
            return {kind, 0.0};
        case KIND_INT32:
            return {kind, static_cast<double>(Int(eBuffer_S32))};
        case KIND_ARRAY:
        case KIND_PTR:
        case KIND_INT64:
        case KIND_REF:
            return {kind, static_cast<double>(U64())};
        // Nothing is consumed here, so a kind that gains a payload needs a case of its own.
        default:
            return {kind, 0.0};
        }
    }

private:
    IBuffer& buffer_;
};

class VMDebuggerTest : public VMTest {
protected:
    // Breakpoints, the connection and the profiler flag are global, so they are reset for the next
    // test. This comes before the base teardown because breakpoints hold addresses inside the
    // loaded code.
    void TearDown() override
    {
        Debug_ClearBreakpoints();
        Debug_SetConnected(false);
        g_ProfilerActive = false;
        VMTest::TearDown();
    }

    // The condition of a breakpoint as the debugger sends it: an expression
    // packet (a text, the bytecode, and empty relocation tables) whose unit
    // leaves the real.
    std::vector<uint32_t> Condition(double result)
    {
        VMAsmProgram condition;
        std::string error;
        char text[128];
        // Seventeen significant digits bring any double back exactly, so the condition compares
        // the very value the test named.
        std::snprintf(text, sizeof text, "push.d %.17g\nconv.d.v\nret.v\n", result);
        EXPECT_TRUE(VMAsm_Assemble(text, &condition, &error, "condition")) << error;
        const std::vector<uint32_t>& code = condition.units.at(0).code.words;
        // The first word is the length of the empty text and the second the size of the bytecode
        // in bytes, hence the factor of 4 for the words.
        std::vector<uint32_t> packet = {0, static_cast<uint32_t>(code.size() * 4)};
        packet.insert(packet.end(), code.begin(), code.end());
        packet.insert(packet.end(), {0, 0, 0, 0});
        return packet;
    }
};

TEST_F(VMDebuggerTest, AConditionOfOneHalfIsNotTakenYetTheInstructionRuns)
{
    Load(R"(
.code stepped
    push.i.e 1
    conv.i.v
    pop.v.v self.a
here:
    push.i.e 2
    conv.i.v
    pop.v.v self.b
    exit.i
)");
    CCode* code = Unit("stepped");
    ASSERT_NE(code, nullptr);
    uint32_t* target = code->vm->code + 4; // "push.i.e 2", after a 4 + 4 + 8 byte start

    struct Case {
        double condition;
        bool taken;
    };
    // The pair brackets the rule: 0.5 does not count as true and 0.75 does. Each pass adds,
    // inserts, runs, removes and clears, so the second starts from unpatched code.
    for (const Case c : {Case{0.5, false}, Case{0.75, true}}) {
        SCOPED_TRACE(c.condition);
        const std::vector<uint32_t> condition = Condition(c.condition);
        // Kept so that the end of the pass can show the instruction was restored.
        const uint32_t word = *target;
        // The size is given in bytes. The packet is a local of the loop body and lives until the
        // breakpoint is cleared at the end of the pass.
        Debug_AddBreakpoint(target, static_cast<int32_t>(condition.size() * 4),
                            reinterpret_cast<const uint8_t*>(condition.data()));
        // Adding only registers the breakpoint; this step overwrites the instruction with the
        // break word.
        Debug_InsertBreakpoints();
        EXPECT_EQ(*target, 0xFFFF0000u);
        g_ProfilerActive = true; // a taken break pauses the profiler
        RValue result = Run("stepped");
        result.Free();
        EXPECT_EQ(Member("b").val, 2.0) << "the replaced instruction ran";
        // The flag serves as the sign of a break: with 0.5 it stays set, with 0.75 it is cleared.
        EXPECT_EQ(g_ProfilerActive, !c.taken);
        EXPECT_EQ(*target, 0xFFFF0000u) << "the break word is back in place";
        // Removing puts the instruction back and clearing then forgets the breakpoint. If the
        // break word stayed, the next pass would save it as the original.
        Debug_RemoveBreakpoints();
        EXPECT_EQ(*target, word);
        Debug_ClearBreakpoints();
    }
}

TEST_F(VMDebuggerTest, DataStructureWindows)
{
    struct Case {
        int32_t count;
        int32_t start;
        int32_t follow;
    };
    // A window holds at most 50 elements and ends with the structure: from 60 of 100 there are 40
    // left, from 0 there are 50, and from 100 or beyond none. A start of -1 asks for everything,
    // which is granted for 50 elements but not for 51.
    for (const Case c : {Case{100, 60, 40}, Case{100, 0, 50}, Case{100, 100, 0}, Case{100, 250, 0}, Case{50, -1, 50},
                         Case{51, -1, 0}, Case{0, -1, 0}}) {
        // The start is passed by pointer and the case is const, so a copy is handed over.
        int32_t start = c.start;
        EXPECT_EQ(Debug_DsWindow(c.count, &start), c.follow) << c.count << " from " << c.start;
    }
    EXPECT_EQ(Debug_GridColumns(21, 20, -1), 0) << "420 cells are more than 400";
    // Exactly 400 cells still fit, so all 20 columns are sent. Naming column 7 gives one column,
    // and 20 is already past the last, 19.
    EXPECT_EQ(Debug_GridColumns(20, 20, -1), 20);
    EXPECT_EQ(Debug_GridColumns(20, 20, 7), 1);
    EXPECT_EQ(Debug_GridColumns(20, 20, 20), 0);

    // A list of 100 asked from 60: the header, then elements 60 to 99.
    auto* list = new CDS_List();
    for (int i = 0; i < 100; ++i) list->Add(Real(i));
    const int32_t listIndex = DsTable_Add(DS_KIND_LIST, list);
    Buffer_Standard buffer(0, eBuffer_Grow, 1);
    EXPECT_TRUE(Debug_WriteDsList(&buffer, listIndex, 60));
    // This refused request goes into the same buffer, so its single word follows the 40 elements
    // and is read last.
    EXPECT_FALSE(Debug_WriteDsList(&buffer, listIndex + 1, 0));
    Reply reply(buffer);
    // First the size of the whole list, then how many elements follow in this window.
    EXPECT_EQ(reply.U32(), 100u);
    EXPECT_EQ(reply.U32(), 40u);
    for (int i = 60; i < 100; ++i) EXPECT_EQ(reply.Value().second, i);
    EXPECT_EQ(reply.U32(), 0xFFFFFFFFu) << "an index naming no list";

    // The queue setter counts from the head, the stack's from the top.
    auto* queue = new CDS_Queue();
    auto* stack = new CDS_Stack();
    for (int i = 0; i < 3; ++i) {
        queue->Enqueue(Real(i));
        stack->Push(Real(i));
    }
    RValue head = Undefined();
    // Slot 0 is no longer the head, so element 0 must now be the value 1. An index taken straight
    // from the storage would hit the wrong slot. Two elements remain, which is why index 2 is
    // refused below.
    queue->Dequeue(&head); // the head moves past the first slot
    const int32_t queueIndex = DsTable_Add(DS_KIND_QUEUE, queue);
    const int32_t stackIndex = DsTable_Add(DS_KIND_STACK, stack);
    RValue text = Text("set");
    EXPECT_TRUE(Debug_SetQueueElement(queueIndex, 0, &text));
    EXPECT_TRUE(Debug_SetQueueElement(queueIndex, 1, &text));
    EXPECT_FALSE(Debug_SetQueueElement(queueIndex, 2, &text));
    EXPECT_FALSE(Debug_SetQueueElement(queueIndex, -1, &text));
    EXPECT_EQ(TextOf(*queue->Head()), "set");
    // The last value pushed is element 0 of a stack, so the change must be visible at the top.
    EXPECT_TRUE(Debug_SetStackElement(stackIndex, 0, &text));
    EXPECT_EQ(TextOf(*stack->Top()), "set");
    // 99 is the last element of the list and 100 is one past it.
    EXPECT_TRUE(Debug_SetListElement(listIndex, 99, &text));
    EXPECT_FALSE(Debug_SetListElement(listIndex, 100, &text));
    EXPECT_EQ(TextOf(*list->Get(99)), "set");
    text.Free();

    // The structures were handed to the tables, so they are released by kind and index and not
    // with delete.
    DsTable_Destroy(DS_KIND_LIST, listIndex);
    DsTable_Destroy(DS_KIND_QUEUE, queueIndex);
    DsTable_Destroy(DS_KIND_STACK, stackIndex);
}

// The built-in the programs call to take the debugger's picture of the stack.
std::unique_ptr<Buffer_Standard> Snapshot;

// The call stack exists only while bytecode runs, so the picture is taken from inside a call and
// left in a global for the test to read after the run has ended.
void F_Snapshot(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    Snapshot = std::make_unique<Buffer_Standard>(0, eBuffer_Grow, 1);
    Debug_WriteCallStack(Snapshot.get());
    result.InitReal(0);
}

TEST_F(VMDebuggerTest, CallStackRecordsReadBack)
{
    Function_Add("lh_vm_snapshot", F_Snapshot, 0, false);
    // The caller pushes 30 and then 20, so the callee's argument 0 is 20. The caller has one
    // argument and one local of its own, which makes its frame record carry both.
    Load(R"(
.code caller locals=1
    push.i.e 7
    conv.i.v
    pop.v.v local.kept
    push.i.e 30
    conv.i.v
    push.i.e 20
    conv.i.v
    call.i callee, 2
after:
    ret.v
.code callee args=2
.script callee
    call.i lh_vm_snapshot, 0
    ret.v
)");
    RValue arg = Real(5);
    RValue result = Run("caller", {arg});
    result.Free();
    // Without a snapshot there is nothing to read, so the test stops before dereferencing it.
    ASSERT_NE(Snapshot, nullptr);

    Reply reply(*Snapshot);
    // The running unit's arguments: argument 0 is the value pushed last.
    EXPECT_EQ(reply.U32(), 2u);
    EXPECT_EQ(reply.Value().second, 20.0);
    EXPECT_EQ(reply.Value().second, 30.0);
    EXPECT_EQ(reply.U32(), 1u) << "one frame: the caller's";
    EXPECT_EQ(reply.U64(), reinterpret_cast<uintptr_t>(Unit("caller")->vm->code));
    // The local's store takes 4 + 4 + 8 bytes, the two pushed arguments 4 * 4, and the call 8: 16
    // + 16 + 8 = 40.
    EXPECT_EQ(reply.U32(), 40u) << "the pc after the call";
    EXPECT_EQ(reply.U32(), 0xFFFFFFFFu) << "self is a struct";
    EXPECT_EQ(reply.Value().first, static_cast<uint32_t>(KIND_STRUCT));
    EXPECT_EQ(reply.U32(), 0xFFFFFFFFu);
    EXPECT_EQ(reply.Value().first, static_cast<uint32_t>(KIND_STRUCT));
    EXPECT_EQ(reply.U32(), 1u) << "the caller's own argument";
    EXPECT_EQ(reply.Value().second, 5.0);
    EXPECT_EQ(reply.U32(), 1u) << "the caller's locals";
    // The word in front of the local's value is passed over unchecked.
    reply.Int(eBuffer_S32);
    EXPECT_EQ(reply.Value().second, 7.0);
    // The global would otherwise keep the buffer alive after this test.
    Snapshot.reset();
}

TEST_F(VMDebuggerTest, StateReplyOutsideBytecode)
{
    const int32_t slot = Code_Variable_FindOrAdd("lh_debugger_global");
    // The count of one global below holds only if nothing else has been left on the global object.
    GlobalObject->SetSlotReal(slot, 2.5, 0);
    Buffer_Standard buffer(0, eBuffer_Grow, 1);
    Debug_WriteState(&buffer, 0x08); // the globals' members asked for
    Reply reply(buffer);
    EXPECT_EQ(reply.U64(), 0xFFFFFFFFFFFFFFFFull) << "no running bytecode";
    EXPECT_EQ(reply.U32(), 1u) << "one global";
    // The name's text follows the -1, so the debugger can still show a global it cannot look up by
    // number.
    EXPECT_EQ(reply.Int(eBuffer_S32), -1) << "a name the game data does not list";
    EXPECT_EQ(reply.Text(), "lh_debugger_global");
    EXPECT_EQ(reply.Value().second, 2.5);
    for (int kind = 0; kind < 6; ++kind) reply.U32(); // the data-structure counts
    EXPECT_EQ(reply.U32(), 0u) << "no instances listed";
    EXPECT_EQ(reply.U32(), 0u) << "no render-state block";
    // The reader has consumed the entire reply, so a field added to the writer makes this fail
    // until the test reads it too.
    EXPECT_EQ(buffer.m_Position, buffer.m_UsedSize) << "nothing more";
}

TEST_F(VMDebuggerTest, InstanceRecordWithoutPathData)
{
    // The number and position are distinct values, so a swapped field would show. The object index
    // is 0.
    auto* instance = new CInstance(3.0f, 4.0f, 100123, 0, false);
    Buffer_Standard buffer(0, eBuffer_Grow, 1);
    Debug_WriteInstance(&buffer, instance);
    Reply reply(buffer);
    EXPECT_EQ(reply.U32(), 100123u);
    EXPECT_EQ(reply.U32(), 0u);
    EXPECT_EQ(reply.F32(), 3.0f);
    EXPECT_EQ(reply.F32(), 4.0f);
    // These are read without a check, but their number and types matter: one too many or too few
    // would shift the alarms and the path fields after them.
    for (int i = 0; i < 9; ++i) reply.F32();         // direction to yprevious
    reply.U32();                                     // sprite
    reply.F32();                                     // alpha
    reply.F32();                                     // angle
    reply.U32();                                     // blend
    reply.F32();                                     // image index
    reply.U32();                                     // image number
    for (int i = 0; i < 3; ++i) reply.F32();         // image speed and scales
    for (int i = 0; i < 12; ++i) EXPECT_EQ(reply.U32(), 0xFFFFFFFFu) << "alarm " << i << " unset";
    EXPECT_EQ(reply.U32(), 0xFFFFFFFFu) << "no path";
    EXPECT_EQ(reply.F32(), 0.0f);
    EXPECT_EQ(reply.F32(), 0.0f);
    EXPECT_EQ(reply.U32(), 0u);
    EXPECT_EQ(reply.F32(), 1.0f) << "path scale";
    delete instance;
    InstanceMap_DeleteAll();
}

// An instance with a sprite and a body: its frame refitted to the sprite's
// frames, its box as it stands once recomputed, the sprite's box at the
// instance's scales, and the body in the units scripts read it in.
class DebuggerInstanceRecord : public physics_test::PhysicsBuiltinTest {
protected:
    void SetUp() override
    {
        PhysicsBuiltinTest::SetUp();
        Variable_BuiltIn_Init();
        // The sprite is added once and shared by the tests of this fixture; its fields are set
        // again each time, so changes made by one test do not reach the next.
        if (sprite_ < 0) sprite_ = Sprite_AddEmpty("spr_debugger_record");
        CSprite* s = Sprite_Get(sprite_);
        s->width = 16;
        s->height = 8;
        // The four edges all differ, so a swapped edge or a scale applied to the wrong axis
        // changes the expected numbers.
        s->bboxLeft = 2;
        s->bboxTop = 1;
        s->bboxRight = 13;
        s->bboxBottom = 6;
        s->frameCount = 5;
    }
    static inline int32_t sprite_ = -1;
};

TEST_F(DebuggerInstanceRecord, CarriesTheFramesTheBoxesAndTheBody)
{
    MakeBoxObject(0, 10.0f, 1.0f); // 2 x 2 metres at the world's scale of 0.1
    Finish();
    CInstance* inst = Spawn(0, 100.0f, 50.0f);
    inst->i_spriteindex = sprite_;
    inst->i_imageindex = 7.0f;
    inst->i_imagescalex = 2.0f;
    inst->i_imagescaley = 3.0f;
    inst->i_bbox = InstanceBBox{0.0f, 0.0f, 0.0f, 0.0f};
    // The box is filled with zeros and marked stale, so correct edges in the reply can only come
    // from a recomputation during the write.
    inst->m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
    RValue velocity = RuntimeTest::Real(30.0);
    // Set through the built-in variables so that the values reach the body in script units, pixels
    // and degrees, and are converted back when the record is written.
    ASSERT_TRUE(SetBuiltinVariable(inst, Variable_BuiltIn_Find("phy_linear_velocity_x"), ARRAY_INDEX_WHOLE_VALUE, &velocity));
    RValue angle = RuntimeTest::Real(90.0);
    ASSERT_TRUE(SetBuiltinVariable(inst, Variable_BuiltIn_Find("phy_rotation"), ARRAY_INDEX_WHOLE_VALUE, &angle));

    Buffer_Standard buffer(0, eBuffer_Grow, 1);
    Debug_WriteInstance(&buffer, inst);
    Reply reply(buffer);
    for (int i = 0; i < 2; ++i) reply.U32();  // id, object
    for (int i = 0; i < 11; ++i) reply.F32(); // position and motion
    EXPECT_EQ(reply.U32(), static_cast<uint32_t>(sprite_));
    reply.F32();                              // alpha
    reply.F32();                              // angle
    reply.U32();                              // blend
    // The index wraps round the frame count: 7 - 5 = 2.
    EXPECT_EQ(reply.F32(), 2.0f) << "image index 7 of 5 frames";
    EXPECT_EQ(reply.U32(), 5u) << "image number";
    for (int i = 0; i < 3; ++i) reply.F32();  // image speed and scales
    for (int i = 0; i < 12; ++i) reply.U32(); // alarms
    EXPECT_EQ(reply.U32(), 0xFFFFFFFFu) << "no path";
    for (int i = 0; i < 2; ++i) reply.F32();  // path positions
    reply.U32();                              // path end
    for (int i = 0; i < 3; ++i) reply.F32();  // path scale, speed, orientation
    for (int i = 0; i < 2; ++i) reply.F32();  // start
    reply.U32();                              // persistent
    reply.F32();                              // depth
    reply.U32();                              // visible
    reply.Int(eBuffer_S32);                   // mask
    reply.U32();                              // solid
    // Declarators in one declaration are evaluated from left to right, so the four reads keep the
    // order of the record: top, bottom, left, right.
    const float top = reply.F32(), bottom = reply.F32(), left = reply.F32(), right = reply.F32();
    // The instance is compared after the write, so this also shows that its own box was refreshed
    // and not just the numbers sent.
    EXPECT_EQ(top, inst->i_bbox.top);
    EXPECT_EQ(bottom, inst->i_bbox.bottom);
    EXPECT_EQ(left, inst->i_bbox.left);
    EXPECT_EQ(right, inst->i_bbox.right);
    // The sprite's edges are scaled and added to the position: 100 + 2 * 2 = 104, and for the top
    // 50 + 1 * 3 = 53.
    EXPECT_EQ(left, 104.0f) << "recomputed from the sprite at x 100, not the stale zeros";
    EXPECT_EQ(top, 53.0f);
    EXPECT_GT(right, left);
    EXPECT_GT(bottom, top);
    // This box is scaled but not moved to the instance's position, and its order is left, top,
    // right, bottom, unlike the box before it.
    EXPECT_EQ(reply.F32(), 4.0f) << "sprite box left x 2";
    EXPECT_EQ(reply.F32(), 3.0f) << "top x 3";
    EXPECT_EQ(reply.F32(), 26.0f) << "right x 2";
    EXPECT_EQ(reply.F32(), 18.0f) << "bottom x 3";

    // The frame rate is asked for because the speed fields are per frame while the velocity is per
    // second: at 60 frames, 30 would become 0.5.
    const double fps = GameSpeed::GetFPS();
    EXPECT_EQ(reply.U32(), 1u) << "active";
    EXPECT_EQ(reply.U32(), 0u) << "fixed rotation";
    EXPECT_NEAR(reply.F32(), 0.0, 1e-4) << "angular velocity";
    // The body works in metres and radians, so values pass through a conversion in floats and are
    // compared with a tolerance.
    EXPECT_NEAR(reply.F32(), 30.0, 1e-3) << "linear velocity x";
    EXPECT_NEAR(reply.F32(), 0.0, 1e-4) << "linear velocity y";
    EXPECT_NEAR(reply.F32(), 30.0 / fps, 1e-4) << "speed x, per frame";
    EXPECT_NEAR(reply.F32(), 0.0, 1e-4) << "speed y";
    EXPECT_NEAR(reply.F32(), 100.0, 1e-3) << "position x";
    EXPECT_NEAR(reply.F32(), 50.0, 1e-3) << "position y";
    EXPECT_NEAR(reply.F32(), 90.0, 1e-3) << "rotation in degrees";
    EXPECT_EQ(reply.U32(), 0u) << "bullet";
    // The box is symmetric about the instance's position, so its centre of mass is the same point.
    EXPECT_NEAR(reply.F32(), 100.0, 1e-3) << "centre of mass x";
    EXPECT_NEAR(reply.F32(), 50.0, 1e-3) << "centre of mass y";
    EXPECT_EQ(reply.U32(), 1u) << "dynamic";
    EXPECT_EQ(reply.U32(), 0u) << "kinematic";
    // For a box this is mass * (w * w + h * h) / 12, here 32 / 12 or about 2.667. The mass of 4 is
    // the area of 2 x 2 at density 1.
    EXPECT_NEAR(reply.F32(), 4.0 * (4.0 + 4.0) / 12.0, 1e-3) << "inertia of a 2 x 2 box of mass 4";
    EXPECT_NEAR(reply.F32(), 4.0, 1e-4) << "mass";
    EXPECT_EQ(reply.U32(), 0u) << "awake";
}

} // namespace
