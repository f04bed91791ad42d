// The room-change machine: what each pending room code does, the order of
// room end and room start, the first room, persistent rooms, the end of the
// game and restart. Recorded through the frame stage table.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Base/RunnerState.h"
#include "stage_recorder.h"
#include "tests/support/RoomTable.h"

using namespace stage_test;

namespace {

using CallLines = std::vector<std::string>;

// Gathered at namespace scope because the hook is given the address of a plain function, which has
// no object to write into.
std::string Console;
void CaptureConsole(const char* text) { Console += text; }

// Console output of the scope.
class ConsoleCapture {
public:
    // The initialiser reads the hook before the body replaces it, so the destructor can put back
    // whatever was there, even another capture.
    ConsoleCapture() : saved_(ConsoleOutputHook)
    {
        // Text from an earlier test would otherwise satisfy a search in this one.
        Console.clear();
        ConsoleOutputHook = &CaptureConsole;
    }
    ~ConsoleCapture() { ConsoleOutputHook = saved_; }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

private:
    ConsoleOutputHookFn saved_;
};

// The roomEnd call is left out because it carries a room number; the cases append it. This list
// and FirstRoomSetUp have to be defined above kCodeCases, which copies them during static
// initialisation, and that runs in order of definition.
const CallLines RoomEndOrder = {
    "effectsRoomEnd", "performEventAll(7,5)", "particleRoomEnd", "deleteVirtualKeys",
    "flush", "removeDestroyed",                   // carried instances collected
    "removeDestroyed", "destroyRoomCameras",
};

// Builds the expected calls for starting a room. With first set, performEventAll(7,2) comes in
// after the instances are created and before the room's creation code; a later room change leaves
// it out.
CallLines RoomStartOrder(int32_t room, bool first)
{
    const std::string r = "(" + std::to_string(room) + ")";
    CallLines lines = {"particleEffectClear", "roomActivate" + r, "ioClear", "collisionResetTrees", "cameraRoomStart",
                   "sizeCanvas", "insertPendingLayers", "uiLayersCreate", "layersRoomStart", "particleRoomStart",
                   "createInstances" + r, "flush", "removeDestroyed"};
    if (first) lines.insert(lines.end(), {"performEventAll(7,2)", "flush", "removeDestroyed"});
    // The creation code comes before performEventAll(7,4), so that event already sees what the
    // code did.
    lines.insert(lines.end(), {"roomCreationCode" + r, "flush", "removeDestroyed", "performEventAll(7,4)",
                               "effectsRoomStart", "flush", "removeDestroyed"});
    return lines;
}

CallLines ConcatLines(std::initializer_list<CallLines> parts)
{
    CallLines out;
    for (const CallLines& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The call to extensionInitialize is last, so a start that fails there leaves exactly this list in
// the log.
const CallLines FirstRoomSetUp = {"memoryStats",       "effectsInit",         "renderStatePopPush",
                              "cameraRememberDefault", "objectListsCreate", "extensionInitialize"};

// The calls that end a game. A restart leaves out gcReleaseGlobalRoots, gcReset and
// objectKindsFreeAll, because the same process goes on to start the first room again.
const CallLines EndGameOrder(bool restart)
{
    CallLines lines = {"performEventAll(7,5)", "performEventAll(7,3)", "flush", "removeDestroyed", "audioStopAll(1)",
                   "textClearState", "uiLayersDestroyAll", "effectsShutdown", "timeSourcesFreeAll", "gcCollectAll"};
    if (!restart) lines.insert(lines.end(), {"gcReleaseGlobalRoots", "gcReset", "objectKindsFreeAll"});
    lines.insert(lines.end(), {"instanceMapDeleteAll", "roomsFree", "extensionFinalize", "collisionResetTrees"});
    return lines;
}

// A game of three rooms (0, 1, 2) playing room 0.
void StartThreeRoomGame()
{
    // Call this with a StageRecorder alive. The log is cleared at the end, so a test sees only the
    // calls made after room 0 has started.
    test_rooms::MakeEmptyRooms({0, 1, 2});
    // A failed ASSERT returns from this helper only; the test that called it carries on.
    ASSERT_TRUE(Run_StartFirstRoom());
    Log.clear();
}

TEST(RoomChange, FirstRoomSetsUpThenStartsTheFirstRoomOfTheOrder)
{
    StageRecorder recorder;
    ConsoleCapture console;
    // Room 2 leads the order, so a start that took the lowest room number instead would fail here.
    test_rooms::MakeEmptyRooms({2, 0, 1});
    EXPECT_TRUE(Run_StartFirstRoom());
    EXPECT_EQ(Compressed(Log), ConcatLines({FirstRoomSetUp, RoomStartOrder(2, true)}));
    EXPECT_EQ(Room_GetCurrent(), 2);
    EXPECT_NE(Console.find("Done ObjectLists\n"), std::string::npos);
    EXPECT_NE(Console.find("Done Extension_Initialize\n"), std::string::npos);
}

TEST(RoomChange, FirstRoomDoesNotStartWithoutRoomsOrWhenExtensionsFail)
{
    {
        StageRecorder recorder;
        ConsoleCapture console;
        test_rooms::MakeEmptyRooms({});
        EXPECT_FALSE(Run_StartFirstRoom());
        // Without rooms, not even the set-up calls are made.
        EXPECT_TRUE(Log.empty());
        EXPECT_EQ(Room_GetCurrent(), -1);
        EXPECT_NE(Console.find("The game has no room to start."), std::string::npos);
    }
    {
        StageRecorder recorder;
        ConsoleCapture console;
        // The failed start sets the global ExitCode to 1; it is put back below so that later tests
        // don't inherit it.
        const int32_t savedExit = ExitCode;
        test_rooms::MakeEmptyRooms({0});
        Answers.extensionsStart = false;
        EXPECT_FALSE(Run_StartFirstRoom());
        // The set-up stops at the extensions: no call of the room start follows, and no room
        // becomes current.
        EXPECT_EQ(Log, FirstRoomSetUp);
        EXPECT_EQ(Room_GetCurrent(), -1);
        EXPECT_EQ(ExitCode, 1);
        EXPECT_EQ(Console.find("Done Extension_Initialize"), std::string::npos);
        ExitCode = savedExit;
    }
}

// One pending code and what a single Run_HandleRoomSwitch makes of it, starting from a game that
// plays room 0.
struct CodeCase {
    const char* name;
    int32_t code;
    bool stops;           // Run_HandleRoomSwitch answers that the loop ends
    int32_t codeAfter;    // NewRoomCode afterwards
    int32_t roomAfter;    // the current room afterwards
    CallLines log;            // the calls, flushes compressed
    const char* console;  // a text the console shows, or null
};

// Codes 2, 0 and 7 are room numbers, and 7 lies outside the table of three. Code 2 ends room 0,
// starts room 2 without the first-room event and leaves NewRoomCode_None. The end and abort codes
// log nothing and stay pending, since Run_EndGame reads them later; a restart does its end-of-game
// work inside the switch itself.
const CodeCase kCodeCases[] = {
    {"NoChange", NewRoomCode_None, false, NewRoomCode_None, 0, {}, nullptr},
    {"SwitchToAnotherRoom", 2, false, NewRoomCode_None, 2,
     ConcatLines({{"ioClear", "debugOnRoomSwitch:Room switch from room0 to room2"}, RoomEndOrder, {"roomEnd(0)"},
             RoomStartOrder(2, false)}),
     "Room switch from room0 to room2\n"},
    {"SwitchToTheCurrentRoomRestartsIt", 0, false, NewRoomCode_None, 0,
     ConcatLines({{"ioClear", "debugOnRoomSwitch:Room switch from room0 to room0"}, RoomEndOrder, {"roomEnd(0)"},
             RoomStartOrder(0, false)}),
     nullptr},
    {"RoomOutsideTheTableIsDropped", 7, false, NewRoomCode_None, 0, {}, "there is no such room"},
    {"EndOfGameStopsTheLoop", NewRoomCode_EndGame, true, NewRoomCode_EndGame, 0, {}, nullptr},
    {"AbortStopsTheLoop", NewRoomCode_Abort, true, NewRoomCode_Abort, 0, {}, nullptr},
    {"RestartEndsTheGameAndStartsTheFirstRoomAgain", NewRoomCode_Restart, false, NewRoomCode_None, 0,
     ConcatLines({{"ioClear"}, EndGameOrder(true), {"gamepadPostDiscovered"}, FirstRoomSetUp, {"uiLayersRebuild"},
             RoomStartOrder(0, true)}),
     nullptr},
    {"LoadLoadsTheNamedSave", NewRoomCode_LoadGame, false, NewRoomCode_None, 0, {"ioClear", "gameLoad:slot1.sav"},
     nullptr},
    {"UnknownNegativeCodeIsDropped", -7, false, NewRoomCode_None, 0, {}, "Unknown room change -7"},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.name; }

class RoomCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(RoomCodes, PendingCodeDoesWhatItMeans)
{
    const CodeCase& c = GetParam();
    StageRecorder recorder;
    ConsoleCapture console;
    StartThreeRoomGame();
    // Starting the first room writes to the console too, and that text must not count for the
    // case.
    Console.clear();
    // A load needs a file name besides the code, so it goes through the request function.
    if (c.code == NewRoomCode_LoadGame) {
        Run_RequestLoadGame("slot1.sav");
    } else {
        NewRoomCode.store(c.code);
    }
    EXPECT_EQ(Run_HandleRoomSwitch(), c.stops);
    EXPECT_EQ(NewRoomCode.load(), c.codeAfter);
    EXPECT_EQ(Room_GetCurrent(), c.roomAfter);
    EXPECT_EQ(Compressed(Log), c.log);
    if (c.console != nullptr) {
        EXPECT_NE(Console.find(c.console), std::string::npos) << Console;
    }
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, RoomCodes, ::testing::ValuesIn(kCodeCases),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return info.param.name; });

TEST(RoomChange, ChangeRequestedDuringARoomStartWaitsForTheNextFrame)
{
    StageRecorder recorder;
    StartThreeRoomGame();
    // Asks for room 2 from inside room 1's start, in the middle of the switch.
    OnCall = [](const std::string& entry) {
        if (entry == "createInstances(1)") NewRoomCode.store(2);
    };
    NewRoomCode.store(1);
    EXPECT_FALSE(Run_HandleRoomSwitch());
    EXPECT_EQ(Room_GetCurrent(), 1);
    // The handler has to clear code 1 before it starts the room; clearing it afterwards would wipe
    // out this new request.
    EXPECT_EQ(NewRoomCode.load(), 2);
    // Room 1's start still ran to its end.
    EXPECT_EQ(Compressed(Log).back(), "removeDestroyed");
    EXPECT_NE(std::find(Log.begin(), Log.end(), "performEventAll(7,4)"), Log.end());
}

TEST(RoomChange, PersistentRoomVisitedAgainOnlyRunsItsRoomStartPart)
{
    StageRecorder recorder;
    StartThreeRoomGame();
    // Only room 1 is persistent. After going 0, 1, 0 it is still live although room 0 is current.
    Room_Get(1)->m_Persistent = true;

    NewRoomCode.store(1);
    Run_HandleRoomSwitch();
    NewRoomCode.store(0);
    Run_HandleRoomSwitch();
    EXPECT_TRUE(Room_IsLive(1));
    EXPECT_FALSE(Room_IsLive(2));

    Log.clear();
    NewRoomCode.store(1);
    Run_HandleRoomSwitch();
    // The comparison begins after room 0's end. There is no createInstances and no
    // roomCreationCode: the kept instances get only performEventAll(7,4).
    EXPECT_EQ(From(Compressed(Log), "particleEffectClear"),
              (CallLines{"particleEffectClear", "roomActivate(1)", "ioClear", "performEventAll(7,4)", "effectsRoomStart",
                     "flush", "removeDestroyed"}));
    EXPECT_EQ(Room_GetCurrent(), 1);
}

TEST(RoomChange, EndOfGameRunsItsOrderAndAnAbortSkipsTheGamesEvents)
{
    {
        StageRecorder recorder;
        StartThreeRoomGame();
        // Run_EndGame takes no argument; the pending code decides whether the game's events run.
        NewRoomCode.store(NewRoomCode_EndGame);
        Run_EndGame();
        EXPECT_EQ(Compressed(Log), EndGameOrder(false));
        EXPECT_EQ(Room_GetCurrent(), -1);
        EXPECT_FALSE(Room_IsLive(0));
    }
    {
        StageRecorder recorder;
        StartThreeRoomGame();
        NewRoomCode.store(NewRoomCode_Abort);
        Run_EndGame();
        const CallLines log = Compressed(Log);
        EXPECT_EQ(std::find(log.begin(), log.end(), "performEventAll(7,3)"), log.end());
        EXPECT_EQ(std::find(log.begin(), log.end(), "performEventAll(7,5)"), log.end());
        // In the full order this call follows the two events and their flush, so finding it first
        // shows that all four entries were skipped.
        EXPECT_EQ(log.front(), "audioStopAll(1)");
    }
}

} // namespace
