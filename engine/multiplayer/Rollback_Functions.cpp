// The rollback built-ins and variables.

#include "engine/multiplayer/Rollback_Functions.h"

#include <cstring>
#include <memory>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Random_Functions.h"
#include "engine/Files/Object/Collision_Trees.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"
#include "engine/multiplayer/Rollback_Driver.h"
#include "engine/multiplayer/Rollback_Input.h"
#include "engine/multiplayer/Rollback_Listener.h"
#include "engine/multiplayer/Rollback_SessionState.h"
#include "engine/multiplayer/Rollback_State.h"

namespace {

// Upper bound checked by F_CreateGame. Its error text spells out the 4, so the two have to change
// together.
constexpr int32_t kMaxPlayers = 4;

RollbackState& State()
{
    return Rollback_GetSessionState();
}

// Configuration built-ins refuse once a game was created or joined.
bool RefusedAfterCreate(const char* name)
{
    // The flag is set by EnterMultiplayerMode, for a join as well as a create, and cleared when
    // the session is reset. A true result means the error has been reported and the caller must
    // return without changing the configuration.
    if (!State().created) return false;
    ReportRuntimeError("%s must be called before rollback_create_game and rollback_join_game.", name);
    return true;
}

bool IsUnconnectedMultiplayer()
{
    // Sync test and single player games never count as unconnected, even while the connected flag
    // is false, so the built-ins that test this work in them at once.
    return State().sessionKind == RollbackSessionKind_Multiplayer && !State().connected;
}

void EnterMultiplayerMode()
{
    // F_CreateGame and F_JoinGame both call this before anything else. From here on the
    // configuration built-ins refuse, because created is set.
    Rollback_SetMultiplayerMode(true);
    Collision_SetManagedExcluded(true);
    State().created = true;
    Random_SeedReadOnly = true;
}

void LeaveMultiplayerMode()
{
    // Takes back only the two mode switches. The created flag and the session stay until
    // SessionReset, which is why F_LeaveGame also requests a reset.
    Rollback_SetMultiplayerMode(false);
    Collision_SetManagedExcluded(false);
}

void SetUndefined(RValue& result)
{
    // Built-ins call this first, so that an early return still hands the script a defined result;
    // the payload is zeroed along with the kind.
    result.kind = KIND_UNDEFINED;
    result.v64 = 0;
}

// ---- configuration -------------------------------------------------------------------------

void F_UseManualStart(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetUndefined(result);
    if (RefusedAfterCreate("rollback_use_manual_start")) return;
    // The flag is handed to the session when it starts, so it has to be set before the game is
    // created. The script then starts the game itself with rollback_start_game.
    State().manualStart = true;
}

void F_UseLateJoin(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetUndefined(result);
    if (RefusedAfterCreate("rollback_use_late_join")) return;
    State().lateJoinAllowed = true;
}

void F_Chat(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetUndefined(result);
    if (IsUnconnectedMultiplayer()) {
        ReportRuntimeError("Could not call rollback_chat before fully connected to the game. Try waiting for the "
                           "rollback_game_info event.");
        return;
    }
    if (argc > 0) (void)Arg_GetString(args, 0);
    if (argc > 1) (void)Arg_GetInt32(args, 1);
}

void F_UsePlayerPrefs(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetUndefined(result);
    if (RefusedAfterCreate("rollback_use_player_prefs")) return;
    State().usePreferences = true;
    if (argc > 0) {
        // Converted into a local first, so a value that cannot be converted leaves the earlier
        // default in place. The default is given to the players when a game is created.
        PlayerPreferences preferences;
        if (PlayerPreferences_FromValue(args[0], &preferences)) State().defaultPreferences = preferences;
    }
}

void F_SetPlayerPrefs(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetUndefined(result);
    RollbackState& s = State();
    if (!s.usePreferences) {
        ReportRuntimeError("rollback_use_player_prefs must be called before rollback_set_player_prefs.");
    }
    // Preferences are fixed once the game runs; up to then a script may replace them.
    if (s.gameRunning) {
        ReportRuntimeError("rollback_set_player_prefs has to be called before rollback_start_game.");
        return;
    }
    if (argc < 1) return;
    std::vector<uint8_t> bytes;
    // A value that cannot be encoded ends the call before either the session or the stored default
    // is touched.
    if (!PlayerPreferences_Encode(args[0], &bytes)) return;
    // There are two destinations. With a usable session the encoded bytes go straight to it; with
    // none, or in a multiplayer game not yet connected, the value becomes the default that
    // SetDefaultPreferences passes on later.
    if (s.session != nullptr && !IsUnconnectedMultiplayer()) {
        // The session refuses more than it can carry.
        if (s.session->SetLocalPreferences(bytes.data(), static_cast<uint32_t>(bytes.size())) != RollbackResult_Ok) {
            ReportRuntimeError("rollback_set_player_prefs failed to set the preferences.");
        }
        return;
    }
    PlayerPreferences preferences;
    if (PlayerPreferences_FromValue(args[0], &preferences)) s.defaultPreferences = preferences;
}

void F_GetPlayerPrefs(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetUndefined(result);
    const RollbackState& s = State();
    if (!s.usePreferences) {
        ReportRuntimeError("rollback_use_player_prefs must be called before rollback_get_player_prefs.");
    }
    // Without an argument the local player is meant, which is -1 as long as no game has been
    // created.
    const int32_t player = argc > 0 ? Arg_GetInt32(args, 0) : s.localPlayer;
    const PlayerPreferences* record = nullptr;
    // Before the connection is made, the local player's own preferences exist only as the default,
    // so they are read from there. Every other case looks in the table of players.
    if (player == s.localPlayer && IsUnconnectedMultiplayer() && s.defaultPreferences.set) {
        record = &s.defaultPreferences;
    } else {
        const auto entry = s.playerPreferences.find(player);
        if (entry != s.playerPreferences.end()) record = &entry->second;
    }
    // A player with no record, or with a record that was never set, gives undefined rather than an
    // error.
    if (record == nullptr || !record->set) return;
    PlayerPreferences_ToValue(*record, &result);
}

void F_DefinePlayer(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetUndefined(result);
    RollbackState& s = State();
    const int32_t object = argc > 0 ? Arg_GetInt32(args, 0) : -1;
    // Once a game exists, naming the same object again is accepted and only a different one is
    // refused. If object 5 is defined, a call with 5 passes and may still change the layer, while
    // a call with 6 reports the error.
    if (s.created && object != s.playerObject) {
        ReportRuntimeError("rollback_define_player must be called before rollback_create_game and "
                           "rollback_join_game.");
        return;
    }
    // The layer changes only when a string is passed; otherwise the one set earlier stays.
    if (argc > 1 && args[1].Kind() == KIND_STRING) s.playerLayer = Arg_GetString(args, 1);
    s.playerObject = object;
}

void F_DefineInput(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetUndefined(result);
    if (RefusedAfterCreate("rollback_define_input")) return;
    // A missing argument, or one that RValue_AsInstance gives null for, is ignored without an
    // error and the current definition stays.
    if (argc > 0 && RValue_AsInstance(&args[0]) != nullptr) InputDefinition_Define(&args[0]);
}

void F_DefineMockInput(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetUndefined(result);
    if (RefusedAfterCreate("rollback_define_mock_input")) return;
    if (argc > 1 && RValue_AsInstance(&args[1]) != nullptr) {
        // The first argument is the number the mock input is stored for, the second the struct
        // that defines it.
        InputDefinition_DefineMock(Real_ToInt32(Arg_GetReal(args, 0)), &args[1]);
    }
}

void F_DefineInputFrameDelay(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetUndefined(result);
    // Not refused after a game was created: the delay may change while a session lives, so it is
    // both kept in the state and passed on. A call without an argument sets it back to 0.
    State().inputDelay = argc > 0 ? Arg_GetInt32(args, 0) : 0;
    if (State().session != nullptr) State().session->SetInputDelay(State().inputDelay);
}

void F_DefineExtraNetworkLatency(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetUndefined(result);
    // Handled like the input delay: kept in the state, passed to a live session, and 0 when no
    // argument is given.
    State().extraLatency = argc > 0 ? Arg_GetInt32(args, 0) : 0;
    if (State().session != nullptr) State().session->SetExtraLatency(State().extraLatency);
}

// ---- creating, joining, starting and leaving -------------------------------------------------------

void SetDefaultPreferences(int32_t player, bool local)
{
    RollbackState& s = State();
    // Needs the session already installed in the state. Without a session, or when no default
    // preferences were set, it does nothing.
    if (!s.defaultPreferences.set || s.session == nullptr) return;
    // The player number is used only in the second form. The sync test addresses each of its
    // players by number, player 0 included, while single player uses the local form.
    const RollbackResult answer =
        local ? s.session->SetLocalPreferences(s.defaultPreferences.data, s.defaultPreferences.size)
              : s.session->SetPlayerPreferences(s.defaultPreferences.data, s.defaultPreferences.size, player);
    if (answer != RollbackResult_Ok) {
        ReportRuntimeError("rollback_create_game failed to set the default player preferences.");
    }
}

void StartSyncTest()
{
    RollbackState& s = State();
    DebugConsole.Output("Starting in local synctest mode, all events will fire twice.\n");
    if (s.displayEvents) Rollback_ShowEventNotice("Starting in local synctest mode, all events will fire twice.");
    auto session = std::make_unique<RollbackSession>();
    session->StartSyncTest(Rollback_GetListener(), "", s.numPlayers, RollbackInput_GetInputSize(), s.manualStart,
                           s.usePreferences);
    // Set on the new session before it is installed, so it is in force before any player joins or
    // any frame runs.
    session->SetRandomInput(s.randomInput);
    // Ownership passes to the state and the local pointer is null afterwards, so the code below
    // has to go through s.session.
    Rollback_InstallSession(std::move(session));
    Run_SetFrameHook(Rollback_FrameHook);
    // Frames are run more than once in this mode, so destroyed instances must stay until their
    // frame is confirmed. Single player does not turn this on, and SessionReset turns it off.
    Rollback_SetDeferDestroy(true);
    s.localPlayer = 0;
    for (int32_t i = 0; i < s.numPlayers; ++i) {
        Rollback_AddLocalPlayerInfo(i, i != 0);
        // Players are indexed from 0 but handles are numbered from 1. With two players, player 0
        // gets kind 0 and number 1, and player 1 gets kind 1 and number 2.
        PlayerHandle handle;
        handle.kind = i == 0 ? 0 : 1;
        handle.number = i + 1;
        int32_t joined = -1;
        s.session->JoinPlayer(handle, &joined);
        SetDefaultPreferences(i, false);
    }
}

void StartSinglePlayer()
{
    RollbackState& s = State();
    DebugConsole.Output("Starting in single player mode.\n");
    if (s.displayEvents) Rollback_ShowEventNotice("Starting in single player mode.");
    // Follows the same order as the sync test: start the session, install it, set the hook, then
    // join. There is one player, so no player count is passed, and destruction is not deferred.
    auto session = std::make_unique<RollbackSession>();
    session->StartSinglePlayer(Rollback_GetListener(), s.manualStart, s.usePreferences);
    Rollback_InstallSession(std::move(session));
    Run_SetFrameHook(Rollback_FrameHook);
    s.localPlayer = 0;
    Rollback_AddLocalPlayerInfo(0, false);
    PlayerHandle handle;
    handle.kind = 0;
    handle.number = 1;
    int32_t joined = -1;
    s.session->JoinPlayer(handle, &joined);
    SetDefaultPreferences(0, true);
}

void F_CreateGame(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    SetUndefined(result);
    RollbackState& s = State();
    EnterMultiplayerMode();
    // Self may be a struct (a method bound to one): only an instance has the flag.
    const CInstance* instance = BuiltinSupport::AsInstance(self);
    // An unmanaged caller only causes a warning; the game is still created.
    if (instance != nullptr && (instance->m_Instflags & INSTANCE_FLAG_MANAGED) == 0) {
        DebugConsole.Output("Warning: Function rollback_create_game is called from an unmanaged instance.\n");
    }
    // A host given on the command line replaces the stored one, which is otherwise left alone.
    const std::string host = CommandLine_GetValue("api_env");
    if (!host.empty()) s.apiHost = host;
    // A missing count is taken as 0, so it fails the range check below like any other bad number.
    s.numPlayers = argc > 0 ? Arg_GetInt32(args, 0) : 0;
    if (s.numPlayers < 1 || s.numPlayers > kMaxPlayers) {
        ReportRuntimeError("rollback_create_game, number of players set to %d but must be in the range 1 to 4.",
                           s.numPlayers);
        // Only reached while an error is already ending the game: no
        // session is made for a player count it cannot hold.
        return;
    }
    // Sync test is the default when the second argument is left out. With the arguments (2) the
    // kind is a sync test, with (1, false) single player, and with (3, false) multiplayer.
    if (argc < 2 || Arg_GetBool(args, 1)) {
        s.sessionKind = RollbackSessionKind_SyncTest;
    } else {
        s.sessionKind = s.numPlayers == 1 ? RollbackSessionKind_SinglePlayer : RollbackSessionKind_Multiplayer;
    }
    if (argc > 2) (void)Arg_GetString(args, 2);
    // Has to come before the switch, because StartSyncTest hands the size of the input to the
    // session.
    InputDefinition_EnsureDefault();
    switch (s.sessionKind) {
    case RollbackSessionKind_SyncTest:
        StartSyncTest();
        break;
    case RollbackSessionKind_Multiplayer:
        // No session is installed and no frame hook is set for this kind, so the engine goes on
        // running its own frame.
        ReportRuntimeError("Multiplayer rollback is only supported in the lumoranq target.");
        break;
    default:
        StartSinglePlayer();
        break;
    }
}

void F_JoinGame(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The mode is entered although the result is false, so the configuration built-ins refuse
    // after this call until a reset.
    EnterMultiplayerMode();
    DebugConsole.Output("Warning: You can only join multiplayer games in the lumoranq target.\n");
    result.kind = KIND_BOOL;
    result.val = 0.0;
}

void F_StartGame(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetUndefined(result);
    // This only asks the session to start. The call has no effect without a session or once the
    // game is running.
    if (State().session != nullptr && !State().gameRunning) State().session->RequestStart();
}

void F_LeaveGame(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetUndefined(result);
    // The mode switches go back at once, but the session itself lives until the frame hook next
    // runs, because this call may come from a script inside its frame.
    LeaveMultiplayerMode();
    Rollback_RequestReset();
}

// ---- reading a player's input and information --------------------------------------------------------

// The player a read is addressed to: the argument, else the calling
// instance's "player_id"; -1 when the game has not started.
bool PlayerOfRead(CInstance* self, int argc, RValue* args, const char* notStarted, const char* noPlayerId,
                  int32_t* player)
{
    // False is returned only here, with the player left unwritten, and callers must then stop.
    if (!State().gameRunning) {
        ReportRuntimeError("%s", notStarted);
        return false;
    }
    if (argc > 0) {
        *player = Arg_GetInt32(args, 0);
        return true;
    }
    // The instance variable is looked up only when no argument was passed. A slot that exists but
    // was never given a value counts as missing. That case reports the error and then answers
    // player 0 with true, so a caller that gets this far still has a valid number.
    const RValue* id = self != nullptr ? ZQObjectBase_FindSlotByName(self, "player_id") : nullptr;
    if (id == nullptr || id->Kind() == KIND_UNSET) {
        ReportRuntimeError("%s", noPlayerId);
        *player = 0;
        return true;
    }
    *player = Real_ToInt32(Arg_GetReal(id, 0));
    return true;
}

void F_GetInput(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    // The result is a null object from the start, which is what the script gets if the read is
    // refused.
    result.InitObject(nullptr);
    int32_t player = 0;
    if (!PlayerOfRead(self, argc, args,
                      "Do not read player input before the game has started. Call to rollback_get_input().",
                      "Could not find player_id on this instance, you need to pass it in to rollback_get_input().",
                      &player)) {
        return;
    }
    // The last argument is true only in a sync test, the mode in which all events fire twice.
    RollbackInput_MakeStruct(&result, player, State().sessionKind == RollbackSessionKind_SyncTest);
}

void F_GetInfo(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    result.InitObject(nullptr);
    int32_t player = 0;
    if (!PlayerOfRead(self, argc, args,
                      "Do not read player info before the game has started. Call to rollback_get_info().",
                      "Could not find player_id on this instance, you need to pass it in to rollback_get_info().",
                      &player)) {
        return;
    }
    Rollback_MakePlayerInfoStruct(&result, player);
}

void F_UseRandomInput(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetUndefined(result);
    // Without an argument random input is switched off. The value is kept for a sync test started
    // later and also passed to a session that is already live.
    State().randomInput = argc > 0 && Arg_GetBool(args, 0);
    if (State().session != nullptr) State().session->SetRandomInput(State().randomInput);
}

void F_DisplayEvents(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetUndefined(result);
    // Here a call without an argument switches the display on, unlike rollback_use_random_input;
    // the count is tested first, so args is not read when it is empty.
    State().displayEvents = argc == 0 || Arg_GetBool(args, 0);
}

void F_SyncOnFrame(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The result is false until the session accepts the frame, so a call without a session returns
    // false.
    result.kind = KIND_BOOL;
    result.val = 0.0;
    RollbackState& s = State();
    if (s.session == nullptr) return;
    const RollbackResult answer = s.session->MarkSyncFrame(false);
    s.userSyncRequested = false;
    result.val = answer == RollbackResult_Ok ? 1.0 : 0.0;
}

// ---- variables -----------------------------------------------------------------------------------

bool GetCurrentFrame(CInstance*, int32_t, RValue* out)
{
    out->InitInt64(State().currentFrame);
    return true;
}

bool GetConfirmedFrame(CInstance*, int32_t, RValue* out)
{
    // -1 means that there is no session, and so no confirmed frame.
    out->InitInt64(State().session != nullptr ? State().session->GetConfirmedFrame() : -1);
    return true;
}

bool GetEventId(CInstance*, int32_t, RValue* out)
{
    // Holds the id of the last event performed; it is 0 after a start event and after a reset.
    out->InitInt64(State().eventId);
    return true;
}

bool GetEventParam(CInstance*, int32_t, RValue* out)
{
    out->InitObject(Rollback_GetEventParam());
    return true;
}

bool GetGameRunning(CInstance*, int32_t, RValue* out)
{
    out->InitBool(State().gameRunning);
    return true;
}

bool GetApiServer(CInstance*, int32_t, RValue* out)
{
    std::string host = State().apiHost;
    // The command line is read at each access and wins over the stored host, so the override also
    // works before a game has been created.
    const std::string fromCommandLine = CommandLine_GetValue("api_env");
    if (!fromCommandLine.empty()) host = fromCommandLine;
    // The kind is cleared first, so that the assignment does not treat whatever out held before as
    // a string.
    out->kind = KIND_UNDEFINED;
    RValue_AssignString(out, ("https://" + host).c_str());
    return true;
}

} // namespace

