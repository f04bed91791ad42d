// The rollback frame hook and the advance of rollback frames, the players
// and their objects, and the session listener's events, on a running room.

#include <cstdio>
#include <map>
#include <set>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_Targets.h"
#include "engine/multiplayer/Rollback_Input.h"
#include "engine/multiplayer/Rollback_Listener.h"
#include "engine/multiplayer/Rollback_State.h"
#include "tests/engine/multiplayer/rollback_driver_support.h"
#include "tests/support/RoomTable.h"

using namespace rollback_test;
using world_test::Handlers;

namespace {

// Runs whole engine frames with a rollback session and compares what the object events saw and did
// with the expected order, state and console text. AddEvents ties unit numbers to object events,
// and a test puts a lambda under a unit number in Handlers to watch that event. Tests of session
// events build a RollbackEvent and pass it straight to the listener. Events are added before a
// frame runs, settings come before rollback_create_game, and rollback_leave_game takes full effect
// at the next Run_Frame, so tests that start several games run one more frame between them.
constexpr int32_t kStepUnit = 1;
constexpr int32_t kStartUnit = 4;
constexpr int32_t kRollbackEventUnit = 5;
constexpr int32_t kPreCreateUnit = 6;
constexpr int32_t kCreateUnit = 7;

class RollbackDriverTest : public RollbackGame {
protected:
    // Object 0 gets a Step event and the two rollback events; object 1,
    // the player object, Pre-Create and Create.
    void AddEvents()
    {
        AddEvent(0, 3, 0, kStepUnit);
        AddEvent(0, 7, RollbackScriptEvent_Start, kStartUnit);
        AddEvent(0, 7, RollbackScriptEvent_Rollback, kRollbackEventUnit);
        AddEvent(1, 14, 0, kPreCreateUnit);
        AddEvent(1, 0, 0, kCreateUnit);
        // The unmanaged object 2 shares the Create unit with the player object, so one handler
        // sees the Create event of both.
        AddEvent(2, 0, 0, kCreateUnit);
        // This has to come last, since the object lists are built from the events added so far. A
        // test that needs further events adds them before it calls AddEvents.
        Ready();
    }

