#pragma once
// The level-complete screen's result rows: one struct per statistic with
// its icon, text and tick, built in presentation order.

#include "game/kit/Kit.h"

namespace game::level_clear {

// The rows for the run, sharing the record writer: blocks, time, onions,
// combo, no damage, pacifist, carts and rank; a boss level drops blocks,
// pacifist and carts. thumbs_track is the thumbs counter's track record.
kit::Value BuildResultRows(const kit::Value& writer, const kit::Value& thumbs_track, bool boss_level);

} // namespace game::level_clear
