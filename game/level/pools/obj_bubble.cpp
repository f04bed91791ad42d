// obj_bubble: an air bubble in a liquid. It rises slowly, rides a blower's
// stream while inside one, squashes against what it hits and bursts: at the
// liquid's surface, inside a solid, when a squash has run its course, when
// one move hits on both axes, or when it has aged (frame 8). A bubble made
// far from the camera is dropped at once. It draws as an actor does.

#include <cmath>

#include "game/level/pools/PoolNames.h"

namespace game {

namespace level::pools::bubble {

const kit::Script& UpdateFn = anon_40_386_40_qvl_Object_obj_bubble_Create_0;

constexpr double kRiseSpeed = -0.7, kDriftStep = 0.4, kAnimSpeed = 0.2, kBurstFrame = 8;
// How far above its mask the bubble still needs liquid, and the squash
// factor at which it bursts.
constexpr double kSurfaceReach = 8, kBurstGum = 0.5, kGumTolerance = 0.00001;
// A hit's speed over this is the squash rate.
constexpr double kImpactDivisor = 50;

} // namespace level::pools::bubble

// Variable definitions.
void Object_obj_bubble_PreCreate_0()
{
    using namespace level::pools;
    line(1);
    event_inherited();
    line(2);
    extended_life = false;
}

void Object_obj_bubble_Create_0()
{
    using namespace level::pools;
    using namespace level::pools::bubble;
    line(1);
    const Value manager = QV;
    if (in_camera_view(manager[cam_w], manager[cam_h]) == 0) {
        instance_destroy(id, false);
        return;
    }
    line(2);
    event_inherited();
    line(3);
    const Value padding = cull_padding;
    padding[x] = manager[cam_w];
    padding[y] = manager[cam_h];
    line(4);
    if (!variable_instance_exists(id, "liquid"_s).Truth()) liquid = obj_water;
    line(5);
    hspd = 0;
    ignore_owp = true;
    Update = method(UpdateFn);
    vspd = kRiseSpeed;
    ispeed = kAnimSpeed;
    iindex = 0;
    // What the actor's drawing reads, which no actor parent sets here.
    xscale = 1;
    yscale = 1;
    iangle = 0;
    ialpha = 1;
}

// Update, once a step. A burst marks the bubble for removal and the rest of
// the step still runs on it (it stays a live instance to the event's end);
// it bursts once, however many reasons a step finds.
kit::Value Script_anon_40_386_40_qvl_Object_obj_bubble_Create_0(kit::Args)
{
    using namespace level::pools;
    using namespace level::pools::bubble;
    bool burst = false;
    const auto Burst = [&] {
        if (burst) return;
        burst = true;
        instance_destroy();
    };
    line(1);
    if (iindex >= kBurstFrame) Burst();
    line(2);
    if (!place_meeting(x, Value(y) - kSurfaceReach, liquid).Truth() || place_meeting(x, y, obj_solid).Truth()) Burst();
    line(3);
    const Value result = collide_bounce();
    line(4);
    const Value impact = point_distance(0, 0, hspd, vspd) / kImpactDivisor;
    const bool hit_x = Value(result[collide_x]).Truth(), hit_y = Value(result[collide_y]).Truth();
    line(5);
    if (hit_x) {
        push_gummy_stack(0.5, 2, impact, impact);
        hspd = 0;
        vspd = 0;
    }
    line(6);
    if (hit_y) {
        push_gummy_stack(2, 0.5, impact, impact);
        hspd = 0;
        vspd = 0;
    }
    line(7);
    const auto squashed = [](const Value& gum) { return std::abs(gum.Real() - kBurstGum) < kGumTolerance; };
    if ((hit_x && hit_y) || squashed(xgum) || squashed(ygum)) Burst();
    line(8);
    if (!place_meeting(x, y, obj_water_blower).Truth()) extended_life = false;
    line(9);
    if (!Value(extended_life).Truth()) {
        hspd = approach(hspd, 0, kDriftStep);
        vspd = approach(vspd, kRiseSpeed, kDriftStep);
    }
    line(10);
    animate_actor();
    return kit::Value();
}

// Draw: the actor's drawing, squash and all.
void Object_obj_bubble_Draw_0()
{
    kit::line(1);
    Object_ACTOR_Draw_0();
}

} // namespace game
