// The code a room start runs on builder-made rooms: the order of events and
// codes, the event each code runs under, the room code's own struct, the
// skip rule of a pending room change, revisited persistent rooms and
// instances made by script, the header's last instance id, and the error
// texts and frames a failing unit leaves.
//
// The units are written on the raw compiled-code interface, as the game's
// compiled code is: each links its frame in under its own name and keeps the
// line current.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Run/FrameStages.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Run/Run_Instance.h"
#include "tests/engine/Files/Room/room_test_support.h"

using namespace world_test;

namespace {

// The units of the game below, by code index.
enum Unit : int32_t {
    U_PreCreateEvent,
    U_CreateEvent,
    U_GameStartEvent,
    U_RoomStartEvent,
    U_KeeperCreateEvent,
    U_PreCode0,
    U_Code0,
    U_PreCode1,
    U_PreCode2,
    U_Code2,
    U_RoomCode,
    U_SecondPreCode,
    U_SecondRoomCode,
    U_Count
};

const char* const kUnitNames[U_Count] = {
    "qvl_Object_obj_actor_PreCreate_0", "qvl_Object_obj_actor_Create_0",  "qvl_Object_obj_actor_Other_2",
    "qvl_Object_obj_actor_Other_4",     "qvl_Object_obj_keeper_Create_0", "qvl_RoomCC_rm_first_0_PreCreate",
    "qvl_RoomCC_rm_first_0_Create",     "qvl_RoomCC_rm_first_1_PreCreate", "qvl_RoomCC_rm_first_2_PreCreate",
    "qvl_RoomCC_rm_first_2_Create",     "qvl_Room_rm_first_Create",        "qvl_RoomCC_rm_second_0_PreCreate",
    "qvl_Room_rm_second_Create",
};

using UnitBody = std::function<void(CInstance* self, StackTraceFrameGuard& frame)>;
UnitBody Bodies[U_Count];

template <int I>
void RoomUnit(CInstance* self, CInstance*)
{
    StackTraceFrameGuard frame(kUnitNames[I], 0);
    if (Bodies[I]) Bodies[I](self, frame);
}

template <int I>
CompiledScriptFunction Entry()
{
    return reinterpret_cast<CompiledScriptFunction>(reinterpret_cast<void (*)()>(&RoomUnit<I>));
}

CompiledFunction RoomUnits[U_Count] = {
    {kUnitNames[0], Entry<0>(), nullptr},   {kUnitNames[1], Entry<1>(), nullptr},
    {kUnitNames[2], Entry<2>(), nullptr},   {kUnitNames[3], Entry<3>(), nullptr},
    {kUnitNames[4], Entry<4>(), nullptr},   {kUnitNames[5], Entry<5>(), nullptr},
    {kUnitNames[6], Entry<6>(), nullptr},   {kUnitNames[7], Entry<7>(), nullptr},
    {kUnitNames[8], Entry<8>(), nullptr},   {kUnitNames[9], Entry<9>(), nullptr},
    {kUnitNames[10], Entry<10>(), nullptr}, {kUnitNames[11], Entry<11>(), nullptr},
    {kUnitNames[12], Entry<12>(), nullptr},
};

// The room code's struct is sized by the larger of these two.
constexpr int32_t kGlobalCount = 7;
constexpr int32_t kVariableCount = 12;
CompiledGameInfo RoomGame = {nullptr, 0, kGlobalCount, kVariableCount, U_Count, nullptr, nullptr, RoomUnits,
                             &StackTraceHead};

constexpr int32_t kActor = 0;
constexpr int32_t kKeeper = 1;

// rm_first (the first room): three actors in creation order 100003, 100001,
// 100002 with codes, and room code; rm_second: one actor with pre-create code
// and room code.
GameDataProject TwoRooms()
{
    GameDataProject p = ProjectWithCode();
    p.general.roomOrder = {0, 1};
    ObjectChunkObject actor;
    actor.name = "obj_actor";
    actor.events = {{EventKind_PreCreate, 0, U_PreCreateEvent},
                    {EventKind_Create, 0, U_CreateEvent},
                    {EventKind_OtherEvent, 2, U_GameStartEvent},
                    {EventKind_OtherEvent, 4, U_RoomStartEvent}};
    ObjectChunkObject keeper;
    keeper.name = "obj_keeper";
    keeper.persistent = true;
    keeper.events = {{EventKind_Create, 0, U_KeeperCreateEvent}};
    p.objects = std::vector<ObjectChunkObject>{actor, keeper};

    const auto placed = [](int32_t object, int32_t id, int32_t preCode, int32_t code) {
        RoomChunkInstance r;
        r.objectIndex = object;
        r.id = id;
        r.preCreationCode = preCode;
        r.creationCode = code;
        return r;
    };
    RoomChunkRoom first;
    first.name = "rm_first";
    first.creationCode = U_RoomCode;
    first.instances = {placed(kActor, 100001, U_PreCode0, U_Code0), placed(kActor, 100002, U_PreCode1, -1),
                       placed(kActor, 100003, U_PreCode2, U_Code2)};
    first.creationOrder = {100003, 100001, 100002};
    RoomChunkLayer layer;
    layer.name = "front_layer";
    layer.id = 1;
    layer.instances = {100001, 100002, 100003};
    first.layers = {layer};
    RoomChunkRoom second;
    second.name = "rm_second";
    second.creationCode = U_SecondRoomCode;
    second.instances = {placed(kActor, 100011, U_SecondPreCode, -1)};
    layer.instances = {100011};
    second.layers = {layer};
    p.rooms = std::vector<RoomChunkRoom>{first, second};
    return p;
}

std::string Name(int32_t unit)
{
    // "qvl_RoomCC_rm_first_0_PreCreate" -> "rm_first_0_PreCreate" and so on,
    // short enough to read in a log.
    std::string name = kUnitNames[unit];
    for (const char* prefix : {"qvl_Object_", "qvl_RoomCC_", "qvl_Room_"}) {
        if (name.rfind(prefix, 0) == 0) return name.substr(std::string(prefix).size());
    }
    return name;
}

class RoomStartCodeTest : public LoadedWorldTest {
protected:
    void SetUp() override
    {
        LoadedWorldTest::SetUp();
        CompiledGame_Set(&RoomGame);
        // The fixture's own room stands aside: these tests start table rooms.
        CurrentRoom = nullptr;
        delete room_;
        room_ = nullptr;
        for (int32_t unit = 0; unit < U_Count; ++unit) {
            Bodies[unit] = [this, unit](CInstance* self, StackTraceFrameGuard&) { Note(unit, self); };
        }
        Bodies[U_RoomCode] = Bodies[U_SecondRoomCode] = [this](CInstance* self, StackTraceFrameGuard&) {
            ZQObjectBase* scope = Instance_AsObject(self);
            roomCodeSelves_.push_back(scope);
            log_.push_back(Name(U_RoomCode) + Context());
        };
        savedStages_ = g_FrameStages;
        // What a room start does beyond rooms, instances and their code
        // needs a device or is not in this program's concern.
        g_FrameStages.particleEffectClear = [] {};
        g_FrameStages.cameraRoomStart = [] {};
        g_FrameStages.sizeCanvas = [] {};
        g_FrameStages.uiLayersCreate = [] {};
        g_FrameStages.particleRoomStart = [] {};
        g_FrameStages.effectsRoomStart = [] {};
        g_FrameStages.effectsRoomEnd = [] {};
        g_FrameStages.particleRoomEnd = [] {};
        g_FrameStages.destroyRoomCameras = [] {};
    }