std::string CommandLine_GetValue(const char* key)
{
    const int32_t count = CommandLine_GetTokenCount();
    const size_t keyLength = std::strlen(key);
    // Token 0 is skipped. A token matches when it begins with the key, and the first match that
    // contains an equals sign wins: for the key "api_env", the token "api_env=dev" gives "dev".
    for (int32_t i = 1; i < count; ++i) {
        const char* token = CommandLine_GetToken(i);
        if (token == nullptr || std::strncmp(token, key, keyLength) != 0) continue;
        const char* equals = std::strchr(token, '=');
        // A matching token without a value does not end the search; a later one may still supply
        // it.
        if (equals == nullptr) continue;
        return equals + 1;
    }
    // An empty result stands both for a key that was not found and for one written with nothing
    // after the equals sign, so callers treat the two alike.
    return {};
}

void Function_Rollback_Register()
{
    // The handlers test argc themselves before they read an argument, which is how optional ones
    // work: rollback_create_game looks at up to three. A new handler has to do the same.
    Function_Add("rollback_use_manual_start", F_UseManualStart, 0, true);
    Function_Add("rollback_use_late_join", F_UseLateJoin, 0, true);
    Function_Add("rollback_chat", F_Chat, 2, true);
    Function_Add("rollback_use_player_prefs", F_UsePlayerPrefs, 1, true);
    Function_Add("rollback_set_player_prefs", F_SetPlayerPrefs, 1, true);
    Function_Add("rollback_get_player_prefs", F_GetPlayerPrefs, 1, true);
    Function_Add("rollback_define_player", F_DefinePlayer, 1, true);
    Function_Add("rollback_define_input", F_DefineInput, 1, true);
    Function_Add("rollback_define_mock_input", F_DefineMockInput, 1, true);
    Function_Add("rollback_define_input_frame_delay", F_DefineInputFrameDelay, 1, true);
    Function_Add("rollback_define_extra_network_latency", F_DefineExtraNetworkLatency, 1, true);
    Function_Add("rollback_create_game", F_CreateGame, 1, true);
    Function_Add("rollback_join_game", F_JoinGame, 1, true);
    Function_Add("rollback_start_game", F_StartGame, 1, true);
    Function_Add("rollback_leave_game", F_LeaveGame, 1, true);
    Function_Add("rollback_get_input", F_GetInput, 1, true);
    Function_Add("rollback_get_info", F_GetInfo, 1, true);
    Function_Add("rollback_use_random_input", F_UseRandomInput, 1, true);
    Function_Add("rollback_display_events", F_DisplayEvents, 1, true);
    Function_Add("rollback_sync_on_frame", F_SyncOnFrame, 1, true);

    // These variables are bound with a getter and a null last argument. The getters read the
    // session state at each access, so scripts see the values of the current frame.
    Variable_BuiltIn_Bind("rollback_current_frame", GetCurrentFrame, nullptr);
    Variable_BuiltIn_Bind("rollback_confirmed_frame", GetConfirmedFrame, nullptr);
    Variable_BuiltIn_Bind("rollback_event_id", GetEventId, nullptr);
    Variable_BuiltIn_Bind("rollback_event_param", GetEventParam, nullptr);
    Variable_BuiltIn_Bind("rollback_game_running", GetGameRunning, nullptr);
    Variable_BuiltIn_Bind("rollback_api_server", GetApiServer, nullptr);
}
