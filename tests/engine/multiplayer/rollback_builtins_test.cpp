// The rollback built-ins and variables as scripts call them: creating each
// kind of session, the order and argument errors, reads addressed to a
// player, the variables before and during a session.

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/multiplayer/Rollback_State.h"
#include "tests/engine/multiplayer/rollback_driver_support.h"

using namespace rollback_test;

namespace {

// Calls the rollback built-ins through the registered function table and reads the built-in
// variables through their getters, then compares the raised error, the console text and the
// session state with what a script should see. The fixture adds the built-in variable table to the
// room, objects and functions that RollbackGame sets up. The order of calls matters in these
// tests: settings come first, then rollback_create_game, then Run_Frame, because player input and
// info can be read once a frame has set gameRunning. Call frees its arguments but hands its result
// to the test.
class RollbackBuiltinsTest : public RollbackGame {
protected:
    void SetUp() override
    {
        RollbackGame::SetUp();
        Variable_BuiltIn_Init();
    }
    void TearDown() override
    {
        // The command line outlives a test. Parsing a single plain token drops any api_env
        // argument that ApiServer left behind, so later tests read the default server.
        const char* none[] = {"lanternhop"};
        ParseCommandLine(1, none);
        Variable_BuiltIn_Free();
        RollbackGame::TearDown();
    }

