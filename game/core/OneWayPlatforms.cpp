// One-way platforms: for one movement call of one actor, the platforms that
// must not hold it are parked far above the room and put back afterwards, so
// the collision queries stay unfiltered. And the nearest plain solid straight
// below the caller.

#include "game/core/MovementNames.h"
#include "game/core/ObjectTypeTags.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::one_way_platforms {

namespace {

using namespace kit;
using namespace core::movement;

Var col_list{"col_list"};

// Whether the last oneway_displace got as far as saving the platforms'
// places. One that stopped at force_no_owp_displace saved none, and the
// platforms' yprevious still holds the start of the step, from which a
// moving platform has moved since: its return must not put them there.
bool Saved = false;

} // namespace

} // namespace core::one_way_platforms

kit::Value Script_oneway_displace(kit::Args)
{
    using namespace core::one_way_platforms;
    line(1);
    const HeldOrInPlace types_held = core::one_way_solids();
    const Value& types = types_held;
    const Value ignore = ignore_owp, speed = vspd, bottom = bbox_bottom;
    line(2);
    Saved = false;
    if (force_no_owp_displace && !ignore) return undefined;
    line(3);
    Saved = true;
    const Value me = id;
    const int32_t n = types.ArrayLength();
    for (int32_t i = 0; i < n; ++i) {
        with(types[i], [&] {
            yprevious = y;
            if (Value(id) == me) return;
            if (!ignore && speed >= Value(0) && Value(bbox_top) + kLandingMargin >= bottom) return;
            y = kParkY;
        });
    }
    return undefined;
}

kit::Value Script_oneway_return(kit::Args)
{
    using namespace core::one_way_platforms;
    line(1);
    if (!Saved) return undefined;
    Saved = false;
    const HeldOrInPlace types_held = core::one_way_solids();
    const Value& types = types_held;
    line(2);
    const Value me = id;
    const int32_t n = types.ArrayLength();
    for (int32_t i = 0; i < n; ++i) {
        with(types[i], [&] {
            if (Value(id) != me) y = yprevious;
        });
    }
    return undefined;
}

// qvl_Script_find_solid_below(dist)
kit::Value Script_find_solid_below(kit::Args args)
{
    using namespace core::one_way_platforms;
    const Value dist = args[0];
    line(1);
    const Value s = statics([](const Value& s) { s[col_list] = ds_list_create(); });
    line(2);
    Value result = noone;
    const Value list = s[col_list];
    ds_list_clear(list);
    line(3);
    const Value count = collision_line_list(x, y, x, Value(y) + dist, obj_solid, false, false, list, true);
    line(4);
    if (count > Value(0)) result = ds_list_find_value(list, 0);
    return result;
}

} // namespace game
