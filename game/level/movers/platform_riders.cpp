// The riders of a moving platform: the actors of the types moved by
// platforms that stand on it are found before it moves and carried by its
// displacement afterwards, each through its own collision movement, so a
// rider is stopped by walls the platform slides past. A platform passing an
// end of its run fast throws them.

#include "game/level/movers/PlatformNames.h"

namespace game::level::movers {

namespace {

Var rider_list{"rider_list"};

// The most a launch adds to a rider's speed on each axis.
constexpr double kLaunchLimit = 4;
// The probe that finds riders lies this far above the platform.
constexpr double kProbe = 2;

// The one list all platforms share, made on first use and only cleared
// afterwards.
Value Riders()
{
    const Value s = statics([](const Value& s) { s[rider_list] = ds_list_create(); });
    return s[rider_list];
}

} // namespace

int64_t FindRiders()
{
    const Value list = Riders();
    ds_list_clear(list);
    return instance_place_list(x, Value(y) - kProbe, get_moved_by_platforms(), list, false).Int();
}

void CarryRiders(int64_t n, const Value& dx, const Value& dy, bool launch)
{
    const Value list = Riders();
    const Value platform_bottom = bbox_bottom;
    for (int64_t i = 0; i < n; ++i) {
        with(ds_list_find_value(list, i), [&] {
            if (!Value(grounded).Truth() || !(Value(bbox_bottom) < platform_bottom)) return;
            const Value h = hspd, v = vspd;
            hspd = dx;
            vspd = dy;
            collide(undefined, undefined);
            hspd = h;
            vspd = v;
            if (launch) {
                hspd += clamp(dx, -kLaunchLimit, kLaunchLimit);
                vspd += clamp(dy, -kLaunchLimit, kLaunchLimit);
            }
        });
    }
}

} // namespace game::level::movers