    void TearDown() override
    {
        for (UnitBody& body : Bodies) body = nullptr;
        g_FrameStages = savedStages_;
        LoadedWorldTest::TearDown();
    }

    static std::string Context()
    {
        return " [" + std::to_string(EventContext.event_type) + " " + std::to_string(EventContext.event_number) + " " +
               std::to_string(EventContext.event_object) + "]";
    }

    void Note(int32_t unit, CInstance* self) { log_.push_back(Name(unit) + " " + std::to_string(self->m_ID) + Context()); }

    void Load(const GameDataProject& project = TwoRooms())
    {
        LoadProject(project);
        Room_SetLastInstanceId(GEN8_Get().lastInstanceId);
    }

    std::vector<std::string> log_;
    std::vector<ZQObjectBase*> roomCodeSelves_;
    FrameStageTable savedStages_{};
};

TEST_F(RoomStartCodeTest, FirstRoomRunsEventsAndCodesInTheirOrderEachUnderItsOwnEvent)
{
    Load();
    Run_RoomStart(0, true);
    // Per instance of the creation order: Pre-Create, pre-create code (as
    // the object's Pre-Create event), Create, creation code (as its Create
    // event); then Game Start, the room code (event -2 on no object), Room
    // Start. Events and codes alike name the object (0).
    EXPECT_EQ(log_, (std::vector<std::string>{
                        "obj_actor_PreCreate_0 100003 [14 0 0]", "rm_first_2_PreCreate 100003 [14 0 0]",
                        "obj_actor_Create_0 100003 [0 0 0]", "rm_first_2_Create 100003 [0 0 0]",
                        "obj_actor_PreCreate_0 100001 [14 0 0]", "rm_first_0_PreCreate 100001 [14 0 0]",
                        "obj_actor_Create_0 100001 [0 0 0]", "rm_first_0_Create 100001 [0 0 0]",
                        "obj_actor_PreCreate_0 100002 [14 0 0]", "rm_first_1_PreCreate 100002 [14 0 0]",
                        "obj_actor_Create_0 100002 [0 0 0]",
                        "obj_actor_Other_2 100001 [7 2 0]", "obj_actor_Other_2 100002 [7 2 0]",
                        "obj_actor_Other_2 100003 [7 2 0]", "rm_first_Create [-2 -1 -1]",
                        "obj_actor_Other_4 100001 [7 4 0]", "obj_actor_Other_4 100002 [7 4 0]",
                        "obj_actor_Other_4 100003 [7 4 0]"}));
    // The context is back at rest.
    EXPECT_EQ(EventContext.event_type, 0);
    EXPECT_EQ(EventContext.event_object, -1);
}

TEST_F(RoomStartCodeTest, RoomCodeRunsOnAFreshEmptyStructEveryStartAndOnlyTheFirstRoomHasGameStart)
{
    Load();
    const int32_t slot = Code_Variable_FindOrAdd("left_by_room_code");
    Bodies[U_RoomCode] = [&](CInstance* self, StackTraceFrameGuard&) {
        ZQObjectBase* scope = Instance_AsObject(self);
        roomCodeSelves_.push_back(scope);
        EXPECT_EQ(scope->m_Kind, ZQOBJECT_KIND_STRUCT);
        // Sized for the larger of the compiled game's two variable counts.
        EXPECT_EQ(scope->m_DeclaredCount, static_cast<uint32_t>(kVariableCount));
        // Nothing set by an earlier start is there: the cell is new, of the
        // unset kind.
        RValue* cell = scope->GetOrCreateSlot(slot);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Kind(), KIND_UNSET);
        cell->kind = KIND_NUMBER;
        cell->val = 1.0;
    };
    Bodies[U_SecondRoomCode] = nullptr;
    Run_RoomStart(0, true);
    NewRoomCode.store(1);
    EXPECT_FALSE(Run_HandleRoomSwitch());
    log_.clear();
    NewRoomCode.store(0);
    EXPECT_FALSE(Run_HandleRoomSwitch());
    ASSERT_EQ(roomCodeSelves_.size(), 2u);
    // A start that is not the game's first has no Game Start.
    for (const std::string& line : log_) EXPECT_EQ(line.find("Other_2"), std::string::npos) << line;
    EXPECT_NE(std::find(log_.begin(), log_.end(), "obj_actor_Other_4 100001 [7 4 0]"), log_.end());
}