    // Gives null when there is no event parameter or no such member. NumberOf turns null into
    // -9999 and TextOf into a marker text, so a missing member shows up as a failed comparison and
    // not a crash.
    static const RValue* ParamMember(const char* name)
    {
        ZQObjectBase* param = Rollback_GetEventParam();
        return param != nullptr ? ZQObjectBase_FindSlotByName(param, name) : nullptr;
    }
};

TEST_F(RollbackDriverTest, FirstFrameStartsTheGameBeforeTheFirstRollbackFrame)
{
    AddEvents();
    Spawn(0);
    std::vector<std::string> order;
    Handlers[kStartUnit] = [&](CInstance*, CInstance*) {
        // std::to_string writes a double with six decimals, which is why the expected text below
        // has 1.000000.
        order.push_back("start first_start=" + std::to_string(NumberOf(ParamMember("first_start"))) +
                        " frame=" + std::to_string(Rollback_GetSessionState().currentFrame));
        EXPECT_EQ(Rollback_GetSessionState().eventId, 0);
        EXPECT_EQ(NumberOf(ParamMember("num_players")), 1.0);
        EXPECT_EQ(NumberOf(ParamMember("player_id")), 0.0);
        EXPECT_EQ(NumberOf(ParamMember("late_join")), 0.0);
    };
    Handlers[kStepUnit] = [&](CInstance*, CInstance*) {
        order.push_back("step frame=" + std::to_string(Rollback_GetSessionState().currentFrame));
    };
    Call("rollback_create_game", {Number(1), Bool(false)});
    ConsoleCapture console;
    Run_Frame();
    EXPECT_TRUE(ConsoleCapture::Contains("Game is running! You are player 0.\n"));
    EXPECT_EQ(order, (std::vector<std::string>{"start first_start=1.000000 frame=0", "step frame=0"}));
    Run_Frame();
    // The three entries are the start event and the steps of frames 0 and 1. A second start event
    // would make it four.
    EXPECT_EQ(order.size(), 3u) << "the start event fires once";
    // Two calls of Run_Frame ran frames 0 and 1, so the frame to run next is 2. The state and
    // Rollback_GetFrame must agree on it.
    EXPECT_EQ(Rollback_GetSessionState().currentFrame, 2);
    EXPECT_EQ(Rollback_GetFrame(), 2);
}

TEST_F(RollbackDriverTest, ManualStartKeepsManagedObjectsReadOnly)
{
    AddEvents();
    CInstance* managed = Spawn(0);
    const int32_t slot = Code_Variable_FindOrAdd("hp");
    std::string error;
    Handlers[kStepUnit] = [&](CInstance* self, CInstance*) {
        RValue v = Number(5);
        // The error is written anew by each step, so after a frame it tells whether the write was
        // refused in that very frame. An empty text means it went through.
        error = ErrorOf([&] { SetObjectVariable(self, slot, ARRAY_INDEX_WHOLE_VALUE, &v); });
    };
    Call("rollback_use_manual_start");
    Call("rollback_create_game", {Number(1), Bool(false)});
    // Step events still run while the game waits for its start, which is how the handler gets to
    // try the write. The refusal must hold for several frames, not just the first.
    for (int i = 0; i < 3; ++i) {
        Run_Frame();
        EXPECT_EQ(error, "Writing to variable 'hp' in managed object 'obj0' which is read-only. Managed object can't "
                         "be changed before the game has started");
        EXPECT_FALSE(Rollback_GetSessionState().gameRunning);
    }
    // The read-only state is a depth, so each frame has to undo what it added. A leftover level
    // would keep managed objects locked after the start.
    EXPECT_EQ(Rollback_GetReadOnlyDepth(), 0);
    Call("rollback_start_game");
    Run_Frame();
    EXPECT_EQ(error, "");
    EXPECT_EQ(NumberOf(Get(managed, "hp")), 5.0);
    // The three waiting frames are not counted. After the start one frame has run, so the counter
    // stands at 1 and not 4.
    EXPECT_EQ(Rollback_GetSessionState().currentFrame, 1);
}

TEST_F(RollbackDriverTest, DrawSeesManagedObjectsReadOnly)
{
    AddEvents();
    CInstance* managed = Spawn(0);
    const int32_t slot = Code_Variable_FindOrAdd("hp");
    std::string error;
    DrawAction = [&] {
        RValue v = Number(1);
        error = ErrorOf([&] { SetObjectVariable(managed, slot, ARRAY_INDEX_WHOLE_VALUE, &v); });
    };
    // Without manual start the game begins in this same frame, so the write is refused because of
    // the draw and not because the game has yet to start.
    Call("rollback_create_game", {Number(1), Bool(false)});
    Run_Frame();
    EXPECT_NE(error.find("Managed object can't be changed during the draw event"), std::string::npos) << error;
}

// Creating and destroying managed instances is refused wherever writing them
// is: in the draw and before the game starts. Unmanaged instances are free.
TEST_F(RollbackDriverTest, ManagedInstancesCannotComeOrGoWhileReadOnly)
{
    AddEvents();
    const std::string createError =
        "Unable to create managed object during draw or destroy event and before the rollback start event. ";
    const std::string destroyError =
        "Unable to destroy managed object during draw or destroy event and before the rollback start event.";
    struct Case {
        bool inDraw;
        const char* reason;
    };
    // The cases reach the read-only state by different ways, and the reason at the end of the
    // message must name the right one.
    const Case cases[] = {
        {true, "Managed object can't be changed during the draw event"},
        {false, "Managed object can't be changed before the game has started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        CInstance* victim = Spawn(0);
        const auto live = [&](int32_t object) {
            int32_t n = 0;
            // The list is circular and ends where it began, at the sentinel. Links alone are not
            // counted: an instance has to be live as well, so one that is marked as gone but still
            // linked does not hide a destruction.
            for (const InstanceLink* l = room_->m_Active.sentinel.next; l != &room_->m_Active.sentinel; l = l->next) {
                if (l->instance->i_objectindex == object && l->instance->IsLive()) ++n;
            }
            return n;
        };
        // The counts are taken after the victim is spawned, so it is part of managedBefore.
        // Objects 0 and 1 are managed and object 2 is not.
        const int32_t managedBefore = live(0) + live(1);
        const int32_t unmanagedBefore = live(2);
        std::vector<std::string> errors;
        bool tried = false;
        const auto attempt = [&] {
            // One attempt is enough however often the handler is called. A second one would make
            // another unmanaged instance and break the expected count of one more.
            if (tried) return;
            tried = true;
            // The first four calls must be refused: creation by depth and by layer, then
            // destruction with and without the Destroy event. The last creates unmanaged object 2,
            // which has to succeed even while the managed ones are locked.
            errors.push_back(ErrorOf([&] { room_->CreateInstanceAtDepth(0, 0, 0, 0); }));
            errors.push_back(ErrorOf([&] { room_->CreateInstanceOnLayer(0, 0, layer_, 1); }));
            errors.push_back(ErrorOf([&] { Instance_Destroy(victim, victim, Target_Self, true, false); }));
            errors.push_back(ErrorOf([&] { Instance_Destroy(victim, victim, Target_Self, false, true); }));
            errors.push_back(ErrorOf([&] { room_->CreateInstanceOnLayer(0, 0, layer_, 2); }));
        };
        if (c.inDraw) {
            DrawAction = attempt;
        } else {
            Handlers[kStepUnit] = [&](CInstance*, CInstance*) { attempt(); };
            // Holding back the start keeps the game in the state before its start, so the step
            // meets that reason and not the one of the draw.
            Call("rollback_use_manual_start");
        }
        Call("rollback_create_game", {Number(1), Bool(false)});
        Run_Frame();
        ASSERT_TRUE(tried);
        EXPECT_EQ(errors, (std::vector<std::string>{createError + c.reason, createError + c.reason, destroyError,
                                                    destroyError, ""}));
        EXPECT_TRUE(victim->IsLive()) << "a refused destruction leaves the instance";
        EXPECT_EQ(live(0) + live(1), managedBefore) << "no managed instance was made";
        EXPECT_EQ(live(2), unmanagedBefore + 1);
        EXPECT_EQ(Rollback_GetReadOnlyDepth(), 0);
        // Both callbacks hold references to locals of this pass. They are cleared before the reset
        // frame and the next pass can call them.
        DrawAction = nullptr;
        Handlers[kStepUnit] = nullptr;
        Call("rollback_leave_game");
        Run_Frame(); // the reset
    }

    // Once the game runs, the step may make and remove managed instances.
    Call("rollback_create_game", {Number(1), Bool(false)});
    // An explicit start makes the coming frame run the game whichever start mode is in force after
    // the two cases.
    Call("rollback_start_game");
    CInstance* made = nullptr;
    std::string error = "not run";
    Handlers[kStepUnit] = [&](CInstance*, CInstance*) {
        if (made != nullptr) return;
        error = ErrorOf([&] {
            // The pointer is stored before the destruction is tried, so a null value afterwards
            // means the creation failed. The initial text \"not run\" likewise gives away a
            // handler that was never called.
            made = room_->CreateInstanceOnLayer(0, 0, layer_, 0);
            Instance_Destroy(made, made, Target_Self, false, true);
        });
    };
    Run_Frame();
    EXPECT_EQ(error, "");
    ASSERT_NE(made, nullptr);
}

// While errors are only noted, the refused creation still makes the instance.
TEST_F(RollbackDriverTest, RefusedCreationGoesOnWhenTheReportReturns)
{
    AddEvents();
    CInstance* made = nullptr;
    DrawAction = [&] {
        if (made != nullptr) return;
        // With this flag set the error report returns to its caller and does not throw, so the
        // creation carries on past its check. It is cleared right after the call to keep later
        // errors visible.
        ErrorSuppressed = true;
        made = room_->CreateInstanceOnLayer(3, 4, layer_, 0);
        ErrorSuppressed = false;
    };
    Call("rollback_create_game", {Number(1), Bool(false)});
    Run_Frame();
    // The exchange reads the note and clears it in one step, so it does not leak into later tests.
    EXPECT_TRUE(ErrorSeenWhileSuppressed.exchange(false));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->i_x, 3.0f);
    // The instance made this way is a normal managed one, not a stand-alone leftover of the
    // refused call.
    EXPECT_NE(made->m_Instflags & INSTANCE_FLAG_MANAGED, 0u);
}

TEST_F(RollbackDriverTest, RandomSequenceStartsFromSeedZeroWhateverTheDrawTakes)
{
    AddEvents();
    Spawn(0);
    std::vector<uint32_t> drawn;
    Handlers[kStepUnit] = [&](CInstance*, CInstance*) { drawn.push_back(Random_Next()); };
    const auto play = [&](int drawCalls) {
        drawn.clear();
        // The engine's own sequence is moved to another seed first. If the game took over that
        // sequence, its first number would not match the one of seed 0 checked below.
        Random_Seed(12345);
        // The count is captured by value because DrawAction stays set after play has returned.
        DrawAction = [drawCalls] {
            for (int i = 0; i < drawCalls; ++i) Random_Next();
        };
        Call("rollback_create_game", {Number(1), Bool(false)});
        for (int i = 0; i < 5; ++i) Run_Frame();
        Call("rollback_leave_game");
        // This frame must not add a number to the list, which the expected size of 5 for five
        // played frames also checks.
        Run_Frame(); // the reset
        EXPECT_EQ(Run_GetFrameHook(), nullptr);
        return drawn;
    };
    const std::vector<uint32_t> first = play(0);
    // The draw now takes 7 numbers in each frame. If draw and step shared one sequence, the steps
    // would differ from the second frame on.
    const std::vector<uint32_t> second = play(7);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first, second);
    Random_Seed(0);
    EXPECT_EQ(first[0], Random_Next()) << "the sequence starts from seed 0";
}

