// The script asset add_onions: collected onions booked in the level's data
// by kind, and the HUD's onion counter made to pop.

#include "game/core/UpdateNames.h"

namespace game {

namespace core::add_onions_fn {

using namespace core::update;

Var AddToCurrentOnionCount{"AddToCurrentOnionCount"}, AddToTotalOnionsCollected{"AddToTotalOnionsCollected"},
    AddToLevelOnionsCollected{"AddToLevelOnionsCollected"}, AddToOnionsCashedOut{"AddToOnionsCashedOut"},
    AddToOnionsSpawned{"AddToOnionsSpawned"};

} // namespace core::add_onions_fn

// add_onions(onions_added, is_extra, is_cashout).
kit::Value Script_add_onions(kit::Args args)
{
    using namespace core::add_onions_fn;
    const Value n = args[0];
    const bool is_extra = args.opt(1, false).Truth(), is_cashout = args.opt(2, false).Truth();
    line(1);
    with(QV, [&] {
        const Value level = data;
        line(2);
        level[AddToCurrentOnionCount](n);
        line(3);
        level[AddToTotalOnionsCollected](n);
        line(4);
        if (!is_extra) {
            level[AddToLevelOnionsCollected](n);
        } else if (is_cashout) {
            level[AddToOnionsCashedOut](n);
        } else {
            level[AddToOnionsSpawned](n);
        }
        line(5);
        hud_onion_scale = 1.25;
    });
    return Value();
}

} // namespace game