// A room change requested while the room starts: the later instances' codes
// are skipped unless the instance or the room outlasts the change.
struct SkipCase {
    const char* name;
    bool persistentRoom;
    int32_t laterObject;      // of the last instance in the creation order
    bool uiLayerFlag;         // the last instance carries flag 0x2000000
    std::vector<std::string> laterLog; // what the last instance runs
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class RoomStartSkipTest : public RoomStartCodeTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(RoomStartSkipTest, PendingRoomChangeSkipsTheCodesOfLaterInstances)
{
    const SkipCase& c = GetParam();
    GameDataProject p = TwoRooms();
    RoomChunkRoom& first = (*p.rooms)[0];
    first.persistent = c.persistentRoom;
    first.instances[1].objectIndex = c.laterObject;
    Load(p);
    // The first instance's creation code asks for another room: it runs to
    // its end, and the room start goes on.
    Bodies[U_Code2] = [&](CInstance* self, StackTraceFrameGuard&) {
        Note(U_Code2, self);
        NewRoomCode.store(1);
        if (c.uiLayerFlag) FindInstanceById(100002)->m_Instflags |= INSTANCE_FLAG_UI_LAYER;
    };
    Run_RoomStart(0, true);
    std::vector<std::string> later;
    for (const std::string& line : log_) {
        if (line.find(" 100002 ") != std::string::npos && line.find("Other") == std::string::npos) later.push_back(line);
    }
    EXPECT_EQ(later, c.laterLog);
    // The earlier instance after the request: its events follow the event
    // rule (refused unless persistent), its codes the room's rule.
    const bool codesRun = c.persistentRoom;
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "rm_first_0_PreCreate 100001 [14 0 0]"), codesRun ? 1 : 0);
    NewRoomCode.store(NewRoomCode_None);
}

