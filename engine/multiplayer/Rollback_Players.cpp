// Rollback players: information records, player objects and preferences.

#include "engine/multiplayer/Rollback_Players.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Sprite/Sprite_AvatarPlaceholder.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/multiplayer/Rollback_Deserialize.h"
#include "engine/multiplayer/Rollback_Serialize.h"
#include "engine/multiplayer/Rollback_SessionState.h"

namespace {

// Used when no layer name was given. The same name appears in the error text of
// Rollback_CreatePlayerObjects, so the two must change together.
constexpr const char* kDefaultPlayersLayer = "Instances";

// A player without an information record: only the name is known, and only
// in a one-player session or a sync test (every player is local there).
bool LocalPlayerName(const RollbackState& s, int32_t player, std::string* name)
{
    // Player 0 of a one-player session becomes "local player 0", unlike the "player 0" that
    // Rollback_AddLocalPlayerInfo stores in a record.
    if (s.numPlayers == 1 || s.sessionKind == RollbackSessionKind_SyncTest) {
        *name = "local player " + std::to_string(player);
        return true;
    }
    // On false the name is left untouched, and both callers then add no "player_name" member.
    ReportRuntimeError("Failed to get user info for player_id %d.", player);
    return false;
}

// Shared by the information struct and the player instance, so a player with a record shows the
// same five members in both places.
void SetInfoMembers(ZQObjectBase* object, const PlayerInfo& info)
{
    object->AddString("player_name", info.name.c_str(), 0);
    object->AddString("player_avatar_url", info.avatarUrl.c_str(), 0);
    object->AddReal("player_avatar_sprite", info.avatarSprite, 0);
    object->AddString("player_type", info.guest ? "Guest" : "User", 0);
    object->AddString("player_user_id", info.userId.c_str(), 0);
}

} // namespace

void Rollback_AddLocalPlayerInfo(int32_t player, bool guest)
{
    // The index operator makes the entry when the player has none and reuses it otherwise, which
    // is why every field is assigned below.
    PlayerInfo& info = Rollback_GetSessionState().players[player];
    info.name = "player " + std::to_string(player);
    info.avatarUrl.clear();
    info.guest = guest;
    info.userId.clear();
    // A negative index means that no sprite could be added. It stays in the record and is what
    // scripts read as "player_avatar_sprite"; only the drawing of the placeholder is skipped.
    info.avatarSprite = Sprite_AddEmpty(nullptr);
    if (info.avatarSprite >= 0) Sprite_MakeAvatarPlaceholder(info.avatarSprite);
}

void Rollback_MakePlayerInfoStruct(RValue* result, int32_t player)
{
    const RollbackState& s = Rollback_GetSessionState();
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    // The result takes the object before the index is checked, so a script gets an empty struct
    // rather than no value when the check fails.
    result->InitObject(object);
    // Valid indices run from 0 to numPlayers - 1: with two players, 0 and 1 pass and 2 is refused.
    if (player < 0 || player >= s.numPlayers) {
        ReportRuntimeError("Info player_id %d is out of range.", player);
        return;
    }
    const auto entry = s.players.find(player);
    if (entry != s.players.end()) {
        SetInfoMembers(object, entry->second);
        return;
    }
    std::string name;
    // Without a record the struct has at most this one member; the avatar, type and user id
    // members are absent, not empty.
    if (LocalPlayerName(s, player, &name)) object->AddString("player_name", name.c_str(), 0);
}

CLayer* Rollback_FindPlayersLayer()
{
    const std::string& name = Rollback_GetSessionState().playerLayer;
    // Between rooms there is nothing to search, and the caller gets the same null as for a layer
    // that does not exist.
    if (CurrentRoom == nullptr) return nullptr;
    return Layer_FindByName(CurrentRoom, name.empty() ? kDefaultPlayersLayer : name.c_str());
}

void Rollback_CreatePlayerObjects()
{
    const RollbackState& s = Rollback_GetSessionState();
    DebugConsole.Output("Creating %d player objects in room.\n", static_cast<int>(s.playerInstances.size()));
    // Looked up once for all players. Without the layer no player object is made, and the entries
    // of playerInstances stay as they were.
    CLayer* layer = Rollback_FindPlayersLayer();
    if (layer == nullptr) {
        ReportRuntimeError("Could not get the layer to create players. You should pass layer name to the "
                           "rollback_define_player function or create Instances layer.");
        return;
    }
    // The keys are copied: creating an object runs its events, which may
    // change the map.
    std::vector<int32_t> players;
    for (const auto& [player, instance] : s.playerInstances) players.push_back(player);
    // The keys of playerInstances decide who gets an object; the instance ids they hold are
    // replaced one by one in the call.
    for (int32_t player : players) Rollback_CreatePlayerObject(layer, player);
}

