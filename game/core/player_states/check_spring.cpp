// The script check_spring: the springboard one pixel ahead of the actor
// along its motion (and one lower while it stands) launches it through the
// springboard's own Bounce; and the list of springboard types.

#include "game/core/player_states/MovesNames.h"

namespace game {

namespace core::check_spring_fn {

using namespace core::player_moves;

using core::movement::tag_get_asset_ids;

Var assets{"assets"};

constexpr double kObjects = 0; // the asset kind of tag_get_asset_ids

} // namespace core::check_spring_fn

// check_spring(): whether a springboard launched the actor.
kit::Value Script_check_spring(kit::Args)
{
    using namespace core::check_spring_fn;
    line(1);
    Value len = point_distance(0, 0, hspd, vspd);
    if (len == 0) len = 1;
    line(2);
    const Value dx = Value(hspd) / len;
    Value dy = Value(vspd) / len;
    line(3);
    if (grounded) dy += 1;
    line(4);
    const Value inst = instance_place(Value(x) + dx, Value(y) + dy, get_springboards());
    line(5);
    if (inst == noone) return false;
    line(6);
    Value result = false;
    const Value actor = self;
    with(inst, [&] {
        const Value bounce = struct_get_from_hash(self, Bounce);
        if (is_method(bounce)) result = bounce(actor);
    });
    return result;
}

// get_springboards(): the object types tagged as springboards, found once.
kit::Value Script_get_springboards(kit::Args)
{
    using namespace core::check_spring_fn;
    line(1);
    const Value s = statics([](const Value& s) { s[assets] = tag_get_asset_ids("springs"_s, kObjects); });
    return s[assets];
}

} // namespace game
