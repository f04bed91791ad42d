// One-way platforms: for one movement call of one actor, the platforms that
// must not hold it are parked far above the room and put back afterwards, so
// the collision queries stay unfiltered. And the nearest plain solid straight
// below the caller.

#include "game/core/MovementNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::one_way_platforms {

namespace {

using namespace kit;
using namespace core::movement;

Var col_list{"col_list"};

// Whether the last oneway_displace saved the platforms' positions and they
// are not back yet. A displace that parks nothing (force_no_owp_displace)
// saves nothing either, so its return must not write a y that was saved at
// the start of the step over a platform that has moved since.
bool PositionsSaved = false;

} // namespace

} // namespace core::one_way_platforms

kit::Value Script_oneway_displace(kit::Args)
{
    using namespace core::one_way_platforms;
    line(1);
    const Value types = game::get_one_way_solids();
    const bool ignore = static_cast<bool>(ignore_owp);
    const Value speed = vspd;
    const Value bottom = bbox_bottom;
    line(2);
    if (force_no_owp_displace && !ignore) return undefined;
    line(3);
    CInstance* const caller = Current.self;
    PositionsSaved = true;
    const int32_t n = types.ArrayLength();
    for (int32_t i = 0; i < n; ++i) {
        with(types[i], [&] {
            yprevious = y;
            if (Current.self == caller) return;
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
    if (!PositionsSaved) return undefined;
    PositionsSaved = false;
    const Value types = game::get_one_way_solids();
    line(2);
    CInstance* const caller = Current.self;
    const int32_t n = types.ArrayLength();
    for (int32_t i = 0; i < n; ++i) {
        with(types[i], [&] {
            if (Current.self != caller) y = yprevious;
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
