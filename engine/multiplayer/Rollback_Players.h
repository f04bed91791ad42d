#pragma once
// The players of a rollback session: their information records and
// preferences, the player objects made for them in each room, and the struct
// scripts read a player's information from. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"

struct CLayer;

constexpr uint32_t PLAYER_PREFERENCES_BYTES = 800;

struct PlayerInfo {
    std::string name;
    std::string avatarUrl;
    int32_t avatarSprite = -1;
    bool guest = false;
    std::string userId;
};

// One script value in the rollback value encoding.
struct PlayerPreferences {
    uint32_t size = 0;
    bool set = false;
    uint8_t data[PLAYER_PREFERENCES_BYTES] = {};
};

// The entry of player i with its name "player <i>", a new avatar sprite and
// the guest flag.
void Rollback_AddLocalPlayerInfo(int32_t player, bool guest);
// A new object with the player's information members (rollback_get_info);
// an index outside the players is an error and the object stays empty.
void Rollback_MakePlayerInfoStruct(RValue* result, int32_t player);
// The player objects of every player on the players' layer of the room.
void Rollback_CreatePlayerObjects();
void Rollback_CreatePlayerObject(CLayer* layer, int32_t player);
// The players' layer of the current room ("Instances" unless one was named),
// or null.
CLayer* Rollback_FindPlayersLayer();

// The rollback value encoding of a value; false when it could not be
// written (nested too deep).
bool PlayerPreferences_Encode(const RValue& value, std::vector<uint8_t>* bytes);
// Serialises a value; false (with a runtime error) when its encoding is
// longer than a record holds.
bool PlayerPreferences_FromValue(const RValue& value, PlayerPreferences* out);
// The value of a record (unset record: undefined); false, after a runtime
// error, when its bytes are not a value.
bool PlayerPreferences_ToValue(const PlayerPreferences& preferences, RValue* out);