const std::vector<std::string> kAllOfIt = {
    "obj_actor_PreCreate_0 100002 [14 0 0]", "rm_first_1_PreCreate 100002 [14 0 0]", "obj_actor_Create_0 100002 [0 0 0]"};

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomStartSkipTest,
    ::testing::Values(
        // Neither persistent: events refused, codes skipped.
        SkipCase{"Plain", false, kActor, false, {}},
        // A persistent instance keeps its codes (the keeper has no
        // Pre-Create event; its Create is another unit).
        SkipCase{"PersistentInstance", false, kKeeper, false,
                 {"rm_first_1_PreCreate 100002 [14 0 1]", "obj_keeper_Create_0 100002 [0 0 1]"}},
        // A persistent room keeps everything.
        SkipCase{"PersistentRoom", true, kActor, false, kAllOfIt},
        // An instance on a UI layer gets its events and its codes.
        SkipCase{"UILayerInstance", false, kActor, true, kAllOfIt}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_F(RoomStartCodeTest, RevisitedPersistentRoomAndScriptMadeInstancesRunNoCode)
{
    GameDataProject p = TwoRooms();
    (*p.rooms)[1].persistent = true;
    Load(p);
    int32_t madeId = -1;
    // Instances made by script while a room starts and later: events only.
    Bodies[U_CreateEvent] = [&](CInstance* self, StackTraceFrameGuard&) {
        Note(U_CreateEvent, self);
        if (self->m_ID == 100011 && madeId < 0) {
            CInstance* made = Instance_CreateDepth(kActor, 0.0f, 0.0f, 0, nullptr, nullptr);
            ASSERT_NE(made, nullptr);
            madeId = made->m_ID;
            EXPECT_EQ(made->m_pPreCreationCode, nullptr);
            EXPECT_EQ(made->m_pCreationCode, nullptr);
        }
    };
    Run_RoomStart(0, true);
    NewRoomCode.store(1);
    Run_HandleRoomSwitch();
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "rm_second_0_PreCreate 100011 [14 0 0]"), 1);
    EXPECT_EQ(roomCodeSelves_.size(), 2u);
    ASSERT_GT(madeId, 100011);
    const std::string made = std::to_string(madeId);
    EXPECT_NE(std::find(log_.begin(), log_.end(), "obj_actor_PreCreate_0 " + made + " [14 0 0]"), log_.end());

    NewRoomCode.store(0);
    Run_HandleRoomSwitch();
    log_.clear();
    roomCodeSelves_.clear();
    NewRoomCode.store(1);
    Run_HandleRoomSwitch();
    // Back in the kept room: Room Start only, for the placed and the made.
    EXPECT_EQ(log_, (std::vector<std::string>{"obj_actor_Other_4 100011 [7 4 0]",
                                              "obj_actor_Other_4 " + made + " [7 4 0]"}));
    EXPECT_TRUE(roomCodeSelves_.empty());
}

