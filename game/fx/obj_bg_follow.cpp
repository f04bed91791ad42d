// The background follower obj_bg_follow: one background layer (the clouds
// by default) keeps its vertical distance from the camera's top edge within
// a band around the distance it had when the level started; outside the
// band it is drawn back a share of the excess each End Step, and from more
// than a screen away it jumps onto the band's edge.

#include "game/core/ManagerNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::bg_follow {

using namespace kit;
using core::manager::cam_h;
using core::manager::cam_y;
using core::manager::level_cam_start_y;

inline const Var lyr{"lyr"}, slack{"slack"}, pull{"pull"}, y0{"y0"}, home{"home"};
inline const Builtin event_inherited{"event_inherited"}, layer_exists{"layer_exists"}, layer_get_y{"layer_get_y"},
    layer_y{"layer_y"}, clamp{"clamp"}, abs_of{"abs"};

} // namespace fx::bg_follow

void Object_obj_bg_follow_PreCreate_0()
{
    using namespace fx::bg_follow;
    line(1);
    event_inherited();
    line(2);
    lyr = "BackgroundClouds"_s;
    slack = 16;
    pull = 0.25;
}

void Object_obj_bg_follow_Create_0()
{
    using namespace fx::bg_follow;
    line(1);
    y0 = layer_exists(lyr).Truth() ? layer_get_y(lyr) : Value(0);
    line(2);
    home = undefined;
}

void Object_obj_bg_follow_Step_2()
{
    using namespace fx::bg_follow;
    line(1);
    if (!layer_exists(lyr).Truth()) return;
    const Value manager = QV;
    line(2);
    if (Value(home).IsUndefined()) home = Value(y0) - manager[level_cam_start_y];
    line(3);
    Value offset = layer_get_y(lyr) - manager[cam_y];
    line(4);
    const Value error = clamp(offset, Value(home) - slack, Value(home) + slack) - offset;
    line(5);
    if (abs_of(error) > manager[cam_h]) {
        offset += error;
    } else {
        offset += error * pull;
    }
    line(6);
    layer_y(lyr, manager[cam_y] + offset);
}

} // namespace game
