// The master gator's states in the pool: the swimming cannon attack (it
// sinks out of sight, then draws chains of path segments round the view's
// border and shoots along them, three volleys, faster and longer the more
// damage it has taken) and the trash-batting swim (back and forth along
// the liquid, batting each floating bag at the player over a short boss
// geyser, until none is left).

#include <cmath>

#include "game/enemies/bosses/gator/GatorBorder.h"
#include "game/enemies/bosses/gator/GatorNames.h"

namespace game {

namespace enemies::gator::swim {

const kit::Script& SwimCannonResetFn = anon_40_1_40_qvl_Script_gator_state_swim_cannon;
const kit::Script& SwimTrashResetFn = anon_40_1_40_qvl_Script_gator_state_swim_trash;
const kit::Script& GeyserRemoveFn = anon_40_2_40_qvl_Script_gator_state_swim_trash;

// The contact hitbox is this much larger than the sprite.
constexpr double kBodyGrowth = 1.1;
// Sinking: the fall's top speed and easing, how far below the room it ends.
constexpr double kSinkTop = 4, kSinkEase = 0.3, kBelowRoom = 64;
// Volleys: three an attack; each step round the border goes 1.5 sides on
// and up to a quarter more.
constexpr double kVolleys = 3, kBorderStep = 1.5, kBorderJitter = 0.25, kSegmentUnit = 24;
// Travel: the pause once a chain is drawn, the speeds, the end's shake.
constexpr double kPause = 15, kSpeedBase = 4.2, kSpeedPerDamage = 0.2, kSpeedStart = 0.2, kSpeedEase = 0.2;
constexpr double kArrivalShakeTime = 10, kArrivalShakeMagnitude = 2;
// The trash swim: its speed, the waits and the batting cool-downs.
constexpr double kSwimSpeed = 3, kSwimTimer = 30, kCooldown = 45, kPanickedBat = 40, kPanickedExit = 20;
// The batting geyser: a short, tall jet erupting at once.
constexpr double kGeyserTop = 0.1, kGeyserGrow = 25, kGeyserYScale = 6, kGeyserShrink = 5;
constexpr double kBatPause = 2, kBatShake = 4;

} // namespace enemies::gator::swim

namespace enemies::gator {

BorderPos BorderPoint(const ViewRect& view, double t)
{
    const double side = std::floor(t), f = t - side;
    switch (static_cast<int>(side)) {
    case 0:
        return {view.x + view.w * f, view.y};
    case 1:
        return {view.x + view.w, view.y + view.h * f};
    case 2:
        return {view.x + view.w * (1 - f), view.y + view.h};
    default:
        return {view.x, view.y + view.h * (1 - f)};
    }
}

double BorderCoordinate(double fx, double fy)
{
    const Value wide = fx, tall = fy;
    if (wide == 0) return 3 + (1 - fy);
    if (wide == 1) return 1 + fy;
    if (tall == 1) return 2 + (1 - fx);
    return fx;
}

} // namespace enemies::gator

namespace enemies::gator::swim {

// A volley: the gator moved onto the view's border, then 1 + damage
// segments chained from there, each 1.5 sides and a little further round.
void BuildVolley(const Value& qv, const Value& dmg)
{
    const Value cx = qv[cam_x], cy = qv[cam_y], cw = qv[cam_w], ch = qv[cam_h];
    const ViewRect view{cx.Real(), cy.Real(), cw.Real(), ch.Real()};
    Value px = max(cx, min(x, cx + cw));
    Value py = max(cy, min(y, cy + ch));
    double t = BorderCoordinate(((px - cx) / cw).Real(), ((py - cy) / ch).Real());
    x = px;
    y = py;
    Value prev = noone;
    const double r = random_of(kBorderJitter).Real();
    const int64_t segments = 1 + static_cast<int64_t>(std::floor(dmg.Real()));
    for (int64_t k = 0; k < segments; ++k) {
        t = std::fmod(t + kBorderStep + r, 4.0);
        const Value segment = instance_create_layer(px, py, layer, obj_gator_path_indicator);
        if (prev == Value(noone)) {
            segment[Start]();
        } else {
            prev[next_in_chain] = segment;
        }
        if (is_panicked) segment[approach_speed] = 1;
        prev = segment;
        const BorderPos next = BorderPoint(view, t);
        segment[target_scale] = point_distance(px, py, next.x, next.y) / kSegmentUnit;
        segment[image_angle] = point_direction(px, py, next.x, next.y);
        segment[target_x] = next.x;
        segment[target_y] = next.y;
        px = next.x;
        py = next.y;
    }
}

} // namespace enemies::gator::swim

kit::Value Script_gator_state_swim_cannon(kit::Args)
{
    using namespace enemies::gator;
    using namespace enemies::gator::swim;
    const Value s = statics([](const Value& st) {
        st[count] = 0;
        st[timer] = 0;
        st[started_blasting] = false;
        st[dash_inst] = noone;
        st[dash_spd] = 0;
        st[reset] = method(st, SwimCannonResetFn);
    });
    line(1);
    const Value qv = QV;
    if (qv[camera_mode] == 0) {
        qv[PopCameraState]();
        qv[PushLookat]();
    }
    line(2);
    ignore_owp = true;
    set_sprite_data();
    line(3);
    xscale *= kBodyGrowth;
    yscale *= kBodyGrowth;
    create_hitbox(x, y, sprite_index, integer(kHeavyFlags), 0, integer(kEnemyTeam), false);
    xscale /= kBodyGrowth;
    yscale /= kBodyGrowth;
    line(4);
    const Value dmg = Value(starting_hp) - hp;
    line(5);
    if (!s[started_blasting].get().Truth()) {
        vspd = approach(vspd, kSinkTop, kSinkEase);
        s[started_blasting] = Value(y) > Value(room_height) + kBelowRoom;
        x += hspd;
        y += vspd;
        if (s[started_blasting].get().Truth()) {
            vspd = 0;
            hspd = 0;
        }
    } else {
        line(6);
        if (qv[cam_x] == qv[cam_xtar] && qv[cam_y] == qv[cam_ytar]) {
            if (s[count] < kVolleys && s[timer] == 0) {
                s[count] = s[count] + 1;
                BuildVolley(qv, dmg);
                s[timer] = s[timer] + 1;
            } else if (s[timer] == 0) {
                vspd = 0;
                s[count] = 0;
                qv[PopCameraState]();
                state = jump_exit_binding;
                return kit::Value();
            }
        }
        line(7);
        int64_t n = 0, nfin = 0;
        Value first = noone;
        int64_t first_id = 0;
        with(obj_gator_path_indicator, [&] {
            ++n;
            if (finished) ++nfin;
            const int64_t own = Value(id).Int64();
            if (first == Value(noone) || own < first_id) {
                first = id;
                first_id = own;
            }
        });
        line(8);
        if (n > 0 && n == nfin) {
            s[timer] = s[timer] + 1;
            if (s[timer] < kPause) return kit::Value();
            const Value spd = kSpeedBase + kSpeedPerDamage * dmg;
            if (s[dash_inst] != first) {
                s[dash_inst] = first;
                s[dash_spd] = kSpeedStart * spd;
                PlatterPlay("gspin"_s);
            }
            s[dash_spd] = lerp(s[dash_spd], spd, kSpeedEase);
            with(obj_gator_path_indicator, [] { visible = true; });
            const Value tx = first[target_x], ty = first[target_y];
            first[x] = x;
            first[y] = y;
            const Value dir = point_direction(x, y, tx, ty);
            const Value dist = distance_to_point(tx, ty);
            const Value step = s[dash_spd];
            const Value dx = lengthdir_x(step, dir);
            x += dx;
            y += lengthdir_y(step, dir);
            if (sign(dx) != 0) xscale = sign(dx);
            if (dist < step) {
                instance_destroy(first);
                x = tx;
                y = ty;
                screenshake(kArrivalShakeTime, kArrivalShakeMagnitude);
            }
        }
        line(9);
        if (!instance_exists(obj_gator_path_indicator).Truth()) s[timer] = 0;
    }
    line(10);
    animate_actor();
    return kit::Value();
}

kit::Value Script_anon_40_1_40_qvl_Script_gator_state_swim_cannon(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    count = 0;
    timer = 0;
    started_blasting = false;
    return kit::Value();
}

kit::Value Script_gator_state_swim_trash(kit::Args)
{
    using namespace enemies::gator;
    using namespace enemies::gator::swim;
    const Value s = statics([](const Value& st) {
        st[timer] = 0;
        st[swim_timer] = kSwimTimer;
        st[cooldown] = kCooldown;
        st[reset] = method(st, SwimTrashResetFn);
    });
    line(1);
    s[cooldown] = s[cooldown] - 1;
    line(2);
    sprite_index = spr_gator_swim;
    line(3);
    if (rectangle_in_rectangle(bbox_left, bbox_top, bbox_right, bbox_bottom, 0, 0, room_width, room_height) == 2) {
        xscale *= -1;
    }
    line(4);
    hspd = kSwimSpeed * Value(xscale);
    line(5);
    animate_actor();
    line(6);
    x += hspd;
    line(7);
    const bool exists = instance_exists(obj_trashbag).Truth();
    line(8);
    if (exists && s[cooldown] <= 0) {
        const Value bag = instance_place(x, y, obj_trashbag);
        const Value bat_cooldown = is_panicked ? kPanickedBat : kCooldown;
        if (IsLive(bag)) {
            const Value player_x = Value(obj_tumbo)[x];
            with(bag, [&] {
                s[cooldown] = bat_cooldown;
                SetThrown(player_x - x);
                const Value geyser = instance_create_layer(x, y, layer, obj_geyser_boss,
                                                           Struct({{time_to_max_pressure, 0},
                                                                   {top_max_time, kGeyserTop},
                                                                   {grow_speed, kGeyserGrow},
                                                                   {image_yscale, kGeyserYScale},
                                                                   {shrink_speed, kGeyserShrink}}));
                screenpause(kBatPause);
                screenshake(kBatShake, kBatShake);
                with(geyser, [] { AddToForcedMovementEvents(method(GeyserRemoveFn)); });
            });
        }
    }
    line(9);
    if (!exists) {
        const Value qv = QV;
        if (s[timer] == 0) {
            qv[PopCameraState]();
            qv[LookatStart]();
        }
        s[timer] = s[timer] + 1;
        if (s[timer] >= s[swim_timer]) {
            s[cooldown] = is_panicked ? kPanickedExit : kCooldown;
            s[timer] = 0;
            xscale = sign(Value(room_width) / 2 - x);
            hspd *= xscale;
            state = jump_exit_binding;
        }
    }
    return kit::Value();
}

kit::Value Script_anon_40_1_40_qvl_Script_gator_state_swim_trash(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    timer = 0;
    swim_timer = enemies::gator::swim::kSwimTimer;
    cooldown = enemies::gator::swim::kCooldown;
    return kit::Value();
}

// A batting geyser's own removal once its cycle is back to building
// pressure: each batted bag makes exactly one eruption.
kit::Value Script_anon_40_2_40_qvl_Script_gator_state_swim_trash(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    if (Value(state) == Value(pressure_build_up_state)) instance_destroy();
    return kit::Value();
}

} // namespace game