    // A built-in variable read through its getter.
    RValue Variable(const char* name)
    {
        RValue out{};
        out.kind = KIND_UNDEFINED;
        // The lookup goes from name to slot to table entry. A negative slot gives a null entry,
        // which ends in a recorded failure and an undefined value, so a missing variable fails the
        // test without a null getter being called.
        const int32_t slot = Variable_BuiltIn_Find(name);
        const BuiltinVariable* entry = slot >= 0 ? Variable_BuiltIn_Get(slot) : nullptr;
        if (entry != nullptr && entry->getter != nullptr) {
            entry->getter(nullptr, INT32_MIN, &out);
            return out;
        }
        ADD_FAILURE() << name << " is not bound";
        return out;
    }
};

TEST_F(RollbackBuiltinsTest, CreateGameKinds)
{
    struct Case {
        std::vector<RValue> args;
        int32_t kind;       // sessionKind after the call
        bool session;       // a session exists
        const char* error;  // part of the error raised, "" none
        const char* printed;
    };
    std::vector<Case> cases;
    // The second argument chooses the sync test and counts as true when left out, so {1} and {2,
    // true} both give one. When it is false the player count decides: 1 starts single player, 2
    // asks for multiplayer.
    cases.push_back({{Number(1)}, RollbackSessionKind_SyncTest, true, "",
                     "Starting in local synctest mode, all events will fire twice."});
    cases.push_back({{Number(1), Bool(false)}, RollbackSessionKind_SinglePlayer, true, "",
                     "Starting in single player mode."});
    cases.push_back({{Number(2), Bool(true)}, RollbackSessionKind_SyncTest, true, "", "synctest"});
    // The multiplayer kind is recorded even though the call raises its error, while no session or
    // frame hook is made. Compare the range errors below, which leave the kind at None.
    cases.push_back({{Number(2), Bool(false)}, RollbackSessionKind_Multiplayer, false,
                     "Multiplayer rollback is only supported in the lumoranq target.", ""});
    cases.push_back({{Number(5)}, RollbackSessionKind_None, false,
                     "rollback_create_game, number of players set to 5 but must be in the range 1 to 4.", ""});
    cases.push_back({{Number(0), Bool(false)}, RollbackSessionKind_None, false,
                     "rollback_create_game, number of players set to 0 but must be in the range 1 to 4.", ""});
    for (Case& c : cases) {
        SCOPED_TRACE(c.error[0] != '\0' ? c.error : c.printed);
        // The cases share one fixture. Without this reset, a session or hook from an earlier case
        // could satisfy or spoil the checks of the next.
        Rollback_ResetAll();
        Run_SetFrameHook(nullptr);
        ConsoleCapture console;
        // Free sits inside the lambda because a call that throws returns no value to free.
        const std::string error = ErrorOf([&] { Call("rollback_create_game", c.args).Free(); });
        if (c.error[0] == '\0') {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
        const RollbackState& s = Rollback_GetSessionState();
        EXPECT_EQ(s.sessionKind, c.kind);
        EXPECT_EQ(s.session != nullptr, c.session);
        EXPECT_EQ(Run_GetFrameHook() != nullptr, c.session);
        EXPECT_TRUE(s.created);
        EXPECT_TRUE(Rollback_IsRunning()) << "multiplayer mode is entered in every case";
        EXPECT_TRUE(Random_SeedReadOnly);
        EXPECT_TRUE(ConsoleCapture::Contains(c.printed)) << ConsoleCapture::Text();
        // Destruction is deferred just for the sync test, the kind that runs frames twice. Single
        // player and the refused calls leave the flag off.
        EXPECT_EQ(Rollback_DeferDestroy(), c.kind == RollbackSessionKind_SyncTest);
        // Teardown clears these two flags once, after the whole loop, so they are put back here
        // for the next case.
        Rollback_SetDeferDestroy(false);
        Random_SeedReadOnly = false;
    }
}

// A method bound to a struct calls the built-in with the struct as self: it
// has no instance flags to read, so only an unmanaged instance is warned of.
TEST_F(RollbackBuiltinsTest, CreateGameFromAMethodBoundToAStruct)
{
    RValue holder = Struct();
    {
        ConsoleCapture console;
        Call("rollback_create_game", {Number(1)}, Object_AsInstance(holder.pObj)).Free();
        EXPECT_FALSE(ConsoleCapture::Contains("unmanaged instance")) << ConsoleCapture::Text();
        EXPECT_NE(Rollback_GetSessionState().session, nullptr);
    }
    // Call frees its arguments but not self, so the struct passed as self is still owned by the
    // test.
    holder.Free();
}

TEST_F(RollbackBuiltinsTest, OrderChecksAfterCreate)
{
    // The player object has to be set before the game is created, so that the later calls can be
    // compared with a stored object 1.
    Call("rollback_define_player", {Number(1)});
    Call("rollback_create_game", {Number(1)});
    const char* refused[] = {"rollback_use_manual_start", "rollback_use_late_join", "rollback_use_player_prefs",
                             "rollback_define_input", "rollback_define_mock_input"};
    // The same two arguments, 0 and a struct, go to five built-ins that take different things. The
    // order error is expected from each of them, so that check has to come before any complaint
    // about the arguments.
    for (const char* name : refused) {
        EXPECT_EQ(ErrorOf([&] { Call(name, {Number(0), Struct()}); }),
                  std::string(name) + " must be called before rollback_create_game and rollback_join_game.");
    }
    // The same player object again is accepted silently; another is refused.
    EXPECT_EQ(ErrorOf([&] { Call("rollback_define_player", {Number(1)}); }), "");
    EXPECT_EQ(ErrorOf([&] { Call("rollback_define_player", {Number(0)}); }),
              "rollback_define_player must be called before rollback_create_game and rollback_join_game.");
    EXPECT_EQ(Rollback_GetSessionState().playerObject, 1);
    // Later settings are taken without an order check.
    EXPECT_EQ(ErrorOf([&] { Call("rollback_display_events", {Bool(false)}); }), "");
    EXPECT_FALSE(Rollback_GetSessionState().displayEvents);
    Call("rollback_display_events");
    EXPECT_TRUE(Rollback_GetSessionState().displayEvents) << "no argument means true";
    // The delay is changed while a session already exists, and the new value must reach the state
    // at once.
    Call("rollback_define_input_frame_delay", {Number(3)});
    EXPECT_EQ(Rollback_GetSessionState().inputDelay, 3);
}

TEST_F(RollbackBuiltinsTest, DefinePlayerTakesALayerName)
{
    Call("rollback_define_player", {Number(1), Text("Players")});
    EXPECT_EQ(Rollback_GetSessionState().playerObject, 1);
    EXPECT_EQ(Rollback_GetSessionState().playerLayer, "Players");
    // No session exists yet, so a different player object may still be given here. The number 3 in
    // the layer's place must not overwrite the stored name.
    Call("rollback_define_player", {Number(0), Number(3)});
    EXPECT_EQ(Rollback_GetSessionState().playerLayer, "Players") << "a layer that is not a text is ignored";
}

TEST_F(RollbackBuiltinsTest, JoinGameOnlyWarns)
{
    ConsoleCapture console;
    RValue result = Call("rollback_join_game");
    EXPECT_EQ(result.Kind(), static_cast<uint32_t>(KIND_BOOL));
    // The result is a real false of kind bool rather than undefined, so a script can test it
    // directly.
    EXPECT_EQ(result.val, 0.0);
    EXPECT_TRUE(ConsoleCapture::Contains("Warning: You can only join multiplayer games in the lumoranq target.\n"));
    // The state is marked as created although no session was made, just as after a refused
    // rollback_create_game.
    EXPECT_TRUE(Rollback_GetSessionState().created);
    EXPECT_EQ(Rollback_GetSessionState().session, nullptr);
}

TEST_F(RollbackBuiltinsTest, ReadsBeforeTheGameRuns)
{
    EXPECT_EQ(ErrorOf([&] { Call("rollback_get_input").Free(); }),
              "Do not read player input before the game has started. Call to rollback_get_input().");
    EXPECT_EQ(ErrorOf([&] { Call("rollback_get_info").Free(); }),
              "Do not read player info before the game has started. Call to rollback_get_info().");
    // Unlike the two reads above, this call raises no error without a session; it answers false.
    RValue synced = Call("rollback_sync_on_frame");
    EXPECT_EQ(synced.Kind(), static_cast<uint32_t>(KIND_BOOL));
    EXPECT_EQ(synced.val, 0.0) << "no session";
    RValue confirmed = Variable("rollback_confirmed_frame");
    EXPECT_EQ(confirmed.Kind(), static_cast<uint32_t>(KIND_INT64));
    // With nothing confirmed yet the confirmed frame is -1, while the current frame is already 0.
    // The two must stay distinct before the first frame.
    EXPECT_EQ(confirmed.v64, -1);
    RValue current = Variable("rollback_current_frame");
    EXPECT_EQ(current.v64, 0);
    RValue running = Variable("rollback_game_running");
    EXPECT_EQ(running.val, 0.0);
}

TEST_F(RollbackBuiltinsTest, ReadsAddressedToAPlayer)
{
    Call("rollback_create_game", {Number(2)});
    ConsoleCapture console;
    // Manual start was not asked for, so this one frame is enough to set gameRunning, which the
    // reads below depend on.
    Run_Frame();
    ASSERT_TRUE(Rollback_GetSessionState().gameRunning);
    CInstance* self = Spawn(0);
    EXPECT_EQ(ErrorOf([&] { Call("rollback_get_input", {}, self).Free(); }),
              "Could not find player_id on this instance, you need to pass it in to rollback_get_input().");
    EXPECT_EQ(ErrorOf([&] { Call("rollback_get_info", {}, self).Free(); }),
              "Could not find player_id on this instance, you need to pass it in to rollback_get_info().");
    // With no argument the built-ins take the player from the calling instance's player_id. The
    // same call that failed above now finds player 1.
    Set(self, "player_id", Number(1));
    RValue info = Call("rollback_get_info", {}, self);
    ASSERT_NE(info.pObj, nullptr);
    EXPECT_STREQ(TextOf(Get(info.pObj, "player_name")), "player 1");
    EXPECT_STREQ(TextOf(Get(info.pObj, "player_type")), "Guest");
    EXPECT_STREQ(TextOf(Get(info.pObj, "player_avatar_url")), "");
    EXPECT_STREQ(TextOf(Get(info.pObj, "player_user_id")), "");
    // An explicit player needs no instance, so self stays null here. Player 0 is the local one and
    // reads as \"User\", the other as \"Guest\".
    RValue info0 = Call("rollback_get_info", {Number(0)});
    EXPECT_STREQ(TextOf(Get(info0.pObj, "player_name")), "player 0");
    EXPECT_STREQ(TextOf(Get(info0.pObj, "player_type")), "User");
    // Two players have the ids 0 and 1, so 2 is the first id outside the range.
    EXPECT_EQ(ErrorOf([&] { Call("rollback_get_info", {Number(2)}).Free(); }), "Info player_id 2 is out of range.");
    EXPECT_EQ(ErrorOf([&] { Call("rollback_get_input", {Number(5)}).Free(); }), "Input player_id 5 is out of range.");
    RValue synced = Call("rollback_sync_on_frame");
    EXPECT_EQ(synced.val, 1.0);
}

TEST_F(RollbackBuiltinsTest, ApiServer)
{
    struct Case {
        std::vector<const char*> tokens;
        std::string expected;
    };
    const std::string fallback = std::string("https://") + ROLLBACK_DEFAULT_API_HOST;
    // The first token is skipped, so an api_env there changes nothing. The name may run on before
    // the equals sign, as api_env_x shows, and an empty value falls back to the default host.
    const Case cases[] = {
        {{"lanternhop"}, fallback},
        {{"lanternhop", "api_env=staging.example.org"}, "https://staging.example.org"},
        {{"lanternhop", "-debug", "api_env_x=other.example.org"}, "https://other.example.org"},
        {{"lanternhop", "api_env="}, fallback},
        {{"api_env=first.example.org"}, fallback},
    };
    for (const Case& c : cases) {
        ParseCommandLine(static_cast<int>(c.tokens.size()), c.tokens.data());
        RValue server = Variable("rollback_api_server");
        EXPECT_STREQ(TextOf(&server), c.expected.c_str()) << c.tokens.back();
        server.Free();
    }
}

TEST_F(RollbackBuiltinsTest, PreferencesBeforeAndDuringASession)
{
    EXPECT_EQ(ErrorOf([&] { Call("rollback_set_player_prefs", {Number(1)}); }),
              "rollback_use_player_prefs must be called before rollback_set_player_prefs.");
    RValue prefs = Struct();
    Set(prefs.pObj, "colour", Number(3));
    // Call takes over prefs and frees it, so the test must not free or read it afterwards.
    Call("rollback_use_player_prefs", {prefs});
    EXPECT_TRUE(Rollback_GetSessionState().defaultPreferences.set);
    // A value longer than a record holds is refused before a session exists.
    RValue big = Struct();
    // 900 characters cannot fit in a record of 800 bytes, whatever the encoding adds.
    Set(big.pObj, "name", Text(std::string(900, 'n').c_str()));
    EXPECT_NE(ErrorOf([&] { Call("rollback_set_player_prefs", {big}); }).find("more than the 800"),
              std::string::npos);
    Call("rollback_create_game", {Number(2)});
    // Both players got the default preferences before the start.
    EXPECT_EQ(Rollback_GetSessionState().playerPreferences.size(), 2u);
    RValue read = Call("rollback_get_player_prefs", {Number(1)});
    ASSERT_NE(read.pObj, nullptr);
    EXPECT_EQ(NumberOf(Get(read.pObj, "colour")), 3.0);
    // Player 3 has no entry in a game of two. Reading it gives undefined and not an error.
    RValue none = Call("rollback_get_player_prefs", {Number(3)});
    EXPECT_EQ(none.Kind(), static_cast<uint32_t>(KIND_UNDEFINED));
    // The preferences are closed once the game runs, so the game is started and one frame is run
    // before the last refusal is checked.
    Call("rollback_start_game");
    Run_Frame();
    EXPECT_TRUE(Rollback_GetSessionState().gameRunning);
    EXPECT_EQ(ErrorOf([&] { Call("rollback_set_player_prefs", {Struct()}); }),
              "rollback_set_player_prefs has to be called before rollback_start_game.");
}

} // namespace
