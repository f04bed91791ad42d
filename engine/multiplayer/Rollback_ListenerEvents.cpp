// The session listener's events: each changes the module's state as its
// code says and, for most codes, reaches scripts as the event 7/78 with a
// parameter struct.

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Object/Collision_Trees.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/multiplayer/Rollback_Driver.h"
#include "engine/multiplayer/Rollback_Input.h"
#include "engine/multiplayer/Rollback_Listener.h"
#include "engine/multiplayer/Rollback_SessionState.h"
#include "engine/multiplayer/Rollback_State.h"

namespace {

// Applies session events to the module's state and passes them on to scripts. OnEvent creates one
// parameter struct, lets the case for the code change the shared session state and fill the
// struct, and then raises the script event, so scripts see the state already updated. Running and
// TimeSync stay internal. The helpers depend on order: PlayerAssigned sets the player number,
// player count and start frame that Running later uses, and playerInstances holds -1 for a player
// until an instance id replaces it.
constexpr int32_t kChatEveryone = -1;

// A text inside the event record at a byte offset, cut at the record's end.
std::string RecordText(const RollbackEvent& event, size_t offset)
{
    const auto* record = reinterpret_cast<const char*>(&event);
    // Checked before the subtraction below, which is unsigned and would wrap to a huge length. The
    // offset counts from the start of the record, not of the payload, and a text without a
    // terminating zero ends with the record.
    if (offset >= sizeof event) return {};
    return std::string(record + offset, strnlen(record + offset, sizeof event - offset));
}

// Starts the simulation at the frame already in the session state. A normal start also seeds the
// generator and resets animations; a late joiner skips both.
void OnRunning(RollbackState& s)
{
    // -1 marks a player who has no instance yet. A late joiner's own entry is left as it is.
    if (!s.lateJoin) s.playerInstances[s.localPlayer] = -1;
    if (s.sessionKind == RollbackSessionKind_SyncTest) {
        // A sync test plays all the players on this machine, so with two players slots 0 and 1 are
        // both entered.
        for (int32_t i = 0; i < s.numPlayers; ++i) s.playerInstances[i] = -1;
    }
    if (s.sessionKind == RollbackSessionKind_SinglePlayer || s.sessionKind == RollbackSessionKind_SyncTest) {
        // These two kinds get their input storage here, without relying on a PlayerAssigned event
        // to have made it.
        RollbackInput_AllocatePlayers(s.numPlayers);
    }
    s.gameRunning = true;
    Rollback_SetFrame(s.currentFrame);
    if (s.lateJoin) return;
    // The frame hook has installed the simulation's generator: its sequence
    // starts from the same seed at every game start.
    Random_Seed(static_cast<uint32_t>(s.startSeed));
    CRoom* room = CurrentRoom;
    if (room == nullptr) return;
    constexpr uint32_t skipped = INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DESTROYED;
    const InstanceLinkList& list = room->m_Active;
    // The list is a ring closed by its sentinel, so an empty room ends the loop at once.
    for (const InstanceLink* link = list.sentinel.next; link != &list.sentinel; link = link->next) {
        CInstance* instance = link->instance;
        if ((instance->m_Instflags & INSTANCE_FLAG_MANAGED) != 0 && (instance->m_Instflags & skipped) == 0) {
            // Image index and frame advance are part of what runs on each machine; zeroing both
            // makes managed instances animate from the same point, however long the room ran
            // before the start.
            instance->i_imageindex = 0.0f;
            instance->i_frameAdvance = 0.0f;
        }
    }
}

// Must come before Running, which takes the frame, player number and player count from here.
void OnPlayerAssigned(RollbackState& s, const RollbackEvent& event)
{
    Random_Seed(static_cast<uint32_t>(s.startSeed));
    s.currentFrame = 0;
    int32_t joinFrame = 0;
    // The payload begins with a signed join frame, copied out bytewise so that its alignment does
    // not matter. A negative value means an ordinary start: -1 keeps frame 0, while 240 marks a
    // late join that starts at frame 240. Zero counts as a late join as well.
    std::memcpy(&joinFrame, event.payload, sizeof joinFrame);
    if (joinFrame >= 0) {
        s.lateJoin = true;
        s.currentFrame = joinFrame;
    }
    s.localPlayer = event.player;
    s.numPlayers = event.value;
    s.connected = true;
    // The settings were stored in the module's state and are passed on once a session exists.
    // Preferences go out only if their use is switched on and a default has been set.
    if (s.session != nullptr) {
        s.session->SetInputDelay(s.inputDelay);
        s.session->SetExtraLatency(s.extraLatency);
        if (s.usePreferences && s.defaultPreferences.set) {
            s.session->SetLocalPreferences(s.defaultPreferences.data, s.defaultPreferences.size);
        }
    }
    RollbackInput_AllocatePlayers(s.numPlayers);
}

void OnPeerDisconnected(RollbackState& s, int32_t player)
{
    const auto entry = s.playerInstances.find(player);
    if (entry == s.playerInstances.end()) return;
    // The id is copied first because erasing the entry invalidates the iterator. With the entry
    // gone before the instance is destroyed, code run by the destruction no longer finds this
    // player in the map.
    const int32_t id = entry->second;
    s.playerInstances.erase(entry);
    // The player left before an instance was made, so there is nothing to destroy.
    if (id == -1) return;
    // The lookup may find nothing if the game has already removed the instance; the map entry is
    // gone either way.
    if (CInstance* instance = FindInstanceById(id)) Instance_Destroy(instance, instance, id, true, false);
}

void OnPreferencesSet(RollbackState& s, const RollbackEvent& event, ZQObjectBase* param)
{
    // A count beyond the payload is cut to what the record holds.
    PlayerPreferences& preferences = s.playerPreferences[event.player];
    // Cleared first, so bytes of an earlier, longer set do not remain behind a shorter one.
    preferences = PlayerPreferences{};
    // A negative count becomes 0, giving preferences that are set but empty.
    preferences.size = static_cast<uint32_t>(std::clamp<int32_t>(event.value, 0, ROLLBACK_EVENT_PAYLOAD_BYTES));
    preferences.set = true;
    std::memcpy(preferences.data, event.payload, preferences.size);
    ScopedRValue value;
    value.v.kind = KIND_UNDEFINED;
    PlayerPreferences_ToValue(preferences, &value.v);
    param->AddValue("preferences", &value.v, 0);
    param->AddReal("player_id", event.player, 0);
}

// Reports the message on the console, optionally as a notice on screen, and hands scripts the text
// with sender and receiver. For a message to everyone, scripts get -1 in "to".
void OnChatMessage(const RollbackState& s, const RollbackEvent& event, ZQObjectBase* param)
{
    const std::string message = RecordText(event, offsetof(RollbackEvent, payload));
    if (event.value == kChatEveryone) {
        DebugConsole.Output("Received chat message from player %d to everyone: \"%s\".\n", event.player,
                            message.c_str());
        if (s.displayEvents) {
            Rollback_ShowEventNotice("Received chat message from player %d to everyone: \"%s\".", event.player,
                                     message.c_str());
        }
    } else {
        DebugConsole.Output("Received chat message from player %d to %d: \"%s\".\n", event.player, event.value,
                            message.c_str());
        if (s.displayEvents) {
            Rollback_ShowEventNotice("Received chat message from player %d to %d: \"%s\".", event.player,
                                     event.value, message.c_str());
        }
    }
    param->AddString("message", message.c_str(), 0);
    param->AddReal("from", event.player, 0);
    param->AddReal("to", event.value, 0);
}

} // namespace

