#pragma once
// The names the player's death sources share: the level record's counters
// and flushes, the music player's swole-form voices, the assets of a death
// and the built-ins more than one of them calls. Declared once here.

#include "game/core/PlayerNames.h"

namespace game::core::player_death {

using namespace core::player;

// ---- the current level's record (QV.data) ---------------------------------------------------
inline Var deaths{"deaths"}, onions{"onions"}, FlushCurrentOnionsCashedOut{"FlushCurrentOnionsCashedOut"},
    FlushLevelOnionsCollected{"FlushLevelOnionsCollected"}, FlushOnionsSpawned{"FlushOnionsSpawned"},
    FlushTotalOnionsCollected{"FlushTotalOnionsCollected"};

// ---- the music player's voices of the swole form --------------------------------------------
inline Var swumbo_voice{"swumbo_voice"}, ducked_voice{"ducked_voice"};

// ---- built-ins ------------------------------------------------------------------------------
inline Builtin sign_of{"sign"};

// The assets of a death: the tumbling body, the sound of the death and the
// hurt sound the damage routine plays too.
inline constexpr kit::SpriteAsset dead_sprite = spr_tumbo_dead;
inline constexpr kit::SoundAsset death_sound = snd_tumbo_death;
inline constexpr kit::SoundAsset hurt_sound = snd_tumbo_hurt;

} // namespace game::core::player_death
