// Keyboard and mouse events: what the keyboard and mouse stages perform on
// the instances of test objects, frame by frame.

#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/IO/IO_Events.h"
#include "engine/Files/IO/IO_Frame.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "tests/support/InputTestSupport.h"
#include "tests/support/WorldFixture.h"

using namespace world_test;

namespace {

struct Performed {
    int32_t kind;
    int32_t subkind;
    int32_t instance;
    bool operator==(const Performed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Performed& p)
{
    return out << "(" << p.kind << ", " << p.subkind << ") on " << p.instance;
}

class InputEventsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Window_ResetMouseState();
        ASSERT_TRUE(Window_CreateMain("events", 640, 480, false));
        ResetInputState();
        IO_Update();
        Handlers[0] = [this](CInstance* self, CInstance*) {
            log_.push_back({EventContext.event_type, EventContext.event_number, self->m_ID});
        };
    }
    void TearDown() override
    {
        ResetInputState();
        Window_DestroyMain();
        Window_ResetMouseState();
        ObjectLists_Free();
        WorldTest::TearDown();
    }

    // An object whose listed events all log through unit 0.
    void Object(int32_t index, std::initializer_list<std::pair<int32_t, int32_t>> events)
    {
        MakeObject(index);
        for (const auto& [kind, subkind] : events) AddEvent(index, kind, subkind, 0);
    }
    void Ready()
    {
        FinishObjects();
        ObjectLists_Create();
    }
    // An instance whose bounding box covers the rectangle.
    CInstance* Place(int32_t object, float left, float top, float right, float bottom)
    {
        CInstance* instance = Spawn(object, left, top);
        instance->i_bbox = {left, top, right, bottom};
        return instance;
    }

    // One frame's input poll and event stages.
    std::vector<Performed> Frame()
    {
        log_.clear();
        IO_Update();
        IO_DispatchKeyboardEvents();
        IO_DispatchMouseEvents();
        return log_;
    }
    // Only the events of one kind.
    std::vector<Performed> FrameOf(int32_t kind)
    {
        std::vector<Performed> all = Frame();
        std::erase_if(all, [kind](const Performed& p) { return p.kind != kind; });
        return all;
    }

    std::vector<Performed> log_;
};

TEST_F(InputEventsTest, KeyboardStageTable)
{
    Object(0, {{5, 0}, {5, 1}, {5, 65}, {9, 0}, {9, 1}, {9, 65}, {10, 0}, {10, 1}, {10, 65}});
    Ready();
    const int32_t id = Spawn(0)->m_ID;
    auto p = [id](int32_t kind, int32_t subkind) { return Performed{kind, subkind, id}; };

    EXPECT_EQ(Frame(), (std::vector<Performed>{p(5, 0), p(9, 0), p(10, 0)})) << "nothing held";
    IO_OnKeyDown(65, 0, false);
    EXPECT_EQ(Frame(), (std::vector<Performed>{p(5, 65), p(9, 65), p(5, 1), p(9, 1), p(10, 0)})) << "A went down";
    IO_OnKeyDown(65, 0, true);
    EXPECT_EQ(Frame(), (std::vector<Performed>{p(5, 65), p(5, 1), p(9, 0), p(10, 0)})) << "A held, a repeat";
    IO_OnKeyUp(65, 0);
    EXPECT_EQ(Frame(), (std::vector<Performed>{p(10, 65), p(5, 0), p(9, 0), p(10, 1)})) << "A released";
    IO_OnKeyDown(5, 0, false);
    EXPECT_EQ(Frame(), (std::vector<Performed>{p(5, 0), p(9, 0), p(10, 0)})) << "code 5 raises nothing of its own";
    IO_OnKeyUp(5, 0);
    Frame();
    // Playback's forced flags stand for some key.
    IO_StepCopy& step = IO_State().step;
    step.forcedAnyPressed = 1;
    step.forcedAnyReleased = 1;
    IO_DispatchKeyboardEvents();
    log_.clear();
    step.forcedAnyPressed = 1;
    step.forcedAnyReleased = 1;
    IO_DispatchKeyboardEvents();
    EXPECT_EQ(log_, (std::vector<Performed>{p(5, 1), p(9, 1), p(10, 1)}));
}

TEST_F(InputEventsTest, ALeftClickOnAnInstance)
{
    Object(0, {{6, 0}, {6, 3}, {6, 4}, {6, 7}, {6, 50}, {6, 53}, {6, 56}});
    Ready();
    const int32_t id = Place(0, 90, 90, 110, 110)->m_ID;
    auto p = [id](int32_t subkind) { return Performed{6, subkind, id}; };

    IO_SetMessageMousePosition(100, 100);
    EXPECT_EQ(FrameOf(6), (std::vector<Performed>{p(3)})) << "no button";
    IO_OnMouseDown(1, 100, 100);
    EXPECT_EQ(FrameOf(6), (std::vector<Performed>{p(4), p(53), p(0), p(50)})) << "pressed";
    EXPECT_EQ(FrameOf(6), (std::vector<Performed>{p(0), p(50)})) << "held";
    IO_OnMouseUp(1, 100, 100);
    EXPECT_EQ(FrameOf(6), (std::vector<Performed>{p(3), p(7), p(56)})) << "released";

    // Away from the instance only the global events reach it.
    IO_SetMessageMousePosition(300, 300);
    IO_OnMouseDown(1, 300, 300);
    EXPECT_EQ(FrameOf(6), (std::vector<Performed>{p(53), p(50)}));
    IO_OnMouseUp(1, 300, 300);
    FrameOf(6);
}