// Room change stages that need no graphics: the old room's instances go,
// the new room has an "Instances" layer and one managed instance.
CRoom* NextRoom = nullptr;
// The room stages are captureless functions, so they find the two rooms through these globals. The
// test sets both before the change and clears NextRoom once that room is deleted.
CRoom* LeftRoom = nullptr;
bool ActivateNextRoom(int32_t)
{
    CurrentRoom = NextRoom;
    return false;
}
void EndRoom(int32_t)
{
    LeftRoom->FreeActiveInstances(false);
}
void CreateRoomInstances(int32_t)
{
    // Object 0 has the Step event, so this instance keeps the step count going in the new room.
    // Without it the frames after the change would count as never run.
    NextRoom->CreateInstance(50.0f, 60.0f, 0);
}

// A room change asked for in a sync-test frame is made in that frame: the
// frame is marked, the new room gets its player objects and the start event
// (not the first), and the frame and the next one are not run again. The
// frames after it are checked as before.
TEST_F(RollbackDriverTest, RoomChangeInASyncTest)
{
    AddEvents();
    test_rooms::MakeEmptyRooms({0, 1}); // forgets the current room
    CurrentRoom = room_;
    Room_SetCurrent(0);
    NextRoom = new CRoom();
    LeftRoom = room_;
    // The player objects of the new room are placed on this layer. Without it, creating them after
    // the change would raise the missing layer error.
    Layer_Create(NextRoom, 0, "Instances", 1);
    FrameStageTable& stages = g_FrameStages;
    // These stages belong to a room change, which the fixture does not replace. Teardown puts back
    // the whole saved table, so nothing needs undoing here.
    stages.debugOnRoomSwitch = [](const char*) {};
    stages.ioClear = QuietStage;
    stages.effectsRoomEnd = QuietStage;
    stages.particleRoomEnd = QuietStage;
    stages.deleteVirtualKeys = QuietStage;
    stages.destroyRoomCameras = QuietStage;
    stages.roomEnd = EndRoom;
    stages.particleEffectClear = QuietStage;
    stages.roomActivate = ActivateNextRoom;
    stages.collisionResetTrees = QuietStage;
    stages.cameraRoomStart = QuietStage;
    stages.sizeCanvas = QuietStage;
    stages.insertPendingLayers = QuietStage;
    stages.uiLayersCreate = QuietStage;
    stages.layersRoomStart = QuietStage;
    stages.particleRoomStart = QuietStage;
    stages.createInstances = CreateRoomInstances;
    stages.roomCreationCode = [](int32_t) {};
    stages.effectsRoomStart = QuietStage;

    Spawn(0);
    std::vector<std::string> starts;
    std::map<int64_t, int> stepsOfFrame;
    constexpr int64_t kSwitchFrame = 6;
    Handlers[kStartUnit] = [&](CInstance*, CInstance*) {
        starts.push_back("first_start=" + std::to_string(static_cast<int>(NumberOf(ParamMember("first_start")))) +
                         " frame=" + std::to_string(Rollback_GetSessionState().currentFrame));
    };
    Handlers[kStepUnit] = [&](CInstance* self, CInstance*) {
        const int64_t frame = Rollback_GetSessionState().currentFrame;
        ++stepsOfFrame[frame];
        // The position depends on a random number, so a second run that restored the random state
        // or the instance wrongly would end in a different state and be reported as not matching.
        self->i_x += static_cast<float>(Random_Int(3));
        // The room test keeps the request to the old room. An instance of the new room stepping in
        // the same frame must not ask for the change again.
        if (frame == kSwitchFrame && CurrentRoom == LeftRoom) NewRoomCode.store(1);
    };
    Call("rollback_define_player", {Number(1)});
    Call("rollback_create_game", {Number(2)});
    ConsoleCapture console;
    // The complaint about states that do not match is looked for on standard output and not in the
    // console capture, so that stream is caught separately.
    testing::internal::CaptureStdout();
    const std::string error = ErrorOf([] {
        for (int i = 0; i < 14; ++i) Run_Frame();
    });
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(error, "");

    EXPECT_EQ(CurrentRoom, NextRoom);
    EXPECT_EQ(Room_GetCurrent(), 1);
    EXPECT_TRUE(ConsoleCapture::Contains("Success sync_on_frame: 6, change room to 1.\n")) << ConsoleCapture::Text();
    // The change is made in frame 6, so the second start event comes at frame 7, with first_start
    // at 0.
    EXPECT_EQ(starts, (std::vector<std::string>{"first_start=1 frame=0", "first_start=0 frame=7"}));
    const RollbackState& rs = Rollback_GetSessionState();
    EXPECT_EQ(rs.currentFrame, 14);
    ASSERT_EQ(rs.playerInstances.size(), 2u);
    for (const auto& [player, id] : rs.playerInstances) {
        // The ids must belong to the player objects of the new room. Finding them on the
        // \"Instances\" layer of NextRoom rules out entries kept from the room that was left.
        CInstance* instance = FindInstanceById(id);
        ASSERT_NE(instance, nullptr) << player;
        EXPECT_EQ(Layer_GetInstanceLayerId(NextRoom, id), Layer_FindByName(NextRoom, "Instances")->m_ID);
    }
    // Before the change each frame runs twice (the first one once); the
    // frame of the change and the one after it run once; then twice again.
    for (int64_t frame = 1; frame < 14; ++frame) {
        const int expected = frame == kSwitchFrame || frame == kSwitchFrame + 1 ? 1 : 2;
        EXPECT_EQ(stepsOfFrame[frame], expected) << "frame " << frame;
    }
    EXPECT_EQ(printed.find("does not match"), std::string::npos) << printed;

    // The current room is pointed back before NextRoom is deleted, so teardown does not work on
    // freed memory. The instances are freed ahead of the room that holds them.
    CurrentRoom = room_;
    NextRoom->FreeActiveInstances(false);
    delete NextRoom;
    NextRoom = nullptr;
}