void Rollback_CreatePlayerObject(CLayer* layer, int32_t player)
{
    RollbackState& s = Rollback_GetSessionState();
    DebugConsole.Output("Creating player object for player %d.\n", player);
    // An object index of -1 leaves creation to the game: nothing is made here and playerInstances
    // is not updated.
    if (s.playerObject == -1) {
        DebugConsole.Output("If player objects are created manually, make sure they are managed or multiplayer may "
                            "not work correctly.\n");
        return;
    }
    if (Object_Find(s.playerObject) == nullptr || CurrentRoom == nullptr) {
        DebugConsole.Output("Could not find the provided player object: %d.\n", s.playerObject);
        return;
    }
    CInstance* instance = CurrentRoom->CreateInstanceOnLayer(0.0f, 0.0f, layer, s.playerObject);
    if (instance == nullptr) return;
    if ((instance->m_Instflags & INSTANCE_FLAG_MANAGED) == 0) {
        ReportRuntimeError("Player objects must be managed when running multiplayer games.");
    }
    // Stored before the events at the end run, so code in them that looks the player up finds the
    // new instance and not the one from an earlier room.
    s.playerInstances[player] = instance->m_ID;

    const auto entry = s.players.find(player);
    if (entry != s.players.end()) {
        SetInfoMembers(instance, entry->second);
    } else {
        std::string name;
        if (LocalPlayerName(s, player, &name)) instance->AddString("player_name", name.c_str(), 0);
    }
    instance->AddReal("player_id", player, 0);
    // With localPlayer 1, player 1 gets true and player 0 gets false.
    instance->AddBool("player_local", player == s.localPlayer ? 1 : 0, 0);
    ScopedRValue preferences;
    const auto stored = s.playerPreferences.find(player);
    if (stored != s.playerPreferences.end()) PlayerPreferences_ToValue(stored->second, &preferences.v);
    // Added even when the player has no stored preferences, so scripts can read the member without
    // checking that it exists.
    instance->AddValue("player_prefs", &preferences.v, 0);

    // The events come after the members are set, so that both can read player_id, player_local and
    // player_prefs. The created flag goes up between them, and the Create event already sees it.
    Instance_PerformEvent(instance, instance, EventKind_PreCreate, 0);
    instance->m_Instflags |= INSTANCE_FLAG_CREATED;
    Instance_PerformEvent(instance, instance, EventKind_Create, 0);
}

bool PlayerPreferences_Encode(const RValue& value, std::vector<uint8_t>* bytes)
{
    IBuffer buffer(128, eBuffer_Grow, 1);
    // The empty instance list makes the writer keep instance references as ids. With a list they
    // would become positions, which mean nothing outside one saved state.
    RollbackSerializer writer({});
    if (!writer.WriteValue(&buffer, nullptr, value)) return false;
    // The buffer grows ahead of need, so the written length is its position, not its allocated
    // size.
    bytes->assign(buffer.m_pData, buffer.m_pData + buffer.m_Position);
    return true;
}

bool PlayerPreferences_FromValue(const RValue& value, PlayerPreferences* out)
{
    std::vector<uint8_t> bytes;
    if (!PlayerPreferences_Encode(value, &bytes)) return false;
    // Exactly 800 bytes still fit. A plain number takes 12 of them, 4 for its kind and 8 for its
    // value. A refused value leaves the caller's record as it was.
    if (bytes.size() > PLAYER_PREFERENCES_BYTES) {
        ReportRuntimeError("Player preferences take %u bytes, more than the %u a player can have.",
                           static_cast<unsigned>(bytes.size()), PLAYER_PREFERENCES_BYTES);
        return false;
    }
    *out = PlayerPreferences{};
    out->size = static_cast<uint32_t>(bytes.size());
    out->set = true;
    if (!bytes.empty()) std::memcpy(out->data, bytes.data(), bytes.size());
    return true;
}

bool PlayerPreferences_ToValue(const PlayerPreferences& preferences, RValue* out)
{
    // The output is made a proper undefined value first, so every return below leaves it usable,
    // the failing one included.
    out->Free();
    out->kind = KIND_UNDEFINED;
    out->v64 = 0;
    if (!preferences.set) return true;
    // The size is part of the record and may exceed what data holds; a size of 900 is read as 800,
    // which keeps the copy inside the array.
    const uint32_t size = preferences.size < PLAYER_PREFERENCES_BYTES ? preferences.size : PLAYER_PREFERENCES_BYTES;
    IBuffer buffer(static_cast<int>(size), eBuffer_Fixed, 1);
    if (size > 0) std::memcpy(buffer.m_pData, preferences.data, size);
    buffer.m_Position = 0;
    RollbackDeserializer reader;
    RValue value{};
    value.kind = KIND_UNDEFINED;
    // Reading goes into a local value, so whatever was built before a failure is released here and
    // never reaches the caller.
    if (!reader.ReadValue(&buffer, &value)) {
        value.Free();
        return false;
    }
    *out = value;
    return true;
}