namespace Rollback {

// Codes without a case still reach scripts, with an empty struct. A new code that should stay
// internal has to clear scriptEvent itself.
bool QVSessionListener::OnEvent(const RollbackEvent& event)
{
    RollbackState& s = Rollback_GetSessionState();
    ZQObjectBase* param = Rollback_NewStruct();
    bool scriptEvent = true;
    switch (event.code) {
    case RollbackEvent_PeerConnected:
        DebugConsole.Output("Connected to player %d.\n", event.player);
        s.playerInstances[event.player] = -1;
        param->AddReal("player_id", event.player, 0);
        break;
    case RollbackEvent_PeerSynchronizing: {
        int32_t total = 0;
        std::memcpy(&total, event.payload, sizeof total);
        // The progress line is printed for the first step only, so it shows the share of one step:
        // a total of 5 gives 20%. Scripts get count and total for each step and can work out the
        // rest.
        if (event.value == 1) {
            // No total gives no progress to show.
            const int32_t progress = total != 0 ? static_cast<int32_t>(100LL / total) : 0;
            DebugConsole.Output("Synchronizing with player %d, progress: %d%%\n", event.player, progress);
        }
        param->AddReal("player_id", event.player, 0);
        param->AddReal("count", event.value, 0);
        param->AddReal("total", total, 0);
        break;
    }
    case RollbackEvent_PeerSynchronized:
        DebugConsole.Output("Synchronized with player %d.\n", event.player);
        param->AddReal("player_id", event.player, 0);
        break;
    case RollbackEvent_Running:
        DebugConsole.Output("Game is running! You are player %u.\n", static_cast<unsigned>(s.localPlayer));
        OnRunning(s);
        // Scripts are not told through this event; the same goes for TimeSync.
        scriptEvent = false;
        break;
    case RollbackEvent_PeerDisconnected:
        DebugConsole.Output("Disconnected from player %u.\n", static_cast<unsigned>(event.player));
        // Destroys the player's instance before the script event, so a handler that looks for it
        // will not find it alive in playerInstances.
        OnPeerDisconnected(s, event.player);
        param->AddReal("player_id", event.player, 0);
        break;
    case RollbackEvent_TimeSync: {
        double fps = GameSpeed::GetFPS();
        // Written as a negated comparison so that a NaN speed also falls back to 30.
        if (!(fps > 0.0)) fps = 30.0;
        // For this code the player field carries a number of frames to wait, not a player: 3
        // frames at 60 fps set the deadline 50000 microseconds from now.
        s.waitUntil = Timing_GetMicroseconds() + static_cast<int64_t>(event.player * 1000000.0 / fps);
        scriptEvent = false;
        break;
    }
    case RollbackEvent_ConnectionInterrupted:
        DebugConsole.Output("Connection to player %u interrupted, timeout: %d\n", static_cast<unsigned>(event.player),
                            event.value);
        param->AddReal("player_id", event.player, 0);
        param->AddReal("timeout", event.value, 0);
        break;
    case RollbackEvent_ConnectionResumed:
        DebugConsole.Output("Connection to player %u resumed.\n", static_cast<unsigned>(event.player));
        param->AddReal("player_id", event.player, 0);
        break;
    case RollbackEvent_GameFull:
        DebugConsole.Output("Game is full!\n");
        break;
    case RollbackEvent_PlayerAssigned:
        DebugConsole.Output("Server says you are player %d of total %d players.\n", event.player, event.value);
        OnPlayerAssigned(s, event);
        param->AddReal("player_id", event.player, 0);
        param->AddReal("num_players", event.value, 0);
        break;
    case RollbackEvent_ClientVersionUnsupported:
        DebugConsole.Output("Client version unsupported\n");
        break;
    case RollbackEvent_ProtocolUnsupported: {
        // This text starts one byte behind the code, while the one of GameEnded starts directly
        // behind it, so the two offsets are not interchangeable.
        const std::string error = RecordText(event, sizeof event.code + 1);
        DebugConsole.Output("Unsupported protocol version. Error: %s\n", error.c_str());
        Rollback_ShowEventNotice("Unsupported protocol version. Error: %s", error.c_str());
        // This only requests the reset; control goes on from here to the script event below.
        Rollback_RequestReset();
        break;
    }
    case RollbackEvent_GameEnded: {
        const std::string error = RecordText(event, sizeof event.code);
        DebugConsole.Output("The game has ended. Error: %s\n", error.c_str());
        Rollback_ShowEventNotice("The game has ended. Error: %s", error.c_str());
        // Multiplayer mode and the exclusion of managed instances from collisions are both
        // switched off before the reset is requested, so the script event that follows already
        // runs under single-game rules.
        Rollback_SetMultiplayerMode(false);
        Collision_SetManagedExcluded(false);
        Rollback_RequestReset();
        break;
    }
    case RollbackEvent_ChatMessage:
        OnChatMessage(s, event, param);
        break;
    case RollbackEvent_PreferencesSet:
        DebugConsole.Output("Preferences set for player %d.\n", event.player);
        OnPreferencesSet(s, event, param);
        break;
    case RollbackEvent_LatencyTooHigh:
        DebugConsole.Output("Latency too high, not allowed to join game.\n");
        break;
    case RollbackEvent_PlayerJoined: {
        DebugConsole.Output("Player %d joined the game.\n", event.player);
        // The player object needs a layer to live on. Without one an error is reported and no
        // object is created.
        CLayer* layer = Rollback_FindPlayersLayer();
        if (layer == nullptr) {
            ReportRuntimeError("Could not get the layer to create players. You should pass layer name to the "
                               "rollback_define_player function or create Instances layer.");
        } else {
            Rollback_CreatePlayerObject(layer, event.player);
        }
        break;
    }
    default:
        break;
    }
    // Raised last, after the state changes and with the event code as its sub-event number.
    if (scriptEvent) Rollback_PerformEvent(RollbackScriptEvent_Rollback, event.code, param);
    return true;
}

} // namespace Rollback