TEST_F(InputEventsTest, WheelAndEnterLeaveFireOncePerChange)
{
    Object(0, {{6, 10}, {6, 11}, {6, 60}, {6, 61}});
    Ready();
    const int32_t id = Place(0, 0, 0, 50, 50)->m_ID;
    auto p = [id](int32_t subkind) { return Performed{6, subkind, id}; };

    IO_SetMessageMousePosition(200, 200);
    EXPECT_EQ(FrameOf(6), (std::vector<Performed>{})) << "outside from the start";
    IO_SetMessageMousePosition(20, 20);
    EXPECT_EQ(FrameOf(6), (std::vector<Performed>{p(10)}));
    EXPECT_EQ(FrameOf(6), (std::vector<Performed>{})) << "staying inside";
    IO_OnWheelDown(nullptr);
    IO_SetMessageMousePosition(300, 20);
    EXPECT_EQ(FrameOf(6), (std::vector<Performed>{p(11), p(61)}));
    IO_OnWheelUp(nullptr);
    EXPECT_EQ(FrameOf(6), (std::vector<Performed>{p(60)}));
}

TEST_F(InputEventsTest, InstancesMadeDuringADispatchMissIt)
{
    Object(0, {{6, 53}});
    Ready();
    Spawn(0);
    int32_t made = 0;
    Handlers[0] = [&](CInstance* self, CInstance*) {
        log_.push_back({EventContext.event_type, EventContext.event_number, self->m_ID});
        if (made++ == 0) Spawn(0);
    };
    IO_OnMouseDown(1, 0, 0);
    EXPECT_EQ(FrameOf(6).size(), 1u) << "the new instance waits for the next dispatch";
    IO_OnMouseUp(1, 0, 0);
    Frame();
    IO_OnMouseDown(1, 0, 0);
    EXPECT_EQ(FrameOf(6).size(), 2u);
}

TEST_F(InputEventsTest, HandlersDestroyingInstancesLeaveTheWalkSound)
{
    Object(0, {{5, 0}});
    Ready();
    CInstance* first = Spawn(0);
    CInstance* second = Spawn(0);
    const int32_t secondId = second->m_ID;
    Handlers[0] = [&](CInstance* self, CInstance*) {
        log_.push_back({EventContext.event_type, EventContext.event_number, self->m_ID});
        if (self == first) Instance_Destroy(self, self, secondId, true);
    };
    EXPECT_EQ(FrameOf(5), (std::vector<Performed>{{5, 0, first->m_ID}}));
}

TEST_F(InputEventsTest, GUISpaceInstancesAreTestedAtTheGUIPoint)
{
    Object(0, {{6, 4}});
    Ready();
    // A GUI half the window's size: window (200, 200) is GUI (100, 100).
    Window_SetGUISize(320, 240);
    CInstance* gui = Place(0, 90, 90, 110, 110);
    gui->m_Instflags |= INSTANCE_FLAG_COLLISION_SPACE_2;
    CInstance* room = Place(0, 90, 90, 110, 110);
    IO_SetMessageMousePosition(200, 200);
    IO_OnMouseDown(1, 200, 200);
    EXPECT_EQ(FrameOf(6), (std::vector<Performed>{{6, 4, gui->m_ID}}));
    (void)room;
}

// The input recorder's "playback stopped" and other engine posts reach the
// instances at the next HTTP-events step, with the map as async_load, which
// is destroyed afterwards.
TEST_F(InputEventsTest, PostedAsynchronousEventsArePerformedAtTheNextPoll)
{
    Object(0, {{7, 75}});
    Ready();
    const int32_t id = Spawn(0)->m_ID;
    int32_t seenMap = -1;
    Handlers[0] = [&](CInstance* self, CInstance*) {
        log_.push_back({EventContext.event_type, EventContext.event_number, self->m_ID});
        seenMap = EventContext.async_load;
    };
    const int map = CreateDsMap(1, "event_type", 0.0, "debug_input_playback_stopped");
    AsyncEvent_Post(map, 75);
    EXPECT_TRUE(log_.empty());
    ProcessHTTPResults();
    EXPECT_EQ(log_, (std::vector<Performed>{{7, 75, id}}));
    EXPECT_EQ(seenMap, map);
    EXPECT_EQ(EventContext.async_load, -1);
    EXPECT_EQ(DsMap_Get(map), nullptr);
    ProcessHTTPResults();
    EXPECT_EQ(log_.size(), 1u) << "performed once";
}

} // namespace
