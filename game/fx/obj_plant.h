#pragma once
// The plant's choice of look from its room's tags.

#include "game/kit/Kit.h"

namespace game::fx::plant {

// The sprite of the last biome tag among tags (an array of strings), or own
// when none is one.
kit::Value BiomeSprite(const kit::Value& tags, const kit::Value& own);

} // namespace game::fx::plant