// Builder-made data gives no last instance id of its own: script-made
// instances must still never take the id of a placed one, here of the
// instance that comes next in the creation order.
TEST_F(RoomStartCodeTest, ScriptMadeInstancesTakeNoPlacedIdOfDataWithoutALastInstanceId)
{
    Load();
    EXPECT_GE(GEN8_Get().lastInstanceId, 100003);
    std::vector<int32_t> made;
    Bodies[U_Code2] = [&](CInstance* self, StackTraceFrameGuard&) {
        Note(U_Code2, self);
        for (int i = 0; i < 2; ++i) made.push_back(Instance_CreateDepth(kActor, 0.0f, 0.0f, 0, nullptr, nullptr)->m_ID);
    };
    Run_RoomStart(0, true);
    ASSERT_EQ(made.size(), 2u);
    for (int32_t id : made) EXPECT_GT(id, 100003);
    // Each placed instance ran its own pre-create code once.
    for (const char* line : {"rm_first_0_PreCreate 100001 [14 0 0]", "rm_first_1_PreCreate 100002 [14 0 0]"}) {
        EXPECT_EQ(std::count(log_.begin(), log_.end(), line), 1) << line;
    }
}

// ---- errors --------------------------------------------------------------------------------

void ToStderr(const char* text) { std::fputs(text, stderr); }

class RoomStartCodeDeathTest : public RoomStartCodeTest {
protected:
    void SetUp() override
    {
        RoomStartCodeTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(RoomStartCodeDeathTest, ErrorsNameThePreCreateEventOrTheRoomCodeWithTheLineOfEachFrame)
{
    Load();
    // Pre-create code whose second statement reads another object's
    // variable while no instance of that object lives.
    const int32_t slot = Code_Variable_FindOrAdd("cam_h");
    Bodies[U_PreCode2] = [slot](CInstance*, StackTraceFrameGuard& frame) {
        frame.SetLine(1);
        frame.SetLine(2);
        RValue value{};
        value.kind = KIND_UNDEFINED;
        GetVariableOnIdChecked(kKeeper, slot, INT_MIN, &value);
        value.Free();
    };
    EXPECT_EXIT(
        {
            ConsoleOutputHook = ToStderr;
            Run_RoomStart(0, true);
        },
        ::testing::ExitedWithCode(1),
        "ERROR in action number 1\nof PreCreate Event for object obj_actor:\n"
        "Unable to find any instance for object index '1' name 'obj_keeper'\n(.|\n)*"
        "qvl_RoomCC_rm_first_2_PreCreate \\(line 2\\)\n");

    Bodies[U_PreCode2] = nullptr;
    Bodies[U_RoomCode] = [](CInstance*, StackTraceFrameGuard& frame) {
        frame.SetLine(3);
        ReportRuntimeError("room code failed");
    };
    EXPECT_EXIT(
        {
            ConsoleOutputHook = ToStderr;
            Run_RoomStart(0, true);
        },
        ::testing::ExitedWithCode(1),
        "FATAL ERROR in Room Creation Code for room rm_first\n\n\nroom code failed\n(.|\n)*"
        "qvl_Room_rm_first_Create \\(line 3\\)\n");
}

} // namespace