// A managed instance destroyed in a sync test is destroyed in both runs of
// its frame, yet its events run once, when the confirmed frame passes the
// frame it was destroyed in: its Destroy event (when the destruction asked
// for one), then its Clean Up event. Until then it stays in the room.
TEST_F(RollbackDriverTest, DeferredDestructionRunsItsEventsOnceWhenConfirmed)
{
    constexpr int32_t kDestroyUnit = 8;
    constexpr int32_t kCleanUpUnit = 9;
    constexpr int64_t kDestroyFrame = 2;
    // These two events are added first because AddEvents finishes the objects and builds the event
    // lists.
    AddEvent(0, EventKind_Destroy, 0, kDestroyUnit);
    AddEvent(0, EventKind_CleanUp, 0, kCleanUpUnit);
    AddEvents();
    struct Case {
        bool destroyEvent;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {true, {"destroy", "cleanup"}},
        {false, {"cleanup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destroyEvent ? "with the Destroy event" : "without it");
        CInstance* victim = Spawn(0);
        victim->m_Instflags |= INSTANCE_FLAG_CREATED;
        // The id is kept because the instance may be freed during the frames. Later checks look it
        // up by id and never follow the old pointer.
        const int32_t id = victim->m_ID;
        std::vector<std::string> events;
        std::map<int64_t, int> destroysOfFrame;
        Handlers[kDestroyUnit] = [&](CInstance*, CInstance*) { events.push_back("destroy"); };
        Handlers[kCleanUpUnit] = [&](CInstance*, CInstance*) { events.push_back("cleanup"); };
        Handlers[kStepUnit] = [&](CInstance* self, CInstance*) {
            // Only the victim acts, and only in frame 2. The sync test repeats that frame, so the
            // handler passes this line twice, which the count per frame records.
            if (self->m_ID != id || Rollback_GetFrame() != kDestroyFrame) return;
            ++destroysOfFrame[Rollback_GetFrame()];
            Instance_Destroy(self, self, Target_Self, c.destroyEvent, false);
        };
        Call("rollback_create_game", {Number(1)});
        // One player and no second argument make a sync test, the kind of session in which
        // destruction is deferred.
        ASSERT_TRUE(Rollback_DeferDestroy());
        testing::internal::CaptureStdout();
        std::string error;
        int64_t goneAt = -1;
        for (int i = 0; i < 8 && error.empty(); ++i) {
            error = ErrorOf([] { Run_Frame(); });
            // This keeps the first frame number at which the id can no longer be found. While the
            // instance is still there, neither of its two events may have run.
            if (goneAt < 0 && FindInstanceById(id) == nullptr) goneAt = Rollback_GetSessionState().currentFrame;
            if (goneAt < 0) {
                EXPECT_TRUE(events.empty()) << "no event before the destruction is final";
            }
        }
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(error, "");
        EXPECT_EQ(printed.find("does not match"), std::string::npos) << printed;
        EXPECT_EQ(destroysOfFrame[kDestroyFrame], 2) << "the frame ran twice and destroyed the instance twice";
        // The instance must outlast the frame that destroyed it, so a value of 2 or less would
        // mean the destruction was not deferred.
        EXPECT_GT(goneAt, kDestroyFrame);
        EXPECT_EQ(events, c.events);
        // The step handler refers to locals of this pass and is dropped before the reset frame
        // runs.
        Handlers[kStepUnit] = nullptr;
        Call("rollback_leave_game");
        Run_Frame(); // the reset
    }
}

TEST_F(RollbackDriverTest, LeaveThenCreateInOneStepStillResets)
{
    AddEvents();
    Call("rollback_create_game", {Number(1), Bool(false)});
    Run_Frame();
    ASSERT_TRUE(Rollback_GetSessionState().gameRunning);
    Call("rollback_leave_game");
    // Leaving turns multiplayer mode off at once, while the session itself stays until the next
    // frame carries out the reset.
    EXPECT_FALSE(Rollback_IsRunning());
    Call("rollback_create_game", {Number(1), Bool(false)});
    ConsoleCapture console;
    // The reset asked for by the leave is still pending and wins over the game created after it.
    // The frame therefore ends with no session, no hook and the state back at its starting values.
    Run_Frame();
    EXPECT_TRUE(ConsoleCapture::Contains("Resetting the game state\n"));
    const RollbackState& s = Rollback_GetSessionState();
    EXPECT_EQ(s.session, nullptr);
    EXPECT_EQ(Run_GetFrameHook(), nullptr);
    EXPECT_EQ(s.currentFrame, 0);
    EXPECT_EQ(Rollback_GetEventParam(), nullptr);
    EXPECT_EQ(s.sessionKind, RollbackSessionKind_None);
    EXPECT_EQ(s.localPlayer, -1);
    EXPECT_FALSE(s.created);
    EXPECT_TRUE(s.players.empty());
    EXPECT_FALSE(Rollback_DeferDestroy());
}

TEST_F(RollbackDriverTest, ErrorThrownOutOfTheFrameLeavesTheEngineRandomState)
{
    AddEvents();
    Spawn(0);
    // Drawing a number in the step moves the rollback sequence on, so it cannot be mistaken for
    // the engine's state compared at the end.
    Handlers[kStepUnit] = [&](CInstance*, CInstance*) { Random_Next(); };
    bool fail = false;
    DrawAction = [&] {
        if (fail) ReportRuntimeError("draw failed");
    };
    Call("rollback_create_game", {Number(1), Bool(false)});
    Run_Frame();
    // Seed 99 gives the engine a known state after the first good frame. The copy is taken before
    // the failing frame and must come back unchanged.
    Random_Seed(99);
    RandomState engine{};
    Random_SaveState(engine);
    fail = true;
    // The error leaves the frame from within the draw and skips the rest of it. The random state,
    // the seed flag and the read-only depth must therefore be put back while the exception passes
    // through.
    EXPECT_EQ(ErrorOf([&] { Run_Frame(); }), "draw failed");
    EXPECT_FALSE(Random_SeedReadOnly) << "the seed is writable again";
    EXPECT_EQ(Rollback_GetReadOnlyDepth(), 0);
    RandomState after{};
    Random_SaveState(after);
    EXPECT_EQ(std::memcmp(&engine, &after, sizeof engine), 0) << "the engine's own state is back";
}

TEST_F(RollbackDriverTest, PlayerObjectsAndTheirVariables)
{
    AddEvents();
    std::vector<std::string> order;
    Handlers[kPreCreateUnit] = [&](CInstance* self, CInstance*) {
        order.push_back("pre-create " + std::to_string(NumberOf(Get(self, "player_id"))));
    };
    Handlers[kCreateUnit] = [&](CInstance* self, CInstance*) {
        const RValue* prefs = Get(self, "player_prefs");
        // The handler reads the variables during the Create event itself, which proves that they
        // are set before the event runs and not after.
        order.push_back("create " + std::to_string(NumberOf(Get(self, "player_id"))) + " local " +
                        std::to_string(NumberOf(Get(self, "player_local"))) + " prefs " +
                        (prefs != nullptr && prefs->Kind() == KIND_STRUCT ? "struct" : "undefined"));
    };
    RValue prefs = Struct();
    Set(prefs.pObj, "hat", Number(2));
    // Without an argument preferences are switched on but no default is given. A player for whom
    // none are set later, such as player 1, then has undefined.
    Call("rollback_use_player_prefs");
    Call("rollback_define_player", {Number(1)});
    Call("rollback_create_game", {Number(2)});
    // Preferences for player 0 only, before the start.
    std::vector<uint8_t> bytes;
    // The session takes preferences as encoded bytes. The struct is not passed through Call, so
    // the test frees it once the bytes are made.
    ASSERT_TRUE(PlayerPreferences_Encode(prefs, &bytes));
    prefs.Free();
    // The session exists as soon as the game is created, so preferences can be set before the
    // start. The last argument is the player, here 0.
    ASSERT_EQ(Rollback_GetSessionState().session->SetPlayerPreferences(bytes.data(),
                                                                       static_cast<uint32_t>(bytes.size()), 0),
              RollbackResult_Ok);
    Call("rollback_start_game");
    ConsoleCapture console;
    Run_Frame();
    EXPECT_TRUE(ConsoleCapture::Contains("Creating 2 player objects in room.\n"));
    // Both events of player 0 come before those of player 1. The id is already there at
    // Pre-Create, and player 0 alone is local.
    EXPECT_EQ(order, (std::vector<std::string>{"pre-create 0.000000", "create 0.000000 local 1.000000 prefs struct",
                                               "pre-create 1.000000",
                                               "create 1.000000 local 0.000000 prefs undefined"}));
    const RollbackState& s = Rollback_GetSessionState();
    ASSERT_EQ(s.playerInstances.size(), 2u);
    CInstance* guest = FindInstanceById(s.playerInstances.at(1));
    ASSERT_NE(guest, nullptr);
    EXPECT_STREQ(TextOf(Get(guest, "player_name")), "player 1");
    EXPECT_STREQ(TextOf(Get(guest, "player_type")), "Guest");
    EXPECT_STREQ(TextOf(Get(guest, "player_avatar_url")), "");
    EXPECT_STREQ(TextOf(Get(guest, "player_user_id")), "");
    // Any valid sprite index is accepted. A missing variable would read as -9999 and fail.
    EXPECT_GE(NumberOf(Get(guest, "player_avatar_sprite")), 0.0);
    CInstance* local = FindInstanceById(s.playerInstances.at(0));
    ASSERT_NE(local, nullptr);
    const RValue* localPrefs = Get(local, "player_prefs");
    ASSERT_NE(localPrefs, nullptr);
    EXPECT_EQ(NumberOf(Get(localPrefs->pObj, "hat")), 2.0);
    EXPECT_TRUE(local->m_Instflags & INSTANCE_FLAG_CREATED);
}

TEST_F(RollbackDriverTest, PlayerObjectWarningsAndErrors)
{
    AddEvents();
    {
        // No player object is defined, so the game runs without making any and warns instead.
        Call("rollback_create_game", {Number(2)});
        ConsoleCapture console;
        Run_Frame();
        const std::string warning = "If player objects are created manually, make sure they are managed or "
                                    "multiplayer may not work correctly.\n";
        const std::string& text = ConsoleCapture::Text();
        size_t count = 0;
        // The search goes on one character after each hit, so every occurrence is counted and a
        // single warning for both players would not pass.
        for (size_t at = text.find(warning); at != std::string::npos; at = text.find(warning, at + 1)) ++count;
        EXPECT_EQ(count, 2u) << "once per player";
        Call("rollback_leave_game");
        Run_Frame();
    }
    {
        // Object 2 is the unmanaged one. Defining it is accepted, and the error comes in the first
        // frame, when the player object is to be made.
        Call("rollback_define_player", {Number(2)});
        Call("rollback_create_game", {Number(1), Bool(false)});
        EXPECT_EQ(ErrorOf([&] { Run_Frame(); }), "Player objects must be managed when running multiplayer games.");
        Call("rollback_leave_game");
        // The failed game is cleared by this frame, so that the next block can define another
        // player object.
        Run_Frame();
    }
    {
        // The room does have an \"Instances\" layer, yet the error is still raised: a layer given
        // by name is not replaced by the default one.
        Call("rollback_define_player", {Number(1), Text("Nowhere")});
        Call("rollback_create_game", {Number(1), Bool(false)});
        EXPECT_EQ(ErrorOf([&] { Run_Frame(); }),
                  "Could not get the layer to create players. You should pass layer name to the "
                  "rollback_define_player function or create Instances layer.");
    }
}

TEST_F(RollbackDriverTest, ListenerEvents)
{
    AddEvents();
    Spawn(0);
    std::vector<int64_t> ids;
    // One instance of object 0 exists, so each event that reaches the scripts adds exactly one id
    // to the list.
    Handlers[kRollbackEventUnit] = [&](CInstance*, CInstance*) { ids.push_back(Rollback_GetSessionState().eventId); };
    Call("rollback_create_game", {Number(2)});
    Run_Frame();
    SessionListener* listener = Rollback_GetListener();
    RollbackState& s = Rollback_GetSessionState();
    ConsoleCapture console;

    RollbackEvent chat;
    chat.code = RollbackEvent_ChatMessage;
    chat.player = 1;
    // For a chat message the value is the receiver, and -1 stands for everyone. With 2 the text
    // names that player instead.
    chat.value = -1;
    std::strcpy(reinterpret_cast<char*>(chat.payload), "hello");
    listener->OnEvent(chat);
    EXPECT_TRUE(ConsoleCapture::Contains("Received chat message from player 1 to everyone: \"hello\".\n"));
    // The parameter can still be read after OnEvent has returned, so the tests look at it without
    // a handler.
    EXPECT_STREQ(TextOf(ParamMember("message")), "hello");
    chat.value = 2;
    listener->OnEvent(chat);
    EXPECT_TRUE(ConsoleCapture::Contains("Received chat message from player 1 to 2: \"hello\".\n"));
    EXPECT_EQ(NumberOf(ParamMember("to")), 2.0);

    // Preferences for a player without an entry make one; a count beyond
    // the record is cut to it.
    RValue prefs = Struct();
    Set(prefs.pObj, "speed", Number(9));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(PlayerPreferences_Encode(prefs, &bytes));
    prefs.Free();
    RollbackEvent set;
    set.code = RollbackEvent_PreferencesSet;
    set.player = 3;
    // For preferences the value is the number of bytes used in the payload.
    set.value = static_cast<int32_t>(bytes.size());
    std::memcpy(set.payload, bytes.data(), bytes.size());
    listener->OnEvent(set);
    EXPECT_TRUE(ConsoleCapture::Contains("Preferences set for player 3.\n"));
    ASSERT_EQ(s.playerPreferences.count(3), 1u);
    const RValue* decoded = ParamMember("preferences");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(NumberOf(Get(decoded->pObj, "speed")), 9.0);
    // A claimed size of 5000 must be cut to the record's capacity, so the stored size never
    // exceeds the bytes that the record holds.
    set.value = 5000;
    listener->OnEvent(set);
    EXPECT_EQ(s.playerPreferences.at(3).size, PLAYER_PREFERENCES_BYTES);

    // A disconnected player whose entry holds -1 loses only the entry.
    s.playerInstances[1] = -1;
    RollbackEvent gone;
    gone.code = RollbackEvent_PeerDisconnected;
    gone.player = 1;
    listener->OnEvent(gone);
    EXPECT_EQ(s.playerInstances.count(1), 0u);
    EXPECT_TRUE(ConsoleCapture::Contains("Disconnected from player 1.\n"));

    // Synchronising with a total of 0 shows no progress rather than faulting.
    RollbackEvent sync;
    sync.code = RollbackEvent_PeerSynchronizing;
    sync.player = 1;
    sync.value = 1;
    listener->OnEvent(sync);
    EXPECT_TRUE(ConsoleCapture::Contains("Synchronizing with player 1, progress: 0%\n"));
    // The total travels in the first four bytes of the payload. With a value of 1 out of 4 the
    // progress is 25%.
    const int32_t total = 4;
    std::memcpy(sync.payload, &total, sizeof total);
    listener->OnEvent(sync);
    EXPECT_TRUE(ConsoleCapture::Contains("Synchronizing with player 1, progress: 25%\n"));
    EXPECT_EQ(NumberOf(ParamMember("total")), 4.0);

    // The list follows the calls above: two chat messages, two sets of preferences, one
    // disconnection and two synchronising events.
    EXPECT_EQ(ids, (std::vector<int64_t>{1013, 1013, 1014, 1014, 1004, 1001, 1001}));
}

// The events a networked backend would raise, fed to the listener directly:
// each changes the session as the game expects.
TEST_F(RollbackDriverTest, ListenerEventsThatSteerTheSession)
{
    AddEvents();
    Spawn(0);
    std::vector<int64_t> ids;
    Handlers[kRollbackEventUnit] = [&](CInstance*, CInstance*) { ids.push_back(Rollback_GetSessionState().eventId); };
    Call("rollback_define_player", {Number(1)});
    Call("rollback_create_game", {Number(2)});
    Run_Frame();
    SessionListener* listener = Rollback_GetListener();
    RollbackState& s = Rollback_GetSessionState();
    ConsoleCapture console;
    // The offset counts from the start of the event and not of its payload, so the text is written
    // over the fields that follow the code. The two messages below start at different offsets.
    const auto textAt = [](RollbackEvent& event, size_t offset, const char* text) {
        std::strcpy(reinterpret_cast<char*>(&event) + offset, text);
    };

    // Time sync: the frames wait the given number of frames' time, and no
    // script hears of it.
    {
        RollbackEvent sync;
        sync.code = RollbackEvent_TimeSync;
        // In a time sync event this field carries the number of frames to wait and not a player.
        sync.player = 3;
        double fps = GameSpeed::GetFPS();
        if (!(fps > 0.0)) fps = 30.0;
        // The expected wait in microseconds: 3 frames at 30 fps give 3 * 1000000 / 30 = 100000.
        const auto wait = static_cast<int64_t>(3 * 1000000.0 / fps);
        // The listener reads the clock somewhere between these two readings, so the deadline must
        // lie between both of them plus the wait. An exact comparison would depend on timing.
        const int64_t before = Timing_GetMicroseconds();
        listener->OnEvent(sync);
        const int64_t after = Timing_GetMicroseconds();
        EXPECT_GE(s.waitUntil, before + wait);
        EXPECT_LE(s.waitUntil, after + wait);
        // The wait is long enough for a busy machine: 3 frames at most 1000 fps.
        const int64_t frame = s.currentFrame;
        Run_Frame();
        // The frame count is checked only while the deadline is still ahead. On a slow machine it
        // may have passed during the frame, and then nothing can be said about it.
        if (Timing_GetMicroseconds() < s.waitUntil) {
            EXPECT_EQ(s.currentFrame, frame) << "no frame while waiting";
        }
        // Zero means that no wait is pending, so 1 is used as a deadline that is set but already
        // over. The next frame must clear it and advance.
        s.waitUntil = 1; // long past
        Run_Frame();
        EXPECT_EQ(s.waitUntil, 0);
        EXPECT_GT(s.currentFrame, frame);
    }

    // Player assignment: the server's numbers, a fresh random sequence and,
    // with a join frame, a late join from that frame.
    {
        RollbackEvent assigned;
        assigned.code = RollbackEvent_PlayerAssigned;
        assigned.player = 1;
        assigned.value = 3;
        const int32_t noJoinFrame = -1;
        std::memcpy(assigned.payload, &noJoinFrame, sizeof noJoinFrame);
        // The expected number is taken from the start seed first, then the sequence is moved to
        // seed 777. A match after the event can then come only from the listener seeding again.
        Random_Seed(static_cast<uint32_t>(s.startSeed));
        const uint32_t first = Random_Next();
        Random_Seed(777);
        listener->OnEvent(assigned);
        EXPECT_TRUE(ConsoleCapture::Contains("Server says you are player 1 of total 3 players.\n"));
        EXPECT_EQ(s.localPlayer, 1);
        EXPECT_EQ(s.numPlayers, 3);
        EXPECT_TRUE(s.connected);
        EXPECT_FALSE(s.lateJoin);
        EXPECT_EQ(s.currentFrame, 0);
        EXPECT_EQ(Random_Next(), first) << "seeded with the start seed";
        EXPECT_EQ(NumberOf(ParamMember("player_id")), 1.0);
        EXPECT_EQ(NumberOf(ParamMember("num_players")), 3.0);
        // A join frame of 40 replaces the -1 used above, so the same event now marks a late join
        // and moves the current frame from 0 to 40.
        const int32_t joinFrame = 40;
        std::memcpy(assigned.payload, &joinFrame, sizeof joinFrame);
        listener->OnEvent(assigned);
        EXPECT_TRUE(s.lateJoin);
        EXPECT_EQ(s.currentFrame, 40);
        // The session was made for two players with player 0 local. These values are put back so
        // that the following blocks run on a matching state.
        s.lateJoin = false;
        s.localPlayer = 0;
        s.numPlayers = 2;
    }

    // A joining player gets a player object on the players' layer.
    {
        RollbackEvent joined;
        joined.code = RollbackEvent_PlayerJoined;
        joined.player = 1;
        // Player 1 already got an object when the game started. Its entry is removed so that the
        // one found afterwards must come from the event.
        s.playerInstances.erase(1);
        listener->OnEvent(joined);
        EXPECT_TRUE(ConsoleCapture::Contains("Player 1 joined the game.\n"));
        ASSERT_EQ(s.playerInstances.count(1), 1u);
        CInstance* player = FindInstanceById(s.playerInstances.at(1));
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->i_objectindex, 1);
        EXPECT_EQ(NumberOf(Get(player, "player_id")), 1.0);
        EXPECT_EQ(Layer_GetInstanceLayerId(room_, player->m_ID), layer_->m_ID);
    }

    // Protocol refused and game ended: both say why and reset the game at
    // the next frame; the end also leaves multiplayer mode at once.
    {
        RollbackEvent refused;
        refused.code = RollbackEvent_ProtocolUnsupported;
        // This message begins one byte later than the one of the ended game below, which starts
        // right after the code.
        textAt(refused, sizeof refused.code + 1, "protocol 9 is too new");
        listener->OnEvent(refused);
        EXPECT_TRUE(ConsoleCapture::Contains("Unsupported protocol version. Error: protocol 9 is too new\n"));
        // The listener stops the game and asks for the reset, but the session lives on until the
        // next frame. It is not torn down inside its own callback.
        EXPECT_TRUE(s.resetRequested);
        EXPECT_FALSE(s.gameRunning);
        Run_Frame();
        EXPECT_EQ(s.session, nullptr) << "reset at the next frame";
    }
    // The reset removed the session, so a new game is created and run before the end event can be
    // tried.
    Call("rollback_create_game", {Number(2)});
    Run_Frame();
    ASSERT_TRUE(Rollback_IsRunning());
    {
        RollbackEvent ended;
        ended.code = RollbackEvent_GameEnded;
        textAt(ended, sizeof ended.code, "host left");
        listener->OnEvent(ended);
        EXPECT_TRUE(ConsoleCapture::Contains("The game has ended. Error: host left\n"));
        EXPECT_FALSE(Rollback_IsRunning());
        EXPECT_TRUE(s.resetRequested);
        Run_Frame();
        EXPECT_EQ(s.session, nullptr);
    }
    // The list has two assignments, then the join, the refused protocol and the ended game. The
    // time sync is absent because scripts are not told of it.
    EXPECT_EQ(ids, (std::vector<int64_t>{1009, 1009, 1016, 1011, 1012}));
}

// Without the players' layer a joining player cannot be placed.
TEST_F(RollbackDriverTest, PlayerJoiningWithoutTheLayerIsAnError)
{
    AddEvents();
    Call("rollback_define_player", {Number(1), Text("Nowhere")});
    Call("rollback_create_game", {Number(2)});
    ErrorOf([&] { Run_Frame(); }); // the start's own player objects fail alike
    RollbackEvent joined;
    joined.code = RollbackEvent_PlayerJoined;
    joined.player = 1;
    // The session and its listener survive the failed start, so the join event can still be
    // delivered and must report the same missing layer.
    EXPECT_EQ(ErrorOf([&] { Rollback_GetListener()->OnEvent(joined); }),
              "Could not get the layer to create players. You should pass layer name to the rollback_define_player "
              "function or create Instances layer.");
}

TEST_F(RollbackDriverTest, SaveThenLoadChangesNothing)
{
    AddEvents();
    CInstance* a = Spawn(0, 10, 20);
    Set(a, "hp", Number(3));
    Call("rollback_create_game", {Number(2)});
    for (int i = 0; i < 3; ++i) Run_Frame();
    SessionListener* listener = Rollback_GetListener();
    // SaveState hands out two buffers, one for the state and one for ids, each with its size in
    // bytes. The test owns them until it gives them back through FreeBuffer.
    uint8_t* state = nullptr;
    int32_t bytes = 0;
    int32_t* ids = nullptr;
    int32_t idBytes = 0;
    ASSERT_TRUE(listener->SaveState(&state, &bytes, &ids, &idBytes));
    const int64_t frame = Rollback_GetSessionState().currentFrame;
    // The input block is copied because loading may write to the very memory that
    // RollbackInput_CurrentBlock points to.
    std::vector<uint8_t> input(RollbackInput_CurrentBlock(),
                               RollbackInput_CurrentBlock() + RollbackInput_BlockBytes());
    RandomState random{};
    Random_SaveState(random);
    ASSERT_TRUE(listener->LoadState(state, bytes, ids, idBytes));
    EXPECT_EQ(Rollback_GetSessionState().currentFrame, frame);
    // The pointer itself is compared: loading must restore the existing instance in place and not
    // replace it with a new one under the same id.
    EXPECT_EQ(FindInstanceById(a->m_ID), a);
    EXPECT_EQ(NumberOf(Get(a, "hp")), 3.0);
    EXPECT_EQ(a->i_x, 10.0f);
    EXPECT_EQ(std::vector<uint8_t>(RollbackInput_CurrentBlock(),
                                   RollbackInput_CurrentBlock() + RollbackInput_BlockBytes()),
              input);
    RandomState after{};
    Random_SaveState(after);
    // The whole random state is compared, since a single differing byte could make the frames
    // after a rollback draw other numbers.
    EXPECT_EQ(std::memcmp(&random, &after, sizeof random), 0);
    uint8_t* again = nullptr;
    int32_t againBytes = 0;
    int32_t* againIds = nullptr;
    int32_t againIdBytes = 0;
    ASSERT_TRUE(listener->SaveState(&again, &againBytes, &againIds, &againIdBytes));
    // Saving again must give the same bytes. This also covers state that the single checks above
    // do not look at.
    EXPECT_EQ(std::vector<uint8_t>(state, state + bytes), std::vector<uint8_t>(again, again + againBytes));
    // The buffers of both saves go back through the listener that allocated them, and not through
    // free or delete.
    for (void* block : {static_cast<void*>(state), static_cast<void*>(ids), static_cast<void*>(again),
                        static_cast<void*>(againIds)}) {
        listener->FreeBuffer(block);
    }
}

} // namespace
