// One-way platforms: for one movement call of one actor, the platforms that
// must not hold it are parked far above the room and put back afterwards, so
// the collision queries stay unfiltered. And the nearest plain solid straight
// below the caller.

#include "game/core/OneWayPlatforms.h"

#include "game/core/MovementNames.h"
#include "game/core/ObjectTypeTags.h"
#include "game/kit/Collision.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

#include <vector>

namespace game {

namespace core::one_way_platforms {

namespace {

using namespace kit;
using namespace core::movement;

Var col_list{"col_list"}, reach_list{"reach_list"};

// The platforms the last oneway_displace parked, by id, until its return
// puts them back. Only they go back: a platform left in place keeps its y,
// also when the displace parked nothing (force_no_owp_displace) and its
// yprevious still holds the start of the step, from which a moving
// platform has moved since.
std::vector<int32_t> Parked;

} // namespace

} // namespace core::one_way_platforms

namespace core {

void OneWayDisplace(const OneWayReach* reach)
{
    using namespace core::one_way_platforms;
    line(1);
    const HeldOrInPlace types_held = core::one_way_solids();
    const Value& types = types_held;
    const bool ignore = static_cast<bool>(ignore_owp);
    const Value speed = vspd;
    const Value bottom = bbox_bottom;
    line(2);
    if (force_no_owp_displace && !ignore) return;
    line(3);
    const ZQObjectBase* const caller = SelfObject();
    Parked.clear();
    // Parks the platform that is self unless it holds the caller.
    auto park = [&] {
        if (!ignore && speed >= Value(0) && Value(bbox_top) + kLandingMargin >= bottom) return;
        y = kParkY;
        Parked.push_back(Value(id).Int());
    };
    const int32_t n = types.ArrayLength();
    for (int32_t i = 0; i < n; ++i) {
        with(types[i], [&] {
            yprevious = y;
            if (reach == nullptr && SelfObject() != caller) park();
        });
    }
    if (reach == nullptr) return;
    // Out of the queries' reach a parked platform and one in place answer
    // alike: only the platforms the collision tree finds within it are
    // parked, and the others keep their tree entries.
    line(4);
    // One list for the run, among the statics of the mover that asks.
    const Value s = statics([](const Value& s) { s[reach_list] = ds_list_create(); });
    // Every mover asks each step, and many rooms hold no one-way platform:
    // a query of types without instances would find none and change nothing.
    // The list is read only after the query below fills it, so it is
    // emptied only for that query.
    if (NoneListed(types)) return;
    const Value list = s[reach_list];
    ds_list_clear(list);
    const int32_t found = collision_rectangle_list(reach->left, reach->top, reach->right, reach->bottom, types, false,
                                                   true, list, false)
                              .Int();
    for (int32_t i = 0; i < found; ++i) with(ds_list_find_value(list, i), park);
}

void OneWayReturn()
{
    using namespace core::one_way_platforms;
    // A platform destroyed since it was parked is no longer named by its id.
    for (const int32_t parked : Parked) with(instance_ref(parked), [] { y = yprevious; });
    Parked.clear();
}

} // namespace core

kit::Value Script_oneway_displace(kit::Args)
{
    core::OneWayDisplace(nullptr);
    return kit::Value();
}

kit::Value Script_oneway_return(kit::Args)
{
    using namespace core::one_way_platforms;
    line(1);
    core::OneWayReturn();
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
